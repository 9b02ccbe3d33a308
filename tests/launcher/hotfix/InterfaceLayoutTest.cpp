// Game code compiles the library's header-only types into its own binary: the tables, the asset and
// resource records and the event arguments it receives. A change to the size or alignment of one
// of them breaks game code built before it, so it must come with a raise of the hot-code interface
// version, which makes the loader refuse that code. This test holds the layouts that go with the
// current version.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "hull/base/containers/OrderedMap.h"
#include "hull/base/memory/Ref.h"
#include "hull/core/event/GameEventArgs.h"
#include "hull/engine/hotcode/HotCode.h"
#include "hull/resources/catalogue/ResourceInfo.h"
#include "hull/resources/catalogue/ResourceName.h"
#include "hull/resources/controller/ResourceUpdateEventArgs.h"
#include "hull/resources/download/DownloadEventArgs.h"

namespace hull {
namespace {

// The version whose layouts are recorded below.
constexpr std::uint32_t kRecordedVersion = 4;

struct Layout {
  const char* name;
  std::size_t size;
  std::size_t align;
  std::size_t recordedSize;
  std::size_t recordedAlign;
};

// Sizes as a 64-bit build gives them.
#define HULL_LAYOUT(type, size, align)              \
  Layout {                                          \
#type, sizeof(type), alignof(type), size, align \
  }

TEST(InterfaceLayoutTest, TypesThatGameCodeCompilesInKeepTheirLayoutUnderOneInterfaceVersion) {
  using StringMap = OrderedMap<std::string, int>;
  using IntMap = OrderedMap<std::int32_t, Ref<GameEventArgs>>;
  using StringSet = OrderedSet<std::string>;
  const Layout layouts[] = {
      HULL_LAYOUT(StringMap, 80, 8),
      HULL_LAYOUT(IntMap, 80, 8),
      HULL_LAYOUT(StringSet, 80, 8),
      HULL_LAYOUT(ResourceInfoTable, 80, 8),
      HULL_LAYOUT(AssetInfoTable, 1024, 8),
      HULL_LAYOUT(AssetInfo, 40, 8),
      HULL_LAYOUT(ResourceInfo, 64, 8),
      HULL_LAYOUT(ResourceName, 8, 8),
      HULL_LAYOUT(GameEventArgs, 32, 8),
      HULL_LAYOUT(DownloadStartEventArgs, 120, 8),
      HULL_LAYOUT(DownloadUpdateEventArgs, 120, 8),
      HULL_LAYOUT(DownloadSuccessEventArgs, 120, 8),
      HULL_LAYOUT(DownloadFailureEventArgs, 144, 8),
      HULL_LAYOUT(ResourceUpdateStartEventArgs, 144, 8),
      HULL_LAYOUT(ResourceUpdateChangedEventArgs, 136, 8),
      HULL_LAYOUT(ResourceUpdateSuccessEventArgs, 136, 8),
      HULL_LAYOUT(ResourceUpdateFailureEventArgs, 136, 8),
  };
  for (const Layout& layout : layouts) {
    EXPECT_TRUE(layout.size == layout.recordedSize && layout.align == layout.recordedAlign)
        << layout.name << " is now " << layout.size << " bytes aligned to " << layout.align << ", recorded as "
        << layout.recordedSize << " aligned to " << layout.recordedAlign
        << ": raise kHotCodeInterfaceVersion, then record the new layouts and version here.";
  }
  EXPECT_EQ(engine::kHotCodeInterfaceVersion, kRecordedVersion)
      << "The interface version moved: record the layouts of the new version here.";
}

}  // namespace
}  // namespace hull
