#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "hull/core/entity/EntityEventSystem.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/ui/canvas/UiRenderer.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/engine/ui/text/Font.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/ui/panels/UIServices.h"
#include "resources/loader/ContentFixture.h"

namespace hull::test {

/// The sample's built-in resources, as the player ships them.
inline std::filesystem::path SampleBuiltin() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "sample/app/builtin";
}

/// A 720 x 1280 phone with the sample's built-in resources (copied, beside the test's own files),
/// the test content's packages in package mode, and the panel service running over the service
/// world, which each frame ticks.
class PanelFixture : public ContentFixture {
 protected:
  void SetUp() override {
    ContentFixture::SetUp();
    engine::Device::Default().SetScreenSize(720, 1280);
    engine::Device::Default().SetSafeArea({0, 0, 720, 1280});
    engine::Fonts::SetDefault(MakeRef<engine::FixedFont>());
    builtin = folder + "/builtin";
    std::filesystem::copy(SampleBuiltin(), builtin, std::filesystem::copy_options::recursive);
    WriteTestFile(builtin, "Config/UseResourceTypeConfig.json", "{}");
    engine::Resources::SetRoot(builtin);
    Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromMemory, LoadType::LoadFromMemory)
        .WriteLocal(folder + "/packages");
    engine::Device::Default().SetAppPath(folder + "/packages");
    update = [](float dt) {
      auto events = EntityEventSystem::Instance();
      events->Update(dt, dt);
      events->LateUpdate();
    };
    services = UIServices::Instance();
  }
  void StartPackages() {
    bool ready = false;
    ResourceService::Instance()->InitLoaclResources([&] { ready = true; }, 2);
    ASSERT_TRUE(FrameUntil([&] { return ready; }));
  }
  /// Frames of `seconds` each, the service world ticked after each.
  void Frames(int frames, float seconds) {
    for (int i = 0; i < frames; ++i) {
      Step(1, seconds);
      update(seconds);
    }
  }
  /// A press and release at a canvas point measured from the screen centre.
  void Click(Vector2 fromCentre) {
    engine::UiRenderer::Draw();
    const Vector2 at = Vector2(360, 640) + fromCentre;
    auto& events = engine::EventSystem::Current();
    events.PointerMove(0, at);
    events.PointerDown(0, at);
    events.PointerUp(0, at);
  }
  /// Clicks the centre of `rect` on screen.
  void ClickOn(const Ref<engine::RectTransform>& rect) {
    Frames(1, 1.0f / 60);
    const auto corners = rect->GetWorldCorners();
    const Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    engine::UiRenderer::Draw();
    auto& events = engine::EventSystem::Current();
    events.PointerMove(0, centre);
    events.PointerDown(0, centre);
    events.PointerUp(0, centre);
  }
  std::vector<std::string> LayerNames() const {
    std::vector<std::string> names;
    for (const auto& child : services->LayerHelper->Root->Children()) names.push_back(child->GameObject()->Name());
    return names;
  }

  std::string builtin;
  Ref<UIServices> services;
};

}  // namespace hull::test
