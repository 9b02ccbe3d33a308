// The launcher's first screens, as the sample ships them, drawn by the whole player headless: the
// start page mid-download and the message box with one and with two buttons, in English and in
// Chinese, on a 9:16 and a 9:21 phone and on a 3:4 tablet. HULL_KEEP_LAUNCHER_DIR keeps the
// screenshots for a person to look at.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Player.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/core/service/ServiceEntity.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/ui/language/LocalLanguageHelper.h"
#include "hull/ui/launcher/LauncherPanels.h"
#include "hull/ui/panels/UIServices.h"
#include "support/TempDir.h"

namespace playertest {

using namespace hull;

/// Opens one of the launcher's screens as the launcher would, and says so once it is drawn.
class LauncherScreens : public engine::Behaviour {
 public:
  // Which message box to lay over the start page: "one" or "two" by its number of buttons. Another
  // value, such as "start", leaves the start page alone. The scene file sets it through the
  // registered field below.
  std::string Screen;

  // The services come up first, because the panels are opened through them. The service entity is
  // made only if there is none yet, so an existing one is kept.
  void Awake() override {
    if (!ServiceEntity::Instance()) ServiceEntity::CreateBaseServiceEntity();
    UIServices::Init();
    MainUIOpenHelper::OpenStartPage();
    MainUIOpenHelper::OpenBlackMask();
    auto texts = LocalLanguageHelper::Instance();
    UILoadingPanelHelper::TryUpdateCheckResource(true, texts->GetLanguage(6));
    UILoadingPanelHelper::TryStartDownLoad();
    // 2097152 of 5242880 bytes and 4 of 10 both make 40 %, the share of the bar that the test
    // below expects to find filled. Change these numbers and its sample points may fall on the
    // wrong side.
    UILoadingPanelHelper::TryUpdateDownLoadProgress(5242880, 2097152, 10, 4, 393216);
    if (Screen == "one")
      MainUIOpenHelper::OpenMsgPanel(
          1, 9, [] {}, 0, true);
    // This text has a place for a value, so the version is formatted in; the second callback
    // belongs to the second button.
    if (Screen == "two")
      MainUIOpenHelper::OpenMsgPanel(
          1, Format(texts->GetLanguage(13), "2.1.0"), [] {}, [] {}, 2, true);
  }
  // Leaves a few frames for the panels to be laid out and drawn, then logs once, as the count
  // equals five a single time. Take passes the same words to --until; if the two differ, the
  // player runs on until its timeout.
  void Update() override {
    if (++frames_ == 5) engine::Log::Info("launcher screens drawn");
  }

 private:
  int frames_ = 0;
};

}  // namespace playertest

// Lets the scene file name the class as "playertest.LauncherScreens" and fill in Screen. It stands
// outside the namespaces, so the names are written in full.
HULL_REGISTER_TYPE(playertest::LauncherScreens) {
  type.Base<hull::engine::Behaviour>().Field("Screen", &playertest::LauncherScreens::Screen);
}

namespace hull::player {
namespace {

// One run of the player. The screen name goes into the scene file, the language and size onto the
// command line, and all of them into the picture's file name.
struct Shot {
  std::string screen;
  std::string language;
  int width;
  int height;
};

// GoogleTest finds this by argument lookup, which is why it sits in the namespace of Shot;
// failures then show a readable line in place of raw bytes.
void PrintTo(const Shot& shot, std::ostream* out) {
  *out << shot.screen << " " << shot.language << " " << shot.width << "x" << shot.height;
}

// A decoded screenshot, rows from the top down. The size stays 0 x 0 if the file couldn't be read,
// and At must not be called then.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
  /// A point given as fractions of the width and height, from the top-left corner.
  Color32 At(float x, float yFromTop) const {
    // Scaling by width - 1 makes 1.0 the last pixel rather than one past it: 0.5 of 360 pixels
    // gives 179. Fractions outside 0 to 1 would index wrongly.
    const int px = static_cast<int>(x * static_cast<float>(width - 1));
    const int py = static_cast<int>(yFromTop * static_cast<float>(height - 1));
    return pixels[static_cast<size_t>(py) * width + px];
  }
};

// An unreadable file gives an empty picture, which the caller's check of the width turns into a
// failure.
Picture ReadPng(const std::string& path) {
  Picture picture;
  SDL_Surface* decoded = IMG_Load(path.c_str());
  if (!decoded) return picture;
  // RGBA32 means the bytes lie in memory as r, g, b, a on any machine, so the loop can pick them
  // by offset.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  picture.width = rgba->w;
  picture.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, in bytes, since a surface may pad its rows beyond 4 * w.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      picture.pixels.emplace_back(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
  }
  SDL_FreeSurface(rgba);
  return picture;
}

// Climbs from this source file through tests/player and tests to the root of the tree, so the
// sources must still be where they were compiled.
std::filesystem::path SampleBuiltin() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "sample/app/builtin";
}

// Runs the player once on a throwaway copy of the sample's built-in files and returns what it
// drew. The pixels are copied out before the folder is deleted.
Picture Take(const Shot& shot) {
  test::TempDir folder;
  test::WriteTestFile(folder / "app/app.json", R"({"Identifier": "com.example.launcher", "Version": "1.0.0",
    "SaveKey": "00112233445566778899aabbccddeeff",
    "CodePublicKey": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})");
  // Copied before the scene below is written: the scene then replaces a Launch.json from the
  // sample, whereas a copy made afterwards would throw on the file already there.
  std::filesystem::copy(SampleBuiltin(), folder / "app/builtin", std::filesystem::copy_options::recursive);
  test::WriteTestFile(folder / "app/builtin/Scenes/Launch.json",
                      R"([{"name": "Screens", "components": [{"type": "playertest.LauncherScreens", "fields":
                          {"Screen": ")" +
                          shot.screen + R"("}}]}])");
  // For example "two-zh-Hans-360x640.png"; distinct for each shot, so kept pictures don't
  // overwrite each other.
  const std::string name =
      shot.screen + "-" + shot.language + "-" + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png";
  const std::string file = folder / name;
  std::vector<std::string> args{"hull-player",   "--app",
                                folder / "app",  "--data",
                                folder / "data", "--headless",
                                "--size",        std::to_string(shot.width) + "x" + std::to_string(shot.height),
                                "--language",    shot.language,
                                "--screenshot",  file,
                                "--until",       "launcher screens drawn",
                                "--timeout",     "20"};
  // Pointers into args, taken once the list is complete; it must not grow from here on.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  // A run that never logs the awaited line ends with another code. The test still goes on to the
  // picture, which may show why.
  EXPECT_EQ(PlayerMain(static_cast<int>(argv.size()), argv.data()), kExitOk);
  // The folder named must exist already, as copy_file doesn't create it. Pictures from an earlier
  // run are replaced.
  if (const char* keep = std::getenv("HULL_KEEP_LAUNCHER_DIR"))
    std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
  return ReadPng(file);
}

// The template colours, as bytes.
const Color32 kNavy(14, 19, 34, 255);
const Color32 kTeal(44, 178, 166, 255);
const Color32 kTrack(43, 56, 84, 255);
const Color32 kCard(248, 249, 252, 255);

// Allows two steps per channel for rounding in blending and leaves alpha out: 44 against 46
// matches, 44 against 47 doesn't.
bool Near(Color32 a, Color32 b) {
  auto close = [](int x, int y) { return std::abs(x - y) <= 2; };
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

class LauncherScreensTest : public ::testing::TestWithParam<Shot> {};

TEST_P(LauncherScreensTest, DrawsTheScreen) {
  const Shot& shot = GetParam();
  const Picture picture = Take(shot);
  ASSERT_EQ(picture.width, shot.width);
  // The design column is 720 x 1280 units; on a tablet it is centred and the black mask frames it.
  const float aspect = static_cast<float>(shot.height) / static_cast<float>(shot.width);
  // The column's share of the window's width. At 480 x 640 the aspect is 1.33, so 720 units take
  // 720 * 640 / 1280 = 360 pixels, or 0.75 of the width, with 0.125 left on either side. At 360 x
  // 640 the aspect is 1.78 and the column fills the window.
  const float columnWidth = aspect < 1.7f ? 720.0f * shot.height / 1280.0f / shot.width : 1.0f;
  const float left = (1 - columnWidth) / 2;
  // Turns a fraction of the column into one of the window: on the tablet 0.1 becomes 0.125 + 0.1 *
  // 0.75 = 0.2.
  auto inColumn = [&](float x) { return left + x * columnWidth; };
  if (columnWidth < 1) {
    EXPECT_EQ(picture.At(0.01f, 0.5f), Color32(0, 0, 0, 255)) << "framed beside the column";
  }

  if (shot.screen == "start") {
    EXPECT_TRUE(Near(picture.At(inColumn(0.1f), 0.05f), kNavy)) << "the sky";
    // The bar: 560 of 720 units wide, 140 units above the bottom edge; 40 % filled.
    const float unitsHigh = aspect < 1.7f ? 1280.0f : 720.0f * aspect;
    // The height of the bar as a fraction from the top: 1 - 140 / 1280 = 0.89 at 360 x 640, and 1
    // - 140 / 1680 = 0.92 at 360 x 840, where the column is 1680 units high.
    const float bar = 1 - 140.0f / unitsHigh;
    // The bar runs from 0.11 to 0.89 of the column and its filled 40 % end at about 0.42, so 0.15
    // lies well inside the filled part and 0.8 inside the empty one.
    EXPECT_TRUE(Near(picture.At(inColumn(0.5f - 0.35f), bar), kTeal)) << "filled part";
    EXPECT_TRUE(Near(picture.At(inColumn(0.5f + 0.3f), bar), kTrack)) << "empty part";
  } else {
    EXPECT_TRUE(Near(picture.At(inColumn(0.5f), 0.5f), kCard)) << "the card's middle";
    // The same point that shows plain navy on the start page, so a box opened without its dimming
    // layer fails here.
    EXPECT_FALSE(Near(picture.At(inColumn(0.1f), 0.05f), kNavy)) << "dimmed behind the box";
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, LauncherScreensTest,
                         ::testing::Values(Shot{"start", "en", 360, 640}, Shot{"start", "zh-Hans", 360, 840},
                                           Shot{"start", "zh-Hant", 480, 640}, Shot{"one", "en", 360, 640},
                                           Shot{"one", "zh-Hans", 360, 840}, Shot{"two", "en", 480, 640},
                                           Shot{"two", "zh-Hans", 360, 640}, Shot{"two", "ko", 360, 840}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the dash in a language code is replaced:
                           // "start_zh_Hans_360x840". The names must also differ from one another.
                           std::string name = info.param.screen + "_" + info.param.language + "_" +
                                              std::to_string(info.param.width) + "x" +
                                              std::to_string(info.param.height);
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace hull::player
