#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Object.h"
#include "hull/core/objectpool/ObjectPoolBase.h"

namespace hull {

class AssetObject;
class ResourceObject;

/// The bookkeeping a resource loader keeps for the assets and packages it pools, shared with the
/// pooled objects, which keep it up to date as they are made and released. Every map is keyed by
/// the identity of the loaded thing and holds it while it has an entry. The loader derives from
/// this and is held by `Ref`; the objects reach it weakly. Main thread only.
class ResourceLoaderTables {
 public:
  using CountMap = std::unordered_map<Ref<Object>, std::int32_t>;

  ResourceLoaderTables() = default;
  ResourceLoaderTables(const ResourceLoaderTables&) = delete;
  ResourceLoaderTables& operator=(const ResourceLoaderTables&) = delete;
  virtual ~ResourceLoaderTables() = default;

  /// A loaded asset to the number of live asset objects that list it as a dependency.
  CountMap AssetDependencyCount;
  /// A loaded asset (or scene placeholder) to the package it was loaded from.
  std::unordered_map<Ref<Object>, Ref<Object>> AssetToResourceMap;
  /// A loaded package to the number of live package objects that list it as a dependency.
  CountMap ResourceDependencyCount;

  /// The pool of loaded assets; null until the loader has made its pools.
  const Ref<IObjectPool<AssetObject>>& AssetPool() const { return m_AssetPool; }
  void SetAssetPool(Ref<IObjectPool<AssetObject>> pool) { m_AssetPool = std::move(pool); }
  /// The pool of loaded packages; null until the loader has made its pools.
  const Ref<IObjectPool<ResourceObject>>& ResourcePool() const { return m_ResourcePool; }
  void SetResourcePool(Ref<IObjectPool<ResourceObject>> pool) { m_ResourcePool = std::move(pool); }

 private:
  Ref<IObjectPool<AssetObject>> m_AssetPool;
  Ref<IObjectPool<ResourceObject>> m_ResourcePool;
};

}  // namespace hull
