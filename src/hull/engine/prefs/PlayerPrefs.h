#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hull::engine {

/// Small values kept between runs, by key: integers, floats and texts. Kept in memory and written to
/// one JSON file (docs/formats/prefs.md) by Save, on the pause notice and on the quit notice; the
/// file is replaced atomically. A key holds one kind of value: reading it as another kind gives the
/// default. Main thread only.
class PlayerPrefs {
 public:
  /// The file; the player sets DATA/PlayerPrefs.json. Without one nothing is read or written.
  /// Setting it forgets the values in memory; they are read again from the new file on first use.
  static void SetFilePath(std::string path);
  static const std::string& FilePath();

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static void SetInt(std::string_view key, std::int32_t value);
  /// Throws ArgumentError for a value that is not finite (the file could not hold it).
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Writes the values now. Throws IoError when the file can't be written; the old file then stays.
  static void Save();
  /// Save when something changed since the last save.
  static void SaveIfChanged();
};

}  // namespace hull::engine
