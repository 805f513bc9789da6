// The tridiagonal solve of the model on columns of 60 cells (200 columns, as
// on a 200 x 60 grid), against a plain Thomas loop on raw vectors.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/array.hpp"
#include "core/tridiag.hpp"

namespace {

constexpr int LAYERS = 60;
constexpr int COLUMNS = 200;
// Rows 1 and 60 are filled but stay outside the solve, which covers rows 2 to 59, 58 in each
// column.
constexpr int FIRST = 2;
constexpr int LAST = 59;

double lower_of(int k, int i) { return -0.3 - 0.001 * k - 0.0001 * i; }
double upper_of(int k, int i) { return -0.2 - 0.002 * k + 0.0001 * i; }
double rhs_of(int k, int i) { return std::sin(0.1 * k + 0.01 * i); }

void BM_TridiagModel(benchmark::State& state) {
  q5::Array<double, 2> a{"LOWER"}, v{"DIAGONAL"}, c{"UPPER"}, d{"RHS"}, x{"X"};
  q5::Array<double, 1> pivot{"PIVOT"}, reduced{"REDUCED"};
  for (auto* s : {&a, &v, &c, &d, &x}) s->create(LAYERS, COLUMNS);
  pivot.create(LAYERS);
  reduced.create(LAYERS);
  for (int i = 1; i <= COLUMNS; ++i)
    for (int k = 1; k <= LAYERS; ++k) {
      a(k, i) = lower_of(k, i);
      c(k, i) = upper_of(k, i);
      // With both off-diagonals negative, the diagonal is 1 + |a| + |c|. Every row is strictly
      // diagonally dominant, so elimination without row exchanges meets no zero pivot.
      v(k, i) = 1.0 - a(k, i) - c(k, i);
      d(k, i) = rhs_of(k, i);
    }
  for (auto _ : state) {
    for (int i = 1; i <= COLUMNS; ++i) {
      // One pair of work vectors serves all the columns, so a column's pivots are gone once the
      // next is solved.
      q5::TRIDIAG(q5::column(a, i), q5::column(v, i), q5::column(c, i), q5::column(d, i), FIRST, LAST, q5::column(x, i),
                  pivot, reduced);
    }
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * COLUMNS * (LAST - FIRST + 1));  // rows solved
}
BENCHMARK(BM_TridiagModel);

void BM_TridiagPlainThomasLoop(benchmark::State& state) {
  const int n = LAYERS * COLUMNS;
  std::vector<double> a(n), v(n), c(n), d(n), x(n), pivot(LAYERS), reduced(LAYERS);
  // Columns lie one after another, so k runs through adjacent elements: at(1, 2) is 60, right
  // after at(60, 1) = 59.
  const auto at = [](int k, int i) { return (k - 1) + LAYERS * (i - 1); };
  for (int i = 1; i <= COLUMNS; ++i)
    for (int k = 1; k <= LAYERS; ++k) {
      a[at(k, i)] = lower_of(k, i);
      c[at(k, i)] = upper_of(k, i);
      v[at(k, i)] = 1.0 - a[at(k, i)] - c[at(k, i)];
      d[at(k, i)] = rhs_of(k, i);
    }
  for (auto _ : state) {
    for (int i = 1; i <= COLUMNS; ++i) {
      // For i = 2, o is 59 and row 2 is element 61, the same as at(2, 2).
      const int o = LAYERS * (i - 1) - 1;  // row k of column i is element o + k
      pivot[FIRST - 1] = v[o + FIRST];
      reduced[FIRST - 1] = d[o + FIRST];
      // The sweep starts one row below FIRST, so the lower coefficient of row FIRST is never used,
      // nor is the upper one of row LAST. The work vectors are 0-based: row k - 1 sits at k - 2.
      for (int k = FIRST + 1; k <= LAST; ++k) {
        const double q = a[o + k] / pivot[k - 2];
        pivot[k - 1] = v[o + k] - q * c[o + k - 1];
        reduced[k - 1] = d[o + k] - q * reduced[k - 2];
      }
      x[o + LAST] = reduced[LAST - 1] / pivot[LAST - 1];
      // Runs upward because row k needs the finished x of row k + 1.
      for (int k = LAST - 1; k >= FIRST; --k) x[o + k] = (reduced[k - 1] - c[o + k] * x[o + k + 1]) / pivot[k - 1];
    }
    benchmark::DoNotOptimize(x.data());
    benchmark::ClobberMemory();
  }
  // 200 columns of 58 rows make 11600 items per iteration, the same count as in the other
  // benchmark, so the two rates compare directly.
  state.SetItemsProcessed(state.iterations() * COLUMNS * (LAST - FIRST + 1));  // rows solved
}
BENCHMARK(BM_TridiagPlainThomasLoop);

}  // namespace
