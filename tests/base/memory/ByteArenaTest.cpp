#include "hull/base/memory/ByteArena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "hull/base/memory/LargeBlock.h"

namespace hull {
namespace {

// Pieces of every size, from tiny to larger than any block, keep their alignment and their bytes
// while the arena grows past many blocks.
TEST(ByteArenaTest, PiecesStayAlignedAndWholeAcrossBlocks) {
  ByteArena arena;
  struct Piece {
    std::byte* at;
    std::size_t size;
    unsigned char fill;
  };
  std::vector<Piece> pieces;
  const std::size_t sizes[] = {0, 1, 7, 8, 100, 4096, 70000, std::size_t{9} << 20};
  for (int round = 0; round < 200; ++round) {
    for (std::size_t size : sizes) {
      if (size > 4096 && round % 50 != 0) continue;
      const std::size_t align = std::size_t{1} << (round % 5);
      std::byte* at = arena.Allocate(size, align);
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(at) % align, 0u);
      const auto fill = static_cast<unsigned char>(pieces.size());
      std::memset(at, fill, size);
      pieces.push_back({at, size, fill});
    }
  }
  for (const Piece& piece : pieces) {
    for (std::size_t i = 0; i < piece.size; i += 997)
      ASSERT_EQ(std::to_integer<unsigned char>(piece.at[i]), piece.fill);
  }
  EXPECT_GT(arena.Reserved(), std::size_t{9} << 20);
  ByteArena taken(std::move(arena));
  EXPECT_EQ(arena.Reserved(), 0u);
  EXPECT_EQ(std::to_integer<unsigned char>(pieces.back().at[0]), pieces.back().fill);
}

TEST(ByteArenaTest, LargeBlockAllocatorBacksAGrowingVector) {
  std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t>> numbers;
  for (std::uint32_t i = 0; i < 3'000'000; ++i) numbers.push_back(i * 7);
  for (std::uint32_t i = 0; i < numbers.size(); i += 1009) ASSERT_EQ(numbers[i], i * 7);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(numbers.data()) % (std::size_t{2} << 20), 0u);
}

}  // namespace
}  // namespace hull
