#pragma once

#include <optional>
#include <string>

#include "hull/engine/ui/graphics/Graphic.h"
#include "hull/engine/ui/text/TextLayout.h"

namespace hull::engine {

enum class FontStyle : std::int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

/// A label of rich text (TextLayout.h) drawn with a font from Fonts: FontName, else the default
/// font. Without a font it draws nothing and logs one warning naming the object and the font.
/// Its preferred size is the text's unwrapped width and its height wrapped to the rectangle.
class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text);
  const std::string& FontName() const { return fontName_; }
  void SetFontName(std::string name);
  /// A font object set here wins over FontName.
  void SetFont(Ref<IFont> font);
  /// The font drawn with, or null when it is missing.
  Ref<IFont> Font() const;
  std::int32_t FontSize() const { return fontSize_; }
  void SetFontSize(std::int32_t size);
  engine::FontStyle GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(engine::FontStyle style);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool SupportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool value);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment);
  HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  /// How many characters are drawn from the start; negative draws all.
  std::int32_t VisibleCharacters() const { return visibleCharacters_; }
  void SetVisibleCharacters(std::int32_t count);
  /// Characters of the text without its tags.
  std::int32_t CharacterCount() const;
  /// The text without its tags.
  std::string PlainText() const;

  /// The id of the link under a point of the rectangle's local space, or nothing.
  std::optional<std::string> GetLinkAt(const Vector2& localPoint) const;
  /// The same for a screen point seen through `camera` (null for overlay canvases).
  std::optional<std::string> GetLinkAtScreenPoint(const Vector2& screenPoint, const Camera* camera) const;
  /// The layout of the current text in the current rectangle.
  const TextLayout& Layout() const;
  const RichText& Parsed() const;

  Ref<Texture2D> MainTexture() const override;
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() const override { return 0; }
  float PreferredWidth() const override;
  float FlexibleWidth() const override { return -1; }
  float MinHeight() const override { return 0; }
  float PreferredHeight() const override;
  float FlexibleHeight() const override { return -1; }
  std::int32_t LayoutPriority() const override { return 0; }

  void SetVerticesDirty() override;
  static void Register(TypeBuilder<Text>& type);

 protected:
  void OnPopulateMesh(VertexHelper& vertices) override;
  void Changed(bool layoutToo);
  TextSettings Settings(const hull::Rect& rect) const;

  std::string text_;
  std::string fontName_;
  std::int32_t fontSize_ = 14;
  engine::FontStyle fontStyle_ = engine::FontStyle::Normal;
  float lineSpacing_ = 1;
  bool supportRichText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  std::int32_t visibleCharacters_ = -1;

 private:
  Ref<IFont> font_;
  mutable bool warned_ = false;
  mutable std::optional<RichText> parsed_;
  mutable std::optional<TextLayout> layout_;
  mutable hull::Rect layoutRect_;
  mutable std::optional<float> preferredWidth_;
  mutable std::optional<std::pair<float, float>> preferredHeight_;  // for a width
};

}  // namespace hull::engine
