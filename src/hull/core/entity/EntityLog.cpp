/*
 * Copies each message into a std::string behind the "Default: " prefix and hands it to the engine
 * log.
 */
#include "hull/core/entity/EntityLog.h"

#include <string>

#include "hull/engine/log/Log.h"

namespace hull::detail {

void EntityLogError(std::string_view message) {
  engine::Log::Error("Default: " + std::string(message));
}

void EntityLogWarning(std::string_view message) {
  engine::Log::Warning("Default: " + std::string(message));
}

}  // namespace hull::detail
