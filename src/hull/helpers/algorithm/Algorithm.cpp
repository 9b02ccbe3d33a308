/*
 * Draws random numbers for game code: whole numbers, values on a 0.0001 grid, and normal or
 * log-normal samples. RandomRange seeds its own generator on each call, while the other samplers
 * advance one shared generator, so their results depend on the order of calls.
 */
#include "hull/helpers/algorithm/Algorithm.h"

#include <cmath>
#include <random>

#include "hull/base/globals/Globals.h"
#include "hull/core/random/RandomHelper.h"

namespace hull::Helper::Algorithm {
namespace {

// A fresh seed from the system's entropy, so every run starts a different sequence.
std::uint64_t NewSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

struct SharedRandom {
  RandomGenerator generator{NewSeed()};
};

RandomGenerator& Shared() {
  return Globals::Get<SharedRandom>().generator;
}

// `value` × 10000 truncated towards zero. Steps are 64-bit, so wide bounds neither wrap nor
// overflow their difference; throws ArgumentError past 2^53 steps, where doubles stop being exact.
std::int64_t GridStep(double value) {
  // Truncation moves a negative bound up: -0.00015 becomes step -1, not -2.
  const double scaled = std::trunc(value * 10000.0);
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9007199254740992.0) {
    throw ArgumentError("AverageRandom : a bound is outside the range of the grid.");
  }
  return static_cast<std::int64_t>(scaled);
}

}  // namespace

std::int32_t RandomRange(std::int32_t minValue, std::int32_t maxValue) {
  if (minValue >= maxValue) throw NullError("RandomRange : minValue is greater than or equal to maxValue");
  RandomGenerator generator(NewSeed());
  // Subtracting in 64 bits keeps the full range valid: its span of 4294967295 doesn't fit a signed
  // 32-bit value.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxValue) - minValue);
  return static_cast<std::int32_t>(minValue + static_cast<std::int64_t>(generator.Below(span)));
}

double AverageRandom(double minValue, double maxValue) {
  const std::int64_t a = GridStep(minValue);
  const std::int64_t b = GridStep(maxValue);
  if (a > b) throw ArgumentError("AverageRandom : minValue is greater than maxValue.");
  // For bounds 0 and 1 the steps run from 0 to 9999, so the largest result is 0.9999.
  const std::int64_t drawn = a + static_cast<std::int64_t>(Shared().Below(static_cast<std::uint64_t>(b - a)));
  return static_cast<double>(drawn) / 10000.0;
}

double NormalDistributionProbability(double x, double miu, double sigma) {
  // The logarithm needs x above 0. The constant below is the square root of 2π.
  const double d = std::log(x) - miu;
  return 1.0 / (x * 2.5066282746310002 * sigma) * std::exp(-(d * d) / (2.0 * sigma * sigma));
}

double RandomNormalDistribution(double miu, double sigma, double min, double max) {
  // A miu of 0 or less makes this bound NaN, and AverageRandom then throws.
  const double bound = NormalDistributionProbability(miu, miu, sigma);
  while (true) {
    const double x = AverageRandom(min, max);
    const double p = NormalDistributionProbability(x, miu, sigma);
    const double threshold = AverageRandom(0, bound);
    if (!(threshold > p)) return x;
  }
}

double NextGauss(double mean, double stdDev) {
  const double u1 = Shared().NextDouble();
  const double u2 = Shared().NextDouble();
  // Using 1 - u1 keeps a draw of 0 away from the logarithm.
  return std::sqrt(-2.0 * std::log(1.0 - u1)) * std::sin(6.283185307179586 * (1.0 - u2)) * stdDev + mean;
}

}  // namespace hull::Helper::Algorithm
