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

// One column's matrix for TRIDIAG_FACTORISE_PAIR over the rows first..last,
// with the columns that receive its factors.
struct FactorisationColumn {
  Column A, V, C, pivot, factor;
  int last;
};

// TRIDIAG_FACTORISE of two columns at once, both from row `first`: each row's
// pivot waits for the division by the one above, and the two columns' chains
// overlap. Each column sees the operations of TRIDIAG_FACTORISE in its order.
inline void TRIDIAG_FACTORISE_PAIR(const FactorisationColumn& a, const FactorisationColumn& b, int first) {
  Real pa = a.V(first);
  Real pb = b.V(first);
  a.pivot(first) = pa;
  b.pivot(first) = pb;
  const int shared_last = std::min(a.last, b.last);
  for (int K = first + 1; K <= shared_last; ++K) {
    const Real qa = a.A(K) / pa;
    const Real qb = b.A(K) / pb;
    pa = a.V(K) - qa * a.C(K - 1);
    pb = b.V(K) - qb * b.C(K - 1);
    a.factor(K) = qa;
    b.factor(K) = qb;
    a.pivot(K) = pa;
    b.pivot(K) = pb;
  }
  for (int K = shared_last + 1; K <= a.last; ++K) {
    const Real qa = a.A(K) / pa;
    pa = a.V(K) - qa * a.C(K - 1);
    a.factor(K) = qa;
    a.pivot(K) = pa;
  }
  for (int K = shared_last + 1; K <= b.last; ++K) {
    const Real qb = b.A(K) / pb;
    pb = b.V(K) - qb * b.C(K - 1);
    b.factor(K) = qb;
    b.pivot(K) = pb;
  }
}

// One factored system of a column for TRIDIAG_SUBSTITUTE_PAIR: the factors
// and upper diagonal of TRIDIAG_FACTORISE, the right-hand side D and the
// solution X over the rows first..last. X holds the eliminated right-hand
// side between the two sweeps, so the pair needs no work column.
struct SubstitutionColumn {
  Column pivot, factor, C, D, X;
  int last;
};

// TRIDIAG_SUBSTITUTE of two columns at once, both from row `first`. The
// back substitution is a chain of divisions, each waiting for the one below;
// interleaving two independent chains lets one column's division run while
// the other's waits. Each column sees the operations of TRIDIAG_SUBSTITUTE
// in its order, so each solution is the same to the bit.
inline void TRIDIAG_SUBSTITUTE_PAIR(const SubstitutionColumn& a, const SubstitutionColumn& b, int first) {
  Real ra = a.D(first);
  Real rb = b.D(first);
  a.X(first) = ra;
  b.X(first) = rb;
  const int shared_last = std::min(a.last, b.last);
  for (int K = first + 1; K <= shared_last; ++K) {
    ra = a.D(K) - a.factor(K) * ra;
    rb = b.D(K) - b.factor(K) * rb;
    a.X(K) = ra;
    b.X(K) = rb;
  }
  for (int K = shared_last + 1; K <= a.last; ++K) {
    ra = a.D(K) - a.factor(K) * ra;
    a.X(K) = ra;
  }
  for (int K = shared_last + 1; K <= b.last; ++K) {
    rb = b.D(K) - b.factor(K) * rb;
    b.X(K) = rb;
  }
  // Back substitution: the deeper column alone down to the other's bottom,
  // then both together.
  Real xa = ra / a.pivot(a.last);
  Real xb = rb / b.pivot(b.last);
  a.X(a.last) = xa;
  b.X(b.last) = xb;
  for (int K = a.last - 1; K >= shared_last; --K) {
    xa = (a.X(K) - a.C(K) * xa) / a.pivot(K);
    a.X(K) = xa;
  }
  for (int K = b.last - 1; K >= shared_last; --K) {
    xb = (b.X(K) - b.C(K) * xb) / b.pivot(K);
    b.X(K) = xb;
  }
  for (int K = shared_last - 1; K >= first; --K) {
    xa = (a.X(K) - a.C(K) * xa) / a.pivot(K);
    xb = (b.X(K) - b.C(K) * xb) / b.pivot(K);
    a.X(K) = xa;
    b.X(K) = xb;
  }
}

}  // namespace q5
