#include "core/lu_solve.hpp"

#include <gtest/gtest.h>

namespace q5 {
namespace {

// A 4 x 4 system held in larger storage, as the pipe solver holds its 7 x 7
// block in 19 x 19; its first column needs a row interchange.
struct System {
  Array<Real, 2> a{"a"};
  Array<Int, 1> indx{"indx"};
  Array<Real, 1> scale{"scale"};
  Array<Real, 1> b{"b"};
  static constexpr Real matrix[4][4] = {{0.0, 2.0, 1.0, 0.0}, {3.0, 1.0, 0.0, 2.0}, {1.0, 0.0, 4.0, 1.0},
                                        {2.0, 1.0, 1.0, 5.0}};
  System() {
    a.create(9, 9);
    indx.create(9);
    scale.create(9);
    b.create(9);
    a.fill(99.0);  // outside the leading block: must not be read
    for (int i = 1; i <= 4; ++i)
      for (int j = 1; j <= 4; ++j) a(i, j) = matrix[i - 1][j - 1];
  }
  void set_rhs_for(const Real (&x)[4]) {
    for (int i = 1; i <= 4; ++i) {
      b(i) = 0.0;
      for (int j = 1; j <= 4; ++j) b(i) += matrix[i - 1][j - 1] * x[j - 1];
    }
  }
};

TEST(LuSolve, SolvesAPivotedSystemInLargerStorage) {
  System s;
  const Real x[4] = {1.0, -2.0, 0.5, 3.0};
  s.set_rhs_for(x);
  Real d = 0.0;
  LUDCMP(s.a, 4, s.indx, d, s.scale);
  EXPECT_TRUE(d == 1.0 || d == -1.0);
  EXPECT_NE(s.indx(1), 1);  // a zero leading pivot forces an interchange
  LUBKSB(s.a, 4, s.indx, s.b);
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(s.b(i), x[i - 1], 1e-13) << i;
  EXPECT_EQ(s.a(5, 5), 99.0);
}

TEST(LuSolve, RightHandSidesWithLeadingZerosAndSeveralSolvesOfOneFactorisation) {
  System s;
  Real d = 0.0;
  LUDCMP(s.a, 4, s.indx, d, s.scale);
  const Real cases[3][4] = {{0.0, 0.0, 0.0, 1.0}, {0.0, 0.0, 2.0, -1.0}, {4.0, 3.0, 2.0, 1.0}};
  for (const auto& x : cases) {
    s.set_rhs_for(x);
    LUBKSB(s.a, 4, s.indx, s.b);
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(s.b(i), x[i - 1], 1e-13);
  }
}

TEST(LuSolve, ASingularMatrixGetsATinyPivotAndNoFailure) {
  Array<Real, 2> a{"a"};
  Array<Int, 1> indx{"indx"};
  Array<Real, 1> scale{"scale"};
  a.create(2, 2);
  indx.create(2);
  scale.create(2);
  a(1, 1) = 1.0;
  a(1, 2) = 2.0;
  a(2, 1) = 2.0;
  a(2, 2) = 4.0;
  Real d = 0.0;
  LUDCMP(a, 2, indx, d, scale);
  EXPECT_EQ(a(2, 2), 1.0e-20);
}

}  // namespace
}  // namespace q5
