/*
 * Reads the app's identity and keys from JSON text into an AppConfig and holds one as the current
 * one. Load reads the file and hands its text to Parse, which has ReadKey check each entry and
 * throws FormatError at the first bad one. Neither of them touches the current config; a caller
 * installs the result with SetCurrent.
 */
#include "hull/engine/app/AppConfig.h"

#include <nlohmann/json.hpp>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/files/FileSystem.h"

namespace hull::engine {
namespace {
struct CurrentApp {
  AppConfig config;
};

bool IsHex(const std::string& text) {
  for (char c : text) {
    // The cast matters: isxdigit is undefined for negative values, which bytes above 127 give
    // where char is signed.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// `hexDigits` picks the check: 0 accepts any text that isn't empty, another value demands exactly
// that many hexadecimal digits, so 32 rejects 31 or 33.
std::string ReadKey(const Json& root, const char* key, const std::string& source, size_t hexDigits) {
  auto found = root.find(key);
  if (found == root.end()) throw FormatError(source + ": key '" + key + "' is missing.");
  if (!found->is_string()) throw FormatError(source + ": key '" + key + "' must be a text.");
  std::string value = found->get<std::string>();
  if (hexDigits && (value.size() != hexDigits || !IsHex(value))) {
    throw FormatError(source + ": key '" + key + "' must be " + std::to_string(hexDigits) + " hexadecimal digits.");
  }
  if (!hexDigits && value.empty()) throw FormatError(source + ": key '" + key + "' is empty.");
  return value;
}
}  // namespace

AppConfig AppConfig::Parse(const std::string& text, const std::string& source) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    throw FormatError(source + ": not valid JSON (" + error.what() + ").");
  }
  if (!root.is_object()) throw FormatError(source + ": must hold one JSON object.");
  AppConfig config;
  config.Identifier = ReadKey(root, "Identifier", source, 0);
  config.Version = ReadKey(root, "Version", source, 0);
  config.SaveKey = ReadKey(root, "SaveKey", source, 32);
  config.CodePublicKey = ReadKey(root, "CodePublicKey", source, 64);
  return config;
}

AppConfig AppConfig::Load(const std::string& path) {
  std::string text;
  try {
    text = FileSystem::Current().ReadAllText(path);
  } catch (const IoError&) {
    throw IoError(path + ": can't be read.");
  }
  // The path serves as the source, so every parse error names the file.
  return Parse(text, path);
}

const AppConfig& AppConfig::Current() {
  // Returns a reference into the slot that SetCurrent overwrites; copy the config to keep its
  // values across such a call.
  return Globals::Get<CurrentApp>().config;
}

void AppConfig::SetCurrent(const AppConfig& config) {
  Globals::Get<CurrentApp>().config = config;
}

}  // namespace hull::engine
