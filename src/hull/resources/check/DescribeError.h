#pragma once

#include <exception>
#include <string>

namespace hull {

/// The message of `error` followed by those of the exceptions nested in it, each after ": ", as a
/// check reports why a file was refused. A nested cause that is no std::exception ends the text.
inline std::string DescribeError(const std::exception& error) {
  std::string text = error.what();
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    text += ": " + DescribeError(inner);
  } catch (...) {
  }
  return text;
}

}  // namespace hull
