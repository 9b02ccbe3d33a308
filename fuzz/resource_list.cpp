// The read-only and read-write resource lists, chosen by the first byte.
#include "FuzzSupport.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/VersionListParseHelper.h"

using namespace hull;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no selector byte, and size - 1 would wrap.
  if (size == 0) return 0;
  fuzz::Reset();
  const std::string_view header = (data[0] & 1) != 0 ? Constant::ReadWriteListHeader : Constant::ReadOnlyListHeader;
  fuzz::Expect<ResourceListError>([&] {
    // The callback ignores the entries it is handed: the result of interest is whether parsing
    // ends normally or with a ResourceListError.
    VersionListParseHelper::ParseResourceList(
        nullptr, header, fuzz::Bytes(data + 1, size - 1), nullptr,
        VersionListParseHelper::OnParseResourceDele([](const ParsedResourceInfo&) {}));
  });
  return 0;
}
