/*
 * Spells a pool's full name through TypeNamePair, the registry's key type.
 */
#include "hull/core/objectpool/ObjectPoolBase.h"

#include "hull/core/collections/TypeNamePair.h"

namespace hull {

std::string ObjectPoolBase::FullName() const {
  return TypeNamePair(ObjectType(), Name()).ToString();
}

}  // namespace hull
