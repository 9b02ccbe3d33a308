#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/format/Format.h"
#include "hull/data/hidden/HideValues.h"
#include "hull/data/save/DataSaveHelper.h"

namespace hull {

/// One key of one save document bound to a typed value with a default. Reading loads the member
/// once and then serves the cached copy; assigning stores into the cache and the document at once
/// (the disk sees it at the next save of DataSaveHelper). Every object of a value type reads the
/// document again after that type's ReGetData. Loading or clearing a document advances nothing.
///
/// Until the document is loaded, reads give the default and assignments are dropped, each with
/// DataSaveHelper's log line; a read then caches the default until ReGetData. A load that throws
/// (a member of the wrong kind) caches nothing, so the next read tries again. Main thread.
template <class T>
class LocalData {
 public:
  virtual ~LocalData() = default;
  LocalData(const LocalData&) = delete;
  LocalData& operator=(const LocalData&) = delete;

  const T& Value() {
    if (CheckGetData()) {
      T loaded = LoadValue();
      _value = std::move(loaded);
      MarkGetData();
    }
    return _value;
  }
  void SetValue(T value) {
    _value = std::move(value);
    SaveValue(_value);
  }

  /// Makes every object of T read the document again at its next read.
  static void ReGetData() { ++IsGetDataValue; }

  /// The value's text; `data` is ignored here. Forms with a format override it.
  virtual std::string ToString(std::string_view data) {
    (void)data;
    return ToString();
  }
  /// The value's text: numbers and flags as the formatter writes them ("True"), other values as
  /// their type's name.
  std::string ToString() { return DefaultText(Value()); }

 protected:
  LocalData(std::string key, hull::LocalDataType localDataType, T defaultValue)
      : DefaultValue(std::move(defaultValue)), Key(std::move(key)), LocalDataType(localDataType) {}

  /// True when this object has not loaded at its type's current generation.
  bool CheckGetData() const { return _isGetData < IsGetDataValue; }
  void MarkGetData() { _isGetData = IsGetDataValue; }
  virtual T LoadValue() = 0;
  virtual void SaveValue(const T& value) = 0;

  template <class U>
  static std::string DefaultText(const U& value) {
    if constexpr (detail::Formattable<U>) {
      return hull::ToString(value);
    } else {
      return Type::Of<U>().FullName();
    }
  }

  const T DefaultValue;
  const std::string Key;
  hull::LocalDataType LocalDataType;

 private:
  // The generation of T: shared by every form whose value is a T.
  static inline std::int32_t IsGetDataValue = 1;
  std::int32_t _isGetData = 0;
  T _value{};
};

class LocalDataInt : public LocalData<std::int32_t> {
 public:
  LocalDataInt(std::string key, hull::LocalDataType localDataType, std::int32_t defaultValue)
      : LocalData(std::move(key), localDataType, defaultValue) {}
  operator std::int32_t() { return Value(); }

 protected:
  std::int32_t LoadValue() override { return DataSaveHelper::GetInt(Key, LocalDataType, DefaultValue); }
  void SaveValue(const std::int32_t& value) override { DataSaveHelper::SetInt(Key, value, LocalDataType); }
};

class LocalDataLong : public LocalData<std::int64_t> {
 public:
  LocalDataLong(std::string key, hull::LocalDataType localDataType, std::int64_t defaultValue)
      : LocalData(std::move(key), localDataType, defaultValue) {}
  operator std::int64_t() { return Value(); }

 protected:
  std::int64_t LoadValue() override { return DataSaveHelper::GetLong(Key, LocalDataType, DefaultValue); }
  void SaveValue(const std::int64_t& value) override { DataSaveHelper::SetLong(Key, value, LocalDataType); }
};

class LocalDataBool : public LocalData<bool> {
 public:
  LocalDataBool(std::string key, bool defaultValue, hull::LocalDataType localDataType)
      : LocalData(std::move(key), localDataType, defaultValue) {}
  explicit operator bool() { return Value(); }

 protected:
  bool LoadValue() override { return DataSaveHelper::GetBool(Key, LocalDataType, DefaultValue); }
  void SaveValue(const bool& value) override { DataSaveHelper::SetBool(Key, value, LocalDataType); }
};

/// A text that may be missing (a stored null); its text conversions then throw NullError.
class LocalDataString : public LocalData<std::optional<std::string>> {
 public:
  LocalDataString(std::string key, hull::LocalDataType localDataType, NullableText defaultValue)
      : LocalData(std::move(key), localDataType, Optional(defaultValue)) {}
  void SetValue(NullableText value) { LocalData::SetValue(Optional(value)); }
  std::string ToString(std::string_view data) override {
    (void)data;
    return ToString();
  }
  std::string ToString() {
    const auto& value = Value();
    if (!value) throw NullError("The text is null.");
    return *value;
  }
  operator std::string() { return ToString(); }

 protected:
  std::optional<std::string> LoadValue() override {
    return DataSaveHelper::GetString(Key, LocalDataType, DefaultValue ? NullableText(*DefaultValue) : nullptr);
  }
  void SaveValue(const std::optional<std::string>& value) override {
    DataSaveHelper::SetString(Key, value ? NullableText(*value) : nullptr, LocalDataType);
  }

 private:
  static std::optional<std::string> Optional(NullableText text) {
    if (text.IsMissing()) return std::nullopt;
    return std::string(text.View());
  }
};

/// Saved as a double-precision member (the float widened).
class LocalDataFloat : public LocalData<float> {
 public:
  LocalDataFloat(std::string key, hull::LocalDataType localDataType, float defaultValue)
      : LocalData(std::move(key), localDataType, defaultValue) {}
  using LocalData::ToString;
  /// The value formatted with `format` ("F2", "0.#"); a format the value refuses throws FormatError.
  std::string ToString(std::string_view format) override { return hull::ToString(Value(), format); }
  operator float() { return Value(); }

 protected:
  float LoadValue() override { return DataSaveHelper::GetFloat(Key, LocalDataType, DefaultValue); }
  void SaveValue(const float& value) override {
    DataSaveHelper::SetDouble(Key, static_cast<double>(value), LocalDataType);
  }
};

class LocalDataDouble : public LocalData<double> {
 public:
  LocalDataDouble(std::string key, hull::LocalDataType localDataType, std::int32_t defaultValue)
      : LocalData(std::move(key), localDataType, defaultValue) {}
  std::string ToString(std::string_view format) override { return hull::ToString(Value(), format); }
  /// With no decimal places ("f0").
  std::string ToString() { return hull::ToString(Value(), "f0"); }
  operator double() { return Value(); }

 protected:
  double LoadValue() override { return DataSaveHelper::GetDouble(Key, LocalDataType, DefaultValue); }
  void SaveValue(const double& value) override { DataSaveHelper::SetDouble(Key, value, LocalDataType); }
};

/// The base of the container and custom forms: the value is changed in place and written back
/// with Save() (or an assignment).
template <class T>
class LocalDataGroup : public LocalData<T> {
 public:
  /// The cached value, to change in place; the document changes only with Save().
  T& Value() { return const_cast<T&>(LocalData<T>::Value()); }
  void Save() { this->SaveValue(Value()); }

 protected:
  LocalDataGroup(std::string key, hull::LocalDataType localDataType, T defaultValue)
      : LocalData<T>(std::move(key), localDataType, std::move(defaultValue)) {}
};

template <class T>
class LocalDataList : public LocalDataGroup<std::vector<T>> {
 public:
  LocalDataList(std::string key, std::vector<T> defaultValue, hull::LocalDataType localDataType)
      : LocalDataGroup<std::vector<T>>(std::move(key), localDataType, std::move(defaultValue)) {}

 protected:
  std::vector<T> LoadValue() override {
    return DataSaveHelper::GetList(this->Key, this->DefaultValue, this->LocalDataType);
  }
  void SaveValue(const std::vector<T>& value) override {
    DataSaveHelper::SetList(this->Key, value, this->LocalDataType);
  }
};

template <class T>
class LocalDataHashSet : public LocalDataGroup<OrderedSet<T>> {
 public:
  LocalDataHashSet(std::string key, OrderedSet<T> defaultValue, hull::LocalDataType localDataType)
      : LocalDataGroup<OrderedSet<T>>(std::move(key), localDataType, std::move(defaultValue)) {}

 protected:
  OrderedSet<T> LoadValue() override {
    return DataSaveHelper::GetHashSet(this->Key, this->DefaultValue, this->LocalDataType);
  }
  void SaveValue(const OrderedSet<T>& value) override {
    DataSaveHelper::SetHashSet(this->Key, value, this->LocalDataType);
  }
};

template <class T, class TK>
class LocalDataDic : public LocalDataGroup<OrderedMap<T, TK>> {
 public:
  LocalDataDic(std::string key, OrderedMap<T, TK> defaultValue, hull::LocalDataType localDataType)
      : LocalDataGroup<OrderedMap<T, TK>>(std::move(key), localDataType, std::move(defaultValue)) {}

 protected:
  OrderedMap<T, TK> LoadValue() override {
    return DataSaveHelper::GetDic(this->Key, this->DefaultValue, this->LocalDataType);
  }
  void SaveValue(const OrderedMap<T, TK>& value) override {
    DataSaveHelper::SetDic(this->Key, value, this->LocalDataType);
  }
};

/// Any value that JsonCodec reads and writes (registered fields, lists, scalars), stored as its JSON
/// text. A missing, null or empty member gives DefaultValue; other text that is not a T throws
/// FormatError.
template <class T>
class LocalDataCus : public LocalDataGroup<T> {
 public:
  LocalDataCus(std::string key, T defaultValue, hull::LocalDataType localDataType)
      : LocalDataGroup<T>(std::move(key), localDataType, std::move(defaultValue)) {}

 protected:
  T LoadValue() override {
    const auto text = DataSaveHelper::GetString(this->Key, this->LocalDataType, "");
    if (!text || text->empty()) return this->DefaultValue;
    return detail::FromSaveText<T>(*text);
  }
  void SaveValue(const T& value) override {
    DataSaveHelper::SetString(this->Key, detail::ToSaveText(value), this->LocalDataType);
  }
};

/// A persistent value kept in memory as a hidden value H (a HideValueBase<TK, V>), made afresh, with
/// a new key, whenever the document is read.
template <class H, class TK, class V>
class HideLocalData : public LocalData<TK> {
 public:
  TK Value() {
    if (this->CheckGetData() || !_value) {
      H loaded = GetValue(this->LoadValue());
      _value.emplace(std::move(loaded));
      this->MarkGetData();
    }
    return _value->Value();
  }
  void SetValue(TK value) {
    if (_value) {
      _value->SetValue(value);
    } else {
      _value.emplace(GetValue(value));
      this->MarkGetData();  // the assignment counts as the load
    }
    this->SaveValue(_value->Value());
  }
  std::string ToString(std::string_view format) override { return hull::ToString(Value(), format); }
  std::string ToString() { return LocalData<TK>::DefaultText(Value()); }

 protected:
  HideLocalData(std::string key, hull::LocalDataType localDataType, TK defaultValue)
      : LocalData<TK>(std::move(key), localDataType, defaultValue) {}
  virtual H GetValue(TK value) = 0;

 private:
  std::optional<H> _value;
};

class HideLocalDataInt : public HideLocalData<HideInt, std::int32_t, std::int32_t> {
 public:
  HideLocalDataInt(std::string key, hull::LocalDataType localDataType, std::int32_t defaultValue)
      : HideLocalData(std::move(key), localDataType, defaultValue) {}
  operator std::int32_t() { return Value(); }

 protected:
  std::int32_t LoadValue() override { return DataSaveHelper::GetInt(Key, LocalDataType, DefaultValue); }
  void SaveValue(const std::int32_t& value) override { DataSaveHelper::SetInt(Key, value, LocalDataType); }
  HideInt GetValue(std::int32_t value) override { return HideInt(value); }
};

/// Saved as a single-precision member.
class HideLocalDataFloat : public HideLocalData<HideFloat, float, std::int32_t> {
 public:
  HideLocalDataFloat(std::string key, hull::LocalDataType localDataType, float defaultValue)
      : HideLocalData(std::move(key), localDataType, defaultValue) {}
  operator float() { return Value(); }

 protected:
  float LoadValue() override { return DataSaveHelper::GetFloat(Key, LocalDataType, DefaultValue); }
  void SaveValue(const float& value) override { DataSaveHelper::SetFloat(Key, value, LocalDataType); }
  HideFloat GetValue(float value) override { return HideFloat(value); }
};

class HideLocalDataDouble : public HideLocalData<HideDouble, double, std::int64_t> {
 public:
  HideLocalDataDouble(std::string key, hull::LocalDataType localDataType, double defaultValue)
      : HideLocalData(std::move(key), localDataType, defaultValue) {}
  using HideLocalData::ToString;
  /// With no decimal places ("f0").
  std::string ToString() { return hull::ToString(Value(), "f0"); }
  operator double() { return Value(); }

 protected:
  double LoadValue() override { return DataSaveHelper::GetDouble(Key, LocalDataType, DefaultValue); }
  void SaveValue(const double& value) override { DataSaveHelper::SetDouble(Key, value, LocalDataType); }
  HideDouble GetValue(double value) override { return HideDouble(value); }
};

class HideLocalDataBool : public HideLocalData<HideBool, bool, std::uint8_t> {
 public:
  HideLocalDataBool(std::string key, hull::LocalDataType localDataType, bool defaultValue)
      : HideLocalData(std::move(key), localDataType, defaultValue) {}
  explicit operator bool() { return Value(); }

 protected:
  bool LoadValue() override { return DataSaveHelper::GetBool(Key, LocalDataType, DefaultValue); }
  void SaveValue(const bool& value) override { DataSaveHelper::SetBool(Key, value, LocalDataType); }
  HideBool GetValue(bool value) override { return HideBool(value); }
};

/// A flag that calls OnSet with the value on every set, also when it does not change.
class LocalSwitchBool : public LocalDataBool {
 public:
  LocalSwitchBool(std::string key, bool defaultValue, Delegate<void(bool)> onSet, hull::LocalDataType localDataType)
      : LocalDataBool(std::move(key), defaultValue, localDataType) {
    if (onSet) OnSet += std::move(onSet);
  }

  void SetValue(bool state) {
    LocalDataBool::SetValue(state);
    const auto callbacks = OnSet;
    callbacks.InvokeIfAny(state);
  }
  void ChangeValue() { SetValue(!Value()); }

  Multicast<void(bool)> OnSet;
};

}  // namespace hull
