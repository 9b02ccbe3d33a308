/*
 * Times the project's checksum, masked checksum and decompression helpers against direct
 * libdeflate calls on the same bytes. The data comes from one generated block: Masked and Packed
 * are derived from it, and each is built on first use and then shared. The benchmarks fetch their
 * data before the timed loop, so building it does not count.
 */
#include <benchmark/benchmark.h>

#include <libdeflate.h>

#include <array>
#include <cstring>
#include <vector>

#include "hull/base/io/MemoryStream.h"
#include "hull/data/codec/VerifierHelper.h"
#include "hull/data/codec/ZipHelper.h"

namespace {

// 1,048,576 bytes, the 1 MiB in the names of the decompression pair. The throughput figures and
// the baseline's output buffer rely on the content having exactly this size.
constexpr std::size_t kBlock = 1 << 20;
constexpr double kTarget = 1.2;

// A resource-like block: compressible text with some noise.
const std::vector<std::byte>& Content() {
  static const std::vector<std::byte> content = [] {
    std::vector<std::byte> bytes(kBlock);
    // A fixed start value gives the same bytes on every run, so results can be compared. The
    // unsigned arithmetic below wraps at 32 bits by design of the language.
    std::uint32_t x = 7;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      x = x * 1664525u + 1013904223u;
      // The top byte of x makes the choice: if it divides by 4, about one time in four, the next
      // lower byte goes in as noise. Otherwise a letter goes in that changes every seven places:
      // 'a' for i from 0 to 6, 'b' from 7 to 13, and 'a' again from 182.
      bytes[i] = static_cast<std::byte>((x >> 24) % 4 == 0 ? x >> 16 : 'a' + (i / 7) % 26);
    }
    return bytes;
  }();
  return content;
}

const std::array<std::byte, 4> kCode{std::byte{0x12}, std::byte{0x34}, std::byte{0x56}, std::byte{0x78}};

void Crc32_Subject(benchmark::State& state) {
  const auto& content = Content();
  for (auto _ : state) benchmark::DoNotOptimize(hull::VerifierHelper::GetCrc32(content));
  state.counters["target"] = kTarget;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

void Crc32_Baseline(benchmark::State& state) {
  const auto& content = Content();
  for (auto _ : state) benchmark::DoNotOptimize(libdeflate_crc32(0, content.data(), content.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

// The package as it lies on disk, masked whole with the resource's four-byte key.
const std::vector<std::byte>& Masked() {
  static const std::vector<std::byte> masked = [] {
    auto bytes = Content();
    // XOR with the same key byte undoes itself: 0x61 at place 0 becomes 0x73, and 0x73 ^ 0x12 is
    // 0x61 again.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= kCode[i % 4];
    return bytes;
  }();
  return masked;
}

void MaskedCrc32_Subject(benchmark::State& state) {
  const auto& masked = Masked();
  for (auto _ : state) {
    // Each round gets a new stream, so reading starts at the first byte; making the stream is part
    // of the measured time.
    hull::MemoryStream stream(std::span<const std::byte>(masked.data(), masked.size()));
    benchmark::DoNotOptimize(hull::VerifierHelper::GetCrc32(stream, kCode, -1));
  }
  state.counters["target"] = kTarget;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

// The direct way: unmask each block into a work buffer a word at a time, then hash it.
void MaskedCrc32_Baseline(benchmark::State& state) {
  const auto& masked = Masked();
  std::uint32_t word;
  // The key and the data words are both loaded with memcpy, so each key byte meets the right data
  // byte whatever the machine's byte order.
  std::memcpy(&word, kCode.data(), 4);
  std::array<std::byte, 4096> work;
  for (auto _ : state) {
    std::uint32_t crc = 0;
    for (std::size_t at = 0; at < masked.size(); at += work.size()) {
      // 1 MiB is exactly 256 work buffers, so n is 4096 in every pass.
      const std::size_t n = std::min(work.size(), masked.size() - at);
      std::memcpy(work.data(), masked.data() + at, n);
      // Works in whole words only, and each block starts again at the key's first byte. Both hold
      // because the block and buffer sizes are multiples of four; keep them so when changing
      // either.
      for (std::size_t i = 0; i + 4 <= n; i += 4) {
        std::uint32_t value;
        std::memcpy(&value, work.data() + i, 4);
        value ^= word;
        std::memcpy(work.data() + i, &value, 4);
      }
      // The running value goes back in for the next piece, so the end result covers the whole
      // block and not just the last piece.
      crc = libdeflate_crc32(crc, work.data(), n);
    }
    benchmark::DoNotOptimize(crc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

const std::vector<std::byte>& Packed() {
  // Both sides unpack these same bytes, and the baseline reads them as gzip, so Compress has to
  // produce that format.
  static const std::vector<std::byte> packed = *hull::ZipHelper::Compress(Content());
  return packed;
}

void Decompress_Subject(benchmark::State& state) {
  const auto& packed = Packed();
  for (auto _ : state) benchmark::DoNotOptimize(hull::ZipHelper::Decompress(packed));
  state.counters["target"] = kTarget;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

void Decompress_Baseline(benchmark::State& state) {
  const auto& packed = Packed();
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  for (auto _ : state) {
    // Made anew in each round, so allocating and zeroing the output is timed; the decompressor is
    // made only once, outside the loop.
    std::vector<std::byte> out(kBlock);
    std::size_t written = 0;
    benchmark::DoNotOptimize(
        libdeflate_gzip_decompress(decompressor, packed.data(), packed.size(), out.data(), out.size(), &written));
    benchmark::DoNotOptimize(out.data());
  }
  libdeflate_free_decompressor(decompressor);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kBlock));
}

}  // namespace

BENCHMARK(Crc32_Subject)->Name("Crc32/Subject");
BENCHMARK(Crc32_Baseline)->Name("Crc32/Baseline");
BENCHMARK(MaskedCrc32_Subject)->Name("MaskedCrc32/Subject");
BENCHMARK(MaskedCrc32_Baseline)->Name("MaskedCrc32/Baseline");
BENCHMARK(Decompress_Subject)->Name("Decompress1MiB/Subject");
BENCHMARK(Decompress_Baseline)->Name("Decompress1MiB/Baseline");
