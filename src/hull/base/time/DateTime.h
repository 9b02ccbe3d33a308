#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "hull/base/time/TimeSpan.h"

namespace hull {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

enum class DayOfWeek : std::uint8_t { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A date and time of day in ticks of 100 nanoseconds since 0001-01-01 00:00, between that and
/// 9999-12-31 23:59:59.9999999, with a kind that says whether it is UTC, local or unspecified.
/// Comparison looks at the ticks only. Local time is the process's time zone (TZ) as the C library
/// reads it. Results outside the range throw ArgumentError.
class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  /// Ticks of 1970-01-01 00:00.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  /// Throws ArgumentError when `ticks` is outside the range.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  /// Throws ArgumentError for a date or time that does not exist.
  DateTime(std::int32_t year, std::int32_t month, std::int32_t day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
           std::int32_t second, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
           std::int32_t second, std::int32_t millisecond, DateTimeKind kind = DateTimeKind::Unspecified);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }

  /// The current time, from the system clock seam.
  static DateTime UtcNow();
  static DateTime Now();
  static DateTime Today();

  static bool IsLeapYear(std::int32_t year);
  /// Throws ArgumentError for a month outside 1 to 12 or a year outside 1 to 9999.
  static std::int32_t DaysInMonth(std::int32_t year, std::int32_t month);

  /// UTC times from Unix time, floor-divided for instants before 1970.
  static DateTime FromUnixSeconds(std::int64_t seconds);
  static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
  /// Unix time of this instant; a local or unspecified value is taken as local time.
  std::int64_t ToUnixSeconds() const;
  std::int64_t ToUnixMilliseconds() const;

  /// Reads "yyyy-MM-dd", optionally followed by 'T' (or a space) and "HH:mm", "HH:mm:ss" or
  /// "HH:mm:ss.fffffff", then optionally 'Z' (a UTC value) or an offset "+hh:mm", "+hhmm" or "+hh"
  /// (converted to a local value). Without either the value is unspecified.
  static bool TryParseIso8601(std::string_view text, DateTime& value);
  /// The same; throws FormatError naming the text when it is malformed.
  static DateTime ParseIso8601(std::string_view text);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }
  std::int32_t Year() const;
  std::int32_t Month() const;
  std::int32_t Day() const;
  std::int32_t Hour() const { return static_cast<std::int32_t>(ticks_ / TimeSpan::TicksPerHour % 24); }
  std::int32_t Minute() const { return static_cast<std::int32_t>(ticks_ / TimeSpan::TicksPerMinute % 60); }
  std::int32_t Second() const { return static_cast<std::int32_t>(ticks_ / TimeSpan::TicksPerSecond % 60); }
  std::int32_t Millisecond() const { return static_cast<std::int32_t>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
  hull::DayOfWeek DayOfWeek() const;
  /// 1 for the first of January.
  std::int32_t DayOfYear() const;
  /// Midnight of the same day, of the same kind.
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

  DateTime Add(TimeSpan span) const;
  DateTime AddTicks(std::int64_t ticks) const;
  /// Fractional amounts are rounded to the nearest tick.
  DateTime AddDays(double days) const;
  DateTime AddHours(double hours) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMilliseconds(double milliseconds) const;
  /// The same day and time `months` later; the day is clamped to the end of a shorter month.
  DateTime AddMonths(std::int32_t months) const;
  DateTime AddYears(std::int32_t years) const;

  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind, 0); }

  DateTime operator+(TimeSpan span) const { return Add(span); }
  DateTime operator-(TimeSpan span) const;
  TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
  DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

  /// "MM/dd/yyyy HH:mm:ss".
  std::string ToString() const;
  /// A standard format ("o", "s", "u", "r", "d", "D", "t", "T", "g", "G", "f", "F", "M", "y") or a
  /// custom text of y, M, d, h, H, m, s, f, F, t, z, K with quoted or backslashed literals, such as
  /// "yyyy-MM-dd HH:mm:ss.fff". Names are English. Throws FormatError when malformed.
  std::string ToString(std::string_view format) const;

 private:
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind, int) : ticks_(ticks), kind_(kind) {}

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

/// Lets the formatter show a date: "{0}" or "{0:yyyy-MM-dd}".
void FormatValue(std::string& out, const DateTime& value, std::string_view spec);

/// Where the current time comes from. Tests install their own to set the time.
class ISystemClock {
 public:
  virtual ~ISystemClock() = default;
  /// The current UTC time, as ticks since 0001-01-01. Called from any thread.
  virtual std::int64_t UtcNowTicks() const = 0;
};

/// The process's clock seam. Any thread.
class SystemClock {
 public:
  /// Installs `clock`; null restores the real clock.
  static void Set(std::shared_ptr<ISystemClock> clock);
  static std::shared_ptr<ISystemClock> Get();
};

}  // namespace hull
