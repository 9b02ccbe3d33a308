/*
 * Exercises TimeSpan, a signed 64-bit count of 100-nanosecond ticks, through its components, its
 * construction from fractional units and its text formats. Results outside the 64-bit range raise
 * OverflowError instead of wrapping.
 */
#include "hull/base/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"

namespace hull {
namespace {

TEST(TimeSpanTest, ComponentsAndTotals) {
  TimeSpan span(1, 2, 3, 4, 500);
  // 86,400 + 7,200 + 180 + 4.5 = 93,784.5 seconds, at 10,000,000 ticks each.
  EXPECT_EQ(span.Ticks(), 937845000000);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 2);
  EXPECT_EQ(span.Minutes(), 3);
  EXPECT_EQ(span.Seconds(), 4);
  EXPECT_EQ(span.Milliseconds(), 500);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 26.0 + 3.0 / 60 + 4.5 / 3600);
  EXPECT_DOUBLE_EQ(TimeSpan(0, 90, 0).TotalMinutes(), 90.0);

  TimeSpan negative = -span;
  // Every component carries the sign, so the result is -1 day and -2 hours, not -2 days and 21
  // hours.
  EXPECT_EQ(negative.Days(), -1);
  EXPECT_EQ(negative.Hours(), -2);
  EXPECT_EQ(negative.Duration(), span);
  EXPECT_EQ(span - span, TimeSpan::Zero());
  EXPECT_LT(negative, span);
}

TEST(TimeSpanTest, FromUnitsRoundsToTheNearestTickAndChecksRange) {
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
  // Exactly half a tick, which rounds up to one.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.00005).Ticks(), 1);
  EXPECT_EQ(TimeSpan::FromDays(-0.5), -TimeSpan(12, 0, 0));
  EXPECT_EQ(TimeSpan::FromHours(2), TimeSpan(2, 0, 0));
  EXPECT_EQ(TimeSpan::FromMinutes(1.25), TimeSpan(0, 1, 15));
  EXPECT_THROW(TimeSpan::FromDays(1e20), OverflowError);
  EXPECT_THROW(TimeSpan::FromSeconds(NAN), ArgumentError);
  EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), OverflowError);
  EXPECT_THROW(TimeSpan::MinValue() - TimeSpan(1), OverflowError);
  // The smallest value is one tick larger in magnitude than the greatest, so it has no positive
  // counterpart.
  EXPECT_THROW(TimeSpan::MinValue().Duration(), OverflowError);
  EXPECT_THROW(TimeSpan(2'000'000'000, 0, 0, 0), OverflowError);
}

TEST(TimeSpanTest, Texts) {
  const TimeSpan span(1, 2, 3, 4, 500);
  EXPECT_EQ(span.ToString(), "1.02:03:04.5000000");
  EXPECT_EQ(TimeSpan(0, 5, 6).ToString(), "00:05:06");
  EXPECT_EQ((-span).ToString("c"), "-1.02:03:04.5000000");
  EXPECT_EQ(span.ToString("g"), "1:2:03:04.5");
  EXPECT_EQ(TimeSpan(0, 5, 6).ToString("G"), "0:00:05:06.0000000");
  EXPECT_EQ(span.ToString("hh\\:mm\\:ss"), "02:03:04");
  EXPECT_EQ(span.ToString("d'd 'h'h 'mm'm'"), "1d 2h 03m");
  EXPECT_EQ(span.ToString("ss\\.fff"), "04.500");
  EXPECT_EQ(span.ToString("ss\\.FFF"), "04.5");
  // The escaped dot is a literal and stays even when FFF writes nothing, unlike the plain dot in a
  // DateTime format.
  EXPECT_EQ(TimeSpan(0, 0, 4).ToString("ss\\.FFF"), "04.");
  // Custom patterns write magnitudes without a sign.
  EXPECT_EQ((-span).ToString("%h"), "2");
  EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
  EXPECT_EQ(Format("[{0,10:mm\\:ss}]", TimeSpan(0, 1, 2)), "[     01:02]");
  // Separators have to be escaped or quoted, which is why a bare colon in hh:mm is refused.
  for (const char* bad : {"x", "hh:mm", "hhh", "'open", "ffffffff", "ss\\", "%"}) {
    EXPECT_THROW(span.ToString(bad), FormatError) << bad;
  }
}

}  // namespace
}  // namespace hull
