/*
 * Tests points and boxes against 2D rectangles and 3D boxes, and grows the boxes. The rectangle
 * tests work on stored origin and size, optionally flipping negative sizes first. The box tests
 * derive both corners from centre and extents, and growing merges corners and converts them back.
 */
#include "hull/base/math/Rect.h"

#include <glm/common.hpp>

namespace hull {

namespace {

// The rectangle with a non-negative width and height covering the same area.
Rect Normal(const Rect& r) {
  Rect out = r;
  if (out.width < 0.0f) {
    // The origin moves before the sign flips: x 5 with width -3 becomes x 2 with width 3.
    out.x += out.width;
    out.width = -out.width;
  }
  if (out.height < 0.0f) {
    out.y += out.height;
    out.height = -out.height;
  }
  return out;
}

}  // namespace

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
  const Rect r = allowInverse ? Normal(*this) : *this;
  // Without `allowInverse`, a negative width or height lets no point pass.
  return point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  const Rect a = allowInverse ? Normal(*this) : *this;
  const Rect b = allowInverse ? Normal(other) : other;
  // Strict comparisons: rectangles that merely share an edge don't overlap.
  return b.x + b.width > a.x && b.x < a.x + a.width && b.y + b.height > a.y && b.y < a.y + a.height;
}

bool Bounds::Contains(const Vector3& point) const {
  const Vector3 min = Min();
  const Vector3 max = Max();
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
         point.z <= max.z;
}

void Bounds::Encapsulate(const Vector3& point) {
  SetMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  // Two opposite corners suffice for an axis-aligned box.
  Encapsulate(other.Min());
  Encapsulate(other.Max());
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 aMin = Min();
  const Vector3 aMax = Max();
  const Vector3 bMin = other.Min();
  const Vector3 bMax = other.Max();
  return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y && aMin.z <= bMax.z &&
         aMax.z >= bMin.z;
}

}  // namespace hull
