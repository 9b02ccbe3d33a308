#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/log/LogCapture.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/app/AppConfig.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/files/OsFileSystem.h"
#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

namespace hull::test {

/// Save data over a temporary persistent folder, through a file system that can inject faults.
/// The save key is the one of the published AES-128 example.
class SaveFixture : public ::testing::Test {
 protected:
  static constexpr const char* kKey = "000102030405060708090a0b0c0d0e0f";

  void SetUp() override { Start(); }

  /// A fresh process: nothing in memory, the same folder on disk.
  void Restart() {
    Globals::Reset();
    Start();
  }

  std::string SaveFile(const std::string& folder) const { return dir / ("LocalData/" + folder + "/GameDataSave.save"); }
  bool Exists(const std::string& path) const { return std::filesystem::exists(path); }

  TempDir dir;
  Ref<FailingFileSystem> files;

 private:
  void Start() {
    files = MakeRef<FailingFileSystem>(MakeRef<engine::OsFileSystem>());
    files->SetPersistentDataPath(dir.Path());
    engine::FileSystem::SetCurrent(files);
    engine::AppConfig config;
    config.SaveKey = kKey;
    engine::AppConfig::SetCurrent(config);
  }
};

}  // namespace hull::test
