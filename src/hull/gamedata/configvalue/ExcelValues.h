#pragma once

#include <cstdint>
#include <unordered_map>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/memory/Ref.h"

namespace hull {

/// A table row that changes one of an owner's table values.
class IChangeExcelValueConfig {
 public:
  virtual ~IChangeExcelValueConfig() = default;
  /// The index of the table value changed.
  virtual std::int32_t TypeId() const = 0;
  /// 0 for a flat change, anything else for a percentage.
  virtual std::int32_t ValueType() const = 0;
  virtual float Value() const = 0;
};

/// A table row with generic columns; the shell reads none of them.
class IExcelValueConfig {
 public:
  virtual ~IExcelValueConfig() = default;
  virtual std::int32_t IntValue0() const = 0;
  virtual std::int32_t IntValue1() const = 0;
  virtual std::int32_t IntValue2() const = 0;
  virtual std::int32_t IntValue3() const = 0;
  virtual std::int32_t IntValue4() const = 0;
  virtual std::int32_t IntValue5() const = 0;
  virtual std::int32_t IntValue6() const = 0;
  virtual float FloatValue0() const = 0;
  virtual float FloatValue1() const = 0;
  virtual float FloatValue2() const = 0;
  virtual float FloatValue3() const = 0;
  virtual float FloatValue4() const = 0;
  virtual float FloatValue5() const = 0;
  virtual float FloatValue6() const = 0;
};

/// An owner's base table values by table index.
using ChangeExcelValueConfigDic = std::unordered_map<std::int32_t, Ref<IChangeExcelValueConfig>>;

/// The changes collected for one table index: flat changes summed in `Value`, percentages (0.1 is
/// +10 %) in `ValuePro`.
class ChangeExcelValueConfigCollect {
 public:
  /// Takes the change's index and starts with both sums at 0; the change itself is not added.
  explicit ChangeExcelValueConfigCollect(const IChangeExcelValueConfig& changeExcelValueConfig)
      : TypeId(changeExcelValueConfig.TypeId()) {}

  /// Adds the change to the flat sum when its ValueType is 0, else to the percentage.
  void CollectValue(const IChangeExcelValueConfig& changeExcelValueConfig);

  std::int32_t TypeId = 0;
  float Value = 0;
  float ValuePro = 0;
};

/// Collected changes by table index, in the order the indices were first seen. Shared by an owner's
/// property collection and its blackboard.
using ChangeExcelValueConfigCollects = OrderedMap<std::int32_t, Ref<ChangeExcelValueConfigCollect>>;

/// The two table lookups, in single precision.
class ConfigValueHelper {
 public:
  ConfigValueHelper() = delete;

  static constexpr std::int32_t DefaultKey = 0;

  /// (t + flat) + t × percentage, t being the table value (0 when absent); t alone without changes.
  static float GetFloatExcelValue(const ChangeExcelValueConfigDic* config, std::int32_t index,
                                  const ChangeExcelValueConfigCollects* collects);
  /// r = the table value rounded half to even; then (flat + r) + percentage × r truncated towards
  /// zero. Throws OverflowError when a result leaves the 32-bit range or is not a number.
  static std::int32_t GetIntExcelValue(const ChangeExcelValueConfigDic* config, std::int32_t index,
                                       const ChangeExcelValueConfigCollects* collects);
};

}  // namespace hull
