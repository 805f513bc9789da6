#include "core/tridiag.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace q5 {
namespace {

// Dense Gaussian elimination with partial pivoting of the same system, rows
// first..last, as the reference.
std::vector<Real> dense_solve(const Array<Real, 1>& A, const Array<Real, 1>& V, const Array<Real, 1>& C,
                              const Array<Real, 1>& D, int first, int last) {
  const int n = last - first + 1;
  std::vector<std::vector<Real>> m(n, std::vector<Real>(n + 1, 0.0));
  for (int r = 0; r < n; ++r) {
    const int K = first + r;
    if (r > 0) m[r][r - 1] = A(K);
    m[r][r] = V(K);
    if (r < n - 1) m[r][r + 1] = C(K);
    m[r][n] = D(K);
  }
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[p][c])) p = r;
    std::swap(m[c], m[p]);
    for (int r = c + 1; r < n; ++r) {
      const Real f = m[r][c] / m[c][c];
      for (int k = c; k <= n; ++k) m[r][k] -= f * m[c][k];
    }
  }
  std::vector<Real> x(n);
  for (int r = n - 1; r >= 0; --r) {
    Real s = m[r][n];
    for (int k = r + 1; k < n; ++k) s -= m[r][k] * x[k];
    x[r] = s / m[r][r];
  }
  return x;
}

struct System {
  Array<Real, 1> A{"A"}, V{"V"}, C{"C"}, D{"D"}, X{"X"}, pivot{"PIVOT"}, reduced{"REDUCED"};
  explicit System(int n) {
    for (auto* a : {&A, &V, &C, &D, &X, &pivot, &reduced}) a->create(n);
  }
};

TEST(Tridiag, MatchesDenseSolveOfAnImplicitDiffusionColumn) {
  const int n = 60, first = 3, last = 57;
  System s(n);
  for (int K = 1; K <= n; ++K) {
    s.A(K) = -0.3 - 0.01 * K;
    s.C(K) = -0.2 - 0.005 * K;
    s.V(K) = 1.0 - s.A(K) - s.C(K);
    s.D(K) = std::sin(0.1 * K) + 2.0;
    s.X(K) = -99.0;
  }
  TRIDIAG(s.A, s.V, s.C, s.D, first, last, s.X, s.pivot, s.reduced);
  const auto ref = dense_solve(s.A, s.V, s.C, s.D, first, last);
  for (int K = first; K <= last; ++K) EXPECT_NEAR(s.X(K), ref[K - first], 1e-13) << "row " << K;
  // Rows outside the range are left alone.
  for (int K : {1, 2, 58, 59, 60}) EXPECT_EQ(s.X(K), -99.0) << "row " << K;
}

TEST(Tridiag, SingleRowAndDiagonalSystems) {
  System s(4);
  for (int K = 1; K <= 4; ++K) {
    s.A(K) = 0.0;
    s.C(K) = 0.0;
    s.V(K) = 2.0 * K;
    s.D(K) = 3.0 * K;
  }
  TRIDIAG(s.A, s.V, s.C, s.D, 2, 2, s.X, s.pivot, s.reduced);
  EXPECT_EQ(s.X(2), 1.5);
  EXPECT_EQ(s.X(1), 0.0);
  EXPECT_EQ(s.X(3), 0.0);
  TRIDIAG(s.A, s.V, s.C, s.D, 1, 4, s.X, s.pivot, s.reduced);
  for (int K = 1; K <= 4; ++K) EXPECT_EQ(s.X(K), 1.5);
}

TEST(Tridiag, SolvesInPlaceOnColumnsOfCellArrays) {
  // The hydrodynamic step passes column I of the (layer, segment) systems and
  // writes the solution into column I of U; other columns stay untouched.
  Array<Real, 2> a{"LOWER"}, v{"DIAG"}, c{"UPPER"}, d{"RHS"}, u{"U"};
  for (auto* x : {&a, &v, &c, &d, &u}) x->create(5, 3);
  Array<Real, 1> pivot{"PIVOT"}, reduced{"REDUCED"};
  pivot.create(5);
  reduced.create(5);
  for (int I = 1; I <= 3; ++I)
    for (int K = 1; K <= 5; ++K) {
      a(K, I) = -1.0;
      c(K, I) = -1.0;
      v(K, I) = 4.0;
      d(K, I) = 2.0;
    }
  TRIDIAG(column(a, 2), column(v, 2), column(c, 2), column(d, 2), 1, 5, column(u, 2), pivot, reduced);
  for (int K = 1; K <= 5; ++K) {
    const Real lhs = (K > 1 ? a(K, 2) * u(K - 1, 2) : 0.0) + v(K, 2) * u(K, 2) + (K < 5 ? c(K, 2) * u(K + 1, 2) : 0.0);
    EXPECT_NEAR(lhs, d(K, 2), 1e-14) << "row " << K;
    EXPECT_EQ(u(K, 1), 0.0);
    EXPECT_EQ(u(K, 3), 0.0);
  }
}

TEST(Tridiag, OneFactorisationSolvesManyRightHandSidesAsTheSingleSolveDoes) {
  // The transport step eliminates a column's matrix once and solves every
  // constituent against it: each solution equals TRIDIAG's to the bit, also
  // on a column of one row, and rows outside first..last stay untouched.
  const int n = 40;
  System s(n);
  Array<Real, 1> pivot{"FACTORED_PIVOT"}, factor{"ROW_FACTOR"}, reduced{"SUBSTITUTED_RHS"}, x{"X_SUBSTITUTED"};
  for (auto* a : {&pivot, &factor, &reduced, &x}) a->create(n);
  for (int K = 1; K <= n; ++K) {
    s.A(K) = -0.3 - 0.01 * K;
    s.C(K) = -0.2 + 0.004 * K;
    s.V(K) = 1.1 - s.A(K) - s.C(K);
  }
  for (const auto& [first, last] : {std::pair{2, 38}, std::pair{5, 5}}) {
    TRIDIAG_FACTORISE(s.A, s.V, s.C, first, last, pivot, factor);
    for (int rhs = 1; rhs <= 3; ++rhs) {
      for (int K = 1; K <= n; ++K) {
        s.D(K) = std::cos(0.3 * K * rhs) * rhs;
        s.X(K) = x(K) = -7.0;
      }
      TRIDIAG(s.A, s.V, s.C, s.D, first, last, s.X, s.pivot, s.reduced);
      TRIDIAG_SUBSTITUTE(pivot, factor, s.C, s.D, first, last, x, reduced);
      for (int K = 1; K <= n; ++K) EXPECT_EQ(x(K), s.X(K)) << "rows " << first << ".." << last << ", row " << K;
    }
  }
}

// Columns 1..N of a (layer, segment) system factorised and solved as one
// group, each to its own last row from row `first`, against each column
// factorised and solved alone: every factor and solution the same to the bit,
// and rows outside first..last of each column untouched.
template <std::size_t N>
void expect_group_equals_single_columns(const std::array<int, N>& last, int first) {
  const int n = 30;
  const int columns = static_cast<int>(N);
  Array<Real, 2> a{"LOWER"}, v{"DIAG"}, c{"UPPER"}, d{"RHS"}, pivot{"PIVOT"}, factor{"FACTOR"}, x{"X"};
  Array<Real, 2> grouped_pivot{"PIVOT_GROUP"}, grouped_factor{"FACTOR_GROUP"}, grouped{"X_GROUP"};
  for (auto* m : {&a, &v, &c, &d, &pivot, &factor, &x, &grouped_pivot, &grouped_factor, &grouped}) m->create(n, columns);
  Array<Real, 1> reduced{"REDUCED"};
  reduced.create(n);
  for (int I = 1; I <= columns; ++I) {
    for (int K = 1; K <= n; ++K) {
      a(K, I) = -0.3 - 0.01 * K * I;
      c(K, I) = -0.2 + 0.004 * K / I;
      v(K, I) = 1.1 - a(K, I) - c(K, I);
      d(K, I) = std::sin(0.7 * K + I) * 3.0 + 1.0 / K;
      x(K, I) = grouped(K, I) = grouped_pivot(K, I) = grouped_factor(K, I) = factor(K, I) = -7.0;
    }
    const int L = last[I - 1];
    TRIDIAG_FACTORISE(column(a, I), column(v, I), column(c, I), first, L, column(pivot, I), column(factor, I));
    TRIDIAG_SUBSTITUTE(column(pivot, I), column(factor, I), column(c, I), column(d, I), first, L, column(x, I), reduced);
  }
  const auto matrix = [&](int I) {
    return FactorisationColumn{column(a, I), column(v, I), column(c, I), column(grouped_pivot, I),
                               column(grouped_factor, I), last[I - 1]};
  };
  const auto system = [&](int I) {
    return SubstitutionColumn{column(grouped_pivot, I), column(grouped_factor, I), column(c, I), column(d, I),
                              column(grouped, I), last[I - 1]};
  };
  [&]<std::size_t... J>(std::index_sequence<J...>) {
    TRIDIAG_FACTORISE_GROUP<N>({matrix(J + 1)...}, first);
    TRIDIAG_SUBSTITUTE_GROUP<N>({system(J + 1)...}, first);
  }(std::make_index_sequence<N>{});
  for (int I = 1; I <= columns; ++I) {
    for (int K = 1; K <= n; ++K) {
      const std::string where = "rows " + std::to_string(first) + ".." + std::to_string(last[I - 1]) + " of column " +
                                std::to_string(I) + " of " + std::to_string(columns) + ", row " + std::to_string(K);
      EXPECT_EQ(grouped_pivot(K, I), K < first || K > last[I - 1] ? -7.0 : pivot(K, I)) << where;
      EXPECT_EQ(grouped_factor(K, I), factor(K, I)) << where;  // -7 where neither sets it
      EXPECT_EQ(grouped(K, I), x(K, I)) << where;
    }
  }
}

TEST(Tridiag, GroupedFactorisationAndSubstitutionEqualTheSingleColumnsToTheBit) {
  // The deeper column first, last or in between, columns as deep as each
  // other, and a column of a single row.
  expect_group_equals_single_columns<2>({27, 12}, 3);
  expect_group_equals_single_columns<2>({9, 28}, 3);
  expect_group_equals_single_columns<2>({20, 20}, 3);
  expect_group_equals_single_columns<4>({27, 12, 3, 20}, 3);
  expect_group_equals_single_columns<4>({9, 28, 28, 17}, 2);
  expect_group_equals_single_columns<4>({5, 5, 5, 5}, 5);
}

}  // namespace
}  // namespace q5
