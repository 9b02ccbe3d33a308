/*
 * Holds a unit's properties and passes their changes on to handlers registered by id. A
 * PropertyData takes a property from the PropertyServices pool when its id is first asked for and
 * binds the property's change event to itself. Runtime changes then run from the property through
 * CallChangeAct to the handlers. Collecting only adds to the base, so Init or a count must follow
 * before the maximum shows it.
 */
#include "hull/gamedata/property/Property.h"

#include "hull/gamedata/property/PropertyServices.h"

namespace hull {
namespace {
void Plus(HideFloat& value, float amount) {
  value.SetValue(value.Value() + amount);
}
}  // namespace

void PropertyBase::Init(std::int32_t propertyType) {
  PropertyType = propertyType;
  Base.Init(0);
  Add.Init(0);
  AddPro.Init(0);
  MaxValue.Init(0);
  CurValue.Init(0);
}

// With Base 100, AddPro 0.2 and Add 10 the maximum is 100 × 1.2 + 10 = 130. If it was 100 and the
// current value 60, `isChangeCur` moves the latter to 90. The old maximum has to be read before it
// is overwritten. Nothing is clamped, so a falling maximum can take the current value below 0.
void PropertyBase::CountMax(bool isChangeCur) {
  const float old = MaxValue.Value();
  MaxValue.SetValue(Base.Value() * (AddPro.Value() + 1) + Add.Value());
  if (isChangeCur) Plus(CurValue, MaxValue.Value() - old);
}

void PropertyBase::StartUse(PropertyUnitType) {
  CountMax(true);
  CurValue.SetValue(MaxValue.Value());
  InitValue = Base.Value();
}

void PropertyBase::CollectProperty(float propertyValue) {
  ChangeBase(propertyValue);
}

void PropertyBase::ChangePropertyRuntime(PropertyValueType propertyValueType, float propertyValue, bool isChangeCur) {
  ChangeProperty(propertyValueType, propertyValue);
  CountMax(isChangeCur);
  OnChange();
}

void PropertyBase::ChangeCur(float value) {
  Plus(CurValue, value);
  OnChange();
}

float PropertyBase::GetPro() const {
  const float max = MaxValue.Value();
  return max == 0 ? 0.0F : CurValue.Value() / max;
}

// InitValue is the base alone, without Add and AddPro, so a full property can exceed 1: base 100
// with AddPro 0.2 gives 1.2.
float PropertyBase::GetInitPro() const {
  return InitValue == 0 ? 1.0F : CurValue.Value() / InitValue;
}

void PropertyBase::ChangeProperty(PropertyValueType propertyValueType, float propertyValue) {
  switch (propertyValueType) {
    case PropertyValueType::AddPro:
      ChangePro(propertyValue);
      break;
    case PropertyValueType::Base:
      ChangeBase(propertyValue);
      break;
    default:
      ChangeAdd(propertyValue);
      break;
  }
}

void PropertyBase::ChangeBase(float value) {
  Plus(Base, value);
}
void PropertyBase::ChangePro(float value) {
  Plus(AddPro, value);
}
void PropertyBase::ChangeAdd(float value) {
  Plus(Add, value);
}

void PropertyBase::OnChange() {
  if (!OnChangeAct) return;
  // A copy, and a hold on the property, so that a handler may recycle or unregister it.
  const PropertyChange handlers = OnChangeAct;
  // The property must be owned by a Ref when it has handlers, or shared_from_this throws.
  const Ref<PropertyBase> self = shared_from_this();
  handlers(self);
}

PropertyData::~PropertyData() {
  // Callers may still hold a property from GetProperty. Its event is bound to this set's raw
  // pointer, so a later change would call into a destroyed object without this.
  for (auto& [id, property] : properties_) property->OnChangeAct.Clear();
}

void PropertyData::Init(PropertyUnitType propertyUnitType) {
  _propertyUnitType = propertyUnitType;
  for (auto& [id, property] : properties_) property->StartUse(propertyUnitType);
}

Ref<PropertyBase> PropertyData::GetProperty(std::int32_t propertyId, bool isCallStart) {
  if (auto found = properties_.find(propertyId); found != properties_.end()) return found->second;
  Ref<PropertyBase> property = PropertyServices::Instance()->GetPropertyBase(propertyId);
  properties_.insert_or_assign(propertyId, property);
  if (isCallStart && _propertyUnitType == PropertyUnitType::Show) property->StartUse(_propertyUnitType);
  // Assigned rather than added: PropertyBase::Init leaves the event alone, so this drops any
  // handler a reused property still carries.
  property->OnChangeAct = PropertyChange::DelegateType::Bind(this, &PropertyData::CallChangeAct);
  return property;
}

void PropertyData::CollectProperty(std::int32_t propertyId, float propertyValue) {
  // Not started here, since the contributions are still being summed.
  GetProperty(propertyId, false)->CollectProperty(propertyValue);
}

void PropertyData::ChangePropertyRuntime(std::int32_t propertyId, PropertyValueType propertyValueType,
                                         float propertyValue, bool isChangeCur) {
  GetProperty(propertyId, true)->ChangePropertyRuntime(propertyValueType, propertyValue, isChangeCur);
}

void PropertyData::CallChangeAct(const Ref<PropertyBase>& propertyBase) {
  // Looked up by the property's own PropertyType, which must equal the id the handlers were
  // registered under.
  auto found = _propertyChangeEvt.find(propertyBase->PropertyType);
  if (found == _propertyChangeEvt.end() || !found->second) return;
  const PropertyChange handlers = found->second;
  handlers(propertyBase);
}

void PropertyData::RegisterPropertyChange(std::int32_t propertyId, const PropertyChange& propertyChange) {
  // Works before the property exists, as the handlers are kept apart from the properties.
  _propertyChangeEvt[propertyId] += propertyChange;
}

void PropertyData::UnRegisterPropertyChange(std::int32_t propertyId, const PropertyChange& propertyChange) {
  auto found = _propertyChangeEvt.find(propertyId);
  if (found != _propertyChangeEvt.end()) found->second -= propertyChange;
}

void PropertyData::ResetBase() {
  // Maximum and current value keep their old numbers until the next count.
  for (auto& [id, property] : properties_) property->Base.SetValue(0);
}

void PropertyData::Recycle() {
  auto services = PropertyServices::Instance();
  // Taken out first, so that a handler running meanwhile sees an empty set.
  auto properties = std::move(properties_);
  properties_ = {};
  _propertyChangeEvt = {};
  for (auto& [id, property] : properties) services->RecyclePropertyBase(property);
}

Ref<PropertyData> PropertyData::Clone() const {
  auto copy = MakeRef<PropertyData>();
  auto services = PropertyServices::Instance();
  for (const auto& [id, property] : properties_) {
    auto cloned = services->GetPropertyBase(id);
    // Only the results are copied, as a snapshot. The copy has no base behind its maximum, so
    // counting it again would give 0.
    cloned->CurValue.SetValue(property->CurValue.Value());
    cloned->MaxValue.SetValue(property->MaxValue.Value());
    copy->properties_.insert_or_assign(id, cloned);
  }
  return copy;
}

}  // namespace hull
