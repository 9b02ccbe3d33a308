// The player's adapters to the toolkit: its font, its picture decoder and its input.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <vector>

#include "hull/engine/device/Device.h"
#include "hull/engine/scene/GameObject.h"
#include "hull/engine/ui/canvas/Canvas.h"
#include "hull/engine/ui/canvas/UiRenderer.h"
#include "hull/engine/ui/controls/Selectable.h"
#include "hull/engine/ui/graphics/Image.h"
#include "hull/engine/ui/input/EventSystem.h"
#include "hull/engine/ui/rect/RectTransform.h"
#include "hull/engine/ui/text/Text.h"
#include "sdl/PictureDecoder.h"
#include "sdl/TtfFont.h"
#include "sdl/UiInputSink.h"
#include "support/EngineFixture.h"

namespace hull::player {
namespace {

using engine::GlyphInfo;

/// Alpha of the atlas pixels a glyph's texture coordinates cover, summed.
int InkUnder(const engine::Texture2D& atlas, const GlyphInfo& glyph) {
  // Each pixel with alpha above 128 adds one, so the result is a number of pixels, and faint edge
  // pixels do not count.
  int ink = 0;
  // Texture coordinates run from 0 to 1, so multiplying by the atlas size gives pixels. The added
  // half rounds to the nearest: a product of 11.9999 becomes 12, where a plain cast would give 11.
  const int x0 = static_cast<int>(glyph.uv.XMin() * atlas.Width() + 0.5f);
  const int y0 = static_cast<int>(glyph.uv.YMin() * atlas.Height() + 0.5f);
  const int x1 = static_cast<int>(glyph.uv.XMax() * atlas.Width() + 0.5f);
  const int y1 = static_cast<int>(glyph.uv.YMax() * atlas.Height() + 0.5f);
  // The upper edges are exclusive, which keeps a neighbouring glyph's first row and column out of
  // the count.
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) ink += atlas.GetPixel(x, y).a > 128;
  }
  return ink;
}

class TtfFontTest : public test::EngineFixture {
 protected:
  // gtest builds a new fixture for each test, so every test starts with its own font and its own
  // atlas.
  Ref<TtfFont> font = TtfFont::Create(std::make_shared<FontCache>(kDefaultFontPath));
};

TEST_F(TtfFontTest, PacksGlyphsOfEveryScriptOnceWithTheirInk) {
  EXPECT_EQ(font->Name(), "wqy-microhei");
  // A capital, a letter with a descender, a Chinese character and a Korean syllable. The bounds
  // below are loose, so small differences in rasterising do not matter.
  for (char32_t c : {U'A', U'g', U'中', U'한'}) {
    GlyphInfo glyph;
    EXPECT_TRUE(font->GetGlyph(c, 32, engine::kFontNormal, glyph));
    EXPECT_GT(glyph.advance, 10);
    EXPECT_GT(glyph.size.x, 5);
    EXPECT_GT(glyph.size.y, 5);
    // The texture is fetched anew for each glyph, because the font hands out another texture
    // object once its atlas has grown.
    EXPECT_GT(InkUnder(*font->Texture(), glyph), 20) << static_cast<std::uint32_t>(c);
  }
  GlyphInfo g;
  // offset.y is the glyph's lower edge measured upwards from the baseline, so offset.y + size.y is
  // its top.
  font->GetGlyph(U'g', 32, engine::kFontNormal, g);
  EXPECT_LT(g.offset.y, 0);  // the descender reaches below the baseline
  font->GetGlyph(U'A', 32, engine::kFontNormal, g);
  EXPECT_GT(g.offset.y + g.size.y, 15);  // the top of a capital is well above it
  EXPECT_LE(g.offset.y + g.size.y, font->Ascent(32) + 1);

  // Read after 'A' and 'g' have been packed at size 32, so asking for 'A' again must leave the
  // count alone, and the bold one must add exactly one.
  const size_t packed = font->PackedGlyphs();
  font->GetGlyph(U'A', 32, engine::kFontNormal, g);
  EXPECT_EQ(font->PackedGlyphs(), packed);
  font->GetGlyph(U'A', 32, engine::kFontBold, g);  // another style is another glyph
  EXPECT_EQ(font->PackedGlyphs(), packed + 1);

  // Half a size is the same glyph's metrics halved.
  GlyphInfo big, small;
  font->GetGlyph(U'中', 40, 0, big);
  font->GetGlyph(U'中', 20, 0, small);
  // The tolerance leaves room for metrics that are rounded separately at each size.
  EXPECT_NEAR(small.advance, big.advance / 2, 1.5f);
  EXPECT_NEAR(font->LineHeight(20), font->LineHeight(40) / 2, 1.5f);
}

// GetGlyph returns false only for the character the font lacks. A space, or a size of zero or
// less, returns true with nothing to draw.
TEST_F(TtfFontTest, MissingCharactersSpacesAndBadSizes) {
  GlyphInfo glyph;
  EXPECT_FALSE(font->GetGlyph(U'\U0001F600', 24, 0, glyph));  // the font has no emoji
  EXPECT_TRUE(font->GetGlyph(U' ', 24, 0, glyph));
  EXPECT_GT(glyph.advance, 0);
  EXPECT_EQ(glyph.size, Vector2(0));
  // Such a size is no failure: the glyph has no advance and the line no height, so the text takes
  // up no room.
  for (float size : {0.0f, -3.0f}) {
    EXPECT_TRUE(font->GetGlyph(U'A', size, 0, glyph));
    EXPECT_EQ(glyph.advance, 0);
    EXPECT_EQ(font->LineHeight(size), 0);
  }
  EXPECT_TRUE(font->GetGlyph(U'A', 5000, 0, glyph));  // drawn at the largest size and scaled
  // The advance is in the units of the requested size, not of the smaller size the glyph was drawn
  // at.
  EXPECT_GT(glyph.advance, 1000);
}

// Follows one character through the growth of the atlas: its coordinates, its pixels, and the
// vertices of a label that was drawn before.
TEST_F(TtfFontTest, AFullAtlasGrowsKeepingGlyphsAndTextsAreLaidOutAgain) {
  engine::Device::Default().SetScreenSize(400, 400);
  auto canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();
  auto label = engine::GameObject::Create("Label");
  label->Transform()->SetParent(canvasObject->Transform(), false);
  label->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 100});
  auto text = label->AddComponent<engine::Text>();
  text->SetFont(font);
  text->SetFontSize(40);
  text->SetText("中");
  engine::UiRenderer::Draw();
  // Kept so that the old picture can still be compared with the new one and have its ink counted
  // after the font has moved on.
  const auto first = font->Texture();
  // Copied out as a number, because the second Draw produces new vertices.
  const float firstU = engine::UiRenderer::Last().vertices.at(0).uv.x;
  GlyphInfo before;
  font->GetGlyph(U'中', 40, 0, before);

  // Enough large glyphs to overflow the first atlas.
  for (char32_t c = 0x4E00; font->Texture() == first; ++c) {
    GlyphInfo glyph;
    font->GetGlyph(c, 60, 0, glyph);
  }
  const auto grown = font->Texture();
  EXPECT_EQ(grown->Width(), 2 * first->Width());
  GlyphInfo after;
  font->GetGlyph(U'中', 40, 0, after);
  // For example, a glyph starting at pixel 64 has u = 64/512 = 0.125 in an atlas 512 wide, and
  // 64/1024 = 0.0625 once the width has doubled.
  EXPECT_FLOAT_EQ(after.uv.XMin(), before.uv.XMin() / 2);  // the same pixels, in a larger picture
  EXPECT_EQ(InkUnder(*grown, after), InkUnder(*first, before));

  // The label itself has not been touched since the first draw, so halved coordinates show that
  // growth alone makes it lay out again. With its old coordinates it would show another part of
  // the new atlas.
  const auto& list = engine::UiRenderer::Draw();
  ASSERT_FALSE(list.commands.empty());
  EXPECT_EQ(list.commands[0].texture, grown);
  EXPECT_FLOAT_EQ(list.vertices.at(0).uv.x, firstU / 2);
}

TEST(PictureDecoderTest, DecodesPngAndJpegBottomRowFirstAndRefusesDamage) {
  // 16 x 16: the file's upper half red, the lower blue, and one half-clear pixel in its last row.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Rect upper{0, 0, 16, 8}, lower{0, 8, 16, 8};
  SDL_FillRect(surface, &upper, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
  SDL_FillRect(surface, &lower, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
  // Row 15 is the last; + 4 skips one pixel of four bytes and + 3 reaches its alpha. The pitch is
  // used because rows may be padded. With the bottom row first, this pixel becomes decoded[1].
  static_cast<std::uint8_t*>(surface->pixels)[15 * surface->pitch + 4 + 3] = 128;
  // Writes into a fixed buffer, ample for 16 * 16 * 4 = 1024 bytes of pixels. The 0 passed to the
  // savers keeps the stream open, so its position can then tell how many bytes were written.
  auto encode = [&](bool png) {
    std::vector<std::byte> bytes(4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(png ? IMG_SavePNG_RW(surface, out, 0) : IMG_SaveJPG_RW(surface, out, 0, 100), 0) << IMG_GetError();
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    return bytes;
  };
  const auto png = encode(true);
  const auto jpeg = encode(false);
  SDL_FreeSurface(surface);

  std::int32_t width = 0, height = 0;
  std::vector<Color32> decoded;
  ASSERT_TRUE(DecodePicture(png, width, height, decoded));
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 16);
  // Index 0 is the lower-left pixel, and 16 * 15 = 240 is the first pixel of the top row.
  EXPECT_EQ(decoded[0], Color32(0, 0, 255, 255));
  // Blue stays 255 at half alpha: colours are not multiplied by their alpha.
  EXPECT_EQ(decoded[1], Color32(0, 0, 255, 128));
  EXPECT_EQ(decoded[16 * 15], Color32(255, 0, 0, 255));
  ASSERT_TRUE(DecodePicture(jpeg, width, height, decoded));
  EXPECT_GT(decoded[16 * 15].r, 200);  // lossy, but red stays on top
  EXPECT_LT(decoded[0].r, 60);

  auto damaged = png;
  // Half a PNG still begins with the PNG signature, so it is recognised and fails later, unlike
  // the two letters and the empty input.
  damaged.resize(damaged.size() / 2);
  const std::byte text[] = {std::byte{'h'}, std::byte{'i'}};
  for (std::span<const std::byte> bad :
       {std::span<const std::byte>(damaged), std::span<const std::byte>(text), std::span<const std::byte>()}) {
    // 7 is not the size of any picture here, so finding it again shows that a failed decode leaves
    // the width alone.
    width = height = 7;
    EXPECT_FALSE(DecodePicture(bad, width, height, decoded));
    EXPECT_EQ(width, 7);
  }
}

class PictureTextureTest : public test::EngineFixture {};

TEST_F(PictureTextureTest, TexturesLoadThroughTheInstalledDecoderAndWarnOfDamage) {
  // 3 by 1 differs from the 1 by 1 the texture is created with, so the width shows that loading
  // resizes it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
  std::vector<std::byte> bytes(4096);
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  ASSERT_EQ(IMG_SavePNG_RW(surface, out, 0), 0);
  bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);

  // Has to come before LoadImage, which decodes through the decoder installed here.
  InstallPictureDecoder();
  auto texture = engine::Texture2D::Create(1, 1, "Picture");
  ASSERT_TRUE(texture->LoadImage(bytes));
  EXPECT_EQ(texture->Width(), 3);
  EXPECT_EQ(texture->GetPixel(2, 0), Color32(0, 255, 0, 255));

  // Announced before the load that logs it.
  ExpectLog(engine::LogSeverity::Warning, "Texture 'Picture': the picture is damaged");
  // A PNG ends with a 12-byte IEND chunk, so removing 20 bytes also cuts 8 from the chunk before
  // it.
  bytes.resize(bytes.size() - 20);
  EXPECT_FALSE(texture->LoadImage(bytes));
  // A failed load leaves the earlier picture in place.
  EXPECT_EQ(texture->Width(), 3);
}

/// Records what reaches a button.
class ClickCounter final : public engine::Behaviour,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler,
                           public engine::IScrollHandler {
 public:
  int enters = 0, exits = 0, scrolls = 0;
  void OnPointerEnter(engine::PointerEventData&) override { ++enters; }
  void OnPointerExit(engine::PointerEventData&) override { ++exits; }
  void OnScroll(engine::PointerEventData&) override { ++scrolls; }
};

// A 200 by 200 screen with a 100 by 100 button in its middle, fed through the sink: (100, 100) and
// (120, 80) hit the button, (190, 190) misses it.
class UiInputSinkTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    // The base goes first, since the lines below already use the device and create objects.
    EngineFixture::SetUp();
    engine::Device::Default().SetScreenSize(200, 200);
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    auto object = engine::GameObject::Create("Button");
    object->Transform()->SetParent(canvas->Transform(), false);
    object->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});  // 50..150 both ways
    object->AddComponent<engine::Image>();
    button = object->AddComponent<engine::Button>();
    counter = object->AddComponent<ClickCounter>();
    button->OnClick() += [this] { ++clicks; };
    engine::UiRenderer::Draw();
  }
  // Mouse input carries the ids -1 for the left button and -2 for the right, while fingers count
  // from 0. Only the Scroll phase carries a scroll amount.
  void Pointer(PointerPhase phase, std::int32_t id, Vector2 at, bool touch = false) {
    PointerInput input;
    input.phase = phase;
    input.pointerId = id;
    input.position = at;
    input.isTouch = touch;
    input.scroll = phase == PointerPhase::Scroll ? Vector2(0, 1) : Vector2(0);
    sink.OnPointer(input);
  }

  UiInputSink sink;
  Ref<engine::GameObject> canvas;
  Ref<engine::Button> button;
  Ref<ClickCounter> counter;
  int clicks = 0;
};

TEST_F(UiInputSinkTest, TheMouseIsPointerZeroAndClicksWithItsLeftButton) {
  Pointer(PointerPhase::Move, -1, {100, 100});
  EXPECT_EQ(counter->enters, 1);
  // The sink receives the mouse as -1, but the event system knows it as pointer 0.
  EXPECT_TRUE(engine::EventSystem::Current().IsPointerOverGameObject(0));
  Pointer(PointerPhase::Down, -1, {100, 100});
  Pointer(PointerPhase::Up, -1, {100, 100});
  EXPECT_EQ(clicks, 1);
  Pointer(PointerPhase::Down, -2, {100, 100});  // the right button does not click
  Pointer(PointerPhase::Up, -2, {100, 100});
  EXPECT_EQ(clicks, 1);
  Pointer(PointerPhase::Scroll, -1, {100, 100});
  EXPECT_EQ(counter->scrolls, 1);
  Pointer(PointerPhase::Down, -1, {100, 100});
  Pointer(PointerPhase::Up, -1, {190, 190});  // released elsewhere: no click
  EXPECT_EQ(clicks, 1);
  // No Move was sent: the release at (190, 190) itself takes the pointer off the button.
  EXPECT_EQ(counter->exits, 1);
}

// A finger does not hover, so touching down must count as entering and lifting as leaving, without
// any Move.
TEST_F(UiInputSinkTest, AFingerClicksAndLeavesWhenItLifts) {
  Pointer(PointerPhase::Down, 0, {120, 80}, true);
  EXPECT_EQ(counter->enters, 1);
  Pointer(PointerPhase::Up, 0, {120, 80}, true);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter->exits, 1);
  // Asked for as 1, since pointer 0 is the mouse.
  EXPECT_FALSE(engine::EventSystem::Current().IsPointerOverGameObject(1));
}

/// Takes typed text while selected.
class TextTaker final : public engine::Behaviour, public engine::EventSystem::ITextReceiver {
 public:
  // Typed and pasted text both arrive through OnTextInput and are joined in order of arrival.
  std::string text;
  std::vector<engine::KeyCode> keys;
  void OnTextInput(const std::string& utf8) override { text += utf8; }
  void OnKeyDown(engine::KeyCode key) override { keys.push_back(key); }
};

TEST_F(UiInputSinkTest, TextKeysAndPasteReachTheSelectedObject) {
  auto taker = button->GameObject()->AddComponent<TextTaker>();
  // Text and keys go to the selected object, so it has to be selected before the sink is used.
  engine::EventSystem::Current().SetSelectedGameObject(button->GameObject());
  engine::Device::Current().SetClipboard("粘贴");
  sink.OnText("한");
  // The sink reads the clipboard itself and passes its content on as text; no key event goes with
  // it.
  sink.OnEditKey(EditKey::Paste);
  sink.OnEditKey(EditKey::Enter);
  sink.OnEditKey(EditKey::Backspace);
  sink.OnEditKey(EditKey::Copy);  // no key for it: dropped
  EXPECT_EQ(taker->text, "한粘贴");
  // Exactly two keys: Enter arrives as Return, and neither Paste nor Copy adds one.
  EXPECT_EQ(taker->keys, (std::vector{engine::KeyCode::Return, engine::KeyCode::Backspace}));
}

}  // namespace
}  // namespace hull::player
