#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/memory/Ref.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

/// A named piece of animation: a length in seconds at a frame rate, looping or not.
class AnimationClip final : public EngineObject {
 public:
  static Ref<AnimationClip> Create(std::string name, float length, float frameRate = 30, bool isLooping = false);
  AnimationClip();

  float Length() const { return length_; }
  float FrameRate() const { return frameRate_; }
  bool IsLooping() const { return isLooping_; }

 private:
  float length_ = 0;
  float frameRate_ = 30;
  bool isLooping_ = false;
};

/// The clips an animator's states play, in order; a state is named after its clip.
class RuntimeAnimatorController final : public EngineObject {
 public:
  RuntimeAnimatorController();
  std::vector<Ref<AnimationClip>> animationClips;
  /// The first clip of that name, or null.
  Ref<AnimationClip> FindClip(std::string_view name) const;
};

/// A state of one animator layer. An empty state (no next state) has hash 0.
struct AnimatorStateInfo {
  std::string name;
  std::int32_t shortNameHash = 0;
  /// Loops played, whole and fraction: 1.5 is halfway through the second.
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

struct AnimatorClipInfo {
  Ref<AnimationClip> clip;
  float weight = 1;
};

/// Plays the states of its controller on numbered layers; a cross-fade shows the target as the next
/// state until it completes. Times advance with the frame's scaled time.
class Animator : public Behaviour {
 public:
  const Ref<RuntimeAnimatorController>& Controller() const { return controller_; }
  void SetController(Ref<RuntimeAnimatorController> controller) { controller_ = std::move(controller); }
  std::int32_t LayerCount() const { return static_cast<std::int32_t>(layers_.size()); }

  /// Starts the state named after a clip of the controller on `layer` at `normalizedTime`. Throws
  /// ArgumentError for an unknown state or a negative layer, InvalidOperationError without controller.
  void Play(std::string_view stateName, std::int32_t layer = 0, float normalizedTime = 0);
  /// Moves to the state over `duration` seconds; meanwhile it is the next state.
  void CrossFade(std::string_view stateName, float duration, std::int32_t layer = 0);
  /// Throws IndexError for a layer that was never played.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(std::int32_t layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(std::int32_t layer) const;
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(std::int32_t layer) const;
  /// Advances every layer by `seconds`; the frame's Update calls it with the scaled frame time.
  void Advance(float seconds);

  static std::int32_t StringToHash(std::string_view name);
  static void Register(TypeBuilder<Animator>& type);

 protected:
  void Update() override;

 private:
  struct Layer {
    Ref<AnimationClip> current;
    float currentTime = 0;
    Ref<AnimationClip> next;
    float nextTime = 0;
    float fadeLeft = 0;
  };
  const Layer& LayerAt(std::int32_t layer) const;
  Ref<AnimationClip> Require(std::string_view stateName) const;
  static AnimatorStateInfo Info(const Ref<AnimationClip>& clip, float time);

  Ref<RuntimeAnimatorController> controller_;
  std::vector<Layer> layers_;
};

/// One named animation of an Animation player.
struct ClipPlayState {
  std::string name;
  Ref<AnimationClip> clip;
  bool isPlaying = false;
  float time = 0;
  /// time / clip length.
  float NormalizedTime() const;
};

/// The simple clip player: named states in the order they were added, one playing at a time.
class Animation : public Behaviour {
 public:
  /// Adds a state named `name` (the clip's name when empty).
  void AddClip(const Ref<AnimationClip>& clip, std::string name = "");
  /// Plays the state of that name from its start, stopping the others; false when there is none.
  bool Play(std::string_view name);
  void Stop();
  bool IsPlaying() const;
  /// The states in order.
  const std::vector<ClipPlayState>& States() const { return states_; }
  /// The state of that name, or null.
  ClipPlayState* Find(std::string_view name);
  /// Advances the playing state by `seconds`; a clip that does not loop stops at its end.
  void Advance(float seconds);

  static void Register(TypeBuilder<Animation>& type);

 protected:
  void Update() override;

 private:
  std::vector<ClipPlayState> states_;
};

}  // namespace hull::engine
