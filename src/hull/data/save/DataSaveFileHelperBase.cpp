/*
 * Builds the save paths by putting a folder name into the template that the subclass returns from
 * SavePath. Overloads without an account take the current one from DataSaveHelper and forward to
 * those with one.
 */
#include "hull/data/save/DataSaveFileHelperBase.h"

#include "hull/base/text/Text.h"
#include "hull/data/save/DataSaveHelper.h"
#include "hull/engine/files/FileSystem.h"

namespace hull {

std::string DataSaveFileHelperBase::GetFilePath(LocalDataType localDataType) const {
  return GetSavePath(localDataType) + std::string(DefaultFileName);
}

std::string DataSaveFileHelperBase::GetFilePath(LocalDataType localDataType, std::string_view account) const {
  return GetSavePath(localDataType, account) + std::string(DefaultFileName);
}

std::string DataSaveFileHelperBase::GetSavePath(LocalDataType localDataType) const {
  const auto& account = DataSaveHelper::PlayerAccount();
  // A missing account becomes an empty folder name, so callers check for a usable account before
  // touching a Player file.
  return GetSavePath(localDataType, account ? std::string_view(*account) : std::string_view());
}

std::string DataSaveFileHelperBase::GetSavePath(LocalDataType localDataType, std::string_view account) const {
  // A plain replacement: braces in the data folder or the account are nothing special.
  const std::string_view folder = localDataType == LocalDataType::Player ? account : ToString(localDataType);
  return text::ReplaceAll(SavePath(), "{0}", folder);
}

void DataSaveFileHelperBase::SetAside(const std::string& filePath) {
  auto& files = engine::FileSystem::Current();
  // Without a file there is nothing to keep, and an older ".unread" copy stays untouched.
  if (files.FileExists(filePath)) files.Move(filePath, filePath + ".unread");
}

}  // namespace hull
