#include "hull/base/math/Color.h"

#include "hull/base/math/Scalar.h"

namespace hull {

namespace {

std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(math::RoundToInt(math::Clamp01(channel) * 255.0f));
}

// A NaN channel would make the byte undefined: it counts as 0.
std::uint8_t CutToByte(float value) {
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

Color::Color(Color32 color) : r(color.r / 255.0f), g(color.g / 255.0f), b(color.b / 255.0f), a(color.a / 255.0f) {}

Color32::Color32(const Color& color) : r(ToByte(color.r)), g(ToByte(color.g)), b(ToByte(color.b)), a(ToByte(color.a)) {}

namespace math {

Color Lerp(const Color& a, const Color& b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

Color LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color32 Lerp(const Color32& a, const Color32& b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

Color32 LerpUnclamped(const Color32& a, const Color32& b, float t) {
  auto channel = [t](std::uint8_t from, std::uint8_t to) {
    return CutToByte(static_cast<float>(from) + static_cast<float>(to - from) * t);
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

}  // namespace math
}  // namespace hull
