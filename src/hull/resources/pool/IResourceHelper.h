#pragma once

#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"

namespace hull {

/// The controller's helper as the pooled asset and package objects use it: the last step of
/// freeing what a pool lets go. Main thread only.
class IResourceHelper {
 public:
  virtual ~IResourceHelper() = default;

  /// Frees a loaded thing that no pool holds any more. A package is unloaded together with every
  /// asset loaded from it; what the helper does not know how to free is left to the engine.
  virtual void Release(const Ref<Object>& objectToRelease) = 0;
};

}  // namespace hull
