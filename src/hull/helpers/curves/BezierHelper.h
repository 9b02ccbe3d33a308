#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hull/base/math/Vector.h"

namespace hull::Helper {

/// Bezier curves in Bernstein form over any number of control points; t is 0 at the first point
/// and 1 at the last, and nothing clamps it.
class BezierHelper {
 public:
  /// (1 − t)² · start + 2t(1 − t) · middle + t² · end.
  static float GetBezier2Value(float startValue, float middleValue, float endValue, float bezierValue);
  /// The same over arr[0], arr[1] and arr[2]. Throws IndexError for fewer than three values.
  static float GetBezier2Value(std::span<const float> arr, float bezierValue);
  static Vector3 GetBezier2Value(const Vector3& startPos, const Vector3& middleValue, const Vector3& endVector,
                                 float bezierValue);

  /// The row of Pascal's triangle with `length` entries, C(length − 1, k). Throws IndexError for a
  /// length of 0 or 1 and OverflowError for a negative one or one above 34, whose entries pass 2^31.
  static std::vector<std::int32_t> GetYangHui(std::int32_t length);
  /// (1 − t)^pow0 · t^pow1 · yanghui, in single precision.
  static float GetBezier(std::int32_t pow0, std::int32_t pow1, std::int32_t yanghui, float bezierValue);

  /// The point of the curve through all of `arr`; the row, when given, needs at least as many
  /// entries as there are points (else IndexError).
  static float GetBezierValue(std::span<const float> arr, float bezierValue);
  static float GetBezierValue(std::span<const float> arr, std::span<const std::int32_t> yanghui, float bezierValue);
  static Vector3 GetBezierVector3(std::span<const Vector3> vector3s, float bezierValue);
  static Vector3 GetBezierVector3(std::span<const Vector3> vector3s, std::span<const std::int32_t> yanghui,
                                  float bezierValue);
  /// Appends `targetPos` to the caller's list, then evaluates the curve over the whole list: the
  /// list grows by one point on every call.
  static Vector3 GetBezierVector3(std::vector<Vector3>& vector3s, const Vector3& targetPos, float bezierValue);

  /// The point one unit from `curPos` towards `nextPos`; `curPos` when they are within 0.00001.
  static Vector3 GetBezierCurAngle(const Vector3& curPos, const Vector3& nextPos);
};

/// A curve over fixed control points that keeps its parameter and last point. Needs at least two
/// points (else IndexError from the binomial row).
template <class T>
class BezierBase {
 public:
  explicit BezierBase(std::vector<T> values)
      : Values(std::move(values)), _yanghuis(BezierHelper::GetYangHui(static_cast<std::int32_t>(Values.size()))) {}
  virtual ~BezierBase() = default;

  float BezierValue = 0;
  T ReturnValue = T(0.0f);
  std::vector<T> Values;

  /// Adds one weighted control point to ReturnValue.
  virtual void Append(float temp, T nowIndexValue) = 0;

  /// Whether the parameter has reached 1.
  bool IsEnd() const { return BezierValue >= 1.0f; }
  /// The point at `bezierValue`, which becomes the parameter.
  T GetPosValue(float bezierValue) {
    SetDefault();
    BezierValue = bezierValue;
    Compute();
    return ReturnValue;
  }
  /// Advances the parameter by `speed` and gives the point there.
  T Update(float speed) {
    SetDefault();
    BezierValue += speed;
    Compute();
    return ReturnValue;
  }
  /// Adds every weighted control point at the current parameter to ReturnValue.
  void Compute() {
    const std::int32_t n = static_cast<std::int32_t>(Values.size());
    for (std::int32_t i = 0; i < n; ++i) {
      Append(BezierHelper::GetBezier(n - 1 - i, i, _yanghuis[static_cast<std::size_t>(i)], BezierValue),
             Values[static_cast<std::size_t>(i)]);
    }
  }
  void SetDefault() { ReturnValue = T(0.0f); }

 protected:
  std::vector<std::int32_t> _yanghuis;
};

class BezierFloat : public BezierBase<float> {
 public:
  explicit BezierFloat(std::vector<float> values) : BezierBase(std::move(values)) {}
  void Append(float temp, float nowIndexValue) override { ReturnValue += nowIndexValue * temp; }
};

class BezierVec2 : public BezierBase<Vector2> {
 public:
  explicit BezierVec2(std::vector<Vector2> values) : BezierBase(std::move(values)) {}
  void Append(float temp, Vector2 nowIndexValue) override { ReturnValue += nowIndexValue * temp; }
};

class BezierVec3 : public BezierBase<Vector3> {
 public:
  explicit BezierVec3(std::vector<Vector3> values) : BezierBase(std::move(values)) {}
  void Append(float temp, Vector3 nowIndexValue) override { ReturnValue += nowIndexValue * temp; }
};

}  // namespace hull::Helper
