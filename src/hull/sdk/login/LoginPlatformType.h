#pragma once

#include <cstdint>

namespace hull {

/// Where an account comes from. The values are single bits; the shell uses one at a time, and 0
/// means none was chosen.
enum class LoginPlatformType : std::int32_t {
  Null = 1,
  CusGuest = 2,
  FaceBook = 4,
  AppStore = 8,
  GooglePlay = 16,
};

}  // namespace hull
