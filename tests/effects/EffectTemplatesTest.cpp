/*
 * Checks effect components by loading them from JSON templates, as content would, rather than
 * building them in code. A fixture fills a small table of assets, and one test walks a list of
 * cases, each holding a JSON fragment and a check. For every case the loop parses the template,
 * instantiates a copy, runs three frames, calls the check on the copy and destroys it. The checks
 * then read fields, renderers, particle systems or shader globals, and some step further frames
 * through the fixture. The cases share one fixture and its assets, so a check that changed an
 * asset would affect the cases after it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

#include "engine/ui/UiFixture.h"
#include "hull/base/math/Quaternion.h"
#include "hull/effects/background/BackgroundSet.h"
#include "hull/effects/bullets/VFXBulletAnimaBase.h"
#include "hull/effects/camera/PixelCameraOffset.h"
#include "hull/effects/materials/MatControlFx.h"
#include "hull/effects/particles/LaserParticleController.h"
#include "hull/effects/particles/ParticleClean.h"
#include "hull/effects/particles/ParticleControlForFireWall.h"
#include "hull/effects/particles/ParticleSteering.h"
#include "hull/effects/timeline/OpenBoxEvent.h"
#include "hull/effects/ui/ImageSliceWithUV.h"
#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/lights/Light2D.h"
#include "hull/engine/motion/PlayableDirector.h"
#include "hull/engine/render/TrailRenderer.h"

namespace hull::test {
namespace {

using engine::GameObject;

// Holds the assets that the JSON refers to by path. SetUp runs once for the whole table, since the
// table is a single test.
class EffectTemplatesTest : public UiFixture {
 public:
  // Uses the same step of 0.125 s as the main loop. The step is an exact binary fraction, so frame
  // times add up without rounding: two frames are exactly 0.25 s.
  void Frames(int count = 1) { Step(count, 0.125); }

  // Keyed by the path written in the JSON as {"asset": "..."}. The checks also compare against
  // these entries, so they test identity and not just equal content.
  std::map<std::string, Ref<engine::EngineObject>> assets;

 protected:
  // The order matters: the sprite and the material must be in the map before the background is
  // read, because the background's JSON names both and they are looked up in the map.
  void SetUp() override {
    UiFixture::SetUp();
    auto texture = engine::Texture2D::Create(64, 32);
    // The sprite covers the whole 64 x 32 texture. Its size differs from the size authored on the
    // renderers, which lets the BackgroundSet case tell the two apart.
    assets["Art/Floor"] = engine::Sprite::Create(texture, hull::Rect(0, 0, 64, 32));
    assets["Art/Glow"] = engine::Material::Create(engine::Shader::Find("Glow"));
    auto background = engine::ScriptableObject::CreateInstance<IBackgroundRes>();
    engine::ReadSettingsAsset(*background, Json::parse(R"({
      "floorWall": {"sprTex": {"asset": "Art/Floor"}, "sprCol": [1, 0, 0, 1], "mat": {"asset": "Art/Glow"}}})"),
                              "Bg/Forest.json", Lookup());
    assets["Bg/Forest"] = background;
    auto timeline = engine::ScriptableObject::CreateInstance<engine::TimelineAsset>();
    // One track with one clip from 0 to 10 s, far longer than the frames the WallControllTrack
    // case plays, so that case stays inside the clip.
    engine::ReadSettingsAsset(*timeline, Json::parse(R"({"Tracks": [{"type": "WallControllTrack", "clips": [
      {"type": "WallControllAsset", "start": 0, "duration": 10, "fields": {"_offsetDis": 1.5}}]}]})"),
                              "Timeline/Wall.json", Lookup());
    assets["Timeline/Wall"] = timeline;
  }

  // Resolves paths against the map at the time of the call, so entries added later are found too.
  // The function captures this and must not outlive the fixture. An unknown path gives null, and
  // the requested type is ignored.
  engine::AssetLookup Lookup() {
    return [this](std::string_view path, const Type&) -> Ref<engine::EngineObject> {
      auto it = assets.find(std::string(path));
      return it == assets.end() ? nullptr : it->second;
    };
  }
};

// Finds a component in a copy by child path, such as "Fx/Sub". Called without a path, it serves
// the cases that read the root's own components. A path that matches nothing gives null instead of
// a crash here, but callers use the result directly.
template <class T>
Ref<T> On(const Ref<GameObject>& root, std::string_view path = "") {
  auto transform = root->Transform()->Find(path);
  return transform ? transform->GameObject()->GetComponent<T>() : nullptr;
}

// One row of the table. The check gets the fixture as well, so that it can step more frames or
// compare with the assets.
struct Case {
  // Used for the trace message and for the template's path, so it identifies the failing row.
  const char* name;
  // Written without the outer braces, because the loop puts the name and the braces around it.
  const char* json;  // the template's components and children
  std::function<void(const Ref<GameObject>& copy, EffectTemplatesTest& test)> check;
  // Set for UI components, whose copy has to be a child of the canvas to get a mesh. Rows that
  // leave it out get false.
  bool onCanvas = false;
};

// A failed ASSERT inside a check returns from that lambda only, so the loop still destroys the
// copy and goes on to the next case.
TEST_F(EffectTemplatesTest, EachComponentLoadsFromATemplateAndRunsThroughFrames) {
  const Case cases[] = {
      {"ParticleSteering", R"("components": [
         {"type": "engine.ParticleSystem", "fields": {"main": {"maxParticles": 4, "startLifetime": 2,
           "startSpeed": {"mode": "TwoConstants", "constantMin": 1, "constantMax": 3}}, "emission": {"enabled": false}}},
         {"type": "ParticleSteering", "fields": {"target": {"object": "Goal"}, "steerStartTime": 0.2,
           "steeringPower": 5, "acceleration": 7, "maxSpeed": 8, "arrivalDistance": 2, "destroyOnArrival": false}}],
         "children": [{"name": "Goal", "transform": {"position": [5, 0, 0]}}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         auto steering = On<ParticleSteering>(copy);
         auto system = On<engine::ParticleSystem>(copy);
         EXPECT_EQ(system->main.maxParticles, 4);
         // A plain number in the JSON is read as a constant curve, while the start speed below is
         // authored as an object with a mode.
         EXPECT_EQ(system->main.startLifetime.Constant(), 2.0f);
         // Halfway between the two constants: 1 + 0.5 * (3 - 1) = 2.
         EXPECT_EQ(system->main.startSpeed.Evaluate(0.5f), 2.0f);
         // The reference must lead to the copy's own Goal. One still pointing into the original
         // template would fail here.
         EXPECT_EQ(steering->target, copy->Transform()->Find("Goal"));
         EXPECT_EQ(steering->steerStartTime, 0.2f);
         EXPECT_EQ(steering->steeringPower, 5.0f);
         EXPECT_EQ(steering->acceleration, 7.0f);
         EXPECT_EQ(steering->maxSpeed, 8.0f);
         EXPECT_EQ(steering->arrivalDistance, 2.0f);
         EXPECT_FALSE(steering->destroyOnArrival);
       }},
      {"ImageSliceWithUV", R"("components": [{"type": "engine.RectTransform"}, {"type": "engine.Image"},
         {"type": "ImageSliceWithUV"}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         // Rebuilds the canvas now, so the mesh read next is up to date.
         engine::Canvas::ForceUpdateCanvases();
         const auto& mesh = On<engine::Image>(copy)->Mesh();
         // Two triangles with three vertices each, with no corners shared.
         ASSERT_EQ(mesh.CurrentVertCount(), 6);
         for (const auto& vertex : mesh.Vertices()) {
           // Red and green carry the corner's place in the rect: 0 at the left or bottom, 255 at
           // the right or top. The sign of the position tells the side because the rect lies
           // around its origin; the top right corner must be (255, 255).
           EXPECT_EQ(vertex.color.r, vertex.position.x > 0 ? 255 : 0);
           EXPECT_EQ(vertex.color.g, vertex.position.y > 0 ? 255 : 0);
         }
       },
       true},
      {"LaserParticleController", R"("transform": {"position": [1, 1, 0]}, "components": [
         {"type": "engine.LineRenderer", "fields": {"positions": [[0, 0, 0], [2, 3, 0]]}},
         {"type": "LaserParticleController", "fields": {"_endParticles": {"object": "End"}}}],
         "children": [{"name": "End", "components": [{"type": "engine.ParticleSystem"}]}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         auto laser = On<LaserParticleController>(copy);
         EXPECT_EQ(laser->_lineRenderer, On<engine::LineRenderer>(copy));  // taken from its object
         // The end object is moved to the line's last point, offset by the root's position: (1, 1,
         // 0) + (2, 3, 0) = (3, 4, 0).
         EXPECT_EQ(copy->Transform()->Find("End")->Position(), Vector3(3, 4, 0));
       }},
      {"BackgroundSet", R"("components": [{"type": "BackgroundSet", "fields": {"iBGRes": {"asset": "Bg/Forest"},
         "InCG": {"asset": "Timeline/Wall"}}}],
         "children": [
           {"name": "Floor", "components": [{"type": "BackgroundIndex", "fields": {"layerIndex": 0}},
             {"type": "engine.SpriteRenderer", "fields": {"Size": [4, 3]}}]},
           {"name": "Beyond", "components": [{"type": "BackgroundIndex", "fields": {"layerIndex": 6}},
             {"type": "engine.SpriteRenderer", "fields": {"Sprite": {"asset": "Art/Floor"},
               "Material": {"asset": "Art/Glow"}, "Color": [0, 1, 0, 1], "Size": [2, 2]}}]},
           {"name": "Hidden", "active": false, "components": [{"type": "BackgroundIndex"},
             {"type": "engine.SpriteRenderer"}]}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest& test) {
         auto set = On<BackgroundSet>(copy);
         EXPECT_EQ(set->InCG, test.assets["Timeline/Wall"]);
         // Must be an ASSERT, since the next lines index the second element.
         ASSERT_EQ(set->Indexes().size(), 2u);  // active layers only, in order
         EXPECT_EQ(set->Indexes()[1]->layerIndex, 6);
         // The resource fills in floorWall only, so layer 6 has no data. That is the state the
         // Beyond checks below depend on.
         EXPECT_FALSE(set->GetData(set->Indexes()[1]));
         // Applies the resource to the layers. Floor takes sprite, colour and material from it and
         // keeps its authored size.
         set->ReadResInfo();
         auto floor = On<engine::SpriteRenderer>(copy, "Floor");
         EXPECT_EQ(floor->Sprite(), test.assets["Art/Floor"]);
         EXPECT_EQ(floor->GetColor(), Color(1, 0, 0, 1));
         EXPECT_EQ(floor->SharedMaterial(), test.assets["Art/Glow"]);
         EXPECT_EQ(floor->Size(), Vector2(4, 3));  // not the sprite's own 0.64 x 0.32
         auto beyond = On<engine::SpriteRenderer>(copy, "Beyond");
         // A layer without data loses its authored sprite and material, but its colour and size
         // stay as they were.
         EXPECT_FALSE(beyond->Sprite());
         EXPECT_FALSE(beyond->SharedMaterial());
         EXPECT_EQ(beyond->GetColor(), Color(0, 1, 0, 1));
         EXPECT_EQ(beyond->Size(), Vector2(2, 2));
         // Without a resource Floor is treated like a layer without data: the sprite goes, and the
         // colour last applied remains.
         set->SetBackgroundRes(nullptr);
         EXPECT_FALSE(floor->Sprite());
         EXPECT_EQ(floor->GetColor(), Color(1, 0, 0, 1));
       }},
      {"MatControlFx", R"("components": [{"type": "engine.SpriteRenderer"},
         {"type": "MatControlFx", "fields": {"ps": {"object": "Fx"}}}],
         "children": [{"name": "Fx", "components": [{"type": "engine.ParticleSystem",
           "fields": {"main": {"playOnAwake": false}}}]}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         auto fx = On<MatControlFx>(copy);
         auto particles = On<engine::ParticleSystem>(copy, "Fx");
         auto renderer = On<engine::SpriteRenderer>(copy);
         engine::MaterialPropertyBlock block;
         // The particle system has playOnAwake off, so the emission seen below comes from this
         // call and not from loading.
         fx->ChangeState(true);
         renderer->GetPropertyBlock(block);
         EXPECT_EQ(block.GetFloat("_EmissionAnim"), 1.0f);
         EXPECT_TRUE(particles->IsEmitting());
         // Stops the system directly, without telling the component, so its own mark and the real
         // state now differ. The next call shows that the component goes by its mark.
         particles->Stop();
         fx->ChangeEmission(true);  // still marked playing: not played again
         EXPECT_FALSE(particles->IsEmitting());
         // Turning the state off both returns the shader value to 0 and clears the mark, which is
         // why the next ChangeEmission starts the particles again.
         fx->ChangeState(false);
         renderer->GetPropertyBlock(block);
         EXPECT_EQ(block.GetFloat("_EmissionAnim"), 0.0f);
         fx->ChangeEmission(true);  // the mark went with the emission
         EXPECT_TRUE(particles->IsEmitting());
       }},
      {"SpriteAnimControlFx", R"("components": [{"type": "engine.SpriteRenderer"},
         {"type": "SpriteAnimControlFx", "fields": {"Spr": {"object": ""}}}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         On<SpriteAnimControlFx>(copy)->ChangeState(true);
         engine::MaterialPropertyBlock block;
         // The value is read from the renderer's property block, so the shared material isn't what
         // is being checked.
         On<engine::SpriteRenderer>(copy)->GetPropertyBlock(block);
         EXPECT_EQ(block.GetFloat(SpriteAnimControlFx::EmissionAnim), 1.0f);
       }},
      {"ParticleClean", R"("components": [{"type": "ParticleClean", "fields": {"ParticleSystem": {"object": "Fx"}}}],
         "children": [{"name": "Fx", "components": [{"type": "engine.ParticleSystem"}],
           "children": [{"name": "Sub", "components": [{"type": "engine.ParticleSystem"}]}]}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         auto sub = On<engine::ParticleSystem>(copy, "Fx/Sub");
         // Puts particles into the nested system, so there is something to clear. The field names
         // Fx, and checking Sub shows that the cleaning reaches its children.
         sub->Emit(3);
         On<ParticleClean>(copy)->SetEnabled(false);
         EXPECT_EQ(sub->ParticleCount(), 0);
       }},
      {"Arts.TrailClean", R"("components": [{"type": "engine.TrailRenderer", "fields": {"minVertexDistance": 0}},
         {"type": "Arts.TrailClean", "fields": {"Trail": {"object": ""}}}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         auto trail = On<engine::TrailRenderer>(copy);
         // Guards the check after it: a trail that was empty from the start would pass without
         // being cleaned. The authored minVertexDistance of 0 lets points be added although the
         // object doesn't move.
         EXPECT_GT(trail->PositionCount(), 0);
         On<Arts::TrailClean>(copy)->SetEnabled(false);
         EXPECT_EQ(trail->PositionCount(), 0);
       }},
      {"ParticleControlForFireWall", R"("components": [{"type": "ParticleControlForFireWall", "fields":
         {"fireWallSize": 2, "psEmission": {"object": "Sparks"}, "psFirewall": {"object": "Wall"}}}],
         "children": [{"name": "Sparks", "components": [{"type": "engine.ParticleSystem"}]},
                      {"name": "Wall", "components": [{"type": "engine.ParticleSystem"}]}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         auto sparks = On<engine::ParticleSystem>(copy, "Sparks");
         auto wall = On<engine::ParticleSystem>(copy, "Wall");
         EXPECT_EQ(sparks->shape.shapeType, engine::ParticleSystemShapeType::SingleSidedEdge);
         // The limit applies to the edge alone: half of 1 is 0.5, while the wall's start size
         // below takes the full 2.
         EXPECT_NEAR(sparks->shape.radius, 0.5f, 1e-6f);  // size 2 counts as 1
         EXPECT_EQ(wall->main.startSize.Constant(), 2.0f);
         auto control = On<ParticleControlForFireWall>(copy);
         control->fireWallSize = -1;
         // Applies the changed field at once, with no frame in between. The negative size ends at
         // a small positive radius and start size instead of carrying its sign over.
         control->SetFireWallSize();
         EXPECT_NEAR(sparks->shape.radius, 0.15f, 1e-6f);
         EXPECT_EQ(wall->main.startSize.Constant(), 1.5f);
       }},
      {"ParticleLitControl", R"("components": [{"type": "engine.ParticleSystem"},
         {"type": "ParticleLitControl", "fields": {"lit2D": {"object": "Lit"}, "ps": {"object": "Other"}}}],
         "children": [{"name": "Lit", "components": [{"type": "engine.Light2D", "enabled": false}]},
                      {"name": "Other", "components": [{"type": "engine.ParticleSystem"}]}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest& test) {
         auto control = On<ParticleLitControl>(copy);
         EXPECT_EQ(control->ps, On<engine::ParticleSystem>(copy));  // its own, not the authored one
         auto light = On<engine::Light2D>(copy, "Lit");
         // The light is authored disabled, so the control must have switched it on while its
         // particles play.
         EXPECT_TRUE(light->Enabled());
         EXPECT_TRUE(control->isPlaying);
         // Clearing as well as stopping leaves no living particles, so the system is finished at
         // once. The frame after it gives the control a chance to notice and switch the light off.
         control->ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
         test.Frames();
         EXPECT_FALSE(light->Enabled());
         EXPECT_FALSE(control->isPlaying);
       }},
      {"PixelCameraOffset", R"("components": [{"type": "PixelCameraOffset",
         "fields": {"levelCount": 2, "currLevel": 1, "offsetDis": 5}}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest& test) {
         auto offset = On<PixelCameraOffset>(copy);
         EXPECT_EQ(offset->offsetDis, 0.0f);  // reset when it starts
         EXPECT_EQ(engine::Shader::GetGlobalFloat("_OffsetInput"), 0.0f);
         // The authored levels reach the shader globals unchanged, although the authored offset of
         // 5 does not.
         EXPECT_EQ(engine::Shader::GetGlobalFloat("_LevelCount"), 2.0f);
         EXPECT_EQ(engine::Shader::GetGlobalFloat("_CurrentLevel"), 1.0f);
         struct Level {
           std::int32_t given, current;
         };
         // The pairs fit given % 3 + 1, where the C++ remainder keeps the sign of the left
         // operand: 4 gives 1 + 1 = 2, 3 gives 0 + 1 = 1, -1 gives -1 + 1 = 0 and -5 gives -2 + 1
         // = -1. A negative level can therefore end below 0.
         for (auto level : {Level{4, 2}, Level{-1, 0}, Level{3, 1}, Level{-5, -1}}) {
           offset->SetCameraOffset(5, level.given);
           // The authored count of 2 is replaced by 3 from the first call on, whatever level is
           // given.
           EXPECT_EQ(offset->levelCount, 3);
           EXPECT_EQ(offset->currLevel, level.current) << level.given;
         }
         // The shader global is read after a frame, so this checks the value the running component
         // leaves there.
         test.Frames();
         EXPECT_EQ(engine::Shader::GetGlobalFloat("_LevelCount"), 3.0f);
       }},
      {"WallControllTrack", R"("components": [{"type": "PixelCameraOffset"},
         {"type": "engine.PlayableDirector", "fields": {"PlayableAsset": {"asset": "Timeline/Wall"},
           "PlayOnAwake": false}}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest& test) {
         auto director = On<engine::PlayableDirector>(copy);
         auto offset = On<PixelCameraOffset>(copy);
         const auto& track = director->PlayableAsset()->Tracks().at(0);
         // The cast shows that the type name in the timeline's JSON produced the matching clip
         // class, with its field filled in.
         EXPECT_EQ(std::dynamic_pointer_cast<WallControllAsset>(track->Clips().at(0).asset)->_offsetDis, 1.5f);
         director->Play();  // unbound: nothing moves
         test.Frames();
         EXPECT_EQ(offset->offsetDis, 0.0f);
         director->Stop();
         // The binding is keyed by the track and held by the director, so the shared timeline
         // asset itself stays unbound. The director is stopped first and played again with the
         // binding in place.
         director->SetGenericBinding(track, offset);
         director->Play();
         // Two frames are 0.25 s, well inside the 10 s clip, so the offset holds the clip's 1.5.
         test.Frames(2);
         EXPECT_EQ(offset->offsetDis, 1.5f);
         EXPECT_EQ(engine::Shader::GetGlobalFloat("_OffsetInput"), 1.5f);
       }},
      {"Arts.TimeLine.OpenBoxEvent", R"("components": [{"type": "Arts.TimeLine.OpenBoxEvent"}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         copy->SendMessage("StartShowAwrad");  // unset: nothing happens
         std::int32_t calls = 0;
         // The callback refers to a local counter, so it must not run after this check returns;
         // the loop destroys the copy right afterwards.
         On<Arts::TimeLine::OpenBoxEvent>(copy)->OnStartShowAwrad = [&calls] { ++calls; };
         copy->SendMessage("StartShowAwrad");
         EXPECT_EQ(calls, 1);
       }},
      {"VFXBulletRotation",
       R"("components": [{"type": "VFXBulletRotation", "fields": {"RotSpeed": 40, "TimeScale": 2}}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         // Three frames of 0.125 s at 40 degrees a second, twice as fast: 30 degrees about z.
         EXPECT_NEAR(copy->Transform()->EulerAngles().z, 30.0f, 1e-3f);
       }},
      {"VFXBulletStayPos", R"("children": [{"name": "Bullet", "transform": {"position": [1, 2, 0]},
         "components": [{"type": "VFXBulletStayPos"}]}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest& test) {
         // Moving the parent would carry the bullet to (11, 2, 0). The component puts it back at
         // its earlier world position during the next frame, so the frame has to run before the
         // check.
         copy->Transform()->SetPosition({10, 0, 0});
         test.Frames();
         EXPECT_EQ(copy->Transform()->Find("Bullet")->Position(), Vector3(1, 2, 0));
       }},
      {"VFXBulletStayRotation", R"("transform": {"rotation": [0, 0, 45]}, "children": [{"name": "Bullet",
         "components": [{"type": "VFXBulletStayRotation", "fields": {"Angle": [0, 0, 30]}}]}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         auto bullet = On<VFXBulletStayRotation>(copy, "Bullet");
         // The angle is held in world space: the parent's 45 degrees are not added, which would
         // give 75.
         EXPECT_NEAR(bullet->Transform()->EulerAngles().z, 30.0f, 1e-3f);
         bullet->Transform()->SetRotation(math::Euler(0, 0, -90));
         // Works the other way round and takes the angle from the current rotation. Euler angles
         // come back within 0 to 360, so -90 is read as 270.
         bullet->Read();
         EXPECT_NEAR(bullet->Angle.z, 270.0f, 1e-3f);
       }},
      {"VFXBulletAnimaBase", R"("components": [{"type": "VFXBulletAnimaBase", "fields": {"TimeScale": 3}}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         EXPECT_EQ(On<VFXBulletAnimaBase>(copy)->TimeScale, 3.0f);
       }},
      {"VFXSpeedScale", R"("components": [{"type": "VFXSpeedScale", "fields": {"PlaySpeed": 0.5}}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) { EXPECT_EQ(On<VFXSpeedScale>(copy)->PlaySpeed, 0.5f); }},
      {"LazerEffectInfo", R"("components": [{"type": "LazerEffectInfo",
         "fields": {"StartPoint": {"object": "A"}, "EndPoint": {"object": "B"}}}],
         "children": [{"name": "A"}, {"name": "B"}])",
       [](const Ref<GameObject>& copy, EffectTemplatesTest&) {
         auto info = On<LazerEffectInfo>(copy);
         // As with steering targets, both points must be children of the copy and not of the
         // template.
         EXPECT_EQ(info->StartPoint, copy->Transform()->Find("A"));
         EXPECT_EQ(info->EndPoint, copy->Transform()->Find("B"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The std::string on the left makes the joins string concatenation, as c.json is a plain
    // character pointer.
    auto json = Json::parse(std::string(R"({"name": "Effect", )") + c.json + "}");
    auto original = engine::ReadObjectTemplate(json, std::string("Effects/") + c.name + ".json", Lookup());
    // A null parent places the copy at the top of the scene.
    auto copy = engine::Instantiate(original, c.onCanvas ? canvasObject->Transform() : nullptr);
    // Three frames let the components start and update before the check, 0.375 s in all.
    // VFXBulletRotation depends on this exact time, so changing the count or step changes its
    // expected angle.
    Step(3, 0.125);
    c.check(copy, *this);
    // Removes the copy at once, so its components don't run during the next case's frames.
    engine::DestroyImmediate(copy);
  }
}

}  // namespace
}  // namespace hull::test
