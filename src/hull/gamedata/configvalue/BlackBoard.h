#pragma once

#include <cstdint>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/delegate/Delegate.h"
#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/gamedata/configvalue/BBConfigValues.h"

namespace hull {

class BlackBoard;

/// An owner of configured values: the game's units implement it.
class IGetExcelValue {
 public:
  virtual ~IGetExcelValue() = default;
  /// The owner's base table values; null when it has none.
  virtual const ChangeExcelValueConfigDic* GetConfig() = 0;
  /// The owner's blackboard; null when it has none.
  virtual Ref<BlackBoard> GetBlackBoard() = 0;
};

/// The runtime values of one owner by key, over the owner's collected table changes, which it
/// shares with whoever gave them and never changes. A value appears on its first change or read
/// and is never removed. Main thread only.
class BlackBoard {
 public:
  explicit BlackBoard(Ref<ChangeExcelValueConfigCollects> changeExcelValueConfigCollects)
      : _changeExcelValueConfigCollects(std::move(changeExcelValueConfigCollects)) {}

  /// Changes the value under `key`, made as `valueType` when absent. Throws CastError when the value
  /// is not a BBValueBase<T> (a value just made stays stored) or `valueType` is no blackboard value.
  template <class T>
  void ChangeBBValue(const Type& valueType, std::int32_t key, const T& value, bool isAdd) {
    Typed<T>(CreateBBSaveValueBase(valueType, key), key).ChangeValue(value, isAdd);
  }
  /// Changes the percentage of the value under `key`; a value without one is left alone.
  void ChangeBBValuePro(const Type& valueType, std::int32_t key, float value, bool isAdd);

  /// The configured value: the literal or, when the descriptor says so and the owner has a table,
  /// the table's; then, when the descriptor says so, through the blackboard value.
  template <class T>
  T GetValue(const BBConfigValueData<T>& bbValueData, IGetExcelValue* getExcelValueFunc) {
    const ChangeExcelValueConfigDic* config = getExcelValueFunc ? getExcelValueFunc->GetConfig() : nullptr;
    T base = GetBaseValue(bbValueData, config);
    if (!bbValueData.IsUseBBValue) return base;
    return Typed<T>(CreateBBSaveValueBase(bbValueData.ValueType(), bbValueData.ValueKey), bbValueData.ValueKey)
        .GetUseValues(base);
  }
  /// The same with the base value from `getBaseValueFunc`, which is always called first.
  template <class T>
  T GetValue(const BBConfigValueDataBase& bbValueData, const Delegate<T()>& getBaseValueFunc) {
    T base = getBaseValueFunc();
    if (!bbValueData.IsUseBBValue) return base;
    return Typed<T>(CreateBBSaveValueBase(bbValueData.ValueType(), bbValueData.ValueKey), bbValueData.ValueKey)
        .GetUseValues(base);
  }

  /// A new blackboard over the same collected changes, with a copy of every value.
  Ref<BlackBoard> Clone() const;

 private:
  BBValueBase<>& CreateBBSaveValueBase(const Type& type, std::int32_t valueKey);

  template <class T>
  static BBValueBase<T>& Typed(BBValueBase<>& value, std::int32_t key) {
    auto* typed = dynamic_cast<BBValueBase<T>*>(&value);
    if (!typed) {
      throw CastError(Format("Blackboard value {0} is a '{1}', not a value of '{2}'.", key, value.GetType().FullName(),
                             Type::Of<T>().FullName()));
    }
    return *typed;
  }

  template <class T>
  T GetBaseValue(const BBConfigValueData<T>& bbValueData, const ChangeExcelValueConfigDic* excelValueConfig) const {
    if (excelValueConfig && bbValueData.IsExcelValue) {
      return bbValueData.GetExcelValue(*excelValueConfig, _changeExcelValueConfigCollects.get());
    }
    return GetConfigValue(bbValueData);
  }
  template <class T>
  static T GetConfigValue(const BBConfigValueData<T>& bbValueData) {
    return bbValueData.Value;
  }

  OrderedMap<std::int32_t, Ref<BBValueBase<>>> _bbValues;
  Ref<ChangeExcelValueConfigCollects> _changeExcelValueConfigCollects;
};

/// The two entry points of the game code.
class BlackBoardValueHelper {
 public:
  BlackBoardValueHelper() = delete;

  /// The owner's configured value; the literal when the owner has no blackboard (the table is not
  /// consulted then). Throws NullError without an owner.
  template <class T>
  static T GetBlackBoardVaule(IGetExcelValue* excelValue, const BBConfigValueData<T>& configValueData) {
    auto board = Owner(excelValue).GetBlackBoard();
    if (!board) return configValueData.Value;
    return board->GetValue(configValueData, excelValue);
  }
  /// The same with the base value from `getBaseValueFunc`.
  template <class T>
  static T GetBlackBoardVaule(IGetExcelValue* excelValue, const BBConfigValueDataBase& configValueData,
                              const Delegate<T()>& getBaseValueFunc) {
    auto board = Owner(excelValue).GetBlackBoard();
    if (!board) return getBaseValueFunc();
    return board->GetValue(configValueData, getBaseValueFunc);
  }

 private:
  static IGetExcelValue& Owner(IGetExcelValue* excelValue) {
    if (!excelValue) throw NullError("The owner of a configured value is null.");
    return *excelValue;
  }
};

}  // namespace hull
