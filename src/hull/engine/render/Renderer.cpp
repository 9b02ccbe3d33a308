/*
 * Registers a renderer's sorting order and material as reflected fields on top of Behaviour; the
 * property block is not registered.
 */
#include "hull/engine/render/Renderer.h"

#include "hull/base/reflect/TypeBuilder.h"

namespace hull::engine {

void Renderer::Register(TypeBuilder<Renderer>& type) {
  type.Base<Behaviour>().Field("SortingOrder", &Renderer::sortingOrder_).Field("Material", &Renderer::material_);
}

HULL_REGISTER_TYPE(Renderer) {
  Renderer::Register(type);
}

}  // namespace hull::engine
