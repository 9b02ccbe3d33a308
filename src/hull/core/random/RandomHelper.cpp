/*
 * Draws random numbers from one generator kept in the global store. Ranged integers go through
 * Below, fractions through NextDouble, and raw bytes come straight from Next. All of them advance
 * the same state, so after SetSeed the same calls in the same order give the same results, and an
 * added or removed draw shifts every later one.
 */
#include "hull/core/random/RandomHelper.h"

#include <chrono>
#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/format/Parse.h"
#include "hull/base/globals/Globals.h"

namespace hull {

namespace {
// Moves `x` on by a fixed step and returns a scrambled copy, so repeated calls turn one seed into
// a series of different words.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// `k` must lie between 1 and 63: with 0 the right shift would be by 64 bits, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// Seeded from both clocks when first created; SetSeed replaces this state.
struct SharedRandom {
  RandomGenerator generator{static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
                            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
};

RandomGenerator& Shared() {
  return Globals::Get<SharedRandom>().generator;
}

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) {
  // An all-zero state would produce zeros forever. Successive SplitMix64 words differ from each
  // other, so even seed 0 avoids it.
  for (auto& word : state_) word = SplitMix64(seed);
}

std::uint64_t RandomGenerator::Next() {
  // The result is taken from the old state. The steps below build on words already changed, so
  // their order is part of the sequence.
  std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

std::uint64_t RandomGenerator::Below(std::uint64_t bound) {
  // An empty range takes no draw, so the sequence does not move on.
  if (bound == 0) return 0;
  // Multiply and keep the high word; redraw the few low words that would bias the result.
  unsigned __int128 product = static_cast<unsigned __int128>(Next()) * bound;
  auto low = static_cast<std::uint64_t>(product);
  if (low < bound) {
    // This is 2^64 modulo `bound`, computed in 64 bits. For a bound of 3 it is 1, so only a low
    // word of 0 is redrawn. Being below `bound`, it needs computing only when the outer test
    // passes.
    std::uint64_t threshold = (0 - bound) % bound;
    while (low < threshold) {
      product = static_cast<unsigned __int128>(Next()) * bound;
      low = static_cast<std::uint64_t>(product);
    }
  }
  return static_cast<std::uint64_t>(product >> 64);
}

double RandomGenerator::NextDouble() {
  // Keeps the top 53 bits, as many as a double holds exactly, and scales them to at least 0 and
  // below 1.
  return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

void RandomHelper::SetSeed(std::int32_t seed) {
  Shared() = RandomGenerator(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
}

std::int32_t RandomHelper::GetRandom() {
  return static_cast<std::int32_t>(Shared().Below(0x7FFFFFFF));
}

std::int32_t RandomHelper::GetRandom(std::int32_t maxValue) {
  if (maxValue < 0) throw ArgumentError("maxValue must not be negative.");
  return static_cast<std::int32_t>(Shared().Below(static_cast<std::uint64_t>(maxValue)));
}

std::int32_t RandomHelper::GetRandom(std::int32_t minValue, std::int32_t maxValue) {
  if (minValue > maxValue) throw ArgumentError("minValue must not be above maxValue.");
  // Widened before subtracting, because the span from the smallest to the largest 32-bit integer
  // is 4294967295. `maxValue` is excluded, and equal bounds give `minValue`.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
  return static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(Shared().Below(span)));
}

std::int32_t RandomHelper::RandomNumber(std::int32_t lower, std::int32_t upper) {
  if (lower > upper) throw ArgumentError("lower must not be above upper.");
  return GetRandom(lower, upper);
}

double RandomHelper::RandomNumber(double lower, double upper) {
  return lower + (upper - lower) * GetRandomDouble();
}

float RandomHelper::RandomNumber(float lower, float upper) {
  float difference = upper - lower;
  // Rounding to float can give `upper` itself.
  return static_cast<float>(lower + static_cast<double>(difference) * GetRandomDouble());
}

double RandomHelper::GetRandomDouble() {
  return Shared().NextDouble();
}

float RandomHelper::GetRandomS() {
  float u = static_cast<float>(GetRandomDouble());
  // Rounding to float can reach 1; keep the result below 1.
  if (u >= 1.0f) u = std::nextafter(1.0f, 0.0f);
  // Maps 0 up to 1 onto -1 up to 1, with 1 excluded: 0.75 becomes 0.5.
  return 2.0f * u - 1.0f;
}

std::int32_t RandomHelper::GetRandomSign() {
  return GetRandomDouble() > 0.5 ? 1 : -1;
}

// Each draw fills eight bytes, lowest first, and leftover bytes are dropped: ten bytes take two
// draws and discard six.
void RandomHelper::GetRandomBytes(std::span<std::uint8_t> buffer) {
  RandomGenerator& generator = Shared();
  for (std::size_t i = 0; i < buffer.size(); i += 8) {
    std::uint64_t word = generator.Next();
    for (std::size_t j = 0; j < 8 && i + j < buffer.size(); ++j)
      buffer[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
}

std::uint64_t RandomHelper::RandUInt64() {
  std::array<std::uint8_t, 8> bytes{};
  GetRandomBytes(bytes);
  std::uint64_t value = 0;
  // Puts the bytes back lowest first, so the value equals the drawn word whatever the machine's
  // byte order.
  for (std::size_t i = 0; i < bytes.size(); ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  return value;
}

std::int64_t RandomHelper::RandInt64() {
  return static_cast<std::int64_t>(RandUInt64());
}

std::string RandomHelper::RandomLetter() {
  std::string letters;
  for (int i = 0; i < 3; ++i) letters += static_cast<char>(GetRandom('A', 'Z'));
  return letters;
}

std::int32_t RandomHelper::RandomByWeight(std::span<const std::array<std::int32_t, 2>> ids) {
  if (ids.empty()) throw IndexError("The weight table is empty.");
  std::int64_t total = 0;
  // Summed in 64 bits so that too large a total is noticed instead of wrapping.
  for (const auto& row : ids) total += row[1];
  if (total > INT32_MAX) throw OverflowError("The weights add up to more than a 32-bit integer.");
  std::int32_t draw = RandomNumber(0, static_cast<std::int32_t>(total));
  std::int64_t running = 0;
  for (const auto& row : ids) {
    running += row[1];
    // Each row owns a stretch as long as its weight. With {7, 10} and {8, 30}, draws 0 to 9 give 7
    // and 10 to 39 give 8; a row of weight 0 is passed over.
    if (draw < running) return row[0];
  }
  // Reached when all weights are 0: the draw is 0 and no running sum exceeds it.
  return ids[0][0];
}

std::int32_t RandomHelper::RandomByWeight(std::span<const std::string> strs) {
  std::vector<std::array<std::int32_t, 2>> rows;
  rows.reserve(strs.size());
  for (const std::string& text : strs) {
    std::size_t bar = text.find('|');
    if (bar == std::string::npos) throw IndexError("'" + text + "' is not an id and a weight.");
    // Text after a second bar is ignored: "7|10|x" reads as id 7, weight 10.
    std::size_t end = text.find('|', bar + 1);
    std::string_view id(text.data(), bar);
    std::string_view weight(text.data() + bar + 1, (end == std::string::npos ? text.size() : end) - bar - 1);
    rows.push_back({Parse<std::int32_t>(id), Parse<std::int32_t>(weight)});
  }
  return RandomByWeight(rows);
}

// Each axis is drawn on its own, so the vector lies in a cube and is not of unit length. Separate
// statements fix the draw order.
Vector3 RandomHelper::RandomVec3() {
  float x = GetRandomS();
  float y = GetRandomS();
  float z = GetRandomS();
  return {x, y, z};
}

Vector3 RandomHelper::RandomVec3OutY() {
  float x = GetRandomS();
  float z = GetRandomS();
  return {x, 0.0f, z};
}

Vector3 RandomHelper::RandomVec3OutZ() {
  float x = GetRandomS();
  float y = GetRandomS();
  return {x, y, 0.0f};
}

// `y` comes from the unsigned draw, so the vector never points down.
Vector3 RandomHelper::RandomUpVec3OutZ() {
  float x = GetRandomS();
  float y = static_cast<float>(GetRandomDouble());
  return {x, y, 0.0f};
}

Vector2 RandomHelper::RandomVec2() {
  float x = GetRandomS();
  float y = GetRandomS();
  return {x, y};
}

}  // namespace hull
