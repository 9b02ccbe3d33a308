#include "hull/engine/loop/Guard.h"

#include "hull/engine/log/Log.h"

namespace hull::engine {

void LogFailure(const std::string& what, const char* error) {
  Log::Error(what + " failed: " + error);
}

}  // namespace hull::engine
