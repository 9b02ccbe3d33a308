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

// A block that takes whole large pages (a filled one from a quarter of a large page, any other from
// a whole one) is aligned to a large page and has every byte of its capacity (the address sanitizer
// checks the writes); a smaller one is as asked. Preparing a block for writing keeps its bytes.
TEST(ByteArenaTest, ALargeBlockOwnsItsWholeCapacity) {
  // Whole pages are found by masking, so both page sizes must be powers of two.
  const std::size_t page = SystemPageSize();
  const std::size_t large = LargePageSize();
  EXPECT_GE(page, 4096u);
  EXPECT_EQ(page & (page - 1), 0u);
  EXPECT_GE(large, page);
  EXPECT_EQ(large & (large - 1), 0u);
  const std::size_t quarter = large / 4;
  const struct {
    std::size_t size;
    BlockUse use;
    std::size_t capacity;
  } cases[] = {{1, BlockUse::Filled, 1},
               {quarter - 1, BlockUse::Filled, quarter - 1},
               {quarter, BlockUse::Filled, large},
               {quarter, BlockUse::Partial, quarter},
               {large - 1, BlockUse::Partial, large - 1},
               {large - 1, BlockUse::Filled, large},
               {large, BlockUse::Partial, large},
               {large + 1, BlockUse::Partial, 2 * large},
               {large + 1, BlockUse::Filled, 2 * large}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.size);
    SCOPED_TRACE(each.use == BlockUse::Filled ? "filled" : "partial");
    const LargeBlock taken = AllocateLargeBlock(each.size, 64, each.use);
    ASSERT_EQ(taken.capacity, each.capacity);
    auto* block = static_cast<unsigned char*>(taken.data);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (each.capacity >= large ? large : 64), 0u);
    std::memset(block, 0x5a, taken.capacity);
    EXPECT_EQ(block[taken.capacity - 1], 0x5a);
    // Mapping a block for writing, whole or from inside its pages, keeps what it holds.
    PrepareForWriting(block + 1, taken.capacity - 1);
    PrepareForWriting(block, taken.capacity);
    EXPECT_EQ(block[0], 0x5a);
    EXPECT_EQ(block[taken.capacity / 2], 0x5a);
    EXPECT_EQ(block[taken.capacity - 1], 0x5a);
    FreeLargeBlock(taken);
  }
  FreeLargeBlock(LargeBlock{});  // an empty block is ignored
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
