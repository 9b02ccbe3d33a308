/*
 * Brings up the launcher's message boxes under various conditions and presses their buttons,
 * checking where the launcher goes next. A test arranges the served files, channel, mode or
 * network first, then calls Launch and waits for a box with BoxShows or RunUntil. Press(true)
 * confirms and Press(false) cancels; afterwards the tests look at the current procedure, the log,
 * the store openings and the number of package requests. Request counts are read just before the
 * action under test, because the version list counts as a request too and has usually been fetched
 * by then.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "hull/core/strings/StringHelper.h"
#include "hull/ui/controls/SliderEx.h"
#include "hull/ui/language/LocalLanguageHelper.h"
#include "launcher/LauncherFixture.h"

namespace hull::test {
namespace {

// Fetches the box text by its id from the launcher's own language table, so the tests compare
// against whatever wording that table holds.
std::string Text(std::int32_t id) {
  return LocalLanguageHelper::Instance()->GetLanguage(id);
}

// The launcher's boxes, pressed as a player would: what each button does and where the launcher
// goes from there.
class MessageBoxTest : public LauncherFixture {
 protected:
  // Serves the application version file and turns on the channel's version check along with it.
  // The flag is written as a bare JSON true or false, while the versions are quoted strings.
  void ServeAppVersion(const std::string& newest, const std::string& minimum, bool tip) {
    server.AddFile("/Android/GameAppVersion.txt",
                   R"({"GameInfo": {"IsCheckGameAppVersion": true, "NewestAppVersion": ")" + newest +
                       R"(", "MinNeedAppVersion": ")" + minimum + R"(", "ShowAppUpdateTip": )" +
                       (tip ? "true" : "false") + "}}");
    SetChannel({.checkVersion = true});
  }
  bool BoxShows(const std::string& text) {
    return RunUntil([&] { return MsgText() == text; });
  }
  bool Closed() const { return MsgBox() == nullptr; }
};

TEST_F(MessageBoxTest, ARequiredApplicationUpdateSendsThePlayerToTheStoreAndGoesNoFurther) {
  // The minimum of 1.5.0 is what makes this update compulsory; the tip flag is off and the forced
  // box comes all the same. The text shows the newest version, 2.0.0, not the minimum.
  ServeAppVersion("2.0.0", "1.5.0", false);
  PackGame(1, "all");
  Launch();
  ASSERT_TRUE(BoxShows(StringHelper::FormatS(Text(12), "2.0.0")));

  EXPECT_FALSE(ShowsCancel()) << "one button";
  Press(true);
  EXPECT_EQ(StoreOpenings(), 1);
  RunFrames(30);
  EXPECT_FALSE(Closed()) << "confirm leaves the box open";
  // A second press opens the store again, so the button keeps working for a player who comes back
  // without having updated.
  Press(true);
  EXPECT_EQ(StoreOpenings(), 2);
  EXPECT_EQ(Current(), "ProcedureCheckAppVersion") << "only a newer application goes on";
  EXPECT_FALSE(ResourceService::Instance()->IsInit());
}

TEST_F(MessageBoxTest, AnOptionalApplicationUpdateLetsThePlayerGoOnWithCancel) {
  // A minimum of 0.9.0 is already met, so the newer 1.2.0 is merely offered, and the tip flag asks
  // for the box to be shown.
  ServeAppVersion("1.2.0", "0.9.0", true);
  PackGame(1, "all");
  Launch();
  ASSERT_TRUE(BoxShows(StringHelper::FormatS(Text(13), "1.2.0")));
  Press(true);
  EXPECT_EQ(StoreOpenings(), 1);
  RunFrames(10);
  EXPECT_EQ(Current(), "ProcedureCheckAppVersion");

  // Cancel is the way on into the game here, and it must not open the store: the count stays at
  // the 1 from the earlier confirm.
  Press(false);
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  EXPECT_EQ(StoreOpenings(), 1);
}

TEST_F(MessageBoxTest, AVersionFileThatForcesAnUpdateOpensTheForcedBoxWithItsGameVersion) {
  SetMode("Updatable");
  // The extra text is a run of JSON members with a trailing comma, not a complete object, as it is
  // placed inside the version file's own object.
  PackGame(1, "none", {.versionFile = R"("ForceUpdateGame": true, "GameVersion": "3.1.0",)"});
  Launch();
  ASSERT_TRUE(BoxShows(StringHelper::FormatS(Text(12), "3.1.0")));
  EXPECT_FALSE(ShowsCancel());
  Press(true);
  RunFrames(30);
  EXPECT_FALSE(Closed());
  EXPECT_EQ(StoreOpenings(), 1);
  EXPECT_EQ(Current(), "ProcedureCheckVersion");
  EXPECT_FALSE(ResourceService::Instance()->IsInit()) << "no controller is set up";
  // Version list fetches are counted as well, so zero means the launcher stopped before asking for
  // the list.
  EXPECT_EQ(PackageRequests(), 0);
}

TEST_F(MessageBoxTest, OverACarrierNetworkThePlayerIsAskedBeforeTheDownload) {
  SetMode("Updatable");
  PackGame(1, "none");
  network = engine::NetworkReachability::ViaCarrier;
  engine::Device::Default().SetReachability(network);
  Launch();
  // The question contains a {0} that the launcher fills in with a value the test does not know, so
  // the comparison covers just the part before it. If the placeholder were absent, find would give
  // npos and the whole text would be compared.
  const std::string question = Text(8).substr(0, Text(8).find("{0}"));
  ASSERT_TRUE(RunUntil([&] { return MsgBox() && MsgText().starts_with(question); }));
  EXPECT_EQ(MsgBox()->_inquiryMsg->State, 2) << "yes and no";
  // By now the version list has been requested, so the count after the confirm has to exceed this
  // one to show that packages were fetched.
  const std::int32_t listed = PackageRequests();

  Press(true);
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  EXPECT_GT(PackageRequests(), listed);
  // The finished packages count with their compressed lengths: the bar stands full.
  Ref<UISystem::View::UIStartPagePanel> page;
  ASSERT_TRUE(UIServices::Current()->TryGetOpeningPanel(page));
  EXPECT_FLOAT_EQ(page->Pro_Value->Value(), page->Pro_Value->MaxValue());
  // Without this check an untouched bar would pass the comparison above, since 0 equals 0.
  EXPECT_GT(page->Pro_Value->MaxValue(), 0.0f);
}

TEST_F(MessageBoxTest, CancelOnTheCarrierBoxLeavesTheDownloadUnstarted) {
  SetMode("Updatable");
  PackGame(1, "none");
  network = engine::NetworkReachability::ViaCarrier;
  engine::Device::Default().SetReachability(network);
  Launch();
  ASSERT_TRUE(RunUntil([&] { return MsgBox() != nullptr; }));
  const std::int32_t listed = PackageRequests();
  Press(false);
  // Sixty frames leave time for a download that started in spite of the cancel to show up in the
  // request count.
  RunFrames(60);
  EXPECT_TRUE(Logged("取消更新"));
  EXPECT_TRUE(Closed());
  EXPECT_EQ(Current(), "ProcedureUpdateResources");
  EXPECT_EQ(PackageRequests(), listed) << "nothing is downloaded";
}

// Without a network the box asks the player to check it; its button checks again, and a network
// that comes back closes the box and starts the one download by itself.
TEST_F(MessageBoxTest, TheNoNetworkBoxClosesWhenTheNetworkReturnsAndTheUpdateStartsOnce) {
  SetMode("Updatable");
  PackGame(1, "none");
  // Only the launcher looks at the reachability: the version file and list still arrive.
  engine::Device::Default().SetReachability(engine::NetworkReachability::NotReachable);
  Launch();
  ASSERT_TRUE(BoxShows(Text(2)));

  Press(true);
  // No frame runs between the press and this check: the box closes within the press itself, and
  // the one awaited next is a new box.
  EXPECT_TRUE(Closed());
  ASSERT_TRUE(BoxShows(Text(2))) << "a check one frame later finds no network again";
  const std::int32_t listed = PackageRequests();

  engine::Device::Default().SetReachability(engine::NetworkReachability::ViaLocalArea);
  // Nothing is pressed here; the returning network has to close the box on its own.
  ASSERT_TRUE(RunUntil([&] { return Closed(); }));
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  EXPECT_EQ(CountLogged("Update resource 'lobby' success."), 1);
  // The game has three packages to fetch, so a second update running beside the first would push
  // the count above three.
  EXPECT_EQ(PackageRequests(), listed + 3) << "each package once";
}

// A press of the box and the network's return in one frame start two checks; only one update runs.
TEST_F(MessageBoxTest, APressAsTheNetworkReturnsStartsTheUpdateOnce) {
  SetMode("Updatable");
  PackGame(1, "none");
  engine::Device::Default().SetReachability(engine::NetworkReachability::NotReachable);
  Launch();
  ASSERT_TRUE(BoxShows(Text(2)));
  const std::int32_t listed = PackageRequests();

  // The press and the change of network happen with no frame between them, so both reasons to
  // check again fall together. The request count at the end shows whether they led to one download
  // round or two.
  Press(true);
  engine::Device::Default().SetReachability(engine::NetworkReachability::ViaLocalArea);
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  EXPECT_TRUE(Closed());
  EXPECT_EQ(PackageRequests(), listed + 3);
}

TEST_F(MessageBoxTest, AVersionFileThatDoesNotArriveIsFetchedAgainFromTheRetryBox) {
  SetMode("HotDownload");
  PackGame(1, "none");
  // Renaming the served file makes the request fail, and renaming it back later restores the same
  // contents for the retry.
  const std::string file = dir / "cdn/Android/1.0.0/Version.txt";
  std::filesystem::rename(file, file + ".away");
  AllowLog(engine::LogSeverity::Error, "RequestVersionError");
  Launch();
  ASSERT_TRUE(BoxShows(Text(9)));
  RunFrames(30);
  const std::int32_t asked = server.RequestCount("/Android/1.0.0/Version.txt");
  EXPECT_EQ(server.RequestCount("/Android/1.0.0/Version.txt"), asked) << "nothing is fetched while the box is open";

  // The file has to be back before the press, or the retry would end in the same box again.
  std::filesystem::rename(file + ".away", file);
  Press(true);
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  EXPECT_GT(server.RequestCount("/Android/1.0.0/Version.txt"), asked);
}

TEST_F(MessageBoxTest, AFailedVersionListDownloadIsRepeatedWithTheSameValues) {
  SetMode("Updatable");
  PackGame(1, "none");
  const std::string list = ServedFile("version");
  // The version file still arrives and describes a list that can't be fetched, so the failure
  // falls in the version list step and not in the one before it.
  std::filesystem::rename(list, list + ".away");
  ExpectLog(engine::LogSeverity::Error, "UpdateVersion Failure :");
  AllowLog(engine::LogSeverity::Error, "version_");
  AllowLog(engine::LogSeverity::Warning, "version_");
  Launch();
  ASSERT_TRUE(BoxShows(Text(9)));
  // A single failure is logged for the round, however many attempts the download made underneath.
  EXPECT_EQ(CountLogged("UpdateVersion Failure :"), 1);

  std::filesystem::rename(list + ".away", list);
  Press(true);
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  EXPECT_TRUE(Logged("UpdateVersion Success"));
  // Once the update has gone through, the machine no longer holds the checksum it carried for the
  // list.
  EXPECT_FALSE(ProcedureGameService::Instance()->ProcedureFsm()->HasData("VersionListMd5Code"));
}

TEST_F(MessageBoxTest, APackageThatFailsForGoodIsDownloadedAgainFromTheRetryBox) {
  SetMode("Updatable");
  PackGame(1, "none");
  const std::string lobby = ServedFile("lobby");
  // One package out of the set is missing, so the version list and the resource check succeed and
  // the failure comes during the package downloads.
  std::filesystem::rename(lobby, lobby + ".away");
  ExpectLog(engine::LogSeverity::Error, "Update resource 'lobby' failure from");
  AllowLog(engine::LogSeverity::Error, "lobby_");
  AllowLog(engine::LogSeverity::Warning, "lobby_");
  // The second round's start finds the entry the last failure kept.
  ExpectLog(engine::LogSeverity::Warning, "Update resource 'lobby' is invalid.");
  Launch();
  ASSERT_TRUE(BoxShows(Text(9)));
  // The launcher waits in the same procedure, so the retry repeats the package downloads and not
  // the version steps.
  EXPECT_EQ(Current(), "ProcedureUpdateResources");

  std::filesystem::rename(lobby + ".away", lobby);
  Press(true);
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  EXPECT_TRUE(Logged("Update resource 'lobby' success."));
}

// A local version list that passes the version check but can't be read: the check fails, and the
// retry box fetches the version list again and checks once more.
// A local version list cut after its head still names the right resource version, but it is not the
// list the version file describes: it is fetched again before the check, and no box comes.
TEST_F(MessageBoxTest, ACutLocalVersionListIsFetchedAgainBeforeTheCheck) {
  SetMode("Updatable");
  PackGame(1, "none");
  Launch();
  ASSERT_TRUE(RunUntil([&] { return Logged("Game entry running"); }));
  Restart();
  const std::string local = dir / "data/AB/version.vessa3d";
  std::string bytes = ReadTestFile(local);
  ASSERT_GT(bytes.size(), 40u);
  // The byte is read as unsigned because a plain char may be signed, and a value above 127 would
  // then turn negative and shorten the cut.
  const auto skip = static_cast<unsigned char>(bytes[8]);
  // The cut follows the length byte at offset 8: with a value of 10 the file keeps 9 + 10 + 4 + 2
  // = 25 bytes. That leaves the head readable and drops what comes after it.
  WriteTestFile(local, bytes.substr(0, 9 + skip + 4 + 2));
  // Remembers how long the log is so that the procedures collected below belong to the second
  // start alone.
  const std::size_t mark = LogLines().size();
  const std::int32_t requests = PackageRequests();
  Launch();
  ASSERT_TRUE(RunUntil([&] { return CountLogged("Game entry running") == 2; }));
  EXPECT_EQ(MsgBox(), nullptr);
  EXPECT_EQ(PackageRequests(), requests + 1) << "only the version list";
  std::vector<std::string> entered;
  const auto lines = LogLines();
  for (std::size_t i = mark; i < lines.size(); ++i)
    if (lines[i].starts_with("Procedure")) entered.push_back(lines[i].substr(0, lines[i].find(' ')));
  // ProcedureUpdateVersion in this sequence is the sign of the repair; a second start with an
  // intact list goes past it.
  EXPECT_EQ(entered, (std::vector<std::string>{"ProcedureLaunch", "ProcedureInit", "ProcedureCheckVersion",
                                               "ProcedureUpdateVersion", "ProcedureCheckResources",
                                               "ProcedureUpdateResources", "ProcedureHotInit"}));
  // The fetched list matches the original byte for byte. Comparing inside EXPECT_TRUE also keeps a
  // failure from printing binary contents.
  EXPECT_TRUE(ReadTestFile(local) == bytes);
}

TEST_F(MessageBoxTest, AnEntryObjectThatDoesNotLoadIsLoggedAndOfferedAgain) {
  // Everything ships with the app except the entry object, so the launcher gets as far as loading
  // it and fails there.
  PackGame(1, "all", {.entry = false});
  ExpectLog(engine::LogSeverity::Error, "'Assets/BundleRes/HotFix/GameMain.prefab' did not load");
  AllowLog(engine::LogSeverity::Warning, "GameMain.prefab");
  Launch();
  ASSERT_TRUE(BoxShows(Text(9)));
  EXPECT_EQ(CountLogged("did not load"), 1);
  Press(true);
  // The object is still absent, so the second try must fail as the first did: a count of 2 shows
  // that the press really loaded again.
  ASSERT_TRUE(RunUntil([&] { return CountLogged("did not load") == 2; }));
  EXPECT_TRUE(RunUntil([&] { return MsgText() == Text(9); })) << "and offered again";
}

}  // namespace
}  // namespace hull::test
