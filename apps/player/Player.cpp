#include "Player.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "DataFolderLock.h"
#include "SettingsCheck.h"
#include "hull/base/error/Error.h"
#include "hull/base/format/Format.h"
#include "hull/base/globals/Globals.h"
#include "hull/engine/app/AppConfig.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/loop/Loop.h"
#include "hull/engine/loop/MainThread.h"
#include "hull/engine/prefs/PlayerPrefs.h"
#include "hull/engine/scene/Scene.h"
#include "phone/SimulatedPhone.h"
#include "sdl/Display.h"

namespace hull::player {
namespace {

// The built-in scene that every application starts with.
constexpr const char* kFirstScene = "Scenes/Launch";

std::atomic<bool> g_quitSignal{false};
std::atomic<bool> g_untilSeen{false};

extern "C" void OnQuitSignal(int) {
  g_quitSignal.store(true);
}

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void PrintError(const std::string& message) {
  std::fprintf(stderr, "hull-player: %s\n", message.c_str());
  std::fflush(stderr);
}

constexpr int kMaxScreenSide = 16384;

// Reads "WxH" into `width` and `height`; otherwise returns what is wrong with it.
std::optional<std::string> ParseSize(const std::string& text, int& width, int& height) {
  const std::string usage = "--size must be WxH, for example 1080x1920.";
  auto x = text.find('x');
  if (x == std::string::npos) return usage;
  const auto side = [&](std::string_view part, const char* name, int& value) -> std::optional<std::string> {
    if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) return usage;
    long long number = 0;
    const auto [end, failure] = std::from_chars(part.data(), part.data() + part.size(), number);
    if (failure == std::errc::result_out_of_range || end != part.data() + part.size()) number = kMaxScreenSide + 1LL;
    if (number < 1 || number > kMaxScreenSide) {
      return Format("--size {0}: the {1} {2} is out of range; each side must be from 1 to {3}.", text, name, part,
                    kMaxScreenSide);
    }
    value = static_cast<int>(number);
    return std::nullopt;
  };
  if (auto wrong = side(std::string_view(text).substr(0, x), "width", width)) return wrong;
  return side(std::string_view(text).substr(x + 1), "height", height);
}

// The folder's absolute path, links followed as far as they exist, without a closing separator.
std::filesystem::path Resolved(const std::string& folder) {
  std::error_code error;
  auto path = std::filesystem::weakly_canonical(folder, error);
  if (error || path.empty()) path = std::filesystem::path(folder).lexically_normal();
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
  return path;
}

// Whether `inner` is `outer` or lies below it.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return end == outer.end();
}

// The simulated phone: the device state the command line gives, and its Java side.
Ref<SimulatedPhone> StartPhone(const PlayerOptions& options, const engine::AppConfig& app) {
  PhoneSettings settings;
  settings.language = options.language;
  settings.network = options.network;
  settings.appIdentifier = app.Identifier;
  settings.appVersion = app.Version;
  settings.dataFolder = options.dataFolder;
  settings.packagesFolder = (std::filesystem::path(options.appFolder) / "packages").string();
  settings.screenWidth = options.width;
  settings.screenHeight = options.height;
  return SimulatedPhone::Install(settings);
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, PlayerOptions& options) {
  CLI::App cli{"hull-player: runs a Hull application folder"};
  std::string size;
  cli.add_option("--app", options.appFolder, "the application folder")->required();
  cli.add_option("--data", options.dataFolder, "the persistent storage folder")->required();
  cli.add_flag("--headless", options.headless, "run without a window");
  cli.add_option("--size", size, "screen size WxH");
  cli.add_option("--fps", options.fps, "override the frame rate (0 = uncapped)");
  cli.add_option("--language", options.language, "the simulated phone's language (en, zh-Hans, zh-Hant, ko, ...)");
  cli.add_option("--network", options.network, "the simulated phone's network")
      ->check(CLI::IsMember({"lan", "carrier", "none"}));
  cli.add_option("--until", options.until, "quit with 0 once a log line holds TEXT");
  cli.add_option("--timeout", options.timeoutSeconds, "give up with 3 after SECONDS")->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", options.screenshot, "write the last frame to FILE.png");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    PrintError(error.what());
    return kExitUsage;
  }
  if (!size.empty()) {
    if (auto wrong = ParseSize(size, options.width, options.height)) {
      PrintError(*wrong);
      return kExitUsage;
    }
  }
  if (options.fps && *options.fps < 0) {
    PrintError("--fps must be 0 (uncapped) or more.");
    return kExitUsage;
  }
  if (engine::LanguageFromTag(options.language) == engine::SystemLanguage::Unknown) {
    PrintError("--language '" + options.language + "' is not a language this player knows.");
    return kExitUsage;
  }
  return std::nullopt;
}

int RunPlayer(const PlayerOptions& given) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The folders become addresses (file:// and the like) further on, which a relative path would not be.
  PlayerOptions options = given;
  if (!options.appFolder.empty())
    options.appFolder = fs::absolute(options.appFolder, error).lexically_normal().string();
  if (!options.dataFolder.empty())
    options.dataFolder = fs::absolute(options.dataFolder, error).lexically_normal().string();
  if (!fs::is_directory(options.appFolder, error)) {
    PrintError("the application folder '" + options.appFolder + "' does not exist.");
    return kExitStartFailed;
  }
  if (!options.headless) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
      PrintError("no display found: run with --headless, or start it under a display (for example xvfb-run).");
      return kExitUsage;
    }
  }
  if (const auto data = Resolved(options.dataFolder), home = Resolved(options.appFolder); IsWithin(data, home)) {
    PrintError("--data '" + given.dataFolder + "' is " +
               (data == home ? std::string("the application folder") : "inside --app '" + given.appFolder + "'") +
               ": the application is read-only; the storage must lie outside it.");
    return kExitStartFailed;
  }
  // The application's own settings are checked before anything is written or shown.
  engine::AppConfig app;
  try {
    app = engine::AppConfig::Load((fs::path(options.appFolder) / "app.json").string());
    CheckBuiltinSettings(options.appFolder);
  } catch (const Error& failure) {
    PrintError(failure.what());
    return kExitStartFailed;
  }
  fs::create_directories(options.dataFolder, error);
  if (!fs::is_directory(options.dataFolder, error)) {
    PrintError("the data folder '" + options.dataFolder + "' can't be created.");
    return kExitStartFailed;
  }
  const DataFolderLock lock(options.dataFolder);
  if (!lock.Held()) {
    PrintError("The data folder '" + options.dataFolder + "' is used by another player.");
    return kExitDataFolderInUse;
  }

  int code = kExitOk;
  try {
    // The window (or, headless, the picture in memory) comes first: it may replace the device.
    DisplayOptions displayOptions{options.headless, options.width, options.height, options.screenshot,
                                  options.fontPath};
    auto display = Display::Start(displayOptions);
    engine::AppConfig::SetCurrent(app);
    auto phone = StartPhone(options, app);
    engine::Resources::SetRoot((fs::path(options.appFolder) / "builtin").string());
    engine::PlayerPrefs::SetFilePath((fs::path(options.dataFolder) / "PlayerPrefs.json").string());
    engine::MainThread::BindToCurrentThread();

    g_quitSignal = false;
    g_untilSeen = false;
    InstallSignalHandlers();
    const std::string until = options.until;
    engine::Log::Listener watcher;
    if (!until.empty()) {
      watcher = [until](engine::LogSeverity, std::string_view line) {
        if (line.find(until) != std::string_view::npos) g_untilSeen = true;
      };
      engine::Log::AddListener(watcher);
    }

    auto& loop = engine::Loop::Instance();
    if (options.fps) loop.SetFrameRateOverride(*options.fps);
    display->Attach(loop);
    engine::SceneManager::LoadScene(kFirstScene);

    const auto started = std::chrono::steady_clock::now();
    for (;;) {
      display->PumpEvents(loop);
      if (g_quitSignal || g_untilSeen || loop.QuitRequested() || display->CloseRequested()) break;
      if (options.timeoutSeconds > 0 &&
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() >= options.timeoutSeconds) {
        engine::Log::Warning("Timed out: " + std::to_string(options.timeoutSeconds) + " seconds passed.");
        code = kExitTimedOut;
        break;
      }
      if (loop.Paused() && !loop.RunInBackground()) {
        // In the background frames stop, as on a phone; the window is still listened to.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        continue;
      }
      loop.RunFrame();
      double sleep = loop.SleepTime();
      if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
    }
    loop.NotifyQuit();
    if (watcher) engine::Log::RemoveListener(watcher);
    display->Finish();
  } catch (const Error& failure) {
    PrintError(failure.what());
    code = kExitStartFailed;
  }
  engine::MainThread::Clear();
  Globals::Reset();
  return code;
}

int PlayerMain(int argc, char** argv) {
  PlayerOptions options;
  if (auto exit = ParseOptions(argc, argv, options)) return *exit;
  return RunPlayer(options);
}

}  // namespace hull::player
