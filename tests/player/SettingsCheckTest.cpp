/*
 * Runs the player in-process on applications written to temporary folders and checks exit codes
 * and exact error text for settings, storage folders and --size values. CheckedApp starts out as a
 * valid application; a test overwrites one of its files or picks a data folder, then calls Play,
 * which starts the player headless with a very short timeout. A start that passes the checks
 * therefore ends as kExitTimedOut, while a refused one ends as kExitStartFailed with its message
 * on standard error. The --size cases call ParseOptions directly and need no application.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Player.h"
#include "support/TempDir.h"

namespace hull::player {
namespace {

namespace fs = std::filesystem;

// An application whose built-in settings hold every checked key at the edge of its range.
struct CheckedApp {
  // `folder` is declared last but, being a member, is constructed before this body writes below
  // it.
  CheckedApp() {
    test::WriteTestFile(folder / "app/app.json", R"({"Identifier": "com.example.check", "Version": "1.0.0",
      "SaveKey": "00112233445566778899aabbccddeeff",
      "CodePublicKey": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})");
    // Both ends are covered: 0 and 2147483647 for the capacities, 0 and 31536000 for the seconds.
    // 60.5 shows that seconds may have a fraction, which LoadAgentCount may not.
    Settings(R"("ResourceMode": "Updatable", "LoadAgentCount": 64, "AssetCapacity": 0, "ResourceCapacity": 2147483647,
      "AssetPriority": -2147483648, "ResourcePriority": 5, "AssetAutoReleaseInterval": 0, "AssetExpireTime": 31536000,
      "ResourceAutoReleaseInterval": 60.5, "ResourceExpireTime": 30)");
    // The channel name matches the suffix of the file that Channel() writes, so the two have to
    // change together.
    test::WriteTestFile(folder / "app/builtin/Config/SDKConfigData.json", R"({"Channel": "Test"})");
    Channel(R"("https://cdn.example.com/game")");
    // One object with an empty component list is enough of a scene to start; an empty list of
    // objects is refused.
    Scene(R"([{"name": "Still", "components": []}])");
  }

  // Takes the inside of a JSON object, without its braces, and replaces the whole file: keys set
  // by the constructor and not repeated in `keys` are gone.
  void Settings(const std::string& keys) {
    test::WriteTestFile(folder / "app/builtin/Config/UseResourceTypeConfig.json", "{" + keys + "}");
  }
  // `cdnPath` is pasted in as raw JSON, so a string has to bring its own quotes.
  void Channel(const std::string& cdnPath) {
    test::WriteTestFile(folder / "app/builtin/Config/ChannelConfigData/ChannelConfigData_Test.json",
                        R"({"PackingChannel": "Test", "CDNPath": )" + cdnPath + "}");
  }
  void Scene(const std::string& text) { test::WriteTestFile(folder / "app/builtin/Scenes/Launch.json", text); }

  struct Run {
    int code;
    std::string error;
  };
  // An empty argument selects the folders below `folder`. Both output streams are captured, but
  // only standard error is returned.
  Run Play(std::string data = {}, std::string app = {}) {
    PlayerOptions options;
    options.appFolder = app.empty() ? folder / "app" : app;
    options.dataFolder = data.empty() ? folder / "data" : data;
    options.headless = true;
    options.width = 90;
    options.height = 160;
    // Nothing else set here ends a successful run, so each accepted start lasts this long and
    // reports kExitTimedOut.
    options.timeoutSeconds = 0.05;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int code = RunPlayer(options);
    // The text is dropped, but the call is needed: it ends the capture, and gtest allows one
    // capture per stream at a time, so the next Play would abort.
    testing::internal::GetCapturedStdout();
    return {code, testing::internal::GetCapturedStderr()};
  }

  // Lives as long as the CheckedApp, so repeated Play calls on one object share the same default
  // data folder.
  test::TempDir folder;
};

TEST(SettingsCheckTest, SettingsAtTheEdgesOfTheirRangesStart) {
  CheckedApp app;
  EXPECT_EQ(app.Play().code, kExitTimedOut);
  for (const char* cdn : {R"("http://127.0.0.1:8000")", R"("file:///srv/cdn")"}) {
    app.Channel(cdn);
    EXPECT_EQ(app.Play().code, kExitTimedOut) << cdn;
  }
  // The mode may be a number as well as a name, and 1 is the lower end for LoadAgentCount. The
  // keys left out are not required.
  app.Settings(R"("ResourceMode": 4, "LoadAgentCount": 1)");
  EXPECT_EQ(app.Play().code, kExitTimedOut);
}

TEST(SettingsCheckTest, AValueOutOfRangeStopsTheStartNamingFileKeyValueAndRange) {
  // Below the application folder of each case.
  const std::string settings = "builtin/Config/UseResourceTypeConfig.json";
  const std::string channel = "builtin/Config/ChannelConfigData/ChannelConfigData_Test.json";
  const std::string scene = "builtin/Scenes/Launch.json";
  // These tails follow the echoed value. For 65 the whole message is "hull-player: ", the path of
  // the file, ": key 'LoadAgentCount' is 65" and then `agents`.
  const std::string agents = "; it must be a whole number from 1 to 64.\n";
  const std::string seconds = "; it must be a number of seconds from 0 to 31536000 (a year).\n";
  const std::string cdn = "; it must be an address that starts with http://, https:// or file://.\n";
  const std::string scenes = "; it must be a list of one or more objects, each with its components.\n";
  struct Case {
    std::function<void(CheckedApp&)> change;
    std::string error;
  };
  // Messages echo the value as JSON: the string "4" keeps its quotes, 1e12 becomes 1000000000000.0
  // and scenes lose their spaces. 2147483648 is one above the 32-bit maximum; narrowed before the
  // check it would wrap to -2147483648, which is in range.
  const std::vector<Case> cases = {
      {[](auto& t) { t.Settings(R"("LoadAgentCount": 0)"); }, settings + ": key 'LoadAgentCount' is 0" + agents},
      {[](auto& t) { t.Settings(R"("LoadAgentCount": -5)"); }, settings + ": key 'LoadAgentCount' is -5" + agents},
      {[](auto& t) { t.Settings(R"("LoadAgentCount": 2000000000)"); },
       settings + ": key 'LoadAgentCount' is 2000000000" + agents},
      {[](auto& t) { t.Settings(R"("LoadAgentCount": 65)"); }, settings + ": key 'LoadAgentCount' is 65" + agents},
      {[](auto& t) { t.Settings(R"("LoadAgentCount": 2.5)"); }, settings + ": key 'LoadAgentCount' is 2.5" + agents},
      {[](auto& t) { t.Settings(R"("LoadAgentCount": "4")"); }, settings + ": key 'LoadAgentCount' is \"4\"" + agents},
      {[](auto& t) { t.Settings(R"("AssetCapacity": -1)"); },
       settings + ": key 'AssetCapacity' is -1; it must be a whole number from 0 to 2147483647.\n"},
      {[](auto& t) { t.Settings(R"("ResourcePriority": 2147483648)"); },
       settings +
           ": key 'ResourcePriority' is 2147483648; it must be a whole number from -2147483648 to 2147483647.\n"},
      {[](auto& t) { t.Settings(R"("ResourceExpireTime": -1)"); },
       settings + ": key 'ResourceExpireTime' is -1" + seconds},
      {[](auto& t) { t.Settings(R"("AssetAutoReleaseInterval": 1e12)"); },
       settings + ": key 'AssetAutoReleaseInterval' is 1000000000000.0" + seconds},
      {[](auto& t) { t.Settings(R"("ResourceMode": "Streaming")"); },
       settings + ": key 'ResourceMode' is \"Streaming\"; it must be Package, Updatable, WebAsset or HotDownload (or 1 "
                  "to 4).\n"},
      {[](auto& t) { t.Settings(R"("ResourceMode": 0)"); },
       settings + ": key 'ResourceMode' is 0; it must be Package, Updatable, WebAsset or HotDownload (or 1 to 4).\n"},
      {[](auto& t) { t.Channel(R"("127.0.0.1:8000")"); }, channel + ": key 'CDNPath' is \"127.0.0.1:8000\"" + cdn},
      {[](auto& t) { t.Channel(R"("ftp://cdn.example.com")"); },
       channel + ": key 'CDNPath' is \"ftp://cdn.example.com\"" + cdn},
      {[](auto& t) { t.Channel(R"("http://")"); }, channel + ": key 'CDNPath' is \"http://\"" + cdn},
      {[](auto& t) { t.Scene("[]"); }, scene + ": the start scene is []" + scenes},
      {[](auto& t) { t.Scene(R"({"name": "Root"})"); }, scene + ": the start scene is {\"name\":\"Root\"}" + scenes},
      {[](auto& t) { t.Scene(R"([{"name": "A", "components": []}, 3])"); },
       scene + ": the start scene is [{\"name\":\"A\",\"components\":[]},3]" + scenes},
  };
  for (const Case& test : cases) {
    // A new application for each case keeps one bad value from reaching the next, so each message
    // has a single cause.
    CheckedApp fresh;
    test.change(fresh);
    const CheckedApp::Run run = fresh.Play();
    EXPECT_EQ(run.code, kExitStartFailed) << test.error;
    // Compares the whole stream, so an extra line on standard error fails the case too.
    EXPECT_EQ(run.error, "hull-player: " + fresh.folder / "app/" + test.error);
    EXPECT_FALSE(fs::exists(fresh.folder / "data")) << "a refused start writes nothing: " << test.error;
  }
}

TEST(SettingsCheckTest, StorageInsideTheApplicationIsRefused) {
  CheckedApp checked;
  const test::TempDir& folder = checked.folder;
  const std::string app = folder / "app";
  struct Case {
    std::string data;
    std::string error;
  };
  // The trailing slash still means the application folder itself, not something inside it. The
  // last path goes through `data`, which does not exist, and resolves to app/builtin/saves; the
  // message shows it as it was given.
  const std::vector<Case> cases = {
      {app, "hull-player: --data '" + app +
                "' is the application folder: the application is read-only; the "
                "storage must lie outside it.\n"},
      {app + "/", "hull-player: --data '" + app +
                      "/' is the application folder: the application is read-only; the "
                      "storage must lie outside it.\n"},
      {app + "/data", "hull-player: --data '" + app + "/data' is inside --app '" + app +
                          "': the application is read-only; the storage must lie outside it.\n"},
      {folder / "data/../app/builtin/saves", "hull-player: --data '" + folder / "data/../app/builtin/saves" +
                                                 "' is inside --app '" + app +
                                                 "': the application is read-only; the storage must lie outside it.\n"},
  };
  for (const Case& test : cases) {
    // Counts below the whole temporary folder, so a file written beside the application is noticed
    // as well as one inside it.
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) files += entry.is_regular_file() ? 1 : 0;
    const CheckedApp::Run run = checked.Play(test.data);
    EXPECT_EQ(run.code, kExitStartFailed) << test.data;
    EXPECT_EQ(run.error, test.error);
    std::size_t after = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) after += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(after, files) << "nothing is written: " << test.data;
    EXPECT_FALSE(fs::exists(folder / "data"));
  }
  // A sibling whose name starts with the application's is apart from it.
  EXPECT_EQ(checked.Play(folder / "app-data").code, kExitTimedOut);
}

TEST(PlayerOptionsTest, ASizeOutOfRangeSaysWhichSide) {
  struct Case {
    const char* size;
    std::string error;
  };
  // "0x100" is width 0 and height 100, not a hexadecimal number. 99999999999 does not fit 32 bits,
  // yet it is reported digit for digit. A minus sign makes the form wrong, so "10x-5" gets the
  // usage text rather than the range text.
  const std::vector<Case> cases = {
      {"10x20000",
       "hull-player: --size 10x20000: the height 20000 is out of range; each side must be from 1 to 16384.\n"},
      {"0x100", "hull-player: --size 0x100: the width 0 is out of range; each side must be from 1 to 16384.\n"},
      {"99999999999x100",
       "hull-player: --size 99999999999x100: the width 99999999999 is out of range; each side must be from 1 to "
       "16384.\n"},
      {"wide", "hull-player: --size must be WxH, for example 1080x1920.\n"},
      {"10x-5", "hull-player: --size must be WxH, for example 1080x1920.\n"},
      {"x100", "hull-player: --size must be WxH, for example 1080x1920.\n"},
  };
  for (const Case& test : cases) {
    std::vector<std::string> args{"hull-player", "--app", "a", "--data", "d", "--size", test.size};
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must stay alive and unchanged while argv
    // is used. No null pointer closes the array; argc alone bounds it.
    for (auto& arg : args) argv.push_back(arg.data());
    PlayerOptions options;
    testing::internal::CaptureStderr();
    // The result is the exit code to stop with, or nullopt when the player may go on.
    const auto exit = ParseOptions(static_cast<int>(argv.size()), argv.data(), options);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), test.error);
    EXPECT_EQ(exit, std::optional<int>(kExitUsage)) << test.size;
  }
  // Checks both ends of the range in one size: 16384 wide and 1 high.
  std::vector<std::string> args{"hull-player", "--app", "a", "--data", "d", "--size", "16384x1"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  PlayerOptions options;
  EXPECT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), options), std::nullopt);
  EXPECT_EQ(options.width, 16384);
  EXPECT_EQ(options.height, 1);
}

}  // namespace
}  // namespace hull::player
