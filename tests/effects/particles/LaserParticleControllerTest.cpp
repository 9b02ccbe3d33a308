#include <gtest/gtest.h>

#include <vector>

#include "hull/effects/particles/LaserParticleController.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

class LaserParticleControllerTest : public EngineFixture {
 protected:
  Ref<LaserParticleController> Make(bool withEnd, bool debug = false) {
    auto object = engine::GameObject::Create("Laser");
    object->Transform()->SetPosition({1, 1, 0});
    object->SetActive(false);
    line = object->AddComponent<engine::LineRenderer>();
    std::vector<Vector3> points{{0, 0, 0}, {2, 3, 0}};
    line->SetPositions(points);
    end = engine::GameObject::Create("End");
    auto laser = object->AddComponent<LaserParticleController>();
    if (withEnd) laser->_endParticles = end->AddComponent<engine::ParticleSystem>();
    laser->_debugMode = debug;
    object->SetActive(true);
    return laser;
  }
  Ref<engine::LineRenderer> line;
  Ref<engine::GameObject> end;
};

TEST_F(LaserParticleControllerTest, KeepsTheEndParticlesOnTheLinesLastPointInTheWorld) {
  auto laser = Make(true, true);
  Step();
  EXPECT_EQ(laser->_lineRenderer, line);  // taken from its object
  EXPECT_EQ(end->Transform()->Position(), Vector3(3, 4, 0));

  line->SetPosition(1, {4, 0, 0});
  Step();
  EXPECT_EQ(end->Transform()->Position(), Vector3(5, 1, 0));
  // A line that stays put does not move the particles, even after they were moved away.
  end->Transform()->SetPosition({0, 0, 0});
  Step(2);
  EXPECT_EQ(end->Transform()->Position(), Vector3(0, 0, 0));
  std::vector<std::string> updates;
  for (const auto& text : LogLines())
    if (text.find("激光末端位置更新") != std::string::npos) updates.push_back(text);
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_NE(updates[1].find("激光末端位置更新: (5.00, 1.00, 0.00)"), std::string::npos);

  // An empty line leaves the particles where they are.
  line->SetPositionCount(0);
  Step();
  EXPECT_EQ(end->Transform()->Position(), Vector3(0, 0, 0));
}

TEST_F(LaserParticleControllerTest, WithoutEndParticlesItWarnsAndPlacesNothing) {
  ExpectLog(engine::LogSeverity::Warning, "未关联粒子系统，请手动拖拽赋值");
  auto laser = Make(false);
  Step(3);  // no error from the start or any frame
  EXPECT_EQ(end->Transform()->Position(), Vector3(0, 0, 0));
  // Set later by code, the particles follow from the next frame.
  laser->_endParticles = end->AddComponent<engine::ParticleSystem>();
  Step();
  EXPECT_EQ(end->Transform()->Position(), Vector3(3, 4, 0));
}

}  // namespace
}  // namespace hull::test
