#pragma once

// A persistent big integer. Apart from LocalData.h, since it brings in Boost.Multiprecision.

#include "hull/core/strings/BigIntegerHelper.h"
#include "hull/data/save/LocalData.h"

namespace hull {

/// Saved as its decimal text.
class LocalDataBigInterger : public LocalData<BigInteger> {
 public:
  LocalDataBigInterger(std::string key, hull::LocalDataType localDataType, BigInteger defaultValue)
      : LocalData(std::move(key), localDataType, std::move(defaultValue)) {}
  /// The decimal text.
  std::string ToString() { return ToString(std::string_view()); }
  /// "", "G", "D" or "R": the decimal text; "D<n>": at least n digits; "N0": digits grouped by
  /// thousands with ",". Any other format throws FormatError.
  std::string ToString(std::string_view format) override;

 protected:
  BigInteger LoadValue() override { return DataSaveHelper::GetBigInteger(Key, LocalDataType, DefaultValue); }
  void SaveValue(const BigInteger& value) override { DataSaveHelper::SetBigInteger(Key, value, LocalDataType); }
};

}  // namespace hull
