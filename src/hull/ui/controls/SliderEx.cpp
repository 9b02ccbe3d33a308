/*
 * Shows a number within a range as a bar and moves it at once, over time or in repeated laps. The
 * accessors choose by UseSlider between the toolkit's slider and the embedded SliderInfo, which
 * works out its own fill or position. Animated moves step through SetValue, and tweener holds the
 * current move so that the next one or ClearEffect can stop it. A run of several laps makes its
 * first leg with such a tween, then hands over to the RunSlider routine. TextValue gets the same
 * start, target and time as a move, so the number keeps pace with the bar.
 */
#include "hull/ui/controls/SliderEx.h"

#include <algorithm>
#include <cmath>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/controls/Slider.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"
#include "hull/ui/controls/TextEx.h"

// maxSize and curPos are left out because they are working state, measured while the bar is in
// use.
HULL_REGISTER_TYPE(hull::SliderInfo) {
  using S = hull::SliderInfo;
  type.Field("MinValue", &S::minValue_)
      .Field("MaxValue", &S::maxValue_)
      .Field("_value", &S::_value)
      .Field("UseImage", &S::UseImage)
      .Field("BeginX", &S::BeginX)
      .Field("MaxRectTr", &S::MaxRectTr)
      .Field("Flil", &S::Flil)
      .Field("FlilImage", &S::FlilImage);
}
HULL_REGISTER_TYPE(hull::SliderEx) {
  using S = hull::SliderEx;
  type.Base<hull::engine::Behaviour>()
      .Field("UseSlider", &S::UseSlider)
      .Field("IsMinus", &S::IsMinus)
      .Field("Slider", &S::Slider)
      .Field("SliderInfo", &S::SliderInfo)
      .Field("TextTitle", &S::TextTitle)
      .Field("TextValue", &S::TextValue)
      .Field("defaultRunSliderTime", &S::defaultRunSliderTime);
}

namespace hull {

void SliderInfo::SetValue(float value) {
  // std::clamp needs its lower bound first, so the bounds are sorted; a range from 10 down to 0
  // works too, and there 4 gives the fraction (4 - 10) / (0 - 10) = 0.6.
  _value = std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
  const float fraction = Pro(_value);
  if (UseImage) {
    if (engine::IsAlive(FlilImage)) FlilImage->SetFillAmount(fraction);
    return;
  }
  if (!engine::IsAlive(Flil)) return;
  // MaxSize() must run before curPos.x is written: its first measurement loads curPos from Flil,
  // which keeps the y position. With BeginX 20 and a track 220 wide the travel is 200, so a
  // fraction of 0.25 puts x at 70.
  const float x = BeginX + MaxSize() * fraction;
  curPos.x = x;
  Flil->SetAnchoredPosition(curPos);
}

float SliderInfo::MaxSize() {
  // 0 stands for "not measured yet", so a length that comes out as 0 is measured again on the next
  // call.
  if (maxSize == 0 && engine::IsAlive(Flil) && engine::IsAlive(MaxRectTr)) {
    curPos = Flil->AnchoredPosition();
    maxSize = MaxRectTr->SizeDelta().x - BeginX;
  }
  return maxSize;
}

// Does not clamp: a value outside the range gives a fraction outside 0 to 1. An empty range gives
// 0 instead of dividing by zero.
float SliderInfo::Pro(float value) const {
  const float range = maxValue_ - minValue_;
  return range != 0 ? (value - minValue_) / range : 0.0f;
}

// Looks the slider up again whenever the reference is not alive, so callers must test the result
// for null before they use Slider.
engine::Slider* SliderEx::ToolkitSlider() {
  if (!engine::IsAlive(Slider) && UseSlider) Slider = GetComponent<engine::Slider>();
  return engine::IsAlive(Slider) ? Slider.get() : nullptr;
}

float SliderEx::MinValue() {
  if (UseSlider) return ToolkitSlider() ? Slider->MinValue() : 0.0f;
  return SliderInfo.MinValue();
}
// For a SliderInfo this stores the bound only; the bar is redrawn by the next SetValue.
void SliderEx::SetMinValue(float value) {
  if (UseSlider) {
    if (ToolkitSlider()) Slider->SetMinValue(value);
  } else {
    SliderInfo.SetMinValue(value);
  }
}
float SliderEx::MaxValue() {
  if (UseSlider) return ToolkitSlider() ? Slider->MaxValue() : 0.0f;
  return SliderInfo.MaxValue();
}
void SliderEx::SetMaxValue(float value) {
  if (UseSlider) {
    if (ToolkitSlider()) Slider->SetMaxValue(value);
  } else {
    SliderInfo.SetMaxValue(value);
  }
}
float SliderEx::Value() {
  if (UseSlider) return ToolkitSlider() ? Slider->Value() : 0.0f;
  return SliderInfo.Value();
}
void SliderEx::SetValueDirect(float value) {
  if (UseSlider) {
    if (ToolkitSlider()) Slider->SetValue(value);
  } else {
    SliderInfo.SetValue(value);
  }
}

void SliderEx::Awake() {
  ToolkitSlider();
}

// Stores the value before the change in oldValue, so during a tween oldValue trails the shown
// value by one step. Values below the minimum are passed on as they are.
void SliderEx::SetValue(float value) {
  oldValue = Value();
  const float max = MaxValue();
  SetValueDirect(value >= max ? max : value);
}

void SliderEx::SetData(float cur) {
  // In touch mode the slider has already moved by the drag, so only the text is refreshed, from
  // Value() rather than from `cur`.
  if (!isTouch) SetValue(cur);
  if (engine::IsAlive(TextValue)) TextValue->SetNumber_Plan(Value(), MaxValue());
}

// The bounds come first because SetData places the value and writes the text against them. A time
// of 0 or less keeps the earlier defaultRunSliderTime.
void SliderEx::Init(float min, float max, float runSliderTime) {
  SetMinValue(min);
  SetMaxValue(max);
  if (runSliderTime > 0) defaultRunSliderTime = runSliderTime;
  SetData(min);
  ClearEffect();
}

void SliderEx::InitTouch(float min, float max) {
  SetMinValue(min);
  SetMaxValue(max);
  SetData(min);
  // Set only after SetData(min), which would otherwise skip placing the slider at its start.
  isTouch = true;
  if (!ToolkitSlider()) {
    engine::Log::Error("需要滑动条 [" + DebugName() + "]");
    return;
  }
  auto listener =
      Delegate<void(float)>::Bind(std::static_pointer_cast<SliderEx>(shared_from_this()), &SliderEx::SetData);
  // Removing before adding keeps a repeated InitTouch from subscribing twice.
  Slider->OnValueChanged() -= listener;
  Slider->OnValueChanged() += listener;
}

void SliderEx::StopText() {
  // Finds the text's animation by its target, which TextEx::SetNumber_Plan_Ani sets to the TextEx
  // itself.
  if (engine::IsAlive(TextValue)) engine::Tweens::Kill(TextValue.get());
}

bool SliderEx::ClearEffect() {
  StopText();
  if (!tweener) return false;
  auto running = std::move(tweener);
  tweener = nullptr;
  // Read before Kill, which ends the tween and would make the answer false.
  const bool active = running->IsActive();
  running->Kill();
  return active;
}

// The step holds only a weak reference, so a running tween does not keep the component alive. The
// tween is not stored here; a caller that wants to stop it later keeps it.
Ref<engine::Tween> SliderEx::Tween(float from, float to, float seconds) {
  WeakRef<SliderEx> weak = std::static_pointer_cast<SliderEx>(shared_from_this());
  auto tween = engine::Tweens::Value(
      from, to,
      [weak](float v) {
        if (auto self = weak.lock(); engine::IsAlive(self)) self->SetValue(v);
      },
      seconds);
  tween->SetLink(GameObject());
  return tween;
}

void SliderEx::SetData_Ani(float cur, float seconds, Delegate<void()> callback) {
  if (!(seconds > 0)) {
    const float max = MaxValue();
    // The time follows the distance as a share of the maximum: from 20 to 70 with a maximum of 100
    // and a default of 2 seconds, the share is 0.5 and the move takes 1 second. A maximum of 0
    // takes the whole default time.
    const float fraction = max != 0 ? std::clamp(std::fabs(cur - Value()) / max, 0.0f, 1.0f) : 1.0f;
    seconds = defaultRunSliderTime * fraction;
  }
  if (tweener && tweener->IsActive()) {
    tweener->Kill();  // it starts from the value before the killed tween's last step
  } else {
    oldValue = Value();
  }
  tweener = Tween(oldValue, cur, seconds);
  WeakRef<SliderEx> weak = std::static_pointer_cast<SliderEx>(shared_from_this());
  tweener->OnComplete([weak, callback] {
    // Cleared before the callback, so that a new move started there stays in tweener.
    if (auto self = weak.lock()) self->tweener = nullptr;
    if (callback) callback();
  });
  if (engine::IsAlive(TextValue)) TextValue->SetNumber_Plan_Ani(oldValue, cur, MaxValue(), seconds);
}

void SliderEx::ToEnd(std::int32_t count, Delegate<void(std::int32_t)> oneCallback, Delegate<void()> callback) {
  Run(true, count, std::move(oneCallback), std::move(callback));
}

// The start is the minimum, or the maximum with IsMinus.
void SliderEx::ToBegin(std::int32_t count, Delegate<void(std::int32_t)> oneCallback, Delegate<void()> callback) {
  Run(false, count, std::move(oneCallback), std::move(callback));
}

// Runs the first leg from the current value. With a count of 3, `left` is 2 and the leg reports 3
// - 2 = 1; RunSlider then reports 2 and 3. A count of 1 or less makes this single leg, reports 1
// and calls `callback`.
void SliderEx::Run(bool toEnd, std::int32_t count, Delegate<void(std::int32_t)> oneCallback,
                   Delegate<void()> callback) {
  if (tweener) {
    tweener->Kill();
    tweener = nullptr;
  }
  maxCount = count;
  const std::int32_t left = count - 1;
  oldValue = Value();
  const float max = MaxValue();
  const float min = MinValue();
  const float end = IsMinus ? min : max;
  const float begin = IsMinus ? max : min;
  const float target = toEnd ? end : begin;
  const float value = Value();
  if (max != 0) {
    // On a range of 0 to 100 at 75 with a default of 2 seconds, the leg to the maximum takes 0.5
    // seconds and the leg to the minimum 1.5.
    useAni = target == max ? defaultRunSliderTime * (max - value) / max : defaultRunSliderTime * value / max;
  } else {
    useAni = 0;
  }
  tweener = Tween(oldValue, target, useAni);
  tweener->SetEase(engine::Ease::Linear);
  const bool rightToLeft = toEnd ? IsMinus : !IsMinus;
  WeakRef<SliderEx> weak = std::static_pointer_cast<SliderEx>(shared_from_this());
  tweener->OnComplete([weak, left, rightToLeft, oneCallback, callback] {
    auto self = weak.lock();
    if (!engine::IsAlive(self)) return;
    self->tweener = nullptr;
    if (oneCallback) oneCallback(self->maxCount - left);
    if (left <= 0) {
      if (callback) callback();
      return;
    }
    // RunSlider works between 0 and 1, so the range is replaced here and stays 0 to 1 after the
    // run; set the range again before showing other values.
    self->SetMinValue(0);
    self->SetMaxValue(1);
    // On an inactive object the remaining laps do not start, and their callbacks do not come.
    if (self->GameObject()->ActiveInHierarchy())
      self->StartCoroutine(self->RunSlider(rightToLeft, left, self->defaultRunSliderTime, oneCallback, callback));
  });
  if (engine::IsAlive(TextValue)) TextValue->SetNumber_Plan_Ani(oldValue, target, max, useAni);
}

// `count` is the number of laps left and must be at least 1, since a lap runs before it is
// checked. The wait lasts as long as the lap's tween.
engine::Routine SliderEx::RunSlider(bool RtoL, std::int32_t count, float seconds,
                                    Delegate<void(std::int32_t)> oneCallback, Delegate<void()> callback) {
  for (;;) {
    SetValue(0);
    oldValue = 0;
    Tween(RtoL ? 1.0f : 0.0f, RtoL ? 0.0f : 1.0f, seconds);
    co_await engine::WaitForSeconds{seconds};
    --count;
    if (oneCallback) oneCallback(maxCount - count);
    if (count <= 0) {
      if (callback) callback();
      co_return;
    }
  }
}

void SliderEx::OnDestroy() {
  // TextValue may sit on another object that lives on, so its animation is stopped here as well.
  ClearEffect();
}

}  // namespace hull
