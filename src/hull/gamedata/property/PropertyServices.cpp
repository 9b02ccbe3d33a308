/*
 * Turns the configured group tree into a lookup of which group includes which, and keeps pools of
 * reusable property objects. Init clears the tables and walks the tree; each group met is split
 * into digits and compared with the groups already known, and the result fills the include lists
 * that the queries read. Until Init has run, every group is unknown to those queries. The pools
 * are independent of the tables and survive another Init.
 */
#include "hull/gamedata/property/PropertyServices.h"

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/gamedata/config/GameInfoConfigServices.h"
#include "hull/gamedata/property/PropertyCollect.h"

namespace hull {

HULL_REGISTER_ENUM(PropertyValueType, Base, AddPro, Add);
HULL_REGISTER_ENUM(PropertyUnitType, Battle, Show);
// ChildGroups holds the same type again, so this one registration describes a tree of any depth.
HULL_REGISTER_TYPE(PropertyGroupConfig) {
  type.Field("GroupIds", &PropertyGroupConfig::GroupIds)
      .Field("GroupDes", &PropertyGroupConfig::GroupDes)
      .Field("ChildGroups", &PropertyGroupConfig::ChildGroups);
}
HULL_REGISTER_TYPE(PropertyGroupConfigs) {
  type.Base<IGameInfoConfigBase>().Field("GroupConfig", &PropertyGroupConfigs::GroupConfig);
}

PropertyGroupInfo::PropertyGroupInfo(std::int32_t groupId) {
  // The digits of the magnitude; the sign of a negative id is not a digit.
  std::int64_t rest = groupId < 0 ? -static_cast<std::int64_t>(groupId) : groupId;
  // The body runs before the test, so an id of 0 still yields a digit. 110000 becomes 1,1,0,0,0,0.
  // The widening above lets even the lowest 32-bit value be negated without overflow.
  do {
    Types.insert(Types.begin(), static_cast<std::int32_t>(rest % 10));
    rest /= 10;
  } while (rest > 0);
  if (Types.size() == 1) Types.insert(Types.begin(), 0);
}

// For this = 110000 and other = 100000, the first digits agree and the other's second is 0, so the
// result is 1; with the roles swapped it is 2. 110000 against 120000 differs at the second digit
// and gives 0.
std::int32_t PropertyGroupInfo::IsInclude(const PropertyGroupInfo& propertyGroupInfo) const {
  const auto& other = propertyGroupInfo.Types;
  for (std::size_t i = 0; i < other.size(); ++i) {
    if (i >= Types.size()) return 0;
    if (other[i] == 0) return 1;
    if (Types[i] == 0) return 2;
    if (Types[i] != other[i]) return 0;
  }
  // Reached when the other's digits run out without a 0 or a difference, as with two equal ids
  // such as 111.
  return 0;
}

void PropertyServices::Init() {
  _propertyGroupTypesInfo = {};
  _propertyGroupTypesInclude = {};
  auto configs = GameInfoConfigServices::GetConfig<PropertyGroupConfigs>();
  if (!configs) throw InvalidOperationError("There is no property group configuration.");
  InitGroup(configs->GroupConfig);
}

void PropertyServices::InitGroup(const PropertyGroupConfig& root) {
  ReadPropertyGroupConfig(root);
}

// Visits a group before its children. Relations come from the digits alone, not from the nesting.
// Each new group is tested in both directions against those already known, so a pair is found
// whichever of the two is met first: with 100000 known, reading 110000 adds it to the list of
// 100000.
void PropertyServices::ReadPropertyGroupConfig(const PropertyGroupConfig& propertyGroupConfig) {
  const std::int32_t group = propertyGroupConfig.GroupIds;
  // A repeated id keeps the include list it has gathered so far.
  if (!_propertyGroupTypesInfo.contains(group)) {
    _propertyGroupTypesInfo.insert_or_assign(group, PropertyGroupInfo(group));
    _propertyGroupTypesInclude.insert_or_assign(group, std::vector<std::int32_t>{});
  }
  const PropertyGroupInfo& info = _propertyGroupTypesInfo.at(group);
  // An id met twice is compared again, but no relation is recorded twice: that would count a
  // percentage twice.
  auto append = [](std::vector<std::int32_t>& list, std::int32_t id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
  };
  for (const auto& [known, knownInfo] : _propertyGroupTypesInfo) {
    // Without this, 110000 compared with itself would give 1 at its third digit and be listed as
    // its own member.
    if (known == group) continue;
    const std::int32_t relation = info.IsInclude(knownInfo);
    if (relation == 1) append(_propertyGroupTypesInclude.at(known), group);
    if (relation == 2) append(_propertyGroupTypesInclude.at(group), known);
  }
  // Copied, so that the walk can't be disturbed by the tables growing.
  const std::vector<PropertyGroupConfig> children = propertyGroupConfig.ChildGroups;
  for (const auto& child : children) ReadPropertyGroupConfig(child);
}

// The pointer leads into the table itself, which Init replaces, so don't keep it across another
// Init.
const std::vector<std::int32_t>* PropertyServices::GetIncludes(std::int32_t propertyGroupType) const {
  auto found = _propertyGroupTypesInclude.find(propertyGroupType);
  return found == _propertyGroupTypesInclude.end() ? nullptr : &found->second;
}

bool PropertyServices::GetIncludes(std::int32_t propertyGroupType,
                                   std::vector<std::int32_t>& includePropertyGroupType) const {
  const auto* includes = GetIncludes(propertyGroupType);
  // The caller's vector keeps its old content when the group is unknown.
  if (!includes) return false;
  includePropertyGroupType = *includes;
  return true;
}

// False for an unknown group 0, and also when both ids are the same, since a group is never
// entered in its own list.
bool PropertyServices::IsInclude(std::int32_t propertyGroupType0, std::int32_t propertyGroupType1) const {
  const auto* includes = GetIncludes(propertyGroupType0);
  return includes && std::find(includes->begin(), includes->end(), propertyGroupType1) != includes->end();
}

Ref<PropertyBase> PropertyServices::GetPropertyBase(std::int32_t propertyId) {
  if (_propertyBases.empty()) return MakeRef<PropertyBase>(propertyId);
  Ref<PropertyBase> property = std::move(_propertyBases.back());
  _propertyBases.pop_back();
  // A pooled object still belongs to its former id until this call; a new one gets its id from the
  // constructor.
  property->Init(propertyId);
  return property;
}

void PropertyServices::RecyclePropertyBase(const Ref<PropertyBase>& propertyBase) {
  if (!propertyBase) throw NullError("The property to recycle is null.");
  // Listeners of the former user must not stay attached when the object is handed out again.
  // Recycle an object once per use, because the pool doesn't look for duplicates.
  propertyBase->OnChangeAct.Clear();
  _propertyBases.push_back(propertyBase);
}

Ref<PropertyCollectItem> PropertyServices::GetPropertyColllectBase(std::int32_t propertyId) {
  Ref<PropertyCollectItem> item;
  if (_propertyCollectBases.empty()) {
    item = MakeRef<PropertyCollectItem>(propertyId);
  } else {
    item = std::move(_propertyCollectBases.back());
    _propertyCollectBases.pop_back();
    // The sums are reset on reuse rather than on recycling, so an item waiting in the pool still
    // holds its old amounts.
    item->Value = 0;
    item->ProValue = 0;
  }
  item->PropertyIds = propertyId;
  return item;
}

void PropertyServices::RecyclePropertyColllectBase(const Ref<PropertyCollectItem>& propertyItem) {
  if (!propertyItem) throw NullError("The collected item to recycle is null.");
  _propertyCollectBases.push_back(propertyItem);
}

}  // namespace hull
