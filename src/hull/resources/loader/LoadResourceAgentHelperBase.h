#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/event/GameEventArgs.h"
#include "hull/resources/loader/LoadAssetCallbacks.h"

namespace hull::engine {
class AssetPackageRequest;
class AsyncOperation;
}  // namespace hull::engine

namespace hull {

/// Progress of a helper's load.
class LRUpdateArgs final : public GameEventArgs {
 public:
  static Ref<LRUpdateArgs> Create(LoadResourceProgress type, float progress);
  LoadResourceProgress Type() const { return type_; }
  float Progress() const { return progress_; }
  void Clear() override;

 private:
  LoadResourceProgress type_ = LoadResourceProgress::Unknown;
  float progress_ = 0;
};

/// An asset, or a scene's placeholder, has been loaded from its package.
class LRLoadCompleteArgs final : public GameEventArgs {
 public:
  static Ref<LRLoadCompleteArgs> Create(Ref<Object> asset);
  const Ref<Object>& Asset() const { return asset_; }
  void Clear() override { asset_ = nullptr; }

 private:
  Ref<Object> asset_;
};

/// A helper's load failed.
class LRErrorArgs final : public GameEventArgs {
 public:
  /// `damage` says why the package's bytes were refused when they were read but do not open as a
  /// package; empty for every other failure (a missing file, a failed read, an asset).
  static Ref<LRErrorArgs> Create(LoadResourceStatus status, std::string errorMessage, std::string damage = {});
  LoadResourceStatus Status() const { return status_; }
  const std::string& ErrorMessage() const { return errorMessage_; }
  const std::string& Damage() const { return damage_; }
  void Clear() override;

 private:
  LoadResourceStatus status_ = LoadResourceStatus::Success;
  std::string errorMessage_;
  std::string damage_;
};

/// A package has been opened from its file.
class LRReadFileCompleteArgs final : public GameEventArgs {
 public:
  static Ref<LRReadFileCompleteArgs> Create(Ref<Object> resource);
  const Ref<Object>& Resource() const { return resource_; }
  void Clear() override { resource_ = nullptr; }

 private:
  Ref<Object> resource_;
};

/// A package file has been read whole.
class LRReadBytesCompleteArgs final : public GameEventArgs {
 public:
  static Ref<LRReadBytesCompleteArgs> Create(std::vector<std::byte> bytes, std::int32_t loadType);
  /// The bytes; a handler may take them (the record is released right after the handlers).
  std::vector<std::byte>& GetBytes() { return m_Bytes; }
  std::int32_t LoadType() const { return loadType_; }
  void Clear() override;

 private:
  std::vector<std::byte> m_Bytes;
  std::int32_t loadType_ = 0;
};

/// A package has been opened from bytes.
class LRParseBytesCompleteArgs final : public GameEventArgs {
 public:
  static Ref<LRParseBytesCompleteArgs> Create(Ref<Object> resource);
  const Ref<Object>& Resource() const { return resource_; }
  void Clear() override { resource_ = nullptr; }

 private:
  Ref<Object> resource_;
};

/// An on-demand download of a package ended.
class LRDownloadCompleteArgs final : public GameEventArgs {
 public:
  static Ref<LRDownloadCompleteArgs> Create(bool result, std::int32_t length);
  bool Result() const { return result_; }
  std::int32_t Length() const { return length_; }
  void Clear() override;

 private:
  bool result_ = false;
  std::int32_t length_ = 0;
};

class INewLoadResourceAgentHelper;

/// Handlers get the raising helper and the record, which is released when they return.
template <class Args>
using LRHandler = Delegate<void(INewLoadResourceAgentHelper& sender, Args& e)>;

/// What a load agent needs of its helper: loading an asset or a scene from a loaded package, with
/// progress, completion and errors as events. Main thread only.
class INewLoadResourceAgentHelper {
 public:
  virtual ~INewLoadResourceAgentHelper() = default;

  virtual void AddLRUpdate(const LRHandler<LRUpdateArgs>& handler) = 0;
  virtual void RemoveLRUpdate(const LRHandler<LRUpdateArgs>& handler) = 0;
  virtual void AddLRLoadComplete(const LRHandler<LRLoadCompleteArgs>& handler) = 0;
  virtual void RemoveLRLoadComplete(const LRHandler<LRLoadCompleteArgs>& handler) = 0;
  virtual void AddLRError(const LRHandler<LRErrorArgs>& handler) = 0;
  virtual void RemoveLRError(const LRHandler<LRErrorArgs>& handler) = 0;
  /// The package this helper is obtaining right now, completed at once, or null.
  virtual Ref<Object> GetAssetBunleImmediate() = 0;
  /// Starts loading `assetName` from the package `resource` (typed by `assetType` when given), or
  /// the scene of that asset name additively; the outcome arrives as an event in a later frame.
  virtual void LoadAsset(const Ref<Object>& resource, const std::string& assetName, const hull::Type* assetType,
                         bool isScene) = 0;
  /// The same at once: the asset, a new scene placeholder, or null after raising the error event.
  virtual Ref<Object> LoadAssetSync(const Ref<Object>& resource, const std::string& assetName,
                                    const hull::Type* assetType, bool isScene) = 0;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  /// Forgets the load in hand.
  virtual void Reset() = 0;
};

/// What every helper shares: the asset request and the scene load in hand, and the three events.
class LoadResourceAgentHelperBase : public INewLoadResourceAgentHelper {
 public:
  ~LoadResourceAgentHelperBase() override;

  void AddLRUpdate(const LRHandler<LRUpdateArgs>& handler) override { m_LRUpdate += handler; }
  void RemoveLRUpdate(const LRHandler<LRUpdateArgs>& handler) override { m_LRUpdate -= handler; }
  void AddLRLoadComplete(const LRHandler<LRLoadCompleteArgs>& handler) override { m_LRLoadComplete += handler; }
  void RemoveLRLoadComplete(const LRHandler<LRLoadCompleteArgs>& handler) override { m_LRLoadComplete -= handler; }
  void AddLRError(const LRHandler<LRErrorArgs>& handler) override { m_LRError += handler; }
  void RemoveLRError(const LRHandler<LRErrorArgs>& handler) override { m_LRError -= handler; }

  /// Without a handler on each of the three events, only warns "Load resource agent helper handler
  /// is invalid.". Errors go to the error event: TypeError when `resource` is no package, AssetError
  /// for an empty asset name or an invalid scene name.
  void LoadAsset(const Ref<Object>& resource, const std::string& assetName, const hull::Type* assetType,
                 bool isScene) override;
  Ref<Object> LoadAssetSync(const Ref<Object>& resource, const std::string& assetName, const hull::Type* assetType,
                            bool isScene) override;
  /// Polls the asset request, then the scene load.
  void Update(float elapseSeconds, float realElapseSeconds) override;
  void Reset() override;
  /// The first call runs OnDispose(true); later ones do nothing.
  void Dispose();
  bool Disposed() const { return m_Disposed; }

  const std::string& AssetName() const { return m_AssetName; }
  float LastProgress() const { return m_LastProgress; }

 protected:
  LoadResourceAgentHelperBase() = default;

  virtual void OnReset() {}
  virtual void OnDispose(bool /*disposing*/) {}

  bool HasHandlers() const { return !m_LRUpdate.Empty() && !m_LRLoadComplete.Empty() && !m_LRError.Empty(); }
  void RaiseUpdate(LoadResourceProgress type, float progress);
  void RaiseLoadComplete(const Ref<Object>& asset);
  void RaiseError(LoadResourceStatus status, const std::string& errorMessage, const std::string& damage = {});
  /// Raises an event of a concrete helper with a pooled record, released after the handlers.
  template <class Args>
  void Raise(const Multicast<void(INewLoadResourceAgentHelper&, Args&)>& handlers, const Ref<Args>& args);
  /// The asset request's loaded object when it is a package; for GetAssetBunleImmediate.
  Ref<Object> RequestedPackage() const;
  void SetLastProgress(float value) { m_LastProgress = value; }

 private:
  Ref<engine::AssetPackageRequest> AssetBundleRequest;
  Ref<engine::AsyncOperation> m_AsyncOperation;
  std::string m_AssetName;
  // The engine scene being loaded, so that a load given up can be undone when it lands.
  std::string m_LoadingSceneName;
  bool m_Disposed = false;
  float m_LastProgress = 0;
  Multicast<void(INewLoadResourceAgentHelper&, LRUpdateArgs&)> m_LRUpdate;
  Multicast<void(INewLoadResourceAgentHelper&, LRLoadCompleteArgs&)> m_LRLoadComplete;
  Multicast<void(INewLoadResourceAgentHelper&, LRErrorArgs&)> m_LRError;
};

/// The scene name of a scene asset name: the text between its last "/" and its last ".", or empty
/// when the last "/" is at the start or missing, or no "." follows it.
std::string SceneNameOf(const std::string& sceneAssetName);

}  // namespace hull

#include "hull/core/reference/ReferencePool.h"

namespace hull {

template <class Args>
void LoadResourceAgentHelperBase::Raise(const Multicast<void(INewLoadResourceAgentHelper&, Args&)>& handlers,
                                        const Ref<Args>& args) {
  struct ReleaseOnExit {
    const Ref<Args>& args;
    ~ReleaseOnExit() { ReferencePool::Release(args); }
  } release{args};
  handlers.InvokeIfAny(*this, *args);
}

}  // namespace hull
