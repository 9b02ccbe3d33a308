#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/containers/OrderedMap.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/data/save/LocalDataType.h"
#include "hull/data/save/SaveJson.h"

namespace hull {

class DataSaveFileHelperBase;

/// The save documents: one JSON object per LocalDataType, kept in memory while the game runs and
/// stored encrypted (docs/formats/save.md) in one file per type, the player's in a folder named
/// after the player account. Values are read and written in memory; only LoadData, SaveData,
/// SaveAllData and ClearData touch the disk.
///
/// Any access to a type that is not loaded writes "数据类型未加载 <type>" to the engine log as an
/// error: getters then give their defaults and setters' values are dropped. A member of a kind
/// the getter can't convert throws CastError; container text that is not JSON, or not of the
/// asked type, throws FormatError. Main thread.
class DataSaveHelper {
 public:
  DataSaveHelper() = delete;

  /// The current player account; absent at start.
  static const std::optional<std::string>& PlayerAccount();
  /// Sets the account. A player document already loaded keeps belonging to the account it was
  /// loaded for, and is saved only there.
  static void OnGetPlayerAccount(NullableText playAccountId);

  /// Reads the type's document from its file, replacing the one in memory (unsaved changes are
  /// lost). A missing file is created empty; an empty file is an empty document. A file that can't
  /// be read is logged and loads as empty, and the next save first moves it aside (as
  /// "GameDataSave.save.unread"). Text that does not decrypt or is no JSON object throws
  /// FormatError, keeping the type as it was. Player without an account only logs
  /// "未获取玩家账号，无法加载玩家数据" as an error.
  static void LoadData(LocalDataType localDataType);
  /// Writes the type's document if it is loaded (and, for Player, an account is set), replacing
  /// its file atomically. A write error throws IoError; the document stays in memory.
  static void SaveData(LocalDataType localDataType);
  /// SaveData for every loaded type, in the order they were first loaded; skips Player without an
  /// account. An error ends the walk; the types written before it stay written.
  static void SaveAllData();
  /// Drops the player document from memory without writing it.
  static void OutPlayerData();
  /// Deletes the type's file (for Player the current account's; none without an account) and
  /// empties its document if loaded.
  static void ClearData(LocalDataType localDataType);
  /// ClearData for System, Player and Editor, then logs "清理本地数据完成".
  static void ClearAllData();
  static void EditorClearData() {}
  static bool IsDataLoad(LocalDataType localDataType);
  static bool IsHaveKey(const std::string& key, LocalDataType localDataType);

  static void SetInt(const std::string& key, std::int32_t value, LocalDataType localDataType);
  static void SetLong(const std::string& key, std::int64_t value, LocalDataType localDataType);
  static void SetBool(const std::string& key, bool value, LocalDataType localDataType);
  /// A missing text is stored as JSON null, which reads back as missing.
  static void SetString(const std::string& key, NullableText value, LocalDataType localDataType);
  /// Stored as the shortest decimal that reads back as the same float. Infinities and NaN are
  /// stored as the texts "Infinity", "-Infinity" and "NaN", which the float getters read back.
  static void SetFloat(const std::string& key, float value, LocalDataType localDataType);
  static void SetDouble(const std::string& key, double value, LocalDataType localDataType);
  /// Stored as the integer's decimal text. Any big-integer type with str() (BigInteger).
  template <class Big>
  static void SetBigInteger(const std::string& key, const Big& value, LocalDataType localDataType) {
    SetString(key, value.str(), localDataType);
  }

  /// Numbers of any kind convert; one outside the type's range throws CastError.
  static std::int32_t GetInt(const std::string& key, LocalDataType localDataType, std::int32_t defaultValue);
  static std::int64_t GetLong(const std::string& key, LocalDataType localDataType, std::int64_t defaultValue);
  static bool GetBool(const std::string& key, LocalDataType localDataType, bool defaultValue);
  /// A stored null gives nothing, not the default.
  static std::optional<std::string> GetString(const std::string& key, LocalDataType localDataType,
                                              NullableText defaultValue);
  static float GetFloat(const std::string& key, LocalDataType localDataType, float defaultValue);
  static double GetDouble(const std::string& key, LocalDataType localDataType, double defaultValue);
  /// The member's decimal text (a leading zero is just a zero). Text that is not a decimal integer
  /// throws FormatError.
  template <class Big>
  static Big GetBigInteger(const std::string& key, LocalDataType localDataType, const Big& defaultValue) {
    auto text = GetBigIntegerText(key, localDataType);
    return text ? Big(*text) : defaultValue;
  }

  template <class T>
  static void SetList(const std::string& key, const std::vector<T>& value, LocalDataType localDataType) {
    SetContainer(key, value, localDataType);
  }
  template <class T>
  static void SetHashSet(const std::string& key, const OrderedSet<T>& value, LocalDataType localDataType) {
    SetContainer(key, value, localDataType);
  }
  template <class T, class TV>
  static void SetDic(const std::string& key, const OrderedMap<T, TV>& value, LocalDataType localDataType) {
    SetContainer(key, value, localDataType);
  }

  template <class T>
  static std::vector<T> GetList(const std::string& key, const std::vector<T>& defaultValue,
                                LocalDataType localDataType) {
    return GetContainer(key, defaultValue, localDataType);
  }
  template <class T>
  static OrderedSet<T> GetHashSet(const std::string& key, const OrderedSet<T>& defaultValue,
                                  LocalDataType localDataType) {
    return GetContainer(key, defaultValue, localDataType);
  }
  /// Text that can't be read logs "本地数据解析错误\n键:<key>" and the error, and gives the default.
  template <class T, class TV>
  static OrderedMap<T, TV> GetDic(const std::string& key, const OrderedMap<T, TV>& defaultValue,
                                  LocalDataType localDataType) {
    try {
      return GetContainer(key, defaultValue, localDataType);
    } catch (const std::exception& error) {
      LogUnreadable(key, error);
      return defaultValue;
    }
  }
  template <class T>
  static std::vector<T> GetList(const std::string& key, LocalDataType localDataType) {
    return GetContainer(key, std::vector<T>(), localDataType);
  }
  template <class T>
  static OrderedSet<T> GetHashSet(const std::string& key, LocalDataType localDataType) {
    return GetContainer(key, OrderedSet<T>(), localDataType);
  }
  template <class T, class TV>
  static OrderedMap<T, TV> GetDic(const std::string& key, LocalDataType localDataType) {
    return GetContainer(key, OrderedMap<T, TV>(), localDataType);
  }

 private:
  /// The file access object, made on first use.
  static hull::DataSaveFileHelperBase& DataSaveFileHelperBase();
  static bool IsHaveAccount();
  /// The loaded document, or a stand-by empty one (after the log line) that nothing keeps.
  static Json& GetData(LocalDataType localDataType);
  /// The member's text for a container, or nothing when it is missing; not text throws CastError.
  static std::optional<std::string> GetText(const std::string& key, LocalDataType localDataType);
  static std::optional<std::string> GetBigIntegerText(const std::string& key, LocalDataType localDataType);
  static void LogUnreadable(const std::string& key, const std::exception& error);

  template <class C>
  static void SetContainer(const std::string& key, const C& value, LocalDataType localDataType) {
    SetString(key, detail::ToSaveText(value), localDataType);
  }
  template <class C>
  static C GetContainer(const std::string& key, const C& defaultValue, LocalDataType localDataType) {
    auto text = GetText(key, localDataType);
    if (!text) return defaultValue;
    return detail::FromSaveText<C>(*text);
  }
};

}  // namespace hull
