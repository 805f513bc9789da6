// Cost of writing one line of 1000 F10.3 values through a parsed format,
// against a hand-written snprintf loop producing the same bytes. The
// formatted writer should cost no more than about twice the loop.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "io/format.hpp"

namespace {

std::vector<double> sample_values() {
  std::vector<double> v(1000);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = (static_cast<double>(i) - 500.0) * 1.2345678 + 0.0005;
  return v;
}

void BM_FormatF10_3(benchmark::State& state) {
  const auto values = sample_values();
  const std::vector<q5::io::Item> items(values.begin(), values.end());
  const q5::io::Format format("(1000F10.3)");
  std::string reference;
  char field[64];
  for (const double v : values) reference.append(field, static_cast<std::size_t>(std::snprintf(field, sizeof field, "%10.3f", v)));
  if (format.record(items) != reference) state.SkipWithError("the two lines differ");
  for (auto _ : state) {
    std::string line = format.record(items);
    benchmark::DoNotOptimize(line.data());
  }
}
BENCHMARK(BM_FormatF10_3);

void BM_SnprintfF10_3(benchmark::State& state) {
  const auto values = sample_values();
  for (auto _ : state) {
    std::string line;
    line.reserve(10000);
    char field[64];
    for (const double v : values) {
      const int n = std::snprintf(field, sizeof field, "%10.3f", v);
      line.append(field, static_cast<std::size_t>(n));
    }
    benchmark::DoNotOptimize(line.data());
  }
}
BENCHMARK(BM_SnprintfF10_3);

}  // namespace
