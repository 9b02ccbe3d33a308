#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace hull::engine {

/// Whether two header names are the same, as names of web headers compare: ASCII letters without
/// regard to case, every other byte as it is.
inline bool SameHeaderName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace hull::engine
