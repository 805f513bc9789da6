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

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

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

// The eliminated diagonal and right-hand side of the row above are carried
// in registers; `pivot` and `reduced` still receive every row.
template <class ColA, class ColV, class ColC, class ColD, class ColX, class Work>
void TRIDIAG(const ColA& A, const ColV& V, const ColC& C, const ColD& D, int first, int last, ColX&& X,
             Work& pivot, Work& reduced) {
  Real p = V(first);
  Real r = D(first);
  pivot(first) = p;
  reduced(first) = r;
  for (int K = first + 1; K <= last; ++K) {
    const Real q = A(K) / p;
    p = V(K) - q * C(K - 1);
    r = D(K) - q * r;
    pivot(K) = p;
    reduced(K) = r;
  }
  Real x = r / p;
  X(last) = x;
  for (int K = last - 1; K >= first; --K) {
    x = (reduced(K) - C(K) * x) / pivot(K);
    X(K) = x;
  }
}

// The same elimination in two halves, for one matrix and many right-hand
// sides. TRIDIAG_FACTORISE eliminates the matrix alone: `pivot` receives the
// eliminated diagonal and `factor` the row multipliers A(K) / pivot(K-1)
// (factor(first) is not set). TRIDIAG_SUBSTITUTE then solves D against them
// into X, with `reduced` its eliminated right-hand side. Together they do the
// operations of TRIDIAG in its order, so a solution is the same to the bit.
template <class ColA, class ColV, class ColC, class Factored>
void TRIDIAG_FACTORISE(const ColA& A, const ColV& V, const ColC& C, int first, int last, const Factored& pivot,
                       const Factored& factor) {
  Real p = V(first);
  pivot(first) = p;
  for (int K = first + 1; K <= last; ++K) {
    const Real q = A(K) / p;
    p = V(K) - q * C(K - 1);
    factor(K) = q;
    pivot(K) = p;
  }
}

template <class Factored, class ColC, class ColD, class ColX, class Work>
void TRIDIAG_SUBSTITUTE(const Factored& pivot, const Factored& factor, const ColC& C, const ColD& D, int first,
                        int last, ColX&& X, Work& reduced) {
  Real r = D(first);
  reduced(first) = r;
  for (int K = first + 1; K <= last; ++K) {
    r = D(K) - factor(K) * r;
    reduced(K) = r;
  }
  Real x = r / pivot(last);
  X(last) = x;
  for (int K = last - 1; K >= first; --K) {
    x = (reduced(K) - C(K) * x) / pivot(K);
    X(K) = x;
  }
}

// One column's matrix for TRIDIAG_FACTORISE_GROUP over the rows first..last,
// with the columns that receive its factors.
struct FactorisationColumn {
  Column A, V, C, pivot, factor;
  int last;
};

// One factored system of a column for TRIDIAG_SUBSTITUTE_GROUP: the factors
// and upper diagonal of TRIDIAG_FACTORISE, the right-hand side D and the
// solution X over the rows first..last. X holds the eliminated right-hand
// side between the two sweeps, so the group needs no work column.
struct SubstitutionColumn {
  Column pivot, factor, C, D, X;
  int last;
};

// Groups of columns solved at once. Each row of an elimination waits for the
// division of the row before it; the columns of a group are independent, so
// their chains interleave row by row and one column's division runs while
// another's waits. All columns start at row `first` and each ends at its own
// last row. Each column sees the operations of TRIDIAG_FACTORISE and
// TRIDIAG_SUBSTITUTE in their order, so its factors and solution are the same
// to the bit.
template <std::size_t N>
void TRIDIAG_FACTORISE_GROUP(const std::array<FactorisationColumn, N>& m, int first) {
  std::array<Real, N> p;
  int deepest = first;
  int shallowest = m[0].last;
  for (std::size_t n = 0; n < N; ++n) {
    p[n] = m[n].V(first);
    m[n].pivot(first) = p[n];
    deepest = std::max(deepest, m[n].last);
    shallowest = std::min(shallowest, m[n].last);
  }
  const auto row = [&](std::size_t n, int K) {
    const Real q = m[n].A(K) / p[n];
    p[n] = m[n].V(K) - q * m[n].C(K - 1);
    m[n].factor(K) = q;
    m[n].pivot(K) = p[n];
  };
  // Rows every column has, then the deeper columns' own.
  for (int K = first + 1; K <= shallowest; ++K) {
#pragma GCC unroll 8  // each column's running value in a register of its own
    for (std::size_t n = 0; n < N; ++n) row(n, K);
  }
  for (int K = std::max(first, shallowest) + 1; K <= deepest; ++K) {
    for (std::size_t n = 0; n < N; ++n) {
      if (K <= m[n].last) row(n, K);
    }
  }
}

template <std::size_t N>
void TRIDIAG_SUBSTITUTE_GROUP(const std::array<SubstitutionColumn, N>& s, int first) {
  std::array<Real, N> r;
  int deepest = first;
  int shallowest = s[0].last;
  for (std::size_t n = 0; n < N; ++n) {
    r[n] = s[n].D(first);
    s[n].X(first) = r[n];
    deepest = std::max(deepest, s[n].last);
    shallowest = std::min(shallowest, s[n].last);
  }
  const auto forward = [&](std::size_t n, int K) {
    r[n] = s[n].D(K) - s[n].factor(K) * r[n];
    s[n].X(K) = r[n];
  };
  // Rows every column has, then the deeper columns' own.
  for (int K = first + 1; K <= shallowest; ++K) {
#pragma GCC unroll 8  // each column's running value in a register of its own
    for (std::size_t n = 0; n < N; ++n) forward(n, K);
  }
  for (int K = std::max(first, shallowest) + 1; K <= deepest; ++K) {
    for (std::size_t n = 0; n < N; ++n) {
      if (K <= s[n].last) forward(n, K);
    }
  }
  std::array<Real, N> x;
  for (std::size_t n = 0; n < N; ++n) {
    x[n] = r[n] / s[n].pivot(s[n].last);
    s[n].X(s[n].last) = x[n];
  }
  const auto back = [&](std::size_t n, int K) {
    x[n] = (s[n].X(K) - s[n].C(K) * x[n]) / s[n].pivot(K);
    s[n].X(K) = x[n];
  };
  // The deeper columns' own rows, then those every column has.
  for (int K = deepest - 1; K >= std::max(first, shallowest); --K) {
    for (std::size_t n = 0; n < N; ++n) {
      if (K < s[n].last) back(n, K);
    }
  }
  for (int K = std::min(shallowest, deepest) - 1; K >= first; --K) {
#pragma GCC unroll 8  // each column's running value in a register of its own
    for (std::size_t n = 0; n < N; ++n) back(n, K);
  }
}

// Columns solved together: COLUMN_GROUP of them, their chains of divisions
// interleaved by the group solves above.
inline constexpr std::size_t COLUMN_GROUP = 4;

// The columns first..last that `wet` takes, in order: each full group of
// COLUMN_GROUP to `whole` (a std::array of the columns), those left at the
// end one by one to `single`.
template <class Wet, class Whole, class Single>
void for_column_groups(int first, int last, const Wet& wet, const Whole& whole, const Single& single) {
  std::array<int, COLUMN_GROUP> group{};
  std::size_t grouped = 0;  // columns waiting for a full group
  for (int i = first; i <= last; ++i) {
    if (!wet(i)) continue;
    group[grouped++] = i;
    if (grouped < group.size()) continue;
    whole(group);
    grouped = 0;
  }
  for (std::size_t n = 0; n < grouped; ++n) single(group[n]);
}

// f of each column of a group, as the group solves take them.
template <std::size_t N, class F>
auto of_each(const std::array<int, N>& group, const F& f) {
  return [&]<std::size_t... n>(std::index_sequence<n...>) {
    return std::array{f(group[n])...};
  }(std::make_index_sequence<N>{});
}

}  // namespace q5
