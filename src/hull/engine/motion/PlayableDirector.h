#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/engine/motion/Timeline.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {

/// What the player does when the head reaches the end: stay there, start over, or stop.
enum class DirectorWrapMode : std::int32_t { Hold = 0, Loop = 1, None = 2 };
/// Which clock moves the head: the game's scaled time, real time, or only Evaluate.
enum class DirectorUpdateMode : std::int32_t { GameTime = 0, UnscaledGameTime = 1, Manual = 2 };
enum class PlayState : std::int32_t { Paused = 0, Playing = 1 };

/// A name and the scene object it stands for, for clips' exposed references. Held weakly: the
/// objects a timeline animates are usually the player's own object and its children, which must
/// not be kept alive by it.
struct ExposedReferenceEntry {
  std::string name;
  WeakRef<EngineObject> value;
};

/// Plays a timeline on its scene object. Playing builds the timeline's graph: one behaviour per
/// clip, made by the clip (muted tracks make none). The head moves in the object's Update by the
/// chosen clock and every clip the head enters, stays in, leaves, runs past or jumps over is told
/// so (PlayableBehaviour). A behaviour's call may play, pause, stop or destroy this player: the
/// walk of the old graph ends there. Main thread only.
class PlayableDirector final : public Behaviour {
 public:
  /// Builds the graph anew and plays it from the start, calling every behaviour's OnGraphStart
  /// and evaluating the start. A graph already playing is stopped first.
  void Play(const Ref<TimelineAsset>& asset);
  void Play(const Ref<TimelineAsset>& asset, DirectorWrapMode mode);
  /// Resumes a paused graph; plays the asset from the start when stopped; does nothing while playing.
  void Play();
  /// Keeps the graph and the head; clips under the head are told they stopped.
  void Pause();
  void Resume();
  /// Tells clips under the head they stopped and every behaviour the graph stopped; drops the
  /// graph and sets the head back to 0.
  void Stop();
  /// Moves the head by the given clock's frame time and evaluates; what Update does.
  void Advance(double seconds);
  /// Evaluates at the head as it stands now (a jump when the head was set since the last time).
  void Evaluate();

  PlayState State() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
  /// A graph is built (playing or paused).
  bool HasGraph() const { return static_cast<bool>(graph_); }
  /// Seconds from the timeline's start.
  double Time() const { return time_; }
  /// Moves the head; the next evaluation treats the move as a jump.
  void SetTime(double seconds);
  /// The asset's duration, or 0 without one.
  double Duration() const;

  const Ref<TimelineAsset>& PlayableAsset() const { return playableAsset; }
  void SetPlayableAsset(const Ref<TimelineAsset>& asset) { playableAsset = asset; }
  DirectorWrapMode ExtrapolationMode() const { return extrapolationMode; }
  void SetExtrapolationMode(DirectorWrapMode mode) { extrapolationMode = mode; }
  DirectorUpdateMode TimeUpdateMode() const { return timeUpdateMode; }
  void SetTimeUpdateMode(DirectorUpdateMode mode) { timeUpdateMode = mode; }

  /// The reference table: what clips' exposed references name.
  void SetReferenceValue(const std::string& name, const Ref<EngineObject>& value);
  /// Null when the name is not in the table.
  Ref<EngineObject> GetReferenceValue(const std::string& name) const;
  void ClearReferenceValue(const std::string& name);
  /// The object a track's clips receive as player data.
  void SetGenericBinding(const Ref<TrackAsset>& track, const Ref<Object>& value);
  Ref<Object> GetGenericBinding(const Ref<TrackAsset>& track) const;

  /// After a graph starts playing, pauses and stops.
  Multicast<void(PlayableDirector&)> played;
  Multicast<void(PlayableDirector&)> paused;
  Multicast<void(PlayableDirector&)> stopped;

  // Registered fields.
  Ref<TimelineAsset> playableAsset;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
  bool playOnAwake = true;
  std::vector<ExposedReferenceEntry> references;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct ClipRun {
    TimelineClip clip;
    Ref<PlayableBehaviour> behaviour;
    Ref<Object> binding;
    bool inside = false;
  };
  struct Graph {
    Ref<TimelineAsset> asset;
    std::vector<ClipRun> runs;
    double duration = 0;
  };

  void Build(const Ref<TimelineAsset>& asset);
  void Teardown(bool notifyStop);
  // Moves the head from `from` to `to` (forwards or back) and calls the clips; false when a
  // callback replaced or dropped the graph or destroyed this player.
  bool Sweep(double from, double to, bool seeked);
  bool Still(const std::shared_ptr<Graph>& graph, std::uint64_t token) const;
  Playable At(const ClipRun& run, double time);
  void Notify(Multicast<void(PlayableDirector&)>& event);

  std::shared_ptr<Graph> graph_;
  double time_ = 0;
  double evaluated_ = 0;  // where the head stood at the last evaluation
  bool playing_ = false;
  bool jumped_ = false;
  bool awakePlayed_ = false;
  bool resumeOnEnable_ = false;
  std::uint64_t token_ = 0;  // changes whenever the graph is built, dropped, paused or resumed
  std::vector<std::pair<WeakRef<TrackAsset>, Ref<Object>>> bindings_;
};

template <class T>
Ref<T> ExposedReference<T>::Resolve(const PlayableDirector& director) const {
  if (exposedName.empty()) return nullptr;
  auto value = std::dynamic_pointer_cast<T>(director.GetReferenceValue(exposedName));
  if constexpr (std::is_base_of_v<EngineObject, T>) {
    if (value && !value->IsAlive()) return nullptr;
  }
  return value;
}

}  // namespace hull::engine
