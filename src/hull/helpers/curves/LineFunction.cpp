/*
 * Turns two points into the coefficients of a line equation and solves it for either coordinate.
 */
#include "hull/helpers/curves/LineFunction.h"

#include <cmath>
#include <limits>

namespace hull::Helper {

// The points (0, 1) and (2, 5) give A = -4, B = 2, C = -2, that is y = 2x + 1. Two equal points
// give zeros, which IsValid rejects.
LineFunction::LineFunction(const Vector2& point0, const Vector2& point1)
    : a_(point0.y - point1.y), b_(point1.x - point0.x), c_(point0.x * point1.y - point0.y * point1.x) {}

bool LineFunction::IsValid() const {
  return a_ != 0.0f || b_ != 0.0f;
}

float LineFunction::GetValueFromY(float y) const {
  if (std::fabs(a_) <= 0.0001f) return std::numeric_limits<float>::max();
  return -(b_ * y) / a_ - c_ / a_;
}

float LineFunction::GetValueFromX(float x) const {
  if (std::fabs(b_) <= 0.0001f) return std::numeric_limits<float>::max();
  return -(a_ * x) / b_ - c_ / b_;
}

}  // namespace hull::Helper
