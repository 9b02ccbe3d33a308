/*
 * Answers questions about animators, legacy animations and clips, and resets sound players. The
 * name and clip lookups report a missing result as null, an empty optional, 0 or false, but
 * several functions throw NullError for a null reference, so callers have to know which kind they
 * use. GetAnimationCurrentFrame builds on the playing name and the total frame count found by its
 * neighbours.
 */
#include "hull/helpers/animation/AnimationExtensions.h"

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"

namespace hull::Helper::ExtensionMethods {

float GetCrossFadeProgress(const Ref<engine::Animator>& self, std::int32_t layer) {
  if (!self) throw NullError("The animator is missing.");
  // A next state with hash 0 means that no transition is running, which counts as finished.
  if (self->GetNextAnimatorStateInfo(layer).shortNameHash == 0) return 1.0f;
  // The whole part counts completed loops, so 2.25 gives 0.25.
  return std::fmod(self->GetCurrentAnimatorStateInfo(layer).normalizedTime, 1.0f);
}

float GetAnimationClipLength(const Ref<engine::Animator>& animator, std::string_view name) {
  // A missing controller quietly gives 0 here, whereas GetAnimationClip logs an error for it.
  if (!engine::IsAlive(animator) || name.empty() || !animator->Controller()) return 0.0f;
  const auto clip = animator->Controller()->FindClip(name);
  return clip ? clip->Length() : 0.0f;
}

Ref<engine::AnimationClip> GetAnimationClip(const Ref<engine::Animator>& animator, std::string_view animationName) {
  if (!engine::IsAlive(animator) || animationName.empty()) return nullptr;
  if (!animator->Controller()) {
    engine::Log::Error("当前模型没有控制器:" + animator->GameObject()->Name());
    return nullptr;
  }
  return animator->Controller()->FindClip(animationName);
}

bool IstAnimationClipLooping(const Ref<engine::Animator>& animator, std::string_view animationName) {
  const auto clip = GetAnimationClip(animator, animationName);
  return clip && clip->IsLooping();
}

std::int32_t IsCurClipName(const Ref<engine::Animator>& animator, std::int32_t layerIndex,
                           std::span<const std::string> name) {
  if (!animator) throw NullError("The animator is missing.");
  const auto state = animator->GetCurrentAnimatorStateInfo(layerIndex);
  // Compares state names, not clip names; an empty list gives 0.
  for (const auto& candidate : name) {
    if (state.IsName(candidate)) return 1;
  }
  return 0;
}

std::optional<std::string> GetCurPlayingAnimName(const Ref<engine::Animator>& animator) {
  if (!animator) throw NullError("The animator is missing.");
  // Checked first because the query below asks for layer 0, the only layer considered.
  if (animator->LayerCount() == 0) return std::nullopt;
  const auto clips = animator->GetCurrentAnimatorClipInfo(0);
  if (clips.empty() || !clips.front().clip) return std::nullopt;
  return clips.front().clip->Name();
}

std::optional<std::string> GetCurrentPlayingAnimationName(const Ref<engine::Animation>& self) {
  if (!engine::IsAlive(self)) return std::nullopt;
  for (const auto& state : self->States()) {
    // With several states playing, the first in the component's order wins.
    if (state.isPlaying) return state.name;
  }
  return std::nullopt;
}

float GetAnimationClipTotalFrame(const Ref<engine::AnimationClip>& self) {
  if (!self) throw NullError("The clip is missing.");
  // Equals length times frame rate: 2 seconds at 30 frames give about 60. The result may be
  // fractional.
  return self->Length() / (1.0f / self->FrameRate());
}

std::int32_t GetAnimationCurrentFrame(const Ref<engine::Animation>& self) {
  const auto name = GetCurrentPlayingAnimationName(self);
  if (!name) return -1;
  const engine::ClipPlayState* state = self->Find(*name);
  const float total = GetAnimationClipTotalFrame(state->clip);
  // Also catches NaN, and keeps a zero divisor out of fmod, whose NaN result could not be
  // converted to an integer.
  if (!(total > 0)) return 0;
  // With 60 frames and a normalized time of 1.5, floor gives 90 and the remainder 30, the frame
  // within the current loop.
  const float frame = std::fmod(std::floor(state->NormalizedTime() * total), total);
  return static_cast<std::int32_t>(frame);
}

bool IsLooping(const Ref<engine::AnimationClip>& self) {
  return engine::IsAlive(self) && self->IsLooping();
}

void Reset(const Ref<engine::AudioSource>& self) {
  if (!self) throw NullError("The sound player is missing.");
  self->CheckAlive();
  // From here each setting is overwritten whatever it held, so a reused player carries over no
  // clip, volume or pitch from its last use.
  self->SetClip(nullptr);
  self->SetMute(false);
  self->SetPlayOnAwake(true);
  self->SetLoop(false);
  self->SetPriority(128);
  self->SetVolume(1);
  self->SetPitch(1);
  self->SetPanStereo(0);
  self->SetSpatialBlend(0);
  self->SetReverbZoneMix(1);
  self->SetDopplerLevel(1);
  self->SetSpread(0);
  self->SetMaxDistance(500);
}

}  // namespace hull::Helper::ExtensionMethods
