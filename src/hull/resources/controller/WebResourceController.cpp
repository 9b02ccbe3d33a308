/*
 * Brings up the web mode: the version list is fetched into the controller's catalogue, and
 * packages are left to agents that load them on demand. Init starts the fetch; a request's
 * completion leads either to a parsed catalogue or to a pause, which Update counts down before
 * sending again. On success the controller drops the fetcher and calls the callback given to Init.
 * The fetcher points back to the controller without owning it, so the controller shuts it down
 * before letting go of it. Update has to keep running, or a failed fetch is not repeated.
 */
#include "hull/resources/controller/WebResourceController.h"

#include <exception>

#include "hull/base/error/Error.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/web/WebRequest.h"
#include "hull/resources/controller/WebLoadResourceAgent.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/VersionListParseHelper.h"

namespace hull {

// ---- initer

WebResourceController::ResourceWebIniter::~ResourceWebIniter() {
  if (_vessaWebRequest) _vessaWebRequest->Dispose();
}

void WebResourceController::ResourceWebIniter::InitResources(const std::optional<std::string>& currentVariant,
                                                             std::int32_t versionListHashCode,
                                                             std::string versionListMd5Code) {
  // After Shutdown there is no controller to fill, so the call does nothing.
  if (!m_ResourceManager) return;
  m_CurrentVariant = currentVariant;
  m_VersionListHashCode = versionListHashCode;
  m_VersionListMd5Code = std::move(versionListMd5Code);
  // Both conditions are checked before the first request; a missing helper or folder would not be
  // cured by retrying.
  if (!m_ResourceManager->ResourceHelper()) throw NullError("Resource helper is invalid.");
  if (m_ResourceManager->WebAssetPath().empty()) throw ArgumentError("WebAssetPath is invalid.");
  _versionFileUrl = m_ResourceManager->WebAssetPath() +
                    PathHelper::GetResourceNameWithMd5AndSuffix(Constant::VersionListFileName, m_VersionListMd5Code);
  Send();
}

void WebResourceController::ResourceWebIniter::Send() {
  // Ends the pause first; otherwise the next Update would go on counting and send a second request
  // beside this one.
  m_RetryIn = -1;
  ++m_Attempts;
  _vessaWebRequest = engine::WebRequest::Get(_versionFileUrl);
  // A strong reference here would form a ring, fetcher to request to handler to fetcher, and none
  // would be freed. Locking it for the call also keeps the fetcher alive while the controller
  // drops its own reference in OnInitComplete.
  WeakRef<ResourceWebIniter> weak = weak_from_this();
  _vessaWebRequest->Completed += [weak] {
    if (Ref<ResourceWebIniter> self = weak.lock()) self->OnRequestDone();
  };
  _vessaWebRequest->Send();
}

void WebResourceController::ResourceWebIniter::OnRequestDone() {
  // The field is emptied first, so a Send that follows finds no old request in it. A completion
  // after Shutdown finds nothing here and is ignored.
  Ref<engine::WebRequest> request = std::exchange(_vessaWebRequest, nullptr);
  if (!request || !m_ResourceManager) return;
  if (request->Result() != engine::WebResult::Success) {
    const std::string error = request->Error();
    request->Dispose();
    Fail(error);
    return;
  }
  try {
    // Each try starts from an empty catalogue, whatever a failed one left.
    m_ResourceManager->Catalogue().Clear();
    // Parsing reads the request's own data, so the request is disposed only afterwards, on success
    // and on failure alike.
    VersionListParseHelper::ParseWebVersionList(m_ResourceManager->Catalogue(), Constant::VersionListHeader,
                                                _versionFileUrl, request->Data(), GameAction<>());
  } catch (const std::exception& error) {
    request->Dispose();
    // A list that breaks off midway may have filled part of the catalogue; it is emptied so that
    // no half-read list stands during the pause.
    m_ResourceManager->Catalogue().Clear();
    Fail(error.what());
    return;
  }
  request->Dispose();
  ResourceInitComplete.InvokeIfAny();
}

void WebResourceController::ResourceWebIniter::Fail(const std::string& error) {
  engine::Log::Error("ResourceWebIniter Download VersionAsset Error " + error);
  engine::Log::Info("Try reget VersionAsset");
  // Only sets the pause; the next request is sent from Update.
  m_RetryIn = RetryPause;
}

void WebResourceController::ResourceWebIniter::Update(float realElapseSeconds) {
  // A negative value means no pause is running. With a pause of 1.0 and frames of 0.4 seconds the
  // rest goes 0.6, 0.2, -0.2, and the third frame sends.
  if (m_RetryIn < 0 || !m_ResourceManager) return;
  m_RetryIn -= realElapseSeconds;
  if (m_RetryIn <= 0) Send();
}

void WebResourceController::ResourceWebIniter::Shutdown() {
  // Clearing the pointer turns later calls of InitResources, Update and OnRequestDone into no-ops,
  // even if someone still holds a reference to the fetcher.
  m_ResourceManager = nullptr;
  m_RetryIn = -1;
  if (Ref<engine::WebRequest> request = std::exchange(_vessaWebRequest, nullptr)) request->Dispose();
}

// ---- controller

WebResourceController::WebResourceController(std::string webAssetPath)
    : m_WebAssetPath(std::move(webAssetPath)), _resourceIniter(MakeRef<ResourceWebIniter>(*this)) {
  _resourceIniter->ResourceInitComplete += Delegate<void()>::Bind(this, &WebResourceController::OnInitComplete);
}

WebResourceController::~WebResourceController() {
  if (_resourceIniter) _resourceIniter->Shutdown();
}

void WebResourceController::Init(std::int32_t versionListHashCode, std::string versionListMd5Code,
                                 WebInitResourcesCompleteCallback initResourcesCompleteCallback,
                                 std::int32_t loadAgentCount) {
  // Stored before the fetch starts, so that it is in place whenever the list is read.
  _initResourcesCompleteCallback = std::move(initResourcesCompleteCallback);
  RefuseSetCurrentVariant = true;
  if (Ref<ResourceWebIniter> initer = _resourceIniter) {
    initer->InitResources(CurrentVariant(), versionListHashCode, std::move(versionListMd5Code));
  }
  // The agents are added without waiting for the list, each with a helper of its own; a count of
  // zero or less adds none.
  for (std::int32_t i = 0; i < loadAgentCount; ++i) {
    AddLoadResourceAgent(MakeRef<WebLoadResourceAgent>(MakeRef<WebLoadResourceAgentHelper>(), ResourceHelper(),
                                                       ResourceLoader(), ResourceLoader()->DecryptResourceCallback(),
                                                       m_WebAssetPath));
  }
}

void WebResourceController::Update(float elapseSeconds, float realElapseSeconds) {
  ResourceControllerBase::Update(elapseSeconds, realElapseSeconds);
  // The local reference keeps the fetcher alive through the call even if the field is cleared
  // meanwhile.
  if (Ref<ResourceWebIniter> initer = _resourceIniter) initer->Update(realElapseSeconds);
}

void WebResourceController::OnInitComplete() {
  Ref<ResourceWebIniter> initer = std::exchange(_resourceIniter, nullptr);
  if (initer) {
    initer->ResourceInitComplete -= Delegate<void()>::Bind(this, &WebResourceController::OnInitComplete);
    initer->Shutdown();
  }
  // Taken out of the field before it is called, so it runs once, and by then Initer() is already
  // null.
  WebInitResourcesCompleteCallback callback = std::exchange(_initResourcesCompleteCallback, nullptr);
  if (callback) callback();
}

void WebResourceController::OnShutDown() {
  // Stops a fetch that is still running or waiting; the callback given to Init is then not called.
  if (Ref<ResourceWebIniter> initer = std::exchange(_resourceIniter, nullptr)) initer->Shutdown();
}

}  // namespace hull
