#pragma once

#include "hull/base/math/Vector.h"

namespace hull::Helper {

/// A function of one coordinate of a curve, solved for the other.
class MathFunctionBase {
 public:
  virtual ~MathFunctionBase() = default;
  virtual bool IsValid() const = 0;
  /// The x at height `y`.
  virtual float GetValueFromY(float y) const = 0;
  /// The y at `x`.
  virtual float GetValueFromX(float x) const = 0;
};

/// The straight line A·x + B·y + C = 0.
class LineFunction : public MathFunctionBase {
 public:
  LineFunction() = default;
  /// The line through both points.
  LineFunction(const Vector2& point0, const Vector2& point1);

  float A() const { return a_; }
  void SetA(float value) { a_ = value; }
  float B() const { return b_; }
  void SetB(float value) { b_ = value; }
  float C() const { return c_; }
  void SetC(float value) { c_ = value; }

  /// Whether A or B is non-zero.
  bool IsValid() const override;
  /// The largest float for a line with |A| at most 0.0001 (nearly horizontal).
  float GetValueFromY(float y) const override;
  /// The largest float for a line with |B| at most 0.0001 (nearly vertical).
  float GetValueFromX(float x) const override;

 private:
  float a_ = 0;
  float b_ = 0;
  float c_ = 0;
};

}  // namespace hull::Helper
