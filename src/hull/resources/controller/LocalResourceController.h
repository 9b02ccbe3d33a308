#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/core/collections/GameAction.h"
#include "hull/resources/controller/ResourceControllerBase.h"

namespace hull {

/// The package controller has read its package list.
using InitResourcesCompleteCallback = Delegate<void()>;

/// The controller of the package mode: every package ships in the read-only folder, listed by the
/// package list there; nothing is downloaded. Main thread only.
class LocalResourceController final : public ResourceControllerBase {
 public:
  /// Reads the package list into its controller's catalogue.
  class ResourceIniter : public std::enable_shared_from_this<ResourceIniter> {
   public:
    static constexpr std::int32_t CachedHashBytesLength = 4;

    explicit ResourceIniter(LocalResourceController& resourceManager) : m_ResourceManager(&resourceManager) {}

    /// Asks the helper for the package list. Throws NullError "Resource helper is invalid." and
    /// ArgumentError "Readonly path is invalid.".
    void InitResources();
    /// Why the list could not be read; empty while it is awaited or once it has been read.
    const std::string& Failure() const { return m_Failure; }
    /// Forgets the controller: a list that arrives later is ignored.
    void Detach() { m_ResourceManager = nullptr; }

    /// Raised once the list has been read into the catalogue.
    GameAction<> ResourceInitComplete;

   private:
    void ParsePackageList(const std::string& fileUri, std::span<const std::byte> bytes, NullableText errorMessage);

    LocalResourceController* m_ResourceManager;
    std::string m_Failure;
  };

  explicit LocalResourceController(std::string readOnlyPath) : m_ReadOnlyPath(std::move(readOnlyPath)) {}
  ~LocalResourceController() override;

  const std::string& ReadOnlyPath() const { return m_ReadOnlyPath; }
  void SetReadOnlyPath(std::string value) { m_ReadOnlyPath = std::move(value); }

  /// Refuses variant changes from now on, asks for the package list and adds `loadAgentCount`
  /// agents at once; `initResourcesCompleteCallback` hears once the list has been read. A list that
  /// can't be read is logged as an error and the callback is not called.
  void Init(InitResourcesCompleteCallback initResourcesCompleteCallback, std::int32_t loadAgentCount);

  /// Why the package list could not be read (the launcher tells the player); empty while it is
  /// awaited or once it has been read.
  std::string InitFailure() const { return _resourceIniter ? _resourceIniter->Failure() : std::string(); }

  /// The read-only folder, for every package.
  std::string GetResourcePath(const ResourceInfo&) override { return m_ReadOnlyPath; }

 protected:
  void OnShutDown() override;

 private:
  void OnInitComplete();

  std::string m_ReadOnlyPath;
  Ref<ResourceIniter> _resourceIniter;
  InitResourcesCompleteCallback _initResourcesCompleteCallback;
};

}  // namespace hull
