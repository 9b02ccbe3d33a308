#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <utility>

namespace hull {

/// The integers from `start` up to, not including, `end`. A value type; arithmetic on the ends
/// wraps instead of overflowing.
struct IntRange {
  struct IntRangeEnumerator;

  /// The first value, included.
  std::int32_t start = 0;
  /// The end, excluded.
  std::int32_t end = 0;

  /// (0, 0).
  static const IntRange empty;

  constexpr IntRange() = default;
  constexpr IntRange(std::int32_t start, std::int32_t end) : start(start), end(end) {}
  /// From a pair (first item, second item).
  constexpr IntRange(std::pair<std::int32_t, std::int32_t> items) : start(items.first), end(items.second) {}

  /// `start` + `i`; not checked against the range.
  std::int32_t operator[](std::int32_t i) const { return Add(start, i); }
  std::int32_t Last() const { return Add(end, -1); }
  std::int32_t Distance() const { return Add(end, static_cast<std::int64_t>(-1) * start); }
  std::int32_t End() const { return end; }
  bool Contains(std::int32_t value) const {
    return value >= start && static_cast<std::int64_t>(value) <= static_cast<std::int64_t>(end) - 1;
  }
  IntRange WithoutLast() const { return {start, Add(end, -1)}; }
  /// How far `value` lies from `start` towards `end`, clamped to [0, 1]. An empty range gives 1
  /// from `start` on and 0 before it.
  float GetRatio(std::int32_t value) const;
  float GetPercentage(std::int32_t value) const { return GetRatio(value) * 100.0f; }
  static IntRange FirstToLast(std::int32_t first, std::int32_t count) { return {first, Add(first, count)}; }

  friend IntRange operator-(IntRange range, std::int32_t v) {
    return {Add(range.start, -static_cast<std::int64_t>(v)), Add(range.end, -static_cast<std::int64_t>(v))};
  }
  friend IntRange operator+(IntRange range, std::int32_t v) { return {Add(range.start, v), Add(range.end, v)}; }
  /// Truncates towards zero; dividing by 0 gives (0, 0).
  friend IntRange operator/(IntRange range, std::int32_t v) { return {Divide(range.start, v), Divide(range.end, v)}; }
  friend IntRange operator*(IntRange range, std::int32_t v) {
    return {Wrap(static_cast<std::int64_t>(range.start) * v), Wrap(static_cast<std::int64_t>(range.end) * v)};
  }
  /// Each end as a float, scaled and truncated towards zero. Throws OverflowError when a result is
  /// not finite or does not fit.
  friend IntRange operator/(IntRange range, float v) { return {Truncate(range.start / v), Truncate(range.end / v)}; }
  friend IntRange operator*(IntRange range, float v) { return {Truncate(range.start * v), Truncate(range.end * v)}; }

  friend constexpr bool operator==(const IntRange&, const IntRange&) = default;
  bool Equals(const IntRange& other) const { return *this == other; }
  /// False unless `other` holds an equal IntRange.
  bool Equals(const std::any& other) const {
    const auto* range = std::any_cast<IntRange>(&other);
    return range && *range == *this;
  }
  std::int32_t GetHashCode() const;
  /// "{ 2, 3, 4 }"; "{  }" for an empty range.
  std::string ToString() const;
  IntRangeEnumerator GetEnumerator() const;

 private:
  static constexpr std::int32_t Wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
  }
  static constexpr std::int32_t Add(std::int32_t a, std::int64_t b) { return Wrap(static_cast<std::int64_t>(a) + b); }
  static constexpr std::int32_t Divide(std::int32_t a, std::int32_t b) {
    return b == 0 ? 0 : Wrap(static_cast<std::int64_t>(a) / b);
  }
  static std::int32_t Truncate(float value);
};

inline constexpr IntRange IntRange::empty{0, 0};

/// Walks the values `start` to `end` - 1.
struct IntRange::IntRangeEnumerator {
  explicit IntRangeEnumerator(IntRange range) : intRange(range), currValue(IntRange::Add(range.start, -1)) {}
  /// Steps to the next value; false once past the last.
  bool MoveNext();
  std::int32_t Current() const { return currValue; }

  const IntRange intRange;
  std::int32_t currValue;
};

inline IntRange::IntRangeEnumerator IntRange::GetEnumerator() const {
  return IntRangeEnumerator(*this);
}

}  // namespace hull
