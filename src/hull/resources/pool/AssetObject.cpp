#include "hull/resources/pool/AssetObject.h"

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/core/reference/ReferencePool.h"
#include "hull/resources/pool/ResourceObject.h"

namespace hull {

Ref<AssetObject> AssetObject::Create(const std::string& name, const Ref<Object>& target,
                                     const std::vector<Ref<Object>>& dependencyAssets, const Ref<Object>& resource,
                                     const Ref<IResourceHelper>& resourceHelper,
                                     const Ref<ResourceLoaderTables>& resourceLoader) {
  for (const Ref<Object>& dependency : dependencyAssets) {
    if (!dependency) throw NullError("Dependency assets is invalid.");
  }
  if (!resource) throw NullError("Resource is invalid.");
  if (!resourceHelper) throw NullError("Resource helper is invalid.");
  if (!resourceLoader) throw NullError("Resource loader is invalid.");
  // Checked here as well as in the base, so that a refused object is not lost to the reference pool.
  if (!target) throw NullError(Format("Target '{0}' is invalid.", name));

  Ref<AssetObject> assetObject = ReferencePool::Acquire<AssetObject>();
  assetObject->Initialize(name, target);
  assetObject->m_DependencyAssets = dependencyAssets;
  assetObject->m_Resource = resource;
  assetObject->m_ResourceHelper = resourceHelper;
  assetObject->m_ResourceLoader = resourceLoader;
  for (const Ref<Object>& dependency : dependencyAssets) ++resourceLoader->AssetDependencyCount[dependency];
  return assetObject;
}

bool AssetObject::CustomCanReleaseFlag() const {
  if (!ObjectBase::CustomCanReleaseFlag()) return false;
  Ref<ResourceLoaderTables> loader = m_ResourceLoader.lock();
  if (!loader) return true;
  auto found = loader->AssetDependencyCount.find(Target());
  return found == loader->AssetDependencyCount.end() || found->second <= 0;
}

void AssetObject::Clear() {
  ObjectBase::Clear();
  m_DependencyAssets.clear();
  m_Resource = nullptr;
  m_ResourceHelper = nullptr;
  m_ResourceLoader.reset();
}

void AssetObject::OnUnspawn() {
  ObjectBase::OnUnspawn();
  Ref<ResourceLoaderTables> loader = m_ResourceLoader.lock();
  if (!loader || !loader->AssetPool()) return;
  // Through copies: giving a dependency back may run a release pass of the pool.
  Ref<IObjectPool<AssetObject>> pool = loader->AssetPool();
  const std::vector<Ref<Object>> dependencies = m_DependencyAssets;
  for (const Ref<Object>& dependency : dependencies) pool->Unspawn(dependency);
}

void AssetObject::Release(bool isShutdown) {
  // A helper call may reach back into the loader; keep everything this needs alive until the end.
  Ref<ResourceLoaderTables> loader = m_ResourceLoader.lock();
  Ref<Object> target = Target();
  Ref<IResourceHelper> helper = m_ResourceHelper;
  if (loader) {
    if (!isShutdown) {
      ResourceLoaderTables::CountMap& counts = loader->AssetDependencyCount;
      auto own = counts.find(target);
      if (own != counts.end() && own->second > 0) {
        throw InvalidOperationError(
            Format("Asset target '{0}' reference count is '{1}' larger than 0.", Name(), own->second));
      }
      // All are checked before any is lowered, so that damaged counts are not damaged further.
      for (const Ref<Object>& dependency : m_DependencyAssets) {
        if (!counts.contains(dependency)) {
          throw InvalidOperationError(
              Format("Asset target '{0}' dependency asset reference count is invalid.", Name()));
        }
      }
      for (const Ref<Object>& dependency : m_DependencyAssets) --counts[dependency];
      if (Ref<IObjectPool<ResourceObject>> pool = loader->ResourcePool()) pool->Unspawn(m_Resource);
    }
    loader->AssetDependencyCount.erase(target);
    loader->AssetToResourceMap.erase(target);
  }
  helper->Release(target);
}

}  // namespace hull
