/*
 * Checks week numbers under three week rules and the local offset from UTC in winter and summer.
 * The week test is a plain table, while the offset test changes the TZ variable of the whole
 * process and has to restore it before it ends.
 */
#include "hull/engine/calendar/Calendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace hull::engine {
namespace {

// With FirstDay and Sunday, week 1 of 2025 is only 1 to 4 January, so the 5th opens week 2. Days
// before the first full or four-day week belong to the old year's last week, hence 52 and 53.
TEST(CalendarTest, WeekNumbersUnderEachRule) {
  struct Case {
    DateTime date;
    CalendarWeekRule rule;
    DayOfWeek first;
    std::int32_t week;
  };
  // 1 January 2025 is a Wednesday, 1 January 2021 a Friday.
  const Case cases[] = {
      {DateTime(2025, 1, 1), CalendarWeekRule::FirstDay, DayOfWeek::Sunday, 1},
      {DateTime(2025, 1, 5), CalendarWeekRule::FirstDay, DayOfWeek::Sunday, 2},
      {DateTime(2025, 12, 31), CalendarWeekRule::FirstDay, DayOfWeek::Sunday, 53},
      {DateTime(2025, 1, 1), CalendarWeekRule::FirstFullWeek, DayOfWeek::Sunday, 52},
      {DateTime(2025, 1, 5), CalendarWeekRule::FirstFullWeek, DayOfWeek::Sunday, 1},
      {DateTime(2021, 1, 1), CalendarWeekRule::FirstFourDayWeek, DayOfWeek::Monday, 53},
      {DateTime(2021, 1, 4), CalendarWeekRule::FirstFourDayWeek, DayOfWeek::Monday, 1},
      {DateTime(2025, 1, 1), CalendarWeekRule::FirstFourDayWeek, DayOfWeek::Monday, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Calendar::WeekOfYear(c.date, c.rule, c.first), c.week) << c.date.ToString("yyyy-MM-dd");
  }
}

TEST(CalendarTest, LocalOffsetFollowsDaylightSaving) {
  // The value is copied because setenv may invalidate the pointer that getenv returned; an empty
  // optional means TZ was not set.
  std::optional<std::string> saved;
  if (const char* tz = std::getenv("TZ")) saved = tz;
  // POSIX counts offsets westward, so CET-1 is one hour ahead of UTC.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  EXPECT_EQ(LocalTimeZone::GetUtcOffset(DateTime(2024, 1, 10, 12, 0, 0, DateTimeKind::Local)).TotalHours(), 1);
  EXPECT_EQ(LocalTimeZone::GetUtcOffset(DateTime(2024, 7, 10, 12, 0, 0)).TotalHours(), 2);
  EXPECT_EQ(LocalTimeZone::GetUtcOffset(DateTime(2024, 7, 10, 12, 0, 0, DateTimeKind::Utc)).Ticks(), 0);
  if (saved) {
    setenv("TZ", saved->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
}  // namespace hull::engine
