#pragma once

#include <cstdint>
#include <string>

namespace hull {

/// A decimal number: a 96-bit magnitude scaled by a power of ten from 0 to 28, with a sign. It keeps
/// its scale, so 1.50 prints with two decimals; equal values compare equal whatever their scales.
class Decimal {
 public:
  constexpr Decimal() = default;
  /// `units` × 10^-`scale`. Throws ArgumentError for a scale above 28.
  Decimal(std::int64_t units, std::uint8_t scale = 0);

  /// "-12.340" for (-12340, 3).
  std::string ToString() const;
  friend bool operator==(const Decimal& a, const Decimal& b);

 private:
  unsigned __int128 magnitude_ = 0;
  std::uint8_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace hull
