/*
 * Drives the packer into refusals, failed writes and half-finished runs, and checks that the
 * earlier output survives them. The tests share the fixture's `manifest` text and its `dir`
 * folder: they edit the manifest or the content, pack, and compare `Output()` with a copy taken
 * before. Most start with a pack that succeeds, because without one there would be no earlier
 * output to lose. Refusals are matched on their whole message, so a reworded error fails here too.
 * The last two tests go through `PackMain` instead and check exit codes, and what it prints to
 * stderr.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "hull/base/memory/Ref.h"
#include "pack/PackFixture.h"
#include "support/FailingFileSystem.h"

namespace hull::test {
namespace {

class PackRefusalTest : public PackFixture {
 public:
  // Replaces the first `from` of the manifest.
  void Edit(const std::string& from, const std::string& to) {
    // An assertion that fails here returns from `Edit` alone, and the caller goes on with the
    // manifest unchanged. The searched text is streamed into the failure, so a fixture manifest
    // that was reworded shows up as the missing text rather than as a puzzling result later.
    const auto at = manifest.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    manifest.replace(at, from.size(), to);
  }
  // The new package goes in front of the ones already listed. The comma after it relies on at
  // least one package following; in an empty list it would leave a trailing comma, which is not
  // JSON.
  void AddPackage(const std::string& json) { Edit(R"("Packages": [)", R"("Packages": [)" + json + ","); }
};

// One row of the refusal table: a way to spoil a good setup and the exact error it must lead to.
struct Refusal {
  const char* name;
  // Gets the running test itself, so a case can change both the manifest and the content files.
  // Changes are undone by the loop, not by the case.
  std::function<void(PackRefusalTest&)> change;
  // A `std::string` and not a literal, since the cases about long names build their text with
  // repeated letters.
  std::string message;
};

TEST_F(PackRefusalTest, RefusesWhatCantBePackedAndLeavesTheEarlierOutput) {
  // One byte over the limit of 255, for the package name and the group name. The messages show
  // only the first 64 bytes, followed by three dots. The asset case reaches the same 256 with 10 +
  // 120 + 1 + 121 + 4 bytes, and its message keeps 10 + 54 = 64 of them.
  const std::string longName(256, 'n');
  const Refusal cases[] = {
      {"a reference to nothing",
       [](auto& t) { t.Content("Assets/UI/Broken.prefab", R"({"x": {"asset": "Assets/Nowhere.asset"}})"); },
       "'Assets/UI/Broken.prefab' of the package 'ui' refers to 'Assets/Nowhere.asset', which no package holds."},
      {"a reference found in one variant only",
       [](auto& t) {
         // Only the hd folder gets Extra.txt, so the reference resolves with the variant 'hd' and
         // fails with 'sd'. A check that asked merely whether some package holds the asset would
         // let this pass.
         t.Content("variants/hd/Assets/Tex/Extra.txt", "x");
         t.Content("Assets/UI/Extra.prefab", R"({"x": {"asset": "Assets/Tex/Extra.txt"}})");
       },
       "'Assets/UI/Extra.prefab' of the package 'ui' refers to 'Assets/Tex/Extra.txt', which no package with the "
       "variant 'sd' holds."},
      {"a cycle across packages",
       [](auto& t) {
         // The hint already refers to the panel and the panel to Game.asset, so this one new
         // reference closes the loop. It replaces a file the fixture needs, which is why the loop
         // below writes Game.asset anew for each case.
         t.Content("Assets/Config/Game.asset", R"({"Lives": 3, "Back": {"asset": "Assets/UI/Hint.prefab"}})");
       },
       "The assets refer to each other in a cycle: Assets/Config/Game.asset -> Assets/UI/Hint.prefab -> "
       "Assets/UI/Panel.prefab -> Assets/Config/Game.asset."},
      {"an asset that refers to itself",
       [](auto& t) { t.Content("Assets/UI/Self.prefab", R"({"x": {"asset": "Assets/UI/Self.prefab"}})"); },
       "The assets refer to each other in a cycle: Assets/UI/Self.prefab -> Assets/UI/Self.prefab."},
      {"an asset in two packages",
       [](auto& t) { t.AddPackage(R"({"Name": "copy", "Files": "Assets/UI/readme.txt"})"); },
       "The asset 'Assets/UI/readme.txt' is in both packages 'copy' and 'ui'."},
      {"a package listed twice", [](auto& t) { t.AddPackage(R"({"Name": "ui", "Files": "Assets/UI/readme.txt"})"); },
       "The package 'ui' is listed twice."},
      {"two packages of one file name",
       [](auto& t) {
         // Name and variant are joined by a dot: 'a' + 'b.c' and 'a.b' + 'c' both give 'a.b.c'.
         // The pairs differ, so comparing name and variant one by one would not find the clash.
         t.AddPackage(R"({"Name": "a", "Variant": "b.c", "Files": "Assets/UI/readme.txt"})");
         t.AddPackage(R"({"Name": "a.b", "Variant": "c", "Files": "Assets/UI/Icon.png"})");
       },
       "Two packages have the full name 'a.b.c'."},
      {"a package name too long for its count",
       [&](auto& t) { t.AddPackage(R"({"Name": ")" + longName + R"(", "Files": "Assets/UI/readme.txt"})"); },
       "The package name '" + std::string(64, 'n') + "...' is longer than 255 bytes (256)."},
      {"an asset name too long for its count",
       [](auto& t) { t.Content("Assets/UI/" + std::string(120, 'd') + "/" + std::string(121, 'f') + ".txt", "x"); },
       "The asset name 'Assets/UI/" + std::string(54, 'd') + "...' is longer than 255 bytes (256)."},
      {"a group name too long for its count",
       [&](auto& t) { t.Edit(R"(["base", "ui"])", R"([")" + longName + R"("])"); },
       "The group name '" + std::string(64, 'n') + "...' is longer than 255 bytes (256)."},
      {"a package name that leaves the folder",
       [](auto& t) { t.AddPackage(R"({"Name": "../up", "Files": "Assets/UI/readme.txt"})"); },
       "The package name '../up' can't be a file name below the resource folders."},
      {"a package named like a list",
       [](auto& t) { t.AddPackage(R"({"Name": "list", "Files": "Assets/UI/readme.txt"})"); },
       "The package name 'list' can't be a file name below the resource folders."},
      {"an empty variant", [](auto& t) { t.Edit(R"("Variant": "hd")", R"("Variant": "")"); },
       "The package 'tex' has an empty variant."},
      {"a pattern that matches nothing",
       [](auto& t) { t.Edit(R"("Assets/Scene/*.vessa")", R"("Assets/Scene/*.unity")"); },
       "The package 'battle': the pattern 'Assets/Scene/*.unity' matches no content file."},
      {"a settings asset without its class", [](auto& t) { t.Content("Assets/UI/Stray.asset", "{}"); },
       "The package 'ui': 'Assets/UI/Stray.asset' is a settings asset; give its rule \"Kind\": \"Settings\" and its "
       "\"Class\"."},
      {"a template that is not JSON", [](auto& t) { t.Content("Assets/UI/Torn.prefab", R"({"name": )"); },
       "The content file 'Assets/UI/Torn.prefab' is not JSON."},
      {"a sprite that is no picture", [](auto& t) { t.Content("Assets/UI/Blank.png", "not a picture"); },
       "The sprite 'Assets/UI/Blank.png' is neither PNG nor JPEG; give its rule a \"Rect\"."},
      {"a folder outside the content", [](auto& t) { t.Edit(R"("variants/sd")", R"("variants/../../sd")"); },
       "The package 'tex.sd': the folder 'variants/../../sd' is not inside the content folder."},
      {"an update folder outside the versioned folder", [](auto& t) { t.Edit(R"("res")", R"("../res")"); },
       "Manifest: key 'UpdatePrefixUri': '../res/' is not a relative folder."},
  };
  // The good pack every case is measured against. It has to run before the first change, while
  // manifest and content are still valid.
  Pack();
  const auto earlier = Output();
  const std::string original = manifest;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // The edits work on the shared text, so without this they would pile up and a case could be
    // refused for the fault of an earlier one.
    manifest = original;
    // The cycle case overwrites this file, and the clean-up passes over it because its name is in
    // the kept set. Left as it was, the cycle would still be there for all the cases after it.
    Content("Assets/Config/Game.asset", R"({"Lives": 3, "Icon": {"asset": "Assets/UI/Icon.png"}})");
    each.change(*this);
    try {
      Pack();
      // Reached only if nothing was thrown. Exceptions other than `PackError` aren't caught here
      // and end the whole test as a failure.
      ADD_FAILURE() << "packed";
    } catch (const pack::PackError& error) {
      EXPECT_EQ(std::string(error.what()), each.message);
    }
    // Compared after every case rather than once at the end, so the trace names the case that
    // touched the output.
    EXPECT_EQ(Output(), earlier);
    // Take back what the case added to the content.
    auto& files = engine::FileSystem::Current();
    for (const auto& path : files.ListFiles(dir / "content", true)) {
      // Cuts the content folder off the listed path, slash included, which leaves names in the
      // form the kept set uses.
      const std::string name = path.substr((dir / "content/").size());
      static const std::set<std::string> kept{"Assets/Config/Game.asset",
                                              "Assets/UI/Panel.prefab",
                                              "Assets/UI/Hint.prefab",
                                              "Assets/UI/Icon.png",
                                              "Assets/UI/readme.txt",
                                              "Assets/Scene/Battle.vessa",
                                              "variants/hd/Assets/Tex/Logo.txt",
                                              "variants/sd/Assets/Tex/Logo.txt"};
      // Files added by a case must go before the next one: a leftover Broken.prefab, for example,
      // would still refer to nothing and could be reported in place of the fault under test.
      if (!kept.contains(name)) files.DeleteFile(path);
    }
  }
}

// Calls `ReadManifest` alone, so none of these texts needs content files to exist. Each message
// gives the path of the key, with list positions counted from 0.
TEST_F(PackRefusalTest, RefusesABadManifestNamingTheKey) {
  // Each text has one fault, so the expected message doesn't hang on the order of the checks. The
  // last number shows that the limit is a signed one: 3000000000 would fit an unsigned 32-bit
  // value, which reaches 4294967295, but not a signed one, which ends at 2147483647.
  const std::pair<std::string, std::string> cases[] = {
      {"{", "Manifest: the text is not JSON."},
      {R"({"Packages": [], "Extra": 1})", "Manifest: key 'Extra': unknown key."},
      {R"({})", "Manifest: key 'Packages': expected a list of packages."},
      {R"({"Packages": [{"Name": "a", "LoadType": 4, "Files": "x"}]})",
       "Manifest: key 'Packages[0].LoadType': a load type is 0 to 3."},
      {R"({"Packages": [{"Name": "a", "LoadType": "FromFile", "Files": "x"}]})",
       "Manifest: key 'Packages[0].LoadType': unknown load type 'FromFile'."},
      {R"({"Packages": [{"Name": "a", "Files": [{"Files": "x", "Kind": "Settings"}]}]})",
       "Manifest: key 'Packages[0].Files[0].Class': settings assets need their class's full name."},
      {R"({"Packages": [{"Name": "a", "Files": [{"Files": "x", "Kind": "Blob"}]}]})",
       "Manifest: key 'Packages[0].Files[0].Kind': unknown kind 'Blob' (Text, Settings, Template, Scene, Sprite or "
       "Shader)."},
      {R"({"Packages": [{"Name": "a"}]})", "Manifest: key 'Packages[0].Files': missing."},
      {R"({"InternalResourceVersion": 3000000000, "Packages": []})",
       "Manifest: key 'InternalResourceVersion': the number does not fit 32 bits."},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    try {
      pack::ReadManifest(text);
      ADD_FAILURE() << "read";
    } catch (const pack::PackError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

// Follows one version number through its life: packing the same again is fine, changed content
// under it is refused, and raising it to 8 lets the same change through.
TEST_F(PackRefusalTest, ChangedContentNeedsANewResourceVersion) {
  Pack();
  const auto earlier = Output();
  // The same content again under the same version: the same bytes.
  Pack();
  EXPECT_EQ(Output(), earlier);

  Content("Assets/Scene/Battle.vessa", R"([{"name": "Other"}])");
  try {
    Pack();
    ADD_FAILURE() << "packed";
  } catch (const pack::PackError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The content server already publishes other content as InternalResourceVersion 7 in "
              "'Android/1.2.0'; raise InternalResourceVersion to publish changed content.");
  }
  EXPECT_EQ(Output(), earlier) << "the server folder and the application stay as they were";

  Edit(R"("InternalResourceVersion": 7)", R"("InternalResourceVersion": 8)");
  const auto plan = Pack();
  EXPECT_EQ(plan.Version.SourceVersionData.InternalResourceVersion, 8);
  EXPECT_NE(Output(), earlier);

  // A file in the version file's place that is no version file published nothing.
  WriteTestFile(dir / (server + "Version.txt"), "<html>not found</html>");
  // The version stays at 8 although the content changes once more. With a readable version file
  // that would be refused as it was for 7; the overwritten file is what lets this pack through.
  Content("Assets/Scene/Battle.vessa", R"([{"name": "Third"}])");
  EXPECT_NO_THROW(Pack());
}

// Makes the write fail at its first file operation, then at its second, and so on until a run gets
// through. Each round starts from whatever the failed one before it left behind, so such remains
// must not hinder the next try either.
TEST_F(PackRefusalTest, AFailedWriteLeavesTheEarlierOutput) {
  Pack();
  const auto earlier = Output();
  Content("Assets/Scene/Battle.vessa", R"([{"name": "Other"}])");
  Edit(R"("InternalResourceVersion": 7)", R"("InternalResourceVersion": 8)");
  // Planned once, before a failing file system is put in place, so the failures hit `WritePack`
  // and not the reading of content.
  const auto plan = pack::PlanPack(pack::ReadManifest(manifest), Options());

  const auto real = engine::FileSystem::CurrentRef();
  int operations = 0;
  // Has no end condition of its own: it stops at the first round that throws no `IoError`, or at
  // the assertion below if 1000 rounds all fail.
  for (int at = 1;; ++at) {
    SCOPED_TRACE(at);
    auto failing = MakeRef<FailingFileSystem>(real);
    failing->FailAt(at);
    engine::FileSystem::SetCurrent(failing);
    try {
      pack::WritePack(plan, Options());
      operations = at;
      break;
    } catch (const IoError&) {
    }
    // The real file system must be back before the output is looked at. The round that succeeds
    // leaves by `break` and skips this line, so the same call stands again after the loop.
    engine::FileSystem::SetCurrent(real);
    EXPECT_EQ(Output(), earlier);
    ASSERT_LT(at, 1000);
  }
  engine::FileSystem::SetCurrent(real);
  // Guards against a loop that ends early and proves little. A value of 21 would mean that rounds
  // 1 to 20 each failed and left the output alone.
  EXPECT_GT(operations, 20);
  EXPECT_NE(Output(), earlier);
  // The new output is exactly the plan.
  for (const auto& file : plan.ServerFiles) EXPECT_EQ(Read(server + file.Path), file.Bytes) << file.Path;
  for (const auto& file : plan.AppFiles) EXPECT_EQ(Read("app/packages/" + file.Path), file.Bytes) << file.Path;
}

TEST_F(PackRefusalTest, ARunStoppedBetweenItsMovesIsPutRightByTheNext) {
  Pack();
  const auto earlier = Output();
  // As left by a stop after the old folder was moved aside and before the new one moved in.
  auto& files = engine::FileSystem::Current();
  // Rebuilds by hand the moment when no app/packages exists: the old folder has its set-aside name
  // and the new one waits, empty here, under its own.
  files.Move(dir / "app/packages", dir / "app/packages.pack-old");
  files.CreateDirectories(dir / "app/packages.pack-new");
  Pack();
  EXPECT_EQ(Output(), earlier);
}

}  // namespace
}  // namespace hull::test

namespace hull::test {
namespace {

// Exit code 2 stands for a command line that can't be used, 1 for a proper command line whose pack
// fails, and 0 for success.
TEST_F(PackRefusalTest, TheCommandLineAnswersWithItsExitCode) {
  WriteTestFile(dir / "manifest.json", manifest);
  const auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "hull-pack");
    std::vector<char*> argv;
    // The pointers go into the strings of `arguments`, so they are gathered after the program name
    // is inserted; inserting later could move the strings and leave the pointers dangling.
    for (auto& argument : arguments) argv.push_back(argument.data());
    return pack::PackMain(static_cast<int>(argv.size()), argv.data());
  };
  EXPECT_EQ(run({"--content", dir / "content", "--manifest", dir / "manifest.json"}), 2);  // no --out
  EXPECT_EQ(
      run({"--content", dir / "content", "--manifest", dir / "manifest.json", "--out", dir / "cdn", "--ship", "some"}),
      2);
  EXPECT_EQ(run({"--content", dir / "nowhere", "--manifest", dir / "manifest.json", "--out", dir / "cdn"}), 1);
  // Checked before the run that succeeds, to show that none of the three failed calls wrote
  // output.
  EXPECT_TRUE(Output().empty());
  EXPECT_EQ(run({"--content", dir / "content", "--manifest", dir / "manifest.json", "--out", dir / "cdn", "--app",
                 dir / "app", "--ship", "none"}),
            0);
  EXPECT_TRUE(engine::FileSystem::Current().FileExists(dir / (server + "Version.txt")));
  EXPECT_EQ(Snapshot(dir / "app/packages").size(), 2u);
}

}  // namespace
}  // namespace hull::test

namespace hull::test {
namespace {

TEST_F(PackRefusalTest, RefusesOutputsInsideTheContentOrHoldingIt) {
  WriteTestFile(dir / "manifest.json", manifest);
  const auto run = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {"hull-pack", "--content", dir / "content", "--manifest", dir / "manifest.json"});
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = pack::PackMain(static_cast<int>(argv.size()), argv.data());
    // The text is thrown away, but the call is needed: it ends the capture, and googletest allows
    // only one capture of a stream at a time, so the next `run` would abort without it.
    testing::internal::GetCapturedStdout();
    return std::pair(code, testing::internal::GetCapturedStderr());
  };
  const std::string content = dir / "content";
  const auto inside = [&](const std::string& flag, const std::string& folder) {
    return "hull-pack: " + flag + " '" + folder + "' is inside --content '" + content +
           "': the next pack would take its output for content.\n";
  };
  const auto holds = [&](const std::string& flag, const std::string& folder) {
    return "hull-pack: " + flag + " '" + folder + "' holds --content '" + content +
           "': packing would replace the content.\n";
  };
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The content folder itself counts as inside, not as holding. The path with '..' has to be
  // resolved to content/cdn to be caught, while the message repeats it as it was typed, final
  // slash included. The last two rows have a good `--out`, so the fault must be found in `--app`.
  const std::vector<Case> cases = {
      {{"--out", dir / "content/cdn"}, inside("--out", dir / "content/cdn")},
      {{"--out", dir / "content"}, inside("--out", dir / "content")},
      {{"--out", dir / "content/Assets/../cdn/"}, inside("--out", dir / "content/Assets/../cdn/")},
      {{"--out", dir.Path()}, holds("--out", dir.Path())},
      {{"--out", dir / "cdn", "--app", dir / "content/Assets/app"}, inside("--app", dir / "content/Assets/app")},
      {{"--out", dir / "cdn", "--app", dir.Path()}, holds("--app", dir.Path())},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.args[1]);
    // Covers the whole test folder and not just the outputs, so a stray file written into the
    // content would be noticed as well.
    const auto before = Snapshot(dir.Path());
    const auto [code, error] = run(test.args);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(error, test.error);
    EXPECT_EQ(Snapshot(dir.Path()), before) << "a refusal writes nothing";
  }
  // A sibling whose name starts with the content's is apart from it.
  EXPECT_EQ(run({"--out", dir / "content-cdn"}).first, 0);
}

}  // namespace
}  // namespace hull::test
