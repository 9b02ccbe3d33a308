/*
 * Refuses a null inner system at construction, so the forwarding members can dereference it
 * without a test.
 */
#include "hull/engine/files/ForwardingFileSystem.h"

#include "hull/base/error/Error.h"

namespace hull::engine {

ForwardingFileSystem::ForwardingFileSystem(Ref<IFileSystem> inner) : inner_(std::move(inner)) {
  if (!inner_) throw NullError("Inner file system is null.");
}

}  // namespace hull::engine
