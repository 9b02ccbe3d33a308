/*
 * Validates, converts, measures, trims, splits and replaces UTF-8 text. Measuring, truncating and
 * trimming step through the bytes with DecodeUtf8, which yields U+FFFD for malformed input and
 * still moves forward, so those loops end. Conversion to UTF-16 goes through the utf8 library
 * after a validity check, while splitting and replacing search plain bytes. No state is kept
 * between calls; the trimming and truncating functions return views into the caller's text, which
 * must outlive them.
 */
#include "hull/base/text/Text.h"

#include <utf8.h>

#include <iterator>

#include "hull/base/error/Error.h"

namespace hull::text {

namespace {

// Trail bytes have the bit form 10xxxxxx.
bool IsTrail(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Bytes of the sequence a lead byte starts, or 0 when it can't start one.
int SequenceLength(unsigned char lead) {
  // Looks only at the high bits, so 0xC0 still gives 2 and 0xF5 gives 4; DecodeUtf8 rejects such
  // sequences by their decoded value.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 0;
}

bool IsWhiteSpace(char32_t c) {
  // Settles ASCII first: space and U+0009 to U+000D count, the other controls do not.
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

// Start of the code point that ends at `end` (exclusive): steps back over trail bytes to a lead
// whose sequence reaches exactly `end`; a stray byte stands alone.
std::size_t PreviousStart(std::string_view text, std::size_t end) {
  // `end` must be at least 1. In "a" followed by E2 82 AC, end 4 steps back from 3 to 1, and
  // decoding there reaches 4, so 1 is the answer.
  std::size_t start = end - 1;
  // A sequence has at most four bytes, so looking further back is pointless.
  std::size_t limit = end >= 4 ? end - 4 : 0;
  while (start > limit && IsTrail(static_cast<unsigned char>(text[start]))) --start;
  // Decoding moves its position argument, hence the copy. For "a" followed by a stray 0x80,
  // decoding from 0 stops at 1 rather than 2, so the stray byte is returned alone.
  std::size_t probe = start;
  DecodeUtf8(text, probe);
  return probe == end ? start : end - 1;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  return utf8::is_valid(text.begin(), text.end());
}

std::string RepairUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out), kReplacementCharacter);
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // The unchecked conversion does no bounds or validity tests and needs well-formed input, so
  // anything else is repaired first.
  if (IsValidUtf8(text)) {
    utf8::unchecked::utf8to16(text.begin(), text.end(), std::back_inserter(out));
  } else {
    std::string repaired = RepairUtf8(text);
    utf8::unchecked::utf8to16(repaired.begin(), repaired.end(), std::back_inserter(out));
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // Only a high surrogate directly followed by a low one is combined: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. A lone half passes through to AppendUtf8, which replaces it.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    AppendUtf8(out, c);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  // The unchecked append would encode these values as they are, producing invalid UTF-8.
  if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = kReplacementCharacter;
  utf8::unchecked::append(static_cast<std::uint32_t>(codePoint), std::back_inserter(out));
}

// Reads the lead byte without a bounds test, so callers check that `position` is below the size.
// It advances by at least one byte on every path.
char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  const unsigned char lead = bytes[position];
  const int length = SequenceLength(lead);
  if (length == 1) {
    ++position;
    return lead;
  }
  auto bad = [&] {
    // One replacement for the lead and the trail bytes after it, as RepairUtf8 does.
    ++position;
    while (position < size && IsTrail(bytes[position])) ++position;
    return kReplacementCharacter;
  };
  // A byte that can't start a sequence is consumed alone, without the trail bytes after it.
  if (length == 0) {
    ++position;
    return kReplacementCharacter;
  }
  if (position + static_cast<std::size_t>(length) > size) return bad();
  // The mask keeps the lead's payload bits, 0x0F for three bytes. E2 82 AC starts as 0x2, becomes
  // 0x82 and ends as 0x20AC.
  char32_t c = lead & (0xFF >> (length + 1));
  for (int i = 1; i < length; ++i) {
    unsigned char trail = bytes[position + static_cast<std::size_t>(i)];
    if (!IsTrail(trail)) return bad();
    c = (c << 6) | (trail & 0x3F);
  }
  // An overlong form spells a value in more bytes than it needs, as C0 80 does for zero. The shape
  // of the bytes looks right, so only the decoded value shows it.
  const bool overlong = (length == 2 && c < 0x80) || (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return bad();
  position += static_cast<std::size_t>(length);
  return c;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    // Shortcut for ASCII, where one byte is one unit. "a" followed by U+20AC and U+1F600 counts 1
    // + 1 + 2 = 4.
    if (byte < 0x80) {
      ++units;
      ++i;
    } else {
      units += DecodeUtf8(text, i) >= 0x10000 ? 2 : 1;
    }
  }
  return units;
}

std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t next = i;
    std::size_t width = DecodeUtf8(text, next) >= 0x10000 ? 2 : 1;
    // Stops before a character that would not fit whole: "a" and U+1F600 with a limit of 2 give
    // just "a", one unit short of the limit.
    if (units + width > maxUnits) break;
    units += width;
    i = next;
  }
  return text.substr(0, i);
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes of multi-byte sequences lie outside a to z, so they are left untouched.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view TrimStart(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t next = i;
    if (!IsWhiteSpace(DecodeUtf8(text, next))) break;
    i = next;
  }
  return text.substr(i);
}

std::string_view TrimEnd(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    // Walks backwards a whole code point at a time, because white space such as U+3000 takes
    // several bytes.
    std::size_t start = PreviousStart(text, end);
    std::size_t probe = start;
    if (!IsWhiteSpace(DecodeUtf8(text, probe))) break;
    end = start;
  }
  return text.substr(0, end);
}

std::string_view Trim(std::string_view text) {
  return TrimEnd(TrimStart(text));
}

std::string_view Trim(std::string_view text, std::string_view characters) {
  // Scans `characters` once per tested code point, comparing code points rather than bytes. An
  // empty set trims nothing.
  auto isTrimmed = [&](char32_t c) {
    for (char32_t t : CodePoints(characters)) {
      if (t == c) return true;
    }
    return false;
  };
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t next = begin;
    if (!isTrimmed(DecodeUtf8(text, next))) break;
    begin = next;
  }
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t start = PreviousStart(text, end);
    std::size_t probe = start;
    // Keeps `end` from dropping below `begin`, so the length computed at the end can't wrap
    // around.
    if (start < begin || !isTrimmed(DecodeUtf8(text, probe))) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options) {
  // The options are bit flags, so both may be set at once.
  const bool removeEmpty = (static_cast<std::uint8_t>(options) & 1) != 0;
  const bool trim = (static_cast<std::uint8_t>(options) & 2) != 0;
  std::vector<std::string> pieces;
  auto add = [&](std::string_view piece) {
    // Trimming comes first, so a piece of nothing but white space counts as empty for the next
    // test.
    if (trim) piece = Trim(piece);
    if (removeEmpty && piece.empty()) return;
    pieces.emplace_back(piece);
  };
  // An empty separator would be found at `start` each time without advancing, and the loop below
  // would not end.
  if (separator.empty()) {
    add(text);
    return pieces;
  }
  std::size_t start = 0;
  while (true) {
    std::size_t found = text.find(separator, start);
    if (found == std::string_view::npos) break;
    add(text.substr(start, found - start));
    start = found + separator.size();
  }
  // The tail is added even when empty: "a,b," gives "a", "b" and "" unless empty pieces are
  // removed.
  add(text.substr(start));
  return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options) {
  // The view refers to the local parameter, which outlives the call; the pieces are copies.
  return Split(text, std::string_view(&separator, 1), options);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.ends_with(suffix);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would match without advancing `start`.
  if (from.empty()) throw ArgumentError("The text to replace is empty.");
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (true) {
    std::size_t found = text.find(from, start);
    if (found == std::string_view::npos) break;
    out.append(text.substr(start, found - start));
    out.append(to);
    // The search continues in the source text, so inserted text is not searched again: replacing
    // "aa" by "a" in "aaaa" gives "aa".
    start = found + from.size();
  }
  out.append(text.substr(start));
  return out;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string ToLowerHex(std::span<const std::byte> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::byte b : bytes) {
    const auto value = static_cast<std::uint8_t>(b);
    // High half first: 0xAF gives index 10, then 15, so "af".
    text.push_back(kDigits[value >> 4]);
    text.push_back(kDigits[value & 0xF]);
  }
  return text;
}

}  // namespace hull::text
