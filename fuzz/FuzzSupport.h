#pragma once
// Shared by the fuzz programs: a quiet engine, and the rule that only a reader's own documented
// errors may leave it. Any other exception aborts, so that the fuzzer keeps the input as a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "hull/base/error/Error.h"

namespace hull::fuzz {

/// Sets up the engine once per process: console log off, a save key for the stored-text cipher.
void Prepare();
/// Clears the global store between inputs, so that one input can't change how the next is read.
void Reset();

inline std::span<const std::byte> Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const std::byte*>(data), size};
}
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void Finding(const char* kind, const char* what) {
  std::fprintf(stderr, "FUZZ FINDING: %s: %s\n", kind, what);
  std::fflush(stderr);
  std::abort();
}

/// Runs `read`; an exception of one of the `Accepted` types is the reader refusing bad input and
/// passes, any other exception is a finding.
template <class... Accepted, class F>
void Expect(F&& read) {
  try {
    read();
  } catch (const std::exception& error) {
    if ((... || (dynamic_cast<const Accepted*>(&error) != nullptr))) return;
    Finding(typeid(error).name(), error.what());
  } catch (...) {
    Finding("unknown exception", "");
  }
}

}  // namespace hull::fuzz
