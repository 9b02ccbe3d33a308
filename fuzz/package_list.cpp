// The package list shipped with the application, read into a catalogue.
#include "FuzzSupport.h"
#include "hull/resources/lists/Constant.h"
#include "hull/resources/lists/VersionListParseHelper.h"

using namespace hull;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reset();
  fuzz::Expect<ResourceListError>([&] {
    ResourceCatalogue catalogue;
    VersionListParseHelper::ParsePackageVersionFile(catalogue, Constant::PackageListHeader, "file:///fuzz",
                                                    fuzz::Bytes(data, size), nullptr, nullptr);
  });
  return 0;
}
