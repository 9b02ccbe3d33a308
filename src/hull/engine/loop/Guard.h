#pragma once

#include <exception>
#include <string>
#include <utility>

namespace hull::engine {

/// Writes "<what> failed: <error>" to the engine log at error severity.
void LogFailure(const std::string& what, const char* error);

/// Calls `action`. What it throws is logged, with the text `describe()` gives, and swallowed: the
/// caller goes on. `describe` runs only on failure. Returns whether `action` ran to its end.
template <class F, class D>
bool RunGuarded(F&& action, D&& describe) {
  try {
    std::forward<F>(action)();
    return true;
  } catch (const std::exception& error) {
    LogFailure(describe(), error.what());
  } catch (...) {
    LogFailure(describe(), "an unknown exception");
  }
  return false;
}

}  // namespace hull::engine
