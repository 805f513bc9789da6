// LUDCMP and LUBKSB: a dense linear system A x = b solved by LU decomposition
// (Crout's method) with partial pivoting by implicit row scaling.
//
// The matrix is the leading n x n block of a square 1-based array (its own
// leading dimension may be larger). `row_scale` keeps the reciprocal of the
// largest magnitude in each row while the decomposition runs; the caller
// supplies it so that a call allocates nothing. A zero pivot is replaced by
// 1e-20 and the decomposition goes on; an all-zero row is not tested for.
#pragma once

#include "core/array.hpp"

namespace q5 {

// Replaces the block by its LU factors (unit lower factor below the diagonal);
// indx(j) receives the row interchanged with row j, d +1 or -1 for an even or
// odd number of interchanges. indx and row_scale hold at least n entries.
void LUDCMP(const Span<Real, 2>& a, int n, const Span<Int, 1>& indx, Real& d, const Span<Real, 1>& row_scale);

// Solves with the factors of LUDCMP: b (at least n entries) is replaced by x.
// Leading zero entries of the permuted right-hand side are skipped in the
// forward sweep.
void LUBKSB(const Span<Real, 2>& a, int n, const Span<Int, 1>& indx, const Span<Real, 1>& b);

}  // namespace q5
