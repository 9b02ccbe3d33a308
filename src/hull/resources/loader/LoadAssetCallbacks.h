#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/error/Error.h"
#include "hull/base/memory/Ref.h"
#include "hull/resources/catalogue/ResourceInfo.h"

namespace hull {

/// A load request refused at once, without a failure callback to tell.
HULL_DECLARE_ERROR(ResourceLoadError, Error)

/// Why a load failed, as its failure callback is told.
enum class LoadResourceStatus : std::int32_t {
  Success = 0,
  /// The asset or scene, or its package, is not in the catalogue when the request is made.
  NotReady = 1,
  /// The package could not be read or opened.
  NotExist = 2,
  /// A dependency asset is not in the catalogue, or its load failed.
  DependencyError = 3,
  /// What the asset was to be loaded from is not a package.
  TypeError = 4,
  /// Loading the asset or scene from its package failed, or the scene name is invalid.
  AssetError = 5,
};

/// The stage a progress report is about.
enum class LoadResourceProgress : std::int32_t {
  Unknown = 0,
  ReadResource = 1,
  LoadResource = 2,
  LoadAsset = 3,
  LoadScene = 4,
};

/// The enumerator's name ("NotExist"), or its number for a value without one.
std::string ToString(LoadResourceStatus status);

/// `userData` is whatever the caller passed with the request, handed back untouched.
template <class T>
using LoadAssetSuccessCallback =
    Delegate<void(const std::string& assetName, const Ref<T>& asset, float duration, const std::any& userData)>;
using LoadAssetFailureCallback = Delegate<void(const std::string& assetName, LoadResourceStatus status,
                                               const std::string& errorMessage, const std::any& userData)>;
using LoadAssetUpdateCallback = Delegate<void(const std::string& assetName, float progress, const std::any& userData)>;
using LoadAssetDependencyAssetCallback =
    Delegate<void(const std::string& assetName, const std::string& dependencyAssetName, std::int32_t loadedCount,
                  std::int32_t totalCount, const std::any& userData)>;
using LoadSceneSuccessCallback =
    Delegate<void(const std::string& sceneAssetName, float duration, const std::any& userData)>;
using LoadSceneFailureCallback = Delegate<void(const std::string& sceneAssetName, LoadResourceStatus status,
                                               const std::string& errorMessage, const std::any& userData)>;
using LoadSceneUpdateCallback =
    Delegate<void(const std::string& sceneAssetName, float progress, const std::any& userData)>;
using LoadSceneDependencyAssetCallback =
    Delegate<void(const std::string& sceneAssetName, const std::string& dependencyAssetName, std::int32_t loadedCount,
                  std::int32_t totalCount, const std::any& userData)>;
using UnloadSceneSuccessCallback = Delegate<void(const std::string& sceneAssetName, const std::any& userData)>;
using UnloadSceneFailureCallback = Delegate<void(const std::string& sceneAssetName, const std::any& userData)>;

/// Undoes a package's mask: given the package's catalogue values and its file bytes, returns the
/// bytes to open (the same buffer, changed in place, for the masked load types).
using DecryptResourceCallback = Delegate<std::vector<std::byte>(
    const std::string& name, const std::optional<std::string>& variant, std::int32_t loadType, std::int32_t length,
    std::int32_t hashCode, ResourceState storageInReadOnly, std::vector<std::byte> bytes)>;

/// What a caller wants to hear of one asset load; made by the caller and only read by the loader.
/// An empty success callback means the success is not reported.
template <class T>
class LoadAssetCallbacks {
 public:
  explicit LoadAssetCallbacks(hull::LoadAssetSuccessCallback<T> success) : success_(std::move(success)) {}
  LoadAssetCallbacks(hull::LoadAssetSuccessCallback<T> success, hull::LoadAssetFailureCallback failure)
      : success_(std::move(success)), failure_(std::move(failure)) {}
  LoadAssetCallbacks(hull::LoadAssetSuccessCallback<T> success, hull::LoadAssetUpdateCallback update)
      : success_(std::move(success)), update_(std::move(update)) {}
  LoadAssetCallbacks(hull::LoadAssetSuccessCallback<T> success, hull::LoadAssetDependencyAssetCallback dependency)
      : success_(std::move(success)), dependency_(std::move(dependency)) {}
  LoadAssetCallbacks(hull::LoadAssetSuccessCallback<T> success, hull::LoadAssetFailureCallback failure,
                     hull::LoadAssetUpdateCallback update)
      : success_(std::move(success)), failure_(std::move(failure)), update_(std::move(update)) {}
  LoadAssetCallbacks(hull::LoadAssetSuccessCallback<T> success, hull::LoadAssetFailureCallback failure,
                     hull::LoadAssetDependencyAssetCallback dependency)
      : success_(std::move(success)), failure_(std::move(failure)), dependency_(std::move(dependency)) {}
  LoadAssetCallbacks(hull::LoadAssetSuccessCallback<T> success, hull::LoadAssetFailureCallback failure,
                     hull::LoadAssetUpdateCallback update, hull::LoadAssetDependencyAssetCallback dependency)
      : success_(std::move(success)),
        failure_(std::move(failure)),
        update_(std::move(update)),
        dependency_(std::move(dependency)) {}

  const hull::LoadAssetSuccessCallback<T>& LoadAssetSuccessCallback() const { return success_; }
  const hull::LoadAssetFailureCallback& LoadAssetFailureCallback() const { return failure_; }
  const hull::LoadAssetUpdateCallback& LoadAssetUpdateCallback() const { return update_; }
  const hull::LoadAssetDependencyAssetCallback& LoadAssetDependencyAssetCallback() const { return dependency_; }

 private:
  hull::LoadAssetSuccessCallback<T> success_;
  hull::LoadAssetFailureCallback failure_;
  hull::LoadAssetUpdateCallback update_;
  hull::LoadAssetDependencyAssetCallback dependency_;
};

/// What a caller wants to hear of one scene load. Throws NullError "Load scene success callback is
/// invalid." for an empty success callback.
class LoadSceneCallbacks {
 public:
  explicit LoadSceneCallbacks(hull::LoadSceneSuccessCallback success)
      : LoadSceneCallbacks(std::move(success), {}, {}, {}) {}
  LoadSceneCallbacks(hull::LoadSceneSuccessCallback success, hull::LoadSceneFailureCallback failure)
      : LoadSceneCallbacks(std::move(success), std::move(failure), {}, {}) {}
  LoadSceneCallbacks(hull::LoadSceneSuccessCallback success, hull::LoadSceneUpdateCallback update)
      : LoadSceneCallbacks(std::move(success), {}, std::move(update), {}) {}
  LoadSceneCallbacks(hull::LoadSceneSuccessCallback success, hull::LoadSceneDependencyAssetCallback dependency)
      : LoadSceneCallbacks(std::move(success), {}, {}, std::move(dependency)) {}
  LoadSceneCallbacks(hull::LoadSceneSuccessCallback success, hull::LoadSceneFailureCallback failure,
                     hull::LoadSceneUpdateCallback update)
      : LoadSceneCallbacks(std::move(success), std::move(failure), std::move(update), {}) {}
  LoadSceneCallbacks(hull::LoadSceneSuccessCallback success, hull::LoadSceneFailureCallback failure,
                     hull::LoadSceneDependencyAssetCallback dependency)
      : LoadSceneCallbacks(std::move(success), std::move(failure), {}, std::move(dependency)) {}
  LoadSceneCallbacks(hull::LoadSceneSuccessCallback success, hull::LoadSceneFailureCallback failure,
                     hull::LoadSceneUpdateCallback update, hull::LoadSceneDependencyAssetCallback dependency)
      : success_(std::move(success)),
        failure_(std::move(failure)),
        update_(std::move(update)),
        dependency_(std::move(dependency)) {
    if (!success_) throw NullError("Load scene success callback is invalid.");
  }

  const hull::LoadSceneSuccessCallback& LoadSceneSuccessCallback() const { return success_; }
  const hull::LoadSceneFailureCallback& LoadSceneFailureCallback() const { return failure_; }
  const hull::LoadSceneUpdateCallback& LoadSceneUpdateCallback() const { return update_; }
  const hull::LoadSceneDependencyAssetCallback& LoadSceneDependencyAssetCallback() const { return dependency_; }

 private:
  hull::LoadSceneSuccessCallback success_;
  hull::LoadSceneFailureCallback failure_;
  hull::LoadSceneUpdateCallback update_;
  hull::LoadSceneDependencyAssetCallback dependency_;
};

/// What a caller wants to hear of one scene unload. Throws NullError "Unload scene success callback
/// is invalid." for an empty success callback.
class UnloadSceneCallbacks {
 public:
  explicit UnloadSceneCallbacks(hull::UnloadSceneSuccessCallback success)
      : UnloadSceneCallbacks(std::move(success), {}) {}
  UnloadSceneCallbacks(hull::UnloadSceneSuccessCallback success, hull::UnloadSceneFailureCallback failure)
      : success_(std::move(success)), failure_(std::move(failure)) {
    if (!success_) throw NullError("Unload scene success callback is invalid.");
  }

  const hull::UnloadSceneSuccessCallback& UnloadSceneSuccessCallback() const { return success_; }
  const hull::UnloadSceneFailureCallback& UnloadSceneFailureCallback() const { return failure_; }

 private:
  hull::UnloadSceneSuccessCallback success_;
  hull::UnloadSceneFailureCallback failure_;
};

}  // namespace hull
