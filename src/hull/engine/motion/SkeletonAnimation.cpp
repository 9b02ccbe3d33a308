/*
 * Keeps the play time of named animations on numbered tracks and raises Start, Complete and End;
 * no pose is worked out here. SkeletonGraphic passes scaled frame time to its AnimationState,
 * which advances the TrackEntry on each track. Names are looked up in the skeleton's data, so the
 * data has to be in place before SetAnimation. Callbacks may change the tracks in mid-call, so
 * state is updated and delegates are copied before a callback runs.
 */
#include "hull/engine/motion/SkeletonAnimation.h"

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/loop/Time.h"

namespace hull::engine {

HULL_REGISTER_TYPE(SkeletonAnimationInfo) {
  type.Field("name", &SkeletonAnimationInfo::name).Field("duration", &SkeletonAnimationInfo::duration);
}
HULL_REGISTER_TYPE(SkeletonDataAsset) {
  type.Base<ScriptableObject>().Field("Animations", &SkeletonDataAsset::animations);
}
HULL_REGISTER_TYPE(SkeletonGraphic) {
  type.Base<Behaviour>()
      .Field("SkeletonDataAsset", &SkeletonGraphic::skeletonDataAsset)
      .Field("StartingAnimation", &SkeletonGraphic::startingAnimation)
      .Field("StartingLoop", &SkeletonGraphic::startingLoop)
      .Field("TimeScale", &SkeletonGraphic::timeScale);
}

const SkeletonAnimationInfo* SkeletonDataAsset::FindAnimation(const std::string& name) const {
  for (const auto& animation : animations) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

float TrackEntry::AnimationTime() const {
  const float end = animation_.duration;
  // A length of 0 would make fmod return NaN. With a length of 2 and a track time of 5, a looping
  // entry is at 1 and a non-looping one at 2.
  if (end <= 0) return 0;
  if (loop_) return std::fmod(trackTime_, end);
  return std::min(trackTime_, end);
}

Ref<TrackEntry> AnimationState::SetAnimation(std::int32_t trackIndex, const std::string& name, bool loop) {
  if (trackIndex < 0) throw ArgumentError("A track index can't be negative.");
  const SkeletonAnimationInfo* animation = data_ ? data_->FindAnimation(name) : nullptr;
  if (!animation) throw ArgumentError("The skeleton has no animation '" + name + "'.");
  auto entry = MakeRef<TrackEntry>();
  entry->animation_ = *animation;
  entry->trackIndex_ = trackIndex;
  entry->loop_ = loop;
  if (tracks_.size() <= static_cast<size_t>(trackIndex)) tracks_.resize(static_cast<size_t>(trackIndex) + 1);
  auto old = tracks_[static_cast<size_t>(trackIndex)];
  // The new entry takes the slot before the old one's End runs, so a callback that asks for the
  // current animation gets the new one. End comes before Start.
  tracks_[static_cast<size_t>(trackIndex)] = entry;
  if (old) EndEntry(old);
  if (Start) {
    auto start = Start;
    start(entry);
  }
  return entry;
}

Ref<TrackEntry> AnimationState::GetCurrent(std::int32_t trackIndex) const {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(trackIndex)];
}

void AnimationState::EndEntry(const Ref<TrackEntry>& entry) {
  if (entry->ended_) return;
  // Set before the callbacks, so a nested clear or replace can't raise End twice.
  entry->ended_ = true;
  if (entry->End) {
    auto end = entry->End;
    end(entry);
  }
  if (End) {
    auto end = End;
    end(entry);
  }
}

void AnimationState::ClearTrack(std::int32_t trackIndex) {
  auto entry = GetCurrent(trackIndex);
  if (!entry) return;
  // Emptied first, so an animation that an End callback sets on this track stays.
  tracks_[static_cast<size_t>(trackIndex)] = nullptr;
  EndEntry(entry);
}

void AnimationState::ClearTracks() {
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<std::int32_t>(i));
}

void AnimationState::Update(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return;
  for (size_t i = 0; i < tracks_.size(); ++i) {
    // A copy of the reference, because a callback may resize the track list or drop the entry.
    Ref<TrackEntry> entry = tracks_[i];
    if (!entry) continue;
    const float end = entry->animation_.duration;
    entry->trackTime_ += seconds * timeScale_ * entry->timeScale_;
    // How many completions the time has reached so far; one for an animation that doesn't loop.
    std::int64_t reached = 0;
    if (end <= 0) {
      reached = 1;
    } else if (entry->loop_) {
      // With a length of 2 and a track time of 5, two passes are done; if one was already
      // reported, the loop below raises Complete once more.
      reached = static_cast<std::int64_t>(std::floor(entry->trackTime_ / end));
    } else {
      reached = entry->trackTime_ >= end ? 1 : 0;
    }
    if (!entry->loop_) reached = std::min<std::int64_t>(reached, 1);
    while (entry->completions_ < reached && !entry->ended_) {
      ++entry->completions_;
      if (entry->Complete) {
        auto complete = entry->Complete;
        complete(entry);
      }
      if (entry->ended_) break;
      if (Complete) {
        auto complete = Complete;
        complete(entry);
      }
    }
  }
}

void SkeletonGraphic::SetSkeletonData(Ref<SkeletonDataAsset> data) {
  skeletonDataAsset = data;
  // End callbacks run here while the state still holds the old data.
  state_.ClearTracks();
  state_.SetData(std::move(data));
}

void SkeletonGraphic::Awake() {
  state_.SetData(skeletonDataAsset);
  if (!startingAnimation.empty() && skeletonDataAsset) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Update() {
  // A product of 0 or less leaves the tracks where they are.
  state_.Update(Time::DeltaTime() * timeScale);
}

}  // namespace hull::engine
