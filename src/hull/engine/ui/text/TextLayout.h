#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hull/base/math/Color.h"
#include "hull/base/math/Rect.h"
#include "hull/base/math/Vector.h"
#include "hull/engine/ui/layout/LayoutInterfaces.h"
#include "hull/engine/ui/text/Font.h"

namespace hull::engine {

/// One character of a text after its tags are read.
struct StyledChar {
  char32_t character = 0;
  Color color = Color::White();
  float size = 14;
  std::uint32_t style = kFontNormal;
  std::int32_t link = -1;          // index into RichText::links
  bool colored = false;            // set by a colour tag
  std::uint32_t sourceOffset = 0;  // byte offset in the source text
};

/// A text with its tags read. Tags: <b>, <i>, <color=#RRGGBB[AA]> or a colour name, <size=N>,
/// <link=id> (also <link="id">), each closed by its </...>. A tag that is not closed, a closing tag
/// without an opening one and anything else in angle brackets stay plain text. Bad UTF-8 becomes
/// U+FFFD.
struct RichText {
  std::vector<StyledChar> chars;
  std::vector<std::string> links;

  static RichText Parse(std::string_view source, bool richText, const Color& color, float size, std::uint32_t style);
};

enum class HorizontalWrapMode : std::int32_t { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : std::int32_t { Truncate = 0, Overflow = 1 };

struct TextSettings {
  hull::Rect rect;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  float baseSize = 14;
  /// Characters drawn (from the start); negative draws all.
  std::int32_t visibleCharacters = -1;
};

/// A character placed in the rectangle: its box (pen advance by line height) and its glyph quad.
struct PlacedChar {
  hull::Rect box;
  hull::Rect quad;
  hull::Rect uv;
  std::int32_t source = 0;  // index into RichText::chars
  bool drawn = false;
  std::int32_t line = 0;
};

struct TextLine {
  float top = 0;
  float height = 0;
  float width = 0;
  std::int32_t firstChar = 0;  // index into PlacedChar list
  std::int32_t charCount = 0;
};

/// Places characters into lines: wrapping at spaces (anywhere between wide characters, and inside
/// a word longer than the line), aligned in the rectangle, with lines that don't fit dropped
/// when the vertical overflow truncates.
struct TextLayout {
  std::vector<PlacedChar> chars;
  std::vector<TextLine> lines;
  Vector2 size{0};  // width of the widest line and the height of all lines

  static TextLayout Build(const RichText& text, IFont& font, const TextSettings& settings);
};

/// Parses "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...). False when it is neither.
bool ParseHtmlColor(std::string_view text, Color& color);

}  // namespace hull::engine
