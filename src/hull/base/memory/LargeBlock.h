#pragma once

#include <cstddef>

namespace hull {

/// Memory for the large blocks of tables and arenas. A block of 2 MiB or more takes whole 2 MiB
/// pages, aligned to 2 MiB and, where the system offers it, backed by large pages: filling it then
/// costs one page fault per 2 MiB instead of one per 4 KiB, which for a table of a few megabytes is
/// most of the cost of building it. Smaller blocks come from the ordinary allocator. Throws
/// std::bad_alloc.
void* AllocateLargeBlock(std::size_t size, std::size_t align);
/// Maps in one call the pages of `size` bytes from `block` that the caller is about to write whole,
/// such as a table's index that it clears at once. Only a hint: on systems where a page fault taken
/// page by page costs much more than the mapping itself (about twice as much here), it saves that
/// difference for every small page; elsewhere it does nothing.
void PrepareForWriting(void* block, std::size_t size) noexcept;
/// The size of the system's pages (4 KiB here, 16 or 64 KiB on some Arm systems), which the
/// system's calls on memory and file views take whole; 4 KiB where the system doesn't say.
std::size_t SystemPageSize() noexcept;
/// Gives back a block with the size and alignment it was allocated with.
void FreeLargeBlock(void* block, std::size_t size, std::size_t align) noexcept;
/// The bytes that a block asked for with `size` really has, all of them usable: `size` rounded up
/// to whole large pages where the block takes them.
std::size_t LargeBlockCapacity(std::size_t size) noexcept;
/// The size to ask for a block of at least `size` bytes that its owner will fill, such as a
/// table's nodes or an arena's pieces: from 512 KiB up, whole large pages, which cost less to fill
/// than as many small ones. A buffer that may stay partly empty, or is soon given back, asks for
/// what it needs instead: a large page is resident as a whole.
std::size_t FilledBlockSize(std::size_t size) noexcept;

}  // namespace hull
