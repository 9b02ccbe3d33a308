#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <utility>

#include "hull/base/math/Rect.h"

namespace hull {

/// An interval between two float ends, `a` and `b`, in either direction. A value type.
struct FloatRange {
  /// The first end.
  float a = 0.0f;
  /// The second end; it may be below `a`.
  float b = 0.0f;

  /// (0, 1).
  static const FloatRange unit;

  constexpr FloatRange() = default;
  constexpr FloatRange(float a, float b) : a(a), b(b) {}
  /// From a pair (first item, second item).
  constexpr FloatRange(std::pair<float, float> items) : a(items.first), b(items.second) {}

  float Center() const { return (a + b) * 0.5f; }
  float Length() const;
  float Min() const { return a < b ? a : b; }
  float Max() const { return a > b ? a : b; }
  /// 1 when `a` is below `b`, else -1 (also when they are equal).
  std::int32_t Direction() const { return a < b ? 1 : -1; }
  bool Contains(float v) const { return Min() <= v && v <= Max(); }
  bool Contains(FloatRange r) const { return r.Min() >= Min() && r.Max() <= Max(); }
  /// True when the ranges share more than an end.
  bool Overlaps(FloatRange other) const;
  FloatRange ScaleFromStart(float scale) const { return {a, a + (b - a) * scale}; }
  FloatRange MirrorAround(float pivot) const { return {pivot + pivot - a, pivot + pivot - b}; }
  FloatRange Reverse() const { return {b, a}; }
  /// The rectangle at (rangeX.Min, rangeY.Min) of size (rangeX.Length, rangeY.Length).
  static Rect ToRect(FloatRange rangeX, FloatRange rangeY) {
    return Rect(rangeX.Min(), rangeY.Min(), rangeX.Length(), rangeY.Length());
  }
  /// The box around the three centres that reaches half of each length either way.
  static Bounds ToBounds(FloatRange rangeX, FloatRange rangeY, FloatRange rangeZ) {
    return Bounds(Vector3(rangeX.Center(), rangeY.Center(), rangeZ.Center()),
                  Vector3(rangeX.Length(), rangeY.Length(), rangeZ.Length()));
  }

  friend FloatRange operator-(FloatRange range, float v) { return {range.a - v, range.b - v}; }
  friend FloatRange operator+(FloatRange range, float v) { return {range.a + v, range.b + v}; }
  friend FloatRange operator/(FloatRange range, float v) { return {range.a / v, range.b / v}; }
  friend FloatRange operator*(FloatRange range, float v) { return {range.a * v, range.b * v}; }
  friend FloatRange operator/(FloatRange range, std::int32_t v) { return range / static_cast<float>(v); }
  friend FloatRange operator*(FloatRange range, std::int32_t v) { return range * static_cast<float>(v); }

  /// Both ends equal as floats: not-a-number equals nothing.
  friend constexpr bool operator==(const FloatRange& x, const FloatRange& y) { return x.a == y.a && x.b == y.b; }
  /// Both ends equal, where a not-a-number end equals a not-a-number end.
  bool Equals(const FloatRange& other) const;
  /// False unless `other` holds an equal FloatRange.
  bool Equals(const std::any& other) const {
    const auto* range = std::any_cast<FloatRange>(&other);
    return range && Equals(*range);
  }
  /// Equal ranges (by Equals) hash alike.
  std::int32_t GetHashCode() const;
  /// "[a,b]" with each end's shortest text.
  std::string ToString() const;
};

inline constexpr FloatRange FloatRange::unit{0.0f, 1.0f};

}  // namespace hull
