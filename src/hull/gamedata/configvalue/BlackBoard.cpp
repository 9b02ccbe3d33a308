/*
 * Registers the configured descriptors and change data for reflection, and holds the non-template
 * half of the blackboard. A read in BlackBoard::GetValue takes the literal or calls the
 * descriptor's GetExcelValue, then may pass the result through the runtime value under the
 * descriptor's key. Reads and changes both reach that value through CreateBBSaveValueBase, which
 * makes it on first use, so either one can decide which class a key holds.
 */
#include "hull/gamedata/configvalue/BlackBoard.h"

#include "hull/base/reflect/TypeBuilder.h"

namespace hull {

HULL_REGISTER_TYPE(BBConfigValueDataBase) {
  type.Field("IsExcelValue", &BBConfigValueDataBase::IsExcelValue)
      .Field("ExcelValueIndex", &BBConfigValueDataBase::ExcelValueIndex)
      .Field("IsUseBBValue", &BBConfigValueDataBase::IsUseBBValue)
      .Field("ValueKey", &BBConfigValueDataBase::ValueKey);
}
HULL_REGISTER_TYPE(BBConfigValueData<float>) {
  type.Base<BBConfigValueDataBase>().Field("Value", &BBConfigValueData<float>::Value);
}
// Each instantiation of the template is registered as a type of its own. This one is the base of
// both the id and the integer descriptor, which add no fields.
HULL_REGISTER_TYPE(BBConfigValueData<std::int32_t>) {
  type.Base<BBConfigValueDataBase>().Field("Value", &BBConfigValueData<std::int32_t>::Value);
}
HULL_REGISTER_TYPE(BBConfigValueData<std::vector<std::int32_t>>) {
  type.Base<BBConfigValueDataBase>().Field("Value", &BBConfigValueData<std::vector<std::int32_t>>::Value);
}
HULL_REGISTER_TYPE(BBConfigValueData<std::string>) {
  type.Base<BBConfigValueDataBase>().Field("Value", &BBConfigValueData<std::string>::Value);
}
HULL_REGISTER_TYPE(BBConfigValueFloat) {
  type.Base<BBConfigValueData<float>>();
}
HULL_REGISTER_TYPE(BBConfigValueId) {
  type.Base<BBConfigValueData<std::int32_t>>();
}
HULL_REGISTER_TYPE(BBConfigValueInt) {
  type.Base<BBConfigValueData<std::int32_t>>();
}
HULL_REGISTER_TYPE(BBConfigValueIntList) {
  type.Base<BBConfigValueData<std::vector<std::int32_t>>>();
}
HULL_REGISTER_TYPE(BBConfigValueString) {
  type.Base<BBConfigValueData<std::string>>();
}
// The enumerators are listed by hand, so one added to the enum must be named here as well.
HULL_REGISTER_ENUM(ConfigValueType, BBConfigValueFloat, BBConfigValueId, BBConfigValueInt, BBConfigValueIntList,
                   BBConfigValueString);
HULL_REGISTER_TYPE(BlackBoardKeysConfig) {
  type.Field("Key", &BlackBoardKeysConfig::Key)
      .Field("Des", &BlackBoardKeysConfig::Des)
      .Field("configValueType", &BlackBoardKeysConfig::configValueType);
}
// The key sits in this shared base, while ChangeValue is registered once per value type in the
// instantiations below.
HULL_REGISTER_TYPE(BBChangeDataBase) {
  type.Field("ValueKey", &BBChangeDataBase::ValueKey);
}
HULL_REGISTER_TYPE(BBChangeData<float>) {
  type.Base<BBChangeDataBase>().Field("ChangeValue", &BBChangeData<float>::ChangeValue);
}
HULL_REGISTER_TYPE(BBChangeData<std::int32_t>) {
  type.Base<BBChangeDataBase>().Field("ChangeValue", &BBChangeData<std::int32_t>::ChangeValue);
}
HULL_REGISTER_TYPE(BBChangeData<std::vector<std::int32_t>>) {
  type.Base<BBChangeDataBase>().Field("ChangeValue", &BBChangeData<std::vector<std::int32_t>>::ChangeValue);
}
HULL_REGISTER_TYPE(BBChangeDataFloat) {
  type.Base<BBChangeData<float>>();
}
HULL_REGISTER_TYPE(BBChangeDataId) {
  type.Base<BBChangeData<std::int32_t>>();
}
HULL_REGISTER_TYPE(BBChangeDataInt) {
  type.Base<BBChangeData<std::int32_t>>();
}
HULL_REGISTER_TYPE(BBChangeDataIntList) {
  type.Base<BBChangeData<std::vector<std::int32_t>>>();
}
HULL_REGISTER_TYPE(BBChangeDataString) {
  type.Base<BBChangeData<std::int32_t>>();
}

float BBConfigValueFloat::GetExcelValue(const ChangeExcelValueConfigDic& excelValue,
                                        const ChangeExcelValueConfigCollects* collects) const {
  return ConfigValueHelper::GetFloatExcelValue(&excelValue, ExcelValueIndex, collects);
}

// Passes null in place of the collected changes, which is the only difference from
// BBConfigValueInt.
std::int32_t BBConfigValueId::GetExcelValue(const ChangeExcelValueConfigDic& excelValue,
                                            const ChangeExcelValueConfigCollects*) const {
  return ConfigValueHelper::GetIntExcelValue(&excelValue, ExcelValueIndex, nullptr);
}

std::int32_t BBConfigValueInt::GetExcelValue(const ChangeExcelValueConfigDic& excelValue,
                                             const ChangeExcelValueConfigCollects* collects) const {
  return ConfigValueHelper::GetIntExcelValue(&excelValue, ExcelValueIndex, collects);
}

// Reads neither the table nor `Value`: with IsExcelValue set and a table present, the base is an
// empty list even when a literal is configured.
std::vector<std::int32_t> BBConfigValueIntList::GetExcelValue(const ChangeExcelValueConfigDic&,
                                                              const ChangeExcelValueConfigCollects*) const {
  return {};
}

std::string BBConfigValueString::GetExcelValue(const ChangeExcelValueConfigDic&,
                                               const ChangeExcelValueConfigCollects*) const {
  return {};
}

// Finds the value by key alone; `type` matters only when the key is new. If key 7 was made as
// BBValueFloat, a later request with BBValueInt still gets the float value, and the typed callers
// then throw CastError. An id and an integer value share one value type, so that check does not
// tell them apart. The reference stays valid as the map grows, because each value is an object of
// its own and is not removed.
BBValueBase<>& BlackBoard::CreateBBSaveValueBase(const Type& type, std::int32_t valueKey) {
  auto found = _bbValues.find(valueKey);
  if (found != _bbValues.end()) return *found->second;
  // Checked before creation, so no instance of an unrelated or abstract class is attempted.
  if (!type.IsSubclassOf(Type::Of<BBValueBase<>>()) || !type.CanCreate()) {
    throw CastError("'" + type.FullName() + "' is not a blackboard value.");
  }
  auto created = std::dynamic_pointer_cast<BBValueBase<>>(type.CreateInstance());
  if (!created) throw CastError("'" + type.FullName() + "' is not a blackboard value.");
  // The slot is taken only after the checks: an earlier entry would stay null after a throw, and
  // the lookup above and Clone dereference entries without a test.
  auto& slot = _bbValues[valueKey];
  slot = std::move(created);
  return *slot;
}

// IChangePro is not a base of BBValueBase<>, so the cast goes across to the object's other base
// and gives null for ids, lists and texts. Such a value is still created and stored under the key.
void BlackBoard::ChangeBBValuePro(const Type& valueType, std::int32_t key, float value, bool isAdd) {
  if (auto* pro = dynamic_cast<IChangePro*>(&CreateBBSaveValueBase(valueType, key))) pro->ChangeAddPro(value, isAdd);
}

// The collected changes are shared by reference, while each value is cloned, so a change made
// through one blackboard does not show in the other.
Ref<BlackBoard> BlackBoard::Clone() const {
  auto copy = MakeRef<BlackBoard>(_changeExcelValueConfigCollects);
  for (const auto& [key, value] : _bbValues) copy->_bbValues[key] = value->Clone();
  return copy;
}

}  // namespace hull
