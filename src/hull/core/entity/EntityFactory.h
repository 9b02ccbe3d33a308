#pragma once

#include "hull/base/memory/Ref.h"
#include "hull/base/reflect/Type.h"
#include "hull/core/entity/IEntity.h"

namespace hull {

/// Makes entities by type, from the reference pool or by construction. What it returns is not
/// initialised.
class EntityFactory {
 public:
  EntityFactory() = delete;

  /// A pooled object of `type` (reused or new) when `isFromPool`, else one made by the type's
  /// parameterless constructor; with `IsFromPool` set to match and `IsDispose` false. A reused one
  /// starts with no parent and no children. Throws InvalidOperationError for a type that can't be
  /// made and CastError for one that is not an entity.
  static Ref<IEntity> Create(const Type& type, bool isFromPool);
  template <class T>
  static Ref<T> Create(bool isFromPool) {
    return Cast<T>(Create(Type::Of<T>(), isFromPool));
  }
};

}  // namespace hull
