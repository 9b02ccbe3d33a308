#pragma once

#include <cstdint>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/data/hidden/HideValues.h"
#include "hull/gamedata/property/PropertyIds.h"

namespace hull {

class PropertyBase;

/// Told of a property's change; several handlers are called in the order they were added.
using PropertyChange = Multicast<void(const Ref<PropertyBase>&)>;

/// One property of one unit: a base, a flat and a percent part, the maximum they make and a
/// current value, all kept hidden in memory. Single precision, in the order written.
class PropertyBase : public std::enable_shared_from_this<PropertyBase> {
 public:
  explicit PropertyBase(std::int32_t propertyType) : PropertyType(propertyType) {}

  std::int32_t PropertyType = 0;
  /// The base when the property was last started.
  float InitValue = 0;
  HideFloat Base{0.0F};
  HideFloat Add{0.0F};
  HideFloat AddPro{0.0F};
  /// Base × (1 + AddPro) + Add, as last counted.
  HideFloat MaxValue{0.0F};
  HideFloat CurValue{0.0F};
  PropertyChange OnChangeAct;

  /// Makes the property new for reuse: the id, and all five values re-initialised to 0.
  void Init(std::int32_t propertyType);
  /// Counts the maximum and fills the current value to it; InitValue becomes the base.
  void StartUse(PropertyUnitType propertyUnitType);
  /// Counts the maximum again; with `isChangeCur` the current value moves by the maximum's change.
  void CountMax(bool isChangeCur);
  /// Adds to the base, without counting or telling.
  void CollectProperty(float propertyValue);
  /// Adds to one part, counts the maximum and tells the handlers.
  void ChangePropertyRuntime(PropertyValueType propertyValueType, float propertyValue, bool isChangeCur);
  /// Adds to the current value, unbounded, and tells the handlers.
  void ChangeCur(float value);
  /// Current over maximum; 0 when the maximum is 0.
  float GetPro() const;
  /// Current over InitValue; 1 when InitValue is 0.
  float GetInitPro() const;

 private:
  void ChangeProperty(PropertyValueType propertyValueType, float propertyValue);
  void ChangeBase(float value);
  void ChangePro(float value);
  void ChangeAdd(float value);
  void OnChange();
};

/// The properties of one unit by id, in the order they were made, with the game code's change
/// handlers by id. A handler may recycle the set or unregister itself while it runs.
class PropertyData : public std::enable_shared_from_this<PropertyData> {
 public:
  PropertyData() = default;
  PropertyData(const PropertyData&) = delete;
  PropertyData& operator=(const PropertyData&) = delete;
  /// Its properties forget this set's handlers.
  ~PropertyData();

  /// Stores the unit type and starts every property.
  void Init(PropertyUnitType propertyUnitType);
  /// The property of `propertyId`, made from the pool when missing (and started when `isCallStart`
  /// and the set shows a unit).
  Ref<PropertyBase> GetProperty(std::int32_t propertyId, bool isCallStart);
  void CollectProperty(std::int32_t propertyId, float propertyValue);
  void ChangePropertyRuntime(std::int32_t propertyId, PropertyValueType propertyValueType, float propertyValue,
                             bool isChangeCur);
  void RegisterPropertyChange(std::int32_t propertyId, const PropertyChange& propertyChange);
  /// Removes the last occurrence; the id's entry stays, possibly empty.
  void UnRegisterPropertyChange(std::int32_t propertyId, const PropertyChange& propertyChange);
  /// Sets every base to 0, without counting or telling.
  void ResetBase();
  /// Gives every property back to the pool and forgets every handler; the unit type stays.
  void Recycle();
  /// A new set with, for every id, a property from the pool holding copies of this one's current
  /// and maximum values (its other parts 0, no handlers).
  Ref<PropertyData> Clone() const;

  PropertyUnitType UnitType() const { return _propertyUnitType; }
  const OrderedMap<std::int32_t, Ref<PropertyBase>>& Properties() const { return properties_; }
  bool Contains(std::int32_t propertyId) const { return properties_.contains(propertyId); }
  std::size_t Count() const { return properties_.size(); }

 private:
  void CallChangeAct(const Ref<PropertyBase>& propertyBase);

  OrderedMap<std::int32_t, Ref<PropertyBase>> properties_;
  PropertyUnitType _propertyUnitType = PropertyUnitType::Battle;
  OrderedMap<std::int32_t, PropertyChange> _propertyChangeEvt;
};

}  // namespace hull
