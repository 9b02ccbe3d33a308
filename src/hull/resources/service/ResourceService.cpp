/*
 * Installs a resource controller for the chosen mode and sets it up before it starts, then passes
 * it each frame's time and undoes the byte mask of packages it loads. The four Init methods follow
 * one path: they build a concrete controller, hand it to SetResourceController for the shared
 * settings and then call its own Init. From then on requests reach the controller through
 * RequireController, and the controller calls back into DecryptResourceCallback. The installed
 * controller and a four-byte key buffer are the state they share.
 */
#include "hull/resources/service/ResourceService.h"

#include "hull/core/objectpool/ObjectPoolGameService.h"
#include "hull/data/codec/EncryptionHelper.h"
#include "hull/engine/device/Device.h"
#include "hull/resources/controller/DefaultResourceHelper.h"
#include "hull/resources/service/UseResourceTypeConfig.h"

namespace hull {

void ResourceService::OnInit() {
  // Whole-package results give their assets back through whichever service is current.
  ResourceAssets::SetAssetUnloader(
      [](const Ref<engine::EngineObject>& asset) { ResourceService::Instance()->UnloadAsset(asset); });
}

// Returns a reference to the member itself, so the result changes when another controller is
// installed. Code that runs callbacks and still needs the old controller has to copy the Ref, as
// Update does.
const Ref<IResourceController>& ResourceService::RequireController() const {
  if (!m_ResourceController) throw InvalidOperationError("The resource service is not initialized.");
  return m_ResourceController;
}

std::int32_t ResourceService::ResourceVersion() const {
  return RequireController()->InternalResourceVersion();
}

std::string ResourceService::ReadOnlyPath() {
  return engine::Device::Current().AppPath();
}

std::string ResourceService::ReadWritePath() {
  return engine::Device::Current().PersistentDataPath() + "/AB";
}

// Must run before the controller's own Init, as the four callers do. Throws when the pool service
// or the settings asset is missing, and the caller then never reaches Init.
void ResourceService::SetResourceController(const Ref<ResourceControllerBase>& controller) {
  m_ResourceController = controller;
  // The callback is bound to this service, which therefore has to outlive the controller's use of
  // it.
  controller->SetDecryptResourceCallback(
      Delegate<std::vector<std::byte>(const std::string&, const std::optional<std::string>&, std::int32_t, std::int32_t,
                                      std::int32_t, ResourceState,
                                      std::vector<std::byte>)>::Bind(this, &ResourceService::DecryptResourceCallback));
  Ref<ObjectPoolGameService> pools = ObjectPoolGameService::Instance();
  if (!pools) throw InvalidOperationError("You should register a IObjectPoolService");
  controller->SetObjectPoolManager(pools);
  Ref<UseResourceTypeConfig> settings = UseResourceTypeConfig::UseResourceTypeConfigs();
  if (!settings)
    throw InvalidOperationError(std::string("The settings asset '") + UseResourceTypeConfig::Path + "' is missing.");
  // The eight pool values are read from the asset once, here. Changing the asset later does not
  // reach a controller that is already installed.
  controller->SetAssetAutoReleaseInterval(settings->AssetAutoReleaseInterval);
  controller->SetAssetCapacity(settings->AssetCapacity);
  controller->SetAssetExpireTime(settings->AssetExpireTime);
  controller->SetAssetPriority(settings->AssetPriority);
  controller->SetResourceAutoReleaseInterval(settings->ResourceAutoReleaseInterval);
  controller->SetResourceCapacity(settings->ResourceCapacity);
  controller->SetResourceExpireTime(settings->ResourceExpireTime);
  controller->SetResourcePriority(settings->ResourcePriority);
  controller->SetResourceHelper(MakeRef<DefaultResourceHelper>());
}

void ResourceService::InitLoaclResources(InitResourcesCompleteCallback initResourcesCompleteCallback,
                                         std::int32_t loadAgentCount) {
  // The local Ref keeps the concrete type, because each kind of controller has an Init with
  // different parameters; the member only knows the interface.
  auto controller = MakeRef<LocalResourceController>(ReadOnlyPath());
  SetResourceController(controller);
  controller->Init(std::move(initResourcesCompleteCallback), loadAgentCount);
}

void ResourceService::InitWebResources(std::int32_t versionListHashCode, std::string versionListMd5Code,
                                       std::string webAssetPath,
                                       WebInitResourcesCompleteCallback webInitResourcesCompleteCallback,
                                       std::int32_t loadAgentCount) {
  auto controller = MakeRef<WebResourceController>(std::move(webAssetPath));
  SetResourceController(controller);
  controller->Init(versionListHashCode, std::move(versionListMd5Code), std::move(webInitResourcesCompleteCallback),
                   loadAgentCount);
}

void ResourceService::InitUpdateableResources(const std::string& updatePrefixUri, std::int32_t loadAgentCount) {
  auto controller = MakeRef<UpdateableResourceController>(ReadOnlyPath(), ReadWritePath(), updatePrefixUri);
  SetResourceController(controller);
  controller->Init(loadAgentCount);
  controller->SetGenerateReadWriteListLength(1048576);
  controller->SetUpdateRetryCount(3);
}

void ResourceService::InitHotDownloadResources(const std::string& updatePrefixUri, std::int32_t loadAgentCount) {
  auto controller = MakeRef<HotDownloadController>(ReadOnlyPath(), ReadWritePath(), updatePrefixUri);
  SetResourceController(controller);
  controller->SetGenerateReadWriteListLength(1048576);
  controller->Init(loadAgentCount);
}

// Does nothing until a controller is installed, so the service may be ticked before any Init
// method has run.
void ResourceService::Update(float delayTime, float realElapseSeconds) {
  // A callback may replace the controller; the old one lives to the end of its update.
  if (Ref<IResourceController> controller = m_ResourceController) controller->Update(delayTime, realElapseSeconds);
}

std::vector<std::byte> ResourceService::DecryptResourceCallback(const std::string&, const std::optional<std::string>&,
                                                                std::int32_t loadType, std::int32_t,
                                                                std::int32_t hashCode, ResourceState,
                                                                std::vector<std::byte> bytes) {
  const bool quick = loadType == static_cast<std::int32_t>(LoadType::LoadFromMemoryAndQuickDecrypt);
  const bool whole = loadType == static_cast<std::int32_t>(LoadType::LoadFromMemoryAndDecrypt);
  // Other load types leave before the key buffer is touched, and their bytes go back as they came.
  if (!quick && !whole) return bytes;
  const auto code = static_cast<std::uint32_t>(hashCode);
  // Lowest byte first: hash code 0x12345678 gives the key 78 56 34 12. The cast to unsigned keeps
  // the shifts free of sign bits, so -2 gives FE FF FF FF.
  for (std::size_t i = 0; i < m_CacheHashBytes.size(); ++i) m_CacheHashBytes[i] = std::byte((code >> (8 * i)) & 0xFF);
  if (whole) {
    EncryptionHelper::GetSelfXorBytes(bytes, m_CacheHashBytes);
  } else {
    EncryptionHelper::GetQuickSelfXorBytes(bytes, m_CacheHashBytes);
  }
  // The buffer is a member reused by the next package, so the key is cleared once the mask is
  // undone.
  m_CacheHashBytes.fill(std::byte{0});
  return bytes;
}

}  // namespace hull
