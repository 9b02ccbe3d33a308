#pragma once

#include "hull/base/memory/Ref.h"
#include "hull/core/entity/World.h"

namespace hull {

/// The world at the root of every framework service. The launcher makes it first thing; every
/// singleton entity attaches to it. Main thread only.
class ServiceEntity : public World {
 public:
  /// The current service world, or null before CreateBaseServiceEntity.
  static Ref<ServiceEntity> Instance();
  /// Makes and initialises a new service world and makes it the current one. An earlier one is
  /// neither destroyed nor disposed: it keeps its children and still receives frame calls.
  static void CreateBaseServiceEntity();
  /// The shut-down pass of every world, not only of this one.
  void ShutDown();
};

}  // namespace hull
