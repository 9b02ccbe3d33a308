#pragma once

#include <string>
#include <string_view>

#include "hull/data/save/LocalDataType.h"

namespace hull {

/// File access of the save documents: where each type's file lies and how it is read and written.
/// Main thread.
class DataSaveFileHelperBase {
 public:
  virtual ~DataSaveFileHelperBase() = default;

  /// The type's save file: the folder of GetSavePath and "GameDataSave.save".
  std::string GetFilePath(LocalDataType localDataType) const;
  /// The same with the player folder named after `account` (used for the other types too, where
  /// it is ignored).
  std::string GetFilePath(LocalDataType localDataType, std::string_view account) const;

  virtual bool FileExists(const std::string& filePath) = 0;
  /// Creates the file empty, replacing any content.
  virtual void CreateFile(const std::string& filePath) = 0;
  virtual void DeleteFile(const std::string& filePath) = 0;
  /// All of the file as text, without a leading byte-order mark. Opens it for reading only.
  virtual std::string ReadData(const std::string& filePath) = 0;
  /// Replaces the file's content with `data`: afterwards it holds the old text or the new, never
  /// part of either.
  virtual void SaveData(const std::string& filePath, const std::string& data) = 0;
  /// Makes sure the type's folder exists.
  virtual void CheckCreatePath(LocalDataType localDataType) = 0;
  /// Keeps a file that could not be read out of the way of the save about to replace it, as
  /// `filePath` + ".unread" (replacing an older one). The default works on the current file system.
  virtual void SetAside(const std::string& filePath);

 protected:
  static constexpr std::string_view DefaultFileName = "GameDataSave.save";

  /// The folder template, "{0}" standing for the folder name, ending in "/".
  virtual std::string SavePath() const = 0;
  /// SavePath with "{0}" replaced: the current player account for Player, else the type's name.
  std::string GetSavePath(LocalDataType localDataType) const;
  std::string GetSavePath(LocalDataType localDataType, std::string_view account) const;
};

}  // namespace hull
