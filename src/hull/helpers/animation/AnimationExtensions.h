#pragma once

// Extension operations on animators, clip players, clips and sound players.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hull/base/memory/Ref.h"
#include "hull/engine/animator/Animator.h"
#include "hull/engine/audio/AudioSource.h"

namespace hull::Helper::ExtensionMethods {

/// 1 outside a transition (no next state on the layer); else the current state's normalised time
/// modulo 1. Throws NullError for a missing animator, IndexError for a layer never played.
float GetCrossFadeProgress(const Ref<engine::Animator>& self, std::int32_t layer = 0);
/// The length of the controller's first clip of that name; 0 when there is none, or no animator,
/// name or controller.
float GetAnimationClipLength(const Ref<engine::Animator>& animator, std::string_view name);
/// The controller's first clip of that name, or null. Without a controller it logs the error
/// "当前模型没有控制器:" and the object's name.
Ref<engine::AnimationClip> GetAnimationClip(const Ref<engine::Animator>& animator, std::string_view animationName);
/// Whether that clip loops; false when GetAnimationClip finds none.
bool IstAnimationClipLooping(const Ref<engine::Animator>& animator, std::string_view animationName);
/// 1 when the layer's current state has any of the names, else 0.
std::int32_t IsCurClipName(const Ref<engine::Animator>& animator, std::int32_t layerIndex,
                           std::span<const std::string> name);
/// The name of the first clip playing on layer 0; absent when none plays (or no layer was played).
std::optional<std::string> GetCurPlayingAnimName(const Ref<engine::Animator>& animator);
/// The first playing state's name, in the player's order; absent when none plays or no player.
std::optional<std::string> GetCurrentPlayingAnimationName(const Ref<engine::Animation>& self);
/// length / (1 / frame rate). Throws NullError for a missing clip.
float GetAnimationClipTotalFrame(const Ref<engine::AnimationClip>& self);
/// The playing state's frame: floor(normalised time × total frames) modulo the total, so a looping
/// animation starts again at 0; −1 when nothing plays.
std::int32_t GetAnimationCurrentFrame(const Ref<engine::Animation>& self);
/// The clip's looping flag; false for a missing clip.
bool IsLooping(const Ref<engine::AnimationClip>& self);

/// Back to the defaults: no clip, not muted, play on awake, no loop, priority 128, volume 1, pitch
/// 1, centred, fully 2D, reverb zone mix 1, Doppler level 1, spread 0, maximum distance 500.
void Reset(const Ref<engine::AudioSource>& self);

}  // namespace hull::Helper::ExtensionMethods
