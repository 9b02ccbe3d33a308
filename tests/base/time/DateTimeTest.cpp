/*
 * Exercises DateTime: components, calendar arithmetic, Unix time, local time, format strings and
 * ISO 8601 parsing. Local conversions and printed offsets depend on the process's TZ variable, so
 * the fixture pins it for every test. A fixed clock can be installed through SystemClock to give
 * UtcNow, Now and Today known answers. TearDown undoes both changes, as they are global and would
 * otherwise reach later tests.
 */
#include "hull/base/time/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"

namespace hull {
namespace {

// A clock that stands still at a given instant. It keeps the tick count and drops the kind, so the
// value passed in has to be UTC already.
class FixedClock : public ISystemClock {
 public:
  explicit FixedClock(DateTime now) : ticks(now.Ticks()) {}
  std::int64_t UtcNowTicks() const override { return ticks; }
  std::int64_t ticks;
};

// Runs the test in a fixed time zone and restores the process's one after.
class DateTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before UseZone runs, because setenv may invalidate the pointer that
    // getenv returned.
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    // Central European time: +01:00, and +02:00 from the last Sunday of March to the last of October.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      // A TZ that was absent has to be removed again: an empty value is not the same as none,
      // which selects the system's default zone.
      unsetenv("TZ");
    }
    tzset();
    // A null clock brings back the real one.
    SystemClock::Set(nullptr);
  }
  // Changing the variable is not enough: tzset makes the C library read it again, and localtime_r
  // is not required to do that by itself.
  static void UseZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }

 private:
  // Empty when TZ was not set at the start.
  std::optional<std::string> saved_;
};

TEST_F(DateTimeTest, ComponentsOfDates) {
  DateTime t(2024, 2, 29, 13, 4, 5, 678, DateTimeKind::Utc);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 13);
  EXPECT_EQ(t.Minute(), 4);
  EXPECT_EQ(t.Second(), 5);
  EXPECT_EQ(t.Millisecond(), 678);
  EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
  // 31 days of January plus 29 of February.
  EXPECT_EQ(t.DayOfYear(), 60);
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(t.TimeOfDay(), TimeSpan(0, 13, 4, 5, 678));
  EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(DateTime(9999, 12, 31).DayOfYear(), 365);
  EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
  EXPECT_EQ(DateTime::MaxValue().ToString("o"), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(ToString(DayOfWeek::Friday), "Friday");

  // 2000 is divisible by 400 and so is a leap year; 1900 is divisible by 100 but not by 400.
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_THROW(DateTime(2023, 2, 29), ArgumentError);
  EXPECT_THROW(DateTime(2023, 13, 1), ArgumentError);
  EXPECT_THROW(DateTime(0, 1, 1), ArgumentError);
  EXPECT_THROW(DateTime(2023, 1, 1, 24, 0, 0), ArgumentError);
  // A single integer is a tick count from the start of year 1, so it cannot be negative.
  EXPECT_THROW(DateTime(-1), ArgumentError);
}

TEST_F(DateTimeTest, ArithmeticAndComparison) {
  DateTime t(2024, 1, 31, 10, 0, 0);
  // When the target month is shorter, the day is cut to its last one: 31 January becomes 29
  // February, and two months back it becomes 30 November. The time of day is kept.
  EXPECT_EQ(t.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));
  EXPECT_EQ(t.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
  EXPECT_EQ(t.AddMonths(-13), DateTime(2022, 12, 31, 10, 0, 0));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(t.AddDays(1.5), DateTime(2024, 2, 1, 22, 0, 0));
  EXPECT_EQ(t.AddHours(-10), DateTime(2024, 1, 31));
  EXPECT_EQ(t.AddMinutes(90).Hour(), 11);
  EXPECT_EQ(t.AddSeconds(0.25).Millisecond(), 250);
  // A tick is 100 nanoseconds, which makes 10,000 to the millisecond.
  EXPECT_EQ(t.AddMilliseconds(1).Ticks() - t.Ticks(), 10'000);
  EXPECT_EQ(t.AddTicks(5).Ticks() - t.Ticks(), 5);
  EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 1), TimeSpan(29, 0, 0, 0));
  EXPECT_EQ(t + TimeSpan(1, 0, 0) - TimeSpan(1, 0, 0), t);
  EXPECT_LT(DateTime(2024, 1, 1), t);
  EXPECT_EQ(DateTime::SpecifyKind(t, DateTimeKind::Utc), t);  // the kind is not compared
  EXPECT_EQ(t.AddDays(1).Kind(), DateTimeKind::Unspecified);
  // Leaving the range of years 1 to 9999 raises an error instead of wrapping, whether by ticks,
  // spans or years.
  EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentError);
  EXPECT_THROW(DateTime::MinValue() - TimeSpan(1), ArgumentError);
  EXPECT_THROW(t.AddYears(8000), ArgumentError);
}

TEST_F(DateTimeTest, UnixTimeBothWays) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
  EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromUnixSeconds(1709211845), DateTime(2024, 2, 29, 13, 4, 5));
  // 1.5 seconds before the epoch falls in the previous day, with a positive millisecond part of
  // 500.
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-1500), DateTime(1969, 12, 31, 23, 59, 58, 500));
  // The exact value is -1.5 seconds; cutting toward zero would give -1.
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 58, 500, DateTimeKind::Utc).ToUnixSeconds(), -2);  // floor
  EXPECT_EQ(DateTime(2024, 2, 29, 13, 4, 5, 678, DateTimeKind::Utc).ToUnixMilliseconds(), 1709211845678);
  // A local value is taken as local time: 14:04 in winter is 13:04 UTC.
  EXPECT_EQ(DateTime(2024, 2, 29, 14, 4, 5, DateTimeKind::Local).ToUnixSeconds(), 1709211845);
  // This many seconds is about 9,500 years after 1970, past the year 9999.
  EXPECT_THROW(DateTime::FromUnixSeconds(300'000'000'000), ArgumentError);
}

TEST_F(DateTimeTest, LocalTimeFollowsTheZoneAndItsDaylightSaving) {
  DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
  DateTime summer(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(winter.ToLocalTime().Hour(), 13);
  EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
  EXPECT_EQ(summer.ToLocalTime().Kind(), DateTimeKind::Local);
  EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
  // K depends on the kind: an offset for local, Z for UTC, nothing for unspecified. The z forms
  // always print a number, and an unspecified value takes the local zone's offset, hence +1 in the
  // last check.
  EXPECT_EQ(summer.ToLocalTime().ToString("zzz K"), "+02:00 +02:00");
  EXPECT_EQ(winter.ToString("zz K"), "+00 Z");
  EXPECT_EQ(DateTime(2024, 1, 15).ToString("z|K|"), "+1||");

  SystemClock::Set(std::make_shared<FixedClock>(summer));
  EXPECT_EQ(DateTime::UtcNow(), summer);
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  // The fixed 12:00 UTC reads as 14:00 under summer time, and Today is midnight of that local day.
  EXPECT_EQ(DateTime::Now(), DateTime(2024, 7, 15, 14, 0, 0));
  EXPECT_EQ(DateTime::Today(), DateTime(2024, 7, 15));

  // The clock stays fixed while the zone changes. In a TZ string a positive number lies west of
  // Greenwich, so EST5 is UTC minus five hours and 12:00 becomes 7:00.
  UseZone("EST5");
  EXPECT_EQ(DateTime::Now().Hour(), 7);
  SystemClock::Set(nullptr);
  // The two readings are taken at slightly different moments, so a few seconds of difference are
  // allowed.
  EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().ToUnixSeconds()), static_cast<double>(std::time(nullptr)), 5.0);
}

TEST_F(DateTimeTest, Texts) {
  DateTime t(2024, 3, 5, 7, 8, 9, 123, DateTimeKind::Utc);
  // 123 milliseconds are 1,230,000 ticks; adding 4,567 gives the fraction 1234567, whose seven
  // different digits would expose a lost or swapped one.
  t = t.AddTicks(4567);
  EXPECT_EQ(t.ToString(), "03/05/2024 07:08:09");
  EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss.fff"), "2024-03-05 07:08:09.123");
  EXPECT_EQ(t.ToString("yyyy-MM-dd HH:mm:ss:fffffff"), "2024-03-05 07:08:09:1234567");
  EXPECT_EQ(t.ToString("o"), "2024-03-05T07:08:09.1234567Z");
  EXPECT_EQ(DateTime::SpecifyKind(t, DateTimeKind::Unspecified).ToString("o"), "2024-03-05T07:08:09.1234567");
  EXPECT_EQ(t.ToLocalTime().ToString("o"), "2024-03-05T08:08:09.1234567+01:00");
  EXPECT_EQ(t.ToString("s"), "2024-03-05T07:08:09");
  EXPECT_EQ(t.ToString("u"), "2024-03-05 07:08:09Z");
  EXPECT_EQ(t.ToString("r"), "Tue, 05 Mar 2024 07:08:09 GMT");
  EXPECT_EQ(t.ToString("D"), "Tuesday, 05 March 2024");
  EXPECT_EQ(t.ToString("d"), "03/05/2024");
  EXPECT_EQ(t.ToString("t"), "07:08");
  EXPECT_EQ(t.ToString("M/d/yy h:mm tt"), "3/5/24 7:08 AM");
  EXPECT_EQ(t.AddHours(12).ToString("hh t"), "07 P");
  // The percent sign marks a lone letter as a custom pattern, since a single letter otherwise
  // names a standard format, as "d" and "t" do above. Midnight is 12 on the twelve-hour clock.
  EXPECT_EQ(DateTime(2024, 1, 1).ToString("%h"), "12");
  EXPECT_EQ(t.ToString("ddd MMM 'at' H\\h"), "Tue Mar at 7h");
  // F drops trailing zeros, and when no digit is left the dot before it goes too.
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 1).ToString("ss.FFF"), "01");
  EXPECT_EQ(t.ToString("ss.FFFFFFF"), "09.1234567");
  EXPECT_EQ(Format("{0:yyyy}|{0}", t), "2024|03/05/2024 07:08:09");
  // Refused are unknown single letters, an unclosed quote, more than seven fraction digits, and a
  // backslash or percent sign with nothing after it.
  for (const char* bad : {"x", "q", "'open", "ffffffff", "a\\", "%"}) {
    EXPECT_THROW(t.ToString(bad), FormatError) << bad;
  }
}

TEST_F(DateTimeTest, ParsesIso8601) {
  DateTime t = DateTime::ParseIso8601("2024-03-05T07:08:09.1234567Z");
  EXPECT_EQ(t.ToString("o"), "2024-03-05T07:08:09.1234567Z");
  EXPECT_EQ(t.Kind(), DateTimeKind::Utc);

  t = DateTime::ParseIso8601("2024-03-05");
  EXPECT_EQ(t, DateTime(2024, 3, 5));
  EXPECT_EQ(t.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(DateTime::ParseIso8601("2024-03-05 07:08"), DateTime(2024, 3, 5, 7, 8, 0));
  EXPECT_EQ(DateTime::ParseIso8601("2024-03-05T07:08:09.5"), DateTime(2024, 3, 5, 7, 8, 9, 500));
  // Digits beyond the seventh are cut off, not rounded: rounding would give 1234568.
  EXPECT_EQ(DateTime::ParseIso8601("2024-03-05T07:08:09.123456789").Ticks() % TimeSpan::TicksPerSecond, 1234567);

  // An offset is converted to local time (here +01:00).
  t = DateTime::ParseIso8601("2024-03-05T07:08:09+03:00");
  EXPECT_EQ(t.Kind(), DateTimeKind::Local);
  // 07:08:09 at +03:00 is 04:08:09 UTC, which is 05:08:09 in the winter zone of the fixture.
  EXPECT_EQ(t, DateTime(2024, 3, 5, 5, 8, 9));
  EXPECT_EQ(DateTime::ParseIso8601("2024-03-05T07:08:09-0130").ToUniversalTime(), DateTime(2024, 3, 5, 8, 38, 9));
  EXPECT_EQ(DateTime::ParseIso8601("2024-03-05T07:08-05").ToUniversalTime(), DateTime(2024, 3, 5, 12, 8, 0));

  // What "o" writes reads back as the same value and kind.
  for (DateTime value : {DateTime(2001, 2, 3, 4, 5, 6, 7, DateTimeKind::Utc), DateTime(2001, 2, 3).AddTicks(1),
                         DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Local)}) {
    // The local value is written with its +02:00 offset and converted back in the same zone, so
    // both its ticks and its kind survive.
    DateTime back = DateTime::ParseIso8601(value.ToString("o"));
    EXPECT_EQ(back, value);
    EXPECT_EQ(back.Kind(), value.Kind());
  }

  // On failure the output argument must keep its former value, so it starts with a date that none
  // of the inputs contains.
  DateTime untouched(2000, 1, 1);
  // Surrounding blanks, one-digit fields and dangling separators are refused. The last text is
  // well formed, but at +01:00 its UTC time would lie an hour before the smallest DateTime.
  for (const char* bad : {"", "2024", "2024-3-5", "2024-02-30", "2024-03-05T", "2024-03-05T25:00",
                          "2024-03-05T07:08:", "2024-03-05T07:08:09.", "2024-03-05T07:08:09Zx", "2024-03-05T07:08+1",
                          "0000-01-01", " 2024-03-05", "2024-03-05x", "0001-01-01T00:00:00+01:00"}) {
    EXPECT_FALSE(DateTime::TryParseIso8601(bad, untouched)) << bad;
    EXPECT_EQ(untouched, DateTime(2000, 1, 1));
  }
  EXPECT_THROW(DateTime::ParseIso8601("yesterday"), FormatError);
}

}  // namespace
}  // namespace hull
