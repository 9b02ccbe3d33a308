#include "hull/base/io/XorCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace hull {
namespace {

// Every length around the steps of eight and four bytes, from every phase of codes of several
// sizes (the four-byte one takes the word path), in place and into another buffer, against the
// plain byte-by-byte definition.
TEST(XorCodeTest, MatchesTheByteByByteDefinitionFromEveryPhase) {
  for (const std::size_t codeSize : {1u, 3u, 4u, 5u, 8u}) {
    std::vector<std::byte> code(codeSize);
    for (std::size_t k = 0; k < codeSize; ++k) code[k] = std::byte(0x31 + 0x47 * k);
    for (std::size_t phase = 0; phase < codeSize; ++phase) {
      for (std::size_t count = 0; count <= 21; ++count) {
        SCOPED_TRACE(testing::Message() << "code " << codeSize << ", phase " << phase << ", count " << count);
        std::vector<std::byte> from(count), expected(count);
        unsigned char seen = 0;
        for (std::size_t i = 0; i < count; ++i) {
          from[i] = std::byte(i * 13 + 7);
          expected[i] = from[i] ^ code[(phase + i) % codeSize];
          seen |= std::to_integer<unsigned char>(expected[i]);
        }
        std::vector<std::byte> to(count + 1, std::byte{0xEE});
        const XorResult apart = XorWithCode(from.data(), to.data(), count, code, phase);
        EXPECT_EQ(apart.phase, (phase + count) % codeSize);
        EXPECT_EQ(apart.seen, seen);
        EXPECT_EQ(std::vector<std::byte>(to.begin(), to.begin() + count), expected);
        EXPECT_EQ(to[count], std::byte{0xEE});  // nothing past the end is written

        std::vector<std::byte> inPlace = from;
        EXPECT_EQ(XorWithCode(inPlace.data(), inPlace.data(), count, code, phase).phase, apart.phase);
        EXPECT_EQ(inPlace, expected);
      }
    }
  }
}

// Masking a long run in pieces, each from the phase the one before left, gives the run masked whole.
TEST(XorCodeTest, PiecesFromTheLeftPhaseMaskAsOneRun) {
  const std::vector<std::byte> code{std::byte{0x12}, std::byte{0x34}, std::byte{0x56}, std::byte{0x78}};
  std::vector<std::byte> whole(1000), pieces;
  for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = std::byte(i * 31);
  pieces = whole;
  XorWithCode(whole.data(), whole.data(), whole.size(), code);
  std::size_t phase = 0;
  for (std::size_t at = 0, step = 1; at < pieces.size(); at += step, step = step * 2 + 1) {
    const std::size_t count = std::min(step, pieces.size() - at);
    phase = XorWithCode(pieces.data() + at, pieces.data() + at, count, code, phase).phase;
  }
  EXPECT_EQ(pieces, whole);
  EXPECT_EQ(phase, whole.size() % 4);
}

}  // namespace
}  // namespace hull
