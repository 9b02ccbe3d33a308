#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hull/resources/loader/LoadResourceAgentBase.h"
#include "hull/resources/loader/LoadResourceAgentHelperBase.h"

namespace hull::engine {
class AssetPackageCreateRequest;
class WebRequest;
}  // namespace hull::engine

namespace hull {

/// The package-mode helper: opens a package from its file, or reads the file whole and opens the
/// package from the bytes, over frames, with the base's asset and scene loads. Main thread only.
class LoaclLoadResourceAgentHelper : public LoadResourceAgentHelperBase {
 public:
  ~LoaclLoadResourceAgentHelper() override;

  void AddLRReadFileComplete(const LRHandler<LRReadFileCompleteArgs>& handler) { m_LRReadFileComplete += handler; }
  void RemoveLRReadFileComplete(const LRHandler<LRReadFileCompleteArgs>& handler) { m_LRReadFileComplete -= handler; }
  void AddLRReadBytesComplete(const LRHandler<LRReadBytesCompleteArgs>& handler) { m_LRReadBytesComplete += handler; }
  void RemoveLRReadBytesComplete(const LRHandler<LRReadBytesCompleteArgs>& handler) {
    m_LRReadBytesComplete -= handler;
  }
  void AddLRParseBytesComplete(const LRHandler<LRParseBytesCompleteArgs>& handler) {
    m_LRParseBytesComplete += handler;
  }
  void RemoveLRParseBytesComplete(const LRHandler<LRParseBytesCompleteArgs>& handler) {
    m_LRParseBytesComplete -= handler;
  }

  /// Starts opening the package file; without handlers on its events only warns.
  void ReadFile(const std::string& fullPath);
  /// Starts reading the file whole through a web request of its remote path.
  void ReadBytes(const std::string& fullPath, std::int32_t loadType);
  /// Starts opening a package from bytes.
  void ParseBytes(std::vector<std::byte> bytes);

  Ref<Object> GetAssetBunleImmediate() override;
  void Update(float elapseSeconds, float realElapseSeconds) override;

 protected:
  void OnReset() override;
  void OnDispose(bool disposing) override;

 private:
  std::string m_FileFullPath;
  std::string m_BytesFullPath;
  std::int32_t m_LoadType = 0;
  Ref<engine::AssetPackageCreateRequest> m_FileAssetBundleCreateRequest;
  Ref<engine::WebRequest> m_VessaWebRequest;
  Ref<engine::AssetPackageCreateRequest> m_BytesAssetBundleCreateRequest;
  Multicast<void(INewLoadResourceAgentHelper&, LRReadFileCompleteArgs&)> m_LRReadFileComplete;
  Multicast<void(INewLoadResourceAgentHelper&, LRReadBytesCompleteArgs&)> m_LRReadBytesComplete;
  Multicast<void(INewLoadResourceAgentHelper&, LRParseBytesCompleteArgs&)> m_LRParseBytesComplete;
};

/// The package-mode agent: a package of load type LoadFromFile is opened from its file; the others
/// are read whole, unmasked through the decrypt callback for types 2 and 3, and opened from memory.
class LoaclLoadResourceAgent : public LoadResourceAgentBaseOf<LoaclLoadResourceAgentHelper> {
 public:
  LoaclLoadResourceAgent(Ref<LoaclLoadResourceAgentHelper> helper, Ref<IResourceHelper> resourceHelper,
                         const Ref<hull::ResourceLoader>& resourceLoader,
                         hull::DecryptResourceCallback decryptResourceCallback, std::string readOnlyPath,
                         std::string readWritePath);

  void Initialize() override;
  void Shutdown() override;

 protected:
  /// The read-only folder for a package in state InReadOnly, else the read-write folder, joined
  /// with the package's file name.
  std::string GetFullPath() override;
  void StartLoadResource(const std::string& fullPath) override;

 private:
  void OnLrReadFileComplete(INewLoadResourceAgentHelper& sender, LRReadFileCompleteArgs& e);
  void OnLrReadBytesComplete(INewLoadResourceAgentHelper& sender, LRReadBytesCompleteArgs& e);
  void OnLrParseBytesComplete(INewLoadResourceAgentHelper& sender, LRParseBytesCompleteArgs& e);

  std::string m_ReadOnlyPath;
  std::string m_ReadWritePath;
};

}  // namespace hull
