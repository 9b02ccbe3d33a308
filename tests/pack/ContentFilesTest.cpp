/*
 * Checks the packer's path patterns and its reading of picture sizes, using hand-made headers
 * without image data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFiles.h"
#include "pack/PackFixture.h"

namespace hull::test {
namespace {

TEST(ContentFilesTest, MatchesPatternsBySegment) {
  struct Case {
    const char* pattern;
    const char* path;
    bool matches;
  };
  const Case cases[] = {
      {"Assets/UI/*.prefab", "Assets/UI/Panel.prefab", true},
      {"Assets/UI/*.prefab", "Assets/UI/Deep/Panel.prefab", false},  // "*" stays in its segment
      {"Assets/UI/**", "Assets/UI/Deep/Panel.prefab", true},
      {"Assets/UI/**", "Assets/UI", true},  // "**" may stand for no segment
      {"**/*.png", "Icon.png", true},
      {"**/*.png", "a/b/c/Icon.png", true},
      {"Assets/**/Icon?.png", "Assets/x/y/Icon2.png", true},
      {"Assets/**/Icon?.png", "Assets/x/y/Icon22.png", false},
      {"*a*b*c", "xxaxxbxxc", true},
      {"*a*b*c", "xxaxxbxxcx", false},
      {"Assets/UI/Panel.prefab", "assets/ui/panel.prefab", false},  // case counts
      {"Assets", "Assets/UI", false},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(pack::MatchPattern(each.pattern, each.path), each.matches) << each.pattern << " " << each.path;
  }
}

// Copies by size, not up to a zero byte, as the headers are full of zeros.
std::vector<std::byte> Bytes(const std::string& text) {
  const auto* data = reinterpret_cast<const std::byte*>(text.data());
  return {data, data + text.size()};
}

TEST(ContentFilesTest, ReadsPictureSizesFromTheirHeaders) {
  // 70000 is 00 01 11 70 in bytes, so a reader that took two bytes for the height would fail here.
  const auto png = pack::ReadPictureSize(Bytes(PackFixture::Png(300, 70000)));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width, 300u);
  EXPECT_EQ(png->Height, 70000u);

  // Start of image, an application segment of 16 bytes, a fill byte, then a baseline frame of
  // height 480 (01 E0) and width 640 (02 80).
  std::string jpeg = "\xFF\xD8\xFF\xE0";
  // The length 00 10 counts its own two bytes, so 14 more follow.
  jpeg += std::string("\x00\x10", 2) + std::string(14, 'j');
  // The explicit length keeps the bytes after the embedded zero.
  jpeg += std::string("\xFF\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80", 10);
  const auto size = pack::ReadPictureSize(Bytes(jpeg));
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Width, 640u);
  EXPECT_EQ(size->Height, 480u);

  EXPECT_FALSE(pack::ReadPictureSize(Bytes("not a picture at all, though long enough")));
  // The first 20 bytes end after the width; the height is missing.
  EXPECT_FALSE(pack::ReadPictureSize(Bytes(PackFixture::Png(1, 1).substr(0, 20))));
  // The segment and its marker take 20 bytes, so the cut leaves FF FF C0 00, short of both sizes.
  EXPECT_FALSE(pack::ReadPictureSize(Bytes(jpeg.substr(0, 24))));  // cut inside the frame
}

}  // namespace
}  // namespace hull::test
