/*
 * Keeps a loaded package from being released while other live packages need it, through a count
 * per package in the loader's shared tables. AddDependencyResource raises the count of a needed
 * package, CustomCanReleaseFlag refuses release while the package's own count is above zero, and
 * Release lowers what was raised before handing the target to the helper. The loader is reached
 * weakly, so each step first checks that it still exists.
 */
#include "hull/resources/pool/ResourceObject.h"

#include <algorithm>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/core/reference/ReferencePool.h"

namespace hull {

Ref<ResourceObject> ResourceObject::Create(const std::string& name, const Ref<Object>& target,
                                           const Ref<IResourceHelper>& resourceHelper,
                                           const Ref<ResourceLoaderTables>& resourceLoader) {
  if (!resourceHelper) throw NullError("Resource helper is invalid.");
  if (!resourceLoader) throw NullError("Resource loader is invalid.");
  // Checked here as well as in the base, so that a refused object is not lost to the reference pool.
  if (!target) throw NullError(Format("Target '{0}' is invalid.", name));

  Ref<ResourceObject> resourceObject = ReferencePool::Acquire<ResourceObject>();
  resourceObject->Initialize(name, target);
  resourceObject->m_ResourceHelper = resourceHelper;
  resourceObject->m_ResourceLoader = resourceLoader;
  return resourceObject;
}

void ResourceObject::AddDependencyResource(const Ref<Object>& dependencyResource) {
  if (!dependencyResource) throw NullError("Dependency resource is invalid.");
  // Each needed package is counted once per dependant, because Release lowers it once per list
  // entry. A second count for a duplicate would never be taken back and would block the release of
  // that package.
  if (std::find(m_DependencyResources.begin(), m_DependencyResources.end(), dependencyResource) !=
      m_DependencyResources.end()) {
    return;
  }
  Ref<ResourceLoaderTables> loader = m_ResourceLoader.lock();
  if (!loader) throw InvalidOperationError("Resource loader is invalid.");
  ++loader->ResourceDependencyCount[dependencyResource];
  m_DependencyResources.push_back(dependencyResource);
}

bool ResourceObject::CustomCanReleaseFlag() const {
  if (!ObjectBase::CustomCanReleaseFlag()) return false;
  Ref<ResourceLoaderTables> loader = m_ResourceLoader.lock();
  if (!loader) return true;
  // A missing entry and a zero both mean no dependants. If two packages need this one its count is
  // 2; releasing them takes it to 1, then 0, and only then can it go. The entry stays at 0 until
  // this package is itself released.
  auto found = loader->ResourceDependencyCount.find(Target());
  return found == loader->ResourceDependencyCount.end() || found->second <= 0;
}

void ResourceObject::Clear() {
  ObjectBase::Clear();
  m_DependencyResources.clear();
  m_ResourceHelper = nullptr;
  m_ResourceLoader.reset();
}

void ResourceObject::Release(bool isShutdown) {
  Ref<ResourceLoaderTables> loader = m_ResourceLoader.lock();
  // Local references keep the target and helper alive to the last line, whatever happens to the
  // table entry or this object's fields on the way.
  Ref<Object> target = Target();
  Ref<IResourceHelper> helper = m_ResourceHelper;
  if (loader) {
    ResourceLoaderTables::CountMap& counts = loader->ResourceDependencyCount;
    if (!isShutdown) {
      auto own = counts.find(target);
      if (own != counts.end() && own->second > 0) {
        throw InvalidOperationError(
            Format("Resource target '{0}' reference count is '{1}' larger than 0.", Name(), own->second));
      }
      // All are checked before any is lowered, so that damaged counts are not damaged further.
      for (const Ref<Object>& dependency : m_DependencyResources) {
        if (!counts.contains(dependency)) {
          throw InvalidOperationError(
              Format("Resource target '{0}' dependency asset reference count is invalid.", Name()));
        }
      }
      for (const Ref<Object>& dependency : m_DependencyResources) --counts[dependency];
    }
    // Done at a shutdown too, since the map key holds a reference to the package. Counts are not
    // tested then, so packages can go in any order.
    counts.erase(target);
  }
  // Runs even when the loader is gone: the tables are then skipped, but the package still has to
  // be freed.
  helper->Release(target);
}

}  // namespace hull
