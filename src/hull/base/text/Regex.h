#pragma once

// Regular expressions over UTF-16 code units, compiled once per object. Texts come and go as UTF-8;
// a character outside the Basic Multilingual Plane is two units, so patterns may name surrogates.
// Classes such as \d, \w and \s follow Unicode; "\uXXXX" is one code unit; "^" and "$" anchor to
// the whole text, "$" also before a final line feed; matching is case-sensitive.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hull::text {

class Regex {
 public:
  /// Throws FormatError naming the pattern and the fault when it does not compile.
  explicit Regex(std::string_view pattern);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  /// Whether the pattern matches somewhere in `input`.
  bool IsMatch(std::string_view input) const;
  /// `input` with every match replaced, empty ones included; after an empty match the search goes
  /// on one unit later, and an empty match may directly follow a non-empty one. In `replacement`,
  /// "$0" to "$99" and "${n}" or "${name}" stand for groups (empty when they did not take part),
  /// "$&" for the match, "$`" and "$'" for the text before and after it, "$_" for the whole input
  /// and "$$" for "$"; any other "$" is itself.
  std::string Replace(std::string_view input, std::string_view replacement) const;
  /// The pieces between matches, empty ones included; captured groups are not added.
  std::vector<std::string> Split(std::string_view input) const;

  const std::string& Pattern() const { return pattern_; }

 private:
  struct Compiled;
  std::string pattern_;
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace hull::text
