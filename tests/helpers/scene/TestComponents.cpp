/*
 * Registers four scene test components for reflection, naming for each one the component base that
 * its C++ class derives from.
 */
#include "helpers/scene/TestComponents.h"

#include "hull/base/reflect/TypeBuilder.h"

namespace hull::helpertest {

HULL_REGISTER_TYPE(Counter) {
  type.Base<engine::Behaviour>();
}
HULL_REGISTER_TYPE(Target) {
  type.Base<engine::Behaviour>();
}
HULL_REGISTER_TYPE(Armour) {
  type.Base<Target>();
}
HULL_REGISTER_TYPE(Plain) {
  type.Base<engine::Behaviour>();
}

}  // namespace hull::helpertest
