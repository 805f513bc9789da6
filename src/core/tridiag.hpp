// TRIDIAG: one tridiagonal system over the rows first..last of a water
// column, solved by elimination without pivoting (the Thomas algorithm).
//
// Row K reads A(K) x(K-1) + V(K) x(K) + C(K) x(K+1) = D(K). A(first) and
// C(last) are never read; rows of X outside first..last are left alone. The
// callers build diagonally dominant systems, so no pivot is zero and none is
// tested. `pivot` and `reduced` receive the eliminated diagonal and
// right-hand side (the shared TRIDIAG_PIVOT and TRIDIAG_REDUCED_RHS), so a
// call allocates nothing.
//
// Every argument is a 1-based column: an Array<Real,1>, or one column of a
// cell array taken with `column` below.
#pragma once

#include "core/array.hpp"

namespace q5 {

// Column I of a (layer, segment) array as a 1-based column of its layers.
// Bounds-checked like the array itself when Q5_BOUNDS_CHECK is set.
class Column {
 public:
  Column(const Span<Real, 2>& cells, int segment)
      : cells_(&cells), segment_(segment), first_(&cells(1, segment)) {}
  Real& operator()(int k) const {
#ifdef Q5_BOUNDS_CHECK
    return (*cells_)(k, segment_);
#else
    return first_[k - 1];
#endif
  }

 private:
  const Span<Real, 2>* cells_;
  int segment_;
  Real* first_;
};

inline Column column(const Span<Real, 2>& cells, int segment) { return Column(cells, segment); }

template <class ColA, class ColV, class ColC, class ColD, class ColX, class Work>
void TRIDIAG(const ColA& A, const ColV& V, const ColC& C, const ColD& D, int first, int last, ColX&& X,
             Work& pivot, Work& reduced) {
  pivot(first) = V(first);
  reduced(first) = D(first);
  for (int K = first + 1; K <= last; ++K) {
    const Real q = A(K) / pivot(K - 1);
    pivot(K) = V(K) - q * C(K - 1);
    reduced(K) = D(K) - q * reduced(K - 1);
  }
  X(last) = reduced(last) / pivot(last);
  for (int K = last - 1; K >= first; --K) {
    X(K) = (reduced(K) - C(K) * X(K + 1)) / pivot(K);
  }
}

}  // namespace q5
