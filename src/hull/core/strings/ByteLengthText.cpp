// MathHelper::GetByteLengthString: the size texts shown while resources download.

#include <cmath>

#include "hull/core/math/MathHelper.h"
#include "hull/core/strings/StringHelper.h"

namespace hull {

std::string MathHelper::GetByteLengthString(std::int64_t byteLength) {
  if (byteLength < 1024) return StringHelper::FormatS("{0} Bytes", byteLength);
  static constexpr const char* kUnits[] = {"{0} KB", "{0} MB", "{0} GB", "{0} TB", "{0} PB", "{0} EB"};
  const auto size = static_cast<float>(byteLength);
  int unit = 0;
  while (unit < 5 && size >= std::ldexp(1.0f, 10 * (unit + 2))) ++unit;
  const float quotient = size / std::ldexp(1.0f, 10 * (unit + 1));
  return StringHelper::FormatS(kUnits[unit], ToString(quotient, "F2"));
}

}  // namespace hull
