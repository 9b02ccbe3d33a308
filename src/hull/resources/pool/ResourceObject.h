#pragma once

#include <string>
#include <vector>

#include "hull/base/memory/Ref.h"
#include "hull/core/objectpool/ObjectBase.h"
#include "hull/resources/pool/IResourceHelper.h"
#include "hull/resources/pool/ResourceLoaderTables.h"

namespace hull {

/// A loaded package as the resource pool keeps it, pooled under its name without variant. It
/// counts as a dependant of each package its assets need, so that none of them is released first;
/// it does not hold spawns of them. Taken from and returned to the reference pool; the resource
/// pool owns it meanwhile. Main thread only.
class ResourceObject final : public ObjectBase {
 public:
  /// A ready object, not yet in a pool: the caller registers it spawned at once. Throws NullError
  /// "Resource helper is invalid.", "Resource loader is invalid." or "Target '{0}' is invalid.".
  static Ref<ResourceObject> Create(const std::string& name, const Ref<Object>& target,
                                    const Ref<IResourceHelper>& resourceHelper,
                                    const Ref<ResourceLoaderTables>& resourceLoader);

  /// Records that this package needs another loaded one; a package already recorded is ignored.
  /// Throws NullError "Dependency resource is invalid." for null.
  void AddDependencyResource(const Ref<Object>& dependencyResource);

  /// False while a live package depends on this one.
  bool CustomCanReleaseFlag() const override;
  void Clear() override;

 protected:
  /// Lowers the count of each package this one needs, drops the loader's entry for the target and
  /// hands it to the helper, which unloads it with its assets. Outside a shutdown, throws
  /// InvalidOperationError, changing nothing, when the counts were damaged: a live dependant
  /// remains, or a needed package has no count. At a shutdown no count is tested or lowered.
  void Release(bool isShutdown) override;

 private:
  std::vector<Ref<Object>> m_DependencyResources;
  Ref<IResourceHelper> m_ResourceHelper;
  WeakRef<ResourceLoaderTables> m_ResourceLoader;
};

}  // namespace hull
