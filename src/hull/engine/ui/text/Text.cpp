/*
 * Turns a string into glyph quads in steps: the text is parsed into styled characters, these are
 * laid out in the object's rectangle, and the mesh is filled from the placed characters. The
 * parse, the layout and the preferred sizes are cached; a setter that changes a value drops them
 * through Changed, and the next read builds them again. The layout and the preferred height are
 * also tied to the rectangle they were computed for. The label's own colour is mixed in while the
 * mesh is filled, so the caches do not depend on it. Link lookup reads the same parse and layout
 * as the mesh.
 */
#include "hull/engine/ui/text/Text.h"

#include "hull/base/reflect/TypeBuilder.h"
#include "hull/base/text/Text.h"
#include "hull/engine/log/Log.h"

namespace hull::engine {

HULL_REGISTER_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic);
HULL_REGISTER_ENUM(HorizontalWrapMode, Wrap, Overflow);
HULL_REGISTER_ENUM(VerticalWrapMode, Truncate, Overflow);
HULL_REGISTER_TYPE(Text) {
  Text::Register(type);
}

void Text::Register(TypeBuilder<Text>& type) {
  type.Base<Graphic>()
      .Field("Text", &Text::text_)
      .Field("FontName", &Text::fontName_)
      .Field("FontSize", &Text::fontSize_)
      .Field("FontStyle", &Text::fontStyle_)
      .Field("LineSpacing", &Text::lineSpacing_)
      .Field("SupportRichText", &Text::supportRichText_)
      .Field("Alignment", &Text::alignment_)
      .Field("HorizontalOverflow", &Text::horizontalOverflow_)
      .Field("VerticalOverflow", &Text::verticalOverflow_)
      .Field("VisibleCharacters", &Text::visibleCharacters_);
}

// Drops the parse and what is built from it. The base SetVerticesDirty is called directly because
// the override would just clear again what is already cleared here.
void Text::Changed(bool layoutToo) {
  parsed_.reset();
  layout_.reset();
  preferredWidth_.reset();
  preferredHeight_.reset();
  Graphic::SetVerticesDirty();
  if (layoutToo) SetLayoutDirty();
}

// Dirty vertices do not mean other characters, so the parse and the unwrapped width are kept. The
// layout and the wrapped height go, since they depend on the rectangle.
void Text::SetVerticesDirty() {
  layout_.reset();
  preferredHeight_.reset();
  Graphic::SetVerticesDirty();
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed(true);
}

void Text::SetFontName(std::string name) {
  if (name == fontName_) return;
  fontName_ = std::move(name);
  // A new name earns a new warning if that font is missing too.
  warned_ = false;
  Changed(true);
}

void Text::SetFont(Ref<IFont> font) {
  if (font == font_) return;
  font_ = std::move(font);
  warned_ = false;
  Changed(true);
}

Ref<IFont> Text::Font() const {
  if (font_) return font_;
  Ref<IFont> font = fontName_.empty() ? Fonts::Default() : Fonts::Find(fontName_);
  if (!font && !fontName_.empty()) font = nullptr;
  // Layout and measuring both come through here, so warned_ keeps a missing font from logging at
  // every call; SetFontName and SetFont clear it.
  if (!font && !warned_) {
    warned_ = true;
    std::string what = fontName_.empty() ? "no default font is set" : "the font '" + fontName_ + "' is missing";
    Log::Warning("Text '" + (IsAlive() ? Name() : std::string("?")) + "': " + what + ", so nothing is drawn.");
  }
  return font;
}

// An equal value returns early and leaves the caches alone. The last argument says whether the
// measured size may change: alignment and the visible count pass false, because TextLayout::Build
// computes its size without regard to them.
#define HULL_TEXT_SETTER(Name, Type, member, layout) \
  void Text::Set##Name(Type value) {                 \
    if (member == value) return;                     \
    member = value;                                  \
    Changed(layout);                                 \
  }

HULL_TEXT_SETTER(FontSize, std::int32_t, fontSize_, true)
HULL_TEXT_SETTER(FontStyle, engine::FontStyle, fontStyle_, true)
HULL_TEXT_SETTER(LineSpacing, float, lineSpacing_, true)
HULL_TEXT_SETTER(SupportRichText, bool, supportRichText_, true)
HULL_TEXT_SETTER(Alignment, TextAnchor, alignment_, false)
HULL_TEXT_SETTER(HorizontalOverflow, HorizontalWrapMode, horizontalOverflow_, true)
HULL_TEXT_SETTER(VerticalOverflow, VerticalWrapMode, verticalOverflow_, true)
HULL_TEXT_SETTER(VisibleCharacters, std::int32_t, visibleCharacters_, false)

const RichText& Text::Parsed() const {
  // White has no effect on the drawn text: OnPopulateMesh reads the parsed colour just for
  // characters inside a color tag and uses color_ for the others.
  if (!parsed_) {
    std::uint32_t style = kFontNormal;
    if (fontStyle_ == engine::FontStyle::Bold || fontStyle_ == engine::FontStyle::BoldAndItalic) style |= kFontBold;
    if (fontStyle_ == engine::FontStyle::Italic || fontStyle_ == engine::FontStyle::BoldAndItalic) style |= kFontItalic;
    parsed_ = RichText::Parse(text_, supportRichText_, Color::White(), static_cast<float>(fontSize_), style);
  }
  return *parsed_;
}

std::int32_t Text::CharacterCount() const {
  return static_cast<std::int32_t>(Parsed().chars.size());
}

std::string Text::PlainText() const {
  std::string out;
  for (const auto& c : Parsed().chars) text::AppendUtf8(out, c.character);
  return out;
}

TextSettings Text::Settings(const hull::Rect& rect) const {
  TextSettings settings;
  settings.rect = rect;
  settings.alignment = alignment_;
  settings.horizontalOverflow = horizontalOverflow_;
  settings.verticalOverflow = verticalOverflow_;
  settings.lineSpacing = lineSpacing_;
  settings.baseSize = static_cast<float>(fontSize_);
  settings.visibleCharacters = visibleCharacters_;
  return settings;
}

// Returns a reference into the cache. It holds until a setter or SetVerticesDirty drops the
// layout, or a call finds another rectangle and builds a new one, so do not keep it across such
// calls.
const TextLayout& Text::Layout() const {
  auto rect = GetComponent<engine::RectTransform>();
  hull::Rect r = rect ? rect->Rect() : hull::Rect();
  if (layout_ && layoutRect_ == r) return *layout_;
  auto font = Font();
  if (!font) {
    layout_ = TextLayout();
  } else {
    layout_ = TextLayout::Build(Parsed(), *font, Settings(r));
  }
  layoutRect_ = r;
  return *layout_;
}

float Text::PreferredWidth() const {
  if (!preferredWidth_) {
    auto font = Font();
    // This 0 is not cached, so a font registered later is measured at the next call.
    if (!font) return 0;
    TextSettings settings = Settings(hull::Rect());
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    preferredWidth_ = TextLayout::Build(Parsed(), *font, settings).size.x;
  }
  return *preferredWidth_;
}

float Text::PreferredHeight() const {
  auto rect = GetComponent<engine::RectTransform>();
  float width = rect ? rect->Rect().width : 0;
  // The width is the cache key because it decides the wrapping. With FixedFont at size 20 and line
  // spacing 1, "aaaa bb" in a width of 50 breaks after the space into two lines of 24, giving 48;
  // in a width of 70 it stays one line of 24.
  if (!preferredHeight_ || preferredHeight_->first != width) {
    auto font = Font();
    if (!font) return 0;
    TextSettings settings = Settings(hull::Rect(0, 0, width, 0));
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    preferredHeight_ = std::make_pair(width, TextLayout::Build(Parsed(), *font, settings).size.y);
  }
  return preferredHeight_->second;
}

// Repeats the lookup of Font() without its warning, so asking for the texture never logs.
Ref<Texture2D> Text::MainTexture() const {
  auto font = font_ ? font_ : (fontName_.empty() ? Fonts::Default() : Fonts::Find(fontName_));
  return font ? font->Texture() : nullptr;
}

void Text::OnPopulateMesh(VertexHelper& vertices) {
  const auto& layout = Layout();
  const auto& parsed = Parsed();
  for (const auto& placed : layout.chars) {
    if (!placed.drawn) continue;
    const auto& source = parsed.chars[static_cast<size_t>(placed.source)];
    // A tag's colour replaces the label's colour but is still scaled by the label's alpha, so
    // fading the label fades tagged characters too: tag alpha 1 with label alpha 0.5 draws at 0.5.
    Color color =
        source.colored ? Color(source.color.r, source.color.g, source.color.b, source.color.a * color_.a) : color_;
    Color32 c(color);
    const auto& q = placed.quad;
    const auto& uv = placed.uv;
    // Italic is made by shearing the quad: the two top corners move right by a fifth of its
    // height, 2.8 for a height of 14, while the bottom corners stay.
    float slant = (source.style & kFontItalic) ? q.height * 0.2f : 0;
    UIVertex quad[4] = {{Vector3(q.XMin(), q.YMin(), 0), c, Vector2(uv.XMin(), uv.YMin())},
                        {Vector3(q.XMin() + slant, q.YMax(), 0), c, Vector2(uv.XMin(), uv.YMax())},
                        {Vector3(q.XMax() + slant, q.YMax(), 0), c, Vector2(uv.XMax(), uv.YMax())},
                        {Vector3(q.XMax(), q.YMin(), 0), c, Vector2(uv.XMax(), uv.YMin())}};
    vertices.AddUIVertexQuad(quad);
  }
}

std::optional<std::string> Text::GetLinkAt(const Vector2& localPoint) const {
  const auto& parsed = Parsed();
  if (parsed.links.empty()) return std::nullopt;
  for (const auto& placed : Layout().chars) {
    const auto& source = parsed.chars[static_cast<size_t>(placed.source)];
    if (source.link < 0) continue;
    // The box spans the pen advance and the full line height, unlike the quad, so the gaps around
    // glyphs hit the link as well. Edges are inclusive; on an edge shared by two links the earlier
    // character wins.
    const auto& box = placed.box;
    if (localPoint.x >= box.XMin() && localPoint.x <= box.XMax() && localPoint.y >= box.YMin() &&
        localPoint.y <= box.YMax())
      return parsed.links[static_cast<size_t>(source.link)];
  }
  return std::nullopt;
}

std::optional<std::string> Text::GetLinkAtScreenPoint(const Vector2& screenPoint, const Camera* camera) const {
  auto rect = GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, camera, local)) return std::nullopt;
  return GetLinkAt(local);
}

}  // namespace hull::engine
