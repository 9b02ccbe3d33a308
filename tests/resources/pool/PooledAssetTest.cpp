/*
 * Checks how pooled assets and packages keep each other alive through two separate counts. The
 * pool's spawn count says who is using an object, and the loader tables' dependency counts say how
 * many live objects need it; an ordinary release needs both to be zero. Creating an AssetObject
 * raises the counts of its dependencies, giving it back returns the spawns its load took, and
 * releasing it lowers the counts and returns its package. The fixture plays the part of the
 * loader, so the order in which it spawns, creates and maps objects matters to the numbers the
 * tests expect.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "hull/base/format/Format.h"
#include "hull/core/objectpool/ObjectPool.h"
#include "hull/resources/pool/AssetObject.h"
#include "hull/resources/pool/ResourceObject.h"
#include "hull/resources/pool/SceneAsset.h"
#include "support/ExpectError.h"

namespace hull::test {
namespace {

// A loaded asset or package.
struct Loaded final : Object {};

// Records what is released, in order, instead of freeing it. The tests read the list to see that
// an object was released once, in the right order, or not at all.
class RecordingHelper final : public IResourceHelper {
 public:
  void LoadBytes(const std::string&, const LoadBytesCallback&) override {}
  void UnloadScene(const std::string&, const Ref<UnloadSceneCallbacks>&, const std::any&) override {}
  void Release(const Ref<Object>& objectToRelease) override { released.push_back(objectToRelease); }
  std::vector<Ref<Object>> released;
};

// With the largest float as interval and expiry time and the largest integer as capacity, the
// pools have no cause to release on their own, so counts change only through the calls a test
// makes.
constexpr float kNever = std::numeric_limits<float>::max();
constexpr std::int32_t kUnbounded = std::numeric_limits<std::int32_t>::max();

// Two pools and the loader's tables, with loads done the way the loader and its agents do them.
class PooledAssetTest : public ::testing::Test {
 protected:
  // The tables need both pools because releasing an asset reaches back into them to return spawns.
  // The members below are initialised before this body runs, so the pools exist by now.
  PooledAssetTest() {
    loader->SetAssetPool(assetPool);
    loader->SetResourcePool(resourcePool);
  }

  // A package, registered spawned once (the hold its first asset takes).
  Ref<Object> LoadPackage(const std::string& name) {
    auto package = MakeRef<Loaded>();
    // The final true registers the package with a spawn count of 1. The first asset takes over
    // that hold, which is why it must be loaded with firstOfPackage set.
    resourcePool->Register(ResourceObject::Create(name, package, helper, loader), true);
    return package;
  }
  // Fetches the pool's wrapper of a package without changing its spawn count: the spawn adds one
  // and the unspawn takes it off. The package must be registered, and the wrapper is only
  // meaningful while it stays so.
  Ref<ResourceObject> PackageObject(const std::string& name) {
    Ref<ResourceObject> obj = resourcePool->Spawn(name);
    resourcePool->Unspawn(obj);
    return obj;
  }
  // An asset of `packageName` whose dependencies are loaded already. Each dependency is spawned
  // once more for this load; the package is spawned unless `firstOfPackage`.
  Ref<Object> LoadAsset(const std::string& name, const std::string& packageName, const std::vector<Ref<Object>>& deps,
                        const std::vector<std::string>& depNames = {}, bool firstOfPackage = false) {
    // One more spawn for each dependency is the hold that this asset's own Unspawn returns later.
    // A dependency loaded with count 1 therefore stands at 2 after this.
    for (const std::string& depName : depNames) assetPool->Spawn(depName);
    // For the first asset of a package the count stays at the 1 set by registration; each later
    // asset adds one. Three assets of one package give a spawn count of 3.
    Ref<ResourceObject> package = firstOfPackage ? PackageObject(packageName) : resourcePool->Spawn(packageName);
    auto asset = MakeRef<Loaded>();
    // Create raises the dependency count of each entry in deps, and registering with true makes
    // the caller the asset's first holder.
    assetPool->Register(AssetObject::Create(name, asset, deps, package->Target(), helper, loader), true);
    // The mapping is added by hand as part of the load; releasing the asset is what removes it.
    loader->AssetToResourceMap[asset] = package->Target();
    return asset;
  }
  // Returns -1 for a name that is not in the pool, so a missing object can't be mistaken for one
  // with no holders.
  std::int32_t SpawnCount(const ObjectPoolBase& pool, const std::string& name) const {
    for (const ObjectInfo& info : pool.GetAllObjectInfos()) {
      if (info.Name() == name) return info.SpawnCount();
    }
    return -1;
  }
  // Tells a missing entry, -1, from an entry that has dropped to 0. A dependency whose last
  // dependant is released keeps its entry at 0.
  std::int32_t AssetCount(const Ref<Object>& asset) const {
    auto found = loader->AssetDependencyCount.find(asset);
    return found == loader->AssetDependencyCount.end() ? -1 : found->second;
  }
  std::int32_t PackageCount(const Ref<Object>& package) const {
    auto found = loader->ResourceDependencyCount.find(package);
    return found == loader->ResourceDependencyCount.end() ? -1 : found->second;
  }

  Ref<RecordingHelper> helper = MakeRef<RecordingHelper>();
  Ref<ResourceLoaderTables> loader = MakeRef<ResourceLoaderTables>();
  Ref<MultiSpawnObjectPool<AssetObject>> assetPool =
      MakeRef<MultiSpawnObjectPool<AssetObject>>("Asset Pool", kNever, kUnbounded, kNever, 0);
  Ref<MultiSpawnObjectPool<ResourceObject>> resourcePool =
      MakeRef<MultiSpawnObjectPool<ResourceObject>>("Resource Pool", kNever, kUnbounded, kNever, 0);
};

TEST_F(PooledAssetTest, CreationRefusesAbsentPartsInOrderAndChangesNothing) {
  auto target = MakeRef<Loaded>();
  auto dep = MakeRef<Loaded>();
  auto package = MakeRef<Loaded>();
  Ref<IResourceHelper> noHelper;
  Ref<ResourceLoaderTables> noLoader;
  struct Case {
    std::function<void()> create;
    const char* message;
  };
  // Each asset case fills in one more part than the one before, so the message shows which check
  // comes first: dependencies, package, helper, loader and last the target.
  const std::vector<Case> cases = {
      {[&] {
         AssetObject::Create("a", target, {dep, nullptr}, nullptr, noHelper, noLoader);
       },
       "Dependency assets is invalid."},
      {[&] { AssetObject::Create("a", target, {dep}, nullptr, noHelper, noLoader); }, "Resource is invalid."},
      {[&] { AssetObject::Create("a", target, {dep}, package, noHelper, noLoader); }, "Resource helper is invalid."},
      {[&] { AssetObject::Create("a", target, {dep}, package, helper, noLoader); }, "Resource loader is invalid."},
      {[&] { AssetObject::Create("a", nullptr, {dep}, package, helper, loader); }, "Target 'a' is invalid."},
      {[&] { ResourceObject::Create("p", package, noHelper, noLoader); }, "Resource helper is invalid."},
      {[&] { ResourceObject::Create("p", package, helper, noLoader); }, "Resource loader is invalid."},
      {[&] { ResourceObject::Create("p", nullptr, helper, loader); }, "Target 'p' is invalid."},
  };
  for (const Case& c : cases) ExpectError<NullError>(c.create, c.message);
  // The first case lists a valid dependency ahead of the null one, so an empty table shows that
  // nothing was counted before the refusal.
  EXPECT_TRUE(loader->AssetDependencyCount.empty());

  ExpectError<NullError>([&] { ResourceObject::Create("p", package, helper, loader)->AddDependencyResource(nullptr); },
                         "Dependency resource is invalid.");
}

TEST_F(PooledAssetTest, AssetKeepsItsDependenciesUntilReleased) {
  LoadPackage("pack");
  Ref<Object> b = LoadAsset("B", "pack", {}, {}, true);
  Ref<Object> c = LoadAsset("C", "pack", {});
  Ref<Object> a = LoadAsset("A", "pack", {b, c}, {"B", "C"});
  EXPECT_EQ(AssetCount(b), 1);
  EXPECT_EQ(AssetCount(c), 1);
  // One spawn belongs to whoever loaded B and one to the load of A.
  EXPECT_EQ(SpawnCount(*assetPool, "B"), 2);

  // The holders of B and C give them back; only A's hold remains.
  assetPool->Unspawn(b);
  assetPool->Unspawn(c);
  // B still has a spawn count of 1 from A's load, so the pool refuses before dependencies matter.
  EXPECT_FALSE(assetPool->ReleaseObject(b));

  // Giving A back gives back the holds its load took on B and C, once each.
  assetPool->Unspawn(a);
  // Unspawning A takes its count to 0, and that also returns its spawns of B and C, each going
  // from 1 to 0.
  EXPECT_EQ(SpawnCount(*assetPool, "A"), 0);
  EXPECT_EQ(SpawnCount(*assetPool, "B"), 0);
  EXPECT_EQ(SpawnCount(*assetPool, "C"), 0);
  EXPECT_FALSE(assetPool->ReleaseObject(b)) << "a live asset still depends on B";
  // A is the only candidate: B and C have no holders but each has a dependency count of 1.
  EXPECT_EQ(assetPool->CanReleaseCount(), 1);

  // Releasing A lowers the counts of B and C from 1 to 0, which frees them for the next sweep.
  EXPECT_TRUE(assetPool->ReleaseObject(a));
  EXPECT_EQ(AssetCount(b), 0);
  EXPECT_EQ(AssetCount(c), 0);
  EXPECT_EQ(AssetCount(a), -1);
  EXPECT_EQ(helper->released, std::vector<Ref<Object>>{a});

  assetPool->ReleaseAllUnused();
  EXPECT_EQ(assetPool->Count(), 0);
  EXPECT_EQ(helper->released.size(), 3u);
}

TEST_F(PooledAssetTest, EveryLiveDependantCounts) {
  LoadPackage("pack");
  Ref<Object> b = LoadAsset("B", "pack", {}, {}, true);
  Ref<Object> a = LoadAsset("A", "pack", {b}, {"B"});
  Ref<Object> d = LoadAsset("D", "pack", {b}, {"B"});
  // Counted per dependant, so B is at 2; its spawn count is 3, from its own load and those of A
  // and D.
  EXPECT_EQ(AssetCount(b), 2);

  assetPool->Unspawn(a);
  ASSERT_TRUE(assetPool->ReleaseObject(a));
  EXPECT_EQ(AssetCount(b), 1);
  assetPool->Unspawn(b);
  // D still holds B in both ways here, with one spawn and one dependency count.
  EXPECT_FALSE(assetPool->ReleaseObject(b));
  assetPool->Unspawn(d);
  ASSERT_TRUE(assetPool->ReleaseObject(d));
  EXPECT_TRUE(assetPool->ReleaseObject(b));
}

TEST_F(PooledAssetTest, ReleasedAssetGivesBackItsPackageAndMapping) {
  Ref<Object> package = LoadPackage("pack");
  Ref<Object> a = LoadAsset("A", "pack", {}, {}, true);
  Ref<Object> b = LoadAsset("B", "pack", {});
  EXPECT_EQ(SpawnCount(*resourcePool, "pack"), 2);

  assetPool->Unspawn(a);
  ASSERT_TRUE(assetPool->ReleaseObject(a));
  // A's hold on the package has ended and B's remains, so the count goes from 2 to 1.
  EXPECT_EQ(SpawnCount(*resourcePool, "pack"), 1);
  EXPECT_FALSE(loader->AssetToResourceMap.contains(a));
  EXPECT_TRUE(loader->AssetToResourceMap.contains(b));

  assetPool->Unspawn(b);
  ASSERT_TRUE(assetPool->ReleaseObject(b));
  EXPECT_EQ(SpawnCount(*resourcePool, "pack"), 0);
  EXPECT_TRUE(resourcePool->ReleaseObject(package));
  // The package can only come last, since each asset kept a spawn on it until its own release.
  EXPECT_EQ(helper->released, (std::vector<Ref<Object>>{a, b, package}));
}

TEST_F(PooledAssetTest, PackageKeepsThePackagesItNeeds) {
  Ref<Object> q = LoadPackage("Q");
  Ref<Object> r = LoadPackage("R");
  Ref<Object> p = LoadPackage("P");
  Ref<ResourceObject> pObject = PackageObject("P");
  // Three assets of P that need assets of Q and R.
  for (const Ref<Object>& needed : {q, r, q}) pObject->AddDependencyResource(needed);
  // Q was added twice but counts once, because a package counts another package at most once
  // however many of its assets need it.
  EXPECT_EQ(PackageCount(q), 1);
  EXPECT_EQ(PackageCount(r), 1);

  // Nobody holds any of them any more.
  for (const Ref<Object>& package : {q, r, p}) resourcePool->Unspawn(package);
  // The spawn counts are all 0 by now, so the refusal comes from P's dependency alone.
  EXPECT_FALSE(resourcePool->ReleaseObject(q));
  EXPECT_FALSE(resourcePool->ReleaseObject(r));

  ASSERT_TRUE(resourcePool->ReleaseObject(p));
  EXPECT_EQ(PackageCount(q), 0);
  // Nothing ever depended on P, so it has no entry, unlike Q, which stays at 0.
  EXPECT_EQ(PackageCount(p), -1);
  EXPECT_EQ(SpawnCount(*resourcePool, "Q"), 0) << "a package holds no spawn of what it needs";
  EXPECT_TRUE(resourcePool->ReleaseObject(q));
  EXPECT_TRUE(resourcePool->ReleaseObject(r));
  EXPECT_EQ(helper->released, (std::vector<Ref<Object>>{p, q, r}));
}

TEST_F(PooledAssetTest, ShutdownReleasesEverythingWithoutTestingCounts) {
  Ref<Object> q = LoadPackage("Q");
  LoadPackage("P");
  PackageObject("P")->AddDependencyResource(q);
  // B in Q is needed by A in P, and Q is needed by P, so both kinds of dependency are present and
  // the objects are still spawned when the pools shut down.
  Ref<Object> b = LoadAsset("B", "Q", {}, {}, true);
  LoadAsset("A", "P", {b}, {"B"}, true);

  // The assets go first because releasing one gives its package back to the resource pool, which
  // should still know that package.
  EXPECT_NO_THROW(assetPool->Shutdown());
  EXPECT_NO_THROW(resourcePool->Shutdown());
  EXPECT_TRUE(loader->AssetDependencyCount.empty());
  EXPECT_TRUE(loader->AssetToResourceMap.empty());
  EXPECT_TRUE(loader->ResourceDependencyCount.empty());
  // Two assets and two packages, each released once.
  EXPECT_EQ(helper->released.size(), 4u);
}

TEST_F(PooledAssetTest, DamagedCountsAreReportedAndNotDamagedFurther) {
  LoadPackage("pack");
  Ref<Object> b = LoadAsset("B", "pack", {}, {}, true);
  Ref<Object> c = LoadAsset("C", "pack", {});
  LoadAsset("A", "pack", {b, c}, {"B", "C"});
  Ref<AssetObject> aObject = assetPool->Spawn("A");
  Ref<AssetObject> bObject = assetPool->Spawn("B");

  // Calling Release on the wrapper directly goes past the pool's own refusal and reaches the
  // object's check; false asks for an ordinary release, with the counts tested.
  ExpectError<InvalidOperationError>([&] { detail::ObjectBaseAccess::Release(*bObject, false); },
                                     "Asset target 'B' reference count is '1' larger than 0.");
  // Removing C's entry breaks the second of A's two dependencies, so the first, B, shows whether
  // anything was lowered before the error.
  loader->AssetDependencyCount.erase(c);
  ExpectError<InvalidOperationError>([&] { detail::ObjectBaseAccess::Release(*aObject, false); },
                                     "Asset target 'A' dependency asset reference count is invalid.");
  // B stays at 1, so the dependencies are checked before one is changed. The package likewise
  // keeps its three holds, one for each asset.
  EXPECT_EQ(AssetCount(b), 1);
  EXPECT_EQ(SpawnCount(*resourcePool, "pack"), 3);
  EXPECT_TRUE(helper->released.empty());

  Ref<Object> q = LoadPackage("Q");
  LoadPackage("P");
  Ref<ResourceObject> pObject = PackageObject("P");
  Ref<ResourceObject> qObject = PackageObject("Q");
  pObject->AddDependencyResource(q);
  ExpectError<InvalidOperationError>([&] { detail::ObjectBaseAccess::Release(*qObject, false); },
                                     "Resource target 'Q' reference count is '1' larger than 0.");
  // The same check for packages: P needs Q, but Q's entry is gone, so P's release must fail before
  // the helper is called.
  loader->ResourceDependencyCount.erase(q);
  ExpectError<InvalidOperationError>([&] { detail::ObjectBaseAccess::Release(*pObject, false); },
                                     "Resource target 'P' dependency asset reference count is invalid.");
  EXPECT_TRUE(helper->released.empty());
}

TEST_F(PooledAssetTest, ReusedObjectsCarryNothingOver) {
  LoadPackage("pack");
  Ref<Object> b = LoadAsset("B", "pack", {}, {}, true);
  Ref<Object> a = LoadAsset("A", "pack", {b}, {"B"});
  assetPool->Unspawn(a);
  ASSERT_TRUE(assetPool->ReleaseObject(a));
  ASSERT_EQ(AssetCount(b), 0);

  // The next object comes back from the reference pool: releasing it must not lower B again.
  Ref<Object> e = LoadAsset("E", "pack", {});
  // Raises B from 0 to 1 by hand. If the reused wrapper still listed B from its time as A,
  // releasing E would bring it back to 0.
  ++loader->AssetDependencyCount[b];
  assetPool->Unspawn(e);
  ASSERT_TRUE(assetPool->ReleaseObject(e));
  EXPECT_EQ(AssetCount(b), 1);
  // Only B's own load still holds it: A's spawn was returned once, and E must not return it again.
  EXPECT_EQ(SpawnCount(*assetPool, "B"), 1);
}

// The ids come from one running count shared by the scene assets, so the test needs to be the
// first in the process to create any.
TEST(SceneAssetTest, NumbersFromZeroAndNamesItself) {
  SceneAsset first;
  SceneAsset second;
  EXPECT_EQ(first.Id(), 0);
  EXPECT_EQ(first.ToString(), "SceneAsset 0");
  EXPECT_EQ(second.Id(), 1);
  EXPECT_EQ(Format("{0}", MakeRef<SceneAsset>()), "SceneAsset 2");
}

}  // namespace
}  // namespace hull::test
