#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/memory/Ref.h"
#include "hull/data/stream/StreamBase.h"
#include "hull/gamedata/configvalue/BBConfigValues.h"
#include "hull/gamedata/property/Property.h"

namespace hull {

class StreamBuffer;

/// The contributions to one property id: flat ones summed in `Value`, percentages in `ProValue`.
class PropertyCollectItem {
 public:
  explicit PropertyCollectItem(std::int32_t propertyIds) : PropertyIds(propertyIds) {}

  std::int32_t PropertyIds = 0;
  float Value = 0;
  float ProValue = 0;

  void Reset(std::int32_t propertyIds);
  void CollectProperty(const PropertyCollectItem& propertyCollectItem);
  /// A percentage goes to ProValue; anything else to Value.
  void CollectProperty(PropertyValueType propertyValueType, float propertyValue);
  /// Value × (ProValue + 1).
  float GetProperty() const;
};

/// The contributions of one group by property id, in the order the ids were first added. Its items
/// come from the pool of PropertyServices and go back to it.
class PropertyCollect {
 public:
  OrderedMap<std::int32_t, Ref<PropertyCollectItem>> PropertyBases;

  /// Adds both sums of every id of `propertyCollect` here (itself included, summed once).
  void AddProperty(const PropertyCollect& propertyCollect);
  void AddProperty(std::int32_t propertyId, PropertyValueType propertyValueType, float propertyValue);
  /// Adds each id's Value × (ProValue + 1) to the base of that property in `propertyData`.
  void FillPropertyData(PropertyData& propertyData) const;
  void RemoveProperty(std::int32_t propertyId);
  void Recycle();

 private:
  PropertyCollectItem& GetCollect(std::int32_t propertyId);
};

/// The collection of one unit: contributions by group, buff ids, active suits and collected table
/// value changes. Main thread only.
class PropertyColloctGroup {
 public:
  PropertyColloctGroup();

  OrderedMap<std::int32_t, PropertyCollect> _dic;
  /// Null after Recycle until the owner assigns a new map.
  Ref<ChangeExcelValueConfigCollects> ChangeExcelValueConfigCollect;

  /// Adds to the group; a percentage also goes to every group the group includes.
  void CollectProperty(std::int32_t propertyGroupType, std::int32_t property, PropertyValueType propertyValueType,
                       float propertyValue);
  /// Merges the other collection's groups and appends its buffs; its suits and table changes are
  /// not merged. Merging a collection into itself adds each contribution once more.
  void CollectProperty(const PropertyColloctGroup& propertyColloctGroup);
  /// Fills `propertyData` from every group, in the order the groups were first used, after setting
  /// its bases to 0 when `isResetBase`.
  Ref<PropertyData> CountCollectProperty(const Ref<PropertyData>& propertyData, bool isResetBase);
  Ref<PropertyData> CountCollectProperty();
  /// A new set filled from the group and the groups it includes.
  Ref<PropertyData> CountCollectPropertyByGroup(std::int32_t propertyGroupTypes);
  void RemoveProperty(std::int32_t propertyId);
  void Recycle();

  void AddBuff(std::int32_t buffID);
  void AddBuffs(const std::vector<std::int32_t>& buffIds);
  /// The live list.
  std::vector<std::int32_t>& GetBuffs() { return _buffers; }
  const std::vector<std::int32_t>& Buffers() const { return _buffers; }
  void AddSuit(std::int32_t suitId);
  const std::unordered_set<std::int32_t>& ActivitySuits() const { return _ActivitySuits; }

  /// Throws NullError when no table-change map is assigned.
  void CollectExcelValueConfig(std::span<const Ref<IChangeExcelValueConfig>> changeExcelValueConfigs);
  void CollectExcelValueConfig(const IChangeExcelValueConfig& changeExcelValueConfig);

 private:
  PropertyCollect& GetPropertyGroup(std::int32_t propertyGroupType);

  std::vector<std::int32_t> _buffers;
  std::unordered_set<std::int32_t> _ActivitySuits;
};

/// A property change on the byte stream: two big-endian int32s.
class ChangeProperty : public ISerializeAble {
 public:
  std::int32_t PropertyType = 0;
  PropertyValueType ValueChangeType = PropertyValueType::Base;

  void Serialize(StreamBase& streamBuffer) const override;
  void DeSerialize(StreamBase& streamBuffer) override;
};

/// A configured property change.
class ChangePropertyBase : public Object {
 public:
  std::int32_t PropertyId = 0;
  hull::PropertyValueType PropertyValueType = hull::PropertyValueType::Base;

  float Value() const { return Count(); }

  /// A property cell "a_b_c_d" as three int32s and a float, or -1 alone for fewer than four parts.
  /// A part that is not a number throws FormatError; what was written before it stays.
  static void WriteExcelValue(StreamBuffer& streamBuffer, std::string_view excelValue);
  /// A list of cells joined by "|": an int16 count, then each cell. More than 32767 cells throws
  /// NotSupportedError before anything is written.
  static void WriteExcelValueArr(StreamBuffer& streamBuffer, std::string_view excelValue);

 protected:
  virtual float Count() const = 0;
};

/// A change by a configured float, of which only the literal counts.
class ChangePropertyValue : public ChangePropertyBase {
 public:
  BBConfigValueFloat PropertyValue{0.0F};

 protected:
  float Count() const override { return PropertyValue.Value; }
};

/// Four ints of a property configuration.
struct PropertyInfo {
  std::int32_t PropertyType = 0;
  std::int32_t PropertyId = 0;
  std::int32_t PropertyValueType = 0;
  std::int32_t PropertyValue = 0;

  /// Throws IndexError for fewer than four elements.
  static PropertyInfo Create(std::span<const std::int32_t> propertyConfig);
  static std::vector<PropertyInfo> Create(std::span<const std::vector<std::int32_t>> propertyConfigs);
  /// "{0}_{1}_{2}_{3}".
  std::string ToString() const;
};

}  // namespace hull
