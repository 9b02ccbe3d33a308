/*
 * Formats, parses, measures and cuts texts, with many public methods being thin fronts over a few
 * file-local helpers. Formatting writes into a buffer lent by ScratchText from a per-thread stack
 * and returns a copy, so nested formatting leaves the outer text alone. Number texts with units
 * end in UnitText, which expects bare digits; separated texts go through Split and, for numbers,
 * Parse; width limits go through CutToWidth with one rule per kind. The state kept here between
 * calls is that buffer stack and the integer-text cache held by Globals, which is used without a
 * lock.
 */
#include "hull/core/strings/StringHelper.h"

#include <cmath>
#include <deque>
#include <exception>

#include "hull/base/error/Error.h"
#include "hull/base/format/Parse.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/base/text/Text.h"
#include "hull/core/log/LogHelper.h"
#include "hull/core/strings/NumUnitHelper.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/log/Log.h"

namespace hull {

HULL_REGISTER_ENUM(StringHelper::SplitType, ASCII, GB, Unicode, UTF8);

namespace detail {

namespace {
constexpr std::size_t kScratchCapacity = 1024;

struct ScratchStack {
  std::deque<std::string> texts;  // a deque keeps the outer buffers in place as it grows
  // The number of buffers in use. Those at this index and above are free for the next ScratchText,
  // so buffers must be given back in reverse order of taking, as scoped objects do.
  std::size_t depth = 0;
};
thread_local ScratchStack scratch;
}  // namespace

ScratchText::ScratchText() {
  // A new buffer is made only when nesting goes deeper than before on this thread; otherwise an
  // earlier one is taken again with the capacity it has grown to.
  if (scratch.depth == scratch.texts.size()) scratch.texts.emplace_back().reserve(kScratchCapacity);
  text_ = &scratch.texts[scratch.depth++];
  text_->clear();
}

ScratchText::~ScratchText() {
  // The text stays in its buffer until the next taker clears it. This also runs when formatting
  // throws, so a failed format doesn't hold on to its buffer.
  --scratch.depth;
}

}  // namespace detail

namespace {

// A type of its own, because Globals::Get finds the cache by type.
struct IntTexts {
  std::unordered_map<std::int32_t, std::string> texts;
};

template <class T>
std::vector<T> ParseParts(std::string_view str, char separator) {
  std::vector<T> result;
  if (str.empty()) return result;
  // An empty part becomes a zero without reaching Parse: "3||5" gives 3, 0, 5.
  for (const std::string& part : text::Split(str, separator)) result.push_back(part.empty() ? T{} : Parse<T>(part));
  return result;
}

// The unit text of a run of decimal digits without a sign.
std::string UnitText(std::string_view digits) {
  const auto n = static_cast<std::int32_t>(digits.size());
  // Counts the thousands groups after the first. An exact multiple of three gives one back, so
  // that the head keeps three digits instead of none: 6 digits give 2 - 1 = 1 and a head of 3,
  // while 7 give 2 and a head of 1.
  const std::int32_t unit = n / 3 - (n % 3 == 0 ? 1 : 0);
  if (unit <= 0) return std::string(digits);
  const auto head = static_cast<std::size_t>(n - 3 * unit);
  std::string out(digits.substr(0, head));
  out.push_back('.');
  // A unit above 0 means at least four digits, so there is a digit after the head. For "12345" the
  // head is "12", this digit is "3" and the result is "12.3k".
  out.push_back(digits[head]);
  out += NumUnitHelper::GetUnit(unit);
  return out;
}

// The sign is passed apart from the digits because UnitText counts characters, and a "-" among
// them would shift the groups.
std::string SignedUnitText(bool negative, std::string_view digits) {
  return negative ? "-" + UnitText(digits) : UnitText(digits);
}

template <class T>
std::string FloatingKMB(T value, std::string_view format) {
  // The finite check must stay: NaN compares false with 1000 and infinity is above it, so both
  // would otherwise reach UnitText as words instead of digits.
  if (!std::isfinite(value) || std::fabs(value) < T(1000)) return ToString(value, format);
  // "f0" leaves only whole digits for UnitText: -1500.0 becomes "1500" here and "-1.5k" in the
  // end.
  return SignedUnitText(value < 0, ToString(std::fabs(value), "f0"));
}

bool InCjkRange(char32_t c) {
  return c >= 0x4E00 && c <= 0x9FA5;
}

// Cuts `text` before the first character whose width would take the sum past `limit`. `wide` tells
// from the code point and its UTF-8 bytes whether a character counts 2.
template <class Wide>
std::string CutToWidth(std::string_view text, std::int32_t limit, Wide wide) {
  // With a limit of 3 and multi-byte characters counting 2, "ab中c" sums to 1, 2, 4 and is cut to
  // "ab"; the narrow "c" after the cut is not tried. A limit of 0 or less gives an empty text.
  std::int64_t sum = 0;
  const text::CodePoints points(text);
  for (auto it = points.begin(); it != points.end(); ++it) {
    const std::size_t start = it.Offset();
    // The offset of the following character marks where this one ends, so the slice holds all its
    // bytes and a cut falls between characters.
    auto next = it;
    ++next;
    const std::string_view bytes = text.substr(start, next.Offset() - start);
    sum += wide(*it, bytes) ? 2 : 1;
    if (sum > limit) return std::string(text.substr(0, start));
  }
  return std::string(text);
}

std::vector<std::byte> BytesOf(std::string_view str) {
  const auto* first = reinterpret_cast<const std::byte*>(str.data());
  // The braces pick the constructor from two iterators, as a pointer doesn't convert to std::byte.
  return {first, first + str.size()};
}

}  // namespace

void StringHelper::CheckFormat(NullableText format) {
  if (format.IsMissing()) throw NullError("Format is invalid.");
}

std::string StringHelper::FormatOneOrFallback(std::string_view format, const FormatArgument& arg) {
  detail::ScratchText scratch;
  std::string& out = scratch.Text();
  try {
    detail::FormatComposite(out, format, std::span<const FormatArgument>(&arg, 1));
    // `out` refers to the lent buffer, so this returns a copy and the buffer keeps its capacity.
    return out;
  } catch (const std::exception&) {
  }
  std::string line = "无法紧接,\n";
  line += format;
  line += " => ";
  try {
    // The argument is written with an empty spec, which may work where the spec in `format`
    // failed. The inner try keeps a second failure from leaving this method, so the log line is
    // still written.
    arg.append(line, arg.value, {});
  } catch (const std::exception&) {
    // The argument can't give its text either; the line says what it can.
  }
  engine::Log::Error(line);
  return std::string(format);
}

std::string StringHelper::FormatList(std::string_view format, std::span<const FormatArgument> args) {
  detail::ScratchText scratch;
  detail::FormatComposite(scratch.Text(), format, args);
  return scratch.Text();
}

std::string StringHelper::FormatS(NullableText format, std::span<const FormatArgument> args) {
  CheckFormat(format);
  return FormatList(format.View(), args);
}

std::string StringHelper::FormatS(NullableText format, std::nullptr_t) {
  // There is no CheckFormat here, so a missing format doesn't throw, and items such as "{0}" stay
  // as they are.
  return std::string(format.View());
}

std::string StringHelper::Combine(std::span<const FormatArgument> args) {
  detail::ScratchText scratch;
  for (const FormatArgument& arg : args) arg.append(scratch.Text(), arg.value, {});
  return scratch.Text();
}

std::unordered_map<std::int32_t, std::string>& StringHelper::IntToStringDict() {
  return Globals::Get<IntTexts>().texts;
}

std::string StringHelper::IntToString(std::int32_t value) {
  auto& texts = IntToStringDict();
  auto found = texts.find(value);
  if (found == texts.end()) found = texts.emplace(value, std::to_string(value)).first;
  return found->second;
}

std::string StringHelper::ToKMB(std::int32_t value) {
  return ToKMB(static_cast<std::int64_t>(value));
}

std::string StringHelper::ToKMB(std::int64_t value) {
  // Negating as unsigned keeps the lowest 64-bit value defined: its magnitude 9223372036854775808
  // has no signed 64-bit form.
  const std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return SignedUnitText(value < 0, std::to_string(magnitude));
}

std::string StringHelper::ToKMB(float value, std::string_view format) {
  return FloatingKMB(value, format);
}

std::string StringHelper::ToKMB(double value, std::string_view format) {
  return FloatingKMB(value, format);
}

// Takes the decimal text of a big integer from the template in the header. The leading "-" is cut
// off before the digits are counted.
std::string StringHelper::ToKMB(const std::string& str) {
  if (!str.empty() && str.front() == '-') return SignedUnitText(true, std::string_view(str).substr(1));
  return UnitText(str);
}

std::vector<std::int32_t> StringHelper::ToIntArr(std::string_view str, char single) {
  return ParseParts<std::int32_t>(str, single);
}

std::vector<std::int64_t> StringHelper::ToLongArr(std::string_view str, char single) {
  return ParseParts<std::int64_t>(str, single);
}

std::vector<float> StringHelper::ToFloatArr(std::string_view str, char single) {
  return ParseParts<float>(str, single);
}

std::vector<std::string> StringHelper::ToStringArr(std::string_view str, char single) {
  if (str.empty()) return {};
  return text::Split(str, single);
}

std::vector<std::vector<std::int32_t>> StringHelper::ToIntArrs(std::string_view str, char single0, char single1) {
  std::vector<std::vector<std::int32_t>> result;
  // The outer split keeps empty parts, and the inner one turns them into empty arrays: "1_2||3"
  // gives {1, 2}, {}, {3}.
  for (const std::string& part : ToStringArr(str, single0)) result.push_back(ToIntArr(part, single1));
  return result;
}

std::vector<std::vector<std::string>> StringHelper::ToStringArrs(std::string_view str, char single0, char single1) {
  std::vector<std::vector<std::string>> result;
  for (const std::string& part : ToStringArr(str, single0)) result.push_back(ToStringArr(part, single1));
  return result;
}

std::vector<std::string> StringHelper::ToStrList(std::string_view str, char single) {
  return ToStringArr(str, single);
}

std::vector<std::string> StringHelper::ToStrList(std::string_view str, std::string_view single) {
  if (str.empty()) return {};
  return text::Split(str, single);
}

std::vector<std::int32_t> StringHelper::ToIntList(std::string_view str, char single) {
  return ToIntArr(str, single);
}

std::vector<std::int64_t> StringHelper::ToLongList(std::string_view str, char single) {
  return ToLongArr(str, single);
}

std::vector<float> StringHelper::ToFloatList(std::string_view str, char single) {
  return ToFloatArr(str, single);
}

glm::vec3 StringHelper::ToVector3(std::string_view str, char sigle) {
  // All parts are parsed before the count is checked, so a bad fourth part throws although only
  // three are used. An empty part reads as 0: "1,,3" gives (1, 0, 3).
  const std::vector<float> parts = ToFloatArr(str, sigle);
  if (parts.size() < 3) throw IndexError("The text has fewer than three parts.");
  return {parts[0], parts[1], parts[2]};
}

glm::vec3 StringHelper::StrToVector3(std::string_view str) {
  try {
    const std::vector<std::string> parts = ToStringArr(str, ',');
    // Thrown inside the try so that too few parts end in the same log line and zero vector as a
    // bad number. Parts after the third are not parsed.
    if (parts.size() < 3) throw IndexError("The text has fewer than three parts.");
    return {static_cast<float>(Parse<std::int32_t>(parts[0])), static_cast<float>(Parse<std::int32_t>(parts[1])),
            static_cast<float>(Parse<std::int32_t>(parts[2]))};
  } catch (const Error& error) {
    LogHelper::LogError(std::string_view(error.what()));
    return {0.0f, 0.0f, 0.0f};
  }
}

glm::ivec2 StringHelper::StrToVector2(std::string_view str, char sp) {
  const std::vector<std::string> parts = ToStringArr(str, sp);
  if (parts.size() < 2) return {0, 0};
  return {Parse<std::int32_t>(parts[0]), Parse<std::int32_t>(parts[1])};
}

glm::ivec3 StringHelper::Str2Vector3Int(std::string_view strX, std::string_view strY, std::string_view strZ) {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
  // Stops at the first text that fails, when earlier values may already be set; the failure path
  // therefore returns explicit zeros instead of x, y and z.
  if (TryParse(strX, x) && TryParse(strY, y) && TryParse(strZ, z)) return {x, y, z};
  engine::Log::Error("转换错误");
  return {0, 0, 0};
}

std::string StringHelper::GetSplitName(std::string_view text, SplitType checkType, std::int32_t checkLength) {
  switch (checkType) {
    case SplitType::ASCII:
      return SplitNameByASCII(text, checkLength);
    case SplitType::GB:
      return SplitNameByGB(text, checkLength);
    case SplitType::Unicode:
      return SplitNameByUnicode(text, checkLength);
    case SplitType::UTF8:
      return SplitNameByUTF8(text, checkLength);
  }
  // Reached only by a value cast to SplitType that names none of the four kinds.
  return {};
}

std::string StringHelper::SplitNameByASCII(std::string_view temp, std::int32_t checkLength) {
  return CutToWidth(temp, checkLength, [](char32_t c, std::string_view) { return c > 0x7F || c == U'?'; });
}

std::string StringHelper::SplitNameByGB(std::string_view temp, std::int32_t checkLength) {
  return CutToWidth(temp, checkLength, [](char32_t, std::string_view bytes) { return bytes.size() > 1; });
}

std::string StringHelper::SplitNameByUnicode(std::string_view temp, std::int32_t checkLength) {
  return CutToWidth(temp, checkLength, [](char32_t c, std::string_view) { return c >= 256; });
}

std::string StringHelper::SplitNameByUTF8(std::string_view temp, std::int32_t checkLength) {
  // This width rule also logs, once for each character up to and including the one that goes past
  // the limit.
  return CutToWidth(temp, checkLength, [temp](char32_t, std::string_view bytes) {
    std::string line = "[";
    line += temp;
    line += "]";
    for (char byte : bytes) {
      auto value = static_cast<unsigned char>(byte);
      std::string bits;
      do {
        // Bits come out lowest first, so each goes in at the front: "a" (97) gives 1100001,
        // without leading zeros. The do loop lets a zero byte still give "0".
        bits.insert(bits.begin(), static_cast<char>('0' + (value & 1)));
        value >>= 1;
      } while (value != 0);
      line += bits;
      line += "  ";
    }
    engine::Log::Info(line);
    engine::Log::Info("字节数=" + std::to_string(bytes.size()));
    return bytes.size() > 1;
  });
}

bool StringHelper::CheckLength(std::string_view str, std::int32_t minLength, std::int32_t maxLength) {
  auto n = static_cast<std::int64_t>(text::Utf16Length(str));
  for (char32_t c : text::CodePoints(str)) {
    // Characters in this range take one UTF-16 unit, so one more makes them count 2: "ab中" is 3 +
    // 1 = 4. A character outside the basic plane already counts 2 through its two units.
    if (InCjkRange(c)) ++n;
  }
  return minLength <= n && n <= maxLength;
}

bool StringHelper::CheckSingle(std::string_view str) {
  if (str.empty()) return false;
  for (char32_t c : text::CodePoints(str)) {
    const bool ok =
        InCjkRange(c) || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
    if (!ok) return false;
  }
  return true;
}

std::string StringHelper::RemoveUBB(std::string_view str) {
  detail::ScratchText scratch;
  std::string& out = scratch.Text();
  std::size_t at = 0;
  while (at < str.size()) {
    const std::size_t open = str.find('[', at);
    if (open == std::string_view::npos) break;
    // The nearest "]" closes the tag, even past another "[": "a[b[c]d" gives "ad". A "]" with no
    // "[" before it stays in the text.
    const std::size_t close = str.find(']', open + 1);
    if (close == std::string_view::npos) break;  // an unclosed tag is kept as text
    out += str.substr(at, open - at);
    at = close + 1;
  }
  if (at < str.size()) out += str.substr(at);
  return out;
}

std::vector<std::byte> StringHelper::ToBytes(std::string_view str) {
  return BytesOf(str);
}

std::vector<std::byte> StringHelper::ToByteArray(std::string_view str) {
  return BytesOf(str);
}

std::vector<std::byte> StringHelper::ToUtf8(std::string_view str) {
  return BytesOf(str);
}

std::vector<std::byte> StringHelper::HexToBytes(std::string_view hexString) {
  // The even count lets the loop read i + 1 without a check of its own. An empty text passes and
  // gives no bytes.
  if (hexString.size() % 2 != 0) {
    throw ArgumentError(Format("The binary key cannot have an odd number of digits: {0}", hexString));
  }
  std::vector<std::byte> bytes;
  bytes.reserve(hexString.size() / 2);
  for (std::size_t i = 0; i < hexString.size(); i += 2) {
    const int high = text::HexDigitValue(hexString[i]);
    const int low = text::HexDigitValue(hexString[i + 1]);
    if (high < 0 || low < 0) {
      throw FormatError(Format("The text '{0}' is not a hexadecimal byte.", hexString.substr(i, 2)));
    }
    // Two digit values of at most 15 give at most 255, so the result fits a byte: "F3" is 15 * 16
    // + 3 = 243.
    bytes.push_back(static_cast<std::byte>(high * 16 + low));
  }
  return bytes;
}

void StringHelper::CopyToClipboard(const std::string& data) {
  engine::Device::Current().SetClipboard(data);
}

}  // namespace hull
