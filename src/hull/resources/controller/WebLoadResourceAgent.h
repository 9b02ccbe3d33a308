#pragma once

#include <cstdint>
#include <string>

#include "hull/resources/loader/LoadResourceAgentBase.h"
#include "hull/resources/loader/LoadResourceAgentHelperBase.h"

namespace hull::engine {
class AssetPackageWebRequest;
}

namespace hull {

/// A package has arrived from its web address.
class LRLoadWebAssetCompleteArgs final : public GameEventArgs {
 public:
  static Ref<LRLoadWebAssetCompleteArgs> Create(Ref<Object> resource);
  const Ref<Object>& Resource() const { return resource_; }
  void Clear() override { resource_ = nullptr; }

 private:
  Ref<Object> resource_;
};

/// The web-mode helper: fetches a package from its address and opens it as it is, checking its
/// length and CRC-32 against the catalogue. A failed attempt is tried again at once, up to 6 times,
/// then reported (NotExist). Main thread only.
class WebLoadResourceAgentHelper final : public LoadResourceAgentHelperBase {
 public:
  static constexpr std::int32_t MaxRetryCount = 5;

  ~WebLoadResourceAgentHelper() override;

  void AddLRLoadWebAssetComplete(const LRHandler<LRLoadWebAssetCompleteArgs>& handler) {
    m_LRLoadWebAssetComplete += handler;
  }
  void RemoveLRLoadWebAssetComplete(const LRHandler<LRLoadWebAssetCompleteArgs>& handler) {
    m_LRLoadWebAssetComplete -= handler;
  }

  /// Starts fetching; without handlers on its events only warns. Bytes whose length is not
  /// `expectedLength` or whose CRC-32 is not `expectedHashCode` make the attempt fail.
  void ReadWebAssetBundle(const std::string& fullPath, std::int32_t expectedLength, std::int32_t expectedHashCode);
  /// The number of retries made for the package in hand.
  std::int32_t RetryCount() const { return _webReQuestTime; }

  Ref<Object> GetAssetBunleImmediate() override { return RequestedPackage(); }
  void Update(float elapseSeconds, float realElapseSeconds) override;

 protected:
  void OnReset() override;
  void OnDispose(bool disposing) override;

 private:
  void StartRequest();

  Ref<engine::AssetPackageWebRequest> m_WebAssetBundleRequest;
  std::string _webFullPath;
  std::int32_t _webReQuestTime = 0;
  std::int32_t m_ExpectedLength = 0;
  std::int32_t m_ExpectedHashCode = 0;
  Multicast<void(INewLoadResourceAgentHelper&, LRLoadWebAssetCompleteArgs&)> m_LRLoadWebAssetComplete;
};

/// The web-mode agent: packages come from the web folder under their names with MD5, neither
/// unmasked nor inflated.
class WebLoadResourceAgent final : public LoadResourceAgentBaseOf<WebLoadResourceAgentHelper> {
 public:
  WebLoadResourceAgent(Ref<WebLoadResourceAgentHelper> helper, Ref<IResourceHelper> resourceHelper,
                       const Ref<hull::ResourceLoader>& resourceLoader,
                       hull::DecryptResourceCallback decryptResourceCallback, std::string webAssetPath);

  void Initialize() override;
  void Shutdown() override;

 protected:
  std::string GetFullPath() override;
  void StartLoadResource(const std::string& fullPath) override;

 private:
  void OnLrLoadWebAssetComplete(INewLoadResourceAgentHelper& sender, LRLoadWebAssetCompleteArgs& e);

  std::string m_WebAssetPath;
};

}  // namespace hull
