#pragma once

#include <cstdint>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/motion/Tween.h"
#include "hull/engine/routine/Routine.h"
#include "hull/engine/scene/Behaviour.h"

namespace hull::engine {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace hull::engine

namespace hull {

class TextEx;

/// A bar without the toolkit's slider: an image filled by amount (UseImage) or a rectangle Flil
/// moved from BeginX along the width of MaxRectTr. The value always lies within the range.
class SliderInfo {
 public:
  float MinValue() const { return minValue_; }
  void SetMinValue(float value) { minValue_ = value; }
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float value) { maxValue_ = value; }
  float Value() const { return _value; }
  void SetValue(float value);
  /// The travel length: the track's width less BeginX, measured on first use.
  float MaxSize();
  /// The fraction of the range `value` stands at.
  float Pro(float value) const;

  float minValue_ = 0;
  float maxValue_ = 1;
  float _value = 0;
  bool UseImage = false;
  float BeginX = 0;
  Ref<engine::RectTransform> MaxRectTr;
  Ref<engine::RectTransform> Flil;
  Ref<engine::Image> FlilImage;
  float maxSize = 0;
  Vector2 curPos{0};
};

/// A progress bar over the toolkit's Slider (UseSlider) or a SliderInfo, with a linked number text,
/// animated moves and multi-lap runs that report each completed lap. Its tweens and lap routine end
/// with its object; stopping its move (ClearEffect, Init) stops the linked text too. Main thread
/// only.
class SliderEx : public engine::Behaviour {
 public:
  bool UseSlider = true;
  bool IsMinus = false;
  /// The toolkit's slider; the one on the same object when unset and UseSlider.
  Ref<engine::Slider> Slider;
  hull::SliderInfo SliderInfo;
  Ref<engine::Text> TextTitle;
  Ref<TextEx> TextValue;
  float oldValue = 0;
  std::int32_t maxCount = 0;
  float defaultRunSliderTime = 1;
  bool isTouch = false;
  float useAni = 0;
  Ref<engine::Tween> tweener;

  float MinValue();
  void SetMinValue(float value);
  float MaxValue();
  void SetMaxValue(float value);
  float Value();
  /// Sets the value as it is (the toolkit slider or the bar keeps it in range).
  void SetValueDirect(float value);

  /// Sets the range, shows its start and stops any move; a positive `runSliderTime` becomes the
  /// time of a move over the whole range.
  void Init(float min, float max, float runSliderTime = 1);
  /// For a slider the player drags: the text follows the drags. Logs an error without a slider.
  void InitTouch(float min, float max);
  void SetData(float cur);
  /// Moves to `cur` over `useAni` seconds (0 or less: in proportion to the distance).
  void SetData_Ani(float cur, float useAni = 0, Delegate<void()> callback = nullptr);
  /// Runs to the end, then `count` − 1 more full laps; `oneCallback` gets the number of laps done
  /// after each, `callback` comes after the last.
  void ToEnd(std::int32_t count, Delegate<void(std::int32_t)> oneCallback = nullptr,
             Delegate<void()> callback = nullptr);
  void ToBegin(std::int32_t count, Delegate<void(std::int32_t)> oneCallback = nullptr,
               Delegate<void()> callback = nullptr);
  /// Remembers the old value; a value at or above the maximum becomes the maximum.
  void SetValue(float value);
  /// The laps after the first leg.
  engine::Routine RunSlider(bool RtoL, std::int32_t count, float useAni, Delegate<void(std::int32_t)> oneCallback,
                            Delegate<void()> callback);
  /// Stops the kept tween (and the linked text's); whether one was running.
  bool ClearEffect();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Run(bool toEnd, std::int32_t count, Delegate<void(std::int32_t)> oneCallback, Delegate<void()> callback);
  Ref<engine::Tween> Tween(float from, float to, float seconds);
  void StopText();
  engine::Slider* ToolkitSlider();
};

}  // namespace hull
