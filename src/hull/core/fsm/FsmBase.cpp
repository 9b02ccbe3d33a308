#include "hull/core/fsm/FsmBase.h"

#include "hull/core/collections/TypeNamePair.h"

namespace hull {

std::string FsmBase::FullName() const {
  return TypeNamePair(OwnerType(), Name()).ToString();
}

}  // namespace hull
