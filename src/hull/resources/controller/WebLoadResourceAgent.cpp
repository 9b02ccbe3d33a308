/*
 * Loads packages straight from their web addresses, in two layers. The agent builds the address
 * from the task's resource info and hands it to its helper with the listed length and hash code.
 * The helper holds one request at a time and polls it from Update, which ends in a raised package,
 * another attempt or an error event. A package that arrives travels back through the helper's
 * event to the agent, which passes it to the base class. The agent must have run Initialize before
 * a load starts, because the helper refuses to fetch while its completion event has no handler.
 */
#include "hull/resources/controller/WebLoadResourceAgent.h"

#include "hull/base/format/Format.h"
#include "hull/core/log/LogHelper.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/packages/AssetPackageWebRequest.h"

namespace hull {

namespace {
std::string_view NameOf(engine::WebResult result) {
  switch (result) {
    case engine::WebResult::InProgress:
      return "InProgress";
    case engine::WebResult::Success:
      return "Success";
    case engine::WebResult::ConnectionError:
      return "ConnectionError";
    case engine::WebResult::ProtocolError:
      return "ProtocolError";
    case engine::WebResult::DataProcessingError:
      return "DataProcessingError";
  }
  // Reached only for a value outside the listed enumerators, so the log line still gets a name.
  return "Unknown";
}
}  // namespace

// The arguments come from a pool, and Clear drops the reference so that a pooled object does not
// keep a package alive.
Ref<LRLoadWebAssetCompleteArgs> LRLoadWebAssetCompleteArgs::Create(Ref<Object> resource) {
  auto args = ReferencePool::Acquire<LRLoadWebAssetCompleteArgs>();
  args->resource_ = std::move(resource);
  return args;
}

// ---- helper

WebLoadResourceAgentHelper::~WebLoadResourceAgentHelper() {
  if (m_WebAssetBundleRequest) m_WebAssetBundleRequest->Dispose();
}

void WebLoadResourceAgentHelper::ReadWebAssetBundle(const std::string& fullPath, std::int32_t expectedLength,
                                                    std::int32_t expectedHashCode) {
  // The completion event is tested apart from the base class's handlers; without it a loaded
  // package would have no one to go to.
  if (m_LRLoadWebAssetComplete.Empty() || !HasHandlers()) {
    engine::Log::Warning("Load resource agent helper handler is invalid.");
    return;
  }
  // The count belongs to one package, so a new one starts with its full number of retries.
  _webReQuestTime = 0;
  _webFullPath = fullPath;
  m_ExpectedLength = expectedLength;
  m_ExpectedHashCode = expectedHashCode;
  StartRequest();
}

// Serves both the first attempt and the retries, so it takes the address and the expected values
// from the fields and leaves the retry count alone.
void WebLoadResourceAgentHelper::StartRequest() {
  LogHelper::Log("StartReadWebAssetBundle " + _webFullPath, LogTags::Default);
  m_WebAssetBundleRequest = engine::AssetPackageWebRequest::Get(_webFullPath);
  // The check captures copies of the two numbers instead of the helper, so it does not depend on
  // the helper's lifetime or on what it fetches next.
  const std::int32_t length = m_ExpectedLength;
  const std::int32_t hashCode = m_ExpectedHashCode;
  m_WebAssetBundleRequest->SetCheck([length, hashCode](std::span<const std::byte> bytes) {
    // The length is compared first because it costs nothing; the CRC is computed only over bytes
    // of the right size.
    if (bytes.size() != static_cast<std::size_t>(length)) {
      throw FormatError(Format("The package has {0} bytes, not {1}.", bytes.size(), length));
    }
    const std::int32_t crc = VerifierHelper::GetCrc32(bytes);
    if (crc != hashCode) throw FormatError(Format("The package's CRC-32 is {0}, not {1}.", crc, hashCode));
  });
  m_WebAssetBundleRequest->Send();
}

void WebLoadResourceAgentHelper::Update(float elapseSeconds, float realElapseSeconds) {
  LoadResourceAgentHelperBase::Update(elapseSeconds, realElapseSeconds);
  Ref<engine::AssetPackageWebRequest> request = m_WebAssetBundleRequest;
  if (!request || !request->IsDone()) return;
  // A request that succeeded but gives no package falls through to the retry below.
  if (request->Result() == engine::WebResult::Success && request->Package()) {
    // The package is taken out before the request is disposed, and the fields are cleared before
    // the event is raised. A handler may start the next load on this helper, and clearing
    // afterwards would wipe that load out.
    Ref<engine::AssetPackage> package = request->Package();
    request->Dispose();
    m_WebAssetBundleRequest = nullptr;
    _webFullPath.clear();
    SetLastProgress(0);
    Raise(m_LRLoadWebAssetComplete, LRLoadWebAssetCompleteArgs::Create(package));
    return;
  }
  // The count is tested before it is raised, so values 0 to 5 each allow a retry: six retries
  // after the first attempt, seven requests in all. The seventh failure goes on to the error
  // below.
  if (_webReQuestTime <= MaxRetryCount) {
    ++_webReQuestTime;
    LogHelper::LogError(
        Format("资源加载失败 {0}，错误：{1} ，重试次数{2}", _webFullPath, NameOf(request->Result()), _webReQuestTime),
        LogTags::Default);
    request->Dispose();
    StartRequest();
    return;
  }
  // The text is copied while the request is still usable, since the message is built after
  // Dispose.
  const std::string error = request->Error();
  request->Dispose();
  m_WebAssetBundleRequest = nullptr;
  RaiseError(LoadResourceStatus::NotExist,
             Format("Can not load asset bundle from UpdateWebAssetBundleRequest '{0}' with error message '{1}'.",
                    _webFullPath, error));
}

void WebLoadResourceAgentHelper::OnReset() {
  _webFullPath.clear();
  // The field is emptied before Dispose, so the helper no longer refers to a request that is being
  // torn down.
  if (Ref<engine::AssetPackageWebRequest> request = std::exchange(m_WebAssetBundleRequest, nullptr)) {
    request->Dispose();
  }
}

void WebLoadResourceAgentHelper::OnDispose(bool disposing) {
  if (!disposing) return;
  if (Ref<engine::AssetPackageWebRequest> request = std::exchange(m_WebAssetBundleRequest, nullptr)) {
    request->Dispose();
  }
}

// ---- agent

WebLoadResourceAgent::WebLoadResourceAgent(Ref<WebLoadResourceAgentHelper> helper, Ref<IResourceHelper> resourceHelper,
                                           const Ref<hull::ResourceLoader>& resourceLoader,
                                           hull::DecryptResourceCallback decryptResourceCallback,
                                           std::string webAssetPath)
    : LoadResourceAgentBaseOf(std::move(helper), std::move(resourceHelper), resourceLoader,
                              std::move(decryptResourceCallback)),
      m_WebAssetPath(std::move(webAssetPath)) {}

void WebLoadResourceAgent::Initialize() {
  LoadResourceAgentBase::Initialize();
  Helper().AddLRLoadWebAssetComplete(
      LRHandler<LRLoadWebAssetCompleteArgs>::Bind(this, &WebLoadResourceAgent::OnLrLoadWebAssetComplete));
}

void WebLoadResourceAgent::Shutdown() {
  // The handler is bound to the same object and method as in Initialize, so that the removal
  // matches what was added.
  LoadResourceAgentBase::Shutdown();
  Helper().RemoveLRLoadWebAssetComplete(
      LRHandler<LRLoadWebAssetCompleteArgs>::Bind(this, &WebLoadResourceAgent::OnLrLoadWebAssetComplete));
}

std::string WebLoadResourceAgent::GetFullPath() {
  const ResourceInfo& info = *Task()->ResourceInfo();
  // The folder is joined as it stands, with no separator added, so it has to end with one.
  return m_WebAssetPath + PathHelper::GetResourceNameWithMd5AndSuffix(info.ResourceName().FullName(), info.Md5Code());
}

void WebLoadResourceAgent::StartLoadResource(const std::string& fullPath) {
  const ResourceInfo& info = *Task()->ResourceInfo();
  Helper().ReadWebAssetBundle(fullPath, info.Length(), info.HashCode());
}

void WebLoadResourceAgent::OnLrLoadWebAssetComplete(INewLoadResourceAgentHelper&, LRLoadWebAssetCompleteArgs& e) {
  OnResourceLoaded(e.Resource());
}

}  // namespace hull
