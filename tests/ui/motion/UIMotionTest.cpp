/*
 * Plays short timelines through a UIAniController and checks what their clips do to rects, images,
 * text, sounds and materials as the playhead moves. The fixture wires a panel, its director and
 * one timeline under the name Open; a test adds clips, wakes the panel and usually starts playback
 * with PlayAni. Clips that name a target by string key find it in the director's reference table,
 * so the target must be registered there first. Run moves time on by hand, and the events list
 * records callbacks and events in the order they arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/motion/PlayableDirector.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/graphics/Material.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/ui/language/BridgeHotFix.h"
#include "hull/ui/motion/UIAniController.h"
#include "hull/ui/motion/UIMotion.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using namespace UIMotion;
using engine::DirectorWrapMode;
using Strings = std::vector<std::string>;

class Emitter final : public engine::Behaviour, public IUIParticleEmitter {
 public:
  int stops = 0;
  void Stop() override { ++stops; }
};

class UIMotionTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    panel = engine::GameObject::Create("Panel");
    panel->SetActive(false);  // fields first, then Awake
    rect = panel->AddComponent<engine::RectTransform>();
    director = panel->AddComponent<engine::PlayableDirector>();
    // Keeps waking the panel from starting playback, so the tests decide when the clock starts.
    director->playOnAwake = false;
    ani = panel->AddComponent<UIAniController>();
    timeline = engine::ScriptableObject::CreateInstance<engine::TimelineAsset>();
    ani->PdAniInfos.push_back({"Open", DirectorWrapMode::Hold, timeline});
    ani->PdAniInfos.push_back({"Close", DirectorWrapMode::None, nullptr});
    director->SetReferenceValue("panel", panel);
    director->SetReferenceValue("rect", rect);
    director->SetReferenceValue("ani", ani);
    ani->OnTriggerAniEvent += [this](const std::string& key) { events.push_back("event " + key); };
  }
  void Wake() {
    panel->SetActive(true);
    Step();
  }
  // Puts the clip on a track of its own, so clips may overlap in time. The timeline shares the
  // returned object, which is why a test can fill in its fields after adding it.
  template <class Track, class Clip>
  Ref<Clip> Add(double start, double duration) {
    auto clip = MakeRef<Clip>();
    timeline->CreateTrack<Track>()->AddClip(engine::TimelineClip{start, duration, clip, ""});
    return clip;
  }
  /// Moves the head by `seconds`, in frames of a tenth of a second at most (the engine caps a
  /// frame's time).
  void Run(double seconds) {
    // The slack absorbs rounding: taking 0.1 from 0.5 four times leaves slightly more than 0.1,
    // which would otherwise cost an extra, almost empty frame. With it 0.5 is five frames, and
    // 0.25 is 0.1, 0.1 and 0.05.
    for (; seconds > 0.1 + 1e-9; seconds -= 0.1) Step(1, 0.1);
    Step(1, seconds);
  }

  Ref<engine::GameObject> panel;
  Ref<engine::RectTransform> rect;
  Ref<engine::PlayableDirector> director;
  Ref<UIAniController> ani;
  Ref<engine::TimelineAsset> timeline;
  Strings events;
};

TEST_F(UIMotionTest, AnOpenTimelineMovesThePanelAndEndsWithItsEvent) {
  auto move = Add<MoveTrack, Move>(0, 1);
  move->Rect = "rect";
  move->To = {100, 0};
  auto event = Add<UIEventTrack, UIEvent>(0.9, 0.1);
  event->Ani = "ani";
  event->EventName = "Open";
  // An odd starting place, so the (0, 0) checked below must come from the clip being applied
  // inside PlayAni.
  rect->SetAnchoredPosition({7, 7});
  Wake();

  ani->PlayAni("Open", [this] { events.push_back("end"); });
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 0));  // at its start from the first moment
  Run(0.5);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(50, 0));
  Run(0.45);
  // The head stands at 0.95, inside the event clip from 0.9 to 1, yet nothing is raised: the event
  // waits for the clip's end.
  EXPECT_TRUE(events.empty());
  Run(0.25);  // runs past the end: the event clip gets its last frame
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(100, 0));
  // The callback given to PlayAni runs before the OnTriggerAniEvent listeners.
  EXPECT_EQ(events, (Strings{"end", "event Open"}));
  Run(0.25);  // holding at the end raises nothing more
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(UIMotionTest, MissingKeysAreLoggedButTheirCallbacksWaitForTheirEvent) {
  Wake();
  EXPECT_TRUE(ani->HaveAni("Open"));
  EXPECT_FALSE(ani->HaveAni("Shake"));
  ExpectLog(engine::LogSeverity::Error, "没有动画片段\nShake");
  int ends = 0;
  // Shake has no timeline to play, yet its callback is kept under that name until TriggerAniEvent
  // runs it.
  ani->PlayAni("Shake", [&] { ++ends; });
  ani->PauseAni("Shake");
  ani->TriggerAniEvent("Shake");
  ani->TriggerAniEvent("Shake");  // the callback was taken out
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(events, (Strings{"event Shake", "event Shake"}));

  // A second PlayAni replaces an unclaimed callback.
  ani->PlayAni("Open", [&] { ends += 10; });
  ani->PlayAni("Open", [&] { ends += 100; });
  ani->TriggerAniEvent("Open");
  // 1 from Shake plus 100 from the second Open callback; 111 would mean the replaced one ran too.
  EXPECT_EQ(ends, 101);
}

TEST_F(UIMotionTest, SetAniToEndJumpsEvenWithoutAnEntryAndPauseAniHolds) {
  auto move = Add<MoveTrack, Move>(0, 1);
  move->Rect = "rect";
  move->To = {100, 0};
  Wake();
  // Called with nothing playing, this still puts the timeline at its start and holds it there.
  ani->PauseAni("Open");
  Run(0.5);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 0));  // paused at the start
  EXPECT_EQ(director->State(), engine::PlayState::Paused);

  ani->PlayAni("Open");
  Run(0.25);
  // The jump does not depend on the key: the head of the running timeline goes to its end, 1.0, at
  // once. The rect is read after one more short frame.
  ani->SetAniToEnd("NoSuchKey");
  EXPECT_EQ(director->Time(), 1.0);
  Run(0.01);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(100, 0));
}

TEST_F(UIMotionTest, CurvesRunOverTheirLastKeyAndOnlyAlphaIsUnclamped) {
  auto image = engine::GameObject::Create("Image");
  auto graphic = image->AddComponent<engine::Image>();
  auto group = image->AddComponent<engine::CanvasGroup>();
  director->SetReferenceValue("image", graphic);
  director->SetReferenceValue("group", group);
  // Rises to 2 at time 1 and falls back to 0 at time 2: clamped to 1 in the middle.
  const engine::AnimationCurve hump({{0, 0}, {1, 2}, {2, 0}});
  auto move = Add<MoveTrack, Move>(0, 1);
  move->Rect = "rect";
  // Progress is stretched over the curve's last key time: 0.5 of the clip times 2 reads the curve
  // at 1.
  move->Curve = hump;
  move->To = {10, 20};
  auto scale = Add<ScaleTrack, Scale>(0, 1);
  scale->Rect = "rect";
  scale->From = {1, 1, 1};
  scale->To = {3, 2, 1};
  auto color = Add<ChangeColorTrack, ChangeColor>(0, 1);
  color->Graphic = "image";
  color->From = Color(1, 0, 0, 0);
  color->To = Color(0, 0, 1, 1);
  auto alpha = Add<ChangeAphTrack, ChangeAph>(0, 1);
  alpha->Graphic = "group";
  // The curve gives the alpha itself: at progress 0.5 it is 0.2 + 0.5 * 0.6 = 0.5.
  alpha->Curve = engine::AnimationCurve::Linear(0, 0.2f, 1, 0.8f);  // over progress, not the last key
  Wake();

  ani->PlayAni("Open");
  EXPECT_EQ(graphic->GetColor(), Color(1, 0, 0, 0));
  EXPECT_FLOAT_EQ(group->Alpha(), 0.2f);
  Run(0.5);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(10, 20));  // hump(1) = 2, clamped to 1
  EXPECT_EQ(panel->Transform()->LocalScale(), glm::vec3(2, 1.5f, 1));
  EXPECT_EQ(graphic->GetColor(), Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
}

TEST_F(UIMotionTest, SwitchesSoundsTextsShadersAndParticlesAtTheirMoments) {
  auto child = engine::GameObject::Create("Child");
  auto hidden = engine::GameObject::Create("Hidden");
  auto label = child->AddComponent<engine::Text>();
  auto material = engine::Material::Create(nullptr);
  auto emitter = child->AddComponent<Emitter>();
  director->SetReferenceValue("child", child);
  director->SetReferenceValue("hidden", hidden);
  director->SetReferenceValue("label", label);
  director->SetReferenceValue("emitter", emitter);
  Strings sounds;
  BridgeHotFix::Play2DSound() += [&](std::int32_t id) { sounds.push_back("play " + std::to_string(id)); };
  BridgeHotFix::StopSound() += [&](std::int32_t id) { sounds.push_back("stop " + std::to_string(id)); };
  BridgeHotFix::GetLanguage() = [](std::int32_t id) { return "text " + std::to_string(id); };

  Add<ActivationTrack, Activation>(0.5, 0.3)->ActctiveGo = "child";
  Add<DeactivationTrack, Deactivation>(0.8, 0.1)->deActctiveGo = "hidden";
  Add<PaySourceTrack, PaySource>(0.25, 0.25)->SourceId = 5;
  // Id 0 makes no sound: this clip spans the whole timeline, yet the list never shows a play or
  // stop for it.
  Add<PaySourceTrack, PaySource>(0, 1)->SourceId = 0;
  auto dialogue = Add<DialogueTrack, Dialogue>(0.5, 0.5);
  dialogue->LanId = 12;
  dialogue->TargetText = "label";
  auto shader = Add<ChangeShaderTrack, ChangeShaderValueFloat>(0, 1);
  shader->Key = "_Level";
  shader->Material = material;
  shader->BeginValue = 1;
  shader->EndValue = 3;
  Add<UI_ParticleTrack, UI_Particle>(0, 0.5)->Target = "emitter";
  Wake();

  ani->PlayAni("Open");
  EXPECT_FALSE(hidden->ActiveSelf());  // at the graph's start, long before its clip
  EXPECT_FLOAT_EQ(material->GetFloat("_Level"), 1);
  Run(0.3);
  EXPECT_EQ(sounds, (Strings{"play 5"}));
  EXPECT_FLOAT_EQ(material->GetFloat("_Level"), 1.6f);
  Run(0.3);
  // At 0.6 the sound clip, 0.25 to 0.5, is over, while the activation and dialogue clips, both
  // from 0.5, have begun.
  EXPECT_EQ(sounds, (Strings{"play 5", "stop 5"}));
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(label->GetText(), "text 12");
  EXPECT_EQ(emitter->stops, 1);
  Run(0.5);
  // At 1.1 the activation, over since 0.8, has switched the child off again, and the shader value
  // rests at its end.
  EXPECT_FALSE(child->ActiveSelf());
  EXPECT_FLOAT_EQ(material->GetFloat("_Level"), 3);
}

TEST_F(UIMotionTest, ADeactivationWithoutItsObjectIsLoggedAndADialogueWithoutItsHookClears) {
  auto label = panel->AddComponent<engine::Text>();
  label->SetText("old");
  director->SetReferenceValue("label", label);
  // Nothing is registered under this key, so the lookup finds no object and the clip logs an error
  // instead.
  Add<DeactivationTrack, Deactivation>(0, 1)->deActctiveGo = "gone";
  auto dialogue = Add<DialogueTrack, Dialogue>(0, 1);
  // This test sets no GetLanguage, so there is no text for id 3, and the label is emptied rather
  // than left with its old text.
  dialogue->LanId = 3;
  dialogue->TargetText = "label";
  Wake();
  ExpectLog(engine::LogSeverity::Error, "deActctiveGo = null");
  ani->PlayAni("Open");
  EXPECT_EQ(label->GetText(), "");
}

}  // namespace
}  // namespace hull::test

namespace hull::test {
namespace {

TEST_F(UIMotionTest, TimelinesOfTheseClipsReadFromJson) {
  auto material = engine::Material::Create(nullptr);
  auto image = engine::GameObject::Create("Image")->AddComponent<engine::Image>();
  image->SetMaterial(material);
  director->SetReferenceValue("image", image);
  // Fills the timeline the controller already holds, so Open plays it without being registered
  // again. Types carry the UIMotion prefix, fields use the clips' member names, and targets are
  // the director's string keys.
  engine::ReadSettingsAsset(*timeline, Json::parse(R"({"Tracks": [
      {"type": "UIMotion.MoveTrack", "clips": [{"type": "UIMotion.Move", "start": 0, "duration": 1,
        "fields": {"Rect": "rect", "From": [0, 0], "To": [40, 0]}}]},
      {"type": "UIMotion.ChangeShaderTrack", "clips": [{"type": "UIMotion.ChangeShaderValueFloat", "start": 0,
        "duration": 1, "fields": {"Key": "_Glow", "Image": "image", "BeginValue": 2, "EndValue": 4}}]},
      {"type": "UIMotion.UIEventTrack", "clips": [{"type": "UIMotion.UIEvent", "start": 0.9, "duration": 0.1,
        "fields": {"Ani": "ani", "EventName": "Open"}}]}]})"),
                            "UI/Open.json");
  Wake();
  ani->PlayAni("Open");
  Run(0.5);
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(20, 0));
  EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 3);  // the image's own material
  Run(0.6);
  EXPECT_EQ(events, (Strings{"event Open"}));
}

}  // namespace
}  // namespace hull::test
