#include "transport/transport_work.hpp"

#include <gtest/gtest.h>

#include "state/model.hpp"

namespace q5 {
namespace {

// The shared arrays the set-up zeroes, created as the control-input reader
// would and filled with a value the set-up must clear.
void create_shared(Model& m, int L, int S, int W) {
  m.global.LAYER_COUNT = L;
  m.global.SEGMENT_COUNT = S;
  m.global.WATER_BODY_COUNT = W;
  for (Array<Real, 2>* a : {&m.tridiag_v.VERTICAL_SYSTEM_UPPER, &m.tridiag_v.VERTICAL_SYSTEM_LOWER,
                            &m.tridiag_v.VERTICAL_SYSTEM_DIAGONAL, &m.tridiag_v.VERTICAL_SYSTEM_RHS,
                            &m.trans.VERTICAL_TRANSPORT_FLUX, &m.trans.HORIZONTAL_TRANSPORT_FLUX}) {
    a->create(L, S);
    a->fill(7.5);
  }
  for (Array<Real, 2>* a : {&m.trans.VERTICAL_SPACING_RATIO, &m.trans.VERTICAL_CURVATURE_WEIGHT_ABOVE,
                            &m.trans.VERTICAL_CURVATURE_WEIGHT_CENTRE, &m.trans.VERTICAL_CURVATURE_WEIGHT_BELOW}) {
    a->create(L, W);
  }
}

template <class A>
int shape(const A& a, int dim) {
  return a.extent(dim);
}

TEST(TransportWork, SetUpCreatesEveryArrayWithItsShapeAndZeroesTheSystems) {
  Model m;
  create_shared(m, 6, 9, 2);
  TRANSPORT(m);
  const auto& w = m.transport_work;

  int count = 0;
  m.transport_work.for_each_array([&](auto& a) {
    ++count;
    EXPECT_TRUE(a.created()) << a.name();
    for (Real v : a) ASSERT_EQ(v, 0.0) << a.name();
  });
  EXPECT_EQ(count, 44);

  // (L,S), (L,S,2), (S), (L,W) and (L,2,W) shapes.
  EXPECT_EQ(shape(w.HORIZONTAL_CENTRE_SPACING, 1), 6);
  EXPECT_EQ(shape(w.HORIZONTAL_CENTRE_SPACING, 2), 9);
  EXPECT_EQ(w.HORIZONTAL_GRADIENT_FACTOR_3.size(), 6 * 9 * 2);
  EXPECT_EQ(shape(w.HORIZONTAL_GRADIENT_FACTOR_3, 3), 2);
  EXPECT_EQ(shape(w.HORIZONTAL_CURVATURE_WEIGHT_DOWNSTREAM, 1), 9);
  EXPECT_EQ(shape(w.VERTICAL_CENTRE_SPACING, 2), 2);
  EXPECT_EQ(shape(w.VERTICAL_QUICKEST_COURANT_FACTOR_2, 1), 6);
  EXPECT_EQ(shape(w.VERTICAL_QUICKEST_COURANT_FACTOR_2, 2), 2);
  EXPECT_EQ(shape(w.VERTICAL_QUICKEST_COURANT_FACTOR_2, 3), 2);
  EXPECT_EQ(w.VERTICAL_CELL_CURVATURE_WEIGHT_3.size(), 6 * 9);
  // The last element of every kind is addressable.
  EXPECT_EQ(w.VERTICAL_DOWNWIND_WEIGHT(6, 2, 2), 0.0);
  EXPECT_EQ(w.HORIZONTAL_UPWIND_WEIGHT(6, 9, 2), 0.0);

  for (const Array<Real, 2>* a : {&m.tridiag_v.VERTICAL_SYSTEM_UPPER, &m.tridiag_v.VERTICAL_SYSTEM_LOWER,
                                  &m.tridiag_v.VERTICAL_SYSTEM_DIAGONAL, &m.tridiag_v.VERTICAL_SYSTEM_RHS,
                                  &m.trans.VERTICAL_TRANSPORT_FLUX, &m.trans.HORIZONTAL_TRANSPORT_FLUX}) {
    for (Real v : *a) ASSERT_EQ(v, 0.0) << a->name();
  }
}

TEST(TransportWork, ZeroCountsGiveEmptyArrays) {
  Model m;
  create_shared(m, 0, -1, 0);
  TRANSPORT(m);
  m.transport_work.for_each_array([](auto& a) {
    EXPECT_TRUE(a.created()) << a.name();
    EXPECT_TRUE(a.empty()) << a.name();
  });
}

TEST(TransportWork, SetUpNeedsTheSharedSystemsFirst) {
  Model m;
  m.global.LAYER_COUNT = 4;
  m.global.SEGMENT_COUNT = 4;
  m.global.WATER_BODY_COUNT = 1;
  EXPECT_THROW(TRANSPORT(m), ArrayError);
}

TEST(TransportWork, ReleaseFreesTheWorkArraysAndTheVerticalWeightsButKeepsTheFluxes) {
  Model m;
  create_shared(m, 5, 7, 1);
  TRANSPORT(m);
  DEALLOCATE_TRANSPORT(m);
  m.transport_work.for_each_array([](auto& a) { EXPECT_FALSE(a.created()) << a.name(); });
  EXPECT_FALSE(m.trans.VERTICAL_SPACING_RATIO.created());
  EXPECT_FALSE(m.trans.VERTICAL_CURVATURE_WEIGHT_ABOVE.created());
  EXPECT_FALSE(m.trans.VERTICAL_CURVATURE_WEIGHT_CENTRE.created());
  EXPECT_FALSE(m.trans.VERTICAL_CURVATURE_WEIGHT_BELOW.created());
  EXPECT_FALSE(m.tridiag_v.VERTICAL_SYSTEM_UPPER.created());
  EXPECT_FALSE(m.tridiag_v.VERTICAL_SYSTEM_LOWER.created());
  EXPECT_FALSE(m.tridiag_v.VERTICAL_SYSTEM_DIAGONAL.created());
  EXPECT_FALSE(m.tridiag_v.VERTICAL_SYSTEM_RHS.created());
  // The fluxes belong to the end-of-run release.
  EXPECT_TRUE(m.trans.VERTICAL_TRANSPORT_FLUX.created());
  EXPECT_TRUE(m.trans.HORIZONTAL_TRANSPORT_FLUX.created());
}

}  // namespace
}  // namespace q5
