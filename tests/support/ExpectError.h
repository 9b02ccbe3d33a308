#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hull/base/error/Error.h"

namespace hull::test {

/// Fails the test unless `call` throws an E whose message is exactly `message`.
template <class E = Error>
void ExpectError(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "expected \"" << message << "\"";
  } catch (const E& error) {
    EXPECT_EQ(error.what(), message);
  }
}

}  // namespace hull::test
