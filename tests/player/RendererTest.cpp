/*
 * Draws small hand-made draw lists into offscreen renderers and compares the pixels read back,
 * which covers orientation, clipping, scaling, texture caching and broken input. Further tests
 * check how draw lists join their commands, how glyphs are rendered and cached, and which errors
 * bad files raise. The last one runs the whole player headless and reads its screenshot. Draw
 * lists and textures count rows from the bottom, while pixels read back and PNG files start at the
 * top; the helpers At and SurfacePixel keep the two apart.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Player.h"
#include "sdl/Display.h"
#include "sdl/FontCache.h"
#include "sdl/Renderer.h"
#include "support/TempDir.h"

namespace hull::player {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
// Also what the tests expect wherever nothing was drawn.
constexpr Color32 kBlack{0, 0, 0, 255};

/// A texture of the given pixels, bottom row first.
Ref<DrawTexture> MakeTexture(std::int32_t width, std::int32_t height, std::vector<Color32> pixels) {
  auto texture = DrawTexture::Create(width, height);
  // The pixel count must be width * height; a mismatch throws ArgumentError, which a test below
  // relies on.
  texture->SetPixels(std::move(pixels));
  return texture;
}

/// Adds an axis-aligned quad from (x0, y0) to (x1, y1), screen pixels with y up, uv 0..1.
void AddQuad(DrawList& list, float x0, float y0, float x1, float y1, Color32 color,
             const Ref<DrawTexture>& texture = nullptr, bool clip = false, hull::Rect clipRect = {},
             std::uint32_t effects = kDrawNormal) {
  // The corners run round from the lower left, with uv (0, 0) there, so the texture's first row
  // lands at the bottom of the quad.
  const DrawVertex vertices[4] = {
      {{x0, y0}, color, {0, 0}}, {{x1, y0}, color, {1, 0}}, {{x1, y1}, color, {1, 1}}, {{x0, y1}, color, {0, 1}}};
  // Two triangles that share the diagonal from corner 0 to corner 2. The indices count from this
  // quad's own first vertex; Append shifts them to their place in the list.
  const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
  list.Append(texture, clip, clipRect, effects, vertices, 4, indices, 6);
}

/// The pixel at (x, y) counted from the lower-left corner, as the draw list counts.
Color32 At(const Renderer& renderer, const std::vector<Color32>& pixels, int x, int y) {
  // Flips y, because the pixels read back start with the top row: in a picture 20 high, y = 5 is
  // row 14.
  return pixels[static_cast<size_t>(renderer.Height() - 1 - y) * renderer.Width() + x];
}

// A file that can't be opened gives an empty vector, so callers check the size before they index.
std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its numbers high byte first: 0, 0, 0, 90 reads as 90. Each shifted byte is widened to
// unsigned first, as shifting a plain int by 24 could reach the sign bit. Four bytes must be there
// from `at` on.
std::uint32_t BigEndian32(const std::vector<unsigned char>& bytes, size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

/// Checks the PNG signature and header chunk, then decodes it; returns the decoded picture.
SDL_Surface* ExpectPng(const std::string& path, int width, int height) {
  // Null comes back if the file is too short or can't be decoded. Otherwise the caller owns the
  // surface and must free it.
  const auto bytes = ReadBytes(path);
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 8 bytes of signature and 25 of header chunk: length 4, type 4, data 13, checksum 4.
  EXPECT_GE(bytes.size(), 33u);
  // EXPECT doesn't stop the function, and ASSERT can't be used in one that returns a value, so
  // this return keeps the reads below inside the bytes.
  if (bytes.size() < 33) return nullptr;
  EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
  // The chunk's type follows the signature and the 4-byte length, hence 12; width and height open
  // its data at 16 and 20.
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian32(bytes, 16), static_cast<std::uint32_t>(width));
  EXPECT_EQ(BigEndian32(bytes, 20), static_cast<std::uint32_t>(height));
  SDL_Surface* decoded = IMG_Load(path.c_str());
  EXPECT_NE(decoded, nullptr) << IMG_GetError();
  if (!decoded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  EXPECT_EQ(rgba->w, width);
  EXPECT_EQ(rgba->h, height);
  return rgba;
}

// Expects four bytes per pixel in r, g, b, a order, as ExpectPng returns them, and counts rows
// from the top.
Color32 SurfacePixel(SDL_Surface* surface, int x, int yFromTop) {
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<size_t>(yFromTop) * surface->pitch;
  return Color32(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
}

TEST(RendererTest, DrawsColouredAndTexturedTrianglesTheRightWayUp) {
  auto renderer = Renderer::CreateOffscreen(40, 20);
  // A 1 x 2 texture: the first (bottom) row green, the top row blue.
  auto texture = MakeTexture(1, 2, {kGreen, kBlue});
  DrawList list;
  list.width = 40;
  list.height = 20;
  AddQuad(list, 0, 0, 20, 10, kRed);                            // the lower-left quarter
  // White vertices leave the texture's own colours unchanged, so the exact comparisons below hold.
  AddQuad(list, 20, 0, 40, 20, {255, 255, 255, 255}, texture);  // the right half, textured
  renderer->Draw(list);
  const auto pixels = renderer->ReadPixels();

  EXPECT_EQ(At(*renderer, pixels, 5, 5), kRed);
  EXPECT_EQ(At(*renderer, pixels, 5, 15), kBlack);  // above the red quad: background
  EXPECT_EQ(At(*renderer, pixels, 30, 2), kGreen);  // texture bottom row at the bottom
  EXPECT_EQ(At(*renderer, pixels, 30, 18), kBlue);
  // The plain red quad adds nothing to the count.
  EXPECT_EQ(renderer->CachedTextures(), 1u);
}

TEST(RendererTest, ClipsGreysScalesAndSkipsBrokenCommands) {
  auto renderer = Renderer::CreateOffscreen(40, 40);
  auto texture = MakeTexture(1, 1, {kRed});
  DrawList list;
  list.width = 20;  // drawn for a screen half the size: everything doubles
  list.height = 20;
  // The quad covers the whole screen, so only the clip can keep blue out of the points checked.
  // Its 10 x 5 units become 20 x 10 pixels.
  AddQuad(list, 0, 0, 20, 20, kBlue, nullptr, true, hull::Rect(0, 0, 10, 5));
  // Covers pixels 20 to 40 both ways after doubling, clear of the blue corner.
  AddQuad(list, 10, 10, 20, 20, {255, 255, 255, 255}, texture, false, {}, kDrawGray);
  // A command whose indices run past the list is skipped, not read out of bounds.
  list.commands.push_back(DrawCommand{nullptr, false, {}, kDrawNormal, 0, 600});
  renderer->Draw(list);
  const auto pixels = renderer->ReadPixels();

  EXPECT_EQ(At(*renderer, pixels, 2, 2), kBlue);    // inside the clip (0,0)-(20,10) after scaling
  EXPECT_EQ(At(*renderer, pixels, 2, 15), kBlack);  // above it
  EXPECT_EQ(At(*renderer, pixels, 25, 2), kBlack);  // right of it
  const Color32 grey = At(*renderer, pixels, 30, 30);
  EXPECT_EQ(grey.r, grey.g);
  EXPECT_EQ(grey.g, grey.b);
  // 0.299 * 255 is about 76; the margin of 2 allows for rounding.
  EXPECT_NEAR(grey.r, 76, 2);  // red's luminance
}

TEST(RendererTest, UploadsAgainWhenATextureChangesAndDropsFreedOnes) {
  auto renderer = Renderer::CreateOffscreen(4, 4);
  auto texture = MakeTexture(1, 1, {kRed});
  DrawList list;
  AddQuad(list, 0, 0, 4, 4, {255, 255, 255, 255}, texture);
  renderer->Draw(list);
  EXPECT_EQ(renderer->ReadPixels()[0], kRed);
  // The list isn't rebuilt, so the renderer itself has to notice that the texture it holds a copy
  // of has new pixels.
  texture->SetPixels({kGreen});
  renderer->Draw(list);
  EXPECT_EQ(renderer->ReadPixels()[0], kGreen);

  // The list holds a reference too, so both it and the local one must go before the texture is
  // freed. The next Draw then drops the cached copy.
  list.Clear();
  texture.reset();
  renderer->Draw(list);
  EXPECT_EQ(renderer->CachedTextures(), 0u);
}

TEST(RendererTest, ScreenshotIsAPngOfTheScreenSize) {
  test::TempDir folder;
  auto renderer = Renderer::CreateOffscreen(90, 160);
  DrawList list;
  // The list's size is left unset here, and the quad then lands in the renderer's own pixels.
  AddQuad(list, 0, 0, 90, 80, kGreen);  // the lower half
  renderer->Draw(list);
  renderer->SavePng(folder / "shot.png");

  SDL_Surface* picture = ExpectPng(folder / "shot.png", 90, 160);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(SurfacePixel(picture, 10, 150), kGreen);  // near the bottom of the file's top-down rows
  EXPECT_EQ(SurfacePixel(picture, 10, 10), kBlack);
  SDL_FreeSurface(picture);

  // SavePng doesn't create missing folders; it reports the failure by throwing.
  EXPECT_THROW(renderer->SavePng(folder / "no-such-folder/shot.png"), IoError);
}

TEST(RendererTest, RefusesBadSizesAndSkipsBadOrDestroyedInput) {
  EXPECT_THROW(Renderer::CreateOffscreen(0, 10), ArgumentError);
  EXPECT_THROW(MakeTexture(2, 2, {kRed}), ArgumentError);
  auto renderer = Renderer::CreateOffscreen(4, 4);
  DrawList list;
  const DrawVertex vertex{{0, 0}, kRed, {0, 0}};
  // The list has one vertex, number 0, so index 1 points past its end and the whole command is
  // skipped.
  const std::uint32_t wrong[3] = {0, 0, 1};  // names a vertex past the list
  list.Append(nullptr, false, {}, kDrawNormal, &vertex, 1, wrong, 3);
  auto destroyed = MakeTexture(1, 1, {kGreen});
  AddQuad(list, 0, 0, 4, 4, {255, 255, 255, 255}, destroyed);
  // Destroyed after its quad joined the list, which still holds a reference. The state of the
  // texture therefore has to be checked at the time of drawing.
  engine::DestroyImmediate(destroyed);
  renderer->Draw(list);
  // Black shows that neither command drew: the second would have painted the picture green.
  EXPECT_EQ(renderer->ReadPixels()[0], kBlack);
  EXPECT_EQ(renderer->CachedTextures(), 0u);
}

TEST(RendererTest, AppendJoinsRunsThatShareTextureClipAndEffects) {
  DrawList list;
  AddQuad(list, 0, 0, 1, 1, kRed);
  AddQuad(list, 1, 1, 2, 2, kBlue);
  AddQuad(list, 0, 0, 1, 1, kRed, nullptr, true, hull::Rect(0, 0, 1, 1));
  // The first two quads agree in texture, clip and effects and become one command of 12 indices;
  // the clip of the third starts a new one.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].indexCount, 12u);
  // Index 6 is the first of the second quad: its 0 becomes 4, past the first quad's four vertices.
  EXPECT_EQ(list.indices[6], 4u);  // the second quad's indices are moved past the first's vertices
  EXPECT_EQ(list.commands[1].firstIndex, 12u);
}

TEST(FontCacheTest, RendersAndKeepsGlyphsOfEveryScript) {
  FontCache fonts(kDefaultFontPath);
  // A Latin, a Chinese and a Korean character, all expected from the one default font.
  for (char32_t codePoint : {U'A', U'中', U'한'}) {
    const Glyph& glyph = fonts.GetGlyph(codePoint, 24);
    EXPECT_TRUE(glyph.provided);
    EXPECT_GT(glyph.advance, 0);
    ASSERT_EQ(glyph.pixels.size(), static_cast<size_t>(glyph.width) * glyph.height);
    int inked = 0;
    // Counts pixels more than half opaque, so a blank glyph of the right size doesn't pass.
    for (const Color32& pixel : glyph.pixels) inked += pixel.a > 128;
    EXPECT_GT(inked, 10);
  }
  // Asking again for a character at the same size must find the stored glyph and leave the count
  // as it was.
  const size_t cached = fonts.CachedGlyphs();
  fonts.GetGlyph(U'A', 24);
  EXPECT_EQ(fonts.CachedGlyphs(), cached);
  EXPECT_GT(fonts.LineHeight(24), 20);
  EXPECT_THROW(fonts.GetGlyph(U'A', 0), ArgumentError);
}

TEST(FontCacheTest, AMissingOrDamagedFontIsAnIoError) {
  test::TempDir folder;
  // Both errors come from the constructor, so a bad font shows up before the first glyph is asked
  // for.
  EXPECT_THROW(FontCache(folder / "none.ttf"), IoError);
  test::WriteTestFile(folder / "bad.ttf", "not a font");
  EXPECT_THROW(FontCache(folder / "bad.ttf"), IoError);
}

// The whole player, headless, with a picture source that draws a quad.
TEST(PlayerScreenshotTest, HeadlessRunWritesTheLastFrame) {
  test::TempDir folder;
  test::WriteTestFile(folder / "app/app.json", R"({"Identifier": "com.example.shot", "Version": "1.0.0",
    "SaveKey": "00112233445566778899aabbccddeeff",
    "CodePublicKey": "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"})");
  std::filesystem::create_directories(folder / "app/builtin/Scenes");
  // An object without components, so that the picture comes from the draw list source set below.
  test::WriteTestFile(folder / "app/builtin/Scenes/Launch.json", R"([{"name": "Still", "components": []}])");

  // Static because the source returns a reference to it and stays set after this test ends; a
  // local list would be gone by then. It also lets the lambda do without a capture.
  static DrawList frame;
  // The list outlives a run of the test, so a repeated run would otherwise add to the old quads.
  frame.Clear();
  frame.width = 90;
  frame.height = 160;
  AddQuad(frame, 0, 0, 45, 160, kBlue);  // the left half
  Display::SetDrawListSource([]() -> const DrawList& { return frame; });

  PlayerOptions options;
  options.appFolder = folder / "app";
  options.dataFolder = folder / "data";
  options.headless = true;
  options.width = 90;
  options.height = 160;
  // Nothing else is set to end the run, so timing out is the expected finish, and the screenshot
  // must be written even then.
  options.timeoutSeconds = 0.2;
  options.screenshot = folder / "last.png";
  EXPECT_EQ(RunPlayer(options), kExitTimedOut);

  SDL_Surface* picture = ExpectPng(folder / "last.png", 90, 160);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(SurfacePixel(picture, 10, 80), kBlue);
  EXPECT_EQ(SurfacePixel(picture, 80, 80), kBlack);
  SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace hull::player
