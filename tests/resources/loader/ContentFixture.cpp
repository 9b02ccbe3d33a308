/*
 * Builds three small packages in memory, writes them with a catalogue list to a folder, and steps
 * engine frames while a test waits for loads. Content::Make passes its writers through Finish,
 * which takes the checksum before masking because the mask key comes from it; List and WriteLocal
 * then describe and store the same records. The fixture half brings up the engine before the
 * services, and turns the pools' spawn counts into maps from name to count that tests can compare
 * whole.
 */
#include "resources/loader/ContentFixture.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/data/codec/EncryptionHelper.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/engine/files/FileSystem.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/packages/AssetPackageWriter.h"
#include "hull/resources/lists/Constant.h"

namespace hull::test {

HULL_REGISTER_TYPE(LoaderSettings) {
  // The registered field names are the keys used by the JSON in Content::Make, so "Lives" and
  // "Notes" must stay the same in both places.
  type.Base<engine::ScriptableObject>().Field("Lives", &LoaderSettings::Lives).Field("Notes", &LoaderSettings::Notes);
}
HULL_REGISTER_TYPE(LoaderHolder) {
  type.Base<engine::Behaviour>().Field("Settings", &LoaderHolder::Settings);
}

namespace {
Content::Package Finish(const engine::AssetPackageWriter& writer, LoadType loadType, std::vector<AssetSpec> assets) {
  Content::Package package;
  package.name = writer.PackageName();
  package.loadType = loadType;
  package.plain = writer.ToBytes();
  package.hashCode = VerifierHelper::GetCrc32(package.plain);
  package.stored = package.plain;
  // The key is derived from the checksum of the plain bytes, and the list carries that checksum,
  // so TestDecrypt can rebuild the same key. For load types other than the two decrypting ones,
  // stored stays equal to plain.
  const ListMask key = HashCodeMask(package.hashCode);
  if (loadType == LoadType::LoadFromMemoryAndDecrypt) EncryptionHelper::GetSelfXorBytes(package.stored, key);
  if (loadType == LoadType::LoadFromMemoryAndQuickDecrypt) EncryptionHelper::GetQuickSelfXorBytes(package.stored, key);
  package.md5 = VerifierHelper::ComputeHash(package.plain);
  package.assets = std::move(assets);
  return package;
}
}  // namespace

Content Content::Make(LoadType base, LoadType ui, LoadType scenes) {
  Content content;
  engine::AssetPackageWriter basePackage("base");
  basePackage.AddText(kNotes, "some notes");
  basePackage.AddSettings(kGame, Type::Of<LoaderSettings>(),
                          R"({"Lives": 5, "Notes": {"asset": "Assets/Base/Notes.txt"}})");
  content.packages.push_back(Finish(basePackage, base, {{kNotes, {}}, {kGame, {kNotes}}}));

  engine::AssetPackageWriter uiPackage("ui");
  uiPackage.AddDependency("base");
  uiPackage.AddTemplate(kPanel, R"({"name": "Panel", "components": [{"type": "test.LoaderHolder",
      "fields": {"Settings": {"asset": "Assets/Base/Game.asset"}}}]})");
  content.packages.push_back(Finish(uiPackage, ui, {{kPanel, {kGame}}}));

  engine::AssetPackageWriter scenePackage("scenes");
  // Battle's need for Notes is stated just in the asset record below: the scene JSON refers to no
  // asset, and this writer gets no AddDependency call.
  scenePackage.AddScene(kBattle, R"([{"name": "Camera"}, {"name": "Board"}])");
  content.packages.push_back(Finish(scenePackage, scenes, {{kBattle, {kNotes}}}));
  return content;
}

Content::Package& Content::Find(const std::string& name) {
  for (Package& package : packages) {
    if (package.name == name) return package;
  }
  throw std::out_of_range(name);
}

std::vector<std::byte> Content::List(bool versionList) const {
  ListSpec spec;
  for (const Package& package : packages) {
    ResourceSpec resource;
    resource.name = package.name;
    resource.variant = package.variant;
    resource.loadType = static_cast<std::uint8_t>(package.loadType);
    // Length and hash code describe the plain bytes even when the stored file is masked. The zip
    // fields repeat them, since nothing here is compressed.
    resource.length = static_cast<std::int32_t>(package.plain.size());
    resource.hashCode = package.hashCode;
    resource.md5 = package.md5;
    resource.zipLength = resource.length;
    resource.zipHashCode = package.hashCode;
    resource.assets = package.assets;
    spec.resources.push_back(resource);
  }
  // Group members are positions in the packages vector: 0 is "base" and 1 is "ui". Changing the
  // push_back order in Make would change what the group holds.
  spec.groups.push_back({"all-but-scenes", {0, 1}});
  return BuildCatalogueList(spec, versionList ? Constant::VersionListHeader : Constant::PackageListHeader, versionList);
}

void Content::WriteLocal(const std::string& folder) const {
  auto& files = engine::FileSystem::Current();
  files.CreateDirectories(folder);
  for (const Package& package : packages) {
    // A package "ui" with variant "hd" is written as "ui.hd.vessa3d"; without a variant it is
    // "ui.vessa3d".
    const std::string fullName = package.variant ? package.name + "." + *package.variant : package.name;
    files.WriteAllBytes(folder + "/" + fullName + ".vessa3d", package.stored);
  }
  files.WriteAllBytes(folder + "/version.vessa3d", List(false));
}

void ContentFixture::SetUp() {
  EngineFixture::SetUp();
  ServiceEntity::CreateBaseServiceEntity();
  folder = TestFolder();
}

void ContentFixture::TearDown() {
  for (const auto& package : engine::AssetPackage::GetAllLoadedPackages()) package->Unload(true);
  EngineFixture::TearDown();
}

void ContentFixture::Frame(int frames) {
  for (int i = 0; i < frames; ++i) {
    Step(1);
    // The update runs after the engine step with a fixed 1/60 second, whatever time really passed.
    // An empty update is skipped, so frames can run before a controller is set.
    if (update) update(1.0f / 60);
  }
}

bool ContentFixture::FrameUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    // The condition is tested before the frame, so one that already holds costs no frame. With
    // limit 3 it is asked up to four times, the last after the loop, to see what the third frame
    // brought.
    if (done()) return true;
    Frame(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

namespace {
template <class T>
std::map<std::string, std::int32_t> Holds(const Ref<IObjectPool<T>>& pool) {
  std::map<std::string, std::int32_t> holds;
  if (!pool) return holds;
  auto base = std::dynamic_pointer_cast<ObjectPoolBase>(pool);
  for (const ObjectInfo& info : base->GetAllObjectInfos()) holds[info.Name()] = info.SpawnCount();
  return holds;
}
}  // namespace

std::map<std::string, std::int32_t> ContentFixture::AssetHolds(const ResourceLoader& loader) const {
  return Holds(loader.AssetPool());
}

std::map<std::string, std::int32_t> ContentFixture::PackageHolds(const ResourceLoader& loader) const {
  return Holds(loader.ResourcePool());
}

std::int32_t ContentFixture::TotalHolds(const ResourceLoader& loader) const {
  std::int32_t total = 0;
  for (const auto& [name, count] : AssetHolds(loader)) total += count;
  for (const auto& [name, count] : PackageHolds(loader)) total += count;
  return total;
}

void ContentFixture::ReleaseUnused(const ResourceLoader& loader) const {
  // An asset whose dependant goes in the same pass is freed in a later one.
  for (int i = 0; i < 4; ++i) loader.AssetPool()->ReleaseAllUnused();
  // Packages follow assets because a pooled asset still holds its package, even at spawn count 0.
  // Panel, Game and Notes form a chain of three, which four passes cover.
  for (int i = 0; i < 4; ++i) loader.ResourcePool()->ReleaseAllUnused();
}

}  // namespace hull::test
