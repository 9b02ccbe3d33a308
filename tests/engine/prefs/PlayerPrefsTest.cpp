/*
 * Checks a key-value store that works in memory and writes its entries to one JSON file. SetUp
 * points the store at a file in the test folder, and the contents are read on first use, so a test
 * can plant a file beforehand. A save goes through a neighbouring .tmp file, and contents that
 * can't be parsed are kept beside it as .corrupt.
 */
#include "hull/engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "support/EngineFixture.h"

namespace hull::test {
namespace {

using engine::PlayerPrefs;

class PlayerPrefsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    folder = TestFolder();
    file = folder + "/PlayerPrefs.json";
    PlayerPrefs::SetFilePath(file);
  }
  // Reads the file from disk rather than asking the store, so it shows what was really saved. A
  // missing file gives an empty string, which fails the searches below.
  std::string Read() const {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::string folder;
  std::string file;
};

TEST_F(PlayerPrefsTest, KeysHoldOneKindOfValueAndSurviveARestart) {
  PlayerPrefs::SetInt("Coins", 42);
  PlayerPrefs::SetFloat("Volume", 0.1f);
  PlayerPrefs::SetString("VersionCheckAccount", "tester");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 42);
  EXPECT_EQ(PlayerPrefs::GetFloat("Coins", -1), -1) << "another kind gives the default";
  EXPECT_EQ(PlayerPrefs::GetString("Missing", "none"), "none");
  EXPECT_TRUE(PlayerPrefs::HasKey("Volume"));
  // Setting another kind replaces the entry, so the old 42 is gone and GetInt falls back to 7.
  PlayerPrefs::SetString("Coins", "many");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", 7), 7);
  PlayerPrefs::DeleteKey("Coins");
  EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
  EXPECT_THROW(PlayerPrefs::SetFloat("Bad", std::numeric_limits<float>::infinity()), ArgumentError);
  PlayerPrefs::Save();
  EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));

  // The reset drops the values in memory and the path, so what is read next must come from the
  // file.
  Globals::Reset();  // a new run
  PlayerPrefs::SetFilePath(file);
  EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetString("VersionCheckAccount"), "tester");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("Volume"));
}

TEST_F(PlayerPrefsTest, ThePauseAndQuitNoticesSaveChanges) {
  PlayerPrefs::SetInt("Level", 3);
  // There is no Save call here: the notice itself has to write the file.
  Loop().NotifyPause(true);
  EXPECT_NE(Read().find("\"Level\""), std::string::npos);
  PlayerPrefs::SetInt("Level", 4);
  Loop().NotifyQuit();
  EXPECT_NE(Read().find("4"), std::string::npos);
}

TEST_F(PlayerPrefsTest, AnUnreadableFileIsSetAsideNotOverwritten) {
  WriteTestFile(folder, "PlayerPrefs.json", R"({"Coins": {"int": "lots"}})");
  // The expectation must come before GetInt, since that first read loads the file and logs the
  // error.
  ExpectLog(engine::LogSeverity::Error, "the value of 'Coins' is malformed");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), -1);
  EXPECT_TRUE(std::filesystem::exists(file + ".corrupt"));
  PlayerPrefs::SetInt("Coins", 1);
  PlayerPrefs::Save();
  std::ifstream aside(file + ".corrupt");
  std::stringstream text;
  text << aside.rdbuf();
  EXPECT_NE(text.str().find("lots"), std::string::npos);
}

TEST_F(PlayerPrefsTest, AFailedSaveRaisesAndLeavesTheOldFile) {
  PlayerPrefs::SetInt("A", 1);
  PlayerPrefs::Save();
  std::filesystem::create_directory(file + ".tmp");  // the temporary file can't be made
  PlayerPrefs::SetInt("A", 2);
  EXPECT_THROW(PlayerPrefs::Save(), IoError);
  EXPECT_NE(Read().find("1"), std::string::npos);
}

}  // namespace
}  // namespace hull::test
