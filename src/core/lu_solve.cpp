/*
 * Factors a dense matrix in place and solves with the result. LUDCMP has to run first; LUBKSB only
 * reads the factors and indx, so one factorisation serves several right-hand sides, each
 * overwritten by its solution.
 */
#include "core/lu_solve.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace q5 {

void LUDCMP(const Span<Real, 2>& a, int n, const Span<Int, 1>& indx, Real& d, const Span<Real, 1>& row_scale) {
  constexpr Real tiny_pivot = 1.0e-20;
  d = 1.0;
  for (int i = 1; i <= n; ++i) {
    Real largest = 0.0;
    for (int j = 1; j <= n; ++j) largest = std::max(largest, std::abs(a(i, j)));
    row_scale(i) = 1.0 / largest;
  }
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i < j; ++i) {
      Real sum = a(i, j);
      for (int k = 1; k < i; ++k) sum -= a(i, k) * a(k, j);
      a(i, j) = sum;
    }
    Real largest = 0.0;
    int pivot_row = j;
    for (int i = j; i <= n; ++i) {
      Real sum = a(i, j);
      for (int k = 1; k < j; ++k) sum -= a(i, k) * a(k, j);
      a(i, j) = sum;
      const Real merit = row_scale(i) * std::abs(sum);
      if (merit >= largest) {  // on equal merit the later row wins
        largest = merit;
        pivot_row = i;
      }
    }
    if (pivot_row != j) {
      for (int k = 1; k <= n; ++k) std::swap(a(pivot_row, k), a(j, k));
      d = -d;
      // The old row j takes its scale along to its new place. The scale of the row now at j is not
      // kept, because later columns search for pivots only below j.
      row_scale(pivot_row) = row_scale(j);
    }
    indx(j) = pivot_row;
    if (a(j, j) == 0.0) a(j, j) = tiny_pivot;
    if (j < n) {
      const Real reciprocal = 1.0 / a(j, j);
      for (int i = j + 1; i <= n; ++i) a(i, j) *= reciprocal;
    }
  }
}

void LUBKSB(const Span<Real, 2>& a, int n, const Span<Int, 1>& indx, const Span<Real, 1>& b) {
  int first_nonzero = 0;  // 0 while every earlier sum was zero
  for (int i = 1; i <= n; ++i) {
    const int ip = indx(i);
    Real sum = b(ip);
    // Applies the interchanges in the order LUDCMP made them: entry ip is taken out for row i and
    // the displaced b(i) fills its place for a later row.
    b(ip) = b(i);
    if (first_nonzero != 0) {
      for (int j = first_nonzero; j < i; ++j) sum -= a(i, j) * b(j);
    } else if (sum != 0.0) {
      first_nonzero = i;
    }
    b(i) = sum;
  }
  for (int i = n; i >= 1; --i) {
    Real sum = b(i);
    for (int j = i + 1; j <= n; ++j) sum -= a(i, j) * b(j);
    b(i) = sum / a(i, i);
  }
}

}  // namespace q5
