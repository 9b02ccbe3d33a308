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

// A block of 2 MiB or more takes whole large pages, and every byte of its capacity is its own (the
// address sanitizer checks the writes); a smaller one is as asked. A block its owner fills is
// asked for as whole large pages from 512 KiB. Preparing a block for writing keeps its bytes.
TEST(ByteArenaTest, ALargeBlockOwnsItsWholeCapacity) {
  constexpr std::size_t kPage = std::size_t{2} << 20;
  const struct {
    std::size_t size;
    std::size_t capacity;
    std::size_t filled;
  } cases[] = {{1, 1, 1},
               {(512 << 10) - 1, (512 << 10) - 1, (512 << 10) - 1},
               {512 << 10, 512 << 10, kPage},
               {kPage - 1, kPage - 1, kPage},
               {kPage, kPage, kPage},
               {kPage + 1, 2 * kPage, 2 * kPage}};
  // Whole pages are found by masking, so the page size must be a power of two.
  const std::size_t page = SystemPageSize();
  EXPECT_GE(page, 4096u);
  EXPECT_EQ(page & (page - 1), 0u);
  for (const auto& each : cases) {
    SCOPED_TRACE(each.size);
    ASSERT_EQ(LargeBlockCapacity(each.size), each.capacity);
    ASSERT_EQ(FilledBlockSize(each.size), each.filled);
    ASSERT_EQ(LargeBlockCapacity(each.filled), each.filled);
    auto* block = static_cast<unsigned char*>(AllocateLargeBlock(each.size, 8));
    if (each.capacity >= kPage) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kPage, 0u);
    }
    std::memset(block, 0x5a, each.capacity);
    EXPECT_EQ(block[each.capacity - 1], 0x5a);
    // Mapping a block for writing, whole or from inside its pages, keeps what it holds.
    PrepareForWriting(block + 1, each.capacity - 1);
    PrepareForWriting(block, each.capacity);
    EXPECT_EQ(block[0], 0x5a);
    EXPECT_EQ(block[each.capacity / 2], 0x5a);
    EXPECT_EQ(block[each.capacity - 1], 0x5a);
    FreeLargeBlock(block, each.size, 8);
  }
}

// After a reservation, pieces of up to that much in all come from one block.
TEST(ByteArenaTest, AReservationTakesOneBlockForWhatFollows) {
  ByteArena arena;
  arena.Allocate(10);
  arena.Reserve(std::size_t{3} << 20);
  const std::size_t reserved = arena.Reserved();
  EXPECT_GE(reserved, std::size_t{3} << 20);
  std::byte* first = arena.Allocate(1);
  for (int i = 0; i < 3000; ++i) arena.Allocate(1000, 1);
  EXPECT_EQ(arena.Reserved(), reserved);
  EXPECT_LT(static_cast<std::size_t>(arena.Allocate(1) - first), reserved);
  arena.Reserve(100);  // already room: nothing is taken
  EXPECT_EQ(arena.Reserved(), reserved);
}

}  // namespace
}  // namespace hull
