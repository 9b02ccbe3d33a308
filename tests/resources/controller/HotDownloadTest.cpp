/*
 * Exercises HotDownloadController against the test server: the start only checks the packages, and
 * a missing one is downloaded when an asset in it is first loaded. A test calls Pack to publish a
 * version, then RunOnDemandStart, which updates the version list, runs the check and leaves the
 * controller and the counts in the fixture. LoadText and StateOf work on that controller, so they
 * need a start before them, and another one after each Restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hull/resources/loader/LoadAssetCallbacks.h"
#include "resources/controller/UpdateFixture.h"
#include "resources/download/DownloadFixture.h"
#include "support/ExpectError.h"

namespace hull::test {
namespace {

class HotDownloadTest : public UpdateFixture {
 protected:
  // Only "base" ships with the app, so a first check counts the other three as needing an update.
  // The blob's content is repeatable: a test gets the expected text by calling RandomContent with
  // the same arguments.
  std::vector<PackedPackageSpec> Packages(const std::string& uiText = "panel v1") const {
    return {
        {.name = "base", .loadType = 1, .compress = true, .inApp = true, .files = {{"a.txt", "base"}}},
        {.name = "ui", .loadType = 2, .compress = true, .files = {{"panel.txt", uiText}}},
        {.name = "big", .loadType = 3, .files = {{"blob.txt", RandomContent(100000, 5)}}},
        {.name = "plain", .loadType = 0, .files = {{"p.txt", "plain"}}},
    };
  }

  /// The on-demand launcher's start: the version list brought up to date, then the check.
  void RunOnDemandStart() {
    auto service = ResourceService::Instance();
    service->InitHotDownloadResources(UpdateFolderUri(), 2);
    onDemand = service->GetResourceController<HotDownloadController>();
    const SourceVersionData source = ServedVersion().SourceVersionData;
    if (onDemand->CheckVersionList(source.InternalResourceVersion) == CheckVersionListResult::NeedUpdate) {
      // Cleared before the call, since a test can run this helper twice and a flag left from the
      // first start would end the wait at once.
      versionListDone = false;
      onDemand->UpdateVersionList(
          source.VersionListLength, source.VersionListHashCode, source.VersionListMd5Code,
          source.VersionListCompressedLength, source.VersionListCompressedHashCode,
          UpdateVersionListCallbacks([this](const std::string&, const std::string&) { versionListDone = true; }));
      ASSERT_TRUE(FrameUntil([this] { return versionListDone; }));
    }
    checkEnded = false;
    onDemand->CheckResources([this](std::int32_t removed, std::int32_t count, std::int64_t, std::int64_t) {
      // Replaces the whole outcome, so nothing from an earlier start survives in it.
      last = StartOutcome();
      last.checked = checkEnded = true;
      last.removedCount = removed;
      last.updateCount = count;
    });
    ASSERT_TRUE(FrameUntil([this] { return checkEnded; }));
  }

  // Done() relies on non-empty text, so an asset loaded through this must not be empty, or the
  // wait would run to its limit.
  struct Load {
    std::string text;
    std::string failure;
    bool Done() const { return !text.empty() || !failure.empty(); }
  };
  Load LoadText(const std::string& name) {
    // Both callbacks hold their own reference, so the result outlives this function if the wait
    // gives up before they run.
    auto load = MakeRef<Load>();
    auto callbacks = MakeRef<LoadAssetCallbacks<engine::TextAsset>>(
        [load](const std::string&, const Ref<engine::TextAsset>& asset, float, const std::any&) {
          load->text = asset->Text();
        },
        [load](const std::string&, LoadResourceStatus status, const std::string& message, const std::any&) {
          load->failure = ToString(status) + " " + message;
        });
    EXPECT_GT(onDemand->LoadAsset<engine::TextAsset>(name, 0, callbacks), 0);
    EXPECT_TRUE(FrameUntil([&] { return load->Done(); }));
    return *load;
  }
  // Dereferences the info unchecked: the name must be in the catalogue and have no variant.
  ResourceState StateOf(const std::string& name) const {
    return onDemand->GetResourceInfo(ResourceName(name, {}))->ResourceState();
  }
};

TEST_F(HotDownloadTest, AMissingPackageIsDownloadedOnFirstLoadAndStaysLocal) {
  Pack(1, Packages());
  RunOnDemandStart();
  EXPECT_EQ(last.updateCount, 3);
  EXPECT_EQ(StateOf("ui"), ResourceState::NotInLocal);
  EXPECT_EQ(StateOf("base"), ResourceState::InReadOnly);
  ExpectError<InvalidOperationError>(
      [&] { onDemand->CheckResources([](std::int32_t, std::int32_t, std::int64_t, std::int64_t) {}); },
      "You can not use CheckResources at this time.");
  // A load at once can't wait for a download, so it throws while the package is not local. The
  // same call succeeds at the end of this test, when the package is in the read-write folder.
  ExpectError<ResourceLoadError>(
      [&] { onDemand->LoadAssetSync(std::string("Assets/ui/panel.txt"), &Type::Of<engine::TextAsset>()); },
      "Can't load ui");

  EXPECT_EQ(LoadText("Assets/ui/panel.txt").text, "panel v1");
  EXPECT_EQ(StateOf("ui"), ResourceState::InReadWrite);
  EXPECT_EQ(LoadText("Assets/big/blob.txt").text, RandomContent(100000, 5));
  EXPECT_EQ(LoadText("Assets/base/a.txt").text, "base");
  const int requests = static_cast<int>(server.Requests().size());
  EXPECT_EQ(LoadText("Assets/ui/panel.txt").text, "panel v1");
  EXPECT_EQ(static_cast<int>(server.Requests().size()), requests) << "a second load reads the local file";
  // "plain" was never loaded and "base" is read from the app, so neither has a file here.
  ExpectReadWriteFiles({"big", "ui"});
  Restart();

  // The rewritten list holds the downloads, so the next start checks them as local.
  RunOnDemandStart();
  EXPECT_EQ(last.updateCount, 1) << "only the package never loaded";
  EXPECT_EQ(StateOf("ui"), ResourceState::InReadWrite);
  auto asset = As<engine::TextAsset>(
      onDemand->LoadAssetSync(std::string("Assets/ui/panel.txt"), &Type::Of<engine::TextAsset>()));
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->Text(), "panel v1");
}

TEST_F(HotDownloadTest, ADownloadThatFailsFourTimesFailsTheLoadOnceAndLaterLoadsWork) {
  Pack(1, Packages());
  RunOnDemandStart();
  AllowLog(engine::LogSeverity::Warning, "failed");
  // The served file name has more after "ui_" than the test knows, so it is looked up in the
  // published folder.
  std::string served;
  for (const auto& request : std::filesystem::directory_iterator(dir / "cdn/Android/1.0.0/res")) {
    if (request.path().filename().string().rfind("ui_", 0) == 0)
      served = "/Android/1.0.0/res/" + request.path().filename().string();
  }
  server.FlipByte(5, served);
  const Load failed = LoadText("Assets/ui/panel.txt");
  EXPECT_EQ(failed.failure, "AssetError Not find downloadInfos ui");
  // One first try and three retries, all within a single load that reports one failure.
  EXPECT_EQ(server.RequestCount(served), 4);
  EXPECT_EQ(StateOf("ui"), ResourceState::NotInLocal) << "a bad file is never taken";
  EXPECT_FALSE(engine::FileSystem::Current().FileExists(ReadWriteFolder() + "/ui.vessa3d"));
  // No restart in between: the same controller must download the package again after its failed
  // load.
  server.ClearFaults();
  EXPECT_EQ(LoadText("Assets/ui/panel.txt").text, "panel v1");
}

TEST_F(HotDownloadTest, TwoLoadsOfOnePackageDownloadItOnce) {
  Pack(1, Packages());
  RunOnDemandStart();
  std::string first, second;
  // The callbacks write into the test's local strings and have no failure handler, so a failed
  // load shows up as the wait below running out.
  auto callbacks = [](std::string& into) {
    return MakeRef<LoadAssetCallbacks<engine::TextAsset>>([&into](const std::string&,
                                                                  const Ref<engine::TextAsset>& asset, float,
                                                                  const std::any&) { into = asset->Text(); });
  };
  // Both loads are requested before any frame runs, so the second arrives while the package is
  // still not local.
  onDemand->LoadAsset<engine::TextAsset>("Assets/big/blob.txt", 0, callbacks(first));
  onDemand->LoadAsset<engine::TextAsset>("Assets/big/blob.txt", 0, callbacks(second));
  ASSERT_TRUE(FrameUntil([&] { return !first.empty() && !second.empty(); }));
  int big = 0;
  // Adds 1 for each request whose path contains "/big_", so requests for lists don't count.
  for (const auto& request : server.Requests()) big += request.path.find("/big_") != std::string::npos;
  EXPECT_EQ(big, 1);
}

}  // namespace
}  // namespace hull::test
