#pragma once

#include <string>
#include <vector>

#include "hull/base/memory/Ref.h"
#include "hull/core/objectpool/ObjectBase.h"
#include "hull/resources/pool/IResourceHelper.h"
#include "hull/resources/pool/ResourceLoaderTables.h"

namespace hull {

/// A loaded asset (or a scene's placeholder) as the asset pool keeps it, pooled under the asset's
/// full name. While it lives it counts as a dependant of each of its dependency assets, so that
/// none of them is released first, and it holds one spawn of its package in the resource pool,
/// given back when it is released. Taken from and returned to the reference pool; the asset pool
/// owns it meanwhile. Main thread only.
class AssetObject final : public ObjectBase {
 public:
  /// A ready object, not yet in a pool: the caller registers it spawned at once. Throws NullError
  /// "Dependency assets is invalid." when an entry of `dependencyAssets` is null, then "Resource is
  /// invalid.", "Resource helper is invalid." and "Resource loader is invalid." for the others
  /// that are null, and "Target '{0}' is invalid." for a null target; nothing changes then.
  /// `dependencyAssets` are the loaded dependencies in the order of the asset's dependency names.
  static Ref<AssetObject> Create(const std::string& name, const Ref<Object>& target,
                                 const std::vector<Ref<Object>>& dependencyAssets, const Ref<Object>& resource,
                                 const Ref<IResourceHelper>& resourceHelper,
                                 const Ref<ResourceLoaderTables>& resourceLoader);

  /// False while a live asset depends on this one.
  bool CustomCanReleaseFlag() const override;
  void Clear() override;

 protected:
  /// Gives back one spawn of each dependency asset, in order: the load that handed this asset out
  /// took one of each.
  void OnUnspawn() override;
  /// Undoes the counts and the package hold, drops the loader's entries for the target and hands it
  /// to the helper. Outside a shutdown, throws InvalidOperationError, changing nothing, when the
  /// counts were damaged: a live dependant remains, or a dependency has no count. At a shutdown no
  /// count is tested or lowered and no package is given back.
  void Release(bool isShutdown) override;

 private:
  std::vector<Ref<Object>> m_DependencyAssets;
  Ref<Object> m_Resource;
  Ref<IResourceHelper> m_ResourceHelper;
  WeakRef<ResourceLoaderTables> m_ResourceLoader;
};

}  // namespace hull
