#include "hull/resources/controller/ResourceControllerBase.h"

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/engine/log/Log.h"
#include "hull/resources/loader/LoadResourceAgentBase.h"

namespace hull {

namespace {
void RequireAssetName(NullableText assetName) {
  if (assetName.IsMissingOrEmpty()) throw ArgumentError("Asset name is invalid.");
}
void RequireSceneName(NullableText sceneAssetName) {
  if (sceneAssetName.IsMissingOrEmpty()) throw ArgumentError("Scene asset name is invalid.");
}
}  // namespace

ResourceControllerBase::ResourceControllerBase() : m_ResourceLoader(MakeRef<hull::ResourceLoader>(*this)) {}

ResourceControllerBase::~ResourceControllerBase() {
  if (m_ResourceLoader) m_ResourceLoader->DetachResourceManager();
}

hull::ResourceLoader& ResourceControllerBase::Loader() const {
  if (!m_ResourceLoader) throw InvalidOperationError("The resource controller has been shut down.");
  return *m_ResourceLoader;
}

void ResourceControllerBase::SetCurrentVariant(NullableText currentVariant) {
  if (RefuseSetCurrentVariant) throw InvalidOperationError("You can net set current variant at this time.");
  m_Catalogue.SetCurrentVariant(currentVariant);
}

void ResourceControllerBase::SetObjectPoolManager(const Ref<IObjectPoolService>& objectPoolManager) {
  if (!objectPoolManager) throw NullError("Object pool manager is invalid.");
  Loader().SetObjectPoolManager(*objectPoolManager);
}

void ResourceControllerBase::SetDecryptResourceCallback(DecryptResourceCallback decryptResourceCallback) {
  if (LoadTotalAgentCount() > 0) {
    throw InvalidOperationError("You must set decrypt resource callback before add load resource agent helper.");
  }
  Loader().SetDecryptResourceCallback(std::move(decryptResourceCallback));
}

void ResourceControllerBase::SetResourceHelper(Ref<IResourceHelper> resourceHelper) {
  if (!resourceHelper) throw NullError("Resource helper is invalid.");
  if (LoadTotalAgentCount() > 0) {
    throw InvalidOperationError("You must set resource helper before add load resource agent helper.");
  }
  m_ResourceHelper = std::move(resourceHelper);
}

bool ResourceControllerBase::HasAsset(NullableText assetName) {
  RequireAssetName(assetName);
  return Loader().HasAsset(assetName);
}

bool ResourceControllerBase::IsAssetLoaded(NullableText assetName) {
  RequireAssetName(assetName);
  return Loader().IsAssetLoaded(assetName);
}

std::int32_t ResourceControllerBase::LoadAssetErased(NullableText assetName, std::int32_t priority,
                                                     const AssetLoadRequest* request, const std::any& userData) {
  RequireAssetName(assetName);
  if (!request) throw NullError("Load asset callbacks is invalid.");
  return Loader().LoadAsset(std::string(assetName.View()), priority, *request, userData);
}

void ResourceControllerBase::CancelLoad(std::int32_t serialId) {
  Loader().CancelLoadAsset(serialId);
}

void ResourceControllerBase::LoadAllResource(const std::string& resourceName, const LoadAllResourceCallback& onComplete,
                                             const LoadAssetFailureCallback& onFailure) {
  Loader().LoadAllResource(resourceName, 0, onComplete, onFailure);
}

void ResourceControllerBase::LoadResourceGroup(const std::string& groupName,
                                               const LoadResourceGroupCallback& onComplete) {
  Loader().LoadResourceGroup(groupName, onComplete);
}

void ResourceControllerBase::UnLoadResourceGroup(ResourceGroupAssets& resourceAssets) {
  for (const Ref<ResourceAssets>& assets : resourceAssets) {
    if (assets) assets->UnLoadAssets();
  }
}

Ref<Object> ResourceControllerBase::LoadAssetSync(NullableText assetName, const hull::Type* type) {
  RequireAssetName(assetName);
  return Loader().LoadAssetSync(std::string(assetName.View()), type);
}

void ResourceControllerBase::UnloadAsset(const Ref<Object>& asset) {
  if (!asset) throw NullError("Asset is invalid.");
  if (!m_ResourceLoader) return;
  m_ResourceLoader->UnloadAsset(asset);
}

void ResourceControllerBase::LoadScene(NullableText sceneAssetName, const Ref<LoadSceneCallbacks>& loadSceneCallbacks) {
  LoadScene(sceneAssetName, 0, loadSceneCallbacks, std::any());
}

void ResourceControllerBase::LoadScene(NullableText sceneAssetName, std::int32_t priority,
                                       const Ref<LoadSceneCallbacks>& loadSceneCallbacks) {
  LoadScene(sceneAssetName, priority, loadSceneCallbacks, std::any());
}

void ResourceControllerBase::LoadScene(NullableText sceneAssetName, const Ref<LoadSceneCallbacks>& loadSceneCallbacks,
                                       const std::any& userData) {
  LoadScene(sceneAssetName, 0, loadSceneCallbacks, userData);
}

void ResourceControllerBase::LoadScene(NullableText sceneAssetName, std::int32_t priority,
                                       const Ref<LoadSceneCallbacks>& loadSceneCallbacks, const std::any& userData) {
  RequireSceneName(sceneAssetName);
  if (!loadSceneCallbacks) throw NullError("Load scene callbacks is invalid.");
  Loader().LoadScene(std::string(sceneAssetName.View()), priority, loadSceneCallbacks, userData);
}

void ResourceControllerBase::LoadSceneSync(NullableText sceneAssetName) {
  RequireSceneName(sceneAssetName);
  Loader().LoadSceneSync(std::string(sceneAssetName.View()));
}

void ResourceControllerBase::UnLoadScene(NullableText sceneAssetName,
                                         const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks) {
  RequireSceneName(sceneAssetName);
  Loader().UnLoadScene(std::string(sceneAssetName.View()), unloadSceneCallbacks, std::any());
}

void ResourceControllerBase::UnloadScene(NullableText sceneAssetName,
                                         const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks,
                                         const std::any& userData) {
  RequireSceneName(sceneAssetName);
  if (!unloadSceneCallbacks) throw NullError("Unload scene callbacks is invalid.");
  Loader().UnLoadScene(std::string(sceneAssetName.View()), unloadSceneCallbacks, userData);
}

bool ResourceControllerBase::HasResourceGroup(NullableText resourceGroupName) {
  return m_Catalogue.HasResourceGroup(resourceGroupName);
}

IResourceGroup* ResourceControllerBase::GetResourceGroup(NullableText resourceGroupName) {
  return m_Catalogue.GetResourceGroup(resourceGroupName);
}

std::vector<TaskInfo> ResourceControllerBase::GetAllLoadAssetInfos() {
  return Loader().GetAllLoadAssetInfos();
}

void ResourceControllerBase::Update(float elapseSeconds, float realElapseSeconds) {
  if (Ref<hull::ResourceLoader> loader = m_ResourceLoader) loader->Update(elapseSeconds, realElapseSeconds);
}

std::optional<std::string> ResourceControllerBase::GetEncryptedString(ResourceListReader& binaryReader,
                                                                      std::span<const std::byte> encryptBytes) {
  return binaryReader.ReadMaskedString(encryptBytes);
}

void ResourceControllerBase::OnResourceDamaged(const ResourceInfo& resourceInfo, const std::string& why) {
  engine::Log::Error(
      Format("The package '{0}' is damaged and can't be used: {1}", resourceInfo.ResourceName().FullName(), why));
}

bool ResourceControllerBase::OnResourceAssetFailed(const ResourceInfo&, const std::string&) {
  return false;
}

void ResourceControllerBase::AddLoadResourceAgent(Ref<LoadResourceAgentBase> agent) {
  Loader().AddLoadResourceAgent(std::move(agent));
}

void ResourceControllerBase::Shutdown() {
  if (Ref<hull::ResourceLoader> loader = std::exchange(m_ResourceLoader, nullptr)) {
    loader->Shutdown();
    loader->DetachResourceManager();
  }
  m_Catalogue.Clear();
  OnShutDown();
}

}  // namespace hull
