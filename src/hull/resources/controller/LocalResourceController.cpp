#include "hull/resources/controller/LocalResourceController.h"

#include <exception>

#include "hull/base/error/Error.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/resources/controller/LoaclLoadResourceAgent.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/VersionListParseHelper.h"
#include "hull/resources/paths/ResourcePath.h"

namespace hull {

void LocalResourceController::ResourceIniter::InitResources() {
  if (!m_ResourceManager) return;
  Ref<IResourceHelper> helper = m_ResourceManager->ResourceHelper();
  if (!helper) throw NullError("Resource helper is invalid.");
  if (m_ResourceManager->ReadOnlyPath().empty()) throw ArgumentError("Readonly path is invalid.");
  const std::string uri = PathHelper::GetRemotePath(JoinResourcePath(
      m_ResourceManager->ReadOnlyPath(), PathHelper::GetResourceNameWithSuffix(Constant::VersionListFileName)));
  WeakRef<ResourceIniter> weak = weak_from_this();
  helper->LoadBytes(uri,
                    [weak](const std::string& fileUri, std::span<const std::byte> bytes, NullableText errorMessage) {
                      if (Ref<ResourceIniter> self = weak.lock()) self->ParsePackageList(fileUri, bytes, errorMessage);
                    });
}

void LocalResourceController::ResourceIniter::ParsePackageList(const std::string& fileUri,
                                                               std::span<const std::byte> bytes,
                                                               NullableText errorMessage) {
  if (!m_ResourceManager) return;
  try {
    VersionListParseHelper::ParsePackageVersionFile(m_ResourceManager->Catalogue(), Constant::PackageListHeader,
                                                    fileUri, bytes, errorMessage, GameAction<>());
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    m_Failure = error.what();
    return;
  }
  // Outside the reading, so that what the completion throws is not taken for a bad list.
  ResourceInitComplete.InvokeIfAny();
}

LocalResourceController::~LocalResourceController() {
  if (_resourceIniter) _resourceIniter->Detach();
}

void LocalResourceController::Init(InitResourcesCompleteCallback initResourcesCompleteCallback,
                                   std::int32_t loadAgentCount) {
  RefuseSetCurrentVariant = true;
  _initResourcesCompleteCallback = std::move(initResourcesCompleteCallback);
  _resourceIniter = MakeRef<ResourceIniter>(*this);
  _resourceIniter->ResourceInitComplete += Delegate<void()>::Bind(this, &LocalResourceController::OnInitComplete);
  Ref<ResourceIniter> initer = _resourceIniter;
  initer->InitResources();
  for (std::int32_t i = 0; i < loadAgentCount; ++i) {
    AddLoadResourceAgent(MakeRef<LoaclLoadResourceAgent>(MakeRef<LoaclLoadResourceAgentHelper>(), ResourceHelper(),
                                                         ResourceLoader(), ResourceLoader()->DecryptResourceCallback(),
                                                         m_ReadOnlyPath, m_ReadOnlyPath));
  }
}

void LocalResourceController::OnInitComplete() {
  Ref<ResourceIniter> initer = std::exchange(_resourceIniter, nullptr);
  if (initer) {
    initer->ResourceInitComplete -= Delegate<void()>::Bind(this, &LocalResourceController::OnInitComplete);
    initer->Detach();
  }
  InitResourcesCompleteCallback callback = std::exchange(_initResourcesCompleteCallback, nullptr);
  if (callback) callback();
}

void LocalResourceController::OnShutDown() {
  if (Ref<ResourceIniter> initer = std::exchange(_resourceIniter, nullptr)) initer->Detach();
}

}  // namespace hull
