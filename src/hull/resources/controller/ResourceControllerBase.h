#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hull/resources/catalogue/ResourceCatalogue.h"
#include "hull/resources/controller/IResourceController.h"
#include "hull/resources/lists/ResourceListCodec.h"

namespace hull {

class LoadResourceAgentBase;

/// What the four resource controllers share: the catalogue of their mode, the one loader (to which
/// every load is forwarded once its arguments are checked), the resource helper and the variant.
/// A concrete controller fills the catalogue from its lists, says where packages lie and adds its
/// load agents after the decrypt callback and the helper were set. Main thread only.
class ResourceControllerBase : public IResourceController {
 public:
  ResourceControllerBase();
  ~ResourceControllerBase() override;
  ResourceControllerBase(const ResourceControllerBase&) = delete;
  ResourceControllerBase& operator=(const ResourceControllerBase&) = delete;

  std::int32_t InternalResourceVersion() const override { return m_Catalogue.InternalResourceVersion(); }
  const std::optional<std::string>& ApplicableGameVersion() const { return m_Catalogue.ApplicableGameVersion(); }
  const std::optional<std::string>& CurrentVariant() const { return m_Catalogue.CurrentVariant(); }

  float AssetAutoReleaseInterval() const override { return Loader().AssetAutoReleaseInterval(); }
  void SetAssetAutoReleaseInterval(float value) override { Loader().SetAssetAutoReleaseInterval(value); }
  std::int32_t AssetCapacity() const override { return Loader().AssetCapacity(); }
  void SetAssetCapacity(std::int32_t value) override { Loader().SetAssetCapacity(value); }
  float AssetExpireTime() const override { return Loader().AssetExpireTime(); }
  void SetAssetExpireTime(float value) override { Loader().SetAssetExpireTime(value); }
  std::int32_t AssetPriority() const override { return Loader().AssetPriority(); }
  void SetAssetPriority(std::int32_t value) override { Loader().SetAssetPriority(value); }
  float ResourceAutoReleaseInterval() const override { return Loader().ResourceAutoReleaseInterval(); }
  void SetResourceAutoReleaseInterval(float value) override { Loader().SetResourceAutoReleaseInterval(value); }
  std::int32_t ResourceCapacity() const override { return Loader().ResourceCapacity(); }
  void SetResourceCapacity(std::int32_t value) override { Loader().SetResourceCapacity(value); }
  float ResourceExpireTime() const override { return Loader().ResourceExpireTime(); }
  void SetResourceExpireTime(float value) override { Loader().SetResourceExpireTime(value); }
  std::int32_t ResourcePriority() const override { return Loader().ResourcePriority(); }
  void SetResourcePriority(std::int32_t value) override { Loader().SetResourcePriority(value); }

  /// Throws InvalidOperationError "You can net set current variant at this time." once the
  /// controller's initialisation has begun.
  void SetCurrentVariant(NullableText currentVariant) override;
  /// Throws NullError "Object pool manager is invalid." for null.
  void SetObjectPoolManager(const Ref<IObjectPoolService>& objectPoolManager) override;
  /// Throws InvalidOperationError "You must set decrypt resource callback before add load resource
  /// agent helper." once an agent was added; an empty callback is accepted.
  void SetDecryptResourceCallback(DecryptResourceCallback decryptResourceCallback) override;
  /// Throws NullError "Resource helper is invalid." for null and InvalidOperationError "You must set
  /// resource helper before add load resource agent helper." once an agent was added.
  void SetResourceHelper(Ref<IResourceHelper> resourceHelper) override;
  const Ref<IResourceHelper>& ResourceHelper() const { return m_ResourceHelper; }

  bool HasAsset(NullableText assetName) override;
  bool IsAssetLoaded(NullableText assetName) override;
  using IResourceController::LoadAsset;
  std::int32_t LoadAssetErased(NullableText assetName, std::int32_t priority, const AssetLoadRequest* request,
                               const std::any& userData) override;
  void CancelLoad(std::int32_t serialId) override;
  void LoadAllResource(const std::string& resourceName, const LoadAllResourceCallback& onComplete,
                       const LoadAssetFailureCallback& onFailure = {}) override;
  void UnLoadAllResource(ResourceAssets& resourceAssets) override { resourceAssets.UnLoadAssets(); }
  void LoadResourceGroup(const std::string& groupName, const LoadResourceGroupCallback& onComplete) override;
  void UnLoadResourceGroup(ResourceGroupAssets& resourceAssets) override;
  using IResourceController::LoadAssetSync;
  Ref<Object> LoadAssetSync(NullableText assetName, const hull::Type* type) override;
  using IResourceController::UnloadAsset;
  void UnloadAsset(const Ref<Object>& asset) override;
  void LoadScene(NullableText sceneAssetName, const Ref<LoadSceneCallbacks>& loadSceneCallbacks) override;
  void LoadSceneSync(NullableText sceneAssetName) override;
  void LoadScene(NullableText sceneAssetName, std::int32_t priority,
                 const Ref<LoadSceneCallbacks>& loadSceneCallbacks) override;
  void LoadScene(NullableText sceneAssetName, const Ref<LoadSceneCallbacks>& loadSceneCallbacks,
                 const std::any& userData) override;
  void LoadScene(NullableText sceneAssetName, std::int32_t priority, const Ref<LoadSceneCallbacks>& loadSceneCallbacks,
                 const std::any& userData) override;
  void UnLoadScene(NullableText sceneAssetName, const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks) override;
  void UnloadScene(NullableText sceneAssetName, const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks,
                   const std::any& userData) override;
  bool HasResourceGroup(NullableText resourceGroupName) override;
  IResourceGroup* GetResourceGroup() override { return m_Catalogue.GetResourceGroup(); }
  IResourceGroup* GetResourceGroup(NullableText resourceGroupName) override;
  std::vector<TaskInfo> GetAllLoadAssetInfos() override;
  void Update(float elapseSeconds, float realElapseSeconds) override;

  // The catalogue, for the concrete controllers and the list readers.
  ResourceCatalogue& Catalogue() { return m_Catalogue; }
  const ResourceCatalogue& Catalogue() const { return m_Catalogue; }
  void InitBaseInfo(NullableText applicableGameVersion, std::int32_t internalResourceVersion, std::int32_t assetCount,
                    std::int32_t resourceCount) {
    m_Catalogue.InitBaseInfo(applicableGameVersion, internalResourceVersion, assetCount, resourceCount);
  }
  void ProcessResourceInfo(const ResourceName& resourceName, LoadType loadType, std::int32_t length,
                           std::int32_t hashCode, std::string md5Code, ResourceState resourceState) {
    m_Catalogue.ProcessResourceInfo(resourceName, loadType, length, hashCode, std::move(md5Code), resourceState);
  }
  void ProcessAssetInfo(std::string assetName, const ResourceName& resourceName,
                        std::vector<std::string> dependencyAssetNames) {
    m_Catalogue.ProcessAssetInfo(std::move(assetName), resourceName, std::move(dependencyAssetNames));
  }
  ResourceGroup& GetOrAddResourceGroup(NullableText resourceGroupName) {
    return m_Catalogue.GetOrAddResourceGroup(resourceGroupName);
  }
  /// A missing or empty name throws ArgumentError "Asset name is invalid."; null when absent.
  const AssetInfo* GetAssetInfo(NullableText assetName) const { return m_Catalogue.GetAssetInfo(assetName); }
  const ResourceInfo* GetResourceInfo(const ResourceName& resourceName) const {
    return m_Catalogue.GetResourceInfo(resourceName);
  }
  std::vector<const AssetInfo*> FindAssetInfosFromResource(std::string_view resourceName) const {
    return m_Catalogue.FindAssetInfosFromResource(resourceName);
  }
  /// Reads one masked string of a resource list keyed by `encryptBytes`; absent for the count 0.
  std::optional<std::string> GetEncryptedString(ResourceListReader& binaryReader,
                                                std::span<const std::byte> encryptBytes);

  std::int32_t AssetCount() const { return m_Catalogue.AssetCount(); }
  std::int32_t ResourceCount() const { return m_Catalogue.ResourceCount(); }
  std::int32_t ResourceGroupCount() const { return m_Catalogue.ResourceGroupCount(); }
  std::int32_t LoadTotalAgentCount() const { return m_ResourceLoader ? m_ResourceLoader->TotalAgentCount() : 0; }
  std::int32_t LoadFreeAgentCount() const { return m_ResourceLoader ? m_ResourceLoader->FreeAgentCount() : 0; }
  std::int32_t LoadWorkingAgentCount() const { return m_ResourceLoader ? m_ResourceLoader->WorkingAgentCount() : 0; }
  std::int32_t LoadWaitingTaskCount() const { return m_ResourceLoader ? m_ResourceLoader->WaitingTaskCount() : 0; }

  /// The loader; null after Shutdown.
  const Ref<hull::ResourceLoader>& ResourceLoader() const { return m_ResourceLoader; }
  /// The folder or address prefix in which the package of `resourceInfo` lies.
  virtual std::string GetResourcePath(const ResourceInfo& resourceInfo) = 0;

  /// The package's bytes were read but are no sound package (`why` says what is wrong), or what it
  /// holds was refused. Logs one error naming the package and why. A controller that downloads
  /// packages also forgets a downloaded one, so that its next check downloads it once again; a
  /// package that came with the app, or that lies on a server, is never deleted. The loader calls
  /// this before the load's callbacks hear of the failure. Throws nothing.
  virtual void OnResourceDamaged(const ResourceInfo& resourceInfo, const std::string& why);
  /// An asset could not be loaded from the opened package (`why` says what failed). A controller
  /// that downloads packages checks the downloaded copy against the list and, when its bytes are no
  /// longer those listed, treats it as OnResourceDamaged does and answers true; otherwise, and by
  /// default, nothing and false. Called before the load's callbacks hear of the failure; the loader
  /// frees the pools' unused objects after them. Throws nothing.
  virtual bool OnResourceAssetFailed(const ResourceInfo& resourceInfo, const std::string& why);

  /// Shuts the loader down and drops it, drops the tables and groups, then OnShutDown. Afterwards
  /// only UnloadAsset may be called (it does nothing).
  void Shutdown();

 protected:
  void AddLoadResourceAgent(Ref<LoadResourceAgentBase> agent);
  virtual void OnShutDown() {}

  /// Set when a concrete controller's initialisation begins.
  bool RefuseSetCurrentVariant = false;

 private:
  hull::ResourceLoader& Loader() const;

  ResourceCatalogue m_Catalogue;
  Ref<hull::ResourceLoader> m_ResourceLoader;
  Ref<IResourceHelper> m_ResourceHelper;
};

}  // namespace hull
