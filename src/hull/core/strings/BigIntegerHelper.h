#pragma once

// Arbitrary-precision integers. This header brings in Boost.Multiprecision: include it only where
// big integers are used.

#include <boost/multiprecision/cpp_int.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace hull {

using BigInteger = boost::multiprecision::cpp_int;

/// Number texts of big integers and a reader of the letter notation of large numbers.
class BigIntegerHelper {
 public:
  BigIntegerHelper() = delete;

  /// A fixed scale offered to game code; nothing here uses it.
  static constexpr float PRODEFINEFLOAT = 10000.0f;
  static constexpr std::int32_t PRODEFINEINTEGER = 10000;
  static inline const BigInteger PRODEFINEBIG{10000};

  /// The unit text of StringHelper::ToKMB: 1234 is "1.2k", -1234567 "-1.2M".
  static std::string ToKMB(const BigInteger& bigInteger);

  /// Reads the letter notation, in which each trailing letter multiplies by a power of 1000: "2a"
  /// is 2000, "1.5c" is 1,500,000,000, "12" is 12. The letters "a" to "z" of the trailing run count
  /// 1 to 26, the rightmost with weight 1, the next 26, then 676, and their sum is the number of
  /// thousands. Fraction digits beyond what the letters supply are dropped. "" gives 0. Any other
  /// text (an uppercase letter, a blank after the digits) throws FormatError; a result of more than 100,000
  /// digits throws OverflowError.
  static BigInteger Parse(std::string_view value);
  /// `value` split at "|", each part read with Parse; "" gives an empty list.
  static std::vector<BigInteger> ParseArr(std::string_view value);
};

}  // namespace hull
