#include "hull/core/ranges/FloatRange.h"

#include <bit>
#include <cmath>

#include "hull/base/format/Format.h"

namespace hull {

namespace {
bool SameEnd(float x, float y) {
  return x == y || (std::isnan(x) && std::isnan(y));
}

std::uint32_t EndHash(float value) {
  if (value == 0.0f) return 0;  // 0 and -0 are equal
  if (std::isnan(value)) return 0x7FC00000u;
  return std::bit_cast<std::uint32_t>(value);
}
}  // namespace

float FloatRange::Length() const {
  return std::fabs(b - a);
}

bool FloatRange::Overlaps(FloatRange other) const {
  return std::fabs(Center() - other.Center()) < (Length() + other.Length()) * 0.5f;
}

bool FloatRange::Equals(const FloatRange& other) const {
  return SameEnd(a, other.a) && SameEnd(b, other.b);
}

std::int32_t FloatRange::GetHashCode() const {
  return static_cast<std::int32_t>(EndHash(a) * 397u ^ EndHash(b));
}

std::string FloatRange::ToString() const {
  return Format("[{0},{1}]", a, b);
}

}  // namespace hull
