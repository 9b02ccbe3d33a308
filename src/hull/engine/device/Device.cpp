/*
 * Keeps the current device in the global store and supplies the parts of the simulated phone that
 * need more than a plain field. Folder paths are not held by the device: they pass straight to
 * whichever file system is current at the time of the call. Enum names come from the type
 * registry, filled by the registrations below, and the ToString overloads share one lookup.
 * Language tags go the other way, from text to enum, through a table of language codes.
 */
#include "hull/engine/device/Device.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "hull/base/error/Error.h"
#include "hull/base/globals/Globals.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/files/FileSystem.h"

namespace hull::engine {

// ToString takes its text from these lists, so a new enumerator has to be added here as well as in
// the header.
HULL_REGISTER_ENUM(RuntimePlatform, Android, IPhone, MacPlayer, MacEditor, WindowsPlayer, WindowsEditor, WebGLPlayer,
                   LinuxPlayer);
HULL_REGISTER_ENUM(NetworkReachability, NotReachable, ViaCarrier, ViaLocalArea);
HULL_REGISTER_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish,
                   Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
                   Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
                   Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
                   ChineseSimplified, ChineseTraditional, Hindi, Unknown);

namespace {
// The device is never null: it starts as a DefaultDevice and SetCurrent refuses null, which lets
// Current dereference it without a test.
struct CurrentDevice {
  Ref<IDevice> device = MakeRef<DefaultDevice>();
};

template <class E>
std::string_view NameOf(E value) {
  auto name = Type::Of<E>().EnumName(static_cast<std::int64_t>(value));
  // A number with no registered name, such as one cast from a stored setting, reads as "Unknown"
  // instead of failing.
  return name ? *name : std::string_view("Unknown");
}

// Brings a tag to one spelling for comparison: "pt_BR" and "PT-br" both become "pt-br".
std::string Lower(std::string_view text) {
  std::string result(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::replace(result.begin(), result.end(), '_', '-');
  return result;
}
}  // namespace

// Fails as the file system does, so with the operating system's one it throws until the folder has
// been set.
std::string DefaultDevice::PersistentDataPath() {
  return FileSystem::Current().PersistentDataPath();
}
void DefaultDevice::SetPersistentDataPath(const std::string& path) {
  FileSystem::Current().SetPersistentDataPath(path);
}
std::string DefaultDevice::AppPath() {
  return FileSystem::Current().AppPath();
}
void DefaultDevice::SetAppPath(const std::string& path) {
  FileSystem::Current().SetAppPath(path);
}

void DefaultDevice::SetScreenSize(std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) throw ArgumentError("Screen size must be positive.");
  // Must be worked out before the size changes, as it compares the safe area with the old screen.
  // From the defaults, a change to 1440 x 2560 gives a safe area of 0, 0, 1440, 2560; an area set
  // to anything smaller keeps its numbers.
  const bool whole = safeArea_ == ScreenRect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  width_ = width;
  height_ = height;
  if (whole) safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

const Ref<IDevice>& Device::CurrentRef() {
  return Globals::Get<CurrentDevice>().device;
}

void Device::SetCurrent(Ref<IDevice> device) {
  if (!device) throw NullError("Device is null.");
  Globals::Get<CurrentDevice>().device = std::move(device);
}

// The reference is good only while the device stays alive, so fetch it again after SetCurrent.
DefaultDevice& Device::Default() {
  return *Cast<DefaultDevice>(CurrentRef());
}

std::string_view ToString(RuntimePlatform platform) {
  return NameOf(platform);
}
std::string_view ToString(NetworkReachability reachability) {
  return NameOf(reachability);
}
std::string_view ToString(SystemLanguage language) {
  return NameOf(language);
}

SystemLanguage LanguageFromTag(std::string_view tag) {
  using enum SystemLanguage;
  const std::string text = Lower(tag);
  // Script and region decide between the two written forms, so these whole tags are tested before
  // the table, which sees only the first part and would answer plain Chinese.
  if (text == "zh-hans" || text == "zh-cn" || text == "zh-sg") return ChineseSimplified;
  if (text == "zh-hant" || text == "zh-tw" || text == "zh-hk" || text == "zh-mo") return ChineseTraditional;
  // Built once, on the first call. Several codes may share a language, as "no" and "nb" do. Keys
  // are lower case to match the output of Lower.
  static const std::map<std::string, SystemLanguage, std::less<>> byCode = {
      {"af", Afrikaans},  {"ar", Arabic},    {"eu", Basque},        {"be", Belarusian},    {"bg", Bulgarian},
      {"ca", Catalan},    {"zh", Chinese},   {"cs", Czech},         {"da", Danish},        {"nl", Dutch},
      {"en", English},    {"et", Estonian},  {"fo", Faroese},       {"fi", Finnish},       {"fr", French},
      {"de", German},     {"el", Greek},     {"he", Hebrew},        {"hu", Hungarian},     {"is", Icelandic},
      {"id", Indonesian}, {"it", Italian},   {"ja", Japanese},      {"ko", Korean},        {"lv", Latvian},
      {"lt", Lithuanian}, {"no", Norwegian}, {"nb", Norwegian},     {"pl", Polish},        {"pt", Portuguese},
      {"ro", Romanian},   {"ru", Russian},   {"sh", SerboCroatian}, {"sr", SerboCroatian}, {"hr", SerboCroatian},
      {"sk", Slovak},     {"sl", Slovenian}, {"es", Spanish},       {"sv", Swedish},       {"th", Thai},
      {"tr", Turkish},    {"uk", Ukrainian}, {"vi", Vietnamese},    {"hi", Hindi},
  };
  // Without a hyphen, find gives npos and substr keeps the whole text: "ko" stays "ko", while
  // "pt-br" is cut to "pt". An empty tag finds nothing and gives Unknown.
  auto found = byCode.find(text.substr(0, text.find('-')));
  return found == byCode.end() ? Unknown : found->second;
}

}  // namespace hull::engine
