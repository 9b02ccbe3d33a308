// The whole player, headless, drawing a small interface of the toolkit into its screenshot.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Player.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/log/Log.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"
#include "support/TempDir.h"

namespace playertest {

using namespace hull;

/// Builds a canvas of a picture (from the file `Picture`), three labels and a button, and says so
/// once it has been drawn a few frames.
class Showcase : public engine::Behaviour {
 public:
  std::string Picture;

  void Awake() override {
    auto canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();

    std::ifstream in(Picture, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto texture = engine::Texture2D::Create(1, 1, "Picture");
    texture->LoadImage(std::as_bytes(std::span(bytes)));
    auto image = Add<engine::Image>(canvas, "Image", {0, 150}, {100, 100});
    image->SetSprite(engine::Sprite::Create(
        texture, hull::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))));

    Label(canvas, "English", {0, 60}, "Hello");
    Label(canvas, "Chinese", {0, 10}, "你好世界");
    Label(canvas, "Korean", {0, -40}, "안녕하세요");

    auto button = Add<engine::Image>(canvas, "Button", {0, -140}, {160, 60});
    auto control = button->GameObject()->AddComponent<engine::Button>();
    control->SetTransition(engine::Selectable::Transition::None);  // keeps the colour set here
    control->OnClick() += [] { engine::Log::Info("showcase clicked"); };
    button->SetColor(Color(0, 0.5f, 0));
    auto caption = Label(button->GameObject(), "Caption", {0, 0}, "OK");
    caption->GetComponent<engine::RectTransform>()->SetSizeDelta({160, 60});
  }

  void Update() override {
    if (++frames_ == 3) engine::Log::Info("showcase drawn");
  }

 private:
  template <class G>
  static Ref<G> Add(const Ref<engine::GameObject>& parent, const std::string& name, Vector2 at, Vector2 size) {
    auto object = engine::GameObject::Create(name);
    object->Transform()->SetParent(parent->Transform(), false);
    auto rect = object->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return object->AddComponent<G>();
  }
  static Ref<engine::Text> Label(const Ref<engine::GameObject>& parent, const std::string& name, Vector2 at,
                                 const std::string& text) {
    auto label = Add<engine::Text>(parent, name, at, {260, 44});
    label->SetFontSize(32);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetText(text);
    return label;
  }

  int frames_ = 0;
};

}  // namespace playertest

HULL_REGISTER_TYPE(playertest::Showcase) {
  type.Base<hull::engine::Behaviour>().Field("Picture", &playertest::Showcase::Picture);
}

namespace hull::player {
namespace {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

struct Picture {
  std::vector<Color32> pixels;  // the top row first, as in the file
  Color32 At(int x, int yFromTop) const { return pixels[static_cast<size_t>(yFromTop) * kWidth + x]; }
  /// Pixels of the rectangle (screen pixels from the lower-left corner) that are not the background.
  int Inked(int left, int bottom, int right, int top, Color32 background = Color32(0, 0, 0, 255)) const {
    int inked = 0;
    for (int y = bottom; y < top; ++y) {
      for (int x = left; x < right; ++x) inked += At(x, kHeight - 1 - y) != background;
    }
    return inked;
  }
};

Picture ReadPng(const std::string& path) {
  Picture picture;
  SDL_Surface* decoded = IMG_Load(path.c_str());
  if (!decoded) return picture;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (rgba->w == kWidth && rgba->h == kHeight) {
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x)
        picture.pixels.emplace_back(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
    }
  }
  SDL_FreeSurface(rgba);
  return picture;
}

TEST(ShowcaseTest, AHeadlessRunDrawsPictureLabelsOfEveryScriptAndButton) {
  test::TempDir folder;
  test::WriteTestFile(folder / "app/app.json", R"({"Identifier": "com.example.showcase", "Version": "1.0.0",
    "SaveKey": "00112233445566778899aabbccddeeff",
    "CodePublicKey": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})");
  // A picture whose upper half is red and lower half blue.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect upper{0, 0, 8, 4}, lower{0, 4, 8, 4};
  SDL_FillRect(surface, &upper, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
  SDL_FillRect(surface, &lower, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(surface, (folder / "picture.png").c_str()), 0);
  SDL_FreeSurface(surface);
  test::WriteTestFile(
      folder / "app/builtin/Scenes/Launch.json",
      R"([{"name": "Showcase", "components": [{"type": "playertest.Showcase", "fields": {"Picture": ")" +
          (folder / "picture.png") + R"("}}]}])");

  const std::string shot = folder / "shot.png";
  std::vector<std::string> args{"hull-player", "--app",   folder / "app", "--data", folder / "data", "--headless",
                                "--size",      "270x480", "--screenshot", shot,     "--until",       "showcase drawn",
                                "--timeout",   "20"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  ASSERT_EQ(PlayerMain(static_cast<int>(argv.size()), argv.data()), kExitOk);
  if (const char* keep = std::getenv("HULL_KEEP_SHOWCASE"))
    std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);

  const Picture picture = ReadPng(shot);
  ASSERT_FALSE(picture.pixels.empty());
  // Screen centre (135, 240). The picture spans x 85..185, y 340..440 (y up).
  EXPECT_EQ(picture.At(135, kHeight - 1 - 420), Color32(255, 0, 0, 255));
  EXPECT_EQ(picture.At(135, kHeight - 1 - 360), Color32(0, 0, 255, 255));
  EXPECT_EQ(picture.At(60, kHeight - 1 - 390), Color32(0, 0, 0, 255));  // beside it
  // Each label, 44 pixels high around its centre line, has ink of its own.
  for (int centre : {300, 250, 200}) EXPECT_GT(picture.Inked(5, centre - 22, 265, centre + 22), 150) << centre;
  // Between the labels and the button nothing is drawn.
  EXPECT_EQ(picture.Inked(0, 140, kWidth, 170), 0);
  // The button: green, with its caption's ink in the middle.
  EXPECT_EQ(picture.At(65, kHeight - 1 - 100), Color32(0, 128, 0, 255));
  EXPECT_GT(picture.Inked(115, 85, 155, 115, Color32(0, 128, 0, 255)), 40);
}

// Every widget, in each script the shell ships, through the player binary with the showcase scene.
// HULL_KEEP_SHOWCASE_DIR keeps the screenshots (en.png, zh-Hans.png, ko.png) for a person to look at.
TEST(ShowcaseTest, EveryWidgetDrawsInEnglishChineseAndKorean) {
  test::TempDir folder;
  test::WriteTestFile(folder / "app/app.json", R"({"Identifier": "com.example.showcase", "Version": "1.0.0",
    "SaveKey": "00112233445566778899aabbccddeeff",
    "CodePublicKey": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})");
  test::WriteTestFile(folder / "app/builtin/Scenes/Launch.json",
                      R"([{"name": "Showcase", "components": [{"type": "playertest.WidgetShowcase"}]}])");
  const Color32 background(31, 33, 43, 255);
  for (const std::string language : {"en", "zh-Hans", "ko"}) {
    const std::string shot = folder / (language + ".png");
    const std::string command = std::string(HULL_PROBE_PLAYER) + " --app '" + (folder / "app") + "' --data '" +
                                (folder / "data") + "' --headless --size 270x480 --language " + language +
                                " --screenshot '" + shot + "' --until 'showcase drawn' --timeout 20 > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << language;
    if (const char* keep = std::getenv("HULL_KEEP_SHOWCASE_DIR"))
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / (language + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
    const Picture picture = ReadPng(shot);
    ASSERT_FALSE(picture.pixels.empty()) << language;
    EXPECT_GT(picture.Inked(20, 440, 250, 475, background), 150) << language << ": the title";
    EXPECT_GT(picture.Inked(105, 310, 255, 370, background), 150) << language << ": the rich text";
    // The button keeps its green under the state tint, and its caption is drawn on it.
    EXPECT_EQ(picture.At(70, 175), Color32(38, 140, 64, 255)) << language;
    EXPECT_GT(picture.Inked(95, 290, 175, 320, Color32(38, 140, 64, 255)), 40) << language << ": the caption";
    EXPECT_EQ(picture.At(220, 225), Color32(76, 76, 89, 255)) << language << ": the slider's track";
    EXPECT_GT(picture.Inked(40, 160, 230, 180, Color32(255, 255, 255, 255)), 100) << language << ": the field";
  }
}

}  // namespace
}  // namespace hull::player
