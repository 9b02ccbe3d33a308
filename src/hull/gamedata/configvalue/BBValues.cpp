/*
 * Implements the runtime values that a blackboard stores: ChangeValue records or takes back a
 * change, and GetUseValue applies what is recorded to a base value without altering the record.
 * Numbers keep a flat sum and a percentage, ids and lists keep the pushed entries, and a text
 * keeps just the latest one. Clone copies that record into a new object, so later changes to
 * either side stay apart.
 */
#include "hull/gamedata/configvalue/BBValues.h"

#include <algorithm>

#include "hull/base/math/Scalar.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull {
namespace {

// Goes through unsigned arithmetic because signed overflow is undefined in C++; the maximum plus 1
// becomes the minimum.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Serves the float and the integer value. It copies field by field, so a field added to either
// class must be added here too.
template <class V>
Ref<BBValueBase<>> CloneAdd(const V& from) {
  auto copy = MakeRef<V>();
  copy->AddValue = from.AddValue;
  copy->AddProValue = from.AddProValue;
  return copy;
}

// Removes one occurrence at most: taking 5 from 5, 7, 5 leaves 7, 5. A value that is not in the
// list changes nothing.
void RemoveFirst(std::vector<std::int32_t>& list, std::int32_t value) {
  auto found = std::find(list.begin(), list.end(), value);
  if (found != list.end()) list.erase(found);
}

}  // namespace

HULL_REGISTER_TYPE(BBValueFloat) {}
HULL_REGISTER_TYPE(BBValueInt) {}
HULL_REGISTER_TYPE(BBValueId) {}
HULL_REGISTER_TYPE(BBValueIntList) {}
HULL_REGISTER_TYPE(BBValueString) {}

Ref<BBValueBase<>> BBValueFloat::Clone() const {
  return CloneAdd(*this);
}

void BBValueFloat::ChangeValue(const float& value, bool isAdd) {
  if (isAdd) {
    AddValue += value;
  } else {
    AddValue -= value;
  }
}

// The percentage scales the base alone: base 100, flat 20 and 0.5 give 20 + 150 = 170.
float BBValueFloat::GetUseValue(const float& baseValue) {
  return AddValue + (AddProValue + 1) * baseValue;
}

Ref<BBValueBase<>> BBValueInt::Clone() const {
  return CloneAdd(*this);
}

void BBValueInt::ChangeValue(const std::int32_t& value, bool isAdd) {
  AddValue = isAdd ? WrappingAdd(AddValue, value) : WrappingSubtract(AddValue, value);
}

std::int32_t BBValueInt::GetUseValue(const std::int32_t& baseValue) {
  return math::TruncateToInt((AddProValue + 1) * static_cast<float>(WrappingAdd(baseValue, AddValue)));
}

Ref<BBValueBase<>> BBValueId::Clone() const {
  auto copy = MakeRef<BBValueId>();
  copy->_addValues = _addValues;
  return copy;
}

void BBValueId::ChangeValue(const std::int32_t& value, bool isAdd) {
  if (isAdd) {
    _addValues.push_back(value);
  } else {
    RemoveFirst(_addValues, value);
  }
}

std::int32_t BBValueId::GetUseValue(const std::int32_t& baseValue) {
  return _addValues.empty() ? baseValue : _addValues.back();
}

Ref<BBValueBase<>> BBValueIntList::Clone() const {
  auto copy = MakeRef<BBValueIntList>();
  copy->_saveList = _saveList;
  return copy;
}

void BBValueIntList::ChangeValue(const std::vector<std::int32_t>& value, bool isAdd) {
  // A copy, so that a list changed with itself is walked as it was.
  const std::vector<std::int32_t> ids = value;
  // Each listed id takes out one occurrence, so removing 3, 3 from 3, 4, 3 leaves 4.
  for (std::int32_t id : ids) {
    if (isAdd) {
      _saveList.push_back(id);
    } else {
      RemoveFirst(_saveList, id);
    }
  }
}

std::vector<std::int32_t> BBValueIntList::GetUseValue(const std::vector<std::int32_t>&) {
  return _saveList;
}

Ref<BBValueBase<>> BBValueString::Clone() const {
  auto copy = MakeRef<BBValueString>();
  copy->Value = Value;
  return copy;
}

// A removal does not compare `value` with the stored text, and no earlier text comes back;
// GetUseValue then returns the base.
void BBValueString::ChangeValue(const std::string& value, bool isAdd) {
  Value = isAdd ? value : std::string();
}

std::string BBValueString::GetUseValue(const std::string& baseValue) {
  return Value && !Value->empty() ? *Value : baseValue;
}

}  // namespace hull
