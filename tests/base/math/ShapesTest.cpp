/*
 * Checks colours, rectangles and bounding boxes, then the JSON form of these and of vectors and
 * quaternions. The JSON tests share Styled, a registered struct whose fields cover the math types:
 * Read fills a fresh one from text, and ReadError turns a FormatError into its message so that the
 * wording can be compared. Writing is checked by exact text for two fields and by reading the
 * whole result back.
 */
#include <gtest/gtest.h>

#include "hull/base/error/Error.h"
#include "hull/base/math/Color.h"
#include "hull/base/math/Rect.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull {
namespace {

TEST(ColorTest, ConvertsAndInterpolates) {
  // Channels are clamped and then rounded to nearest: 0.5 * 255 = 127.5 gives 128, and 2.0 gives
  // 255.
  EXPECT_EQ(Color32(Color(1.0f, 0.5f, 0.0f, 2.0f)), Color32(255, 128, 0, 255));
  EXPECT_EQ(Color32(Color(-1.0f, 0.2f, 0.999f, 0.0f)), Color32(0, 51, 255, 0));
  EXPECT_EQ(Color(Color32(255, 0, 51, 255)), Color(1.0f, 0.0f, 0.2f, 1.0f));
  EXPECT_EQ(math::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(math::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
  // Float colours may leave the range 0 to 1 when the interpolation is unclamped.
  EXPECT_EQ(math::LerpUnclamped(Color::Clear(), Color::Red(), 2.0f), Color(2.0f, 0, 0, 2.0f));
  // Interpolating bytes drops the fraction, so 127.5 gives 127 here, unlike the rounding
  // conversion above.
  EXPECT_EQ(math::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 10, 100), 0.5f), Color32(127, 127, 5, 50));
  // Twice 255 is 510, which must stop at 255 and not wrap to 254.
  EXPECT_EQ(math::LerpUnclamped(Color32(0, 0, 0, 0), Color32(255, 255, 10, 100), 2.0f), Color32(255, 255, 20, 200));
  EXPECT_EQ(Color32(Color::Yellow()), Color32(255, 235, 4, 255));
  EXPECT_EQ(Color::Red() * 0.5f + Color::Blue() * 0.5f, Color(0.5f, 0, 0.5f, 1.0f));
}

TEST(RectTest, EdgesContainmentAndOverlap) {
  Rect r(1, 2, 10, 20);
  EXPECT_EQ(r.XMax(), 11.0f);
  EXPECT_EQ(r.YMax(), 22.0f);
  EXPECT_EQ(r.Center(), Vector2(6, 12));
  EXPECT_EQ(r.Size(), Vector2(10, 20));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 11, 22), r);
  EXPECT_TRUE(r.Contains(Vector2(1, 2)));
  EXPECT_FALSE(r.Contains(Vector2(11, 5)));  // upper edges are outside
  // r spans 1 to 11 and 2 to 22, so a rectangle starting at (10, 21) reaches one unit into its
  // corner.
  EXPECT_TRUE(r.Overlaps(Rect(10, 21, 5, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(11, 2, 5, 5)));  // touching is not overlapping

  // This covers the same area as r but is described from the opposite corner. No x is both at
  // least 11 and below 1, so the plain test fails; passing true allows negative sizes.
  Rect inverse(11, 22, -10, -20);
  EXPECT_FALSE(inverse.Contains(Vector2(5, 5)));
  EXPECT_TRUE(inverse.Contains(Vector2(5, 5), true));
  EXPECT_TRUE(inverse.Overlaps(r, true));

  // Moving one edge keeps the opposite one: XMax stays 11, so the width becomes 6. Setting the
  // centre keeps the size instead.
  r.SetXMin(5);
  EXPECT_EQ(r, Rect(5, 2, 6, 20));
  r.SetYMax(30);
  EXPECT_EQ(r.height, 28.0f);
  r.SetCenter(Vector2(0, 0));
  EXPECT_EQ(r, Rect(-3, -14, 6, 28));
}

TEST(BoundsTest, ContainsEncapsulatesAndIntersects) {
  // The constructor takes the full size, while the stored extents are half of it.
  Bounds b(Vector3(0.0f), Vector3(2, 4, 6));
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.Min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.Size(), Vector3(2, 4, 6));
  // Upper faces belong to a box, unlike the upper edges of a rectangle.
  EXPECT_TRUE(b.Contains(Vector3(1, 2, 3)));
  EXPECT_FALSE(b.Contains(Vector3(1.1f, 0, 0)));
  // Only the side that falls short moves: x now runs from -1 to 5 and the rest stays.
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_EQ(b.Min(), Vector3(-1, -2, -3));
  EXPECT_EQ(b.Max(), Vector3(5, 2, 3));
  b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
  EXPECT_EQ(b.Max(), Vector3(5, 11, 3));
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(6, 0, 0), Vector3(2, 2, 2))));  // touching counts
  // This box starts at x = 6, one unit beyond the face at 5; the one before starts exactly on it.
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(7, 0, 0), Vector3(2, 2, 2))));
}

struct Styled {
  Vector2 offset{0.0f};
  Vector3 position{0.0f};
  Vector3Int cell{0};
  Quaternion rotation{1, 0, 0, 0};
  Color tint;
  Color32 pixel;
  Rect area;
  Bounds box;
};

// The names given here are the keys used in the JSON texts and in the error messages below.
HULL_REGISTER_TYPE(Styled) {
  type.Field("offset", &Styled::offset)
      .Field("position", &Styled::position)
      .Field("cell", &Styled::cell)
      .Field("rotation", &Styled::rotation)
      .Field("tint", &Styled::tint)
      .Field("pixel", &Styled::pixel)
      .Field("area", &Styled::area)
      .Field("box", &Styled::box);
}

Styled Read(const char* text) {
  Styled value;
  JsonBindContext context;
  JsonCodec<Styled>::Read(Json::parse(text), value, context);
  return value;
}

// Catches FormatError alone, so another kind of exception still fails the test. The fixed text
// returned on success matches none of the expected messages.
std::string ReadError(const char* text) {
  try {
    Read(text);
  } catch (const FormatError& error) {
    return error.what();
  }
  return "no error";
}

TEST(MathJsonTest, ReadsEveryForm) {
  Styled s = Read(R"({"offset": [1, 2], "position": {"x": 1.5, "z": -2}, "cell": [1, 2, 3],
                      "rotation": [0, 0, 0, 1], "tint": "#FF800040", "pixel": {"r": 10, "g": 20},
                      "area": {"x": 1, "y": 2, "width": 3, "height": 4},
                      "box": {"center": [1, 2, 3], "extents": {"y": 5}}})");
  EXPECT_EQ(s.offset, Vector2(1, 2));
  EXPECT_EQ(s.position, Vector3(1.5f, 0, -2));
  EXPECT_EQ(s.cell, Vector3Int(1, 2, 3));
  // The list form puts w last, while the constructor takes it first, so both spell the identity.
  EXPECT_EQ(s.rotation, Quaternion(1, 0, 0, 0));
  // Alpha comes last in the text: 80 is 128 and 40 is 64 in hexadecimal.
  EXPECT_EQ(Color32(s.tint), Color32(255, 128, 0, 64));
  // Parts left out of this object read as 0, alpha included, whereas a six-digit text gives full
  // alpha, as the last check shows.
  EXPECT_EQ(s.pixel, Color32(10, 20, 0, 0));
  EXPECT_EQ(s.area, Rect(1, 2, 3, 4));
  EXPECT_EQ(s.box.center, Vector3(1, 2, 3));
  EXPECT_EQ(s.box.extents, Vector3(0, 5, 0));

  EXPECT_EQ(Read(R"({"tint": [0.5, 0.25, 1, 1]})").tint, Color(0.5f, 0.25f, 1, 1));
  EXPECT_EQ(Read(R"({"tint": "#00ff00"})").tint, Color::Green());
  EXPECT_EQ(Read(R"({"pixel": "#0A0B0C"})").pixel, Color32(10, 11, 12, 255));
}

TEST(MathJsonTest, WritesObjectsThatReadBack) {
  Styled s;
  s.offset = {1, 2};
  s.position = {3, 4, 5};
  s.cell = {-1, 0, 1};
  s.rotation = math::Euler(10, 20, 30);
  s.tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
  s.pixel = Color32(1, 2, 3, 4);
  s.area = Rect(1, 2, 3, 4);
  s.box = Bounds(Vector3(1, 1, 1), Vector3(4, 4, 4));
  Json json;
  JsonCodec<Styled>::Write(s, json);
  // Vectors are written as objects with named parts, although lists are also accepted on reading.
  EXPECT_EQ(json["position"].dump(), R"({"x":3.0,"y":4.0,"z":5.0})");
  // The size of 4 given above is written as extents of 2.
  EXPECT_EQ(json["box"].dump(), R"({"center":{"x":1.0,"y":1.0,"z":1.0},"extents":{"x":2.0,"y":2.0,"z":2.0}})");
  Styled back = Read(json.dump().c_str());
  EXPECT_EQ(back.offset, s.offset);
  EXPECT_EQ(back.position, s.position);
  EXPECT_EQ(back.cell, s.cell);
  EXPECT_EQ(back.rotation, s.rotation);
  EXPECT_EQ(back.tint, s.tint);
  EXPECT_EQ(back.pixel, s.pixel);
  EXPECT_EQ(back.area, s.area);
  EXPECT_EQ(back.box, s.box);
}

TEST(MathJsonTest, BadFormsNameWhatIsWrong) {
  // Nested object parts join the key with dots, while a bad list element is named by its index
  // after the key.
  EXPECT_EQ(ReadError(R"({"offset": [1, 2, 3]})"), "Key 'offset': expected a vector [x, y], found a list.");
  EXPECT_EQ(ReadError(R"({"position": {"q": 1}})"), "Key 'position.q': a vector [x, y, z] has no such part.");
  EXPECT_EQ(ReadError(R"({"position": [1, "a", 3]})"), "Key 'position': [1]: expected a number, found a text.");
  EXPECT_EQ(ReadError(R"({"cell": [1, 2.5, 3]})"), "Key 'cell': [1]: expected an integer, found a number.");
  EXPECT_EQ(ReadError(R"({"box": {"center": {"x": true}}})"),
            "Key 'box.center.x': expected a number, found a boolean.");
  // The fourth list element is reported under its channel name, and 300 is refused rather than
  // clamped.
  EXPECT_EQ(ReadError(R"({"pixel": [1, 2, 3, 300]})"), "Key 'pixel.a': expected a channel from 0 to 255, found 300.");
  EXPECT_EQ(ReadError(R"({"tint": "#12345"})"),
            "Key 'tint': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found '#12345'.");
  EXPECT_EQ(ReadError(R"({"tint": "#GG0000"})"),
            "Key 'tint': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found '#GG0000'.");
  EXPECT_EQ(ReadError(R"({"area": [1, 2, 3, 4]})"),
            "Key 'area': expected a rectangle {\"x\", \"y\", \"width\", \"height\"}, found a list.");
  // A failed read leaves the value as it was.
  Styled s;
  s.position = {7, 7, 7};
  JsonBindContext context;
  // The x part is valid by itself, so storing parts as they are read would leave 1 in the vector.
  // The value may be assigned only once the whole read has succeeded.
  EXPECT_THROW(JsonCodec<Vector3>::Read(Json::parse(R"({"x": 1, "y": "no"})"), s.position, context), FormatError);
  EXPECT_EQ(s.position, Vector3(7, 7, 7));
}

}  // namespace
}  // namespace hull
