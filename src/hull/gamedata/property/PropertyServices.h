#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/service/Singleton.h"
#include "hull/gamedata/config/GameInfoConfigs.h"
#include "hull/gamedata/property/Property.h"

namespace hull {

class PropertyCollectItem;

/// A node of the property group tree, as authored.
struct PropertyGroupConfig {
  std::int32_t GroupIds = 0;
  std::string GroupDes;
  std::vector<PropertyGroupConfig> ChildGroups;
};

/// The property group tree, a game configuration asset.
class PropertyGroupConfigs : public IGameInfoConfigBase {
 public:
  PropertyGroupConfig GroupConfig{PropertyGroupTypes::BaseAll, "所有", {}};
};

/// The decimal digits of a group id, most significant first; an id below 10 has a leading 0. A
/// digit 0 stands for any digit.
class PropertyGroupInfo {
 public:
  explicit PropertyGroupInfo(std::int32_t groupId);

  std::vector<std::int32_t> Types;

  /// 1 when `propertyGroupInfo` includes this group, 2 when this one includes it, 0 when neither:
  /// the first position holding a 0 in either (the other's first) or two different digits
  /// decides. Reaching past the end of this id's digits gives 0.
  std::int32_t IsInclude(const PropertyGroupInfo& propertyGroupInfo) const;
};

/// The property group tables and the pools of properties and collected contributions. Main thread
/// only.
class PropertyServices : public Singleton<PropertyServices> {
 public:
  /// Builds the group tables from the game configuration's group tree. Throws InvalidOperationError,
  /// leaving the tables empty, when there is no group configuration.
  void Init();
  /// The groups that `propertyGroupType` includes, or null for a group that is not known.
  const std::vector<std::int32_t>* GetIncludes(std::int32_t propertyGroupType) const;
  bool GetIncludes(std::int32_t propertyGroupType, std::vector<std::int32_t>& includePropertyGroupType) const;
  /// Whether group 0 includes group 1.
  bool IsInclude(std::int32_t propertyGroupType0, std::int32_t propertyGroupType1) const;

  Ref<PropertyBase> GetPropertyBase(std::int32_t propertyId);
  void RecyclePropertyBase(const Ref<PropertyBase>& propertyBase);
  Ref<PropertyCollectItem> GetPropertyColllectBase(std::int32_t propertyId);
  void RecyclePropertyColllectBase(const Ref<PropertyCollectItem>& propertyItem);

 private:
  void InitGroup(const PropertyGroupConfig& root);
  void ReadPropertyGroupConfig(const PropertyGroupConfig& propertyGroupConfig);

  OrderedMap<std::int32_t, std::vector<std::int32_t>> _propertyGroupTypesInclude;
  OrderedMap<std::int32_t, PropertyGroupInfo> _propertyGroupTypesInfo;
  std::vector<Ref<PropertyBase>> _propertyBases;
  std::vector<Ref<PropertyCollectItem>> _propertyCollectBases;
};

}  // namespace hull
