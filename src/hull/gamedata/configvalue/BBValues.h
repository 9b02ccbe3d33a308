#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"

namespace hull {

/// A keyed runtime value on a blackboard, changed by effects while the game runs. `BBValueBase<>` is
/// the untyped base; `BBValueBase<T>` passes a base value of type T through the value's changes.
template <class T = void>
class BBValueBase;

template <>
class BBValueBase<void> : public Object {
 public:
  /// An independent copy with the same changes.
  virtual Ref<BBValueBase<>> Clone() const = 0;
};

template <class T>
class BBValueBase : public BBValueBase<> {
 public:
  virtual void ChangeValue(const T& value, bool isAdd) = 0;
  /// The base value as the changes make it.
  T GetUseValues(const T& baseValue) { return GetUseValue(baseValue); }

 protected:
  virtual T GetUseValue(const T& baseValue) = 0;
};

/// A value with a percentage part (0.1 is +10 %).
class IChangePro {
 public:
  virtual ~IChangePro() = default;
  virtual void ChangeAddPro(float value, bool isAdd) = 0;
};

/// A value changed by a flat amount and a percentage.
template <class T>
class BBAddValueBase : public BBValueBase<T>, public IChangePro {
 public:
  T AddValue{};
  float AddProValue = 0;

  void ChangeAddPro(float value, bool isAdd) override {
    if (isAdd) {
      AddProValue += value;
    } else {
      AddProValue -= value;
    }
  }
};

/// AddValue + (AddProValue + 1) × base.
class BBValueFloat : public BBAddValueBase<float> {
 public:
  Ref<BBValueBase<>> Clone() const override;
  void ChangeValue(const float& value, bool isAdd) override;

 protected:
  float GetUseValue(const float& baseValue) override;
};

/// (AddProValue + 1) × (base + AddValue), truncated towards zero. Integer sums wrap around; a
/// product outside the 32-bit range throws OverflowError.
class BBValueInt : public BBAddValueBase<std::int32_t> {
 public:
  Ref<BBValueBase<>> Clone() const override;
  void ChangeValue(const std::int32_t& value, bool isAdd) override;

 protected:
  std::int32_t GetUseValue(const std::int32_t& baseValue) override;
};

/// The id pushed last, or the base when none is pushed.
class BBValueId : public BBValueBase<std::int32_t> {
 public:
  Ref<BBValueBase<>> Clone() const override;
  /// Pushes `value`, or removes its first occurrence.
  void ChangeValue(const std::int32_t& value, bool isAdd) override;

 protected:
  std::int32_t GetUseValue(const std::int32_t& baseValue) override;

 private:
  std::vector<std::int32_t> _addValues;
};

/// A list of ids; the base is not used.
class BBValueIntList : public BBValueBase<std::vector<std::int32_t>> {
 public:
  Ref<BBValueBase<>> Clone() const override;
  /// Appends every id of `value` in order, or removes the first occurrence of each.
  void ChangeValue(const std::vector<std::int32_t>& value, bool isAdd) override;

 protected:
  /// A new list with the ids held.
  std::vector<std::int32_t> GetUseValue(const std::vector<std::int32_t>& baseValue) override;

 private:
  std::vector<std::int32_t> _saveList;
};

/// A text that replaces the base while it is set and not empty.
class BBValueString : public BBValueBase<std::string> {
 public:
  std::optional<std::string> Value;

  Ref<BBValueBase<>> Clone() const override;
  /// Sets the text, or clears it to the empty text.
  void ChangeValue(const std::string& value, bool isAdd) override;

 protected:
  std::string GetUseValue(const std::string& baseValue) override;
};

}  // namespace hull
