/*
 * Moves values towards an end value over time through getter and setter delegates. Tweens::To
 * wraps them in a ValueTween and adds it to a global store; the runner component on a host object
 * calls Tweens::Step in its Update, which steps the stored tweens. A tween waits out its delay,
 * reads its start value with Begin, then calls Apply until it finishes or is killed. Getters,
 * setters and callbacks may make or kill tweens, so active_ is checked again after them and
 * finished tweens leave the list when the outermost Step ends.
 */
#include "hull/engine/motion/Tween.h"

#include <cmath>
#include <exception>
#include <vector>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"

namespace hull::engine {
namespace {

// The object whose Update steps the tweens.
class TweenRunner final : public Behaviour {
 protected:
  void Update() override { Tweens::Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); }
};

struct TweenStore {
  std::vector<Ref<Tween>> tweens;
  WeakRef<GameObject> host;
  std::int32_t depth = 0;  // nested Step calls; the list is compacted only by the outermost
};

TweenStore& Store() {
  return Globals::Get<TweenStore>();
}

Ref<Tween> Add(Ref<Tween> tween) {
  auto& store = Store();
  // The host is made with the first tween, and made again if it has been destroyed since; without
  // it nothing would step the store.
  if (!IsAlive(store.host)) {
    auto host = GameObject::Create("[Tweens]");
    host->AddComponent<TweenRunner>();
    DontDestroyOnLoad(host);
    store.host = host;
  }
  store.tweens.push_back(tween);
  return tween;
}

void CheckDuration(float duration) {
  if (!std::isfinite(duration) || duration < 0) throw ArgumentError("A tween's duration must be 0 or more seconds.");
}

// The length of the change, which a speed-based tween divides by its speed. A colour counts as a
// four-part vector, alpha included.
template <class T>
float Distance(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, float>) {
    return std::fabs(b - a);
  } else if constexpr (std::is_same_v<T, Color>) {
    const Vector4 d(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a);
    return math::Magnitude(d);
  } else {
    return math::Magnitude(T(b - a));
  }
}

template <class T>
T Mix(const T& a, const T& b, float t) {
  if constexpr (std::is_same_v<T, float>) {
    return a + (b - a) * t;
  } else if constexpr (std::is_same_v<T, Color>) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
  } else {
    return a + (b - a) * t;
  }
}

template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(Delegate<T()> getter, Delegate<void(T)> setter, T end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
    if (!getter_ || !setter_) throw NullError("A tween needs a getter and a setter.");
  }

 protected:
  float Begin() override {
    start_ = getter_();
    return Distance(start_, end_);
  }
  void Apply(float t) override {
    // Called through a copy, so the delegate being run doesn't depend on the member.
    auto setter = setter_;
    // The last step writes the end value itself, free of the rounding that mixing could leave.
    setter(t >= 1 ? end_ : Mix(start_, end_, t));
  }

 private:
  Delegate<T()> getter_;
  Delegate<void(T)> setter_;
  T start_{};
  T end_;
};

template <class T>
Ref<Tween> Make(Delegate<T()> getter, Delegate<void(T)> setter, T end, float duration) {
  // This check and the constructor's null check both come before Add, so a refused tween doesn't
  // reach the store.
  CheckDuration(duration);
  return Add(MakeRef<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
}

float Shape(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
    default:
      // Fast at first: t = 0.5 gives 0.75, while 0 and 1 stay as they are. Unknown ease values
      // land here too.
      return t * (2 - t);
  }
}

}  // namespace

Tween::Tween(float duration) : duration_(duration), createdFrame_(Time::FrameCount()) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  // Before the start this restarts the whole wait; after it, the running tween is unaffected.
  if (!started_) delayLeft_ = delay_;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  speedBased_ = speedBased;
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  unscaled_ = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetTarget(const void* target) {
  target_ = target;
  return *this;
}

Tween& Tween::SetLink(const Ref<GameObject>& object) {
  Require(object, "The object to tie the tween to is missing.");
  link_ = object;
  linked_ = true;
  return *this;
}

Tween& Tween::OnComplete(Delegate<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(Delegate<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}

bool Tween::LinkLost() const {
  // A weak reference that was never set looks the same as one whose object is gone, so linked_
  // tells them apart.
  return linked_ && !IsAlive(link_.lock());
}

void Tween::Finish(bool callComplete) {
  if (!active_) return;
  // Cleared before the completion runs, so a Kill from inside it returns at once. Both callbacks
  // are dropped here, which frees what they captured; the completion is copied first so that it
  // can still be called.
  active_ = false;
  complete_ = callComplete;
  auto callback = onComplete_;
  onComplete_ = nullptr;
  onUpdate_ = nullptr;
  if (callComplete && callback) callback();
}

void Tween::Kill(bool complete) {
  if (!active_) return;
  // Keeps the tween alive if a callback drops the last other reference to it.
  auto self = shared_from_this();
  if (complete && !LinkLost()) {
    if (!started_) {
      started_ = true;
      Begin();
    }
    Apply(1);
    // The setter may have killed the tween; going on would call the completion after that.
    if (!active_) return;
    Finish(true);
  } else {
    Finish(false);
  }
}

void Tween::Step(float scaled, float unscaled) {
  if (!active_) return;
  if (LinkLost()) {
    Finish(false);
    return;
  }
  float dt = unscaled_ ? unscaled : scaled;
  // A bad time step counts as no time passed, but the tween is still stepped.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Time left over from the delay goes into the tween: with 0.1 left and a step of 0.25, it
    // starts 0.15 in.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  auto self = shared_from_this();
  if (!started_) {
    started_ = true;
    const float distance = Begin();
    if (!active_) return;
    // Until now duration_ held units per second: a distance of 10 at speed 5 becomes 2 seconds.
    // Speed 0 gives duration 0, so the tween ends in this step.
    if (speedBased_) duration_ = duration_ > 0 ? distance / duration_ : 0;
  }
  elapsed_ += dt;
  const bool done = elapsed_ >= duration_;
  if (done) elapsed_ = duration_;
  // A duration of 0 is already done here, so the division isn't reached with a zero divisor.
  Apply(done ? 1.0f : Shape(ease_, elapsed_ / duration_));
  if (!active_) return;
  if (onUpdate_) {
    // Copied because the callback may kill the tween, and Finish clears onUpdate_.
    auto callback = onUpdate_;
    callback();
    if (!active_) return;
  }
  if (done) Finish(true);
}

Ref<Tween> Tweens::To(Delegate<float()> getter, Delegate<void(float)> setter, float end, float duration) {
  return Make<float>(std::move(getter), std::move(setter), end, duration);
}
Ref<Tween> Tweens::To(Delegate<Vector2()> getter, Delegate<void(Vector2)> setter, Vector2 end, float duration) {
  return Make<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Ref<Tween> Tweens::To(Delegate<Vector3()> getter, Delegate<void(Vector3)> setter, Vector3 end, float duration) {
  return Make<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Ref<Tween> Tweens::To(Delegate<Vector4()> getter, Delegate<void(Vector4)> setter, Vector4 end, float duration) {
  return Make<Vector4>(std::move(getter), std::move(setter), end, duration);
}
Ref<Tween> Tweens::To(Delegate<Color()> getter, Delegate<void(Color)> setter, Color end, float duration) {
  return Make<Color>(std::move(getter), std::move(setter), end, duration);
}

Ref<Tween> Tweens::Value(float from, float to, Delegate<void(float)> setter, float duration) {
  return Make<float>([from] { return from; }, std::move(setter), to, duration);
}

std::int32_t Tweens::Kill(const void* target, bool complete) {
  // Completions may add tweens and so move the list. Those added meanwhile aren't in the copy and
  // survive, and those a callback has already killed aren't counted. A null target matches the
  // active tweens that were given none.
  const auto snapshot = Store().tweens;
  std::int32_t killed = 0;
  for (const auto& tween : snapshot) {
    if (tween->IsActive() && tween->Target() == target) {
      tween->Kill(complete);
      ++killed;
    }
  }
  return killed;
}

bool Tweens::IsTweening(const void* target) {
  for (const auto& tween : Store().tweens) {
    if (tween->IsActive() && tween->Target() == target) return true;
  }
  return false;
}

std::int32_t Tweens::TotalActive() {
  std::int32_t count = 0;
  for (const auto& tween : Store().tweens) count += tween->IsActive() ? 1 : 0;
  return count;
}

void Tweens::Step(float scaled, float unscaled) {
  auto& store = Store();
  const std::int64_t frame = Time::FrameCount();
  ++store.depth;
  // Taken before the loop, so tweens added by callbacks aren't visited in this pass.
  const size_t count = store.tweens.size();
  for (size_t i = 0; i < count && i < store.tweens.size(); ++i) {
    Ref<Tween> tween = store.tweens[i];
    // Skipping this frame's tweens makes the first step fall in a later frame, whether the runner
    // updates before or after the code that made them.
    if (!tween->IsActive() || tween->CreatedFrame() == frame) continue;
    try {
      tween->Step(scaled, unscaled);
    } catch (const std::exception& failure) {
      Log::Error(std::string("A tween failed and was killed: ") + failure.what());
      // One failing tween doesn't stop the rest. If its completion was what threw, it is already
      // inactive and this does nothing.
      tween->Kill(false);
    }
  }
  // Compacting in a nested call would shift the entries under the outer loop's index and make it
  // skip some.
  if (--store.depth == 0) {
    std::erase_if(store.tweens, [](const Ref<Tween>& tween) { return !tween->IsActive(); });
  }
}

}  // namespace hull::engine
