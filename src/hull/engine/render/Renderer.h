#pragma once

#include <cstdint>

#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/ui/graphics/Material.h"

namespace hull {
template <class T>
class TypeBuilder;
}

namespace hull::engine {

/// Base of the components that draw their object into the world (as opposed to the user
/// interface's graphics). Renderers draw in their sorting order, low first; a disabled one draws
/// nothing.
class Renderer : public Behaviour {
 public:
  std::int32_t SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(std::int32_t order) { sortingOrder_ = order; }

  /// The material drawn with, shared with whatever else uses it; null for the default look.
  const Ref<engine::Material>& SharedMaterial() const { return material_; }
  void SetSharedMaterial(Ref<engine::Material> material) { material_ = std::move(material); }

  /// Copies the values laid over the material for this renderer into `block` (empty when none).
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock_; }
  /// Replaces them with a copy of `block`.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
  bool HasPropertyBlock() const { return !propertyBlock_.IsEmpty(); }

  static void Register(TypeBuilder<Renderer>& type);

 private:
  std::int32_t sortingOrder_ = 0;
  Ref<engine::Material> material_;
  MaterialPropertyBlock propertyBlock_;
};

}  // namespace hull::engine
