/*
 * Checks the objects that each stand for one key of the saved document. An object reads its member
 * on first use and keeps the result, and an assignment goes to both this cache and the document.
 * ReGetData moves on a generation shared by all objects of one value type, so each reads again
 * when next asked. The fixture loads the System document beforehand and leaves Player unloaded for
 * the test that needs it so.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/save/SaveFixture.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/data/save/LocalData.h"
#include "hull/data/save/LocalDataBigInterger.h"

namespace hull::test {

struct Profile {
  std::string Name;
  std::int32_t Level = 0;
  bool operator==(const Profile&) const = default;
};

// The names given here become the member names in the stored JSON, in this order, as the text
// expected for the saved profile shows.
HULL_REGISTER_TYPE(Profile) {
  type.Field("Name", &Profile::Name).Field("Level", &Profile::Level);
}

namespace {

constexpr auto System = LocalDataType::System;
constexpr auto Player = LocalDataType::Player;

class LocalDataTest : public SaveFixture {
 protected:
  void SetUp() override {
    // Must come first: it installs the file system, the folder and the key that LoadData works
    // with.
    SaveFixture::SetUp();
    DataSaveHelper::LoadData(System);
  }
};

TEST_F(LocalDataTest, ReadsOnceAndAssignsThroughToTheDocument) {
  LocalDataInt coins("coins", System, 4);
  EXPECT_EQ(coins.Value(), 4);
  coins.SetValue(7);
  EXPECT_EQ(static_cast<std::int32_t>(coins), 7);
  EXPECT_EQ(DataSaveHelper::GetInt("coins", System, 0), 7);
  EXPECT_EQ(coins.ToString(), "7");

  // A second object on the key keeps its cache until the generation of int32 moves on.
  LocalDataInt other("coins", System, 0);
  EXPECT_EQ(other.Value(), 7);
  coins.SetValue(9);
  // The document already holds 9, but this object answers from its own cache.
  EXPECT_EQ(other.Value(), 7);
  LocalDataInt::ReGetData();
  EXPECT_EQ(other.Value(), 9);

  // A reload of the document alone changes nothing until then.
  DataSaveHelper::SetInt("coins", 11, System);
  DataSaveHelper::SaveData(System);
  DataSaveHelper::LoadData(System);
  EXPECT_EQ(other.Value(), 9);
  HideLocalDataInt::ReGetData();  // shares the generation of int32
  EXPECT_EQ(other.Value(), 11);
}

TEST_F(LocalDataTest, AFailedLoadCachesNothing) {
  DataSaveHelper::SetString("level", "high", System);
  LocalDataInt level("level", System, 1);
  EXPECT_THROW(level.Value(), CastError);
  EXPECT_THROW(level.Value(), CastError);  // still due, not a cached zero
  DataSaveHelper::SetInt("level", 3, System);
  // No ReGetData is needed, because the failed reads left the object still waiting for its first
  // value.
  EXPECT_EQ(level.Value(), 3);
}

TEST_F(LocalDataTest, BeforeTheDocumentIsLoadedTheDefaultIsCached) {
  LogCapture log;
  LocalDataBool seen("seen", false, Player);
  EXPECT_FALSE(static_cast<bool>(seen));
  seen.SetValue(true);
  EXPECT_TRUE(static_cast<bool>(seen));  // the cache, while the document dropped it
  // One line from the first read and one from the assignment. The second read is served from the
  // cache and logs nothing.
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(LocalDataTest, EachScalarFormStoresItsOwnKind) {
  LocalDataLong big("long", System, 1);
  // 2 to the 40th does not fit in 32 bits, so a narrowed store would show.
  big.SetValue(1LL << 40);
  LocalDataString name("name", System, "none");
  EXPECT_EQ(name.ToString(), "none");
  name.SetValue(nullptr);
  EXPECT_THROW(name.ToString(), NullError);
  name.SetValue("ann");
  LocalDataFloat speed("speed", System, 0.5f);
  speed.SetValue(0.1f);
  HideLocalDataFloat hidden("hidden", System, 0);
  hidden.SetValue(0.1f);
  LocalDataDouble ratio("ratio", System, 2);
  EXPECT_EQ(ratio.Value(), 2.0);
  ratio.SetValue(2.5);
  LocalDataBigInterger gold("gold", System, BigInteger(5));
  gold.SetValue(BigInteger("-1234567890123456789012345"));

  EXPECT_EQ(DataSaveHelper::GetLong("long", System, 0), 1LL << 40);
  EXPECT_EQ(DataSaveHelper::GetString("name", System, ""), "ann");
  // This form stores the float widened to a double, about 0.100000001490116, while the hidden form
  // on the next line stores the shorter 0.1. Both read back as the same float.
  EXPECT_EQ(DataSaveHelper::GetDouble("speed", System, 0), static_cast<double>(0.1f));
  EXPECT_EQ(DataSaveHelper::GetDouble("hidden", System, 0), 0.1);
  EXPECT_EQ(DataSaveHelper::GetString("gold", System, ""), "-1234567890123456789012345");
  LocalDataFloat::ReGetData();
  EXPECT_EQ(speed.Value(), 0.1f);
  EXPECT_EQ(hidden.Value(), 0.1f);
  EXPECT_EQ(speed.ToString("F2"), "0.10");
  // Without a format the text is a whole number, and 2.5 becomes 3; rounding halves to even would
  // give 2.
  EXPECT_EQ(ratio.ToString(), "3");
  EXPECT_EQ(gold.ToString(), "-1234567890123456789012345");
  EXPECT_EQ(gold.ToString("N0"), "-1,234,567,890,123,456,789,012,345");
  EXPECT_THROW(gold.ToString("X"), FormatError);
}

TEST_F(LocalDataTest, ContainersChangeInPlaceUntilSaved) {
  LocalDataList<std::int32_t> hints("DailyHints", {}, System);
  hints.Value().push_back(4);
  // Value gives the cached list itself, so the added 4 is not in the document until Save.
  EXPECT_FALSE(DataSaveHelper::IsHaveKey("DailyHints", System));
  hints.Save();
  EXPECT_EQ(DataSaveHelper::GetString("DailyHints", System, ""), "[4]");

  // A missing member gives a copy of the default, which the changes leave alone.
  LocalDataHashSet<std::string> tags("tags", OrderedSet<std::string>{"a"}, System);
  tags.Value().insert("b");
  LocalDataHashSet<std::string>::ReGetData();
  // The added b lived only in the cache. Reading again starts from the untouched default, which
  // holds a alone.
  EXPECT_EQ(tags.Value().size(), 1u);

  LocalDataDic<std::string, std::int32_t> scores("scores", {}, System);
  scores.Value().insert_or_assign("x", 1);
  scores.Save();
  EXPECT_EQ(DataSaveHelper::GetString("scores", System, ""), R"({"x":1})");

  LocalDataCus<Profile> profile("profile", Profile{"new", 1}, System);
  EXPECT_EQ(profile.Value(), (Profile{"new", 1}));
  DataSaveHelper::SetString("profile", "", System);
  LocalDataCus<Profile>::ReGetData();
  EXPECT_EQ(profile.Value().Name, "new");
  profile.SetValue(Profile{"ann", 30});
  // Drops the cache, so the next check reads the profile back from its stored text.
  LocalDataCus<Profile>::ReGetData();
  EXPECT_EQ(profile.Value(), (Profile{"ann", 30}));
  EXPECT_EQ(DataSaveHelper::GetString("profile", System, ""), R"({"Name":"ann","Level":30})");
}

TEST_F(LocalDataTest, HiddenFormsHideAndAssignmentCountsAsTheLoad) {
  DataSaveHelper::SetInt("stored", 5, System);
  HideLocalDataInt value("stored", System, 0);
  // Were the first use to load after this, the stored 5 would replace the 8.
  value.SetValue(8);  // no load first: the assignment wins
  EXPECT_EQ(static_cast<std::int32_t>(value), 8);
  EXPECT_EQ(DataSaveHelper::GetInt("stored", System, 0), 8);
  HideLocalDataBool flag("flag", System, true);
  EXPECT_TRUE(static_cast<bool>(flag));
  EXPECT_EQ(flag.ToString(), "True");
  HideLocalDataDouble d("d", System, 2.6);
  EXPECT_EQ(d.ToString(), "3");
}

TEST_F(LocalDataTest, TheSwitchCallsBackOnEverySet) {
  std::vector<bool> calls;
  LocalSwitchBool sound(
      "sound", false, [&](bool on) { calls.push_back(on); }, System);
  sound.ChangeValue();
  sound.ChangeValue();
  sound.SetValue(false);
  // Creating the switch calls nothing. The two changes give true and false, and the last set calls
  // again although the value was already false.
  EXPECT_EQ(calls, (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(static_cast<bool>(sound));
  // The default passed here is true, so the false must have been stored.
  EXPECT_FALSE(DataSaveHelper::GetBool("sound", System, true));
}

}  // namespace
}  // namespace hull::test
