#pragma once

#include <string>

namespace hull::engine {

/// What `APP/app.json` says of the application: {"Identifier", "Version", "SaveKey", "CodePublicKey"}.
/// The keys are secrets of the build: never log them.
struct AppConfig {
  std::string Identifier;
  std::string Version;
  /// 32 hexadecimal digits: the key of the save files and of the strings cipher.
  std::string SaveKey;
  /// 64 hexadecimal digits: the public key that signs code packages.
  std::string CodePublicKey;

  /// Reads and checks `path`. Throws FormatError naming the file and the key, or IoError when the file
  /// can't be read.
  static AppConfig Load(const std::string& path);
  /// Parses the text of an app.json; `source` names it in messages.
  static AppConfig Parse(const std::string& text, const std::string& source);

  /// The configuration of the running application; empty until `SetCurrent`.
  static const AppConfig& Current();
  static void SetCurrent(const AppConfig& config);
};

}  // namespace hull::engine
