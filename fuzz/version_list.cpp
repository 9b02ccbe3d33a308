// The version list: as stored (plain), and as served (gzip), chosen by the first byte.
#include "FuzzSupport.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/VersionListParseHelper.h"

using namespace hull;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The selector byte must exist before it is read and before size - 1 is computed.
  if (size == 0) return 0;
  fuzz::Reset();
  // Only the lowest bit counts: 3 takes the served path, 2 the stored one.
  const bool served = (data[0] & 1) != 0;
  const auto bytes = fuzz::Bytes(data + 1, size - 1);
  fuzz::Expect<ResourceListError>([&] {
    // The catalogue lives inside the guarded call, so one left half filled by a refused list is
    // dropped with it.
    ResourceCatalogue catalogue;
    if (served) {
      VersionListParseHelper::ParseWebVersionList(catalogue, Constant::VersionListHeader, "http://fuzz/list", bytes,
                                                  nullptr);
    } else {
      VersionListParseHelper::ParseUpdateableVersionList(
          catalogue, Constant::VersionListHeader, bytes, nullptr,
          VersionListParseHelper::OnParseResourceDele([](const ParsedResourceInfo&) {}));
    }
  });
  return 0;
}
