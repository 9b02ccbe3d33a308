/*
 * Builds, combines and prints lengths of time held as one signed 64-bit count of ticks.
 * Construction from whole components goes through CheckedTicks and from fractional units through
 * FromUnits, and both throw OverflowError when the result does not fit. Printing first splits the
 * absolute length into parts with SplitSpan, so the sign is handled separately. FormatValue writes
 * the one-letter formats itself and passes longer ones to AppendCustom.
 */
#include "hull/base/time/TimeSpan.h"

#include <fmt/format.h>

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/time/FormatLiteral.h"

namespace hull {

namespace {

// Components need not be in their usual ranges and may be negative, because they are simply
// summed: 1 hour and 90 minutes make 150 minutes, or 9000000 milliseconds.
std::int64_t CheckedTicks(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                          std::int64_t milliseconds) {
  // Components are 32-bit, so the total in milliseconds can't overflow 64 bits; the ticks can.
  const std::int64_t total = (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
  std::int64_t ticks = 0;
  if (__builtin_mul_overflow(total, TimeSpan::TicksPerMillisecond, &ticks)) {
    throw OverflowError("The time span is too long.");
  }
  return ticks;
}

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
  // Tested first so that NaN is reported as a bad argument and not as an overflow.
  if (std::isnan(value)) throw ArgumentError("A time span can't be made from NaN.");
  // Rounds to the nearest tick, with halves going away from zero.
  const double ticks = std::round(value * static_cast<double>(ticksPerUnit));
  // 2^63 is exactly representable; anything at or past it does not fit.
  if (!(ticks < 9223372036854775808.0) || ticks < -9223372036854775808.0) {
    // Casting a double that does not fit to an integer is undefined, so the range is tested before
    // the cast. Infinities end up here too.
    throw OverflowError("The time span is too long.");
  }
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

void AppendPadded(std::string& out, std::int64_t value, int width) {
  fmt::format_to(std::back_inserter(out), "{:0{}}", value, width);
}

// Digits of the fraction of a second, `count` of them (1 to 7), cut rather than rounded.
std::int64_t FractionDigits(std::int64_t fraction, int count) {
  // The fraction counts seven digits, so 1234567 with a count of 3 is divided four times and gives
  // 123.
  for (int i = count; i < 7; ++i) fraction /= 10;
  return fraction;
}

// Holds sizes without a sign; whoever prints them has to add it.
struct Parts {
  std::uint64_t days;
  std::int64_t hours;
  std::int64_t minutes;
  std::int64_t seconds;
  std::int64_t fraction;  // ticks below a second
};

// The components of the span's absolute length.
Parts SplitSpan(TimeSpan span) {
  const std::int64_t ticks = span.Ticks();
  // The smallest 64-bit value has no positive counterpart in a signed type, so the negation is
  // done in unsigned arithmetic, as complement plus one. A span of -90 minutes gives 1 hour and 30
  // minutes.
  const std::uint64_t magnitude =
      ticks < 0 ? ~static_cast<std::uint64_t>(ticks) + 1 : static_cast<std::uint64_t>(ticks);
  const auto perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
  const auto timeOfDay = static_cast<std::int64_t>(magnitude % perDay);
  return {magnitude / perDay, timeOfDay / TimeSpan::TicksPerHour, timeOfDay / TimeSpan::TicksPerMinute % 60,
          timeOfDay / TimeSpan::TicksPerSecond % 60, timeOfDay % TimeSpan::TicksPerSecond};
}

// Writes no sign, so a negative span prints like its positive counterpart unless the caller or a
// literal marks it.
void AppendCustom(std::string& out, TimeSpan span, std::string_view format) {
  const auto [days, hours, minutes, seconds, fraction] = SplitSpan(span);
  auto bad = [&] { throw FormatError(fmt::format("The time span format '{}' is not valid.", format)); };

  for (std::size_t i = 0; i < format.size();) {
    const detail::LiteralResult literal = detail::TakeFormatLiteral(format, i, out);
    if (literal == detail::LiteralResult::Malformed) bad();
    if (literal == detail::LiteralResult::Taken) continue;
    const char ch = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == ch) ++run;
    switch (ch) {
      case 'd':
        // The run is a minimum width for the days; larger numbers are written in full.
        if (run > 8) bad();
        AppendPadded(out, static_cast<std::int64_t>(days), static_cast<int>(run));
        break;
      case 'h':
      case 'm':
      case 's': {
        if (run > 2) bad();
        std::int64_t value = ch == 'h' ? hours : ch == 'm' ? minutes : seconds;
        AppendPadded(out, value, static_cast<int>(run));
        break;
      }
      case 'f':
        if (run > 7) bad();
        AppendPadded(out, FractionDigits(fraction, static_cast<int>(run)), static_cast<int>(run));
        break;
      case 'F': {
        if (run > 7) bad();
        std::int64_t digits = FractionDigits(fraction, static_cast<int>(run));
        int width = static_cast<int>(run);
        // Drops trailing zeros and narrows the width with them: a fraction of 0500000 under FFF is
        // cut to 050, then shown as 05. A zero fraction writes nothing.
        while (width > 0 && digits % 10 == 0) {
          digits /= 10;
          --width;
        }
        if (width > 0) AppendPadded(out, digits, width);
        break;
      }
      default:
        // Unlike in date formats, separators must be quoted or backslashed here, as in hh':'mm,
        // because an unknown character is an error.
        bad();
    }
    i += run;
  }
}

}  // namespace

TimeSpan::TimeSpan(std::int32_t hours, std::int32_t minutes, std::int32_t seconds)
    : ticks_(CheckedTicks(0, hours, minutes, seconds, 0)) {}

TimeSpan::TimeSpan(std::int32_t days, std::int32_t hours, std::int32_t minutes, std::int32_t seconds,
                   std::int32_t milliseconds)
    : ticks_(CheckedTicks(days, hours, minutes, seconds, milliseconds)) {}

TimeSpan TimeSpan::FromDays(double value) {
  return FromUnits(value, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double value) {
  return FromUnits(value, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double value) {
  return FromUnits(value, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double value) {
  return FromUnits(value, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
  return FromUnits(value, TicksPerMillisecond);
}

TimeSpan TimeSpan::Duration() const {
  // Throws for the smallest span, since Negate does.
  return ticks_ < 0 ? Negate() : *this;
}

TimeSpan TimeSpan::Negate() const {
  // The range has one more negative value than positive ones, so this one cannot be negated.
  if (ticks_ == INT64_MIN) throw OverflowError("The negation of the shortest time span does not fit.");
  return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) throw OverflowError("The time span is too long.");
  return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
  std::int64_t difference = 0;
  // Subtracts directly rather than adding the negation, which would throw for the smallest span
  // even where the difference fits.
  if (__builtin_sub_overflow(ticks_, other.ticks_, &difference)) {
    throw OverflowError("The time span is too long.");
  }
  return TimeSpan(difference);
}

std::string TimeSpan::ToString() const {
  std::string out;
  FormatValue(out, *this, {});
  return out;
}

std::string TimeSpan::ToString(std::string_view format) const {
  std::string out;
  FormatValue(out, *this, format);
  return out;
}

void FormatValue(std::string& out, const TimeSpan& value, std::string_view spec) {
  if (spec.size() > 1) {
    AppendCustom(out, value, spec);
    return;
  }
  const char letter = spec.empty() ? 'c' : spec[0];
  // Checked before anything is written, so an unknown letter leaves `out` as it was. The letters
  // c, t and T give the same result.
  if (letter != 'c' && letter != 't' && letter != 'T' && letter != 'g' && letter != 'G') {
    throw FormatError(fmt::format("The time span format '{}' is not valid.", spec));
  }
  const auto [days, hours, minutes, seconds, fraction] = SplitSpan(value);
  // The iterator appends to the end of the string, so it can be mixed with direct push_back and
  // append calls.
  auto it = std::back_inserter(out);
  if (value.Ticks() < 0) out.push_back('-');
  if (letter == 'g') {
    // Short: [-][d:]h:mm:ss[.FFFFFFF]
    if (days > 0) fmt::format_to(it, "{}:", days);
    // The hours are not padded in this form: 1 day, 2 hours, 3 minutes and 4.5 seconds shows as
    // 1:2:03:04.5, where the constant form gives 1.02:03:04.5000000.
    fmt::format_to(it, "{}:{:02}:{:02}", hours, minutes, seconds);
    if (fraction != 0) {
      // Padding to seven digits keeps leading zeros before the trailing ones are removed. The
      // fraction is not zero here, so the loop stops at some digit.
      std::string digits = fmt::format("{:07}", fraction);
      while (digits.back() == '0') digits.pop_back();
      out.push_back('.');
      out.append(digits);
    }
  } else if (letter == 'G') {
    // Long: [-]d:hh:mm:ss.fffffff
    fmt::format_to(it, "{}:{:02}:{:02}:{:02}.{:07}", days, hours, minutes, seconds, fraction);
  } else {
    // Constant: [-][d.]hh:mm:ss[.fffffff]
    if (days > 0) fmt::format_to(it, "{}.", days);
    fmt::format_to(it, "{:02}:{:02}:{:02}", hours, minutes, seconds);
    if (fraction != 0) fmt::format_to(it, ".{:07}", fraction);
  }
}

}  // namespace hull
