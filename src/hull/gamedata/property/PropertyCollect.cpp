/*
 * Gathers a unit's property contributions by group and turns them into the bases of a
 * PropertyData. Each group keeps one pooled item per property id with a flat and a percentage sum,
 * and a percentage is also copied into the groups that its group includes. Counting adds each
 * item's Value × (ProValue + 1) to the base, so groups add up rather than multiply. The filled set
 * must still be started or counted before its maximum is right. The remaining code writes property
 * changes and table cells to a stream and reads property configurations.
 */
#include "hull/gamedata/property/PropertyCollect.h"

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/format/Parse.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/data/stream/StreamBuffer.h"
#include "hull/gamedata/property/PropertyServices.h"

namespace hull {

HULL_REGISTER_TYPE(ChangePropertyBase) {
  type.Field("PropertyId", &ChangePropertyBase::PropertyId)
      .Field("PropertyValueType", &ChangePropertyBase::PropertyValueType);
}
HULL_REGISTER_TYPE(ChangePropertyValue) {
  type.Base<ChangePropertyBase>().Field("PropertyValue", &ChangePropertyValue::PropertyValue);
}

// Clears both sums along with the id, so that an item reused for another id brings no earlier
// contributions.
void PropertyCollectItem::Reset(std::int32_t propertyIds) {
  PropertyIds = propertyIds;
  Value = 0;
  ProValue = 0;
}

void PropertyCollectItem::CollectProperty(const PropertyCollectItem& propertyCollectItem) {
  const float value = propertyCollectItem.Value;
  const float proValue = propertyCollectItem.ProValue;
  Value += value;
  ProValue += proValue;
}

void PropertyCollectItem::CollectProperty(PropertyValueType propertyValueType, float propertyValue) {
  if (propertyValueType == PropertyValueType::AddPro) {
    ProValue += propertyValue;
  } else {
    Value += propertyValue;
  }
}

// The percentage scales only the flat sum of the same item: 200 with 0.15 gives 230, and a
// percentage without a flat part gives 0.
float PropertyCollectItem::GetProperty() const {
  return Value * (ProValue + 1);
}

PropertyCollectItem& PropertyCollect::GetCollect(std::int32_t propertyId) {
  auto& slot = PropertyBases[propertyId];
  // The index operator leaves a null slot for a new id. It must be filled at once, because the
  // loops over PropertyBases use the items without a null check.
  if (!slot) slot = PropertyServices::Instance()->GetPropertyColllectBase(propertyId);
  return *slot;
}

void PropertyCollect::AddProperty(const PropertyCollect& propertyCollect) {
  // The sums are read first, so that merging a collect into itself adds each one once.
  std::vector<std::tuple<std::int32_t, float, float>> sums;
  sums.reserve(propertyCollect.PropertyBases.size());
  for (const auto& [id, item] : propertyCollect.PropertyBases) sums.emplace_back(id, item->Value, item->ProValue);
  for (const auto& [id, value, proValue] : sums) {
    auto& item = GetCollect(id);
    // Sums are merged, not results: (100, 0.1) and (50, 0.2) become (150, 0.3), which counts as
    // 195, while two separate groups would give 110 + 60 = 170.
    item.Value += value;
    item.ProValue += proValue;
  }
}

void PropertyCollect::AddProperty(std::int32_t propertyId, PropertyValueType propertyValueType, float propertyValue) {
  GetCollect(propertyId).CollectProperty(propertyValueType, propertyValue);
}

void PropertyCollect::FillPropertyData(PropertyData& propertyData) const {
  // Adds to whatever base is already there, so filling the same set twice counts everything twice.
  for (const auto& [id, item] : PropertyBases) propertyData.CollectProperty(id, item->Value * (item->ProValue + 1));
}

void PropertyCollect::RemoveProperty(std::int32_t propertyId) {
  auto found = PropertyBases.find(propertyId);
  if (found == PropertyBases.end()) return;
  // Holds the item past the erase, which destroys the map's own reference, so that it can still be
  // given to the pool.
  auto item = found->second;
  PropertyBases.erase(found);
  PropertyServices::Instance()->RecyclePropertyColllectBase(item);
}

void PropertyCollect::Recycle() {
  auto services = PropertyServices::Instance();
  auto items = std::move(PropertyBases);
  // Leaves the collect empty and ready for use before the items go back.
  PropertyBases = {};
  for (auto& [id, item] : items) services->RecyclePropertyColllectBase(item);
}

// Creates the map up front, so that table changes can be collected straight away.
PropertyColloctGroup::PropertyColloctGroup()
    : ChangeExcelValueConfigCollect(MakeRef<ChangeExcelValueConfigCollects>()) {}

PropertyCollect& PropertyColloctGroup::GetPropertyGroup(std::int32_t propertyGroupType) {
  // Creates an empty group on first use, which also fixes the group's place in the counting order.
  return _dic[propertyGroupType];
}

void PropertyColloctGroup::CollectProperty(std::int32_t propertyGroupType, std::int32_t property,
                                           PropertyValueType propertyValueType, float propertyValue) {
  GetPropertyGroup(propertyGroupType).AddProperty(property, propertyValueType, propertyValue);
  if (propertyValueType != PropertyValueType::AddPro) return;
  const auto* includes = PropertyServices::Instance()->GetIncludes(propertyGroupType);
  if (!includes) return;
  const std::vector<std::int32_t> groups = *includes;
  for (std::int32_t group : groups) {
    // Added directly, so includes are followed one level only. If group 1 includes 2, a percentage
    // of 0.1 for group 1 lands in both, but not in a group that only 2 includes. A flat 50 for
    // group 1 stays in group 1.
    GetPropertyGroup(group).AddProperty(property, PropertyValueType::AddPro, propertyValue);
  }
}

void PropertyColloctGroup::CollectProperty(const PropertyColloctGroup& propertyColloctGroup) {
  std::vector<std::int32_t> groups;
  for (const auto& [group, collect] : propertyColloctGroup._dic) groups.push_back(group);
  const bool self = &propertyColloctGroup == this;
  for (std::int32_t group : groups) {
    if (self) {
      PropertyCollect& collect = GetPropertyGroup(group);
      collect.AddProperty(collect);
    } else {
      // Merged group by group instead of through the overload above: the other collection's
      // percentages were already spread to the included groups, and spreading them again would
      // count them twice.
      GetPropertyGroup(group).AddProperty(propertyColloctGroup._dic.at(group));
    }
  }
  // The copy matters when a collection is merged into itself, since a vector must not insert a
  // range of its own elements. Buffs 4, 9 then become 4, 9, 4, 9.
  if (!propertyColloctGroup._buffers.empty()) AddBuffs(std::vector<std::int32_t>(propertyColloctGroup._buffers));
}

Ref<PropertyData> PropertyColloctGroup::CountCollectProperty(const Ref<PropertyData>& propertyData, bool isResetBase) {
  if (!propertyData) throw NullError("The property set to count into is null.");
  // Without the reset a second count adds to the first: a base of 170 would become 340. The reset
  // also reaches properties that no group contributes to, and these then stay at 0.
  if (isResetBase) propertyData->ResetBase();
  for (const auto& [group, collect] : _dic) collect.FillPropertyData(*propertyData);
  return propertyData;
}

Ref<PropertyData> PropertyColloctGroup::CountCollectProperty() {
  // A new set has no bases yet, so there is nothing to reset.
  return CountCollectProperty(MakeRef<PropertyData>(), false);
}

Ref<PropertyData> PropertyColloctGroup::CountCollectPropertyByGroup(std::int32_t propertyGroupTypes) {
  auto data = MakeRef<PropertyData>();
  auto services = PropertyServices::Instance();
  for (const auto& [group, collect] : _dic) {
    // Inclusion counts in one direction: if group 1 includes 2, asking for 1 takes both, while
    // asking for 2 does not take 1 unless 2 includes it as well. Each group is still counted with
    // its own percentages.
    if (group == propertyGroupTypes || services->IsInclude(propertyGroupTypes, group)) collect.FillPropertyData(*data);
  }
  return data;
}

void PropertyColloctGroup::RemoveProperty(std::int32_t propertyId) {
  // A group left without items stays in place and keeps its position.
  for (auto& [group, collect] : _dic) collect.RemoveProperty(propertyId);
}

void PropertyColloctGroup::Recycle() {
  // Has to come before the groups are dropped, because a PropertyCollect does not return its items
  // to the pool when it is destroyed.
  for (auto& [group, collect] : _dic) collect.Recycle();
  _dic = {};
  _buffers.clear();
  _ActivitySuits.clear();
  // The map itself is left to whoever else holds it (a blackboard keeps its contents).
  ChangeExcelValueConfigCollect = nullptr;
}

void PropertyColloctGroup::AddBuff(std::int32_t buffID) {
  _buffers.push_back(buffID);
}

void PropertyColloctGroup::AddBuffs(const std::vector<std::int32_t>& buffIds) {
  // Repeated ids are kept, in the order added.
  _buffers.insert(_buffers.end(), buffIds.begin(), buffIds.end());
}

void PropertyColloctGroup::AddSuit(std::int32_t suitId) {
  // A set, so adding the same suit again changes nothing.
  _ActivitySuits.insert(suitId);
}

void PropertyColloctGroup::CollectExcelValueConfig(
    std::span<const Ref<IChangeExcelValueConfig>> changeExcelValueConfigs) {
  for (const auto& change : changeExcelValueConfigs) {
    // Changes ahead of a null entry have already been collected and stay so.
    if (!change) throw NullError("A table value change is null.");
    CollectExcelValueConfig(*change);
  }
}

void PropertyColloctGroup::CollectExcelValueConfig(const IChangeExcelValueConfig& changeExcelValueConfig) {
  if (!ChangeExcelValueConfigCollect) {
    throw NullError("The collection has no table-change map: assign one after Recycle.");
  }
  auto& entry = (*ChangeExcelValueConfigCollect)[changeExcelValueConfig.TypeId()];
  // The hull:: prefix is needed because the bare name means the member map inside this class. The
  // new entry takes only the index, so the first change is counted once, by CollectValue below.
  if (!entry) entry = MakeRef<hull::ChangeExcelValueConfigCollect>(changeExcelValueConfig);
  entry->CollectValue(changeExcelValueConfig);
}

void ChangeProperty::Serialize(StreamBase& streamBuffer) const {
  streamBuffer.WriteInteger(PropertyType);
  streamBuffer.WriteInteger(static_cast<std::int32_t>(ValueChangeType));
}

void ChangeProperty::DeSerialize(StreamBase& streamBuffer) {
  // Must read in the order Serialize writes, as the stream carries two plain integers with nothing
  // to tell them apart.
  PropertyType = streamBuffer.DeserializeInteger();
  ValueChangeType = static_cast<PropertyValueType>(streamBuffer.DeserializeInteger());
}

namespace {
// Converts one part of a cell. The error quotes the whole cell as well as the part, so that the
// entry can be found in its table.
template <class T>
T CellPart(const std::string& part, std::string_view cell) {
  T value{};
  if (!TryParse(part, value))
    throw FormatError(Format("Property cell '{0}' has a part that is not a number: '{1}'.", cell, part));
  return value;
}
}  // namespace

void ChangePropertyBase::WriteExcelValue(StreamBuffer& streamBuffer, std::string_view excelValue) {
  const auto parts = StringHelper::ToStringArr(excelValue, '_');
  // "1_20_0_1.5" writes 1, 20, 0 and the float 1.5, and parts after the fourth are ignored. "1_20"
  // writes a single -1, so a reader must check the first integer before it reads the other three
  // values.
  if (parts.size() < 4) {
    streamBuffer.WriteInteger(-1);
    return;
  }
  streamBuffer.WriteInteger(CellPart<std::int32_t>(parts[0], excelValue));
  streamBuffer.WriteInteger(CellPart<std::int32_t>(parts[1], excelValue));
  streamBuffer.WriteInteger(CellPart<std::int32_t>(parts[2], excelValue));
  streamBuffer.WriteFloat(CellPart<float>(parts[3], excelValue));
}

void ChangePropertyBase::WriteExcelValueArr(StreamBuffer& streamBuffer, std::string_view excelValue) {
  const auto cells = StringHelper::ToStringArr(excelValue, '|');
  // The count is stored as an int16, whose largest value is 32767; a larger one would not survive
  // the cast below.
  if (cells.size() > 32767) {
    throw NotSupportedError(Format("A property list cell holds {0} entries, more than 32767.", cells.size()));
  }
  streamBuffer.WriteShort(static_cast<std::int16_t>(cells.size()));
  // Short cells count as entries too: "1_20_0_1.5|7" writes the count 2, one full entry and then a
  // lone -1.
  for (const auto& cell : cells) WriteExcelValue(streamBuffer, cell);
}

PropertyInfo PropertyInfo::Create(std::span<const std::int32_t> propertyConfig) {
  if (propertyConfig.size() < 4) {
    throw IndexError(Format("A property configuration needs 4 numbers, not {0}.", propertyConfig.size()));
  }
  // Position decides the meaning, and numbers after the fourth are ignored: 1, 20, 0, 5, 9 prints
  // as "1_20_0_5".
  return {propertyConfig[0], propertyConfig[1], propertyConfig[2], propertyConfig[3]};
}

std::vector<PropertyInfo> PropertyInfo::Create(std::span<const std::vector<std::int32_t>> propertyConfigs) {
  std::vector<PropertyInfo> infos;
  infos.reserve(propertyConfigs.size());
  // One configuration that is too short throws out of the loop, so the caller gets no partial
  // list.
  for (const auto& config : propertyConfigs) infos.push_back(Create(std::span<const std::int32_t>(config)));
  return infos;
}

std::string PropertyInfo::ToString() const {
  return Format("{0}_{1}_{2}_{3}", PropertyType, PropertyId, PropertyValueType, PropertyValue);
}

}  // namespace hull
