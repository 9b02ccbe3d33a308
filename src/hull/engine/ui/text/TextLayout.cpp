/*
 * Parses tagged text into styled characters and lays them out as lines of placed glyph boxes.
 * RichText::Parse finds the valid tags, pairs them, and then walks the source with a stack of
 * styles, so tags without a partner stay visible as text. TextLayout::Build measures the
 * characters, splits them into lines, places them downward from y = 0, and finally truncates and
 * aligns them in the rectangle. Placed characters refer back to the parsed ones by index, so a
 * layout must be read together with the RichText it was built from.
 */
#include "hull/engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "hull/base/format/Parse.h"
#include "hull/base/text/Text.h"

namespace hull::engine {
namespace {

struct Token {
  bool tag = false;
  bool closing = false;
  std::string name;
  std::string value;
  size_t begin = 0;
  size_t end = 0;  // one past '>'
  // Index of the partner in the token list as it was before unpaired tokens were erased.
  // Afterwards just its sign has meaning: negative is unpaired.
  std::int32_t match = -1;
};

bool IsKnownTag(const std::string& name) {
  return name == "b" || name == "i" || name == "color" || name == "size" || name == "link";
}

// Reads "<name=value>" or "</name>" starting at `position` ('<'); false when it is no tag.
bool ReadTag(std::string_view source, size_t position, Token& token) {
  size_t close = source.find('>', position);
  if (close == std::string_view::npos) return false;
  std::string_view inner = source.substr(position + 1, close - position - 1);
  // A '<' inside means that this one opened no tag. In "a < b <i>" the first '<' is refused here,
  // and the caller's scan goes on to find "<i>".
  if (inner.empty() || inner.find('<') != std::string_view::npos) return false;
  token.tag = true;
  token.begin = position;
  token.end = close + 1;
  if (inner[0] == '/') {
    token.closing = true;
    // The name must match exactly, so "</b >" and "</B>" remain text.
    token.name = std::string(inner.substr(1));
    return IsKnownTag(token.name);
  }
  auto equals = inner.find('=');
  token.name = std::string(inner.substr(0, equals));
  if (equals != std::string_view::npos) {
    std::string_view value = inner.substr(equals + 1);
    // Strips one pair of equal quotes; the size check keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    token.value = std::string(value);
  }
  if (!IsKnownTag(token.name)) return false;
  // A known name with the wrong form is also refused, so "<b=1>" and "<size>" are shown as typed.
  if ((token.name == "b" || token.name == "i") && equals != std::string_view::npos) return false;
  if ((token.name == "color" || token.name == "size" || token.name == "link") && token.value.empty()) return false;
  if (token.name == "color") {
    Color ignored;
    if (!ParseHtmlColor(token.value, ignored)) return false;
  }
  if (token.name == "size") {
    double size = 0;
    // Written as !(size > 0) so that NaN is refused along with zero and negative sizes.
    if (!TryParse(token.value, size) || !(size > 0) || size > 10000) return false;
  }
  return true;
}

// Decides where a line may break without a space, not how far a glyph advances; the advance comes
// from the font.
bool IsWide(char32_t c) {
  return c >= 0x2E80;
}

}  // namespace

// Writes color on success and leaves it untouched on failure. "#80FF00" gives 128/255, 1, 0 and
// alpha 1, since six digits leave the fourth channel at 255; eight digits set it. Names are
// matched case-sensitively.
bool ParseHtmlColor(std::string_view text, Color& color) {
  if (!text.empty() && text[0] == '#') {
    std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    int channels[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
      int high = text::HexDigitValue(hex[i]), low = text::HexDigitValue(hex[i + 1]);
      if (high < 0 || low < 0) return false;
      channels[i / 2] = high * 16 + low;
    }
    color = Color(static_cast<float>(channels[0]) / 255, static_cast<float>(channels[1]) / 255,
                  static_cast<float>(channels[2]) / 255, static_cast<float>(channels[3]) / 255);
    return true;
  }
  static const std::pair<const char*, Color> kNames[] = {{"red", Color::Red()},
                                                         {"green", Color(0, 0.5f, 0, 1)},
                                                         {"blue", Color::Blue()},
                                                         {"white", Color::White()},
                                                         {"black", Color::Black()},
                                                         {"yellow", Color(1, 1, 0, 1)},
                                                         {"cyan", Color::Cyan()},
                                                         {"magenta", Color::Magenta()},
                                                         {"grey", Color::Gray()},
                                                         {"gray", Color::Gray()},
                                                         {"orange", Color(1, 0.65f, 0, 1)},
                                                         {"purple", Color(0.5f, 0, 0.5f, 1)},
                                                         {"lime", Color(0, 1, 0, 1)},
                                                         {"brown", Color(0.65f, 0.16f, 0.16f, 1)}};
  for (const auto& [name, value] : kNames) {
    if (text == name) {
      color = value;
      return true;
    }
  }
  return false;
}

RichText RichText::Parse(std::string_view source, bool richText, const Color& color, float size, std::uint32_t style) {
  RichText out;
  std::vector<Token> tokens;
  if (richText) {
    for (size_t i = 0; i < source.size(); ++i) {
      if (source[i] != '<') continue;
      Token token;
      if (ReadTag(source, i, token)) {
        tokens.push_back(std::move(token));
        // One before the end, because the loop's ++i then lands on the first character after the
        // tag.
        i = tokens.back().end - 1;
      }
    }
    // Pair opening and closing tags; the rest is plain text.
    std::vector<size_t> open;
    for (size_t t = 0; t < tokens.size(); ++t) {
      if (!tokens[t].closing) {
        open.push_back(t);
        continue;
      }
      for (size_t k = open.size(); k-- > 0;) {
        if (tokens[open[k]].name == tokens[t].name) {
          tokens[open[k]].match = static_cast<std::int32_t>(t);
          tokens[t].match = static_cast<std::int32_t>(open[k]);
          // Erases the match and whatever was opened after it, so the remaining pairs nest. In
          // "<b>x<i>y</b>z</i>" the "</b>" drops the open "<i>", whose "</i>" then finds no
          // partner: both italic tags show as text, and "x<i>y" is bold.
          open.erase(open.begin() + static_cast<std::ptrdiff_t>(k), open.end());
          break;
        }
      }
    }
    std::erase_if(tokens, [](const Token& token) { return token.match < 0; });
  }
  struct State {
    Color color;
    float size;
    std::uint32_t style;
    std::int32_t link;
    bool colored;
  };
  // The bottom entry is the label's own style. openNames has no entry for it, so the pops below,
  // driven by openNames, never empty the stack.
  std::vector<State> stack{{color, size, style, -1, false}};
  std::vector<std::string> openNames;
  size_t next = 0;
  size_t position = 0;
  while (position < source.size()) {
    // The tokens are in source order, so one cursor is enough to meet each of them at its begin.
    if (next < tokens.size() && tokens[next].begin == position) {
      const Token& token = tokens[next++];
      if (token.closing) {
        // Close up to the matching tag; tags crossing it end with it.
        while (openNames.size() > 0) {
          std::string name = openNames.back();
          openNames.pop_back();
          stack.pop_back();
          if (name == token.name) break;
        }
      } else {
        State state = stack.back();
        if (token.name == "b") state.style |= kFontBold;
        if (token.name == "i") state.style |= kFontItalic;
        if (token.name == "color") state.colored = ParseHtmlColor(token.value, state.color);
        if (token.name == "size") {
          double value = 0;
          TryParse(token.value, value);
          state.size = static_cast<float>(value);
        }
        if (token.name == "link") {
          // Taken before the push, so it is the index of the id about to be added. Characters
          // inside the tag carry this index, and a nested link overrides it until it closes.
          state.link = static_cast<std::int32_t>(out.links.size());
          out.links.push_back(token.value);
        }
        stack.push_back(state);
        openNames.push_back(token.name);
      }
      position = token.end;
      continue;
    }
    // Saved first, because decoding moves position past the bytes of the character.
    auto offset = static_cast<std::uint32_t>(position);
    char32_t c = text::DecodeUtf8(source, position);
    const State& state = stack.back();
    out.chars.push_back({c, state.color, state.size, state.style, state.link, state.colored, offset});
  }
  return out;
}

// Works in passes: measure, split into ranges, place, truncate, align. Until the last pass x
// starts at 0 on each line and y falls from 0, so alignment is just a shift per line.
TextLayout TextLayout::Build(const RichText& text, IFont& font, const TextSettings& settings) {
  TextLayout out;
  const auto& chars = text.chars;
  struct Pen {
    float advance;
    GlyphInfo glyph;
  };
  // Runs parallel to chars: the same index gives the character and its measure.
  std::vector<Pen> pens(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    const auto& c = chars[i];
    if (c.character == U'\n' || c.character == U'\r') {
      pens[i] = {0, {}};
      continue;
    }
    GlyphInfo glyph;
    // A missing glyph is replaced by '?'; if the font lacks that too, what it supplied for the
    // missing character is kept.
    if (!font.GetGlyph(c.character, c.size, c.style, glyph)) {
      GlyphInfo fallback;
      if (font.GetGlyph(U'?', c.size, c.style, fallback)) glyph = fallback;
    }
    float advance = glyph.advance;
    // Kerning goes into the left character's advance, so the later sums need no separate term for
    // it.
    if (i + 1 < chars.size()) advance += font.Kerning(c.character, chars[i + 1].character, c.size);
    pens[i] = {advance, glyph};
  }
  // A width of zero or less turns wrapping off; otherwise every character would overflow and get
  // its own line.
  bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && settings.rect.width > 0;
  float width = settings.rect.width;

  // Split into lines of source indices.
  std::vector<std::pair<size_t, size_t>> ranges;  // [begin, end)
  size_t lineStart = 0;
  float x = 0;
  size_t lastBreak = SIZE_MAX;  // index after which a break may come
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i].character;
    if (c == U'\n') {
      ranges.emplace_back(lineStart, i);
      lineStart = i + 1;
      x = 0;
      lastBreak = SIZE_MAX;
      continue;
    }
    if (c == U'\r') continue;
    // The small slack absorbs rounding in the summed advances. A line's first character is always
    // accepted, so one wider than the rectangle cannot produce empty lines without end. Spaces
    // never start a new line and may hang over the edge.
    if (wrap && x + pens[i].advance > width + 0.001f && i > lineStart && c != U' ') {
      // Breaks at the last opportunity on this line, or inside the word when there is none. With
      // FixedFont at size 20 and width 35, "ab cd" overflows at 'c' (30 + 10), and the break after
      // the space gives "ab " and "cd".
      size_t breakAt = lastBreak != SIZE_MAX && lastBreak >= lineStart ? lastBreak + 1 : i;
      ranges.emplace_back(lineStart, breakAt);
      lineStart = breakAt;
      while (lineStart < chars.size() && chars[lineStart].character == U' ' && lineStart < i) ++lineStart;
      x = 0;
      // The characters between the break and i have been passed already, so their advances must be
      // counted again for the new line.
      for (size_t k = lineStart; k < i; ++k) x += pens[k].advance;
      lastBreak = SIZE_MAX;
    }
    x += pens[i].advance;
    // A break may follow a space or a wide character, and the next line lets one come before a
    // wide character, so "ab" directly followed by an ideograph can split there.
    if (c == U' ' || IsWide(c)) lastBreak = i;
    if (i + 1 < chars.size() && IsWide(chars[i + 1].character)) lastBreak = i;
  }
  // Added even when empty: empty text has one line, and text ending in a newline has a last blank
  // one.
  ranges.emplace_back(lineStart, chars.size());

  float top = 0;
  std::int32_t visibleLeft = settings.visibleCharacters;
  std::vector<TextLine> lines;
  for (auto [begin, end] : ranges) {
    // The largest character sets the line's size, even when that is below the base size. The base
    // size serves just for lines without characters.
    float lineSize = settings.baseSize;
    bool any = false;
    for (size_t i = begin; i < end; ++i) {
      if (!any || chars[i].size > lineSize) lineSize = chars[i].size;
      any = true;
    }
    TextLine line;
    line.top = top;
    line.height = font.LineHeight(lineSize) * settings.lineSpacing;
    line.firstChar = static_cast<std::int32_t>(out.chars.size());
    float ascent = font.Ascent(lineSize);
    float pen = 0;
    for (size_t i = begin; i < end; ++i) {
      if (chars[i].character == U'\r') continue;
      PlacedChar placed;
      // Newlines, carriage returns and spaces skipped at a wrap get no placed character, so
      // positions in out.chars and text.chars drift apart; source leads back.
      placed.source = static_cast<std::int32_t>(i);
      placed.line = static_cast<std::int32_t>(lines.size());
      const auto& glyph = pens[i].glyph;
      // top grows downward while the rectangle's y grows upward, hence the minus: a line at top 24
      // with ascent 16 has its baseline at -40.
      float baseline = -(top + ascent);
      placed.box = hull::Rect(pen, -(top + line.height), pens[i].advance, line.height);
      placed.quad = hull::Rect(pen + glyph.offset.x, baseline + glyph.offset.y, glyph.size.x, glyph.size.y);
      placed.uv = glyph.uv;
      placed.drawn = glyph.size.x > 0 && glyph.size.y > 0 && (visibleLeft < 0 || visibleLeft > 0);
      // Spaces use up the count as well: with 2 visible characters "a b" draws just 'a'. A
      // negative count is never changed and draws everything.
      if (visibleLeft > 0) --visibleLeft;
      pen += pens[i].advance;
      out.chars.push_back(placed);
    }
    // Trailing spaces do not count towards the width.
    float lineWidth = pen;
    // Keeps centred and right-aligned lines from shifting left by the spaces left at a wrap.
    for (size_t k = end; k > begin && chars[k - 1].character == U' '; --k) lineWidth -= pens[k - 1].advance;
    line.width = lineWidth;
    line.charCount = static_cast<std::int32_t>(out.chars.size()) - line.firstChar;
    lines.push_back(line);
    top += line.height;
  }
  float totalHeight = top;
  float maxWidth = 0;
  for (const auto& line : lines) maxWidth = std::max(maxWidth, line.width);
  // Taken before truncation, so the preferred height covers the lines that are then dropped.
  out.size = Vector2(maxWidth, totalHeight);

  // Drop lines that leave the rectangle, when asked.
  const auto& rect = settings.rect;
  if (settings.verticalOverflow == VerticalWrapMode::Truncate && rect.height > 0) {
    size_t keep = 0;
    while (keep < lines.size() && lines[keep].top + lines[keep].height <= rect.height + 0.001f) ++keep;
    if (keep < lines.size()) {
      std::int32_t cut = keep < lines.size() ? lines[keep].firstChar : static_cast<std::int32_t>(out.chars.size());
      for (size_t k = static_cast<size_t>(cut); k < out.chars.size(); ++k) out.chars[k].drawn = false;
      lines.resize(keep);
      // Aligns the kept lines as a block. With lines of 24 in a height of 50, two fit (48) and the
      // third would end at 72, so the total becomes 48.
      totalHeight = keep > 0 ? lines.back().top + lines.back().height : 0;
    }
  }

  // Align in the rectangle: y measured down from the top so far.
  auto anchor = static_cast<int>(settings.alignment);
  // Relies on the enum's values running left to right in rows of three, top row first: value 4 is
  // column 1 and row 1, so both factors are 0.5, the centre.
  float hAlign = static_cast<float>(anchor % 3) * 0.5f;
  float vAlign = static_cast<float>(anchor / 3) * 0.5f;
  // With YMax 50, height 100, a text height of 48 and factor 0.5 this gives 50 - 26 = 24, so the
  // text spans 24 to -24.
  float yTop = rect.YMax() - (rect.height - totalHeight) * vAlign;
  for (size_t l = 0; l < lines.size(); ++l) {
    const auto& line = lines[l];
    float xStart = rect.XMin() + (rect.width - line.width) * hAlign;
    for (std::int32_t k = 0; k < line.charCount; ++k) {
      auto& placed = out.chars[static_cast<size_t>(line.firstChar + k)];
      placed.box.x += xStart;
      placed.box.y += yTop;
      placed.quad.x += xStart;
      placed.quad.y += yTop;
    }
  }
  // Characters on dropped lines still get a place, for caret and link lookups.
  out.lines = std::move(lines);
  return out;
}

}  // namespace hull::engine
