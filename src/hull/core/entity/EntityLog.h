#pragma once

#include <string_view>

namespace hull::detail {

// The entity tree's two log lines, written as the framework log writes a message with the
// default tag.
void EntityLogError(std::string_view message);
void EntityLogWarning(std::string_view message);

}  // namespace hull::detail
