#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/ui/language/BridgeHotFix.h"
#include "hull/ui/language/LocalLanguageHelper.h"
#include "support/EngineFixture.h"

namespace hull::test {

using engine::SystemLanguage;

class LocalLanguageHelperTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    folder = TestFolder();
    engine::Resources::SetRoot(folder);
  }
  void WriteTable(const std::string& records) {
    Json asset = {{"JsonData", records}};
    WriteTestFile(folder, "Config/LocalLanguageConfigs.json", asset.dump());
  }
  static std::string Text(std::int32_t id) { return LocalLanguageHelper::Instance()->GetLanguage(id); }
  std::string folder;
};

constexpr const char* kTable = R"json([
  {"Id": 0, "English": "never"},
  {"Id": 1, "ChineseSimplified": "提示", "ChineseTraditional": "提示(繁)", "English": "Notice", "Korea": "알림"},
  {"id": 9, "english": "Failed {0}", "KOREA": ""}
])json";

TEST_F(LocalLanguageHelperTest, PicksTheTextOfTheDeviceLanguage) {
  WriteTable(kTable);
  struct Case {
    SystemLanguage language;
    std::string text;
  };
  for (const Case& c : {Case{SystemLanguage::English, "Notice"}, Case{SystemLanguage::Unknown, "Notice"},
                        Case{SystemLanguage::Chinese, "提示"}, Case{SystemLanguage::ChineseSimplified, "提示"},
                        Case{SystemLanguage::ChineseTraditional, "提示(繁)"}, Case{SystemLanguage::Korean, "알림"},
                        // Any other language reads English, so launcher boxes are never blank.
                        Case{SystemLanguage::Japanese, "Notice"}, Case{SystemLanguage::French, "Notice"}}) {
    engine::Device::Default().SetLanguage(c.language);  // read at every call
    EXPECT_EQ(Text(1), c.text) << static_cast<int>(c.language);
  }
}

TEST_F(LocalLanguageHelperTest, TheFormWithALanguageKeepsThePlainPick) {
  WriteTable(kTable);
  auto helper = LocalLanguageHelper::Instance();
  EXPECT_EQ(helper->GetLanguage(1, SystemLanguage::Japanese), "");
  EXPECT_EQ(helper->GetLanguage(1, SystemLanguage::Korean), "알림");
  EXPECT_EQ(helper->GetLanguage(9, SystemLanguage::Korean), "");  // an empty text stays empty
  EXPECT_EQ(helper->GetLanguage(9, SystemLanguage::ChineseSimplified), "");
  EXPECT_EQ(helper->GetLanguage(9, SystemLanguage::English), "Failed {0}");  // keys ignore case
}

TEST_F(LocalLanguageHelperTest, IdZeroIsEmptyAndAMissingIdReadsAsItsNumber) {
  WriteTable(kTable);
  EXPECT_EQ(Text(0), "");
  EXPECT_EQ(LocalLanguageHelper::Instance()->GetLanguage(0, SystemLanguage::English), "never");
  EXPECT_EQ(Text(7), "7");
  EXPECT_EQ(LocalLanguageHelper::Instance()->GetLanguage(-12, SystemLanguage::Korean), "-12");
  EXPECT_EQ(LocalLanguageHelper::Instance()->GetConfig(7), nullptr);
  EXPECT_EQ(LocalLanguageHelper::Instance()->GetConfig(1)->Id, 1);
  EXPECT_EQ(LocalLanguageHelper::Instance()->GetAll().size(), 3u);
}

TEST_F(LocalLanguageHelperTest, TheTableIsReadOnceOnFirstUse) {
  WriteTable(kTable);
  EXPECT_EQ(Text(1), "Notice");
  WriteTable(R"([{"Id": 1, "English": "Changed"}])");
  EXPECT_EQ(Text(1), "Notice");
}

TEST_F(LocalLanguageHelperTest, AMissingOrBrokenTableIsLoggedAndStaysEmpty) {
  struct Case {
    std::string records;  // empty: no asset at all
    std::string logged;
    size_t kept;
  };
  for (const Case& c :
       {Case{"", "is missing", 0}, Case{"[{\"Id\": 1,", "holds no JSON array", 0},
        Case{R"({"Id": 1})", "holds no JSON array", 0},
        Case{R"([{"Id": "one"}, {"Id": 2, "English": 5}, {"Id": 3, "English": "ok"}])", "is skipped", 1}}) {
    engine::Resources::UnloadUnusedAssets();
    if (c.records.empty()) {
      std::filesystem::remove(folder + "/Config/LocalLanguageConfigs.json");
    } else {
      WriteTable(c.records);
    }
    ExpectLog(engine::LogSeverity::Error, c.logged);
    LocalLanguageHelper helper;
    EXPECT_EQ(helper.GetAll().size(), c.kept) << c.records;
    EXPECT_EQ(helper.GetLanguage(1), "1");
  }
}

TEST_F(LocalLanguageHelperTest, HooksStartEmptyAndAnUnsetOneIsSkipped) {
  EXPECT_FALSE(BridgeHotFix::GetLanguage());
  EXPECT_TRUE(BridgeHotFix::Play2DSound().Empty());
  EXPECT_EQ(BridgeHotFix::LanguageOf(105), "");
  BridgeHotFix::GetLanguage() = [](std::int32_t id) { return "text " + std::to_string(id); };
  EXPECT_EQ(BridgeHotFix::LanguageOf(105), "text 105");
}

}  // namespace hull::test
