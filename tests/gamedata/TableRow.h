#pragma once

#include <cstdint>

#include "hull/gamedata/configvalue/ExcelValues.h"

namespace hull::test {

/// A table row that changes one table value: flat when `valueType` is 0, else a percentage.
struct TableRow : IChangeExcelValueConfig {
  TableRow(std::int32_t typeId, std::int32_t valueType, float value)
      : typeId(typeId), valueType(valueType), value(value) {}
  std::int32_t TypeId() const override { return typeId; }
  std::int32_t ValueType() const override { return valueType; }
  float Value() const override { return value; }
  std::int32_t typeId, valueType;
  float value;
};

}  // namespace hull::test
