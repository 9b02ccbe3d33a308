#include "hull/engine/calendar/Calendar.h"

#include "hull/base/error/Error.h"

namespace hull::engine {
namespace {

// Days from the first `firstDayOfWeek` on or before `date` to `date`.
std::int32_t DaysIntoWeek(const DateTime& date, DayOfWeek firstDayOfWeek) {
  return (static_cast<std::int32_t>(date.DayOfWeek()) - static_cast<std::int32_t>(firstDayOfWeek) + 7) % 7;
}

// The week number by the first-day rule, from the day of the year (0-based) and the weekday of 1 January.
std::int32_t FirstDayWeek(std::int32_t dayOfYear, std::int32_t januaryFirstOffset) {
  return (dayOfYear + januaryFirstOffset) / 7 + 1;
}

std::int32_t FullWeeks(const DateTime& date, DayOfWeek firstDayOfWeek, std::int32_t fullDays) {
  const std::int32_t dayOfYear = date.DayOfYear() - 1;
  const DateTime januaryFirst = date.AddDays(-dayOfYear);
  // Days of 1 January's week that fall in the old year.
  const std::int32_t before = DaysIntoWeek(januaryFirst, firstDayOfWeek);
  // With at least `fullDays` days in the new year, 1 January's week is week 1.
  const std::int32_t shift = (7 - before) >= fullDays ? 1 : 0;
  const std::int32_t week = (dayOfYear + before) / 7 + shift;
  if (week > 0) return week;
  // Belongs to the last week of the year before.
  return FullWeeks(januaryFirst.AddDays(-1), firstDayOfWeek, fullDays);
}

}  // namespace

std::int32_t Calendar::WeekOfYear(const DateTime& date, CalendarWeekRule rule, DayOfWeek firstDayOfWeek) {
  switch (rule) {
    case CalendarWeekRule::FirstDay: {
      const std::int32_t dayOfYear = date.DayOfYear() - 1;
      const DateTime januaryFirst = date.AddDays(-dayOfYear);
      return FirstDayWeek(dayOfYear, DaysIntoWeek(januaryFirst, firstDayOfWeek));
    }
    case CalendarWeekRule::FirstFullWeek:
      return FullWeeks(date, firstDayOfWeek, 7);
    case CalendarWeekRule::FirstFourDayWeek:
      return FullWeeks(date, firstDayOfWeek, 4);
  }
  throw ArgumentError("The week rule is not known.");
}

TimeSpan LocalTimeZone::GetUtcOffset(const DateTime& date) {
  if (date.Kind() == DateTimeKind::Utc) return TimeSpan(0);
  const DateTime local = DateTime::SpecifyKind(date, DateTimeKind::Local);
  return TimeSpan(local.Ticks() - local.ToUniversalTime().Ticks());
}

}  // namespace hull::engine
