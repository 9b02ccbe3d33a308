#pragma once

#include "hull/data/save/DataSaveFileHelperBase.h"

namespace hull {

/// The save files under the persistent data folder of the current file system, in
/// "<persistent>/LocalData/<folder>/"; texts are UTF-8 without a byte-order mark and every save
/// replaces its file atomically. Failures throw IoError.
class AppDataSaveFileHelper : public DataSaveFileHelperBase {
 public:
  /// Reads the persistent data folder now; throws InvalidOperationError when it is not set.
  AppDataSaveFileHelper();

  bool FileExists(const std::string& filePath) override;
  void CreateFile(const std::string& filePath) override;
  void DeleteFile(const std::string& filePath) override;
  std::string ReadData(const std::string& filePath) override;
  void SaveData(const std::string& filePath, const std::string& data) override;
  void CheckCreatePath(LocalDataType localDataType) override;

 protected:
  std::string SavePath() const override { return savePath_; }

 private:
  std::string savePath_;
};

}  // namespace hull
