/*
 * Evaluates Bezier curves at a parameter t as weighted sums of control points. The quadratic
 * overloads write the three weights out, while the general ones take a row of binomial
 * coefficients, built by GetYangHui or handed in by the caller, and pass it with the points to
 * BernsteinSum. A caller that evaluates one curve many times can keep the row and avoid rebuilding
 * it. GetBezier yields a single weight, from which BezierBase in the header adds up its own sum.
 * Nothing here keeps state between calls.
 */
#include "hull/helpers/curves/BezierHelper.h"

#include <cmath>

#include "hull/base/error/Error.h"

namespace hull::Helper {
namespace {

// Bernstein sum over the points, from the first upwards, starting from zero.
template <class T>
T BernsteinSum(std::span<const T> points, std::span<const std::int32_t> row, float t) {
  const std::size_t n = points.size();
  // Only a row that is too short is caught, since it would be read past its end. The row must also
  // belong to the same degree: three points with the row 1, 3, 3, 1 get weights that sum to 1.75
  // at t = 0.5 instead of 1.
  if (row.size() < n) throw IndexError("The binomial row is shorter than the list of points.");
  T sum(0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    // pow(0, 0) is 1, so with a matching row the curve meets the first point at t = 0 and the last
    // at t = 1. Three points at t = 0.5 weigh 0.25, 0.5 and 0.25.
    const float weight = std::pow(t, static_cast<float>(i)) * std::pow(1.0f - t, static_cast<float>(n - 1 - i)) *
                         static_cast<float>(row[i]);
    sum += points[i] * weight;
  }
  return sum;
}

}  // namespace

float BezierHelper::GetBezier2Value(float startValue, float middleValue, float endValue, float bezierValue) {
  const float u = 1.0f - bezierValue;
  return u * u * startValue + 2.0f * bezierValue * u * middleValue + bezierValue * bezierValue * endValue;
}

float BezierHelper::GetBezier2Value(std::span<const float> arr, float bezierValue) {
  if (arr.size() < 3) throw IndexError("A quadratic curve needs three values.");
  return GetBezier2Value(arr[0], arr[1], arr[2], bezierValue);
}

Vector3 BezierHelper::GetBezier2Value(const Vector3& startPos, const Vector3& middleValue, const Vector3& endVector,
                                      float bezierValue) {
  return Vector3(GetBezier2Value(startPos.x, middleValue.x, endVector.x, bezierValue),
                 GetBezier2Value(startPos.y, middleValue.y, endVector.y, bezierValue),
                 GetBezier2Value(startPos.z, middleValue.z, endVector.z, bezierValue));
}

std::vector<std::int32_t> BezierHelper::GetYangHui(std::int32_t length) {
  if (length < 0) throw OverflowError("The length of a binomial row can't be negative.");
  if (length < 2) throw IndexError("A binomial row needs at least two entries.");
  // The largest of 34 entries is C(33, 16) = 1166803110; one row further, C(34, 17) = 2333606220
  // exceeds 2147483647.
  if (length > 34) throw OverflowError("A binomial row longer than 34 entries does not fit 32-bit integers.");
  std::vector<std::int32_t> row{1, 1};
  while (static_cast<std::int32_t>(row.size()) < length) {
    std::vector<std::int32_t> next(row.size() + 1, 1);
    // The ones at both ends come from the fill value, so only the inner entries are sums of two
    // neighbours: 1, 2, 1 becomes 1, 3, 3, 1.
    for (std::size_t k = 1; k + 1 < next.size(); ++k) next[k] = row[k - 1] + row[k];
    row = std::move(next);
  }
  return row;
}

float BezierHelper::GetBezier(std::int32_t pow0, std::int32_t pow1, std::int32_t yanghui, float bezierValue) {
  return std::pow(1.0f - bezierValue, static_cast<float>(pow0)) * std::pow(bezierValue, static_cast<float>(pow1)) *
         static_cast<float>(yanghui);
}

// Without a row, fewer than two points end in GetYangHui's IndexError and more than 34 in its
// OverflowError. The overload that is given a row has no lower limit and yields 0 for an empty
// list.
float BezierHelper::GetBezierValue(std::span<const float> arr, float bezierValue) {
  const auto row = GetYangHui(static_cast<std::int32_t>(arr.size()));
  return BernsteinSum<float>(arr, row, bezierValue);
}

float BezierHelper::GetBezierValue(std::span<const float> arr, std::span<const std::int32_t> yanghui,
                                   float bezierValue) {
  return BernsteinSum<float>(arr, yanghui, bezierValue);
}

Vector3 BezierHelper::GetBezierVector3(std::span<const Vector3> vector3s, float bezierValue) {
  const auto row = GetYangHui(static_cast<std::int32_t>(vector3s.size()));
  return BernsteinSum<Vector3>(vector3s, row, bezierValue);
}

Vector3 BezierHelper::GetBezierVector3(std::span<const Vector3> vector3s, std::span<const std::int32_t> yanghui,
                                       float bezierValue) {
  return BernsteinSum<Vector3>(vector3s, yanghui, bezierValue);
}

Vector3 BezierHelper::GetBezierVector3(std::vector<Vector3>& vector3s, const Vector3& targetPos, float bezierValue) {
  // The point is added before the evaluation, so it stays in the list even when GetYangHui throws,
  // as it does when an empty list grows to one point.
  vector3s.push_back(targetPos);
  return GetBezierVector3(std::span<const Vector3>(vector3s), bezierValue);
}

Vector3 BezierHelper::GetBezierCurAngle(const Vector3& curPos, const Vector3& nextPos) {
  const Vector3 d = nextPos - curPos;
  const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Avoids dividing by a length near zero. Beyond that the step is a full unit, so a target 0.5
  // away is passed by 0.5.
  if (length <= 0.00001f) return curPos;
  return curPos + d / length;
}

}  // namespace hull::Helper
