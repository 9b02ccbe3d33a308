#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "hull/core/entity/EntityEventSystem.h"
#include "hull/core/objectpool/ObjectPoolGameService.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/device/Device.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/resources/controller/HotDownloadController.h"
#include "hull/resources/controller/UpdateableResourceController.h"
#include "hull/resources/download/DownloadGameService.h"
#include "hull/resources/service/ResourceService.h"
#include "hull/resources/version/VersionInfo.h"
#include "support/EngineFixture.h"
#include "support/FailingFileSystem.h"
#include "support/LoopbackServer.h"
#include "support/PackTool.h"
#include "support/TempDir.h"

namespace hull::test {

/// One package of the test content: its text assets by name below "Assets/<name>/".
struct PackedPackageSpec {
  std::string name;
  int loadType = 1;
  bool compress = false;
  bool inApp = false;
  std::vector<std::string> groups{};
  std::map<std::string, std::string> files{};
};

/// What one start of the updatable mode saw, step by step, as the launcher drives it.
struct StartOutcome {
  bool versionListFailed = false;
  bool checkFailed = false;
  bool checked = false;
  std::int32_t removedCount = -1;
  std::int32_t updateCount = -1;
  std::int64_t updateTotalLength = -1;
  std::int64_t updateTotalZipLength = -1;
  bool updated = false;
  bool result = false;
  std::vector<std::string> failures;
  std::vector<std::string> successes;
  /// The start ran to its end (a last step that was not needed counts as done).
  bool Finished() const { return checked && (updateCount == 0 || updated); }
};

/// Content packed by hull-pack into a content root served on loopback and an application folder,
/// persistent storage in a temporary folder, and the resource and download services driven frame
/// by frame the way the launcher drives them.
class UpdateFixture : public EngineFixture {
 protected:
  static constexpr const char* kAppVersion = "1.0.0";

  void SetUp() override {
    EngineFixture::SetUp();
    ServiceEntity::CreateBaseServiceEntity();
    engine::Resources::SetRoot(dir / "builtin");
    WriteTestFile(dir / "builtin/Config/UseResourceTypeConfig.json", "{}");
    engine::Device::Default().SetAppPath(dir / "app/packages");
    engine::Device::Default().SetPersistentDataPath(dir / "data");
    server.ServeFolder(dir / "cdn");
    // The version list processor names the update folder in an error line.
    AllowLog(engine::LogSeverity::Error, server.Url("/"));
  }

  void TearDown() override {
    for (const auto& package : engine::AssetPackage::GetAllLoadedPackages()) package->Unload(true);
    EngineFixture::TearDown();
  }

  /// Packs `packages` as resource version `version`. The first pack also writes the application
  /// folder (the app ships once); later ones only change the server.
  void Pack(std::int32_t version, const std::vector<PackedPackageSpec>& packages, bool withApp = false) {
    const std::string content = dir / ("content-" + std::to_string(++packs_));
    std::string manifest = "{\"AppVersion\": \"" + std::string(kAppVersion) +
                           "\", \"InternalResourceVersion\": " + std::to_string(version) +
                           ", \"UpdatePrefixUri\": \"res\", \"Packages\": [";
    bool first = true;
    for (const auto& package : packages) {
      for (const auto& [file, text] : package.files)
        WriteTestFile(content + "/Assets/" + package.name + "/" + file, text);
      manifest += first ? "" : ",";
      first = false;
      manifest += "{\"Name\": \"" + package.name + "\", \"LoadType\": " + std::to_string(package.loadType) +
                  ", \"Compress\": " + (package.compress ? "true" : "false") +
                  ", \"InApp\": " + (package.inApp ? "true" : "false") + ", \"Files\": \"Assets/" + package.name +
                  "/*\"";
      if (!package.groups.empty()) {
        manifest += ", \"Groups\": [";
        for (std::size_t i = 0; i < package.groups.size(); ++i) {
          manifest += (i ? ", \"" : "\"") + package.groups[i] + "\"";
        }
        manifest += "]";
      }
      manifest += "}";
    }
    manifest += "]}";
    WriteTestFile(content + ".json", manifest);
    RunPackTool(content, content + ".json", dir / "cdn", withApp || packs_ == 1 ? dir / "app" : std::string());
    expected_.clear();
    for (const auto& package : packages) {
      for (const auto& [file, text] : package.files) expected_["Assets/" + package.name + "/" + file] = text;
    }
  }

  VersionInfo ServedVersion() const {
    return ReadVersionInfo(ReadTestFile(dir / ("cdn/Android/" + std::string(kAppVersion) + "/Version.txt")));
  }
  std::string UpdateFolderUri() const {
    return server.Url("/Android/" + std::string(kAppVersion) + "/") + ServedVersion().SourceVersionData.UpdatePrefixUri;
  }
  std::string ReadWriteFolder() const { return dir / "data/AB"; }

  /// One frame: the engine, then every service entity (the download and resource services).
  void Frame() {
    Step(1);
    auto events = EntityEventSystem::Instance();
    events->Update(1.0f / 60, 1.0f / 60);
    events->LateUpdate();
  }
  bool FrameUntil(const std::function<bool()>& done, int limitMs = 20000) {
    return FrameUntilDeadline(
        done, [this] { Frame(); }, std::chrono::milliseconds(limitMs), std::chrono::microseconds(300));
  }

  /// Starts the updatable mode and drives it as the launcher does, to the end or the first failure.
  StartOutcome RunUpdatableStart() {
    last = StartOutcome();
    auto service = ResourceService::Instance();
    service->InitUpdateableResources(UpdateFolderUri(), 3);
    updatable = service->GetResourceController<UpdateableResourceController>();
    updatable->AddResourceUpdateFailure([this](UpdateableResourceController&, const ResourceUpdateFailureEventArgs& e) {
      last.failures.push_back(e.Name() + ": " + e.ErrorMessage());
    });
    updatable->AddResourceUpdateSuccess([this](UpdateableResourceController&, const ResourceUpdateSuccessEventArgs& e) {
      last.successes.push_back(e.Name());
    });
    const SourceVersionData source = ServedVersion().SourceVersionData;
    if (updatable->CheckVersionList(source.InternalResourceVersion) == CheckVersionListResult::NeedUpdate) {
      versionListDone = false;
      updatable->UpdateVersionList(
          source.VersionListLength, source.VersionListHashCode, source.VersionListMd5Code,
          source.VersionListCompressedLength, source.VersionListCompressedHashCode,
          UpdateVersionListCallbacks([this](const std::string&, const std::string&) { versionListDone = true; },
                                     [this](const std::string&, const std::string& message) {
                                       last.failures.push_back("version list: " + message);
                                       last.versionListFailed = versionListDone = true;
                                     }));
      if (!FrameUntil([this] { return versionListDone; }) || last.versionListFailed) return last;
    }
    checkEnded = false;
    updatable->CheckResources(
        [this](std::int32_t removed, std::int32_t count, std::int64_t total, std::int64_t zipTotal) {
          last.checked = checkEnded = true;
          last.removedCount = removed;
          last.updateCount = count;
          last.updateTotalLength = total;
          last.updateTotalZipLength = zipTotal;
        },
        [this](const std::string&, const std::string& message) {
          last.failures.push_back("check: " + message);
          last.checkFailed = checkEnded = true;
        });
    if (!FrameUntil([this] { return checkEnded; }) || !last.checked || last.updateCount <= 0) return last;
    updateEnded = false;
    updatable->UpdateResources([this](IResourceGroup&, bool result) {
      last.updated = updateEnded = true;
      last.result = result;
    });
    FrameUntil([this] { return updateEnded; }, 60000);
    return last;
  }

  /// Brings the version list of `updatable` up to date and checks the resources against it, with
  /// no failure callbacks. Returns the number of packages to update, or -1 when either step did
  /// not end within the frames allowed.
  std::int32_t UpdateListAndCheck() {
    const SourceVersionData source = ServedVersion().SourceVersionData;
    bool listed = false;
    updatable->UpdateVersionList(
        source.VersionListLength, source.VersionListHashCode, source.VersionListMd5Code,
        source.VersionListCompressedLength, source.VersionListCompressedHashCode,
        UpdateVersionListCallbacks([&](const std::string&, const std::string&) { listed = true; }));
    if (!FrameUntil([&] { return listed; })) return -1;
    std::int32_t count = -1;
    updatable->CheckResources(
        [&](std::int32_t, std::int32_t updateCount, std::int64_t, std::int64_t) { count = updateCount; });
    FrameUntil([&] { return count >= 0; });
    return count;
  }

  /// Ends this "process": the controller and both services go, downloads in flight are dropped.
  /// The files stay for the next start.
  void Restart() {
    // After a stop the old run's objects can't reach the disk any more; what they throw on the
    // way out is that refusal.
    auto quietly = [](const std::function<void()>& step) {
      try {
        step();
      } catch (const ProcessStopped&) {
      }
    };
    quietly([&] {
      if (updatable) updatable->Shutdown();
    });
    quietly([&] {
      if (onDemand) onDemand->Shutdown();
    });
    updatable = nullptr;
    onDemand = nullptr;
    quietly([] {
      for (const auto& package : engine::AssetPackage::GetAllLoadedPackages()) package->Unload(true);
    });
    quietly([] { DownloadGameService::Instance()->RemoveAllDownloads(); });
    quietly([] { DownloadGameService::Instance()->Dispose(); });
    quietly([] { ResourceService::Instance()->Dispose(); });
    quietly([] { ObjectPoolGameService::Instance()->Dispose(); });
    // Completions of the old run that are still queued for the main thread are dropped with it.
    engine::MainThread::Clear();
  }

  /// Each asset of the last pack, loaded through the installed controller, has its packed text.
  void ExpectContentLoads(ResourceControllerBase& controller) {
    for (const auto& [name, text] : expected_) {
      SCOPED_TRACE(name);
      Ref<engine::TextAsset> asset;
      ASSERT_NO_THROW(asset = As<engine::TextAsset>(controller.LoadAssetSync(name, &Type::Of<engine::TextAsset>())));
      ASSERT_TRUE(asset);
      EXPECT_EQ(asset->Text(), text);
    }
  }

  /// The read-write folder holds just these package files, the lists, and nothing half done.
  void ExpectReadWriteFiles(const std::vector<std::string>& packages) {
    std::vector<std::string> expected = {"list.vessa3d", "version.vessa3d"};
    for (const auto& name : packages) expected.push_back(name + ".vessa3d");
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> found;
    auto& files = engine::FileSystem::Current();
    if (files.DirectoryExists(ReadWriteFolder())) {
      for (const auto& path : files.ListFiles(ReadWriteFolder(), true))
        found.push_back(path.substr(ReadWriteFolder().size() + 1));
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
  }

  /// A start that must end with every package right: updated (or nothing to update), loadable,
  /// and a further start finding nothing to download.
  void ExpectSoundStart(const std::vector<std::string>& readWrite) {
    StartOutcome outcome = RunUpdatableStart();
    ASSERT_TRUE(outcome.Finished()) << ::testing::PrintToString(outcome.failures);
    if (outcome.updateCount > 0) {
      EXPECT_TRUE(outcome.result) << ::testing::PrintToString(outcome.failures);
    }
    ExpectContentLoads(*updatable);
    ExpectReadWriteFiles(readWrite);
    Restart();
    outcome = RunUpdatableStart();
    EXPECT_TRUE(outcome.Finished());
    EXPECT_EQ(outcome.updateCount, 0) << "everything was recorded";
    Restart();
  }

  const std::map<std::string, std::string>& Expected() const { return expected_; }

  TempDir dir;
  LoopbackServer server;
  Ref<UpdateableResourceController> updatable;
  Ref<HotDownloadController> onDemand;
  /// What the current or last start saw; the controller's callbacks write it.
  StartOutcome last;
  bool versionListDone = false;
  bool checkEnded = false;
  bool updateEnded = false;

 private:
  int packs_ = 0;
  std::map<std::string, std::string> expected_;
};

}  // namespace hull::test
