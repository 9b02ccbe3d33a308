/*
 * Checks how names and paths become package, asset and content-server addresses, then how trees of
 * empty folders are pruned. The address tests compare exact text, including which names are
 * refused. The pruning tests build real folders, files and links under a temporary directory and
 * look at both the returned flag and what is left on disk. Two tests act through state shared by
 * the process: one sets the platform and version of the default device, the other swaps the
 * current file system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hull/base/error/Error.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/files/ForwardingFileSystem.h"
#include "support/TempDir.h"

namespace hull::test {

namespace fs = std::filesystem;

TEST(PathHelperTest, RegularAndRemotePaths) {
  const char* missing = nullptr;
  EXPECT_EQ(PathHelper::GetRegularPath("a\\b\\c.txt"), "a/b/c.txt");
  EXPECT_EQ(PathHelper::GetRegularPath(missing), "");
  const std::vector<std::pair<std::string, std::string>> remote = {
      {"/data/user/0/x/AB/a", "file:///data/user/0/x/AB/a"},
      {"C:\\Game\\a", "file:///C:/Game/a"},
      {"relative/a", "file:///relative/a"},
      {"http://host\\x/a", "http://host/x/a"},
      {"jar:file:///base.apk!/assets/a", "jar:file:///base.apk!/assets/a"},
      {"", "file:///"},
  };
  for (const auto& [path, address] : remote) EXPECT_EQ(PathHelper::GetRemotePath(path), address) << path;
  EXPECT_EQ(PathHelper::GetRemotePath(missing), "");
}

TEST(PathHelperTest, ResourcePackageNames) {
  EXPECT_EQ(PathHelper::GetResourceNameWithSuffix("ui/main"), "ui/main.vessa3d");
  EXPECT_EQ(PathHelper::GetResourceNameWithMd5AndSuffix("ui/main", "0a1b"), "ui/main_0a1b.vessa3d");
  // Dots are refused only when ".." is a whole segment, so "a..b" and "..c" are ordinary names.
  EXPECT_EQ(PathHelper::GetResourceNameWithSuffix("a..b/..c"), "a..b/..c.vessa3d");
  const char* missing = nullptr;
  // Names that could leave the resource folder are refused: rooted ones, a drive letter, and ".."
  // as a segment with either kind of slash. The last case passes its length of 3 explicitly,
  // because a plain literal would end at the zero byte.
  for (NullableText bad : {NullableText(missing), NullableText(""), NullableText("/etc/passwd"), NullableText("\\x"),
                           NullableText("C:/x"), NullableText("ui/../../x"), NullableText(".."),
                           NullableText("a\\..\\b"), NullableText(std::string_view("a\0b", 3))}) {
    // Caught by hand rather than with EXPECT_THROW, since the message is part of the check.
    try {
      PathHelper::GetResourceNameWithSuffix(bad);
      ADD_FAILURE() << bad.View();
    } catch (const ArgumentError& error) {
      EXPECT_STREQ(error.what(), "Resource name is invalid.");
    }
    EXPECT_THROW(PathHelper::GetResourceNameWithMd5AndSuffix(bad, "00"), ArgumentError);
  }
}

TEST(AssetPathHelperTest, Templates) {
  // The whole file name is kept and ".bytes" is added behind it, so the result has two extensions.
  EXPECT_EQ(AssetPathHelper::GetHotFixAssetPath("Scripts_HotFix.dll"),
            "Assets/BundleRes/HotFix/Scripts_HotFix.dll.bytes");
  EXPECT_EQ(AssetPathHelper::GetConfigAssetPath("Game"), "Assets/BundleRes/Config/Game.asset");
  // The caller supplies the ending here, and the template adds none of its own.
  EXPECT_EQ(AssetPathHelper::GetFairyGUIAssetPath("Main", "_fui.bytes"), "Assets/BundleRes/FairyGui/Main_fui.bytes");
  EXPECT_EQ(AssetPathHelper::GetScenePath("Battle"), "Assets/BundleRes/Scene/Battle.vessa");
  EXPECT_EQ(AssetPathHelper::GetSpineAssetPath("Boss"), "Assets/BundleRes/Spine/Boss.prefab");
  EXPECT_EQ(AssetPathHelper::GetHeroSpineAssetPath("H1"), "Assets/BundleRes/Prefab/Hero_Show/H1.prefab");
  EXPECT_EQ(AssetPathHelper::GetPetAssetPath(7), "Assets/BundleRes/Prefab/Pet/Pet_7.prefab");
}

TEST(AssetPathHelperTest, ContentServerFoldersFollowThePlatform) {
  using engine::RuntimePlatform;
  auto& device = engine::Device::Default();
  device.SetAppVersion("1.2.0");
  // Expected before any SetPlatform call, so these two checks rely on the device still reporting
  // Android when the test starts.
  EXPECT_EQ(AssetPathHelper::GetCDNPath("http://cdn"), "http://cdn/Android/1.2.0/");
  EXPECT_EQ(AssetPathHelper::GetCDNPathWithOutVersion("http://cdn"), "http://cdn/Android/");
  // Several platforms share a folder: an editor uses the one of its player, and both Mac platforms
  // use "IOS".
  const std::vector<std::pair<RuntimePlatform, std::string>> folders = {
      {RuntimePlatform::IPhone, "IOS"},
      {RuntimePlatform::MacPlayer, "IOS"},
      {RuntimePlatform::MacEditor, "IOS"},
      {RuntimePlatform::WindowsPlayer, "Windows"},
      {RuntimePlatform::WindowsEditor, "Windows"},
      {RuntimePlatform::WebGLPlayer, "WebGL"},
  };
  for (const auto& [platform, folder] : folders) {
    device.SetPlatform(platform);
    EXPECT_EQ(AssetPathHelper::GetCDNPathWithOutVersion("R"), "R/" + folder + "/");
  }
  // A platform without a folder raises and names itself, rather than falling back to another
  // platform's content.
  device.SetPlatform(RuntimePlatform::LinuxPlayer);
  try {
    AssetPathHelper::GetCDNPath("R");
    ADD_FAILURE();
  } catch (const NotSupportedError& error) {
    EXPECT_STREQ(error.what(), "Platform 'LinuxPlayer' is not supported.");
  }
}

class RemoveEmptyDirectoryTest : public ::testing::Test {
 protected:
  void Make(const std::string& relative) { fs::create_directories(dir / relative); }
  // Looks at the entry itself. Plain fs::exists would follow a link and report on its target
  // instead.
  bool Exists(const std::string& relative) { return fs::exists(fs::symlink_status(dir / relative)); }
  TempDir dir;
};

TEST_F(RemoveEmptyDirectoryTest, RemovesATreeOfEmptyFolders) {
  Make("root/a/b/c");
  Make("root/d");
  EXPECT_TRUE(PathHelper::RemoveEmptyDirectory(dir / "root"));
  EXPECT_FALSE(Exists("root"));
  // True means that this call removed the folder, so a folder that is already missing gives false.
  EXPECT_FALSE(PathHelper::RemoveEmptyDirectory(dir / "root"));  // gone already
}

TEST_F(RemoveEmptyDirectoryTest, KeepsThePathToAFileAndPrunesTheRest) {
  Make("root/keep/deeper");
  Make("root/empty/x");
  Make("root/keep/gone");
  WriteTestFile(dir / "root/keep/deeper/file.txt", "data");
  // False tells only that the root stayed. The pruning still took place: "empty" goes with its
  // child, and "keep" loses "gone" but remains as the path to the file.
  EXPECT_FALSE(PathHelper::RemoveEmptyDirectory(dir / "root"));
  EXPECT_EQ(ReadTestFile(dir / "root/keep/deeper/file.txt"), "data");
  EXPECT_FALSE(Exists("root/empty"));
  EXPECT_FALSE(Exists("root/keep/gone"));

  WriteTestFile(dir / "solo/only.txt", "x");
  EXPECT_FALSE(PathHelper::RemoveEmptyDirectory(dir / "solo"));
  EXPECT_TRUE(Exists("solo/only.txt"));
}

TEST_F(RemoveEmptyDirectoryTest, NeverFollowsOrRemovesLinks) {
  // An empty folder behind the links serves as bait: a walk that followed either link would delete
  // it.
  Make("outside/empty");
  Make("root/sub");
  fs::create_directory_symlink(dir / "outside", dir / "root/sub/link");
  fs::create_directory_symlink(dir / "outside", dir / "alias");
  // A link counts as content, so "sub" and "root" have to stay although they hold no file.
  EXPECT_FALSE(PathHelper::RemoveEmptyDirectory(dir / "root"));
  // The rule covers the starting folder as well: a link passed as the root is neither entered nor
  // removed.
  EXPECT_FALSE(PathHelper::RemoveEmptyDirectory(dir / "alias"));
  EXPECT_TRUE(Exists("root/sub/link"));
  EXPECT_TRUE(Exists("alias"));
  EXPECT_TRUE(Exists("outside/empty"));
}

TEST_F(RemoveEmptyDirectoryTest, FailuresOnlyMakeTheResultFalse) {
  struct RefusingFileSystem : engine::ForwardingFileSystem {
    using ForwardingFileSystem::ForwardingFileSystem;
    std::vector<std::string> ListDirectories(const std::string& directory, bool recursive) override {
      // Only the folder named "locked" fails. The others go on to the real file system, so the
      // damage of a single failure can be seen.
      if (directory.ends_with("/locked")) throw IoError("Access denied.");
      return ForwardingFileSystem::ListDirectories(directory, recursive);
    }
  };
  // Wraps the file system in use at this point, so calls that are not overridden behave as before.
  engine::FileSystem::SetCurrent(MakeRef<RefusingFileSystem>(engine::FileSystem::CurrentRef()));
  Make("root/locked/x");
  Make("root/free/y");
  // The error stays within its branch: "locked" and therefore "root" remain, while the sibling
  // "free" is still pruned.
  EXPECT_FALSE(PathHelper::RemoveEmptyDirectory(dir / "root"));
  EXPECT_TRUE(Exists("root/locked/x"));
  EXPECT_FALSE(Exists("root/free"));

  const char* missing = nullptr;
  // A bad argument raises, unlike a failure met during the walk, which only turns the result
  // false.
  EXPECT_THROW(PathHelper::RemoveEmptyDirectory(missing), ArgumentError);
  try {
    PathHelper::RemoveEmptyDirectory("");
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_STREQ(error.what(), "Directory name is invalid.");
  }
}

}  // namespace hull::test
