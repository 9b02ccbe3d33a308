// The version file served by the content server.
#include "FuzzSupport.h"
#include "hull/resources/version/VersionInfo.h"

using namespace hull;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Expect<FormatError>([&] {
    const VersionInfo info = ReadVersionInfo(fuzz::Text(data, size));
    // What was read writes out and reads back the same.
    const std::string text = WriteVersionInfo(info);
    if (WriteVersionInfo(ReadVersionInfo(text)) != text) fuzz::Finding("round trip", text.c_str());
  });
  return 0;
}
