/*
 * Drives the saved-data store through whole cycles: load the document of a type, set and get
 * members, write it out, restart and load again. Restart empties memory but keeps the folder, so
 * whatever a test reads after it and a new load has come from disk. The remaining tests cover
 * player accounts, clearing, files that cannot be read or decrypted, refused conversions, and the
 * log lines that go with them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "data/save/SaveFixture.h"
#include "hull/core/strings/BigIntegerHelper.h"
#include "hull/core/strings/StringHelper.h"
#include "hull/data/save/DataSaveHelper.h"

namespace hull::test {
namespace {

using engine::LogSeverity;
using Line = LogCapture::Line;
constexpr auto System = LocalDataType::System;
constexpr auto Player = LocalDataType::Player;

// A small independent decoder, so the stored text can be checked without the code under test. It
// gathers 6 bits per letter and emits a byte once 8 are waiting. For "TWE=", T and W (19, 22) make
// 1238 with 12 bits waiting, and 1238 >> 4 gives 77. E (4) makes 79236 with 10 waiting, and 79236
// >> 2, cut to a byte, gives 97.
std::vector<std::uint8_t> FromBase64(const std::string& text) {
  static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<std::uint8_t> out;
  std::uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    const auto at = letters.find(c);
    // Characters outside the alphabet, such as the = padding, are skipped. Leftover bits at the
    // end are dropped.
    if (at == std::string::npos) continue;
    bits = bits << 6 | static_cast<std::uint32_t>(at);
    // The count drops by 8 before the shift, so the shift is by the bits that stay behind. Bits
    // already emitted remain above them, and the cast to a byte cuts them off.
    if ((count += 6) >= 8) out.push_back(static_cast<std::uint8_t>(bits >> (count -= 8)));
  }
  return out;
}

// Serves as a map key. The map below inserts Hand (2) before Head (1), so insertion order and
// numeric order can be told apart.
enum class Slot : std::int32_t { Head = 1, Hand = 2 };

using DataSaveHelperTest = SaveFixture;

TEST_F(DataSaveHelperTest, AFreshInstallStartsEmptyOnDisk) {
  DataSaveHelper::LoadData(System);
  EXPECT_TRUE(DataSaveHelper::IsDataLoad(System));
  EXPECT_EQ(ReadTestFile(SaveFile("System")), "");
  // Reading a missing key returns the given default without adding the key, as the next check
  // shows.
  EXPECT_EQ(DataSaveHelper::GetInt("coins", System, 3), 3);
  EXPECT_FALSE(DataSaveHelper::IsHaveKey("coins", System));
}

TEST_F(DataSaveHelperTest, EveryKindOfValueSurvivesARestart) {
  DataSaveHelper::LoadData(System);
  // Thirty digits, far more than 64 bits can hold.
  const BigInteger big("123456789012345678901234567890");
  DataSaveHelper::SetInt("int", -5, System);
  // The largest 64-bit value has no exact double, so a trip through floating point would change
  // it.
  DataSaveHelper::SetLong("long", std::numeric_limits<std::int64_t>::max(), System);
  DataSaveHelper::SetBool("bool", true, System);
  DataSaveHelper::SetString("text", "中文 \"quoted\"", System);
  DataSaveHelper::SetString("null", nullptr, System);
  DataSaveHelper::SetFloat("float", 0.1f, System);
  DataSaveHelper::SetDouble("double", 0.1, System);
  DataSaveHelper::SetFloat("nan", std::numeric_limits<float>::quiet_NaN(), System);
  DataSaveHelper::SetDouble("inf", -std::numeric_limits<double>::infinity(), System);
  DataSaveHelper::SetString("bad", "a\xFF", System);
  DataSaveHelper::SetBigInteger("big", big, System);
  DataSaveHelper::SetList("list", std::vector<std::int32_t>{1, 2, 3}, System);
  DataSaveHelper::SetHashSet("set", OrderedSet<std::string>{"b", "a"}, System);
  DataSaveHelper::SetDic("dic", OrderedMap<Slot, std::vector<float>>{{Slot::Hand, {1.5f}}, {Slot::Head, {}}}, System);
  DataSaveHelper::SetInt("int", 7, System);  // replaces in place
  DataSaveHelper::SaveData(System);

  const std::string stored = ReadTestFile(SaveFile("System"));
  // Member names must not show in the file, and the text has to be one line, which the -A option
  // of the openssl command below expects.
  EXPECT_EQ(stored.find("int"), std::string::npos);
  EXPECT_EQ(stored.find('\n'), std::string::npos);

  Restart();
  DataSaveHelper::LoadData(System);
  EXPECT_EQ(DataSaveHelper::GetInt("int", System, 0), 7);
  EXPECT_EQ(DataSaveHelper::GetLong("long", System, 0), std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(DataSaveHelper::GetBool("bool", System, false));
  EXPECT_EQ(DataSaveHelper::GetString("text", System, ""), "中文 \"quoted\"");
  // A stored null is a value of its own and comes back as nullopt. The default is for keys that
  // are missing.
  EXPECT_EQ(DataSaveHelper::GetString("null", System, "default"), std::nullopt);
  EXPECT_EQ(DataSaveHelper::GetString("missing", System, "default"), "default");
  EXPECT_EQ(DataSaveHelper::GetFloat("float", System, 0), 0.1f);
  EXPECT_EQ(DataSaveHelper::GetDouble("float", System, 0), 0.1);  // the float's shortest text
  EXPECT_EQ(DataSaveHelper::GetDouble("double", System, 0), 0.1);
  EXPECT_TRUE(std::isnan(DataSaveHelper::GetFloat("nan", System, 0)));
  EXPECT_EQ(DataSaveHelper::GetDouble("inf", System, 0), -std::numeric_limits<double>::infinity());
  // The byte FF cannot occur in UTF-8, so it comes back as the replacement character U+FFFD, whose
  // three bytes are EF BF BD.
  EXPECT_EQ(DataSaveHelper::GetString("bad", System, ""), "a\xEF\xBF\xBD");
  EXPECT_EQ(DataSaveHelper::GetBigInteger("big", System, BigInteger(0)), big);
  // Containers are kept as JSON text inside a string member, which is why GetString can read them.
  EXPECT_EQ(DataSaveHelper::GetString("list", System, ""), "[1,2,3]");
  EXPECT_EQ(DataSaveHelper::GetList<std::int32_t>("list", System), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(DataSaveHelper::GetString("set", System, ""), "[\"b\",\"a\"]");
  const auto set = DataSaveHelper::GetHashSet<std::string>("set", System);
  EXPECT_EQ(std::vector<std::string>(set.begin(), set.end()), (std::vector<std::string>{"b", "a"}));
  const auto dic = DataSaveHelper::GetDic<Slot, std::vector<float>>("dic", System);
  ASSERT_EQ(dic.size(), 2u);
  // The map keeps insertion order across the restart, so Hand is still first.
  EXPECT_EQ(dic.begin()->first, Slot::Hand);
  EXPECT_EQ(dic.at(Slot::Hand), std::vector<float>{1.5f});
}

TEST_F(DataSaveHelperTest, TheFileIsBase64OfAesEcbThatOpensslDecrypts) {
  // The published AES-128 example: this block under this key gives 69c4e0d8...
  const std::string block("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
  const auto sealed = FromBase64(StringHelper::Encode(block));
  // Padding adds a whole block when the input already fills one: 16 bytes become 32. Only the
  // first 16 are compared with the example, since the rest is padding.
  ASSERT_EQ(sealed.size(), 32u);
  const std::vector<std::uint8_t> expected{0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                           0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
  EXPECT_EQ(std::vector<std::uint8_t>(sealed.begin(), sealed.begin() + 16), expected);

  DataSaveHelper::LoadData(System);
  DataSaveHelper::SetInt("coins", 5, System);
  DataSaveHelper::SaveData(System);
  // Without the command the rest is skipped, but the block check above has already run.
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command";
  const std::string plain = dir / "plain.json";
  const std::string command = std::string("openssl enc -d -aes-128-ecb -a -A -K ") + kKey + " -in '" +
                              SaveFile("System") + "' -out '" + plain + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Both sides are parsed, so spacing in the stored JSON does not matter.
  EXPECT_EQ(Json::parse(ReadTestFile(plain)), Json::parse(R"({"coins": 5})"));
}

TEST_F(DataSaveHelperTest, AnUnloadedTypeLogsGivesDefaultsAndDropsValues) {
  LogCapture log;
  DataSaveHelper::SetInt("x", 5, Player);
  EXPECT_EQ(DataSaveHelper::GetInt("x", Player, 9), 9);
  DataSaveHelper::SaveData(Player);
  // Setting, reading and saving an unloaded type leave two error lines between them, and none of
  // the calls throws.
  EXPECT_EQ(log.lines, (std::vector<Line>{{LogSeverity::Error, "数据类型未加载 Player"},
                                          {LogSeverity::Error, "数据类型未加载 Player"}}));
}

TEST_F(DataSaveHelperTest, PlayerFilesNeedAnAccountThatCanNameAFolder) {
  LogCapture log;
  // System and Editor are the folder names of the other two types, so a player using them would
  // share their save files. A slash or a dot name would lead to a different folder than one named
  // after the account.
  for (const char* account : {static_cast<const char*>(nullptr), "", "System", "Editor", "a/b", "..", "."}) {
    DataSaveHelper::OnGetPlayerAccount(account);
    DataSaveHelper::LoadData(Player);
    EXPECT_FALSE(DataSaveHelper::IsDataLoad(Player)) << (account ? account : "null");
  }
  // The length is passed because a plain C string would end at the zero byte and become the valid
  // name a.
  DataSaveHelper::OnGetPlayerAccount(std::string("a\0b", 3));
  DataSaveHelper::LoadData(Player);
  // Seven names from the loop and this last one, with one error line each.
  EXPECT_EQ(log.lines.size(), 8u);
  EXPECT_EQ(log.lines[0], (Line{LogSeverity::Error, "未获取玩家账号，无法加载玩家数据"}));

  DataSaveHelper::OnGetPlayerAccount("alice");
  EXPECT_EQ(DataSaveHelper::PlayerAccount(), "alice");
  DataSaveHelper::LoadData(Player);
  EXPECT_TRUE(Exists(SaveFile("alice")));
}

TEST_F(DataSaveHelperTest, APlayerDocumentIsSavedOnlyUnderItsOwnAccount) {
  DataSaveHelper::OnGetPlayerAccount("alice");
  DataSaveHelper::LoadData(Player);
  DataSaveHelper::SetInt("level", 12, Player);
  // The account changes while alice's document is still the loaded one. A document belongs to the
  // account it was loaded under, so the save must not create a file for bob.
  DataSaveHelper::OnGetPlayerAccount("bob");
  DataSaveHelper::SaveAllData();
  EXPECT_FALSE(Exists(SaveFile("bob")));

  DataSaveHelper::OutPlayerData();
  DataSaveHelper::LoadData(Player);  // bob's own, empty
  EXPECT_EQ(DataSaveHelper::GetInt("level", Player, 0), 0);
  DataSaveHelper::OnGetPlayerAccount("alice");
  DataSaveHelper::LoadData(Player);
  // The 12 can only come from alice's own file, so her change was written there even though bob
  // was the current account.
  EXPECT_EQ(DataSaveHelper::GetInt("level", Player, 0), 12);
}

TEST_F(DataSaveHelperTest, SaveAllSkipsThePlayerWithoutAnAccount) {
  DataSaveHelper::OnGetPlayerAccount("alice");
  DataSaveHelper::LoadData(Player);
  DataSaveHelper::LoadData(System);
  DataSaveHelper::SetInt("a", 1, Player);
  DataSaveHelper::SetInt("s", 2, System);
  DataSaveHelper::OnGetPlayerAccount("");
  DataSaveHelper::SaveAllData();
  // Her file stays as the load created it and the unsaved value is not written, while the System
  // document is still saved.
  EXPECT_EQ(ReadTestFile(SaveFile("alice")), "");
  EXPECT_NE(ReadTestFile(SaveFile("System")), "");
}

TEST_F(DataSaveHelperTest, ClearingRemovesFilesAndEmptiesDocuments) {
  DataSaveHelper::OnGetPlayerAccount("alice");
  for (auto type : {System, Player, LocalDataType::Editor}) {
    DataSaveHelper::LoadData(type);
    DataSaveHelper::SetInt("k", 1, type);
    DataSaveHelper::SaveData(type);
  }
  // Capturing starts after the setup, so only what clearing logs is compared.
  LogCapture log;
  DataSaveHelper::ClearAllData();
  for (const char* folder : {"System", "alice", "Editor"}) EXPECT_FALSE(Exists(SaveFile(folder))) << folder;
  // The document stays loaded but empty, so values can be set again without a new load.
  EXPECT_TRUE(DataSaveHelper::IsDataLoad(Player));
  EXPECT_FALSE(DataSaveHelper::IsHaveKey("k", Player));
  EXPECT_EQ(log.lines, (std::vector<Line>{{LogSeverity::Info, "清理本地数据完成"}}));
}

TEST_F(DataSaveHelperTest, AFileThatCannotBeReadIsKeptAsideBeforeTheNextSave) {
  DataSaveHelper::LoadData(System);
  DataSaveHelper::SetInt("old", 1, System);
  DataSaveHelper::SaveData(System);
  const std::string before = ReadTestFile(SaveFile("System"));

  // Find the read of the save file in a clean load, then fail that operation in the next one.
  Restart();
  DataSaveHelper::LoadData(System);
  int readAt = 0;
  for (std::size_t i = 0; i < files->Trace().size(); ++i) {
    // The trace counts from 0 and FailAt from 1, hence the added one: a read at index 2 is
    // operation 3. If there are several reads, the last wins.
    if (files->Trace()[i].starts_with("Read ")) readAt = static_cast<int>(i) + 1;
  }
  ASSERT_GT(readAt, 0);
  Restart();
  // Restart made a new file system whose count begins again, so the number found in the clean load
  // points at the same read here.
  files->FailAt(readAt);
  {
    LogCapture log;
    DataSaveHelper::LoadData(System);
    // A failed read is logged, not thrown, and leaves an empty document that can be used.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].severity, LogSeverity::Error);
  }
  EXPECT_FALSE(DataSaveHelper::IsHaveKey("old", System));
  DataSaveHelper::SetInt("new", 2, System);
  DataSaveHelper::SaveData(System);
  // The next save must not overwrite data nobody managed to read, so the old file is found beside
  // it, byte for byte the same.
  EXPECT_EQ(ReadTestFile(SaveFile("System") + ".unread"), before);

  Restart();
  DataSaveHelper::LoadData(System);
  EXPECT_EQ(DataSaveHelper::GetInt("new", System, 0), 2);
}

TEST_F(DataSaveHelperTest, AFileThatDoesNotDecryptIsAnErrorAndChangesNothing) {
  DataSaveHelper::LoadData(System);
  DataSaveHelper::SetInt("kept", 1, System);
  WriteTestFile(SaveFile("System"), "not base64 at all");
  EXPECT_THROW(DataSaveHelper::LoadData(System), FormatError);
  // The value was never saved, so it can only come from memory: the failed load must not have
  // replaced the loaded document.
  EXPECT_EQ(DataSaveHelper::GetInt("kept", System, 0), 1);
  // This text decrypts properly, but its root is an array and not an object. That is refused too,
  // and the type stays unloaded.
  WriteTestFile(SaveFile("Editor"), StringHelper::Encode("[1, 2]"));
  EXPECT_THROW(DataSaveHelper::LoadData(LocalDataType::Editor), FormatError);
  EXPECT_FALSE(DataSaveHelper::IsDataLoad(LocalDataType::Editor));
}

TEST_F(DataSaveHelperTest, MembersConvertWhereTheyCanAndRefuseWhereTheyCannot) {
  DataSaveHelper::LoadData(System);
  DataSaveHelper::SetDouble("real", 3.9, System);
  DataSaveHelper::SetDouble("huge", 1e20, System);
  DataSaveHelper::SetString("text", "12", System);
  DataSaveHelper::SetString("octal", "-0017", System);
  DataSaveHelper::SetString("list", "[1, \"x\"]", System);
  DataSaveHelper::SetInt("number", 4, System);
  // The fraction is cut off, not rounded: 3.9 gives 3.
  EXPECT_EQ(DataSaveHelper::GetInt("real", System, 0), 3);
  EXPECT_EQ(DataSaveHelper::GetFloat("number", System, 0), 4.0f);
  // Leading zeros do not mean octal, which would give -15.
  EXPECT_EQ(DataSaveHelper::GetBigInteger("octal", System, BigInteger(0)), BigInteger(-17));
  // 1e20 is outside the 32-bit range, and is refused instead of being clamped or wrapped.
  EXPECT_THROW(DataSaveHelper::GetInt("huge", System, 0), CastError);
  // Text is not parsed into an int, even when it holds digits. Big integers are the kind that is
  // read from text.
  EXPECT_THROW(DataSaveHelper::GetInt("text", System, 0), CastError);
  EXPECT_THROW(DataSaveHelper::GetBool("number", System, false), CastError);
  EXPECT_THROW(DataSaveHelper::GetString("number", System, ""), CastError);
  EXPECT_THROW(DataSaveHelper::GetBigInteger("real", System, BigInteger(0)), CastError);
  // The member is a string, the right kind, but its text is not a number, so the error is about
  // format. The real above fails earlier, on its kind.
  EXPECT_THROW(DataSaveHelper::GetBigInteger("list", System, BigInteger(0)), FormatError);

  // Container text that does not fit: the map form logs and falls back, the others throw.
  EXPECT_THROW(DataSaveHelper::GetList<std::int32_t>("list", System), FormatError);
  // A number is not container text at all, so the cast fails before any parsing.
  EXPECT_THROW(DataSaveHelper::GetList<std::int32_t>("number", System), CastError);
  const std::vector<std::int32_t> fallback{9};
  EXPECT_EQ(DataSaveHelper::GetList("missing", fallback, System), fallback);
  LogCapture log;
  const OrderedMap<std::string, std::int32_t> defaults{{"d", 1}};
  // The stored text is an array where a map is wanted, so the defaults are returned and two lines
  // are logged, the first naming the key.
  EXPECT_EQ(DataSaveHelper::GetDic("list", defaults, System).at("d"), 1);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0], (Line{LogSeverity::Error, "本地数据解析错误\n键:list"}));
}

}  // namespace
}  // namespace hull::test
