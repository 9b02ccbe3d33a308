/*
 * Turns a timeline into a graph of clip runs and moves a playback head over it. Update feeds the
 * frame time to Advance, which sets the head and has Sweep compare old and new positions and call
 * the clips' behaviours. Those calls can re-enter the player, so each walk that may be cut short
 * holds its own reference to the graph and a copy of the token, and checks both through Still
 * after each callback. SetTime only marks a jump; the next Advance or Evaluate acts on it.
 */
#include "hull/engine/motion/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"

namespace hull::engine {

HULL_REGISTER_ENUM(DirectorWrapMode, Hold, Loop, None);
HULL_REGISTER_ENUM(DirectorUpdateMode, GameTime, UnscaledGameTime, Manual);
HULL_REGISTER_ENUM(PlayState, Paused, Playing);
HULL_REGISTER_TYPE(ExposedReferenceEntry) {
  type.Field("name", &ExposedReferenceEntry::name).Field("value", &ExposedReferenceEntry::value);
}
HULL_REGISTER_TYPE(PlayableDirector) {
  // The head, the playing state and the track bindings are not registered; bindings are set
  // through SetGenericBinding.
  type.Base<Behaviour>()
      .Field("PlayableAsset", &PlayableDirector::playableAsset)
      .Field("ExtrapolationMode", &PlayableDirector::extrapolationMode)
      .Field("TimeUpdateMode", &PlayableDirector::timeUpdateMode)
      .Field("PlayOnAwake", &PlayableDirector::playOnAwake)
      .Field("References", &PlayableDirector::references);
}

namespace {

// The head at `t` is inside a clip from its start up to (not at) its end; at the timeline's very
// end the clips that end there still hold it.
bool Contains(const TimelineClip& clip, double t, double timelineEnd) {
  if (t < clip.start) return false;
  // A clip from 1 to 3 holds time 3 only if the timeline also ends at 3. A clip with no length is
  // never inside; Sweep handles it as jumped over.
  return t < clip.End() || (t == clip.End() && t >= timelineEnd && clip.duration > 0);
}

}  // namespace

Playable PlayableDirector::At(const ClipRun& run, double time) {
  Playable playable;
  playable.duration = run.clip.duration;
  // Clip-local time, kept within the clip: with start 2 and duration 3, a head at 6 gives 3.
  playable.time = std::clamp(time - run.clip.start, 0.0, run.clip.duration);
  // Points into the graph's own run, so the graph has to outlive the Playable; callers hold a
  // shared_ptr during the call.
  playable.clip = &run.clip;
  playable.director = this;
  return playable;
}

// Comparing the graph alone would miss a pause or resume, which keep the graph but change the
// token.
bool PlayableDirector::Still(const std::shared_ptr<Graph>& graph, std::uint64_t token) const {
  return graph_ == graph && token_ == token && IsAlive();
}

void PlayableDirector::Notify(Multicast<void(PlayableDirector&)>& event) {
  if (!event) return;
  // The call goes through a copy, so a handler that changes the event does not alter the delegate
  // being run.
  auto snapshot = event;
  snapshot(*this);
}

void PlayableDirector::Play(const Ref<TimelineAsset>& asset) {
  Play(asset, extrapolationMode);
}

void PlayableDirector::Play(const Ref<TimelineAsset>& asset, DirectorWrapMode mode) {
  CheckAlive();
  Require(asset, "The timeline to play is missing.");
  // Stored in the registered fields, so a later Play without arguments uses the same timeline and
  // mode.
  playableAsset = asset;
  extrapolationMode = mode;
  Build(asset);
}

void PlayableDirector::Play() {
  CheckAlive();
  if (graph_) {
    if (!playing_) Resume();
    return;
  }
  Require(playableAsset, "The player has no timeline to play.");
  Build(playableAsset);
}

void PlayableDirector::Build(const Ref<TimelineAsset>& asset) {
  if (graph_) Teardown(true);
  auto graph = std::make_shared<Graph>();
  graph->asset = asset;
  graph->duration = asset->Duration();
  for (const auto& track : asset->Tracks()) {
    if (!track || track->Muted()) continue;
    // Looked up once per build; a binding changed while the graph exists takes effect at the next
    // build.
    Ref<Object> binding = GetGenericBinding(track);
    for (const auto& clip : track->Clips()) {
      if (!clip.asset) continue;
      auto behaviour = clip.asset->CreatePlayable(*this);
      if (!behaviour) continue;
      // The run gets its own copy of the clip, so later changes to the track's start or duration
      // values do not move it in this graph.
      graph->runs.push_back(ClipRun{clip, std::move(behaviour), binding, false});
    }
  }
  graph_ = graph;
  // Taken after the increment, so this walk matches the new token while walks begun earlier no
  // longer do.
  const std::uint64_t token = ++token_;
  playing_ = true;
  jumped_ = false;
  time_ = 0;
  evaluated_ = 0;
  for (auto& run : graph->runs) {
    auto behaviour = run.behaviour;
    behaviour->OnGraphStart(At(run, 0));
    if (!Still(graph, token)) return;
  }
  // The first evaluation: clips that start at 0 are entered, those of no length there fire once.
  if (!Sweep(-1, 0, false)) return;
  // Reached only if no callback paused, stopped, replaced or destroyed the player during the first
  // evaluation.
  Notify(played);
}

void PlayableDirector::Teardown(bool notifyStop) {
  auto graph = graph_;
  if (!graph) return;
  const bool wasPlaying = playing_;
  const double head = evaluated_;
  // The player is reset before any behaviour is called, so callbacks already see it stopped and
  // may start a new graph. The loops below use the local reference and do not check Still, so the
  // old behaviours are still told when that happens.
  graph_ = nullptr;
  ++token_;
  playing_ = false;
  jumped_ = false;
  time_ = 0;
  evaluated_ = 0;
  FrameData info;
  for (auto& run : graph->runs) {
    if (!run.inside) continue;
    run.inside = false;
    // In a paused graph, clips under the head were already told by Pause, so they are not told
    // again.
    if (wasPlaying) run.behaviour->OnBehaviourPause(At(run, head), info);
  }
  for (auto& run : graph->runs) run.behaviour->OnGraphStop(At(run, 0));
  if (notifyStop) Notify(stopped);
}

void PlayableDirector::Pause() {
  if (!graph_ || !playing_) return;
  auto graph = graph_;
  playing_ = false;
  // The new token ends any Sweep that is further up the call stack. `inside` stays set, so Resume
  // can find the same clips.
  const std::uint64_t token = ++token_;
  FrameData info;
  for (auto& run : graph->runs) {
    if (!run.inside) continue;
    run.behaviour->OnBehaviourPause(At(run, evaluated_), info);
    if (!Still(graph, token)) return;
  }
  Notify(paused);
}

void PlayableDirector::Resume() {
  if (!graph_ || playing_) return;
  auto graph = graph_;
  playing_ = true;
  const std::uint64_t token = ++token_;
  FrameData info;
  for (auto& run : graph->runs) {
    if (!run.inside) continue;
    // Resumes at the last evaluated position, not at `time_`; a head moved during the pause is
    // picked up as a jump by the next Advance or Evaluate.
    run.behaviour->OnBehaviourPlay(At(run, evaluated_), info);
    if (!Still(graph, token)) return;
  }
  Notify(played);
}

void PlayableDirector::Stop() {
  Teardown(true);
}

void PlayableDirector::SetTime(double seconds) {
  if (!std::isfinite(seconds)) throw ArgumentError("The time must be a finite number.");
  // With a duration of 5, asking for 8 gives 5. The inner max keeps the clamp's upper bound from
  // falling below its lower one.
  time_ = std::clamp(seconds, 0.0, std::max(0.0, Duration()));
  jumped_ = true;
}

double PlayableDirector::Duration() const {
  if (graph_) return graph_->duration;
  return playableAsset ? playableAsset->Duration() : 0;
}

void PlayableDirector::Evaluate() {
  CheckAlive();
  if (!graph_) {
    if (!playableAsset) return;
    // Build resets the head to 0, so a position set while stopped is saved here and restored after
    // Pause. SetTime(2) followed by Evaluate therefore shows second 2 and leaves the graph paused.
    const double head = time_;
    Build(playableAsset);
    // A callback during the build may already have dropped the graph.
    if (!graph_) return;
    Pause();
    time_ = head;
    jumped_ = head != 0;
  }
  const bool seeked = jumped_;
  // Cleared before the sweep, so a SetTime made from a callback still counts as a jump next time.
  jumped_ = false;
  Sweep(evaluated_, time_, seeked);
}

void PlayableDirector::Advance(double seconds) {
  if (!graph_ || !playing_) return;
  auto graph = graph_;
  const std::uint64_t token = token_;
  if (jumped_) {
    jumped_ = false;
    // A pending jump is evaluated on its own first, so the frame's time is then added from the new
    // position as normal playback.
    if (!Sweep(evaluated_, time_, true)) return;
  }
  // A bad or negative step counts as 0: the clips are still evaluated, at the unchanged head.
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  const double duration = graph->duration;
  double head = time_ + seconds;
  if (head < duration) {
    time_ = head;
    Sweep(evaluated_, head, false);
    return;
  }
  // The head reaches the end: every clip up to it is run to its end first.
  time_ = duration;
  if (!Sweep(evaluated_, duration, false)) return;
  if (!Still(graph, token)) return;
  switch (extrapolationMode) {
    case DirectorWrapMode::Hold:
      // The graph stays playing, so each later Advance evaluates the end again and clips that end
      // there keep getting frames.
      return;
    case DirectorWrapMode::None:
      Stop();
      return;
    case DirectorWrapMode::Loop:
      if (duration <= 0) return;
      // With duration 4, a head at 9.5 becomes 1.5. The full lap in between is dropped; clips are
      // not run for it.
      head = std::fmod(head, duration);
      time_ = head;
      // Back to the start: the clips left behind stop, those under the new head start.
      Sweep(0, head, true);
      return;
  }
}

bool PlayableDirector::Sweep(double from, double to, bool seeked) {
  auto graph = graph_;
  if (!graph) return false;
  const std::uint64_t token = token_;
  const double end = graph->duration;
  // Only a forward move can run past or jump over clips. The `from < clip.End()` test below makes
  // a clip of no length fire once: at 2, a sweep from 1 to 2 calls it, and the next from 2 to 3
  // does not.
  const bool forwards = to >= from;
  FrameData info;
  // Build starts from -1 to catch clips at 0; the max keeps that extra second out of the frame
  // time. Moving back gives a negative value.
  info.deltaTime = static_cast<float>(to - std::max(from, 0.0));
  info.seeked = seeked;
  // Set before the callbacks, so a Pause made from one of them reports the new position.
  evaluated_ = std::max(to, 0.0);
  // Clips the head leaves, runs past or jumps over come first, then those it is inside.
  for (auto& run : graph->runs) {
    auto behaviour = run.behaviour;
    const TimelineClip& clip = run.clip;
    if (Contains(clip, to, end)) continue;
    if (run.inside) {
      run.inside = false;
      if (forwards && to >= clip.End()) {
        // Ran past the end: one last frame at progress 1 before it stops.
        behaviour->ProcessFrame(At(run, clip.End()), info, run.binding.get());
        if (!Still(graph, token)) return false;
      }
      // Reached directly, without a last frame, when the head moved back out of the clip or looped
      // to an earlier point.
      behaviour->OnBehaviourPause(At(run, to), info);
      if (!Still(graph, token)) return false;
    } else if (forwards && clip.start >= from && from < clip.End() && clip.End() <= to) {
      // Jumped over entirely: it still starts, reaches progress 1 and stops.
      behaviour->OnBehaviourPlay(At(run, clip.start), info);
      if (!Still(graph, token)) return false;
      behaviour->ProcessFrame(At(run, clip.End()), info, run.binding.get());
      if (!Still(graph, token)) return false;
      behaviour->OnBehaviourPause(At(run, clip.End()), info);
      if (!Still(graph, token)) return false;
    }
  }
  // Entering comes after leaving. With clips 0 to 2 and 2 to 4, a move from 1.9 to 2.1 finishes
  // and stops the first before the second starts, so the second has the last word on a shared
  // binding.
  for (auto& run : graph->runs) {
    auto behaviour = run.behaviour;
    if (!Contains(run.clip, to, end)) continue;
    if (!run.inside) {
      // Set before the callback, so a Pause or Stop made from it during playback also tells this
      // clip.
      run.inside = true;
      behaviour->OnBehaviourPlay(At(run, to), info);
      if (!Still(graph, token)) return false;
    }
    behaviour->ProcessFrame(At(run, to), info, run.binding.get());
    if (!Still(graph, token)) return false;
  }
  return true;
}

void PlayableDirector::SetReferenceValue(const std::string& name, const Ref<EngineObject>& value) {
  for (auto& entry : references) {
    if (entry.name == name) {
      entry.value = value;
      return;
    }
  }
  references.push_back(ExposedReferenceEntry{name, value});
}

Ref<EngineObject> PlayableDirector::GetReferenceValue(const std::string& name) const {
  for (const auto& entry : references) {
    // Also null when the entry exists but its object is gone, since entries hold it weakly.
    if (entry.name == name) return entry.value.lock();
  }
  return nullptr;
}

void PlayableDirector::ClearReferenceValue(const std::string& name) {
  // Removes every entry with this name; the registered list may hold duplicates, of which
  // GetReferenceValue sees the first.
  std::erase_if(references, [&](const ExposedReferenceEntry& entry) { return entry.name == name; });
}

void PlayableDirector::SetGenericBinding(const Ref<TrackAsset>& track, const Ref<Object>& value) {
  Require(track, "The track is missing.");
  // Also drops entries whose track no longer exists. A null value then simply leaves the track
  // unbound.
  std::erase_if(bindings_, [&](const auto& entry) { return entry.first.expired() || entry.first.lock() == track; });
  if (value) bindings_.emplace_back(track, value);
}

Ref<Object> PlayableDirector::GetGenericBinding(const Ref<TrackAsset>& track) const {
  for (const auto& [key, value] : bindings_) {
    if (key.lock() == track) return value;
  }
  return nullptr;
}

void PlayableDirector::OnEnable() {
  // The first enable only decides on playOnAwake; later ones only resume what OnDisable paused.
  if (!awakePlayed_) {
    awakePlayed_ = true;
    if (playOnAwake && playableAsset && !graph_) Play();
    return;
  }
  if (resumeOnEnable_) {
    resumeOnEnable_ = false;
    Resume();
  }
}

void PlayableDirector::Update() {
  if (!graph_ || !playing_ || timeUpdateMode == DirectorUpdateMode::Manual) return;
  // Time here names the clock class even though this class has a Time() method, because a name
  // before :: is not looked up among functions.
  Advance(timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void PlayableDirector::OnDisable() {
  if (graph_ && playing_) {
    // Set only when playing, so a player paused by hand stays paused when enabled again.
    resumeOnEnable_ = true;
    Pause();
  }
}

void PlayableDirector::OnDestroy() {
  // Behaviours are told that the graph stopped, but the `stopped` event is not raised.
  Teardown(false);
}

}  // namespace hull::engine
