/*
 * Formats the value by handling sign and digits apart, so that padding and grouping never count
 * the minus sign.
 */
#include "hull/data/save/LocalDataBigInterger.h"

#include <charconv>

#include "hull/base/error/Error.h"

namespace hull {

std::string LocalDataBigInterger::ToString(std::string_view format) {
  const BigInteger& value = Value();
  std::string digits = (value < 0 ? BigInteger(-value) : value).str();
  const std::string sign = value < 0 ? "-" : "";
  if (format.empty() || format == "G" || format == "g" || format == "D" || format == "d" || format == "R" ||
      format == "r") {
    return sign + digits;
  }
  if ((format[0] == 'D' || format[0] == 'd') && format.size() > 1) {
    std::size_t width = 0;
    const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), width);
    // The width must fill the rest of the format and be at most 1000: "D5" turns -42 into
    // "-00042", while "D5x" falls through to the throw.
    if (error == std::errc() && end == format.data() + format.size() && width <= 1000) {
      if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
      return sign + digits;
    }
  }
  if (format == "N0" || format == "n0") {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      // A comma goes in where a multiple of three digits remains: 1234567 gets one at i = 1 and i
      // = 4.
      if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
      grouped += digits[i];
    }
    return sign + grouped;
  }
  throw FormatError("The format '" + std::string(format) + "' does not apply to a big integer.");
}

}  // namespace hull
