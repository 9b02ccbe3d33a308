#pragma once

#include <cstdint>

#include "hull/base/time/DateTime.h"
#include "hull/base/time/TimeSpan.h"

namespace hull::engine {

/// How the first week of a year is chosen.
enum class CalendarWeekRule : std::uint8_t {
  /// Week 1 begins on 1 January and ends before the first `firstDayOfWeek` after it.
  FirstDay = 0,
  /// Week 1 is the first full week that begins on `firstDayOfWeek`; days before it belong to the
  /// last week of the year before.
  FirstFullWeek = 1,
  /// Week 1 is the first week with at least four days in the new year.
  FirstFourDayWeek = 2,
};

/// Week numbers of the Gregorian calendar.
class Calendar {
 public:
  /// The week of the year that holds `date`'s day, counting weeks that begin on `firstDayOfWeek`.
  static std::int32_t WeekOfYear(const DateTime& date, CalendarWeekRule rule, DayOfWeek firstDayOfWeek);
};

/// The process's local time zone (TZ, as the C library reads it).
class LocalTimeZone {
 public:
  /// The offset from UTC in force at `date`: zero for a UTC value; for a local or unspecified one,
  /// the offset at the wall-clock time it names.
  static TimeSpan GetUtcOffset(const DateTime& date);
};

}  // namespace hull::engine
