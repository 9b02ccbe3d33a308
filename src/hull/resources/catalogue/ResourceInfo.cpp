#include "hull/resources/catalogue/ResourceInfo.h"

#include "hull/base/reflect/TypeBuilder.h"

namespace hull {

HULL_REGISTER_ENUM(LoadType, LoadFromFile, LoadFromMemory, LoadFromMemoryAndQuickDecrypt, LoadFromMemoryAndDecrypt);
HULL_REGISTER_ENUM(ResourceState, NotInLocal, InReadOnly, InReadWrite);

}  // namespace hull
