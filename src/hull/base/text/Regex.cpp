// Compiles a pattern with PCRE2 and runs it over UTF-16 copies of the UTF-8 input. IsMatch,
// Replace and Split share Compiled::Next, which searches from a unit offset and hands back group
// spans. Replace and Split loop over it with two cursors: `copied`, where text not yet emitted
// begins, and `offset`, where the next search starts. The width macro has to be defined before
// pcre2.h is included.
#define PCRE2_CODE_UNIT_WIDTH 16
#include "hull/base/text/Regex.h"

#include <pcre2.h>

#include <cstdint>

#include "hull/base/error/Error.h"
#include "hull/base/text/Text.h"

namespace hull::text {
namespace {

// Borrows the string's buffer, so the result is valid only while `text` lives unchanged.
PCRE2_SPTR16 Units(const std::u16string& text) {
  return reinterpret_cast<PCRE2_SPTR16>(text.data());
}

// One match: the unit offsets of the whole match and of each group (unset groups are npos).
struct Span {
  std::size_t start = 0;
  std::size_t end = 0;
};

}  // namespace

// Owns the compiled pattern. `code` is null until the Regex constructor fills it, and freeing null
// does nothing, so a failed compile unwinds normally.
struct Regex::Compiled {
  pcre2_code_16* code = nullptr;
  ~Compiled() { pcre2_code_free_16(code); }

  // Finds the next match at or after `offset`; false when there is none. Fills `groups` with every
  // group's span, group 0 first.
  bool Next(const std::u16string& subject, std::size_t offset, std::vector<Span>& groups) const {
    // Sized from the pattern, so there is a slot for every group; the unique_ptr frees it on
    // return and on throw.
    std::unique_ptr<pcre2_match_data_16, decltype(&pcre2_match_data_free_16)> data(
        pcre2_match_data_create_from_pattern_16(code, nullptr), &pcre2_match_data_free_16);
    if (!data) throw std::bad_alloc();
    const int rc = pcre2_match_16(code, Units(subject), subject.size(), offset, 0, data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    // Other negative codes are real failures, such as a match limit being reached, and must not
    // pass for "no match".
    if (rc < 0) {
      PCRE2_UCHAR16 message[256];
      pcre2_get_error_message_16(rc, message, 256);
      throw InvalidOperationError("Matching failed: " + Utf16ToUtf8(reinterpret_cast<const char16_t*>(message)) + ".");
    }
    const std::uint32_t count = pcre2_get_ovector_count_16(data.get());
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer_16(data.get());
    // `rc` is one more than the highest group that took part. For (a)|(b) on "a", rc is 2 and
    // group 2 keeps npos from here; on "b", rc is 3 and group 1 is skipped below as PCRE2_UNSET.
    groups.assign(count, Span{std::string::npos, std::string::npos});
    for (std::uint32_t i = 0; i < count && i < static_cast<std::uint32_t>(rc); ++i) {
      if (vector[2 * i] == PCRE2_UNSET) continue;
      groups[i] = Span{vector[2 * i], vector[2 * i + 1]};
    }
    return true;
  }

  // Negative when the name is unknown, which Replace checks for. The name is passed without a
  // length and relies on the string's terminating null.
  int GroupNumber(const std::u16string& name) const { return pcre2_substring_number_from_name_16(code, Units(name)); }
};

Regex::Regex(std::string_view pattern) : pattern_(pattern), compiled_(std::make_unique<Compiled>()) {
  const std::u16string units = Utf8ToUtf16(pattern);
  int error = 0;
  PCRE2_SIZE offset = 0;
  // PCRE2_UTF is not set, so half of a surrogate pair is an ordinary unit and a search may start
  // between two halves.
  compiled_->code = pcre2_compile_16(Units(units), units.size(), PCRE2_UCP | PCRE2_ALT_BSUX, &error, &offset, nullptr);
  if (compiled_->code == nullptr) {
    PCRE2_UCHAR16 message[256];
    pcre2_get_error_message_16(error, message, 256);
    throw FormatError("The pattern \"" + pattern_ + "\" is malformed at unit " + std::to_string(offset) + ": " +
                      Utf16ToUtf8(reinterpret_cast<const char16_t*>(message)) + ".");
  }
}

// Defaulted here because destroying the unique_ptr needs the complete Compiled, which the header
// only declares.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::IsMatch(std::string_view input) const {
  std::vector<Span> groups;
  return compiled_->Next(Utf8ToUtf16(input), 0, groups);
}

std::string Regex::Replace(std::string_view input, std::string_view replacement) const {
  const std::u16string subject = Utf8ToUtf16(input);
  const std::u16string with = Utf8ToUtf16(replacement);
  std::u16string out;
  std::vector<Span> groups;
  std::size_t copied = 0;
  std::size_t offset = 0;
  // Reads the spans of the current match, since `groups` is refilled by each Next call.
  auto group = [&](std::size_t index) -> std::u16string_view {
    if (index >= groups.size() || groups[index].start == std::string::npos) return {};
    return std::u16string_view(subject).substr(groups[index].start, groups[index].end - groups[index].start);
  };
  // `offset` may equal the size, so an empty match at the end is found. Replacing x* in "ab" with
  // "-" matches at 0, 1 and 2 and gives "-a-b-".
  while (offset <= subject.size() && compiled_->Next(subject, offset, groups)) {
    const Span whole = groups[0];
    out.append(subject, copied, whole.start - copied);
    for (std::size_t i = 0; i < with.size(); ++i) {
      const char16_t c = with[i];
      if (c != u'$' || i + 1 == with.size()) {
        out.push_back(c);
        continue;
      }
      const char16_t n = with[i + 1];
      if (n == u'$') {
        out.push_back(u'$');
        ++i;
      } else if (n == u'&') {
        out.append(group(0));
        ++i;
      } else if (n == u'`') {
        out.append(subject, 0, whole.start);
        ++i;
      } else if (n == u'\'') {
        out.append(subject, whole.end);
        ++i;
      } else if (n == u'_') {
        out.append(subject);
        ++i;
      } else if (n >= u'0' && n <= u'9') {
        std::size_t index = static_cast<std::size_t>(n - u'0');
        std::size_t used = 1;
        // Two digits win only if that group exists. With three groups, "$12" is group 1 followed
        // by a literal "2".
        if (i + 2 < with.size() && with[i + 2] >= u'0' && with[i + 2] <= u'9') {
          const std::size_t two = index * 10 + static_cast<std::size_t>(with[i + 2] - u'0');
          if (two < groups.size()) {
            index = two;
            used = 2;
          }
        }
        if (index < groups.size()) {
          out.append(group(index));
          i += used;
        } else {
          // Only the "$" is emitted; the digits follow as ordinary characters, so "$9" without a
          // group 9 stays "$9".
          out.push_back(c);
        }
      } else if (n == u'{') {
        const std::size_t close = with.find(u'}', i + 2);
        if (close == std::u16string::npos) {
          out.push_back(c);
          continue;
        }
        const std::u16string name = with.substr(i + 2, close - i - 2);
        int index = -1;
        bool digits = !name.empty();
        for (const char16_t d : name) digits = digits && d >= u'0' && d <= u'9';
        // Fewer than six digits keeps std::stoi within int.
        if (digits && name.size() < 6) {
          index = std::stoi(Utf16ToUtf8(name));
        } else if (!name.empty()) {
          index = compiled_->GroupNumber(name);
        }
        if (index >= 0 && static_cast<std::size_t>(index) < groups.size()) {
          out.append(group(static_cast<std::size_t>(index)));
          // Lands on the brace; the loop's own increment steps past it.
          i = close;
        } else {
          out.push_back(c);
        }
      } else {
        out.push_back(c);
      }
    }
    copied = whole.end;
    // Without the extra unit an empty match would be found again forever. `copied` stays behind,
    // so the skipped unit is still emitted later.
    offset = whole.end == whole.start ? whole.end + 1 : whole.end;
  }
  out.append(subject, copied);
  // Converting once at the end lets surrogate halves that were appended separately join into one
  // character.
  return Utf16ToUtf8(out);
}

std::vector<std::string> Regex::Split(std::string_view input) const {
  const std::u16string subject = Utf8ToUtf16(input);
  std::vector<std::string> pieces;
  std::vector<Span> groups;
  std::size_t copied = 0;
  std::size_t offset = 0;
  // An empty pattern on "ab" matches at 0, 1 and 2, giving "", "a", "b" and, from the tail below,
  // "".
  while (offset <= subject.size() && compiled_->Next(subject, offset, groups)) {
    const Span whole = groups[0];
    pieces.push_back(Utf16ToUtf8(std::u16string_view(subject).substr(copied, whole.start - copied)));
    copied = whole.end;
    offset = whole.end == whole.start ? whole.end + 1 : whole.end;
  }
  pieces.push_back(Utf16ToUtf8(std::u16string_view(subject).substr(copied)));
  return pieces;
}

}  // namespace hull::text
