#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hull/base/memory/Ref.h"

namespace hull::engine {

/// The platform the program runs on. The simulated phone is Android.
enum class RuntimePlatform : std::int32_t {
  Android,
  IPhone,
  MacPlayer,
  MacEditor,
  WindowsPlayer,
  WindowsEditor,
  WebGLPlayer,
  LinuxPlayer,
};

/// How the device reaches the network.
enum class NetworkReachability : std::int32_t { NotReachable, ViaCarrier, ViaLocalArea };

/// The device's language, by fixed code: the numbers are part of stored settings and comparisons.
enum class SystemLanguage : std::int32_t {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Hindi = 42,
  Unknown = 43,
};

/// A rectangle of the screen in pixels, y measured from the bottom edge.
struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// The seam to the phone: what it is, its screen, language, network and clipboard. Main thread only.
class IDevice {
 public:
  virtual ~IDevice() = default;

  virtual RuntimePlatform Platform() = 0;
  /// The installed application's version text ("1.2.0") and package identifier.
  virtual std::string AppVersion() = 0;
  virtual std::string AppIdentifier() = 0;
  /// The persistent data folder and the application's read-only folder.
  virtual std::string PersistentDataPath() = 0;
  virtual std::string AppPath() = 0;
  /// Screen size in pixels, density in dots per inch, and the part not covered by notches or bars.
  virtual std::int32_t ScreenWidth() = 0;
  virtual std::int32_t ScreenHeight() = 0;
  virtual float Dpi() = 0;
  virtual ScreenRect SafeArea() = 0;
  virtual SystemLanguage Language() = 0;
  virtual NetworkReachability Reachability() = 0;
  virtual std::string Clipboard() = 0;
  virtual void SetClipboard(const std::string& text) = 0;
};

/// A device whose every answer is a setting, for the player's simulated phone and for tests.
/// It starts as an Android phone of 1080 x 1920 pixels at 420 dpi, safe area the whole screen,
/// English, on a local network, version "1.0.0" and identifier "com.hull.app". Its two folders
/// are the current file system's roots, so setting them here sets them there.
class DefaultDevice : public IDevice {
 public:
  RuntimePlatform Platform() override { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }
  std::string AppVersion() override { return appVersion_; }
  void SetAppVersion(const std::string& version) { appVersion_ = version; }
  std::string AppIdentifier() override { return appIdentifier_; }
  void SetAppIdentifier(const std::string& identifier) { appIdentifier_ = identifier; }
  std::string PersistentDataPath() override;
  void SetPersistentDataPath(const std::string& path);
  std::string AppPath() override;
  void SetAppPath(const std::string& path);
  std::int32_t ScreenWidth() override { return width_; }
  std::int32_t ScreenHeight() override { return height_; }
  /// Sets the size; the safe area follows when it was the whole screen. Non-positive sizes throw ArgumentError.
  void SetScreenSize(std::int32_t width, std::int32_t height);
  float Dpi() override { return dpi_; }
  void SetDpi(float dpi) { dpi_ = dpi; }
  ScreenRect SafeArea() override { return safeArea_; }
  void SetSafeArea(const ScreenRect& area) { safeArea_ = area; }
  SystemLanguage Language() override { return language_; }
  void SetLanguage(SystemLanguage language) { language_ = language; }
  NetworkReachability Reachability() override { return reachability_; }
  void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
  std::string Clipboard() override { return clipboard_; }
  void SetClipboard(const std::string& text) override { clipboard_ = text; }

 private:
  RuntimePlatform platform_ = RuntimePlatform::Android;
  std::string appVersion_ = "1.0.0";
  std::string appIdentifier_ = "com.hull.app";
  std::int32_t width_ = 1080;
  std::int32_t height_ = 1920;
  float dpi_ = 420;
  ScreenRect safeArea_{0, 0, 1080, 1920};
  SystemLanguage language_ = SystemLanguage::English;
  NetworkReachability reachability_ = NetworkReachability::ViaLocalArea;
  std::string clipboard_;
};

/// The process-wide device, kept in the global store: a DefaultDevice unless replaced.
class Device {
 public:
  static IDevice& Current() { return *CurrentRef(); }
  static const Ref<IDevice>& CurrentRef();
  /// Replaces the device; null throws NullError.
  static void SetCurrent(Ref<IDevice> device);
  /// The current device as a DefaultDevice, to configure it; throws CastError when it is another kind.
  static DefaultDevice& Default();
};

std::string_view ToString(RuntimePlatform platform);
std::string_view ToString(NetworkReachability reachability);
std::string_view ToString(SystemLanguage language);
/// The language of a tag such as "en", "zh-Hans", "zh-Hant", "zh-TW", "ko" or "pt-BR" (by its
/// first part, without letter case); Unknown when the tag names no language here.
SystemLanguage LanguageFromTag(std::string_view tag);

}  // namespace hull::engine
