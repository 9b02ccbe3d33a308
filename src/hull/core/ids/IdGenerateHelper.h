#pragma once

#include <cstdint>

namespace hull {

/// Hands out 64-bit identifiers 1, 2, 3, ... until `Recycle` starts again from 1. Main thread only.
class IdGenerateHelper {
 public:
  /// The shared counter; it goes with the global store.
  static IdGenerateHelper& IdGenerate();

  /// The next identifier; wraps after the largest 64-bit integer.
  std::int64_t GenerateGameId();
  void Recycle() { gameIdCount_ = 0; }

 private:
  std::int64_t gameIdCount_ = 0;
};

}  // namespace hull
