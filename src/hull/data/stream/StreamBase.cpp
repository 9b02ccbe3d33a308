/*
 * Holds the parts of the stream base that need no template: one array write and the count checks.
 */
#include "hull/data/stream/StreamBase.h"

namespace hull {

// A vector<bool> packs its bits and cannot become a span of bool, so its elements are written one
// by one.
void StreamBase::WriteBooleanArray(const std::vector<bool>& serObject) {
  WriteArrayLength(CheckedCount(serObject.size()));
  for (bool value : serObject) WriteBoolean(value);
}

std::int32_t StreamBase::CheckedCount(std::size_t size) {
  if (size > static_cast<std::size_t>(MaxCount)) {
    throw NotSupportedError("Arrays and lists of more than 32767 elements are not supported. Yours has: " +
                            std::to_string(size));
  }
  return static_cast<std::int32_t>(size);
}

void StreamBase::ThrowNegativeCount(std::int32_t count) {
  throw FormatError("The stream holds the negative count " + std::to_string(count) + ".");
}

}  // namespace hull
