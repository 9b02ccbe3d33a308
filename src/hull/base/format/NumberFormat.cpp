// Number texts in the invariant culture: standard specifiers (a letter and an optional precision)
// and custom patterns. Every number is first turned into its decimal digits; rounding is then done
// on those digits, half away from zero, so that what is shown agrees with the shortest text.

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"

namespace hull::detail {

namespace {

// Shortest digits of a double need at most 17 places, of a 64-bit integer 20.
constexpr int kMaxDigits = 32;
// ParseStandard compares with this after every digit, so its running int stays below 10,000 and
// cannot overflow.
constexpr int kMaxPrecision = 999;

// Significant digits kept when a floating value is shown through "G" or "R" without scientific
// notation, and the digits a custom pattern sees.
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatRoundTripDigits = 9;
// A custom pattern sees fewer digits than "R" shows: 0.30000000000000004 rounds to 15 digits as
// 0.3.
constexpr int kDoubleCustomDigits = 15;
constexpr int kFloatCustomDigits = 7;

enum class Kind { Integer, Float, Double };

// value = 0.d1 d2 d3 ... × 10^scale; no leading or trailing zero digits; zero has no digits.
struct Decimal {
  // Characters '0' to '9' without a terminator; only the first `count` are set.
  char digits[kMaxDigits];
  int count = 0;
  // Place of the decimal point counted from the first digit: 123.45 is 12345 with scale 3, 1200 is
  // 12 with scale 4, 0.00123 is 123 with scale -2.
  int scale = 0;
  bool negative = false;
};

// The scale counts from the front, so dropping zeros at the back leaves the value unchanged. The
// sign stays even when no digit is left, which is why the writers test `count` as well.
void TrimTrailingZeros(Decimal& d) {
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) d.scale = 0;
}

Decimal FromInteger(bool negative, std::uint64_t magnitude) {
  Decimal d;
  d.negative = negative;
  if (magnitude == 0) return d;
  fmt::format_int text(magnitude);
  d.count = static_cast<int>(text.size());
  std::copy_n(text.data(), text.size(), d.digits);
  d.scale = d.count;
  TrimTrailingZeros(d);
  return d;
}

// The shortest digits that read back as the same value of T.
template <class T>
Decimal FromFloating(T value) {
  // fmt writes no terminator here, so the parsing below is bounded by `end`.
  char buffer[64];
  char* end = fmt::format_to(buffer, FMT_COMPILE("{}"), value);
  Decimal d;
  const char* p = buffer;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  int integerDigits = 0;
  bool inFraction = false;
  bool leading = true;
  int leadingZeros = 0;
  for (; p < end && *p != 'e'; ++p) {
    if (*p == '.') {
      inFraction = true;
      continue;
    }
    if (!inFraction) ++integerDigits;
    // Zeros before the first significant digit are counted but not stored, on both sides of the
    // point.
    if (leading && *p == '0') {
      ++leadingZeros;
      continue;
    }
    leading = false;
    d.digits[d.count++] = *p;
  }
  int exponent = 0;
  if (p < end) {
    ++p;
    bool negativeExponent = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; p < end; ++p) exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;
  }
  // "0.00123" has 1 integer digit and 3 leading zeros, giving scale -2; "1.5e+20" has 1 integer
  // digit and exponent 20, giving 21.
  d.scale = integerDigits - leadingZeros + exponent;
  TrimTrailingZeros(d);
  return d;
}

// Keeps the first `pos` digits, rounding half away from zero.
void Round(Decimal& d, int pos) {
  // `pos` may be zero or negative when the first digit lies beyond the last place shown. A
  // negative one never equals `i`, so the value becomes zero.
  int i = 0;
  while (i < pos && i < d.count) ++i;
  // Only the first dropped digit decides. 1.005 to two decimals gives 1.01, although the binary
  // value lies slightly below 1.005. Nines before the cut are dropped, since the carry would turn
  // them into trailing zeros.
  if (i == pos && i < d.count && d.digits[i] >= '5') {
    while (i > 0 && d.digits[i - 1] == '9') --i;
    if (i > 0) {
      d.digits[i - 1]++;
    } else {
      // The carry ran past the first digit: 9.99 kept to two digits becomes 1 with scale 2, that
      // is 10. The same path turns 0.5 at position 0 into 1.
      d.scale++;
      d.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && d.digits[i - 1] == '0') --i;
  }
  d.count = i;
  // A value shown as zero shows no sign.
  if (i == 0) {
    d.scale = 0;
    d.negative = false;
  }
}

// `minDigits` pads with zeros but does not cut: 5 with three digits gives "E+005".
void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool positiveSign) {
  out.push_back(letter);
  if (exponent < 0) {
    out.push_back('-');
    exponent = -exponent;
  } else if (positiveSign) {
    out.push_back('+');
  }
  fmt::format_int text(exponent);
  for (int pad = minDigits - static_cast<int>(text.size()); pad > 0; --pad) out.push_back('0');
  out.append(text.data(), text.size());
}

// Negative zero keeps its flag but has no digits, so it is written without a sign.
void AppendSign(std::string& out, const Decimal& d) {
  if (d.negative && d.count > 0) out.push_back('-');
}

// Does no rounding itself: `maxDigits` only chooses the notation, so a caller that wants fewer
// digits must call Round first.
void AppendGeneral(std::string& out, const Decimal& d, int maxDigits, char exponentLetter) {
  AppendSign(out, d);
  int digPos = d.scale;
  bool scientific = false;
  // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes "1E-05".
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  int k = 0;
  if (digPos > 0) {
    do {
      out.push_back(k < d.count ? d.digits[k++] : '0');
    } while (--digPos > 0);
  } else {
    out.push_back('0');
  }
  // The point appears only when something follows it. For 0.001 the scale is -2, which gives the
  // two zeros before the 1.
  if (k < d.count || digPos < 0) {
    out.push_back('.');
    for (; digPos < 0; ++digPos) out.push_back('0');
    out.append(d.digits + k, static_cast<std::size_t>(d.count - k));
  }
  // The scale assumes the point before the first digit, but one digit has been written ahead of
  // it, hence the minus one.
  if (scientific) AppendExponent(out, d.scale - 1, exponentLetter, 2, true);
}

// Expects digits already rounded to `decimals` places, because any beyond that are simply left
// out. The caller writes the sign.
void AppendFixed(std::string& out, const Decimal& d, int decimals, bool grouped) {
  int digPos = d.scale;
  int k = 0;
  if (digPos > 0) {
    for (int j = 0; j < digPos; ++j) {
      out.push_back(k < d.count ? d.digits[k++] : '0');
      // Counting the integer digits still to come puts the commas right whatever the length: in
      // 1234567 they follow the 1 (six left) and the 4 (three left).
      int remaining = digPos - 1 - j;
      if (grouped && remaining > 0 && remaining % 3 == 0) out.push_back(',');
    }
    digPos = 0;
  } else {
    out.push_back('0');
  }
  if (decimals > 0) {
    out.push_back('.');
    // A negative scale means zeros between the point and the first digit. 0.0012 with four
    // decimals takes two zeros here and leaves two places for "12".
    if (digPos < 0) {
      int zeros = std::min(-digPos, decimals);
      out.append(static_cast<std::size_t>(zeros), '0');
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out.push_back(k < d.count ? d.digits[k++] : '0');
  }
}

void AppendScientific(std::string& out, const Decimal& d, int precision, char letter) {
  AppendSign(out, d);
  int k = 0;
  out.push_back(k < d.count ? d.digits[k++] : '0');
  if (precision > 0) {
    out.push_back('.');
    for (int j = 0; j < precision; ++j) out.push_back(k < d.count ? d.digits[k++] : '0');
  }
  // Zero has scale 0, which would otherwise give an exponent of -1.
  AppendExponent(out, d.count == 0 ? 0 : d.scale - 1, letter, 3, true);
}

// A standard specifier is one ASCII letter and up to three digits of precision (-1 when absent).
bool ParseStandard(std::string_view spec, char& letter, int& precision) {
  // A false result makes the caller read the text as a custom pattern, so "N2x" is a pattern and
  // not an error.
  if (spec.empty()) return false;
  char c = spec[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  precision = -1;
  if (spec.size() == 1) {
    letter = c;
    return true;
  }
  int value = 0;
  for (std::size_t i = 1; i < spec.size(); ++i) {
    if (spec[i] < '0' || spec[i] > '9') return false;
    value = value * 10 + (spec[i] - '0');
    // Thrown as soon as the value passes the limit, before later characters are looked at, so
    // "F1000x" throws too.
    if (value > kMaxPrecision) {
      throw FormatError(
          fmt::format("The precision of the format specifier '{}' is larger than {}.", spec, kMaxPrecision));
    }
  }
  letter = c;
  precision = value;
  return true;
}

[[noreturn]] void ThrowSpecifier(std::string_view spec, Kind kind) {
  throw FormatError(fmt::format("The format specifier '{}' is not valid for {}.", spec,
                                kind == Kind::Integer ? "an integer" : "a floating-point number"));
}

// Start of the pattern section that serves a positive (0), negative (1) or zero (2) value; the first
// section when that one is absent or empty.
std::size_t FindSection(std::string_view format, int section) {
  // The result 0 also tells AppendCustom that no section of its own was found, and so that it must
  // write the minus sign itself.
  if (section == 0) return 0;
  std::size_t i = 0;
  while (i < format.size()) {
    char ch = format[i++];
    // Quoted and escaped characters are skipped so that a ';' inside them does not end a section.
    if (ch == '\'' || ch == '"') {
      while (i < format.size() && format[i] != ch) ++i;
      if (i < format.size()) ++i;
    } else if (ch == '\\') {
      if (i < format.size()) ++i;
    } else if (ch == ';') {
      if (--section != 0) continue;
      // In "0.0;;none" the negative section is empty, so a negative value falls back to the first;
      // zero finds "none".
      if (i < format.size() && format[i] != ';') return i;
      break;
    }
  }
  return 0;
}

bool IsPermille(std::string_view format, std::size_t at) {
  // The sign takes three bytes in UTF-8. Near the end substr returns a shorter piece, which
  // compares unequal.
  return format.substr(at, 3) == "\xE2\x80\xB0";
}

// Works in two passes over one section: the first measures the placeholders, scales and rounds,
// the second writes. `d` is a copy because the first pass changes it.
void AppendCustom(std::string& out, Decimal d, std::string_view format) {
  std::size_t section = FindSection(format, d.count == 0 ? 2 : (d.negative ? 1 : 0));
  const std::size_t size = format.size();
  int digitCount = 0;
  int decimalPos = -1;
  int firstDigit = INT_MAX;
  int lastDigit = 0;
  bool scientific = false;
  bool thousandSeps = false;
  // Runs again only when rounding leaves zero and zero has a section of its own: 0.01 with
  // "0.0;(0.0);none" ends as "none". The second round finds no digits and leaves the loop.
  while (true) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = INT_MAX;
    lastDigit = 0;
    scientific = false;
    thousandSeps = false;
    int thousandPos = -1;
    int thousandCount = 0;
    int scaleAdjust = 0;
    std::size_t src = section;
    while (src < size) {
      char ch = format[src++];
      if (ch == ';') break;
      switch (ch) {
        case '#':
          ++digitCount;
          break;
        case '0':
          // `firstDigit` is the index of the first '0' placeholder, `lastDigit` the index just
          // after the last one.
          if (firstDigit == INT_MAX) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // Between digits it groups; directly before the point (or the end) it divides by 1000.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              // Adjacent commas add up: "0,," divides by a million, so 1234567 shows as "1".
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              // An earlier comma at another place stood between digits, so it groups; the new one
              // may still turn out to scale, as in "#,##0,".
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (src < size && format[src] != ch) ++src;
          if (src < size) ++src;
          break;
        case '\\':
          if (src < size) ++src;
          break;
        case 'E':
        case 'e':
          // An 'E' asks for scientific notation only with a zero after it, directly or behind a
          // sign; otherwise it is plain text.
          if ((src < size && format[src] == '0') ||
              (src + 1 < size && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
            while (++src < size && format[src] == '0') {
            }
            scientific = true;
          }
          break;
        default:
          if (IsPermille(format, src - 1)) {
            scaleAdjust += 3;
            // The first of the three bytes is already consumed.
            src += 2;
          }
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      if (thousandPos == decimalPos) {
        scaleAdjust -= thousandCount * 3;
      } else {
        thousandSeps = true;
      }
    }
    if (d.count > 0) {
      d.scale += scaleAdjust;
      // Scientific output keeps one digit per placeholder. Otherwise the integer digits are kept
      // plus one per placeholder after the point: 3.14159 with "0.00" keeps 1 + 3 - 1 = 3 digits.
      Round(d, scientific ? digitCount : d.scale + digitCount - decimalPos);
      if (d.count == 0) {
        std::size_t zero = FindSection(format, 2);
        if (zero != section) {
          section = zero;
          continue;
        }
      }
    } else {
      d.negative = false;
      d.scale = 0;
    }
    break;
  }

  // Both become positions relative to the point. For "00.0#", `firstDigit` becomes 2, the integer
  // places that must show, and `lastDigit` becomes -1, one forced decimal.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos;
  int adjust;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // `digPos` counts down to 0 at the point. A positive `adjust` is the number of digits without
    // a placeholder, a negative one the placeholders without a digit: 1234 with "00.0" gives 4 and
    // 2, 5 with "000" gives 3 and -2.
    digPos = std::max(d.scale, decimalPos);
    adjust = d.scale - decimalPos;
  }
  // A negative section supplies its own marking, so -5 with "0;(0)" gives "(5)".
  if (d.negative && section == 0 && d.count > 0) out.push_back('-');

  int k = 0;
  bool decimalWritten = false;
  auto groupAfter = [&] {
    // Must run after the digit is written and before `digPos` is lowered: the thousands digit
    // stands at 4, and (4 - 1) % 3 is 0.
    if (thousandSeps && digPos > 1 && (digPos - 1) % 3 == 0) out.push_back(',');
  };
  std::size_t src = section;
  while (src < size) {
    char ch = format[src++];
    if (ch == ';') break;
    // The point counts too, since ".00" has no integer placeholder: 12.5 must give its 12 before
    // the point.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // Integer digits beyond the pattern's placeholders come out before the first of them.
      for (; adjust > 0; --adjust, --digPos) {
        out.push_back(k < d.count ? d.digits[k++] : '0');
        groupAfter();
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char c;
        if (adjust < 0) {
          ++adjust;
          // Places left of the first '0' stay blank: 5 with "#00" gives "05". After the point
          // `digPos` is at most 0, so the zeros in 0.05 are written even for '#'.
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros go on only as far as the last '0': 1.5 with "0.00#"
          // gives "1.50".
          c = k < d.count ? d.digits[k++] : (digPos > lastDigit ? '0' : '\0');
        }
        if (c != '\0') {
          out.push_back(c);
          groupAfter();
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point needs a forced decimal or a remaining digit, so 5 with "0.##" gives "5".
        if (lastDigit < 0 || (decimalPos < digitCount && k < d.count)) {
          out.push_back('.');
          decimalWritten = true;
        }
        break;
      // The first pass has already turned commas into grouping or scaling.
      case ',':
        break;
      case '\'':
      case '"': {
        std::size_t end = format.find(ch, src);
        if (end == std::string_view::npos) {
          throw FormatError(fmt::format("The number format '{}' has a quote that is never closed.", format));
        }
        out.append(format.substr(src, end - src));
        src = end + 1;
        break;
      }
      case '\\':
        if (src >= size) throw FormatError(fmt::format("The number format '{}' ends with a backslash.", format));
        out.push_back(format[src++]);
        break;
      case 'E':
      case 'e': {
        bool positiveSign = false;
        int zeros = 0;
        if (scientific) {
          if (src < size && format[src] == '0') {
            ++zeros;
          } else if (src + 1 < size && format[src] == '+' && format[src + 1] == '0') {
            positiveSign = true;
          } else if (src + 1 < size && format[src] == '-' && format[src + 1] == '0') {
            // The sign shows only when negative.
          } else {
            out.push_back(ch);
            break;
          }
          while (++src < size && format[src] == '0') ++zeros;
          zeros = std::min(zeros, 10);
          // The exponent makes up for the integer placeholders: 12345 gives "1.23E+04" with
          // "0.00E+00" and "12.3E+3" with "00.0E+0".
          AppendExponent(out, d.count == 0 ? 0 : d.scale - decimalPos, ch, zeros, positiveSign);
          // Any later 'E' in the section is then copied as text.
          scientific = false;
        } else {
          out.push_back(ch);
          if (src < size && (format[src] == '+' || format[src] == '-')) out.push_back(format[src++]);
          while (src < size && format[src] == '0') out.push_back(format[src++]);
        }
        break;
      }
      default:
        out.push_back(ch);
        break;
    }
  }
}

void AppendDecimal(std::string& out, Decimal d, std::string_view spec, Kind kind) {
  char letter = '\0';
  int precision = -1;
  if (!ParseStandard(spec, letter, precision)) {
    if (kind == Kind::Double) Round(d, kDoubleCustomDigits);
    if (kind == Kind::Float) Round(d, kFloatCustomDigits);
    AppendCustom(out, d, spec);
    return;
  }
  switch (letter) {
    case 'G':
    case 'g':
    case 'R':
    case 'r': {
      if (kind == Kind::Integer && (letter == 'R' || letter == 'r')) ThrowSpecifier(spec, kind);
      const char exponentLetter = letter == 'g' ? 'e' : 'E';
      // "G0" means the same as "G", and "R" ignores its precision.
      if (precision <= 0 || letter == 'R' || letter == 'r') {
        // With 17 places 1e16 is written out in full, while 1e17 has scale 18 and becomes "1E+17".
        int roundTrip = kind == Kind::Double ? kDoubleRoundTripDigits : kFloatRoundTripDigits;
        int maxDigits = kind == Kind::Integer ? std::max(d.count, d.scale) : std::max(d.count, roundTrip);
        AppendGeneral(out, d, maxDigits, exponentLetter);
      } else {
        Round(d, precision);
        AppendGeneral(out, d, precision, exponentLetter);
      }
      return;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      if (precision < 0) precision = 2;
      // Round counts from the first digit, so the scale is added to the decimals. It may raise the
      // scale, as when 9.999 becomes 10, so the writing must come after it.
      Round(d, d.scale + precision);
      AppendSign(out, d);
      AppendFixed(out, d, precision, letter == 'N' || letter == 'n');
      return;
    }
    case 'E':
    case 'e': {
      if (precision < 0) precision = 6;
      Round(d, precision + 1);
      AppendScientific(out, d, precision, letter);
      return;
    }
    case 'P':
    case 'p': {
      if (precision < 0) precision = 2;
      // Multiplies by 100. Zero is left alone because a scale of 2 would print it as "00".
      if (d.count > 0) d.scale += 2;
      Round(d, d.scale + precision);
      AppendSign(out, d);
      AppendFixed(out, d, precision, true);
      out.append(" %");
      return;
    }
    default:
      ThrowSpecifier(spec, kind);
  }
}

// The sign does not count towards `minDigits`: -5 with 3 gives "-005". A precision of -1 pads
// nothing.
void AppendIntegerText(std::string& out, bool negative, std::uint64_t magnitude, int minDigits) {
  if (negative) out.push_back('-');
  fmt::format_int text(magnitude);
  for (int pad = minDigits - static_cast<int>(text.size()); pad > 0; --pad) out.push_back('0');
  out.append(text.data(), text.size());
}

void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, std::uint64_t bits, int bytes,
                   std::string_view spec) {
  if (spec.empty()) {
    AppendIntegerText(out, negative, magnitude, 1);
    return;
  }
  char letter = '\0';
  int precision = -1;
  if (ParseStandard(spec, letter, precision)) {
    if (letter == 'D' || letter == 'd' || ((letter == 'G' || letter == 'g') && precision <= 0)) {
      AppendIntegerText(out, negative, magnitude, letter == 'D' || letter == 'd' ? precision : 1);
      return;
    }
    // The mask removes the sign-extended bits: -1 in two bytes gives "FFFF". Eight bytes skip it
    // because shifting a 64-bit value by 64 is undefined.
    if (letter == 'X' || letter == 'x') {
      // Negative values show their two's complement in the width of their type.
      std::uint64_t masked = bytes >= 8 ? bits : bits & ((std::uint64_t{1} << (8 * bytes)) - 1);
      char buffer[24];
      char* end = letter == 'X' ? fmt::format_to(buffer, FMT_COMPILE("{:X}"), masked)
                                : fmt::format_to(buffer, FMT_COMPILE("{:x}"), masked);
      for (int pad = precision - static_cast<int>(end - buffer); pad > 0; --pad) out.push_back('0');
      out.append(buffer, end);
      return;
    }
  }
  AppendDecimal(out, FromInteger(negative, magnitude), spec, Kind::Integer);
}

template <class T>
void AppendFloating(std::string& out, T value, std::string_view spec, Kind kind) {
  // NaN and the infinities have no digits for FromFloating to read, so they leave first, and
  // `spec` is not examined for them.
  if (std::isnan(value)) {
    out.append("NaN");
    return;
  }
  if (std::isinf(value)) {
    out.append(value < 0 ? "-Infinity" : "Infinity");
    return;
  }
  Decimal d = FromFloating(value);
  if (spec.empty()) {
    AppendGeneral(out, d, std::max(d.count, kind == Kind::Double ? kDoubleRoundTripDigits : kFloatRoundTripDigits),
                  'E');
    return;
  }
  AppendDecimal(out, d, spec, kind);
}

}  // namespace

void AppendSigned(std::string& out, std::int64_t value, int bytes, std::string_view spec) {
  const bool negative = value < 0;
  const std::uint64_t bits = static_cast<std::uint64_t>(value);
  // Negating in unsigned arithmetic also works for the smallest value, whose magnitude 2^63 does
  // not fit a signed 64-bit integer.
  AppendInteger(out, negative, negative ? ~bits + 1 : bits, bits, bytes, spec);
}

void AppendUnsigned(std::string& out, std::uint64_t value, int bytes, std::string_view spec) {
  AppendInteger(out, false, value, value, bytes, spec);
}

void AppendFloat(std::string& out, float value, std::string_view spec) {
  // The value stays a float, so 0.1f gives the digits "1"; widened to double it would show the
  // digits of its binary error.
  AppendFloating(out, value, spec, Kind::Float);
}

void AppendDouble(std::string& out, double value, std::string_view spec) {
  AppendFloating(out, value, spec, Kind::Double);
}

}  // namespace hull::detail
