// The remote start-up files: the configuration text and the application version file, chosen by
// the first byte.
#include <nlohmann/json.hpp>
#include "FuzzSupport.h"

#include "hull/launcher/startup/GameInitConfig.h"

using namespace hull;
using namespace hull::GameInitConfig;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::Reset();
  const std::string text(fuzz::Text(data + 1, size - 1));
  if ((data[0] & 1) != 0) {
    // Failures are logged inside; what is left to catch is what escapes.
    fuzz::Expect<>([&] { GameAppVersionConfigHelper::ParseGameAppVersion(text); });
    if (const auto& info = GameAppVersionConfigHelper::GameAppVersionInfo()) {
      fuzz::Expect<FormatError>(
          [&] { (void)GameAppVersionConfigHelper::CheckVersion("1.0.0", info->NewestAppVersion); });
      fuzz::Expect<FormatError>(
          [&] { (void)GameAppVersionConfigHelper::CheckVersion(info->NewestAppVersion, info->MinNeedAppVersion); });
    }
  } else {
    fuzz::Expect<>([&] { GameInitConfigHelper::ParseConfigData(text); });
    // The section reader on its own, where its errors are not swallowed.
    Json root;
    fuzz::Expect<>([&] { root = Json::parse(text, nullptr, false); });
    if (root.is_object() && root.contains("0")) {
      fuzz::Expect<FormatError>([&] { GameInitConfigHelper::ParseGameInitConfig(root["0"]); });
    }
  }
  return 0;
}
