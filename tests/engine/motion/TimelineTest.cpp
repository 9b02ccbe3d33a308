/*
 * Plays timelines of recording clips on a PlayableDirector and compares the exact order of the
 * calls they get. A RecordClip makes a RecordBehaviour, which writes each call into the fixture's
 * Journal, and a test steps frames and then takes the lines written since. The journal's hook lets
 * a test act from inside a call, to replay or destroy the player during its own walk. The later
 * tests build a timeline from JSON and check what is refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/motion/PlayableDirector.h"
#include "hull/engine/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace hull::test {

using Strings = std::vector<std::string>;

// A clip that writes down every call it gets: "name:call@progress".
struct Journal {
  Strings lines;
  // Runs after the line is stored, so whatever the hook sets off is written below the call that
  // triggered it.
  std::function<void(const std::string& line)> hook;
};

class RecordBehaviour final : public engine::PlayableBehaviour {
 public:
  RecordBehaviour(std::string name, Journal* journal) : name_(std::move(name)), journal_(journal) {}
  void OnGraphStart(const engine::Playable&) override { Note("start"); }
  void OnGraphStop(const engine::Playable&) override { Note("stop"); }
  void OnBehaviourPlay(const engine::Playable&, const engine::FrameData&) override { Note("play"); }
  void OnBehaviourPause(const engine::Playable&, const engine::FrameData&) override { Note("pause"); }
  // The progress is printed with %g, so a half reads "0.5" and the end reads "1". "+bound" is
  // added when the director passes an object bound to the clip's track.
  void ProcessFrame(const engine::Playable& playable, const engine::FrameData&, Object* data) override {
    char progress[16];
    std::snprintf(progress, sizeof progress, "%g", playable.Progress());
    Note(std::string("frame@") + progress + (data ? "+bound" : ""));
  }

 private:
  void Note(const std::string& call) {
    // The hook gets this local string and not the element in the journal: a hook that replays
    // causes more calls, and their push_back could move the stored strings. No member is used
    // after the hook, which may destroy the player.
    const std::string line = name_ + ":" + call;
    journal_->lines.push_back(line);
    if (journal_->hook) journal_->hook(line);
  }
  std::string name_;
  Journal* journal_;
};

class RecordClip : public engine::PlayableAsset {
 public:
  std::string Name;
  std::string Target;
  // Static because clips read from JSON are made by type name, with no chance to hand them a
  // pointer. It must be set before a timeline plays, since the first call already writes to it.
  static inline Journal* journal = nullptr;
  // The object found for the last clip with a Target. As a static reference it would outlive the
  // test, so TearDown clears it before the engine goes down.
  static inline Ref<engine::GameObject> resolved;
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector& owner) override {
    if (!Target.empty()) resolved = engine::ExposedReference<engine::GameObject>{Target}.Resolve(owner);
    return MakeRef<RecordBehaviour>(Name, journal);
  }
};
// A registered clip type that RecordTrack must refuse, both from AddClip and from JSON. It is
// never played, so it needs no behaviour.
class OtherClip : public engine::PlayableAsset {
 public:
  Ref<engine::PlayableBehaviour> CreatePlayable(engine::PlayableDirector&) override { return nullptr; }
};
// The template argument fixes the kind of clip this track accepts.
class RecordTrack : public engine::TrackOf<RecordClip> {};

HULL_REGISTER_TYPE(RecordClip) {
  type.Base<engine::PlayableAsset>().Field("Name", &RecordClip::Name).Field("Target", &RecordClip::Target);
}
HULL_REGISTER_TYPE(OtherClip) {
  type.Base<engine::PlayableAsset>();
}
HULL_REGISTER_TYPE(RecordTrack) {
  type.Base<engine::TrackAsset>();
}

namespace {

using engine::DirectorWrapMode;
using engine::PlayableDirector;
using engine::TimelineAsset;

class TimelineTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RecordClip::journal = &journal;
    object = engine::GameObject::Create("Panel");
    director = object->AddComponent<PlayableDirector>();
    Step();
  }
  void TearDown() override {
    RecordClip::resolved = nullptr;
    EngineFixture::TearDown();
  }
  /// A timeline of one track with clips (name, start, duration).
  Ref<TimelineAsset> Timeline(std::initializer_list<std::tuple<const char*, double, double>> clips) {
    auto asset = engine::ScriptableObject::CreateInstance<TimelineAsset>();
    // Kept in the fixture so that a test can go on adding clips to the track after the timeline is
    // built.
    track = asset->CreateTrack<RecordTrack>("Record");
    for (const auto& [name, start, duration] : clips) {
      auto clip = MakeRef<RecordClip>();
      clip->Name = name;
      track->AddClip(engine::TimelineClip{start, duration, clip, name});
    }
    return asset;
  }
  // Empties the journal as it reads it, so each expectation covers just the calls since the last
  // Take.
  Strings Take() { return std::exchange(journal.lines, {}); }
  // A quarter is exact in binary, so sums of steps land exactly on clip edges such as 0.5 and the
  // printed progress has no rounding tail.
  void Quarter(int frames = 1) { Step(frames, 0.25); }

  Journal journal;
  Ref<engine::GameObject> object;
  Ref<PlayableDirector> director;
  Ref<RecordTrack> track;
};

TEST_F(TimelineTest, CallsEveryBehaviourInOrderThroughAPlay) {
  // Play itself evaluates time 0: the first frame call arrives before any step is made.
  director->Play(Timeline({{"a", 0, 0.5}, {"b", 0.5, 0.5}}), DirectorWrapMode::None);
  EXPECT_EQ(Take(), (Strings{"a:start", "b:start", "a:play", "a:frame@0"}));
  Quarter();
  EXPECT_EQ(Take(), (Strings{"a:frame@0.5"}));
  Quarter();
  // At 0.5 both clips meet: a gets its last frame and pauses before b starts.
  EXPECT_EQ(Take(), (Strings{"a:frame@1", "a:pause", "b:play", "b:frame@0"}));
  Quarter(2);  // the end: b's last frame, then the stop of a graph that doesn't wrap
  EXPECT_EQ(Take(), (Strings{"b:frame@0.5", "b:frame@1", "b:pause", "a:stop", "b:stop"}));
  EXPECT_FALSE(director->HasGraph());
  EXPECT_EQ(director->Time(), 0);
}

TEST_F(TimelineTest, ClipsRunPastOrJumpedOverGetALastFrameAtProgressOne) {
  // An event clip far shorter than a frame, and clips a big step jumps over.
  director->Play(Timeline({{"a", 0, 0.1}, {"event", 0.2, 0.01}, {"late", 0.6, 0.2}, {"end", 1.5, 0.5}}),
                 DirectorWrapMode::Hold);
  Take();
  // The head moves from 0 to 0.25, past a's end at 0.1 and over the whole of event, 0.2 to 0.21.
  Quarter();
  EXPECT_EQ(Take(), (Strings{"a:frame@1", "a:pause", "event:play", "event:frame@1", "event:pause"}));

  director->SetTime(1.75);  // a jump, as to the end of an opening panel
  Quarter();
  // Two evaluations show here. At 1.75, late (0.6 to 0.8) is made up for and end is at 0.25 / 0.5
  // = 0.5; the quarter then takes the head to 2, where end reaches 1.
  EXPECT_EQ(Take(), (Strings{"late:play", "late:frame@1", "late:pause", "end:play", "end:frame@0.5", "end:frame@1"}));
  Quarter();  // holding at the end: the last clip stays under the head
  EXPECT_EQ(Take(), (Strings{"end:frame@1"}));
  EXPECT_TRUE(director->HasGraph());
  EXPECT_EQ(director->Time(), 2);
}

TEST_F(TimelineTest, LoopsPausesAndStops) {
  director->Play(Timeline({{"a", 0, 0.5}, {"b", 0.5, 0.5}}), DirectorWrapMode::Loop);
  Quarter(3);
  Take();
  // The first quarter goes from 0.75 to 1, which wraps to 0; the second reaches 0.25, half of a.
  Quarter(2);  // across the end: b runs out, a starts over
  EXPECT_EQ(Take(), (Strings{"b:frame@1", "b:pause", "a:play", "a:frame@0", "a:frame@0.5"}));
  EXPECT_DOUBLE_EQ(director->Time(), 0.25);

  director->Pause();
  Quarter(4);
  director->Resume();
  // Four paused frames give no frame call, and Resume gives just a play: the next frame call would
  // come with the next step.
  EXPECT_EQ(Take(), (Strings{"a:pause", "a:play"}));
  director->Stop();
  // Only the clip under the head is paused, but each behaviour in the graph is stopped.
  EXPECT_EQ(Take(), (Strings{"a:pause", "a:stop", "b:stop"}));
}

TEST_F(TimelineTest, ACallbackMayReplayOrDestroyItsOwnPlayer) {
  // Both clips cover the same time, and a is walked first, so a hook on a's call acts while b is
  // still waiting for its frame.
  auto asset = Timeline({{"a", 0, 0.5}, {"b", 0, 0.5}});
  bool replayed = false;
  journal.hook = [&](const std::string& line) {
    if (line == "a:frame@0.5" && !replayed) {
      // Set before Play, which calls this hook again for the lines of the new graph.
      replayed = true;
      director->Play(asset);
    }
  };
  director->Play(asset, DirectorWrapMode::Hold);
  Take();
  Quarter();
  // The old graph's walk ends at the replay: its b gets no frame; the new graph starts over.
  EXPECT_EQ(Take(), (Strings{"a:frame@0.5", "a:pause", "b:pause", "a:stop", "b:stop", "a:start", "b:start", "a:play",
                             "a:frame@0", "b:play", "b:frame@0"}));

  journal.hook = [&](const std::string& line) {
    if (line == "a:frame@0.5") engine::DestroyImmediate(object);
  };
  // The replayed graph was last evaluated at 0, so this quarter brings its a to 0.5 and fires the
  // new hook.
  Quarter();  // destroyed in the walk: b gets no frame, and the graph is torn down
  EXPECT_EQ(Take(), (Strings{"a:frame@0.5", "a:pause", "b:pause", "a:stop", "b:stop"}));
  EXPECT_FALSE(object->IsAlive());
  Quarter(4);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TimelineTest, ReadsFromJsonAndResolvesReferencesAndBindings) {
  auto target = engine::GameObject::Create("Target");
  // "hero" is the key that the clip's Target below looks up through the director.
  director->SetReferenceValue("hero", target);
  auto asset = engine::ScriptableObject::CreateInstance<TimelineAsset>();
  engine::ReadSettingsAsset(*asset, Json::parse(R"({"Tracks": [
      {"type": "test.RecordTrack", "name": "Record", "clips": [
        {"type": "test.RecordClip", "start": 0, "duration": 1, "fields": {"Name": "x", "Target": "hero"}}]},
      {"type": "test.RecordTrack", "muted": true, "clips": [
        {"type": "test.RecordClip", "start": 0, "duration": 1, "fields": {"Name": "muted"}}]}],
    "Duration": 3})"),
                            "Timelines/Open.json");
  ASSERT_EQ(asset->Tracks().size(), 2u);
  // The Duration given in the JSON wins over the clips, which end at 1.
  EXPECT_EQ(asset->Duration(), 3);
  director->SetGenericBinding(asset->Tracks()[0], target);
  director->Play(asset);
  EXPECT_EQ(RecordClip::resolved, target);
  // The muted track is listed among the tracks, yet its clip gets no call at all. "+bound" comes
  // from the binding set on the first track.
  EXPECT_EQ(Take(), (Strings{"x:start", "x:play", "x:frame@0+bound"}));

  // In turn: a clip of a kind the track refuses, an unknown track type, a clip starting at -1 and
  // an unknown key.
  const char* bad[] = {
      R"({"Tracks": [{"type": "test.RecordTrack", "clips": [{"type": "test.OtherClip", "duration": 1}]}]})",
      R"({"Tracks": [{"type": "test.Nowhere"}]})",
      R"({"Tracks": [{"type": "test.RecordTrack", "clips": [{"type": "test.RecordClip", "start": -1}]}]})",
      R"({"Tracks": [{"type": "test.RecordTrack", "colour": 1}]})",
  };
  for (const char* text : bad) {
    auto other = engine::ScriptableObject::CreateInstance<TimelineAsset>();
    EXPECT_THROW(engine::ReadSettingsAsset(*other, Json::parse(text), "Bad.json"), FormatError) << text;
  }
}

TEST_F(TimelineTest, RefusesClipsOfAnotherKind) {
  auto asset = Timeline({});
  EXPECT_THROW(track->AddClip(engine::TimelineClip{0, 1, MakeRef<OtherClip>(), ""}), ArgumentError);
  EXPECT_THROW(track->AddClip(engine::TimelineClip{0, 1, nullptr, ""}), NullError);
  EXPECT_THROW(director->Play(nullptr), NullError);
}

}  // namespace
}  // namespace hull::test
