#pragma once

#include <optional>
#include <string>

namespace hull::player {

/// What the command line asks of the player.
struct PlayerOptions {
  std::string appFolder;
  std::string dataFolder;
  bool headless = false;
  int width = 1080;
  int height = 1920;
  std::optional<int> fps;
  std::string language = "en";
  std::string network = "lan";
  std::string until;
  double timeoutSeconds = 0;
  std::string screenshot;
  /// The font text is drawn with (a setting, not a flag); empty for the player's default.
  std::string fontPath;
};

/// Exit codes of the player.
enum ExitCode : int {
  kExitOk = 0,
  kExitStartFailed = 1,
  kExitUsage = 2,
  kExitTimedOut = 3,
  /// Another player runs on the data folder.
  kExitDataFolderInUse = 4,
};

/// Parses the command line. On a usage error or --help it prints one message and returns the exit code
/// to leave with; otherwise nothing.
std::optional<int> ParseOptions(int argc, char** argv, PlayerOptions& options);

/// Runs the application until a quit notice, `--until` or `--timeout`; returns the exit code.
/// Bad input (a missing folder, a malformed app.json or first scene) prints one clear line.
int RunPlayer(const PlayerOptions& options);

/// Parses and runs: the whole of main().
int PlayerMain(int argc, char** argv);

}  // namespace hull::player
