#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {

/// A named animation of a skeleton and its length in seconds.
struct SkeletonAnimationInfo {
  std::string name;
  float duration = 0;
};

/// A skeleton's animations, as a settings asset: {"Animations": [{"name": .., "duration": ..}]}.
class SkeletonDataAsset : public ScriptableObject {
 public:
  /// Null when there is none of that name.
  const SkeletonAnimationInfo* FindAnimation(const std::string& name) const;

  // Registered field.
  std::vector<SkeletonAnimationInfo> animations;
};

/// One animation playing on a track. Its time runs from 0; it completes each time the time reaches
/// the end of a loop, or once at the end when it does not loop, and then holds its last pose.
class TrackEntry {
 public:
  const std::string& AnimationName() const { return animation_.name; }
  float AnimationEnd() const { return animation_.duration; }
  std::int32_t TrackIndex() const { return trackIndex_; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  /// Seconds since it started playing, scaled by the state's and the entry's time scales.
  float TrackTime() const { return trackTime_; }
  void SetTrackTime(float seconds) { trackTime_ = seconds; }
  /// Where it is within the animation: wraps when looping, stops at the end otherwise.
  float AnimationTime() const;
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  /// Whether it has completed at least once.
  bool IsComplete() const { return completions_ > 0; }
  /// Replaced on its track or the track cleared.
  bool Ended() const { return ended_; }

  /// Each completion; then the state's Complete.
  Multicast<void(const Ref<TrackEntry>&)> Complete;
  /// When it stops being the track's animation; then the state's End.
  Multicast<void(const Ref<TrackEntry>&)> End;

 private:
  friend class AnimationState;
  SkeletonAnimationInfo animation_;
  std::int32_t trackIndex_ = 0;
  bool loop_ = false;
  float trackTime_ = 0;
  float timeScale_ = 1;
  std::int64_t completions_ = 0;
  bool ended_ = false;
};

/// The animations playing on a skeleton's numbered tracks. Any event callback may set, clear or
/// replace animations, the calling one included. Main thread only.
class AnimationState {
 public:
  AnimationState() = default;
  explicit AnimationState(Ref<SkeletonDataAsset> data) : data_(std::move(data)) {}

  const Ref<SkeletonDataAsset>& Data() const { return data_; }
  void SetData(Ref<SkeletonDataAsset> data) { data_ = std::move(data); }

  /// Plays `name` on `trackIndex` from its start, replacing what played there. Throws
  /// ArgumentError for an animation the skeleton does not have or a negative track.
  Ref<TrackEntry> SetAnimation(std::int32_t trackIndex, const std::string& name, bool loop);
  /// What plays on the track, or null.
  Ref<TrackEntry> GetCurrent(std::int32_t trackIndex) const;
  void ClearTrack(std::int32_t trackIndex);
  void ClearTracks();

  /// Moves every track on by `seconds` times TimeScale, then raises the completions.
  void Update(float seconds);
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  Multicast<void(const Ref<TrackEntry>&)> Start;
  Multicast<void(const Ref<TrackEntry>&)> Complete;
  Multicast<void(const Ref<TrackEntry>&)> End;

 private:
  void EndEntry(const Ref<TrackEntry>& entry);

  Ref<SkeletonDataAsset> data_;
  std::vector<Ref<TrackEntry>> tracks_;
  float timeScale_ = 1;
};

/// A skeletal character on a UI object: plays its animations in the object's Update, in the
/// game's scaled time. With a starting animation set, plays it on track 0 when it wakes.
class SkeletonGraphic : public Behaviour {
 public:
  engine::AnimationState& AnimationState() { return state_; }
  const Ref<SkeletonDataAsset>& SkeletonData() const { return skeletonDataAsset; }
  void SetSkeletonData(Ref<SkeletonDataAsset> data);

  // Registered fields.
  Ref<SkeletonDataAsset> skeletonDataAsset;
  std::string startingAnimation;
  bool startingLoop = false;
  float timeScale = 1;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::AnimationState state_;
};

}  // namespace hull::engine
