// The project's formatter against fmt writing the same texts into a reused buffer.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "hull/base/format/Format.h"

namespace {

void FormatLine_Subject(benchmark::State& state) {
  std::string out;
  // Reserved once before timing. Clearing a string keeps its capacity in practice, so the loop
  // measures formatting and not allocation.
  out.reserve(256);
  int i = 0;
  for (auto _ : state) {
    out.clear();
    hull::FormatTo(out, "Loaded '{0}' ({1,8:F2} KB) in {2} ms, id {3:X8}, ratio {4}", "Config/LogConfigs", 1234.5678, i,
                   0xBEEF + i, 0.1f * static_cast<float>(i & 15));
    benchmark::DoNotOptimize(out.data());
    ++i;
  }
  state.counters["target"] = 1.5;
}

void FormatLine_Baseline(benchmark::State& state) {
  std::string out;
  out.reserve(256);
  int i = 0;
  for (auto _ : state) {
    out.clear();
    // The same layout in fmt's syntax, which has to change together with the subject's: {:8.2f}
    // stands for {1,8:F2} and turns 1234.5678 into 1234.57 with one space before it, and {:08X}
    // stands for {3:X8} and turns 0xBEEF into 0000BEEF.
    fmt::format_to(std::back_inserter(out), "Loaded '{}' ({:8.2f} KB) in {} ms, id {:08X}, ratio {}",
                   "Config/LogConfigs", 1234.5678, i, 0xBEEF + i, 0.1f * static_cast<float>(i & 15));
    benchmark::DoNotOptimize(out.data());
    ++i;
  }
}

// Shortest round-trip doubles, which go through the decimal digits and the engine's layout rules.
void ShortestDouble_Subject(benchmark::State& state) {
  std::string out;
  out.reserve(64);
  double value = 0.1;
  for (auto _ : state) {
    out.clear();
    hull::FormatTo(out, "{0}", value);
    benchmark::DoNotOptimize(out.data());
    // Moves on to 1.47, 2.84 and so on, so that the result does not rest on the digits of one
    // number. The baseline takes the same steps.
    value += 1.37;
  }
  state.counters["target"] = 2.0;
}

void ShortestDouble_Baseline(benchmark::State& state) {
  std::string out;
  out.reserve(64);
  double value = 0.1;
  for (auto _ : state) {
    out.clear();
    // Without a precision fmt also writes the shortest text that reads back as the same double, so
    // both sides solve the same task.
    fmt::format_to(std::back_inserter(out), "{}", value);
    benchmark::DoNotOptimize(out.data());
    value += 1.37;
  }
}

BENCHMARK(ShortestDouble_Subject)->Name("ShortestDouble/Subject");
BENCHMARK(ShortestDouble_Baseline)->Name("ShortestDouble/Baseline");
BENCHMARK(FormatLine_Subject)->Name("FormatLine/Subject");
BENCHMARK(FormatLine_Baseline)->Name("FormatLine/Baseline");

}  // namespace
