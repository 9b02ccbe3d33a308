/*
 * Turns numbers, properties and times into strings and writes them to a label. Numbers pass
 * through GetValueText and, where one is set, a template; times pass through the hooks of
 * BridgeHotFix in RunTime, which Update repeats while IsUpdateTime is set. Two kinds of tween can
 * drive the label: the count of SetNumber, held in numberRun, and the animation of
 * SetNumber_Plan_Ani, found by its target. SetText alone starts the sizing of the scroll view; the
 * number and time methods write through Show.
 */
#include "hull/ui/controls/TextEx.h"

#include <cmath>

#include "hull/base/format/Format.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Time.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/controls/ScrollRect.h"
#include "hull/engine/ui/layout/LayoutGroup.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"

HULL_REGISTER_ENUM(hull::TextExValueType, N, ScrollView, Property, Progress, PlanValue);
HULL_REGISTER_TYPE(hull::TextEx) {
  using T = hull::TextEx;
  type.Base<hull::engine::Behaviour>()
      .Field("Text", &T::Text)
      .Field("timeType", &T::timeType)
      .Field("ValueType", &T::ValueType)
      .Field("oneTime", &T::oneTime)
      .Field("UseTemplate", &T::UseTemplate)
      .Field("TemplateStr", &T::TemplateStr)
      .Field("TemplateId", &T::TemplateId)
      .Field("KBMFormat", &T::KBMFormat)
      .Field("KBM_Min", &T::KBM_Min)
      .Field("ScrollView", &T::ScrollView)
      .Field("ChangeScrollViewHightMaxValue", &T::ChangeScrollViewHightMaxValue)
      .Field("LayoutElement", &T::LayoutElement);
}

namespace hull {
namespace {

std::string FormatNumber(float value, const std::string& format) {
  std::string out;
  detail::AppendFloat(out, value, format);
  return out;
}

/// Fills a template; a template that does not fit is logged and shown as it is.
template <class... A>
std::string Fill(const std::string& pattern, const A&... args) {
  return StringHelper::FormatS(pattern, args...);
}

}  // namespace

std::string TextEx::GetText() const {
  return engine::IsAlive(Text) ? Text->GetText() : std::string();
}

// The one place that writes to the label; without a live label the text is dropped.
void TextEx::Show(const std::string& text) {
  if (engine::IsAlive(Text)) Text->SetText(text);
}

void TextEx::SetText(std::string text) {
  Show(text);
  if (IsScrollView() && IsActiveAndEnabled()) StartCoroutine(SyncScrollViewHeight());
}

// Keeps the component once found and looks it up again when it is no longer alive.
Ref<engine::RectTransform> TextEx::RectTr() {
  if (!engine::IsAlive(rectTr_)) rectTr_ = GetComponent<engine::RectTransform>();
  return rectTr_;
}

Ref<engine::RectTransform> TextEx::ScrollViewRectTr() {
  if (!engine::IsAlive(scrollViewRectTr_) && engine::IsAlive(ScrollView))
    scrollViewRectTr_ = ScrollView->GetComponent<engine::RectTransform>();
  return scrollViewRectTr_;
}

// The limit itself is not shortened: with KBM_Min 1000, 1000 is formatted plainly and 1001 goes to
// ToKMB. With a limit of 0 or more, negative numbers are formatted plainly.
std::string TextEx::GetValueText(float value) const {
  if (value > static_cast<float>(KBM_Min)) return StringHelper::ToKMB(value, KBMFormat);
  return FormatNumber(value, KBMFormat);
}

// Leaves value_ and oldValue as they are, so the next count can start from them.
void TextEx::StopNumber() {
  if (numberRun) {
    auto running = std::move(numberRun);
    numberRun = nullptr;
    running->Kill();
  }
}

void TextEx::SetNumber(float target, float useAni) {
  if (!(useAni > 0)) {
    StopNumber();  // a count still running would overwrite the number
    Show(GetValueText(target));
    value_ = target;
    // Both fields take the target, so a later count starts from the number now shown.
    oldValue = target;
    return;
  }
  // Must come before StopNumber, which clears numberRun. A count from 0 to 100 interrupted at 40
  // goes on from 40; without this line the next one would start at 0 again.
  if (numberRun && numberRun->IsActive()) oldValue = value_;
  StopNumber();
  WeakRef<TextEx> weak = std::static_pointer_cast<TextEx>(shared_from_this());
  auto tween = engine::Tweens::Value(
      oldValue, target,
      [weak](float v) {
        if (auto self = weak.lock()) self->ValueChange(v);
      },
      useAni);
  tween->SetLink(GameObject());
  tween->OnComplete([weak, target] {
    if (auto self = weak.lock()) {
      self->numberRun = nullptr;
      self->oldValue = target;
    }
  });
  numberRun = tween;
}

void TextEx::ValueChange(float value) {
  // Kept at each step so that SetNumber knows where an interrupted count stood.
  value_ = value;
  Show(GetValueText(value));
}

// The text of the maximum is made once here. After a change of KBMFormat or KBM_Min it stays as it
// was until the next SetMax.
void TextEx::SetMax(float value) {
  maxValue = value;
  maxValueStr = GetValueText(value);
}

// nullopt tells the callers to use their own plain layout.
std::optional<std::string> TextEx::Template() const {
  if (UseTemplate == 2) return BridgeHotFix::LanguageOf(TemplateId);
  if (UseTemplate == 1) return TemplateStr;
  return std::nullopt;
}

// Uses the maximum of the last SetMax. PlanValue and Progress fill a template with one argument,
// the other types with the value and the maximum.
void TextEx::SetNumber_Plan(float value) {
  const auto pattern = Template();
  switch (ValueType) {
    case TextExValueType::PlanValue:
      Show(pattern ? Fill(*pattern, GetValueText(value)) : GetValueText(value));
      return;
    case TextExValueType::Progress: {
      // An empty maximum is 0 %, not a division by zero.
      const float percent = maxValue != 0 ? value / maxValue * 100 : 0.0f;
      // For 30 of 120 this is "25"; a percent sign has to come from the template. A result that is
      // not finite shows as 0.
      const std::string text = FormatNumber(std::isfinite(percent) ? percent : 0.0f, "F0");
      Show(pattern ? Fill(*pattern, text) : text);
      return;
    }
    default:
      Show(pattern ? Fill(*pattern, GetValueText(value), maxValueStr) : GetValueText(value) + "/" + maxValueStr);
      return;
  }
}

void TextEx::SetNumber_Plan(float value1, float value2) {
  // First, because the call below reads maxValue and maxValueStr.
  SetMax(value2);
  SetNumber_Plan(value1);
}

// Shows the new maximum from the first step on and animates only the first number. An earlier
// animation of this kind is killed first, so that two do not write in turn.
void TextEx::SetNumber_Plan_Ani(float beginValue1, float endValue1, float value2, float useAni,
                                Delegate<void()> callback) {
  SetMax(value2);
  engine::Tweens::Kill(this);
  WeakRef<TextEx> weak = std::static_pointer_cast<TextEx>(shared_from_this());
  auto tween = engine::Tweens::Value(
      beginValue1, endValue1,
      [weak](float v) {
        if (auto self = weak.lock()) self->SetNumber_Plan(v);
      },
      useAni);
  // The target is what lets Kill(this) here and in OnDestroy, and SliderEx::StopText, find this
  // tween.
  tween->SetTarget(this).SetLink(GameObject());
  if (callback) tween->OnComplete(std::move(callback));
}

// Ignores ValueType. Without a template the number follows `begin` directly, so any space between
// them belongs to `begin`.
void TextEx::SetProperty(const std::string& begin, float value) {
  const auto pattern = Template();
  Show(pattern ? Fill(*pattern, begin, GetValueText(value)) : begin + GetValueText(value));
}

void TextEx::SetFutureTime(std::int64_t futureTimestamp, UITextTimeType type, std::int32_t minSecond) {
  oneTime.x = 0;
  setTimeType = 0;
  timeData = futureTimestamp;
  astrictSecond = minSecond;
  timeType = type;
  RunTime();
}

void TextEx::SetSecondTime(std::int64_t second, UITextTimeType type, std::int32_t runDir) {
  oneTime.x = 0;
  timeData = second;
  timeType = type;
  // Set before RunTime, which for this kind can only switch it off, and only when counting down.
  IsUpdateTime = true;
  setTimeType = 1;
  timeRunDir = runDir;
  RunTime();
}

void TextEx::SetOldTime(std::int64_t oldTimestamp, UITextTimeType type, std::int32_t maxSecond) {
  oneTime.x = 0;
  timeData = oldTimestamp;
  IsUpdateTime = true;
  setTimeType = 2;
  // Below 1 there is no upper limit, and the text keeps refreshing as long as timeData is above 0.
  astrictSecond = maxSecond;
  timeType = type;
  RunTime();
}

void TextEx::SetDateTime(std::int64_t futureTimestamp, UITextTimeType type) {
  const hull::GetFutureTime hook = BridgeHotFix::GetFutureTime();
  if (hook) Show(hook(futureTimestamp, type, 0));
}

// Writes the text first, then works out whether to go on. For a second counter each call is also
// one step, so a direct call moves the time on.
void TextEx::RunTime() {
  switch (setTimeType) {
    case 0: {
      const hull::GetFutureTime text = BridgeHotFix::GetFutureTime();
      if (text) Show(text(timeData, timeType, astrictSecond));
      const hull::FutureTime_Out goOn = BridgeHotFix::FutureTime_Out();
      // Here true from the hook means keep refreshing, while true from OldTime_OutMax below means
      // stop. A hook that is not set stops the refreshes.
      IsUpdateTime = goOn ? goOn(timeData) : false;
      break;
    }
    case 1: {
      const hull::SecondToUI text = BridgeHotFix::SecondToUI();
      if (text) Show(text(timeData, timeType));
      if (timeRunDir == -1) {
        // Starting from 2, the first call shows 2 and leaves 1; the second shows 1 and leaves 0,
        // which ends the refreshes.
        --timeData;
        IsUpdateTime = timeData > 0;
      } else {
        ++timeData;
      }
      break;
    }
    case 2: {
      const hull::GetOldTime text = BridgeHotFix::GetOldTime();
      if (text) Show(text(timeData, timeType, astrictSecond));
      if (timeData <= 0) {
        IsUpdateTime = false;
      } else if (astrictSecond >= 1) {
        const hull::OldTime_OutMax outMax = BridgeHotFix::OldTime_OutMax();
        IsUpdateTime = outMax ? !outMax(timeData, astrictSecond) : false;
      }
      break;
    }
    default:
      break;
  }
  // Called after each refresh, the last one included, with IsUpdateTime already up to date. The
  // copy lets the handler replace or clear OnCheckTime while it runs.
  const auto check = OnCheckTime;
  if (check) check();
}

void TextEx::Update() {
  if (!IsUpdateTime) return;
  oneTime.x += engine::Time::DeltaTime();
  if (oneTime.x >= oneTime.y) {
    // Subtracting keeps the remainder: with a period of 1, 1.2 leaves 0.2. It comes before RunTime
    // because a handler there may start a new time text, which sets oneTime.x to 0; subtracting
    // afterwards would make it negative. A long frame is caught up by one refresh per frame.
    oneTime.x -= oneTime.y;
    RunTime();
  }
}

void TextEx::SyncChangeScrollViewHight(std::int32_t value) {
  if (!engine::IsAlive(LayoutElement)) {
    engine::Log::Error("没有动态高度需要的组件 [" + DebugName() + "]");
    return;
  }
  LayoutElement->SetPreferredHeight(static_cast<float>(value));
}

engine::Routine TextEx::SyncScrollViewHeight() {
  co_await engine::WaitForEndOfFrame{};
  // Checked after the wait, since either object may have gone during it.
  if (!engine::IsAlive(ScrollView) || !engine::IsAlive(Text)) co_return;
  const float height = Text->PreferredHeight();
  if (ChangeScrollViewHightMaxValue != 0) {
    const auto limit = static_cast<float>(ChangeScrollViewHightMaxValue);
    // With a limit of 300, a text 420 high gets a height of 300 and scrolls; one 120.7 high gets
    // 120 and does not.
    if (height > limit) {
      ScrollView->SetVertical(true);
      SyncChangeScrollViewHight(ChangeScrollViewHightMaxValue);
    } else {
      ScrollView->SetVertical(false);
      SyncChangeScrollViewHight(static_cast<std::int32_t>(height));
    }
  } else if (auto rect = ScrollViewRectTr()) {
    ScrollView->SetVertical(height > rect->SizeDelta().y);
  }
  ScrollView->SetVerticalNormalizedPosition(1);
}

void TextEx::OnPointerClick(engine::PointerEventData& eventData) {
  if (!engine::IsAlive(Text)) return;
  auto camera = eventData.EnterEventCamera();
  const auto link = Text->GetLinkAtScreenPoint(eventData.position, camera.get());
  // Copied so that the handler may change OnClickLink during the call. A click beside the links
  // does nothing.
  const auto onClick = OnClickLink;
  if (link && onClick) onClick(*link);
}

// Both calls are needed: numberRun is not given this target, and the plan animation is not kept in
// a field.
void TextEx::OnDestroy() {
  StopNumber();
  engine::Tweens::Kill(this);
}

}  // namespace hull
