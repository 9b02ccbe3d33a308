#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hull/engine/scene/GameObject.h"
#include "hull/resources/loader/LoadAssetCallbacks.h"
#include "resources/controller/UpdateFixture.h"
#include "resources/download/DownloadFixture.h"
#include "support/FailingFileSystem.h"

namespace hull::test {
namespace {

namespace fs = std::filesystem;

/// A downloaded package opened from memory, one opened from its file, and one that ships.
std::vector<PackedPackageSpec> Packages() {
  return {
      {.name = "base", .loadType = 1, .inApp = true, .files = {{"a.txt", "base"}}},
      {.name = "ui", .loadType = 1, .compress = true, .files = {{"panel.txt", "the panel"}}},
      {.name = "plain", .loadType = 0, .files = {{"p.txt", "plain file"}}},
  };
}

/// Overwrites 16 bytes at the head of a file (its header and index), its length kept.
void DamageHead(const std::string& path) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  std::string bytes(16, '\0');
  file.read(bytes.data(), 16);
  for (char& byte : bytes) byte = static_cast<char>(byte ^ 0x5A);
  file.seekp(0);
  file.write(bytes.data(), 16);
}

std::size_t IndexOf(const std::vector<std::string>& trace, const std::string& line, std::size_t from = 0) {
  for (std::size_t i = from; i < trace.size(); ++i) {
    if (trace[i] == line) return i;
  }
  return trace.size();
}

class DamagedPackageTest : public UpdateFixture {
 protected:
  struct Load {
    bool loaded = false;
    std::string failure;
    bool Done() const { return loaded || !failure.empty(); }
  };

  /// A first start that downloads everything, then a second that finds nothing to do, with the
  /// package `name` damaged on disk in between: the phone as a player holds it.
  void StartWithDamaged(const std::string& name, bool downloaded = true) {
    Pack(1, Packages());
    ASSERT_TRUE(RunUpdatableStart().result);
    Restart();
    DamageHead(downloaded ? ReadWriteFolder() + "/" + name + ".vessa3d" : dir / ("app/packages/" + name + ".vessa3d"));
    const StartOutcome outcome = RunUpdatableStart();
    ASSERT_TRUE(outcome.Finished());
    ASSERT_EQ(outcome.updateCount, 0) << "the check does not read the bytes";
  }

  template <class T = engine::TextAsset>
  Load LoadText(const std::string& asset) {
    auto load = MakeRef<Load>();
    auto callbacks = MakeRef<LoadAssetCallbacks<T>>(
        [load](const std::string&, const Ref<T>&, float, const std::any&) { load->loaded = true; },
        [load](const std::string&, LoadResourceStatus status, const std::string& message, const std::any&) {
          load->failure = ToString(status) + " " + message;
        });
    updatable->LoadAsset<T>(asset, 0, callbacks);
    EXPECT_TRUE(FrameUntil([&] { return load->Done(); }));
    return *load;
  }

  bool Listed(const std::string& name) { return updatable->ReadWriteResourceInfos().contains(ResourceName(name, {})); }
};

struct DamagedCase {
  std::string package;
  std::string asset;
  bool sync;
};

// A downloaded package whose bytes do not open is dropped where the loader opens them, whoever
// asked and however: the caller hears the failure as before, the list no longer names it, its file
// is gone, and the next start downloads exactly that package once.
TEST_F(DamagedPackageTest, ADownloadedPackageThatFailsToOpenIsDroppedAndDownloadedOnceAtTheNextStart) {
  const std::vector<DamagedCase> cases = {
      {"ui", "Assets/ui/panel.txt", false},
      {"ui", "Assets/ui/panel.txt", true},
      {"plain", "Assets/plain/p.txt", false},
      {"plain", "Assets/plain/p.txt", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.package + (c.sync ? " at once" : " over frames"));
    fs::remove_all(dir / "cdn");
    fs::remove_all(dir / "app");
    fs::remove_all(ReadWriteFolder());
    StartWithDamaged(c.package);
    if (HasFatalFailure()) return;
    ExpectLog(engine::LogSeverity::Error, "The downloaded package '" + c.package +
                                              "' is damaged and was deleted; the next check downloads it again");
    if (c.sync) {
      EXPECT_THROW(updatable->LoadAssetSync(c.asset, &Type::Of<engine::TextAsset>()), ResourceLoadError);
    } else {
      const Load load = LoadText(c.asset);
      EXPECT_FALSE(load.loaded);
      EXPECT_EQ(load.failure.rfind("NotExist ", 0), 0U) << load.failure;
    }
    EXPECT_FALSE(Listed(c.package));
    EXPECT_TRUE(Listed(c.package == "ui" ? "plain" : "ui")) << "the other package stays";
    EXPECT_FALSE(fs::exists(ReadWriteFolder() + "/" + c.package + ".vessa3d"));
    Restart();

    const StartOutcome next = RunUpdatableStart();
    EXPECT_TRUE(next.result);
    EXPECT_EQ(next.successes, std::vector<std::string>{c.package});
    ExpectContentLoads(*updatable);
    Restart();
  }
}

// An asset whose bytes no longer read, from a package that still opens: the downloaded copy is
// checked against the list, found changed and dropped. An asset asked for as another type fails
// from an intact copy, which stays.
TEST_F(DamagedPackageTest, AnAssetThatFailsToReadDropsItsPackageOnlyWhenTheFileIsNotTheListedOne) {
  Pack(1, {{.name = "ui", .loadType = 1, .files = {{"box.prefab", R"({"name": "Box", "components": []})"}}}});
  ASSERT_TRUE(RunUpdatableStart().result);
  Restart();
  ASSERT_TRUE(RunUpdatableStart().Finished());
  const Load wrongType = LoadText<engine::TextAsset>("Assets/ui/box.prefab");
  EXPECT_EQ(wrongType.failure.rfind("AssetError ", 0), 0U) << wrongType.failure;
  EXPECT_TRUE(Listed("ui")) << "an intact copy stays";
  Restart();

  // The template's last bytes, inside its JSON.
  const std::string file = ReadWriteFolder() + "/ui.vessa3d";
  {
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(-4, std::ios::end);
    bytes.write("\x01\x02\x03\x04", 4);
  }
  ASSERT_EQ(RunUpdatableStart().updateCount, 0);
  ExpectLog(engine::LogSeverity::Error, "The downloaded package 'ui' is damaged and was deleted");
  const Load damaged = LoadText<engine::GameObject>("Assets/ui/box.prefab");
  EXPECT_EQ(damaged.failure.rfind("AssetError ", 0), 0U) << damaged.failure;
  EXPECT_FALSE(Listed("ui"));
  EXPECT_FALSE(fs::exists(file));
  // The road again in the same run, as the retry box runs it: a new controller over the same pools.
  const StartOutcome next = RunUpdatableStart();
  EXPECT_EQ(next.successes, std::vector<std::string>{"ui"});
  EXPECT_TRUE(LoadText<engine::GameObject>("Assets/ui/box.prefab").loaded) << "the pools served the dropped copy";
}

// A package that came with the app is never deleted: its error is logged, the caller told, and
// nothing is downloaded for it.
TEST_F(DamagedPackageTest, APackageThatShipsIsLoggedAndKept) {
  StartWithDamaged("base", false);
  const std::string shipped = dir / "app/packages/base.vessa3d";
  const auto before = ReadTestFile(shipped);
  ExpectLog(engine::LogSeverity::Error, "The package 'base' is damaged and can't be used");
  const Load load = LoadText("Assets/base/a.txt");
  EXPECT_EQ(load.failure.rfind("NotExist ", 0), 0U) << load.failure;
  EXPECT_EQ(ReadTestFile(shipped), before);
  Restart();
  EXPECT_EQ(RunUpdatableStart().updateCount, 0);
}

// The drop's order on disk: the list without the package is written, synced and renamed, and its
// folder synced, before the package's file is deleted; a crash in between leaves a file that no
// list names, which the next check removes.
TEST_F(DamagedPackageTest, TheDropRewritesTheListDurablyBeforeItDeletesTheFile) {
  StartWithDamaged("ui");
  AllowLog(engine::LogSeverity::Error, "is damaged and was deleted");
  const Ref<engine::IFileSystem> real = engine::FileSystem::CurrentRef();
  auto counting = MakeRef<FailingFileSystem>(real);
  engine::FileSystem::SetCurrent(counting);
  LoadText("Assets/ui/panel.txt");
  engine::FileSystem::SetCurrent(real);

  const std::string list = ReadWriteFolder() + "/list.vessa3d";
  const std::vector<std::string> trace = counting->Trace();
  const std::size_t synced = IndexOf(trace, "Sync " + list + ".tmp");
  const std::size_t renamed = IndexOf(trace, "Move " + list + ".tmp " + list, synced);
  const std::size_t folder = IndexOf(trace, "SyncDirectory " + ReadWriteFolder(), renamed);
  const std::size_t deleted = IndexOf(trace, "DeleteFile " + ReadWriteFolder() + "/ui.vessa3d");
  ASSERT_LT(deleted, trace.size()) << ::testing::PrintToString(trace);
  EXPECT_LT(synced, renamed);
  EXPECT_LT(renamed, folder);
  EXPECT_LT(folder, deleted) << ::testing::PrintToString(trace);
}

// A plain downloaded package lands by a rename of its partial file; its bytes are synced and the
// rename made durable (its folder synced) before any list names the package, so that no crash
// leaves a list that names a package whose file is missing or short.
TEST_F(DamagedPackageTest, APlainDownloadIsSyncedWithItsFolderBeforeTheListNamesIt) {
  Pack(1, {{.name = "plain", .loadType = 0, .files = {{"p.txt", RandomContent(5000, 4)}}}});
  const Ref<engine::IFileSystem> real = engine::FileSystem::CurrentRef();
  auto counting = MakeRef<FailingFileSystem>(real);
  engine::FileSystem::SetCurrent(counting);
  const StartOutcome outcome = RunUpdatableStart();
  engine::FileSystem::SetCurrent(real);
  ASSERT_TRUE(outcome.result);

  const std::vector<std::string> trace = counting->Trace();
  const std::string target = ReadWriteFolder() + "/plain.vessa3d";
  std::size_t moved = trace.size();
  std::string partial;
  for (std::size_t i = 0; i < trace.size() && moved == trace.size(); ++i) {
    const std::string suffix = ".download " + target;
    if (trace[i].starts_with("Move ") && trace[i].ends_with(suffix)) {
      moved = i;
      partial = trace[i].substr(5, trace[i].size() - 5 - suffix.size() + 9);
    }
  }
  ASSERT_LT(moved, trace.size()) << ::testing::PrintToString(trace);
  const std::size_t listed = IndexOf(trace, "Open " + ReadWriteFolder() + "/list.vessa3d.tmp", moved);
  ASSERT_LT(listed, trace.size());
  // Synced as the partial file before the rename, or as the package after it.
  const std::size_t bytesSynced = std::min(IndexOf(trace, "Sync " + partial), IndexOf(trace, "Sync " + target, moved));
  EXPECT_LT(bytesSynced, listed) << "the bytes are on disk before the list names the package";
  const std::size_t folderSynced = IndexOf(trace, "SyncDirectory " + ReadWriteFolder(), std::max(moved, bytesSynced));
  EXPECT_LT(folderSynced, listed) << "the rename is on disk before the list names the package";
}

// A stop of the process at each file operation of a drop is followed by starts that end right:
// at most one download in all, and every asset loads in the end. A stop before the new list is in
// place leaves the damaged package listed, and the load after the next start drops it again.
TEST_F(DamagedPackageTest, AStopAtEachFileOperationOfADropLeavesAStartThatEndsRightWithAtMostOneDownload) {
  AllowLog(engine::LogSeverity::Error, "is damaged and was deleted");
  AllowLog(engine::LogSeverity::Error, "could not be deleted");
  AllowLog(engine::LogSeverity::Error, "could not be reported");
  AllowLog(engine::LogSeverity::Warning);
  StartWithDamaged("ui");
  if (HasFatalFailure()) return;
  Restart();
  const std::string before = ReadWriteFolder() + "-before";
  fs::copy(ReadWriteFolder(), before, fs::copy_options::recursive);

  auto runDrop = [&](const Ref<FailingFileSystem>& files) {
    RunUpdatableStart();
    const Ref<engine::IFileSystem> real = engine::FileSystem::CurrentRef();
    engine::FileSystem::SetCurrent(files);
    try {
      LoadText("Assets/ui/panel.txt");
    } catch (const ProcessStopped&) {
    }
    engine::FileSystem::SetCurrent(real);
    Restart();
  };
  auto counting = MakeRef<FailingFileSystem>(engine::FileSystem::CurrentRef());
  runDrop(counting);
  const int total = counting->Operations();
  ASSERT_GT(total, 3);

  for (int operation = 1; operation <= total; ++operation) {
    SCOPED_TRACE("stop at " + counting->Trace()[operation - 1]);
    fs::remove_all(ReadWriteFolder());
    fs::copy(before, ReadWriteFolder(), fs::copy_options::recursive);
    auto failing = MakeRef<FailingFileSystem>(engine::FileSystem::CurrentRef());
    failing->StopAt(operation);
    runDrop(failing);
    ASSERT_TRUE(failing->Stopped());

    std::size_t downloads = 0;
    bool loads = false;
    for (int start = 0; start < 3 && !loads; ++start) {
      const StartOutcome outcome = RunUpdatableStart();
      ASSERT_TRUE(outcome.Finished()) << ::testing::PrintToString(outcome.failures);
      if (outcome.updateCount > 0) {
        EXPECT_TRUE(outcome.result);
      }
      downloads += outcome.successes.size();
      loads = LoadText("Assets/ui/panel.txt").loaded;
      Restart();
    }
    EXPECT_TRUE(loads);
    EXPECT_LE(downloads, 1U);
  }
}

// After an update, a partial download that no listed package would resume (the package left the
// list, or its older build was half downloaded) is deleted; one that a listed package would resume stays.
TEST_F(DamagedPackageTest, PartialDownloadsThatNoListedPackageResumesAreDeletedAfterAnUpdate) {
  Pack(1, Packages());
  ASSERT_TRUE(RunUpdatableStart().result);
  Restart();
  const std::string stale = ReadWriteFolder() + "/gone_0123456789abcdef0123456789abcdef.vessa3d.download";
  const std::string nested = ReadWriteFolder() + "/old/ui_00000000000000000000000000000000.vessa3d.download";
  std::string served;
  for (const auto& entry : fs::directory_iterator(dir / "cdn/Android/1.0.0/res")) {
    if (entry.path().filename().string().starts_with("ui_")) {
      served = entry.path().filename().string();
    }
  }
  ASSERT_FALSE(served.empty());
  const std::string owned = ReadWriteFolder() + "/" + served + ".download";
  WriteTestFile(stale, "half of a package");
  WriteTestFile(nested, "half of an old build");
  WriteTestFile(owned, "half of the listed build");

  // Nothing to update: the start ends at its check, and clears them then.
  StartOutcome outcome = RunUpdatableStart();
  ASSERT_TRUE(outcome.Finished());
  EXPECT_EQ(outcome.updateCount, 0);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(nested));
  EXPECT_TRUE(fs::exists(owned)) << "the listed package's own partial file is left to its download";
  fs::remove(owned);
  Restart();

  // A new version: the partial file is cleared once the update has ended.
  auto changed = Packages();
  changed[1].files["panel.txt"] = "the panel, changed";
  Pack(2, changed);
  WriteTestFile(stale, "half of a package");
  outcome = RunUpdatableStart();
  ASSERT_TRUE(outcome.result);
  EXPECT_EQ(outcome.successes, std::vector<std::string>{"ui"});
  EXPECT_FALSE(fs::exists(stale));
  ExpectReadWriteFiles({"plain", "ui"});
}

}  // namespace
}  // namespace hull::test
