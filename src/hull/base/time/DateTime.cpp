/*
 * Does calendar, clock, parsing and formatting work on a single number, the ticks since
 * 0001-01-01, with a kind kept beside it. DateToTicks and TimeToTicks turn fields into ticks and
 * SplitDate turns ticks back into a date, so no calendar field is stored. Conversions between UTC
 * and local time ask the C library for the zone offset, and the current time comes from a clock
 * held in one slot under a mutex. A one-letter format is expanded to a pattern for AppendCustom,
 * while longer formats go there directly. Parsing checks the fields before it builds a value from
 * them.
 */
#include "hull/base/time/DateTime.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/base/time/FormatLiteral.h"

namespace hull {

HULL_REGISTER_ENUM(DateTimeKind, Unspecified, Utc, Local);
HULL_REGISTER_ENUM(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

namespace {

constexpr std::int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr std::int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// Days before each month, with the year's total as a thirteenth entry. Month m covers days[m - 1]
// up to but not including days[m], which also gives its length: March is 90 - 59 = 31.
constexpr std::int32_t kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::int32_t kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
// Indexed by the numeric value of DayOfWeek, so the order has to match that enum. Abbreviations
// are the first three letters, here and in kMonthNames.
constexpr const char* kDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

[[noreturn]] void ThrowRange() {
  throw ArgumentError("The date and time is outside the range from 0001-01-01 to 9999-12-31.");
}

std::int64_t CheckTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > DateTime::MaxTicks) ThrowRange();
  return ticks;
}

std::int64_t DateToTicks(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) {
    throw ArgumentError(fmt::format("The date {:04}-{:02}-{:02} does not exist.", year, month, day));
  }
  const std::int32_t* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  // The month was checked above, so both table reads are in bounds.
  if (day < 1 || day > days[month] - days[month - 1]) {
    throw ArgumentError(fmt::format("The date {:04}-{:02}-{:02} does not exist.", year, month, day));
  }
  const std::int64_t y = year - 1;
  // Each earlier year gives 365 days, with a leap day added for every fourth, removed for every
  // hundredth and restored for every four-hundredth. For 1970-01-01 that is 718685 + 492 - 19 + 4
  // = 719162 days, which times kTicksPerDay is UnixEpochTicks.
  const std::int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  return n * kTicksPerDay;
}

// The result is always below one day, so adding it to a DateToTicks result cannot pass MaxTicks.
// Second 60 is refused, so a leap second cannot be expressed.
std::int64_t TimeToTicks(std::int32_t hour, std::int32_t minute, std::int32_t second, std::int32_t millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    throw ArgumentError(
        fmt::format("The time {:02}:{:02}:{:02}.{:03} does not exist.", hour, minute, second, millisecond));
  }
  return ((static_cast<std::int64_t>(hour) * 60 + minute) * 60 + second) * kTicksPerSecond +
         static_cast<std::int64_t>(millisecond) * TimeSpan::TicksPerMillisecond;
}

struct DateParts {
  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
  std::int32_t dayOfYear;
};

// The inverse of DateToTicks: it peels off cycles of 400, 100, 4 and 1 years, which last 146097,
// 36524, 1461 and 365 days. The ticks must already be in range, so the day number is not negative
// and fits 32 bits.
DateParts SplitDate(std::int64_t ticks) {
  auto n = static_cast<std::int32_t>(ticks / kTicksPerDay);
  const std::int32_t y400 = n / 146097;
  n -= y400 * 146097;
  std::int32_t y100 = n / 36524;
  // The last day of a 400-year cycle divides into a century too many: for 2000-12-31 n is 146096,
  // and 146096 / 36524 is 4. It belongs to the fourth century, index 3.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  const std::int32_t y4 = n / 1461;
  n -= y4 * 1461;
  std::int32_t y1 = n / 365;
  // The same correction for the last day of a leap year, where n is 1460 and 1460 / 365 is 4.
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  DateParts parts{};
  parts.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  parts.dayOfYear = n + 1;
  // An index of 3 is a year divisible by four. With y4 at 24 it is also a century year, which is
  // leap only in the last century of the cycle: 2000 is, 1900 is not.
  const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
  const std::int32_t* days = leap ? kDaysToMonth366 : kDaysToMonth365;
  // No month is longer than 31 days, so dividing by 32 never guesses too late a month and the loop
  // only has to step forward. For n = 59 in a common year the guess is 2, the loop moves to 3, and
  // the date is March 1.
  std::int32_t m = (n >> 5) + 1;
  while (n >= days[m]) ++m;
  parts.month = m;
  parts.day = n - days[m - 1] + 1;
  return parts;
}

// Rounds toward negative infinity, where plain division rounds toward zero. With b = 10000000, a =
// -1 gives -1 rather than 0, so times just before 1970 fall in the second before it.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// The local zone's offset from UTC at a UTC instant, in ticks.
std::int64_t OffsetAtUtc(std::int64_t utcTicks) {
  const auto seconds = static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::UnixEpochTicks, kTicksPerSecond));
  std::tm local{};
  // If the C library cannot convert the instant, local time is treated as equal to UTC.
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

// The offset that applies to a local wall-clock time: the offset at the instant it names. In a gap
// or an overlap of daylight saving this settles on one of the two candidate offsets.
std::int64_t OffsetAtLocal(std::int64_t localTicks) {
  // The first lookup reads the local time as if it were UTC, which can land on the wrong side of a
  // change. Take a zone going from -5 to -4 hours at 07:00 UTC: for 04:00 local the guess is -5,
  // the second lookup is at 09:00 UTC, and the answer is -4.
  const std::int64_t guess = OffsetAtUtc(localTicks);
  return OffsetAtUtc(localTicks - guess);
}

// Lets zone conversions near either end of the range stop at the limit instead of throwing.
std::int64_t Clamp(std::int64_t ticks) {
  return ticks < 0 ? 0 : ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks;
}

class RealClock : public ISystemClock {
 public:
  std::int64_t UtcNowTicks() const override {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds, hence the division by 100.
    return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
  }
};

// The mutex guards the pointer, which stays null until the first SystemClock::Get or after null is
// installed.
struct ClockSlot {
  std::mutex mutex;
  std::shared_ptr<ISystemClock> clock;
};

// Deliberately never destroyed: other threads may ask for the time while the process exits.
ClockSlot& Slot() {
  static ClockSlot* slot = new ClockSlot();
  return *slot;
}

void AppendOffset(std::string& out, std::int64_t offsetTicks, int digits) {
  out.push_back(offsetTicks < 0 ? '-' : '+');
  // The sign is already written, so the size is taken first and both hours and minutes come out
  // positive: -3.5 hours is 210 minutes, shown as -03:30.
  const std::int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
  if (digits == 1) {
    fmt::format_to(std::back_inserter(out), "{}", minutes / 60);
  } else if (digits == 2) {
    fmt::format_to(std::back_inserter(out), "{:02}", minutes / 60);
  } else {
    fmt::format_to(std::back_inserter(out), "{:02}:{:02}", minutes / 60, minutes % 60);
  }
}

// An unspecified value is taken as local time here, as in ToUniversalTime.
std::int64_t OffsetOf(const DateTime& value) {
  return value.Kind() == DateTimeKind::Utc ? 0 : OffsetAtLocal(value.Ticks());
}

// Walks the format from left to right, taking either one literal or one run of the same letter at
// each step. The run length picks the form. Text is appended as it goes, so a format found
// malformed halfway leaves earlier output in `out`.
void AppendCustom(std::string& out, const DateTime& value, std::string_view format) {
  auto bad = [&] { throw FormatError(fmt::format("The date and time format '{}' is not valid.", format)); };
  auto padded = [&](std::int64_t number, std::size_t width) {
    fmt::format_to(std::back_inserter(out), "{:0{}}", number, width);
  };
  const DateParts date = SplitDate(value.Ticks());
  const std::int64_t fraction = value.Ticks() % kTicksPerSecond;
  for (std::size_t i = 0; i < format.size();) {
    const detail::LiteralResult literal = detail::TakeFormatLiteral(format, i, out);
    if (literal == detail::LiteralResult::Malformed) bad();
    // The index has already moved past the literal, and the format may end there, so the loop
    // condition has to be tested again before format[i] is read.
    if (literal == detail::LiteralResult::Taken) continue;
    const char ch = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == ch) ++run;
    switch (ch) {
      case 'y':
        if (run == 1) {
          padded(date.year % 100, 1);
        } else if (run == 2) {
          padded(date.year % 100, 2);
        } else {
          // The run is a minimum width, so the year is padded but never cut: year 2024 gives 2024
          // for both yyy and yyyy.
          padded(date.year, run);
        }
        break;
      case 'M':
        if (run <= 2) {
          padded(date.month, run);
        } else {
          std::string_view name = kMonthNames[date.month - 1];
          out.append(run == 3 ? name.substr(0, 3) : name);
        }
        break;
      case 'd':
        if (run <= 2) {
          padded(date.day, run);
        } else {
          std::string_view name = kDayNames[static_cast<int>(value.DayOfWeek())];
          out.append(run == 3 ? name.substr(0, 3) : name);
        }
        break;
      case 'h': {
        const std::int32_t hour = value.Hour() % 12;
        // Hours 0 and 12 both show as 12. Runs longer than two act like two.
        padded(hour == 0 ? 12 : hour, std::min<std::size_t>(run, 2));
        break;
      }
      case 'H':
        padded(value.Hour(), std::min<std::size_t>(run, 2));
        break;
      case 'm':
        padded(value.Minute(), std::min<std::size_t>(run, 2));
        break;
      case 's':
        padded(value.Second(), std::min<std::size_t>(run, 2));
        break;
      case 'f':
      case 'F': {
        if (run > 7) bad();
        std::int64_t digits = fraction;
        // The fraction has seven digits, so dividing once for each place not asked for cuts it
        // without rounding: 1234567 with fff gives 123.
        for (std::size_t k = run; k < 7; ++k) digits /= 10;
        std::size_t width = run;
        if (ch == 'F') {
          // F drops trailing zeros: 1200000 with FFF is first cut to 120, then shown as 12. The
          // width shrinks along with the digits so that leading zeros survive.
          while (width > 0 && digits % 10 == 0) {
            digits /= 10;
            --width;
          }
          if (width == 0) {
            // Nothing to show: the point before it goes too.
            if (!out.empty() && out.back() == '.') out.pop_back();
            break;
          }
        }
        padded(digits, width);
        break;
      }
      case 't':
        if (run == 1) {
          out.push_back(value.Hour() < 12 ? 'A' : 'P');
        } else {
          out.append(value.Hour() < 12 ? "AM" : "PM");
        }
        break;
      case 'z':
        AppendOffset(out, OffsetOf(value), static_cast<int>(std::min<std::size_t>(run, 3)));
        break;
      case 'K':
        // K is written once per letter in the run, and an unspecified value writes nothing.
        for (std::size_t k = 0; k < run; ++k) {
          if (value.Kind() == DateTimeKind::Utc) out.push_back('Z');
          if (value.Kind() == DateTimeKind::Local) AppendOffset(out, OffsetAtLocal(value.Ticks()), 3);
        }
        break;
      default:
        // Other characters, such as ':' and '/', stand for themselves.
        out.append(format.substr(i, run));
        break;
    }
    i += run;
  }
}

// Reads exactly `count` digits at `i`.
bool ReadDigits(std::string_view text, std::size_t& i, std::size_t count, std::int32_t& value) {
  // The index moves only on success, but `value` may hold a partial number after a failure.
  if (i + count > text.size()) return false;
  value = 0;
  for (std::size_t k = 0; k < count; ++k) {
    char c = text[i + k];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  i += count;
  return true;
}

// Moves past the character only when it matches, so it also serves to skip an optional one.
bool Expect(std::string_view text, std::size_t& i, char c) {
  if (i >= text.size() || text[i] != c) return false;
  ++i;
  return true;
}

}  // namespace

// The public constructor checks the ticks. The private one with the extra int does not, so its
// callers must ensure the range themselves.
DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(CheckTicks(ticks)), kind_(kind) {}

DateTime::DateTime(std::int32_t year, std::int32_t month, std::int32_t day, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day)), kind_(kind) {}

DateTime::DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
                   std::int32_t second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
                   std::int32_t second, std::int32_t millisecond, DateTimeKind kind)
    : ticks_(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, millisecond)), kind_(kind) {}

DateTime DateTime::UtcNow() {
  // The checked constructor is used because an installed clock can return any number.
  return DateTime(SystemClock::Get()->UtcNowTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
  return Now().Date();
}

bool DateTime::IsLeapYear(std::int32_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::int32_t DateTime::DaysInMonth(std::int32_t year, std::int32_t month) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) {
    throw ArgumentError(fmt::format("There is no month {} in year {}.", month, year));
  }
  const std::int32_t* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  // The limits are tested in seconds, before the multiplication, which could otherwise overflow.
  if (seconds < -UnixEpochTicks / kTicksPerSecond || seconds > (MaxTicks - UnixEpochTicks) / kTicksPerSecond) {
    ThrowRange();
  }
  return DateTime(UnixEpochTicks + seconds * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  constexpr std::int64_t perMs = TimeSpan::TicksPerMillisecond;
  if (milliseconds < -UnixEpochTicks / perMs || milliseconds > (MaxTicks - UnixEpochTicks) / perMs) ThrowRange();
  return DateTime(UnixEpochTicks + milliseconds * perMs, DateTimeKind::Utc);
}

std::int64_t DateTime::ToUnixSeconds() const {
  // Floor division makes half a second before 1970 come out as -1, not 0.
  return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, kTicksPerSecond);
}

std::int64_t DateTime::ToUnixMilliseconds() const {
  return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

std::int32_t DateTime::Year() const {
  return SplitDate(ticks_).year;
}
std::int32_t DateTime::Month() const {
  return SplitDate(ticks_).month;
}
std::int32_t DateTime::Day() const {
  return SplitDate(ticks_).day;
}
// Adding 1 lines day 0 up with Monday, since Sunday is 0. For 1970-01-01, 719163 % 7 is 4, a
// Thursday.
hull::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<hull::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}
std::int32_t DateTime::DayOfYear() const {
  return SplitDate(ticks_).dayOfYear;
}

DateTime DateTime::Add(TimeSpan span) const {
  return AddTicks(span.Ticks());
}

DateTime DateTime::operator-(TimeSpan span) const {
  // The smallest 64-bit value has no positive counterpart, so it is refused before the negation.
  if (span.Ticks() == INT64_MIN) ThrowRange();
  return AddTicks(-span.Ticks());
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Both limits are compared by subtracting from known values, because adding first could
  // overflow. The check also allows the unchecked constructor below.
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) ThrowRange();
  return DateTime(ticks_ + ticks, kind_, 0);
}

// A NaN, or an amount too long for a TimeSpan, throws from FromDays before the date range is
// looked at. The other fractional Add methods work alike.
DateTime DateTime::AddDays(double days) const {
  return Add(TimeSpan::FromDays(days));
}
DateTime DateTime::AddHours(double hours) const {
  return Add(TimeSpan::FromHours(hours));
}
DateTime DateTime::AddMinutes(double minutes) const {
  return Add(TimeSpan::FromMinutes(minutes));
}
DateTime DateTime::AddSeconds(double seconds) const {
  return Add(TimeSpan::FromSeconds(seconds));
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
  return Add(TimeSpan::FromMilliseconds(milliseconds));
}

DateTime DateTime::AddMonths(std::int32_t months) const {
  // A shift beyond 10000 years always leaves the range, and refusing it here keeps the 32-bit sums
  // below from overflowing.
  if (months < -120000 || months > 120000) ThrowRange();
  const DateParts date = SplitDate(ticks_);
  // A month index counted from January of the starting year, negative for earlier years.
  const std::int32_t i = date.month - 1 + months;
  std::int32_t year = date.year;
  std::int32_t month = 0;
  if (i >= 0) {
    month = i % 12 + 1;
    year += i / 12;
  } else {
    // Division rounds toward zero, so negative indexes need their own formulas. One month before
    // January gives i = -1, hence month 12 and year - 1; i = -12 gives month 1 and year - 1.
    month = 12 + (i + 1) % 12;
    year += (i - 11) / 12;
  }
  // Has to come before DaysInMonth, which would report a bad year with a different message.
  if (year < 1 || year > 9999) ThrowRange();
  // January 31 plus one month in 2023 becomes February 28.
  const std::int32_t day = std::min(date.day, DaysInMonth(year, month));
  return DateTime(DateToTicks(year, month, day) + ticks_ % kTicksPerDay, kind_, 0);
}

DateTime DateTime::AddYears(std::int32_t years) const {
  // Keeps years * 12 within the limit AddMonths accepts.
  if (years < -10000 || years > 10000) ThrowRange();
  return AddMonths(years * 12);
}

// An unspecified value is taken as UTC here but as local time in ToUniversalTime, so converting it
// there and back can shift it.
DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(Clamp(ticks_ + OffsetAtUtc(ticks_)), DateTimeKind::Local, 0);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(Clamp(ticks_ - OffsetAtLocal(ticks_)), DateTimeKind::Utc, 0);
}

// `value` is written only on success. Malformed text and dates that do not exist return false
// rather than throw.
bool DateTime::TryParseIso8601(std::string_view text, DateTime& value) {
  std::size_t i = 0;
  std::int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, i, 4, year) || !Expect(text, i, '-') || !ReadDigits(text, i, 2, month) ||
      !Expect(text, i, '-') || !ReadDigits(text, i, 2, day)) {
    return false;
  }
  // The tests before DaysInMonth keep it from throwing. Four digits cannot exceed 9999, so the
  // year needs no upper test.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  std::int64_t fraction = 0;
  bool hasOffset = false;
  bool utc = false;
  std::int64_t offset = 0;
  if (i < text.size()) {
    if (text[i] != 'T' && text[i] != 't' && text[i] != ' ') return false;
    ++i;
    if (!ReadDigits(text, i, 2, hour) || !Expect(text, i, ':') || !ReadDigits(text, i, 2, minute)) return false;
    if (Expect(text, i, ':')) {
      if (!ReadDigits(text, i, 2, second)) return false;
      if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        std::size_t digits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
          // Places past the seventh are below a tick and are dropped.
          if (digits < 7) fraction = fraction * 10 + (text[i] - '0');
        }
        if (digits == 0) return false;
        // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5000000.
        for (; digits < 7; ++digits) fraction *= 10;
      }
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    if (i < text.size()) {
      if (text[i] == 'Z' || text[i] == 'z') {
        utc = true;
        ++i;
      } else if (text[i] == '+' || text[i] == '-') {
        const bool negative = text[i++] == '-';
        std::int32_t offsetHours = 0, offsetMinutes = 0;
        if (!ReadDigits(text, i, 2, offsetHours)) return false;
        if (i < text.size()) {
          // The result is ignored because the colon is optional.
          Expect(text, i, ':');
          if (!ReadDigits(text, i, 2, offsetMinutes)) return false;
        }
        if (offsetHours > 14 || offsetMinutes > 59) return false;
        offset = (offsetHours * 60 + offsetMinutes) * TimeSpan::TicksPerMinute;
        if (negative) offset = -offset;
        hasOffset = true;
      }
    }
    // Rejects whatever follows a complete date and time.
    if (i != text.size()) return false;
  }
  // The fields were checked above, so neither call throws, and the fraction is under a second, so
  // the sum stays within MaxTicks.
  const std::int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second, 0) + fraction;
  if (utc) {
    value = DateTime(ticks, DateTimeKind::Utc, 0);
  } else if (hasOffset) {
    // The offset is local minus UTC, so it is subtracted: 12:00+02:00 is 10:00 UTC. Near the ends
    // of the range this can fall outside, which counts as a failed parse.
    const std::int64_t utcTicks = ticks - offset;
    if (utcTicks < 0 || utcTicks > MaxTicks) return false;
    value = DateTime(utcTicks, DateTimeKind::Utc, 0).ToLocalTime();
  } else {
    value = DateTime(ticks, DateTimeKind::Unspecified, 0);
  }
  return true;
}

DateTime DateTime::ParseIso8601(std::string_view text) {
  DateTime value;
  if (!TryParseIso8601(text, value)) {
    throw FormatError(fmt::format("The text '{}' is not an ISO 8601 date and time.", text.substr(0, 64)));
  }
  return value;
}

std::string DateTime::ToString() const {
  std::string out;
  FormatValue(out, *this, {});
  return out;
}

std::string DateTime::ToString(std::string_view format) const {
  std::string out;
  FormatValue(out, *this, format);
  return out;
}

void FormatValue(std::string& out, const DateTime& value, std::string_view spec) {
  // A lone letter is a standard format. To use one as a custom specifier it takes a leading '%',
  // as in "%d", which makes the text two characters long.
  if (spec.size() > 1) {
    AppendCustom(out, value, spec);
    return;
  }
  DateTime shown = value;
  std::string_view pattern;
  switch (spec.empty() ? 'G' : spec[0]) {
    case 'd':
      pattern = "MM/dd/yyyy";
      break;
    case 'D':
      pattern = "dddd, dd MMMM yyyy";
      break;
    case 'f':
      pattern = "dddd, dd MMMM yyyy HH:mm";
      break;
    case 'F':
      pattern = "dddd, dd MMMM yyyy HH:mm:ss";
      break;
    case 'g':
      pattern = "MM/dd/yyyy HH:mm";
      break;
    case 'G':
      pattern = "MM/dd/yyyy HH:mm:ss";
      break;
    case 'M':
    case 'm':
      pattern = "MMMM dd";
      break;
    case 'o':
    case 'O':
      pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
      break;
    case 'r':
    case 'R':
      // GMT is quoted because its M would otherwise print the month.
      pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
      break;
    case 's':
      pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
      break;
    case 't':
      pattern = "HH:mm";
      break;
    case 'T':
      pattern = "HH:mm:ss";
      break;
    case 'u':
      pattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
      break;
    case 'U':
      // Only this format converts the value; the others show its ticks as they stand.
      shown = value.ToUniversalTime();
      pattern = "dddd, dd MMMM yyyy HH:mm:ss";
      break;
    case 'y':
    case 'Y':
      pattern = "yyyy MMMM";
      break;
    default:
      throw FormatError(fmt::format("The date and time format '{}' is not valid.", spec));
  }
  AppendCustom(out, shown, pattern);
}

void SystemClock::Set(std::shared_ptr<ISystemClock> clock) {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  slot.clock = std::move(clock);
}

// The real clock is created on first use, under the lock. The caller gets shared ownership, so a
// clock replaced by Set meanwhile stays alive while it is being read.
std::shared_ptr<ISystemClock> SystemClock::Get() {
  auto& slot = Slot();
  std::lock_guard lock(slot.mutex);
  if (!slot.clock) slot.clock = std::make_shared<RealClock>();
  return slot.clock;
}

}  // namespace hull
