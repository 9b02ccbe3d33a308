#pragma once

#include <cstdint>
#include <string>

namespace hull {

/// The suffixes of number texts: "k", "M", "B" for the first three thousands groups, then the
/// letters "a" to "z", then "aa" to "zz", "aaa" and on (letters counted like the columns of a sheet).
/// Suffixes are kept once made. Main thread.
class NumUnitHelper {
 public:
  NumUnitHelper() = delete;

  static constexpr std::int32_t DEFAULTUNITNUM = 3;
  static constexpr std::int32_t UNITASCIISTART = 97;
  static constexpr std::int32_t UNITASCIIEND = 122;
  static constexpr std::int32_t UNITCIRCLE = 26;

  /// "" for 0 or less; the suffix of that many thousands groups otherwise.
  static std::string GetUnit(std::int32_t unitNum);
  /// The same suffix, made and kept on first use.
  static std::string GetASCIIUnit(std::int32_t unitNum);

 private:
  /// The letter whose code is 96 + `unitNum` (1 gives "a").
  static std::string InterGetUnit(std::int32_t unitNum);
};

}  // namespace hull
