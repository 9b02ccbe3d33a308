#include "SettingsCheck.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"

namespace hull::player {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A year: no pool setting of a play session needs more seconds than that.
constexpr double kMaxSeconds = 365.0 * 24 * 60 * 60;

// The file's JSON, or nothing when there is no such file. Text that is not JSON is left to the
// loader that reads the file, which says so.
std::optional<Json> ReadJson(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  Json json = Json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

[[noreturn]] void Refuse(const fs::path& file, const std::string& key, const Json& value, const std::string& allowed) {
  throw FormatError(Format("{0}: key '{1}' is {2}; it must be {3}.", file.string(), key, value.dump(), allowed));
}

void CheckWhole(const fs::path& file, const Json& settings, const char* key, std::int64_t low, std::int64_t high,
                const std::string& allowed) {
  const auto found = settings.find(key);
  if (found == settings.end()) return;
  if (!found->is_number_integer()) Refuse(file, key, *found, allowed);
  const double value = found->get<double>();
  if (value < static_cast<double>(low) || value > static_cast<double>(high)) Refuse(file, key, *found, allowed);
}

void CheckSeconds(const fs::path& file, const Json& settings, const char* key) {
  const auto found = settings.find(key);
  if (found == settings.end()) return;
  if (!found->is_number() || !(found->get<double>() >= 0 && found->get<double>() <= kMaxSeconds)) {
    Refuse(file, key, *found, "a number of seconds from 0 to 31536000 (a year)");
  }
}

void CheckResourceSettings(const fs::path& builtin) {
  const fs::path file = builtin / "Config/UseResourceTypeConfig.json";
  const auto settings = ReadJson(file);
  if (!settings || !settings->is_object()) return;
  constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
  CheckWhole(file, *settings, "LoadAgentCount", 1, kMaxLoadAgentCount,
             Format("a whole number from 1 to {0}", kMaxLoadAgentCount));
  for (const char* key : {"AssetCapacity", "ResourceCapacity"}) {
    CheckWhole(file, *settings, key, 0, kInt32Max, Format("a whole number from 0 to {0}", kInt32Max));
  }
  for (const char* key : {"AssetPriority", "ResourcePriority"}) {
    CheckWhole(file, *settings, key, kInt32Min, kInt32Max,
               Format("a whole number from {0} to {1}", kInt32Min, kInt32Max));
  }
  for (const char* key :
       {"AssetAutoReleaseInterval", "AssetExpireTime", "ResourceAutoReleaseInterval", "ResourceExpireTime"}) {
    CheckSeconds(file, *settings, key);
  }
  const auto mode = settings->find("ResourceMode");
  if (mode != settings->end()) {
    static const char* const kModes[] = {"Package", "Updatable", "WebAsset", "HotDownload"};
    bool known = false;
    for (int number = 1; number <= 4; ++number) {
      known = known || (mode->is_string() && mode->get<std::string>() == kModes[number - 1]) ||
              (mode->is_number_integer() && mode->get<std::int64_t>() == number);
    }
    if (!known) Refuse(file, "ResourceMode", *mode, "Package, Updatable, WebAsset or HotDownload (or 1 to 4)");
  }
}

void CheckChannelSettings(const fs::path& builtin) {
  const auto sdk = ReadJson(builtin / "Config/SDKConfigData.json");
  if (!sdk || !sdk->is_object() || !sdk->contains("Channel") || !(*sdk)["Channel"].is_string()) return;
  const fs::path file =
      builtin / ("Config/ChannelConfigData/ChannelConfigData_" + (*sdk)["Channel"].get<std::string>() + ".json");
  const auto channel = ReadJson(file);
  if (!channel || !channel->is_object()) return;
  const auto cdn = channel->find("CDNPath");
  if (cdn == channel->end()) return;
  const std::string path = cdn->is_string() ? cdn->get<std::string>() : std::string();
  bool addressed = false;
  for (const char* scheme : {"http://", "https://", "file://"}) {
    addressed = addressed || (path.starts_with(scheme) && path.size() > std::string_view(scheme).size());
  }
  if (!addressed) Refuse(file, "CDNPath", *cdn, "an address that starts with http://, https:// or file://");
}

void CheckStartScene(const fs::path& builtin) {
  const fs::path file = builtin / "Scenes/Launch.json";
  const auto scene = ReadJson(file);
  if (!scene) return;
  bool objects = scene->is_array() && !scene->empty();
  if (objects) {
    for (const auto& object : *scene) objects = objects && object.is_object();
  }
  if (!objects) {
    std::string shown = scene->dump();
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw FormatError(
        Format("{0}: the start scene is {1}; it must be a list of one or more objects, each with its "
               "components.",
               file.string(), shown));
  }
}

}  // namespace

void CheckBuiltinSettings(const std::string& appFolder) {
  const fs::path builtin = fs::path(appFolder) / "builtin";
  CheckResourceSettings(builtin);
  CheckChannelSettings(builtin);
  CheckStartScene(builtin);
}

}  // namespace hull::player
