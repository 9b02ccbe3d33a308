#pragma once

#include "hull/base/math/Vector.h"

namespace hull {

/// An axis-aligned rectangle from (x, y) spanning width and height, which may be negative.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float left, float top, float w, float h) : x(left), y(top), width(w), height(h) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  /// The edges at the start and the end of each span; with a negative size the end comes first.
  constexpr float XMin() const { return x; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMin() const { return y; }
  constexpr float YMax() const { return y + height; }
  /// Moves one edge and keeps the opposite one.
  constexpr void SetXMin(float value) {
    width = x + width - value;
    x = value;
  }
  constexpr void SetXMax(float value) { width = value - x; }
  constexpr void SetYMin(float value) {
    height = y + height - value;
    y = value;
  }
  constexpr void SetYMax(float value) { height = value - y; }

  Vector2 Position() const { return {x, y}; }
  void SetPosition(const Vector2& value) {
    x = value.x;
    y = value.y;
  }
  Vector2 Size() const { return {width, height}; }
  void SetSize(const Vector2& value) {
    width = value.x;
    height = value.y;
  }
  Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  /// Moves the rectangle so that its centre is `value`; the size stays.
  void SetCenter(const Vector2& value) {
    x = value.x - width / 2.0f;
    y = value.y - height / 2.0f;
  }

  /// True when `point` lies inside: the lower edges count, the upper ones don't. The corners are
  /// taken as they stand unless `allowInverse`, which lets a negative width or height span backwards.
  bool Contains(const Vector2& point, bool allowInverse = false) const;
  /// True when the two rectangles share some area.
  bool Overlaps(const Rect& other, bool allowInverse = false) const;

  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// An axis-aligned box around `center` reaching `extents` (half the size) each way.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  Bounds() = default;
  /// Note: the second argument is the full size, as engines take it.
  Bounds(const Vector3& boxCenter, const Vector3& size) : center(boxCenter), extents(size * 0.5f) {}

  Vector3 Size() const { return extents * 2.0f; }
  void SetSize(const Vector3& value) { extents = value * 0.5f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  /// True when `point` lies inside or on the surface.
  bool Contains(const Vector3& point) const;
  /// Grows the box, as little as it can, to hold `point` or `other`.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  /// True when the boxes touch or overlap.
  bool Intersects(const Bounds& other) const;

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace hull
