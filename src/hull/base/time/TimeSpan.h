#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace hull {

/// A signed length of time in ticks of 100 nanoseconds. Arithmetic that leaves the 64-bit range
/// throws OverflowError.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  TimeSpan(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);
  TimeSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
           std::int32_t milliseconds = 0);

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

  /// The span nearest to `value` units. Throws ArgumentError for NaN, OverflowError past the range.
  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);
  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  /// Whole components, all with the sign of the span.
  constexpr std::int32_t Days() const { return static_cast<std::int32_t>(ticks_ / TicksPerDay); }
  constexpr std::int32_t Hours() const { return static_cast<std::int32_t>(ticks_ / TicksPerHour % 24); }
  constexpr std::int32_t Minutes() const { return static_cast<std::int32_t>(ticks_ / TicksPerMinute % 60); }
  constexpr std::int32_t Seconds() const { return static_cast<std::int32_t>(ticks_ / TicksPerSecond % 60); }
  constexpr std::int32_t Milliseconds() const { return static_cast<std::int32_t>(ticks_ / TicksPerMillisecond % 1000); }

  double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  /// The absolute length. Throws OverflowError for MinValue.
  TimeSpan Duration() const;
  TimeSpan Negate() const;

  TimeSpan operator-() const { return Negate(); }
  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  /// "[-][d.]hh:mm:ss[.fffffff]", as "c" gives.
  std::string ToString() const;
  /// Standard "c", "g" or "G", or a custom text of d, h, m, s, f and F with quoted or backslashed
  /// literals, such as "hh\:mm\:ss". A custom text shows no sign. Throws FormatError when malformed.
  std::string ToString(std::string_view format) const;

 private:
  std::int64_t ticks_ = 0;
};

/// Lets the formatter show a span: "{0}" or "{0:hh\:mm}".
void FormatValue(std::string& out, const TimeSpan& value, std::string_view spec);

}  // namespace hull
