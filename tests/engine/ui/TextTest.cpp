/*
 * Follows a label from its source string to the mesh: tag parsing, line wrapping, preferred size,
 * glyph vertices and link lookup by point. Each test adds one label to the fixture's canvas.
 * Parsed characters and layout are read straight after SetText, whereas mesh checks call Draw
 * first. The expected numbers rest on the fixture's fixed-width test font.
 */
#include "UiFixture.h"

namespace hull::test {
namespace {

using engine::Text;

class TextTest : public UiFixture {};

TEST_F(TextTest, TagsStyleCharactersAndBrokenTagsStayPlain) {
  struct Case {
    std::string source;
    std::string plain;
  };
  // Matched known tags vanish from the plain text; an unclosed, unopened or unknown one stays as
  // typed. The lone byte FF is not valid UTF-8 and becomes U+FFFD, which is EF BF BD when encoded.
  const Case cases[] = {
      {"a<b>b</b>c", "abc"},
      {"<color=#FF0000>red</color> and <size=20>big</size>", "red and big"},
      {"<color=red>open", "<color=red>open"},
      {"close</b>", "close</b>"},
      {"<unknown>x</unknown>", "<unknown>x</unknown>"},
      {"a < b", "a < b"},
      {"bad \xff byte", "bad \xEF\xBF\xBD byte"},
  };
  auto label = Add<Text>("Label", {0, 0}, {500, 100});
  for (const auto& c : cases) {
    label->SetText(c.source);
    EXPECT_EQ(label->PlainText(), c.plain) << c.source;
  }
  label->SetText("<color=#00FF00>g</color><size=30>s</size>");
  const auto& chars = label->Parsed().chars;
  EXPECT_EQ(Color32(chars[0].color), Color32(0, 255, 0, 255));
  EXPECT_FLOAT_EQ(chars[1].size, 30);
}

TEST_F(TextTest, WrapsAlignsAndLimitsVisibleCharacters) {
  auto label = Add<Text>("Label", {0, 0}, {80, 200});  // font size 14: 7 units a narrow character
  label->SetText("aaaa bbbb cccc");
  const auto& layout = label->Layout();
  ASSERT_EQ(layout.lines.size(), 2u);  // "aaaa bbbb " is 70 wide, "cccc" goes on
  // Nine characters of 7 units: the space at the break adds nothing to the line's width.
  EXPECT_FLOAT_EQ(layout.lines[0].width, 63);
  // The preferred width ignores wrapping, so it may exceed the rectangle's 80, while the preferred
  // height counts the two wrapped lines.
  EXPECT_FLOAT_EQ(label->PreferredWidth(), 14 * 7);
  EXPECT_FLOAT_EQ(label->PreferredHeight(), 2 * 14 * 1.2f);

  label->SetText("中文한국어");  // wide characters break anywhere: 14 each
  EXPECT_EQ(label->Layout().lines.size(), 1u);
  label->SetAlignment(engine::TextAnchor::UpperRight);
  Draw();
  // The right edge is at 40; the last glyph starts 14 before it and its quad ends 12.6 further on,
  // at 38.6.
  EXPECT_FLOAT_EQ(label->Mesh().Vertices().back().position.x, 40 - 14 + 14 * 0.9f);

  label->SetVisibleCharacters(2);
  Draw();
  EXPECT_EQ(label->Mesh().CurrentVertCount(), 2 * 4);
}

TEST_F(TextTest, FindsTheLinkUnderAPoint) {
  auto label = Add<Text>("Label", {0, 0}, {400, 50});
  label->SetText("see <link=help>the help</link> page");
  Draw();
  // Upper-left text: "see " is 28 wide; the link spans 28..84 from the left edge at -200.
  EXPECT_EQ(label->GetLinkAt({-200 + 40, 20}), std::optional<std::string>("help"));
  EXPECT_EQ(label->GetLinkAt({-200 + 10, 20}), std::nullopt);
  EXPECT_EQ(label->GetLinkAtScreenPoint(Screen({-200 + 50, 20}), nullptr), std::optional<std::string>("help"));
}

TEST_F(TextTest, AMissingFontDrawsNothingAndSaysSo) {
  auto label = Add<Text>("Title", {0, 0}, {400, 50});
  ExpectLog(engine::LogSeverity::Warning, "Text 'Title': the font 'Nowhere' is missing");
  label->SetFontName("Nowhere");
  label->SetText("hello");
  Draw();
  EXPECT_EQ(label->Mesh().CurrentVertCount(), 0);
  EXPECT_FLOAT_EQ(label->PreferredWidth(), 0);
}

}  // namespace
}  // namespace hull::test
