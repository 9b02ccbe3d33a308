#pragma once

#include <cstdint>

#include "hull/engine/scene/Behaviour.h"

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

  static void Register(TypeBuilder<Renderer>& type);

 private:
  std::int32_t sortingOrder_ = 0;
};

}  // namespace hull::engine
