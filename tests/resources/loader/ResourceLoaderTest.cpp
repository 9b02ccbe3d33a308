/*
 * Runs a real controller over packages on disk and checks that loads report the right outcome and
 * that holds are paired. Record turns a load's callbacks into an Outcome, which tests poll while
 * the fixture steps frames. Two counts carry most checks: an asset's spawn count grows with
 * requests, including those made through its dependants, while a package's count follows the
 * assets alive in the pool. Unloading lowers the first; the second falls when ReleaseUnused frees
 * the asset records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hull/engine/files/FileSystem.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/scene/Scene.h"
#include "hull/resources/loader/LoadingResourceInfoHelper.h"
#include "resources/loader/LoaderTestBase.h"
#include "support/ExpectError.h"

namespace hull::test {
namespace {

using engine::GameObject;

// What one asset load told its caller.
struct Outcome {
  Ref<Object> asset;
  int successes = 0;
  std::vector<std::string> failures;  // "Status: message"
  std::vector<std::string> dependencies;
  // Done turns true on the first report of either kind. The separate counts stay readable, so a
  // load that reported twice would show up as 2 and not be hidden.
  bool Done() const { return successes + static_cast<int>(failures.size()) > 0; }
};

// The callbacks keep a reference to the outcome, so it must live until the load has ended or been
// cancelled. The dependency line reads like "Assets/UI/Panel.prefab Assets/Base/Game.asset 1/1".
template <class T>
Ref<LoadAssetCallbacks<T>> Record(Outcome& outcome) {
  return MakeRef<LoadAssetCallbacks<T>>(
      [&outcome](const std::string&, const Ref<T>& asset, float, const std::any&) {
        outcome.asset = asset;
        ++outcome.successes;
      },
      [&outcome](const std::string&, LoadResourceStatus status, const std::string& message, const std::any&) {
        outcome.failures.push_back(ToString(status) + ": " + message);
      },
      [&outcome](const std::string& name, const std::string& dependency, std::int32_t loaded, std::int32_t total,
                 const std::any&) {
        outcome.dependencies.push_back(Format("{0} {1} {2}/{3}", name, dependency, loaded, total));
      });
}

class LoaderTest : public LocalContentTest {
 protected:
  // Sums the asset pool alone. Zero here means no caller or dependant holds an asset, while
  // packages may still be held by pooled records.
  std::int32_t HeldAssets() {
    std::int32_t total = 0;
    for (const auto& [name, count] : AssetHolds(Loader())) total += count;
    return total;
  }
  // Every live asset holds its package once, and nothing else does.
  void ExpectPackageHoldsMatchLiveAssets() {
    // Builds the expected counts from the asset records, whatever their spawn counts. With Notes,
    // Game and Panel pooled, that gives "base" 2 and "ui" 1. A pooled package without a live asset
    // is expected at 0, the value operator[] creates.
    std::map<std::string, std::int32_t> expected;
    for (const auto& [name, count] : AssetHolds(Loader())) {
      ++expected[controller->GetAssetInfo(name)->ResourceName().Name()];
    }
    for (const auto& [name, count] : PackageHolds(Loader())) {
      EXPECT_EQ(count, expected[name]) << name;
    }
  }
};

class LoadTypeTest : public LoaderTest, public ::testing::WithParamInterface<LoadType> {};

TEST_P(LoadTypeTest, LoadsAnAssetWithItsDependenciesAndGivesEverythingBack) {
  Install(Content::Make(GetParam(), GetParam(), GetParam()));
  Outcome outcome;
  const std::int32_t id = controller->LoadAsset<GameObject>(kPanel, Record<GameObject>(outcome));
  // The main task takes number n and its two dependencies take n+1 and n+2, so the last serial
  // less 2 is the returned id.
  EXPECT_EQ(id, LoadResourceTaskBase::LastSerial() - 2) << "the main task is made before its dependencies";
  // Read before any frame has run, so the three tasks are still queued.
  EXPECT_EQ(Loader().WaitingTaskCount(), 3) << "Notes, Game, then Panel";
  ASSERT_TRUE(FrameUntil([&] { return outcome.Done(); }));
  ASSERT_EQ(outcome.successes, 1) << (outcome.failures.empty() ? "" : outcome.failures[0]);

  auto panel = std::dynamic_pointer_cast<GameObject>(outcome.asset);
  ASSERT_TRUE(panel);
  auto holder = panel->GetComponent<LoaderHolder>();
  ASSERT_TRUE(holder && holder->Settings);
  EXPECT_EQ(holder->Settings->Lives, 5);
  EXPECT_EQ(holder->Settings->Notes->Text(), "some notes");
  // The caller hears of direct dependencies. Notes belongs to Game, so it is neither reported here
  // nor counted in the 1/1.
  EXPECT_EQ(outcome.dependencies, std::vector<std::string>{"Assets/UI/Panel.prefab Assets/Base/Game.asset 1/1"});

  using Holds = std::map<std::string, std::int32_t>;
  EXPECT_EQ(AssetHolds(Loader()), (Holds{{kNotes, 1}, {kGame, 1}, {kPanel, 1}}));
  EXPECT_EQ(PackageHolds(Loader()), (Holds{{"base", 2}, {"ui", 1}}));
  // This count is kept apart from the pool's spawn counts: "base" has 2 holds for Notes and Game,
  // and 1 dependent package.
  EXPECT_EQ(Loader().ResourceDependencyCount.at(engine::AssetPackage::Find("base")), 1) << "ui needs base";
  EXPECT_TRUE(controller->IsAssetLoaded(kPanel));

  // One call gives back the whole tree: Panel, Game and Notes all drop to 0. The records stay
  // pooled, so the packages remain open until ReleaseUnused.
  controller->UnloadAsset(panel);
  EXPECT_EQ(HeldAssets(), 0);
  EXPECT_EQ(PackageHolds(Loader()), (Holds{{"base", 2}, {"ui", 1}})) << "live assets hold their packages";
  ReleaseUnused(Loader());
  EXPECT_EQ(Loader().AssetPool()->Count(), 0);
  EXPECT_EQ(Loader().ResourcePool()->Count(), 0);
  EXPECT_TRUE(engine::AssetPackage::GetAllLoadedPackages().empty());
  EXPECT_FALSE(controller->IsAssetLoaded(kPanel));

  // The synchronous road reads the packages again.
  auto settings = controller->LoadAssetSync<LoaderSettings>(kGame);
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->Lives, 5);
  EXPECT_EQ(controller->LoadAssetSync<LoaderSettings>(kGame), settings) << "the pooled record is handed out again";
  // Both hand-outs of Game also took a hold on Notes, so the two counts rise together to 2.
  EXPECT_EQ(AssetHolds(Loader()), (Holds{{kNotes, 2}, {kGame, 2}}));
  ExpectError<CastError>([&] { controller->LoadAssetSync<engine::TextAsset>(kGame); },
                         "Asset 'Assets/Base/Game.asset' is not a engine.TextAsset.");
  EXPECT_EQ(AssetHolds(Loader()), (Holds{{kNotes, 2}, {kGame, 2}})) << "a refused hand-out is given back";
}

INSTANTIATE_TEST_SUITE_P(EveryLoadType, LoadTypeTest,
                         ::testing::Values(LoadType::LoadFromFile, LoadType::LoadFromMemory,
                                           LoadType::LoadFromMemoryAndQuickDecrypt,
                                           LoadType::LoadFromMemoryAndDecrypt));

// Cancelling the load at frame k, for every k up to its completion, gives back every hold, leaves
// nothing in the loading tables, and a new load then works.
TEST_P(LoadTypeTest, CancelAtEveryFrameLeavesNothingHeld) {
  Install(Content::Make(GetParam(), GetParam(), GetParam()));
  int framesToLoad = 0;
  {
    Outcome outcome;
    controller->LoadAsset<GameObject>(kPanel, Record<GameObject>(outcome));
    // Packages of the memory types are read on a transfer thread, in real time.
    ASSERT_TRUE(FrameUntil([&] {
      // This counts how often the condition is asked, which is one more than the frames run. A
      // load finishing after 4 frames gives 5, so the loop below runs k from 0 to 5 and also
      // reaches a cancel after completion.
      ++framesToLoad;
      return outcome.Done();
    }));
    ASSERT_EQ(outcome.successes, 1);
    controller->UnloadAsset(outcome.asset);
    ReleaseUnused(Loader());
  }
  for (int k = 0; k <= framesToLoad; ++k) {
    SCOPED_TRACE(Format("cancelled after {0} frames", k));
    Outcome outcome;
    const std::int32_t id = controller->LoadAsset<GameObject>(kPanel, Record<GameObject>(outcome));
    // Frame doesn't sleep, so a package read on a transfer thread may be at a different stage for
    // the same k. Whether the load finished first is therefore asked, not assumed.
    Frame(k);
    const bool loadedFirst = outcome.Done();
    controller->CancelLoad(id);
    // A package being read goes on arriving (files of the memory types come through a transfer thread).
    ASSERT_TRUE(FrameUntil([&] { return Loader().WorkingAgentCount() + Loader().WaitingTaskCount() == 0; }));
    // Two further frames give a late callback the chance to arrive before the outcome is judged.
    Frame(2);
    EXPECT_EQ(outcome.successes, loadedFirst ? 1 : 0);
    EXPECT_TRUE(outcome.failures.empty()) << outcome.failures.front();
    // Cancelling a finished load doesn't take the asset away from its caller, who must still
    // unload it.
    if (loadedFirst) controller->UnloadAsset(outcome.asset);
    EXPECT_EQ(HeldAssets(), 0);
    ExpectPackageHoldsMatchLiveAssets();
    EXPECT_EQ(Loader().WaitingTaskCount(), 0);
    EXPECT_EQ(Loader().WorkingAgentCount(), 0);
    // The loading tables are reached through static calls and not through this loader, so they are
    // checked by name: the three assets, then the two packages.
    for (const char* name : {kNotes, kGame, kPanel}) EXPECT_FALSE(LoadingResourceInfoHelper::IsAssetLoading(name));
    for (const char* name : {"base", "ui"}) EXPECT_FALSE(LoadingResourceInfoHelper::IsResourceLoading(name));

    Outcome again;
    controller->LoadAsset<GameObject>(kPanel, Record<GameObject>(again));
    // The lower limit of 100 frames makes a load that waits on a leftover entry fail sooner.
    ASSERT_TRUE(FrameUntil([&] { return again.Done(); }, 100));
    EXPECT_EQ(again.successes, 1);
    controller->UnloadAsset(again.asset);
    // Sometimes from scratch, sometimes with the packages still pooled.
    if (k % 2 == 0) ReleaseUnused(Loader());
  }
}

TEST_F(LoaderTest, TwoRequestsForOneAssetLoadItOnce) {
  // The two packages use different load types, so the shared requests cross from a file package to
  // a memory package.
  Install(Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromFile, LoadType::LoadFromMemory));
  Outcome first, second, other;
  controller->LoadAsset<GameObject>(kPanel, Record<GameObject>(first));
  controller->LoadAsset<GameObject>(kPanel, Record<GameObject>(second));
  controller->LoadAsset<engine::TextAsset>(kNotes, Record<engine::TextAsset>(other));
  ASSERT_TRUE(FrameUntil([&] { return first.Done() && second.Done() && other.Done(); }));
  EXPECT_EQ(first.successes + second.successes + other.successes, 3);
  // Both callers receive the same object, not equal copies.
  EXPECT_EQ(first.asset, second.asset);
  using Holds = std::map<std::string, std::int32_t>;
  // Notes is held 3 times: twice through the two Panel requests by way of Game, and once by the
  // direct request. Game and Panel have 2 each.
  EXPECT_EQ(AssetHolds(Loader()), (Holds{{kNotes, 3}, {kGame, 2}, {kPanel, 2}}));
  EXPECT_EQ(PackageHolds(Loader()), (Holds{{"base", 2}, {"ui", 1}})) << "one hold per live asset";
}

// A synchronous load takes the package an agent is still obtaining (at once, or by reading it
// itself); the agent then goes on with the pooled one, and every hold is paired.
TEST_P(LoadTypeTest, ASynchronousLoadTakesThePackageAnAgentIsReading) {
  Install(Content::Make(GetParam(), GetParam(), GetParam()));
  Outcome outcome;
  controller->LoadAsset<engine::TextAsset>(kNotes, Record<engine::TextAsset>(outcome));
  Frame(1);
  // One frame is enough for an agent to start on "base". This assertion guards the precondition:
  // without a read in progress, the synchronous load would not exercise the takeover.
  ASSERT_TRUE(LoadingResourceInfoHelper::IsResourceLoading("base"));
  auto settings = controller->LoadAssetSync<LoaderSettings>(kGame);
  ASSERT_TRUE(settings);
  ASSERT_TRUE(FrameUntil([&] { return outcome.Done(); }));
  EXPECT_EQ(outcome.successes, 1);
  EXPECT_EQ(engine::AssetPackage::GetAllLoadedPackages().size(), 1u) << "one package, opened once";
  using Holds = std::map<std::string, std::int32_t>;
  // Notes has one hold from its own request and one through Game. Game was asked for once.
  EXPECT_EQ(AssetHolds(Loader()), (Holds{{kNotes, 2}, {kGame, 1}}));
  ExpectPackageHoldsMatchLiveAssets();
  controller->UnloadAsset(settings);
  controller->UnloadAsset(outcome.asset);
  EXPECT_EQ(HeldAssets(), 0);
}

TEST_F(LoaderTest, RequestsWithABrokenTreeQueueNothing) {
  Content content = Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromMemory, LoadType::LoadFromMemory);
  // The trees are broken in the list alone; the "ui" package still contains just Panel. The
  // entries cover a missing dependency, a cycle of two (Loop needs Ring, Ring needs Loop) and an
  // asset that needs itself.
  content.Find("ui").assets = {{kPanel, {kGame}},
                               {"Assets/UI/Broken.prefab", {kGame, "Assets/Missing.txt"}},
                               {"Assets/UI/Loop.prefab", {"Assets/UI/Ring.prefab"}},
                               {"Assets/UI/Ring.prefab", {kNotes, "Assets/UI/Loop.prefab"}},
                               {"Assets/UI/Self.prefab", {"Assets/UI/Self.prefab"}}};
  Install(content);
  struct Case {
    const char* asset;
    const char* failure;
  };
  // The message names the direct dependency of the requested asset that could not be resolved. For
  // Loop that is Ring, although the cycle closes one level deeper.
  const std::vector<Case> cases = {
      {"Assets/Nope.txt", "NotReady: Can not load asset 'Assets/Nope.txt'."},
      {"Assets/UI/Broken.prefab",
       "DependencyError: Can not load dependency asset 'Assets/Missing.txt' when load asset "
       "'Assets/UI/Broken.prefab'."},
      {"Assets/UI/Loop.prefab",
       "DependencyError: Can not load dependency asset 'Assets/UI/Ring.prefab' when load asset "
       "'Assets/UI/Loop.prefab'."},
      {"Assets/UI/Self.prefab",
       "DependencyError: Can not load dependency asset 'Assets/UI/Self.prefab' when load asset "
       "'Assets/UI/Self.prefab'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    Outcome outcome;
    // The failure callback runs before LoadAsset returns, and -1 stands in for a task id.
    EXPECT_EQ(controller->LoadAsset<GameObject>(c.asset, Record<GameObject>(outcome)), -1);
    EXPECT_EQ(outcome.failures, std::vector<std::string>{c.failure}) << "told at once";
    EXPECT_EQ(Loader().WaitingTaskCount(), 0);
    // Without a failure callback the same text arrives as an exception, but without its status.
    // Cutting after the first ": " turns "NotReady: Can not load asset ..." into "Can not load
    // asset ...".
    const std::string message = std::string(c.failure).substr(std::string(c.failure).find(": ") + 2);
    ExpectError<ResourceLoadError>(
        [&] { controller->LoadAsset<GameObject>(c.asset, MakeRef<LoadAssetCallbacks<GameObject>>(nullptr)); }, message);
  }
  ExpectError<ResourceLoadError>([&] { controller->LoadAssetSync(std::string("Assets/UI/Loop.prefab"), nullptr); },
                                 "Can not load asset 'Assets/UI/Ring.prefab'.");
  // Broken also names Game, which does exist, so a zero total shows that the valid part of a
  // refused tree wasn't left held.
  EXPECT_EQ(TotalHolds(Loader()), 0);
}

TEST_F(LoaderTest, AFailedDependencyIsReportedOnceAndEndsTheTree) {
  Content content = Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromMemory, LoadType::LoadFromMemory);
  Install(content);
  // The file is overwritten after Install, so the controller is ready and its list still describes
  // the good package. Seven bytes are too few to open.
  engine::FileSystem::Current().WriteAllBytes(folder + "/base.vessa3d", std::vector<std::byte>(7, std::byte{1}));
  // A package of the app's own folder is named with why, and kept.
  ExpectLog(engine::LogSeverity::Error,
            "The package 'base' is damaged and can't be used: Package bytes: it is too short");
  Outcome outcome;
  controller->LoadAsset<GameObject>(kPanel, Record<GameObject>(outcome));
  // Waits for the loader to become idle, not for the first report. With the five frames after it,
  // a second failure would have time to show.
  ASSERT_TRUE(FrameUntil([&] { return Loader().WorkingAgentCount() + Loader().WaitingTaskCount() == 0; }));
  Frame(5);
  ASSERT_EQ(outcome.failures.size(), 1u);
  EXPECT_EQ(outcome.successes, 0);
  // Notes fails with NotExist; Game wraps that, and Panel's caller gets the outer wrapping.
  // Comparing a prefix leaves the innermost text, which comes from opening the package, unpinned.
  const std::string prefix =
      "DependencyError: Can not load dependency asset 'Assets/Base/Game.asset', internal status 'DependencyError', "
      "internal error message 'Can not load dependency asset 'Assets/Base/Notes.txt', internal status 'NotExist', "
      "internal error message '";
  EXPECT_EQ(outcome.failures[0].substr(0, prefix.size()), prefix) << outcome.failures[0];
  EXPECT_EQ(Loader().WaitingTaskCount(), 0) << "the whole tree ended";
  EXPECT_EQ(Loader().WorkingAgentCount(), 0);
  EXPECT_EQ(TotalHolds(Loader()), 0);
  EXPECT_EQ(engine::FileSystem::Current().FileLength(folder + "/base.vessa3d"), 7);

  // The good files are put back under the running controller. The next load succeeding shows that
  // the earlier failure isn't remembered.
  content.WriteLocal(folder);
  Outcome again;
  controller->LoadAsset<GameObject>(kPanel, Record<GameObject>(again));
  ASSERT_TRUE(FrameUntil([&] { return again.Done(); }));
  EXPECT_EQ(again.successes, 1);
}

// Cut and changed packages give failures, never a crash, and hold nothing afterwards.
TEST_P(LoadTypeTest, DamagedPackagesFailCleanly) {
  // Logs are allowed, not expected, because the position of the damage decides whether and what
  // the loader logs.
  AllowLog(engine::LogSeverity::Error);
  AllowLog(engine::LogSeverity::Warning);
  Content content = Content::Make(GetParam(), GetParam(), GetParam());
  Install(content);
  const std::vector<std::byte> good = content.Find("ui").stored;
  std::vector<std::vector<std::byte>> damaged;
  // The cuts run from an empty file to one byte short. The fixed positions here and below need a
  // good package of more than 40 bytes.
  for (std::size_t cut :
       {std::size_t{0}, std::size_t{5}, std::size_t{12}, std::size_t{30}, good.size() / 2, good.size() - 1}) {
    damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  for (std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{8}, std::size_t{12}, std::size_t{14},
                         std::size_t{20}, std::size_t{40}, good.size() / 2, good.size() - 2}) {
    damaged.push_back(good);
    // XOR with a nonzero value is certain to change the byte. For masked load types the change
    // falls on the stored bytes, before they are unmasked.
    damaged.back()[at] ^= std::byte{0x5A};
  }
  // Six cuts and nine changed bytes make fifteen cases, traced as 0 to 14.
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(Format("case {0}", i));
    engine::FileSystem::Current().WriteAllBytes(folder + "/ui.vessa3d", damaged[i]);
    Outcome outcome;
    controller->LoadAsset<GameObject>(kPanel, Record<GameObject>(outcome));
    ASSERT_TRUE(FrameUntil([&] { return outcome.Done(); }, 100));
    // Success is accepted too, as a changed byte may leave the package loadable. What matters is
    // that the load ends within the limit and its holds can be returned.
    if (outcome.successes) controller->UnloadAsset(outcome.asset);
    Frame(2);
    EXPECT_EQ(HeldAssets(), 0);
    ExpectPackageHoldsMatchLiveAssets();
    // Emptying the pools here makes the synchronous load read the damaged file itself, not reuse a
    // package left by the first load.
    ReleaseUnused(Loader());
    // The synchronous road over the same bytes.
    try {
      // A thrown Error is a valid ending here; a panel that does come back is unloaded so the
      // counts below can reach 0.
      if (Ref<GameObject> panel = controller->LoadAssetSync<GameObject>(kPanel)) controller->UnloadAsset(panel);
    } catch (const Error&) {
    }
    EXPECT_EQ(HeldAssets(), 0);
    // The pools are emptied again so the next case starts without a package from this one.
    ReleaseUnused(Loader());
    EXPECT_EQ(Loader().ResourcePool()->Count(), 0);
    EXPECT_TRUE(engine::AssetPackage::GetAllLoadedPackages().empty());
  }
}

TEST_F(LoaderTest, ScenesLoadAdditivelyOnceAndUnload) {
  Content content =
      Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromMemory, LoadType::LoadFromMemoryAndDecrypt);
  // The name is listed but has no folder part, so the request gets past the asset lookup and is
  // refused for its scene name.
  content.Find("scenes").assets.push_back({"NoFolder.unity", {}});
  Install(content);
  std::vector<std::string> events;
  auto callbacks = MakeRef<LoadSceneCallbacks>(
      [&](const std::string& name, float, const std::any&) { events.push_back("loaded " + name); },
      [&](const std::string&, LoadResourceStatus status, const std::string& message, const std::any&) {
        events.push_back(ToString(status) + " " + message);
      });
  controller->LoadScene(kBattle, callbacks);
  ASSERT_TRUE(FrameUntil([&] { return !events.empty(); }));
  EXPECT_EQ(events, std::vector<std::string>{"loaded Assets/Scenes/Battle.unity"});
  ASSERT_TRUE(engine::SceneManager::GetSceneByName("Battle"));
  ASSERT_NE(Loader().GetSceneAssets(kBattle), nullptr);

  // The refusal reaches the failure callback during the call, so it is checked without running a
  // frame. The synchronous call throws the same text.
  controller->LoadScene(kBattle, callbacks);
  EXPECT_EQ(events.back(), "AssetError Scene asset 'Assets/Scenes/Battle.unity' is already loaded.");
  ExpectError<ResourceLoadError>([&] { controller->LoadSceneSync(kBattle); },
                                 "Scene asset 'Assets/Scenes/Battle.unity' is already loaded.");

  auto unload = MakeRef<UnloadSceneCallbacks>(
      [&](const std::string& name, const std::any&) { events.push_back("unloaded " + name); },
      [&](const std::string& name, const std::any&) { events.push_back("not loaded " + name); });
  controller->UnLoadScene(kBattle, unload);
  // Unloading a loaded scene takes frames, unlike the refusals, which answer at once.
  ASSERT_TRUE(FrameUntil([&] { return events.back() == "unloaded Assets/Scenes/Battle.unity"; }));
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Battle"));
  // Battle depends on Notes, so a zero here shows that the unload also gave back the dependency's
  // hold.
  EXPECT_EQ(HeldAssets(), 0);
  ExpectPackageHoldsMatchLiveAssets();
  controller->UnLoadScene(kBattle, unload);
  EXPECT_EQ(events.back(), "not loaded Assets/Scenes/Battle.unity");

  // Loading the scene again after its unload shows that the "already loaded" record was cleared.
  controller->LoadSceneSync(kBattle);
  EXPECT_TRUE(engine::SceneManager::GetSceneByName("Battle"));
  ExpectError<ResourceLoadError>([&] { controller->LoadSceneSync("NoFolder.unity"); },
                                 "Scene name 'NoFolder.unity' is invalid.");
  controller->LoadScene("NoFolder.unity", callbacks);
  EXPECT_EQ(events.back(), "AssetError Scene name 'NoFolder.unity' is invalid.");
  EXPECT_EQ(Loader().WaitingTaskCount(), 0);
}

TEST_F(LoaderTest, AWrongTypeOrAThrowingCallbackDoesNotWedgeTheAgent) {
  // With a single agent, one that stayed busy after an error would block the loads that follow, so
  // each later step also tests recovery from the one before.
  Install(Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromMemory, LoadType::LoadFromMemory), 1);
  // An exception from the callback is logged under AssetTypeError, with the wanted and actual
  // type. They agree here because the asset was right and the callback failed.
  ExpectLog(engine::LogSeverity::Error,
            "AssetTypeError Assets/Base/Game.asset test.LoaderSettings test.LoaderSettings");
  ExpectLog(engine::LogSeverity::Error, "callback failed");
  Outcome typed;
  controller->LoadAsset<LoaderSettings>(kGame,
                                        MakeRef<LoadAssetCallbacks<LoaderSettings>>(
                                            [](const std::string&, const Ref<LoaderSettings>&, float, const std::any&) {
                                              throw InvalidOperationError("callback failed");
                                            }));
  // The callback records nothing before it throws, so the test waits for the loader to become
  // idle.
  ASSERT_TRUE(FrameUntil([&] { return Loader().WorkingAgentCount() + Loader().WaitingTaskCount() == 0; }));
  EXPECT_EQ(AssetHolds(Loader())[kGame], 1) << "the caller had it when its callback threw";

  // Game is pooled as settings: asking for it as a template is refused and given back.
  ExpectLog(engine::LogSeverity::Error, "AssetTypeError Assets/Base/Game.asset engine.GameObject test.LoaderSettings");
  ExpectLog(engine::LogSeverity::Error, "is a test.LoaderSettings, not a engine.GameObject.");
  Outcome wrong;
  controller->LoadAsset<GameObject>(kGame, Record<GameObject>(wrong));
  ASSERT_TRUE(FrameUntil([&] { return Loader().WorkingAgentCount() + Loader().WaitingTaskCount() == 0; }));
  EXPECT_EQ(wrong.successes, 0);
  // The first caller still has its hold, so the count must return to 1: a 2 would mean the refused
  // request kept one, a 0 that it released the other caller's.
  EXPECT_EQ(AssetHolds(Loader())[kGame], 1);

  Outcome fine;
  // Panel needs the same pooled Game, so its success shows that both the agent and that record
  // still work.
  controller->LoadAsset<GameObject>(kPanel, Record<GameObject>(fine));
  ASSERT_TRUE(FrameUntil([&] { return fine.Done(); }));
  EXPECT_EQ(fine.successes, 1);
}

TEST_F(LoaderTest, WholePackagesAndGroups) {
  Install(Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromFile, LoadType::LoadFromMemory));
  Ref<ResourceAssets> base;
  int calls = 0;
  controller->LoadAllResource("base", [&](const Ref<ResourceAssets>& assets) {
    base = assets;
    ++calls;
  });
  ASSERT_TRUE(FrameUntil([&] { return calls > 0; }));
  // Extra frames after the first call, so that a repeated callback would raise the count above 1.
  Frame(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(base->ResourceName, "base");
  EXPECT_EQ(base->Assets.size(), 2u);

  Ref<ResourceAssets> none;
  // An unknown package still gets its callback, during the call and with an empty asset list.
  controller->LoadAllResource("nothing", [&](const Ref<ResourceAssets>& assets) { none = assets; });
  ASSERT_TRUE(none) << "at once";
  EXPECT_TRUE(none->Assets.empty());

  Ref<ResourceGroupAssets> group;
  controller->LoadResourceGroup("all-but-scenes", [&](const Ref<ResourceGroupAssets>& assets) { group = assets; });
  ASSERT_TRUE(FrameUntil([&] { return group != nullptr; }));
  ASSERT_EQ(group->size(), 2u);
  std::size_t total = 0;
  for (const auto& assets : *group) total += assets->Assets.size();
  // Two assets from "base" and one from "ui" make 3. "base" was already loaded above, yet the
  // group delivers it in full.
  EXPECT_EQ(total, 3u);
  int unknown = 0;
  controller->LoadResourceGroup("no such group", [&](const Ref<ResourceGroupAssets>&) { ++unknown; });
  // An unknown group differs from an unknown package: its callback isn't called.
  EXPECT_EQ(unknown, 0);
}

TEST_F(LoaderTest, AGroupLoadsItsVariantPackageLikeAnyOther) {
  Content content = Content::Make(LoadType::LoadFromMemory, LoadType::LoadFromFile, LoadType::LoadFromMemory);
  // The variant is set before WriteLocal, so the file name and the list entry both carry it.
  content.Find("ui").variant = "hd";
  content.WriteLocal(folder);
  controller = MakeRef<LocalResourceController>(folder);
  // Install has no step for a variant, so its sequence is repeated here with the variant chosen
  // before Init.
  controller->SetCurrentVariant("hd");
  controller->SetDecryptResourceCallback(TestDecrypt());
  controller->SetObjectPoolManager(ObjectPoolGameService::Instance());
  controller->SetResourceHelper(MakeRef<DefaultResourceHelper>());
  update = [this](float dt) { controller->Update(dt, dt); };
  bool ready = false;
  controller->Init([&] { ready = true; }, 2);
  ASSERT_TRUE(FrameUntil([&] { return ready; }));

  Ref<ResourceGroupAssets> group;
  controller->LoadResourceGroup("all-but-scenes", [&](const Ref<ResourceGroupAssets>& assets) { group = assets; });
  ASSERT_TRUE(FrameUntil([&] { return group != nullptr; }));
  std::map<std::string, std::size_t> sizes;
  for (const auto& assets : *group) sizes[assets->ResourceName] = assets->Assets.size();
  // The delivered name includes the variant, "ui.hd", while Panel is still asked for below by its
  // plain asset path.
  EXPECT_EQ(sizes, (std::map<std::string, std::size_t>{{"base", 2}, {"ui.hd", 1}}));
  EXPECT_TRUE(controller->IsAssetLoaded(kPanel));
}

}  // namespace
}  // namespace hull::test
