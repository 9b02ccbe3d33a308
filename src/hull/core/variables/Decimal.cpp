#include "hull/core/variables/Decimal.h"

#include <algorithm>

#include "hull/base/error/Error.h"

namespace hull {

namespace {
struct Normal {
  unsigned __int128 magnitude;
  std::uint8_t scale;
  bool negative;
};
Normal Normalise(unsigned __int128 magnitude, std::uint8_t scale, bool negative) {
  while (scale > 0 && magnitude % 10 == 0) {
    magnitude /= 10;
    --scale;
  }
  return {magnitude, scale, negative && magnitude != 0};
}
}  // namespace

Decimal::Decimal(std::int64_t units, std::uint8_t scale) : scale_(scale), negative_(units < 0) {
  if (scale > 28) throw ArgumentError("A decimal's scale is at most 28.");
  magnitude_ = units < 0 ? static_cast<unsigned __int128>(-(units + 1)) + 1 : static_cast<unsigned __int128>(units);
}

std::string Decimal::ToString() const {
  std::string digits;
  for (unsigned __int128 rest = magnitude_; rest > 0; rest /= 10) digits += static_cast<char>('0' + rest % 10);
  if (digits.size() <= scale_) digits.append(scale_ + 1 - digits.size(), '0');
  std::reverse(digits.begin(), digits.end());
  if (scale_ > 0) digits.insert(digits.size() - scale_, ".");
  return (negative_ && magnitude_ != 0 ? "-" : "") + digits;
}

bool operator==(const Decimal& a, const Decimal& b) {
  Normal x = Normalise(a.magnitude_, a.scale_, a.negative_);
  Normal y = Normalise(b.magnitude_, b.scale_, b.negative_);
  return x.magnitude == y.magnitude && x.scale == y.scale && x.negative == y.negative;
}

}  // namespace hull
