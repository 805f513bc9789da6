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

// The set-up clears the vertical systems and the transport fluxes that the
// control input created, whatever they held.
TEST(TransportWork, SetUpZeroesTheSharedSystemsAndFluxes) {
  Model m;
  create_shared(m, 6, 9, 2);
  TRANSPORT(m);
  for (const Array<Real, 2>* a : {&m.tridiag_v.VERTICAL_SYSTEM_UPPER, &m.tridiag_v.VERTICAL_SYSTEM_LOWER,
                                  &m.tridiag_v.VERTICAL_SYSTEM_DIAGONAL, &m.tridiag_v.VERTICAL_SYSTEM_RHS,
                                  &m.trans.VERTICAL_TRANSPORT_FLUX, &m.trans.HORIZONTAL_TRANSPORT_FLUX}) {
    for (Real v : *a) ASSERT_EQ(v, 0.0) << a->name();
  }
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
