#pragma once

#include <cstdint>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/motion/Tween.h"
#include "hull/engine/routine/Routine.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/input/EventHandlers.h"
#include "hull/ui/language/BridgeHotFix.h"

namespace hull::engine {
class LayoutElement;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace hull::engine

namespace hull {

/// What SetNumber_Plan writes and whether the text sizes its scroll view.
enum class TextExValueType : std::int32_t { N = 0, ScrollView = 1, Property = 2, Progress = 3, PlanValue = 4 };

/// The texts a label beside it shows: numbers shortened with units, animated numbers, a value with
/// its maximum or as a percentage (with an optional template), property texts, and time texts
/// refreshed every `oneTime.y` seconds of scaled time whose wording the game code gives through
/// BridgeHotFix (an unset hook is skipped). Clicking a link of the label calls OnClickLink with its
/// id. With ValueType ScrollView, every new text sizes the scroll view at the end of the frame.
/// Its tweens end with its object. Main thread only.
class TextEx : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  Ref<engine::Text> Text;
  float oldValue = 0;
  float maxValue = 0;
  std::string maxValueStr;
  /// 0 a moment ahead, 1 a second counter, 2 a moment past.
  std::int32_t setTimeType = 0;
  /// -1 counts down; anything else up.
  std::int32_t timeRunDir = 0;
  bool IsUpdateTime = false;
  std::int64_t timeData = 0;
  std::int32_t astrictSecond = 0;
  UITextTimeType timeType = UITextTimeType::T0;
  TextExValueType ValueType = TextExValueType::N;
  /// x: seconds gathered since the last refresh; y: the refresh period.
  Vector2 oneTime{0, 1};
  /// 1: TemplateStr; 2: the game's text of TemplateId; anything else: no template.
  std::int32_t UseTemplate = 0;
  std::string TemplateStr = "{0}/{1}";
  std::int32_t TemplateId = 0;
  std::string KBMFormat;
  Delegate<void()> OnCheckTime;
  Delegate<void(const std::string& linkId)> OnClickLink;
  /// Values above it are shortened with units.
  std::int32_t KBM_Min = 0;
  Ref<engine::Tween> numberRun;
  Ref<engine::ScrollRect> ScrollView;
  /// The greatest height of LayoutElement; 0 leaves the scroll view's size alone.
  std::int32_t ChangeScrollViewHightMaxValue = 0;
  Ref<engine::LayoutElement> LayoutElement;

  /// The label's text ("" without a label).
  std::string GetText() const;
  void SetText(std::string text);
  float Value() const { return value_; }
  void SetValue(float value) { value_ = value; }
  bool IsScrollView() const { return ValueType == TextExValueType::ScrollView; }
  Ref<engine::RectTransform> RectTr();
  Ref<engine::RectTransform> ScrollViewRectTr();

  /// Above KBM_Min shortened with units (StringHelper::ToKMB), else formatted with KBMFormat.
  std::string GetValueText(float value) const;
  /// Shows `target` at once (stopping a running count), or counts to it over `useAni` seconds.
  void SetNumber(float target, float useAni = 0);
  void ValueChange(float value);
  void SetMax(float value);
  void SetNumber_Plan(float value);
  void SetNumber_Plan(float value1, float value2);
  void SetNumber_Plan_Ani(float beginValue1, float endValue1, float value2, float useAni,
                          Delegate<void()> callback = nullptr);
  void SetProperty(const std::string& begin, float value);

  void SetFutureTime(std::int64_t futureTimestamp, UITextTimeType timeType, std::int32_t minSecond = 0);
  void SetSecondTime(std::int64_t second, UITextTimeType timeType, std::int32_t timeRunDir = -1);
  void SetOldTime(std::int64_t oldTimestamp, UITextTimeType timeType, std::int32_t maxSecond);
  /// Shows the time once; a running time text keeps running.
  void SetDateTime(std::int64_t futureTimestamp, UITextTimeType timeType);
  void RunTime();

  /// Sets LayoutElement's preferred height; logs an error without one.
  void SyncChangeScrollViewHight(std::int32_t value);
  /// Waits for the end of the frame, then sizes the scroll view to the text and scrolls to its top.
  engine::Routine SyncScrollViewHeight();

  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  /// The template of UseTemplate, or nothing.
  std::optional<std::string> Template() const;
  void Show(const std::string& text);
  void StopNumber();

  float value_ = 0;
  Ref<engine::RectTransform> rectTr_;
  Ref<engine::RectTransform> scrollViewRectTr_;
};

}  // namespace hull
