#pragma once

#include <cstddef>

namespace hull {

/// How an owner uses a large block, which decides its capacity.
enum class BlockUse {
  /// The owner fills the whole block, such as a table's nodes or an arena's pieces: from a quarter
  /// of a large page up it takes whole large pages, which cost less to fill than as many small ones.
  Filled,
  /// The block may stay partly empty or is soon given back, such as a received body: it takes whole
  /// large pages only from one large page up, since a large page is resident as a whole.
  Partial,
};

/// Memory for the large blocks of tables, arenas and bodies, as AllocateLargeBlock gave it: the
/// owner keeps it as it is and frees it with FreeLargeBlock.
struct LargeBlock {
  void* data = nullptr;
  /// Bytes the block really has, all of them the owner's: at least the size asked for.
  std::size_t capacity = 0;
  std::size_t alignment = 0;
};

/// A block of at least `size` bytes aligned to `align` (a power of two). A block that takes whole
/// large pages (see BlockUse) is aligned to a large page and, where the system offers it, backed by
/// large pages: filling it then costs one page fault per large page instead of one per small page.
/// Other blocks come from the ordinary allocator. Throws std::bad_alloc.
LargeBlock AllocateLargeBlock(std::size_t size, std::size_t align, BlockUse use);
/// Gives back a block from AllocateLargeBlock; an empty one is ignored.
void FreeLargeBlock(const LargeBlock& block) noexcept;

/// Maps in one call the pages of `size` bytes from `block` that the caller is about to write whole,
/// such as a table's index that it clears at once. Only a hint: on systems where a page fault taken
/// page by page costs more than the mapping itself, it saves that difference for every small page;
/// elsewhere it does nothing.
void PrepareForWriting(void* block, std::size_t size) noexcept;
/// The size of the system's pages (4 KiB on most systems, 16 or 64 KiB on some Arm systems),
/// which the system's calls on memory and file views take whole; 4 KiB where the system doesn't say.
std::size_t SystemPageSize() noexcept;
/// The size of the system's large pages, as the system gives it for the transparent large pages of
/// ordinary memory; 2 MiB where the system doesn't say. Always a power of two.
std::size_t LargePageSize() noexcept;

}  // namespace hull
