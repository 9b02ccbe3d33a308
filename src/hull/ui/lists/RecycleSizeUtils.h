#pragma once

#include "hull/base/memory/Ref.h"

namespace hull::engine {
class RectTransform;
}

namespace hull {

/// Sizes an item asks for in layout: the larger of its minimum and preferred size on the axis, or
/// its rectangle's size when no layout element of it says either.
class RecycleSizeUtils {
 public:
  static float GetPreferredHeight(const Ref<engine::RectTransform>& item);
  static float GetPreferredWidth(const Ref<engine::RectTransform>& item);
};

}  // namespace hull
