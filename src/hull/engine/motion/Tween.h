#pragma once

#include <cstdint>
#include <memory>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Color.h"
#include "hull/base/math/Vector.h"
#include "hull/base/memory/Ref.h"

namespace hull::engine {

class GameObject;

/// How a tween's progress is shaped: evenly, or fast at first and slowing to the end (the default).
enum class Ease : std::int32_t { Linear = 0, OutQuad = 1 };

/// One running change of a value from where it is to an end value, through a getter and a setter.
/// Made by Tweens::To; the engine loop steps it once a frame from the frame after it was made. The
/// start value is read when the delay is over. Options are set right after making it. Killing
/// ends it at once; a killed or finished tween stays inactive for good. Main thread only.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  /// Seconds from start to end, or with SetSpeedBased units of the value per second.
  Tween& SetEase(Ease ease);
  /// Seconds to wait before starting. Negative values count as 0.
  Tween& SetDelay(float seconds);
  Tween& SetSpeedBased(bool speedBased = true);
  /// Steps in unscaled time instead of the game's scaled time.
  Tween& SetUpdate(bool ignoreTimeScale);
  /// An identity for Tweens::Kill and IsTweening; held only as an address, never called.
  Tween& SetTarget(const void* target);
  /// Ties the tween to `object`: once it is destroyed, the tween ends silently, with no callback
  /// and no further step. A missing object throws NullError.
  Tween& SetLink(const Ref<GameObject>& object);
  Tween& OnComplete(Delegate<void()> callback);
  /// After every step that set the value.
  Tween& OnUpdate(Delegate<void()> callback);

  bool IsActive() const { return active_; }
  bool IsComplete() const { return complete_; }
  const void* Target() const { return target_; }
  float Duration() const { return duration_; }
  /// Seconds of the tween run so far, the delay excluded.
  float Elapsed() const { return elapsed_; }

  /// Ends the tween. With `complete`, first sets the end value and calls the completion.
  void Kill(bool complete = false);
  /// Sets the end value, calls the completion and ends.
  void Complete() { Kill(true); }

  // For the loop: advances by `scaled` or `unscaled` seconds.
  void Step(float scaled, float unscaled);
  std::int64_t CreatedFrame() const { return createdFrame_; }

 protected:
  explicit Tween(float duration);
  /// Reads the start value and returns the distance to the end (for speed-based tweens).
  virtual float Begin() = 0;
  /// Sets the value at eased progress `t` in [0, 1].
  virtual void Apply(float t) = 0;

 private:
  void Finish(bool callComplete);
  bool LinkLost() const;

  float duration_;
  float delay_ = 0;
  float delayLeft_ = 0;
  float elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  bool speedBased_ = false;
  bool unscaled_ = false;
  bool started_ = false;
  bool active_ = true;
  bool complete_ = false;
  bool linked_ = false;
  const void* target_ = nullptr;
  std::weak_ptr<GameObject> link_;
  Delegate<void()> onComplete_;
  Delegate<void()> onUpdate_;
  std::int64_t createdFrame_ = 0;
};

/// Makes and runs tweens. The running ones live in the global store and are stepped by a hidden
/// object that survives scene loads, after the frame's other updates or before them (their order
/// among components is not fixed). Any callback may make or kill tweens, itself included.
class Tweens {
 public:
  /// A tween from the getter's value to `end` over `duration` seconds. An empty getter or setter
  /// throws NullError; a negative or non-finite duration ArgumentError.
  static Ref<Tween> To(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration);
  static Ref<Tween> To(Delegate<Vector2()> getter, Delegate<void(Vector2)> setter, Vector2 end, float duration);
  static Ref<Tween> To(Delegate<Vector3()> getter, Delegate<void(Vector3)> setter, Vector3 end, float duration);
  static Ref<Tween> To(Delegate<Vector4()> getter, Delegate<void(Vector4)> setter, Vector4 end, float duration);
  static Ref<Tween> To(Delegate<Color()> getter, Delegate<void(Color)> setter, Color end, float duration);
  /// A tween from `from` to `to`, whatever the value is now.
  static Ref<Tween> Value(float from, float to, Delegate<void(float)> setter, float duration);

  /// Kills every active tween with this target; returns how many. With `complete` they first jump
  /// to their end and call their completions.
  static std::int32_t Kill(const void* target, bool complete = false);
  static bool IsTweening(const void* target);
  /// Active tweens.
  static std::int32_t TotalActive();

  /// Steps every tween made before this frame; what the hidden object calls once a frame.
  static void Step(float scaled, float unscaled);
};

}  // namespace hull::engine
