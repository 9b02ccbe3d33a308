#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/reflect/Object.h"
#include "hull/base/reflect/Type.h"
#include "hull/gamedata/configvalue/BBValues.h"
#include "hull/gamedata/configvalue/ExcelValues.h"

namespace hull {

/// How a configured value is found: a literal or an entry of the owner's table, then optionally
/// passed through the owner's blackboard value under `ValueKey`.
class BBConfigValueDataBase : public Object {
 public:
  bool IsExcelValue = false;
  std::int32_t ExcelValueIndex = 0;
  bool IsUseBBValue = false;
  std::int32_t ValueKey = 0;

  /// The runtime value class the blackboard makes for this descriptor.
  virtual const Type& ValueType() const = 0;
};

/// A configured value of type T with its literal.
template <class T>
class BBConfigValueData : public BBConfigValueDataBase {
 public:
  T Value{};

  BBConfigValueData() = default;
  explicit BBConfigValueData(T value) : Value(std::move(value)) {}

  /// The value from the owner's table and the collected changes.
  virtual T GetExcelValue(const ChangeExcelValueConfigDic& excelValue,
                          const ChangeExcelValueConfigCollects* collects) const = 0;
};

class BBConfigValueFloat : public BBConfigValueData<float> {
 public:
  using BBConfigValueData::BBConfigValueData;
  const Type& ValueType() const override { return Type::Of<BBValueFloat>(); }
  float GetExcelValue(const ChangeExcelValueConfigDic& excelValue,
                      const ChangeExcelValueConfigCollects* collects) const override;
};

/// An id: the table value without collected changes.
class BBConfigValueId : public BBConfigValueData<std::int32_t> {
 public:
  using BBConfigValueData::BBConfigValueData;
  const Type& ValueType() const override { return Type::Of<BBValueId>(); }
  std::int32_t GetExcelValue(const ChangeExcelValueConfigDic& excelValue,
                             const ChangeExcelValueConfigCollects* collects) const override;
};

class BBConfigValueInt : public BBConfigValueData<std::int32_t> {
 public:
  using BBConfigValueData::BBConfigValueData;
  const Type& ValueType() const override { return Type::Of<BBValueInt>(); }
  std::int32_t GetExcelValue(const ChangeExcelValueConfigDic& excelValue,
                             const ChangeExcelValueConfigCollects* collects) const override;
};

/// A list of ids; the table gives an empty list.
class BBConfigValueIntList : public BBConfigValueData<std::vector<std::int32_t>> {
 public:
  using BBConfigValueData::BBConfigValueData;
  const Type& ValueType() const override { return Type::Of<BBValueIntList>(); }
  std::vector<std::int32_t> GetExcelValue(const ChangeExcelValueConfigDic& excelValue,
                                          const ChangeExcelValueConfigCollects* collects) const override;
};

/// A text; the table gives the empty text.
class BBConfigValueString : public BBConfigValueData<std::string> {
 public:
  using BBConfigValueData::BBConfigValueData;
  const Type& ValueType() const override { return Type::Of<BBValueString>(); }
  std::string GetExcelValue(const ChangeExcelValueConfigDic& excelValue,
                            const ChangeExcelValueConfigCollects* collects) const override;
};

enum class ConfigValueType : std::int32_t {
  BBConfigValueFloat = 0,
  BBConfigValueId = 1,
  BBConfigValueInt = 2,
  BBConfigValueIntList = 3,
  BBConfigValueString = 4,
};

/// Describes one blackboard key for the editing tools.
struct BlackBoardKeysConfig {
  std::int32_t Key = 0;
  std::string Des;
  ConfigValueType configValueType = ConfigValueType::BBConfigValueFloat;
};

/// A change to a blackboard value, as configured: the runtime value class, its key and the change.
class BBChangeDataBase : public Object {
 public:
  std::int32_t ValueKey = 0;
  virtual const Type& ValueType() const = 0;
};

template <class T>
class BBChangeData : public BBChangeDataBase {
 public:
  T ChangeValue{};
};

class BBChangeDataFloat : public BBChangeData<float> {
 public:
  const Type& ValueType() const override { return Type::Of<BBValueFloat>(); }
};
class BBChangeDataId : public BBChangeData<std::int32_t> {
 public:
  const Type& ValueType() const override { return Type::Of<BBValueId>(); }
};
class BBChangeDataInt : public BBChangeData<std::int32_t> {
 public:
  const Type& ValueType() const override { return Type::Of<BBValueInt>(); }
};
class BBChangeDataIntList : public BBChangeData<std::vector<std::int32_t>> {
 public:
  const Type& ValueType() const override { return Type::Of<BBValueIntList>(); }
};
/// Carries a whole number while its runtime value holds text: the blackboard can't apply it as it
/// stands (the kinds differ and the change throws CastError); the game code turns it into a text.
class BBChangeDataString : public BBChangeData<std::int32_t> {
 public:
  const Type& ValueType() const override { return Type::Of<BBValueString>(); }
};

}  // namespace hull
