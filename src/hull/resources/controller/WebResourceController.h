#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/core/collections/GameAction.h"
#include "hull/resources/controller/ResourceControllerBase.h"

namespace hull::engine {
class WebRequest;
}

namespace hull {

/// The web controller has read its version list.
using WebInitResourcesCompleteCallback = Delegate<void()>;

/// The controller of the web mode: packages stay on the content server and are fetched from their
/// addresses when first needed; only the version list is fetched at start. Main thread only.
class WebResourceController final : public ResourceControllerBase {
 public:
  /// Seconds between a failed fetch of the version list and the next try.
  static constexpr float RetryPause = 1.0f;

  /// Fetches the version list and reads it into the controller's catalogue, trying again without
  /// limit, RetryPause after each failure (an error answer, a failed transfer, or a list that can't
  /// be read), on a clean catalogue.
  class ResourceWebIniter : public std::enable_shared_from_this<ResourceWebIniter> {
   public:
    explicit ResourceWebIniter(WebResourceController& resourceManager) : m_ResourceManager(&resourceManager) {}
    ~ResourceWebIniter();

    /// Throws NullError "Resource helper is invalid." and ArgumentError "WebAssetPath is invalid.".
    void InitResources(const std::optional<std::string>& currentVariant, std::int32_t versionListHashCode,
                       std::string versionListMd5Code);
    /// Counts down a pause before the next try.
    void Update(float realElapseSeconds);
    /// Stops the request in flight and any further try.
    void Shutdown();
    /// How many fetches have been sent.
    std::int32_t Attempts() const { return m_Attempts; }
    /// True while it waits out the pause after a failed fetch.
    bool Waiting() const { return m_RetryIn >= 0; }

    GameAction<> ResourceInitComplete;

   private:
    void Send();
    void OnRequestDone();
    void Fail(const std::string& error);

    WebResourceController* m_ResourceManager;
    std::optional<std::string> m_CurrentVariant;
    std::string _versionFileUrl;
    std::int32_t m_VersionListHashCode = 0;
    std::string m_VersionListMd5Code;
    Ref<engine::WebRequest> _vessaWebRequest;
    float m_RetryIn = -1;
    std::int32_t m_Attempts = 0;
  };

  /// `webAssetPath` ends with "/".
  explicit WebResourceController(std::string webAssetPath);
  ~WebResourceController() override;

  const std::string& WebAssetPath() const { return m_WebAssetPath; }
  void SetWebAssetPath(std::string value) { m_WebAssetPath = std::move(value); }
  /// The version list's fetcher while it works; null once the list is read.
  const Ref<ResourceWebIniter>& Initer() const { return _resourceIniter; }

  /// Refuses variant changes, starts fetching the version list named with `versionListMd5Code`, and
  /// adds `loadAgentCount` agents; `initResourcesCompleteCallback` hears once the list is read.
  void Init(std::int32_t versionListHashCode, std::string versionListMd5Code,
            WebInitResourcesCompleteCallback initResourcesCompleteCallback, std::int32_t loadAgentCount);

  std::string GetResourcePath(const ResourceInfo&) override { return m_WebAssetPath; }
  void Update(float elapseSeconds, float realElapseSeconds) override;

 protected:
  void OnShutDown() override;

 private:
  void OnInitComplete();

  std::string m_WebAssetPath;
  Ref<ResourceWebIniter> _resourceIniter;
  WebInitResourcesCompleteCallback _initResourcesCompleteCallback;
};

}  // namespace hull
