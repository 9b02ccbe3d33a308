/*
 * Supplies the disk side of the save documents: whole-file reads, writes and deletes on the
 * current file system, under a folder template fixed at construction. The base class turns that
 * template into real paths, which callers then hand back to these methods.
 */
#include "hull/data/save/AppDataSaveFileHelper.h"

#include "hull/base/text/Text.h"
#include "hull/data/files/FileHelper.h"
#include "hull/engine/files/AtomicWrite.h"
#include "hull/engine/files/FileSystem.h"

namespace hull {

// "{0}" stays in the stored text; GetSavePath fills it in on each call, so a change of account
// needs no new helper.
AppDataSaveFileHelper::AppDataSaveFileHelper()
    : savePath_(engine::FileSystem::Current().PersistentDataPath() + "/LocalData/{0}/") {}

bool AppDataSaveFileHelper::FileExists(const std::string& filePath) {
  return engine::FileSystem::Current().FileExists(filePath);
}

void AppDataSaveFileHelper::CreateFile(const std::string& filePath) {
  auto stream = engine::FileSystem::Current().Open(filePath, FileMode::Create, FileAccess::Write);
  stream->Close();
}

void AppDataSaveFileHelper::DeleteFile(const std::string& filePath) {
  engine::FileSystem::Current().DeleteFile(filePath);
}

std::string AppDataSaveFileHelper::ReadData(const std::string& filePath) {
  std::string text = engine::FileSystem::Current().ReadAllText(filePath);
  // The mark is three bytes in UTF-8; left in, it would become part of the text handed to the
  // decoder.
  if (text::StartsWith(text, "\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

void AppDataSaveFileHelper::SaveData(const std::string& filePath, const std::string& data) {
  engine::WriteFileAtomically(engine::FileSystem::Current(), filePath, AsBytes(data));
}

void AppDataSaveFileHelper::CheckCreatePath(LocalDataType localDataType) {
  FileHelper::CheckPath(GetSavePath(localDataType), true);
}

}  // namespace hull
