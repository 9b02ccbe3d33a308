#pragma once

#include <any>
#include <cstddef>
#include <span>
#include <string>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"
#include "hull/core/strings/StringHelper.h"

namespace hull {

class UnloadSceneCallbacks;

/// The outcome of reading a whole file: its address, the bytes received and the error text, which
/// is missing on success.
using LoadBytesCallback =
    Delegate<void(const std::string& fileUri, std::span<const std::byte> bytes, NullableText errorMessage)>;

/// The engine services a resource controller and its pooled objects use. The resource service
/// gives one to every controller. Main thread only.
class IResourceHelper {
 public:
  virtual ~IResourceHelper() = default;

  /// Reads the whole file at `fileUri` (a web address, or "file://" for a local file); the callback,
  /// when given, hears the outcome in a later frame.
  virtual void LoadBytes(const std::string& fileUri, const LoadBytesCallback& loadBytesCallback) = 0;
  /// Unloads the engine scene of a scene asset name; the callbacks (which may be null) hear how it
  /// went.
  virtual void UnloadScene(const std::string& sceneAssetName, const Ref<UnloadSceneCallbacks>& unloadSceneCallbacks,
                           const std::any& userData) = 0;
  /// Frees a loaded thing that no pool holds any more. A package is unloaded together with every
  /// asset loaded from it; what the helper does not know how to free is left to the engine.
  virtual void Release(const Ref<Object>& objectToRelease) = 0;
};

}  // namespace hull
