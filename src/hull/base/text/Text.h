#pragma once

// UTF-8 text helpers. Texts are UTF-8 std::string; "characters", for widths and cuts, are UTF-16
// units, so that a character outside the Basic Multilingual Plane counts two.
//
// Where a text is not valid UTF-8, each bad sequence counts, iterates and converts as one U+FFFD,
// the same way RepairUtf8 replaces it. Nothing here throws for malformed text.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hull::text {

inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

bool IsValidUtf8(std::string_view text);
/// `text` with every bad sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

std::u16string Utf8ToUtf16(std::string_view text);
/// The UTF-8 form of `text`; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
/// Appends the UTF-8 form of `codePoint`; a surrogate or a value past U+10FFFF appends U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

/// The code point that starts at byte `position`, which then moves past it. `position` must be
/// before the end.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);

/// Length in UTF-16 units.
std::size_t Utf16Length(std::string_view text);
/// The longest start of `text` that is at most `maxUnits` UTF-16 units long and ends between two
/// characters. The view points into `text`.
std::string_view TruncateUtf16(std::string_view text, std::size_t maxUnits);

/// The code points of a UTF-8 text, for range-for. The view must outlive the iteration.
class CodePoints {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char32_t;
    using difference_type = std::ptrdiff_t;
    using pointer = const char32_t*;
    using reference = char32_t;

    iterator() = default;
    iterator(std::string_view text, std::size_t position) : text_(text), position_(position) { Load(); }

    char32_t operator*() const { return current_; }
    /// Byte offset of the current code point.
    std::size_t Offset() const { return position_; }
    iterator& operator++() {
      position_ = next_;
      Load();
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.position_ == b.position_; }

   private:
    void Load() {
      next_ = position_;
      if (position_ < text_.size()) current_ = DecodeUtf8(text_, next_);
    }
    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t next_ = 0;
    char32_t current_ = 0;
  };

  explicit CodePoints(std::string_view text) : text_(text) {}
  iterator begin() const { return {text_, 0}; }
  iterator end() const { return {text_, text_.size()}; }

 private:
  std::string_view text_;
};

/// Invariant case mapping of the ASCII letters only; every other byte is kept.
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);

/// Without white space (Unicode White_Space) at both ends, at the start or at the end.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
/// Without any of the code points of `characters` at both ends.
std::string_view Trim(std::string_view text, std::string_view characters);

enum class SplitOptions : std::uint8_t {
  None = 0,
  /// Leaves out empty pieces (after trimming, when that is asked too).
  RemoveEmptyEntries = 1,
  /// Trims white space from each piece.
  TrimEntries = 2,
};
constexpr SplitOptions operator|(SplitOptions a, SplitOptions b) {
  return static_cast<SplitOptions>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

/// The pieces of `text` between occurrences of `separator`. An empty separator gives the whole text.
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::None);
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::None);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);

/// The value of a hexadecimal digit of either case, or -1 for any other character.
int HexDigitValue(char c);
/// Two lowercase hexadecimal digits per byte, in order; empty for no bytes.
std::string ToLowerHex(std::span<const std::byte> bytes);

/// `text` with every occurrence of `from`, left to right without overlap, replaced by `to`.
/// Throws ArgumentError when `from` is empty.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace hull::text
