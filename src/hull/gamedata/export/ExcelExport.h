#pragma once

#include <string>
#include <string_view>

namespace hull {

/// The folders and file names that the table export and the game code agree on.
struct ExcelExportPathTool {
  static constexpr const char* ExcelPath = "./Excel";
  static constexpr const char* CategoryClassPath = "Assets/Scripts_Hotfix/Game/CategoryConfig/Category";
  static constexpr const char* Category = "Category";
  static constexpr const char* ConfigClassPath = "Assets/Scripts_Hotfix/Game/CategoryConfig/Config";
  static constexpr const char* Config = "Config";
  static constexpr const char* ScriptObjectPath = "Assets/BundleRes/Config";
  static constexpr const char* AllTypesPath = "Assets/Scripts_Hotfix/Game/CategoryConfig/";

  /// `fileName` followed by "Category".
  static std::string GetCategoryName(std::string_view fileName) { return std::string(fileName) + Category; }
  /// GetCategoryName(fileName) followed by ".bytes".
  static std::string GetExportFileName(std::string_view fileName) { return GetCategoryName(fileName) + ".bytes"; }
};

/// The column type names a table header may use. A name ending in ":" is followed by the name of an
/// enumeration or record type of the game code; "[]" marks a list and "[][]" a list of lists.
struct ExcelSupportType {
  static constexpr const char* Short = "short";
  static constexpr const char* Int = "int";
  static constexpr const char* Long = "long";
  static constexpr const char* Float = "float";
  static constexpr const char* Double = "double";
  static constexpr const char* Bool = "bool";
  static constexpr const char* String = "string";
  static constexpr const char* IntArray = "int[]";
  static constexpr const char* IntArrays = "int[][]";
  static constexpr const char* FloatArray = "float[]";
  static constexpr const char* LongArray = "long[]";
  static constexpr const char* StringArray = "string[]";
  static constexpr const char* StringArrays = "string[][]";
  static constexpr const char* Enum = "enum:";
  static constexpr const char* CusSeriable = "CusSeriable:";
  static constexpr const char* CusSeriableArr = "CusSeriable[]:";
  static constexpr const char* Vector3 = "Vector3";
  static constexpr const char* BigInteger = "BigInteger";
  static constexpr const char* BigIntegerArr = "BigInteger[]";
  /// Written by ChangePropertyBase::WriteExcelValue.
  static constexpr const char* PropertyEValue = "PropertyEValue";
  /// Written by ChangePropertyBase::WriteExcelValueArr.
  static constexpr const char* PropertyEValueArr = "PropertyEValue[]";
  static constexpr const char* AwardEValue = "AwardEValue";
  static constexpr const char* AwardEValueArr = "AwardEValue[]";
};

}  // namespace hull
