#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hull/core/entity/EntityEvents.h"
#include "hull/core/service/SingletonEntity.h"
#include "hull/resources/controller/HotDownloadController.h"
#include "hull/resources/controller/LocalResourceController.h"
#include "hull/resources/controller/UpdateableResourceController.h"
#include "hull/resources/controller/WebResourceController.h"
#include "hull/resources/service/IResourceService.h"

namespace hull {

/// The one resource facade, a service entity ticked every frame. It holds one controller, chosen by
/// the launcher's initialisation for the resource mode, which it configures completely (decrypt
/// callback, pools and their eight settings, the default helper) before the controller adds its
/// load agents. It also owns the decrypt callback that undoes the packages' masks. Main thread only.
class ResourceService final : public SingletonEntity<ResourceService>, public IResourceService, public IUpdateEntity {
 public:
  ResourceService() = default;

  bool IsInit() const override { return m_ResourceController != nullptr; }
  const Ref<IResourceController>& RequireController() const override;
  /// The installed controller's internal resource version.
  std::int32_t ResourceVersion() const;

  /// Installs the package controller over the read-only folder (the device's application folder)
  /// and starts it; `initResourcesCompleteCallback` hears once its package list is read.
  void InitLoaclResources(InitResourcesCompleteCallback initResourcesCompleteCallback, std::int32_t loadAgentCount);
  /// Installs the web controller over `webAssetPath` and starts it with the version list's hash and
  /// MD5; `webInitResourcesCompleteCallback` hears once the list is read.
  void InitWebResources(std::int32_t versionListHashCode, std::string versionListMd5Code, std::string webAssetPath,
                        WebInitResourcesCompleteCallback webInitResourcesCompleteCallback, std::int32_t loadAgentCount);
  /// Installs the updatable controller over the read-only and read-write folders and the update
  /// folder `updatePrefixUri`, starts it, and sets it to write the read-write list every 1 MiB of
  /// downloads and to retry a package 3 times. The launcher then drives its update.
  void InitUpdateableResources(const std::string& updatePrefixUri, std::int32_t loadAgentCount);
  /// Installs the on-demand controller over the read-only and read-write folders and the package
  /// folder `updatePrefixUri`, set to write the read-write list every 1 MiB of downloads, and starts
  /// it. The launcher then brings its version list up to date and checks the resources.
  void InitHotDownloadResources(const std::string& updatePrefixUri, std::int32_t loadAgentCount);

  /// The installed controller as T; null when none is installed; CastError for another kind.
  template <class T>
  Ref<T> GetResourceController() const {
    if (!m_ResourceController) return nullptr;
    return Cast<T>(m_ResourceController);
  }

  /// Ticks the controller with the scaled and unscaled frame seconds.
  void Update(float delayTime, float realElapseSeconds) override;

  bool IsAssetLoaded(NullableText assetName) { return RequireController()->IsAssetLoaded(assetName); }

  /// Undoes a package's mask in place: for load type 3 every byte, for 2 the first 220, XORed with
  /// the hash code's little-endian bytes; other types are returned unchanged. Not re-entrant.
  std::vector<std::byte> DecryptResourceCallback(const std::string& name, const std::optional<std::string>& variant,
                                                 std::int32_t loadType, std::int32_t length, std::int32_t hashCode,
                                                 ResourceState storageInReadOnly, std::vector<std::byte> bytes);

  /// The read-only folder inside the application package.
  static std::string ReadOnlyPath();
  /// The read-write folder: the persistent data folder followed by "/AB".
  static std::string ReadWritePath();

 protected:
  void OnInit() override;

 private:
  void SetResourceController(const Ref<ResourceControllerBase>& controller);

  std::array<std::byte, 4> m_CacheHashBytes{};
  Ref<IResourceController> m_ResourceController;
};

}  // namespace hull
