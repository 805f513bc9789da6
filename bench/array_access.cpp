// Cost of an element access through the model's array type against raw
// pointer indexing, on the kind of (layer, segment) sweep the hydrodynamics
// run every step.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/array.hpp"

namespace {

// Runs the same five-point sweep twice, once through q5::Array and once through raw pointers with
// hand-written index arithmetic, so that the difference in time is the cost of the array type.
// Grid size, starting values and formula must stay identical in both functions.
constexpr int kLayers = 60;
constexpr int kSegments = 200;

void BM_ArraySweep(benchmark::State& state) {
  q5::Array<double, 2> u{"U"}, h{"H1"}, out{"OUT"};
  u.create(kLayers, kSegments);
  h.create(kLayers, kSegments);
  out.create(kLayers, kSegments);
  for (int i = 1; i <= kSegments; ++i)
    for (int k = 1; k <= kLayers; ++k) {
      u(k, i) = 0.01 * k;
      h(k, i) = 1.0 + 0.001 * i;
    }
  for (auto _ : state) {
    // Leaving out the border rows and columns keeps the i - 1, i + 1, k - 1 and k + 1 reads within
    // bounds.
    for (int i = 2; i <= kSegments - 1; ++i)
      for (int k = 2; k <= kLayers - 1; ++k)
        out(k, i) = 0.5 * (u(k, i - 1) + u(k, i + 1)) * h(k, i) + 0.25 * (u(k - 1, i) + u(k + 1, i));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ArraySweep);

void BM_RawPointerSweep(benchmark::State& state) {
  std::vector<double> u(kLayers * kSegments), h(kLayers * kSegments), out(kLayers * kSegments);
  // Maps 1-based indices to column-major storage, so the inner k loop moves one element at a time:
  // at(2, 3) is 1 + 60 * 2 = 121.
  auto at = [](int k, int i) { return (k - 1) + kLayers * (i - 1); };
  for (int i = 1; i <= kSegments; ++i)
    for (int k = 1; k <= kLayers; ++k) {
      u[at(k, i)] = 0.01 * k;
      h[at(k, i)] = 1.0 + 0.001 * i;
    }
  double* pu = u.data();
  double* ph = h.data();
  double* po = out.data();
  for (auto _ : state) {
    for (int i = 2; i <= kSegments - 1; ++i)
      for (int k = 2; k <= kLayers - 1; ++k)
        po[at(k, i)] = 0.5 * (pu[at(k, i - 1)] + pu[at(k, i + 1)]) * ph[at(k, i)] +
                       0.25 * (pu[at(k - 1, i)] + pu[at(k + 1, i)]);
    benchmark::DoNotOptimize(po);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RawPointerSweep);

}  // namespace
