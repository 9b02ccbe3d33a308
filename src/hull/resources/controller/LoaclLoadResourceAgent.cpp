/*
 * Loads packages that are already on disk, by one of two routes. A package of the file type is
 * opened directly from its path; any other is read into memory through a web request, decrypted if
 * its type asks for it, and then opened from those bytes. The helper starts each operation and
 * polls it in Update, raising an event when it ends; the agent's handlers start the next stage or
 * pass the package on. The agent must have subscribed before a stage starts, since the helper
 * refuses to work without listeners.
 */
#include "hull/resources/controller/LoaclLoadResourceAgent.h"

#include <charconv>

#include "hull/base/format/Format.h"
#include "hull/core/paths/PathHelper.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/packages/AssetPackage.h"
#include "hull/engine/web/WebRequest.h"
#include "hull/resources/loader/ResourceLoader.h"
#include "hull/resources/paths/ResourcePath.h"
#include "hull/resources/pool/ResourceObject.h"

namespace hull {

namespace {
// A package open given up while it runs would still land in the engine: unload it when it does.
void AbandonOpen(Ref<engine::AssetPackageCreateRequest> request) {
  // Without a running request there is nothing to wait for.
  if (!request || request->IsDone()) return;
  // The handler is stored in the request itself, so a strong reference would form a cycle and keep
  // the request alive; the weak one does not.
  request->Completed += [weak = WeakRef<engine::AssetPackageCreateRequest>(request)](engine::AsyncOperation&) {
    if (auto open = weak.lock(); open && open->Package()) open->Package()->Unload(true);
  };
}

// Why the bytes of a package that was read do not open, for the controller's report; empty when
// the open failed for another reason (the file could not be read, a loaded package clashes).
std::string DamageOf(const engine::AssetPackageCreateRequest& request) {
  return request.Damaged() ? request.Error() : std::string();
}
}  // namespace

// ---- helper

LoaclLoadResourceAgentHelper::~LoaclLoadResourceAgentHelper() {
  // Opens still running are not simply dropped: each is told to unload its package when it
  // arrives.
  AbandonOpen(std::move(m_FileAssetBundleCreateRequest));
  AbandonOpen(std::move(m_BytesAssetBundleCreateRequest));
  if (m_VessaWebRequest) m_VessaWebRequest->Dispose();
}

void LoaclLoadResourceAgentHelper::ReadFile(const std::string& fullPath) {
  // Without listeners the result would reach nobody, so nothing is started. ReadBytes and
  // ParseBytes hold to the same rule.
  if (m_LRReadFileComplete.Empty() || !HasHandlers()) {
    engine::Log::Warning("Load resource agent helper handler is invalid.");
    return;
  }
  // Kept only for the error message in Update, since the open itself has already been given the
  // path.
  m_FileFullPath = fullPath;
  m_FileAssetBundleCreateRequest = engine::AssetPackage::LoadFromFileAsync(fullPath);
}

void LoaclLoadResourceAgentHelper::ReadBytes(const std::string& fullPath, std::int32_t loadType) {
  if (m_LRReadBytesComplete.Empty() || !HasHandlers()) {
    engine::Log::Warning("Load resource agent helper handler is invalid.");
    return;
  }
  m_BytesFullPath = fullPath;
  // Travels with the request and comes back in the completion event, where the agent decides by it
  // whether to decrypt.
  m_LoadType = loadType;
  // The file is read through the web request interface, which takes an address, so the path is
  // converted first.
  m_VessaWebRequest = engine::WebRequest::Get(PathHelper::GetRemotePath(fullPath));
  m_VessaWebRequest->Send();
}

void LoaclLoadResourceAgentHelper::ParseBytes(std::vector<std::byte> bytes) {
  if (m_LRParseBytesComplete.Empty() || !HasHandlers()) {
    engine::Log::Warning("Load resource agent helper handler is invalid.");
    return;
  }
  // The second stage of the memory route; the bytes are moved into the request, so the caller's
  // buffer is given up.
  m_BytesAssetBundleCreateRequest = engine::AssetPackage::LoadFromMemoryAsync(std::move(bytes));
}

// A pending open is asked first, from memory before from file; only when neither is pending does
// the base class's requested package count.
Ref<Object> LoaclLoadResourceAgentHelper::GetAssetBunleImmediate() {
  if (m_BytesAssetBundleCreateRequest) return m_BytesAssetBundleCreateRequest->PackageImmediate();
  if (m_FileAssetBundleCreateRequest) return m_FileAssetBundleCreateRequest->PackageImmediate();
  return RequestedPackage();
}

// Polls up to three operations in the order of the stages. If the web read ends here, its handler
// may call ParseBytes, and the last block then looks at that new open within the same call.
void LoaclLoadResourceAgentHelper::Update(float elapseSeconds, float realElapseSeconds) {
  LoadResourceAgentHelperBase::Update(elapseSeconds, realElapseSeconds);

  // The local reference keeps the request alive after the member is cleared, as in the two blocks
  // below.
  if (Ref<engine::WebRequest> request = m_VessaWebRequest) {
    if (request->IsDone()) {
      const bool ok = request->Result() == engine::WebResult::Success && request->Error().empty();
      // Everything the event or the message needs is copied out before the request is disposed and
      // the fields are cleared.
      const std::string path = m_BytesFullPath;
      const std::string error = request->Error();
      const std::int32_t loadType = m_LoadType;
      std::vector<std::byte> bytes;
      if (ok) bytes.assign(request->Data().begin(), request->Data().end());
      request->Dispose();
      // Cleared before the event is raised: a handler may start another read on this helper, and
      // clearing afterwards would throw that read away.
      m_VessaWebRequest = nullptr;
      m_BytesFullPath.clear();
      m_LoadType = 0;
      // The next stage reports from the start again, so a value left by this one must not be
      // compared with its progress.
      SetLastProgress(0);
      if (ok) {
        Raise(m_LRReadBytesComplete, LRReadBytesCompleteArgs::Create(std::move(bytes), loadType));
      } else {
        RaiseError(LoadResourceStatus::NotExist,
                   Format("Can not load asset bundle '{0}' with error message '{1}'.", path, error));
      }
    } else {
      // Progress is known only when the length was announced.
      std::int64_t total = 0;
      const std::string length = request->ResponseHeader("Content-Length");
      // A missing or unreadable header leaves `total` at 0, and no progress is reported.
      std::from_chars(length.data(), length.data() + length.size(), total);
      if (total > 0) {
        // Divided as floating point, since whole numbers would give 0 until the end: 500 of 2000
        // bytes gives 0.25.
        const float progress = static_cast<float>(static_cast<double>(request->DownloadedBytes()) / total);
        // Listeners hear only of changes, not of every frame.
        if (progress != LastProgress()) {
          SetLastProgress(progress);
          RaiseUpdate(LoadResourceProgress::ReadResource, progress);
        }
      }
    }
  }

  if (Ref<engine::AssetPackageCreateRequest> request = m_FileAssetBundleCreateRequest) {
    if (request->IsDone()) {
      m_FileAssetBundleCreateRequest = nullptr;
      SetLastProgress(0);
      if (Ref<engine::AssetPackage> package = request->Package()) {
        Raise(m_LRReadFileComplete, LRReadFileCompleteArgs::Create(package));
      } else {
        // The third argument is filled only when the package's contents are damaged, which
        // separates that case from a file that could not be read.
        RaiseError(
            LoadResourceStatus::NotExist,
            Format("Can not load asset bundle from file '{0}' which is not a valid asset bundle.", m_FileFullPath),
            DamageOf(*request));
      }
    } else if (request->Progress() != LastProgress()) {
      // Stored before it is raised, because the call below reads the value back through
      // LastProgress.
      SetLastProgress(request->Progress());
      RaiseUpdate(LoadResourceProgress::LoadResource, LastProgress());
    }
  }

  if (Ref<engine::AssetPackageCreateRequest> request = m_BytesAssetBundleCreateRequest) {
    if (request->IsDone()) {
      m_BytesAssetBundleCreateRequest = nullptr;
      SetLastProgress(0);
      if (Ref<engine::AssetPackage> package = request->Package()) {
        Raise(m_LRParseBytesComplete, LRParseBytesCompleteArgs::Create(package));
      } else {
        RaiseError(LoadResourceStatus::NotExist,
                   "Can not load asset bundle from memory which is not a valid asset bundle.", DamageOf(*request));
      }
    } else if (request->Progress() != LastProgress()) {
      SetLastProgress(request->Progress());
      RaiseUpdate(LoadResourceProgress::LoadResource, LastProgress());
    }
  }
}

// Returns the helper to its idle state for the next task; each request is taken out of its member
// before it is ended, so Update no longer finds it.
void LoaclLoadResourceAgentHelper::OnReset() {
  m_FileFullPath.clear();
  m_BytesFullPath.clear();
  m_LoadType = 0;
  if (Ref<engine::WebRequest> request = std::exchange(m_VessaWebRequest, nullptr)) request->Dispose();
  AbandonOpen(std::exchange(m_FileAssetBundleCreateRequest, nullptr));
  AbandonOpen(std::exchange(m_BytesAssetBundleCreateRequest, nullptr));
}

void LoaclLoadResourceAgentHelper::OnDispose(bool disposing) {
  if (!disposing) return;
  // Only the web request is ended here; package opens still running are given up by OnReset or the
  // destructor.
  if (Ref<engine::WebRequest> request = std::exchange(m_VessaWebRequest, nullptr)) request->Dispose();
}

// ---- agent

LoaclLoadResourceAgent::LoaclLoadResourceAgent(Ref<LoaclLoadResourceAgentHelper> helper,
                                               Ref<IResourceHelper> resourceHelper,
                                               const Ref<hull::ResourceLoader>& resourceLoader,
                                               hull::DecryptResourceCallback decryptResourceCallback,
                                               std::string readOnlyPath, std::string readWritePath)
    : LoadResourceAgentBaseOf(std::move(helper), std::move(resourceHelper), resourceLoader,
                              std::move(decryptResourceCallback)),
      m_ReadOnlyPath(std::move(readOnlyPath)),
      m_ReadWritePath(std::move(readWritePath)) {}

void LoaclLoadResourceAgent::Initialize() {
  LoadResourceAgentBase::Initialize();
  // Subscribing here satisfies the listener checks in ReadFile, ReadBytes and ParseBytes, so it
  // has to happen before the first task starts.
  Helper().AddLRReadFileComplete(
      LRHandler<LRReadFileCompleteArgs>::Bind(this, &LoaclLoadResourceAgent::OnLrReadFileComplete));
  Helper().AddLRReadBytesComplete(
      LRHandler<LRReadBytesCompleteArgs>::Bind(this, &LoaclLoadResourceAgent::OnLrReadBytesComplete));
  Helper().AddLRParseBytesComplete(
      LRHandler<LRParseBytesCompleteArgs>::Bind(this, &LoaclLoadResourceAgent::OnLrParseBytesComplete));
}

void LoaclLoadResourceAgent::Shutdown() {
  LoadResourceAgentBase::Shutdown();
  // The handlers are bound to a bare `this`; taking them off keeps the helper from calling an
  // agent that has been shut down.
  Helper().RemoveLRReadFileComplete(
      LRHandler<LRReadFileCompleteArgs>::Bind(this, &LoaclLoadResourceAgent::OnLrReadFileComplete));
  Helper().RemoveLRReadBytesComplete(
      LRHandler<LRReadBytesCompleteArgs>::Bind(this, &LoaclLoadResourceAgent::OnLrReadBytesComplete));
  Helper().RemoveLRParseBytesComplete(
      LRHandler<LRParseBytesCompleteArgs>::Bind(this, &LoaclLoadResourceAgent::OnLrParseBytesComplete));
}

std::string LoaclLoadResourceAgent::GetFullPath() {
  const ResourceInfo& info = *Task()->ResourceInfo();
  // Only InReadOnly selects the read-only folder; a package in any other state is looked for in
  // the read-write folder.
  const std::string& folder = info.ResourceState() == ResourceState::InReadOnly ? m_ReadOnlyPath : m_ReadWritePath;
  return PathHelper::GetRegularPath(
      JoinResourcePath(folder, PathHelper::GetResourceNameWithSuffix(info.ResourceName().FullName())));
}

void LoaclLoadResourceAgent::StartLoadResource(const std::string& fullPath) {
  const LoadType loadType = Task()->ResourceInfo()->LoadType();
  // Only this type is opened straight from disk. All others take the memory route, even those that
  // need no decryption.
  if (loadType == LoadType::LoadFromFile) {
    Helper().ReadFile(fullPath);
  } else {
    Helper().ReadBytes(fullPath, static_cast<std::int32_t>(loadType));
  }
}

void LoaclLoadResourceAgent::OnLrReadFileComplete(INewLoadResourceAgentHelper&, LRReadFileCompleteArgs& e) {
  OnResourceLoaded(e.Resource());
}

void LoaclLoadResourceAgent::OnLrReadBytesComplete(INewLoadResourceAgentHelper&, LRReadBytesCompleteArgs& e) {
  Ref<LoadResourceTaskBase> task = Task();
  if (!task) return;
  // A synchronous load may have opened the package meanwhile; opening it again would clash.
  if (Ref<hull::ResourceLoader> loader = ResourceLoader();
      loader && loader->ResourcePool()->CanSpawn(task->ResourceInfo()->ResourceName().Name())) {
    // The bytes just read are dropped, and null says that this agent opened no package of its own.
    OnResourceLoaded(nullptr);
    return;
  }
  // Moved out of the event to avoid copying a whole package; the event's buffer is not used again.
  std::vector<std::byte> bytes = std::move(e.GetBytes());
  const ResourceInfo& info = *task->ResourceInfo();
  // Just these two types pass through the callback, which takes the bytes over and returns those
  // to open; bytes of other types are opened as read.
  if (e.LoadType() == static_cast<std::int32_t>(LoadType::LoadFromMemoryAndQuickDecrypt) ||
      e.LoadType() == static_cast<std::int32_t>(LoadType::LoadFromMemoryAndDecrypt)) {
    bytes = DecryptResourceCallback()(info.ResourceName().Name(), info.ResourceName().Variant(), e.LoadType(),
                                      info.Length(), info.HashCode(), info.ResourceState(), std::move(bytes));
  }
  Helper().ParseBytes(std::move(bytes));
}

// The memory route ends here in the same call as the file route, so from this point on the two are
// treated alike.
void LoaclLoadResourceAgent::OnLrParseBytesComplete(INewLoadResourceAgentHelper&, LRParseBytesCompleteArgs& e) {
  OnResourceLoaded(e.Resource());
}

}  // namespace hull
