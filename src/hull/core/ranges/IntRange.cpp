#include "hull/core/ranges/IntRange.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"

namespace hull {

bool IntRange::IntRangeEnumerator::MoveNext() {
  std::int64_t next = static_cast<std::int64_t>(currValue) + 1;
  if (next > INT32_MAX) return false;
  currValue = static_cast<std::int32_t>(next);
  return next <= static_cast<std::int64_t>(intRange.end) - 1;
}

float IntRange::GetRatio(std::int32_t value) const {
  auto span = static_cast<std::int64_t>(end) - start;
  auto offset = static_cast<std::int64_t>(value) - start;
  if (span == 0) return offset >= 0 ? 1.0f : 0.0f;
  return std::clamp(static_cast<float>(offset) / static_cast<float>(span), 0.0f, 1.0f);
}

std::int32_t IntRange::GetHashCode() const {
  auto h = static_cast<std::uint32_t>(start) * 397u ^ static_cast<std::uint32_t>(end);
  return static_cast<std::int32_t>(h);
}

std::string IntRange::ToString() const {
  std::string text = "{ ";
  auto walk = GetEnumerator();
  bool first = true;
  while (walk.MoveNext()) {
    if (!first) text += ", ";
    first = false;
    FormatTo(text, "{0}", walk.Current());
  }
  text += " }";
  return text;
}

std::int32_t IntRange::Truncate(float value) {
  float whole = std::trunc(value);
  if (!(whole >= -2147483648.0f && whole < 2147483648.0f))
    throw OverflowError("The scaled range does not fit 32-bit integers.");
  return static_cast<std::int32_t>(whole);
}

}  // namespace hull
