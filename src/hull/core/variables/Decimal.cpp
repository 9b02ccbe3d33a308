/*
 * Builds, prints and compares decimals held as an integer magnitude, a scale and a sign.
 */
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
// Strips trailing zeros so that equal values get one form: 1.50 is (150, 2) and becomes (15, 1),
// the same as 1.5. Zero ends at scale 0 and loses its sign.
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
  // Negating the lowest int64 directly would overflow, so one is added before the negation and
  // again after it in 128 bits: -5 gives 4, then 5.
  magnitude_ = units < 0 ? static_cast<unsigned __int128>(-(units + 1)) + 1 : static_cast<unsigned __int128>(units);
}

std::string Decimal::ToString() const {
  // Digits from the last: the fraction, the point, the whole part, the sign.
  std::string text;
  unsigned __int128 rest = magnitude_;
  for (std::uint8_t i = 0; i < scale_; ++i, rest /= 10) text.push_back(static_cast<char>('0' + rest % 10));
  if (scale_ > 0) text.push_back('.');
  // Runs at least once, so (5, 2) still gets a whole digit: "50.0" is reversed to "0.05".
  do {
    text.push_back(static_cast<char>('0' + rest % 10));
    rest /= 10;
  } while (rest > 0);
  if (negative_ && magnitude_ != 0) text.push_back('-');
  std::reverse(text.begin(), text.end());
  return text;
}

bool operator==(const Decimal& a, const Decimal& b) {
  Normal x = Normalise(a.magnitude_, a.scale_, a.negative_);
  Normal y = Normalise(b.magnitude_, b.scale_, b.negative_);
  return x.magnitude == y.magnitude && x.scale == y.scale && x.negative == y.negative;
}

}  // namespace hull
