// The external sources and sinks of one constituent in one branch, term by
// term, and the transport of a constituent against that of heat on the same
// coefficients.
#include <gtest/gtest.h>

#include "kinetics/constituent_sources.hpp"
#include "kinetics/constituent_transport.hpp"
#include "kinetics/kinetics_work.hpp"
#include "transport/channel_fixture.hpp"
#include "transport/temperature.hpp"

namespace q5 {
namespace {

using testing::Channel;
using testing::Scheme;

// A channel of 3 segments (2..4) and 4 layers (2..5), one tributary and one
// withdrawal slot, constituent 1 at C(k,i) = k + 10 i and CONCENTRATION_NEW
// at C(k,i) + 0.5, the position set on the branch.
struct Sources : ::testing::Test {
  Channel c{3, 4, Scheme::quickest, 100.0, 1.0, 10.0, 1, 1};
  Model& m = c.model;
  Sources() {
    for (int i = 1; i <= 5; ++i)
      for (int k = 1; k <= 6; ++k) {
        m.kinetic.CONCENTRATION(k, i, 1) = k + 10.0 * i;
        m.kinetic.CONCENTRATION_NEW(k, i, 1) = k + 10.0 * i + 0.5;
      }
    auto& g = m.global;
    g.JW = 1;
    g.KT = 2;
    g.BRANCH_INDEX = 1;
    g.UPSTREAM_SEGMENT = 2;
    g.DOWNSTREAM_SEGMENT = 4;
    g.CONSTITUENT_INDEX = 1;
    g.DLT = 50.0;
  }
  Real S(int k, int i) const { return m.kinetic.CONSTITUENT_SOURCE_SINK(k, i, 1); }
  Real C(int k, int i) const { return m.kinetic.CONCENTRATION(k, i, 1); }
  Real C_new(int k, int i) const { return m.kinetic.CONCENTRATION_NEW(k, i, 1); }
  Real total() const {
    Real sum = 0.0;
    for (int i = 1; i <= 5; ++i)
      for (int k = 1; k <= 6; ++k) sum += S(k, i);
    return sum;
  }
};

TEST_F(Sources, TributaryBringsItsConcentrationAndNegativeFlowTakesTheCellsNewOne) {
  auto& st = m.structures;
  m.logicc.TRIBUTARIES_PRESENT = true;
  st.TRIBUTARY_COUNT_THIS_STEP = 1;
  st.TRIBUTARY_BRANCH(1) = 1;
  st.ITR(1) = 3;
  st.TRIBUTARY_TOP_LAYER(1) = 3;
  st.TRIBUTARY_BOTTOM_LAYER(1) = 4;
  st.TRIBUTARY_LAYER_FRACTION(3, 1) = 0.4;
  st.TRIBUTARY_LAYER_FRACTION(4, 1) = 0.6;
  st.CTR(1, 1) = 40.0;
  st.QTR(1) = 0.5;
  ASSEMBLE_CONSTITUENT_SOURCES(m);
  EXPECT_DOUBLE_EQ(S(3, 3), 0.4 * 0.5 * 40.0);
  EXPECT_DOUBLE_EQ(S(4, 3), 0.6 * 0.5 * 40.0);
  m.kinetic.CONSTITUENT_SOURCE_SINK.fill(0.0);
  st.QTR(1) = -0.5;
  ASSEMBLE_CONSTITUENT_SOURCES(m);
  EXPECT_DOUBLE_EQ(S(3, 3), -0.4 * 0.5 * C_new(3, 3));
  EXPECT_DOUBLE_EQ(S(4, 3), -0.6 * 0.5 * C_new(4, 3));
  EXPECT_DOUBLE_EQ(total(), S(3, 3) + S(4, 3));
}

TEST_F(Sources, WithdrawalTakesTheOldConcentrationOnlyWithFlow) {
  auto& st = m.structures;
  m.logicc.WITHDRAWALS_PRESENT = true;
  st.WITHDRAWAL_COUNT_THIS_STEP = 1;
  st.WITHDRAWAL_BRANCH(1) = 1;
  st.WITHDRAWAL_SEGMENT(1) = 1;  // upstream of CUS: taken from CUS
  st.WITHDRAWAL_ZONE_TOP(1) = 2;
  st.WITHDRAWAL_ZONE_BOTTOM(1) = 3;
  st.QSW(2, 1) = 0.1;
  st.QSW(3, 1) = 0.2;
  st.QWD(1) = 0.0;
  ASSEMBLE_CONSTITUENT_SOURCES(m);
  EXPECT_EQ(total(), 0.0);
  st.QWD(1) = 0.3;
  ASSEMBLE_CONSTITUENT_SOURCES(m);
  EXPECT_DOUBLE_EQ(S(2, 2), -0.1 * C(2, 2));
  EXPECT_DOUBLE_EQ(S(3, 2), -0.2 * C(3, 2));
}

TEST_F(Sources, DistributedTributaryAndPrecipitationFeedTheSurfaceLayerOnly) {
  auto& tv = m.tvdc;
  m.logicc.DISTRIBUTED_TRIBUTARY_ON(1) = true;
  m.logicc.PRECIPITATION_ON(1) = true;
  tv.CDT(1, 1) = 5.0;
  tv.PRECIPITATION_CONCENTRATION(1, 1) = 2.0;
  for (int i = 2; i <= 4; ++i) {
    tv.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW(i) = 0.1;
    tv.SEGMENT_PRECIPITATION_FLOW(i) = 0.01;
  }
  tv.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW(3) = -0.1;
  ASSEMBLE_CONSTITUENT_SOURCES(m);
  EXPECT_DOUBLE_EQ(S(2, 2), 0.1 * 5.0 + 0.01 * 2.0);
  EXPECT_DOUBLE_EQ(S(2, 3), -0.1 * C_new(2, 3) + 0.01 * 2.0);
  EXPECT_DOUBLE_EQ(S(2, 4), 0.1 * 5.0 + 0.01 * 2.0);
  EXPECT_DOUBLE_EQ(total(), S(2, 2) + S(2, 3) + S(2, 4));
}

TEST_F(Sources, BranchEndsTakeTheirUpwindCells) {
  auto& tv = m.tvdc;
  auto& logicc = m.logicc;
  // Upstream end joined to another branch's end: the boundary face's flow,
  // out of the branch at segment IU's concentration when it runs upstream.
  logicc.UPSTREAM_INFLOW(1) = true;
  logicc.UPSTREAM_JOINS_BRANCH_END(1) = true;
  m.geomc.UPSTREAM_HEAD_BRANCH(1) = m.geomc.WATER_BODY_FIRST_BRANCH(1);  // a branch of the same water body
  m.main.U(2, 1) = 0.2;
  m.main.U(3, 1) = -0.1;
  // Outlet structures at the downstream end.
  logicc.STRUCTURE_OUTFLOW_ON(1) = true;
  m.structures.QOUT(5, 1) = 0.3;
  ASSEMBLE_CONSTITUENT_SOURCES(m);
  const Real bhr = m.geomc.BHR1(2, 1);
  EXPECT_DOUBLE_EQ(S(2, 2), 0.2 * bhr * C(2, 1));
  EXPECT_DOUBLE_EQ(S(3, 2), -0.1 * bhr * C(3, 2));
  EXPECT_DOUBLE_EQ(S(5, 4), -0.3 * C(5, 4));
  // The inflow series instead.
  m.kinetic.CONSTITUENT_SOURCE_SINK.fill(0.0);
  logicc.UPSTREAM_JOINS_BRANCH_END(1) = false;
  logicc.STRUCTURE_OUTFLOW_ON(1) = false;
  tv.QIN(1) = 2.0;
  tv.CIN(1, 1) = 3.0;
  tv.BRANCH_INFLOW_LAYER_FRACTION(4, 1) = 0.25;
  ASSEMBLE_CONSTITUENT_SOURCES(m);
  EXPECT_DOUBLE_EQ(S(4, 2), 0.25 * 2.0 * 3.0);
  EXPECT_DOUBLE_EQ(total(), S(4, 2));
}

TEST_F(Sources, HeadFlowsAreUpwindAndZeroFlowCarriesNothing) {
  auto& tv = m.tvdc;
  m.logicc.UPSTREAM_HEAD_BOUNDARY(1) = true;
  m.logicc.DOWNSTREAM_HEAD_BOUNDARY(1) = true;
  tv.UPSTREAM_HEAD_LAYER_FLOW(2, 1) = 0.5;    // into the branch: from IU-1
  tv.UPSTREAM_HEAD_LAYER_FLOW(3, 1) = -0.5;   // out of it: from IU
  tv.DOWNSTREAM_HEAD_LAYER_FLOW(2, 1) = 0.4;  // out of the branch: from ID
  tv.DOWNSTREAM_HEAD_LAYER_FLOW(3, 1) = -0.4;  // into it: from ID+1
  ASSEMBLE_CONSTITUENT_SOURCES(m);
  EXPECT_DOUBLE_EQ(tv.UPSTREAM_HEAD_CONSTITUENT_FLUX(2, 1, 1), 0.5 * C(2, 1));
  EXPECT_DOUBLE_EQ(tv.UPSTREAM_HEAD_CONSTITUENT_FLUX(3, 1, 1), -0.5 * C(3, 2));
  EXPECT_EQ(tv.UPSTREAM_HEAD_CONSTITUENT_FLUX(4, 1, 1), 0.0);
  EXPECT_DOUBLE_EQ(S(2, 2), 0.5 * C(2, 1));
  EXPECT_DOUBLE_EQ(tv.DOWNSTREAM_HEAD_CONSTITUENT_FLUX(2, 1, 1), 0.4 * C(2, 4));
  EXPECT_DOUBLE_EQ(tv.DOWNSTREAM_HEAD_CONSTITUENT_FLUX(3, 1, 1), -0.4 * C(3, 5));
  EXPECT_DOUBLE_EQ(S(3, 4), 0.4 * C(3, 5));
}

TEST_F(Sources, InternalHeadGivesUpLastStepsTransportOverThisStep) {
  // An internal upstream head in the same water body, not end to end: the
  // head segment loses what entered through the head in the previous step,
  // divided by the step now in use.
  auto& tv = m.tvdc;
  m.logicc.UPSTREAM_HEAD_BOUNDARY(1) = true;
  m.logicc.UPSTREAM_INTERNAL_HEAD(1) = true;
  m.geomc.UPSTREAM_HEAD_BRANCH(1) = 1;
  m.geomc.UPSTREAM_HEAD_SEGMENT(1) = 3;
  tv.UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT(2, 1, 1) = 10.0;
  tv.UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT(5, 1, 1) = 4.0;
  for (const Real dlt : {50.0, 20.0}) {
    m.kinetic.CONSTITUENT_SOURCE_SINK.fill(0.0);
    m.global.DLT = dlt;
    ASSEMBLE_CONSTITUENT_SOURCES(m);
    EXPECT_DOUBLE_EQ(S(2, 3), -10.0 / dlt);
    EXPECT_DOUBLE_EQ(S(5, 3), -4.0 / dlt);
  }
  // End to end (the head segment is the other branch's last and its downstream
  // head is this branch's first): nothing more.
  m.kinetic.CONSTITUENT_SOURCE_SINK.fill(0.0);
  m.geomc.UPSTREAM_HEAD_SEGMENT(1) = 4;
  m.geomc.DOWNSTREAM_HEAD_SEGMENT(1) = 2;
  ASSEMBLE_CONSTITUENT_SOURCES(m);
  EXPECT_EQ(total(), 0.0);
}

// A constituent that starts as the temperature field and has no sources
// becomes what the temperature becomes, for every share of implicit vertical
// advection and for a column of one layer: both use the same coefficients.
TEST(ConstituentTransport, MovesLikeHeatOnTheTemperatureStepsCoefficients) {
  for (const int layers : {1, 4}) {
    for (const Real theta : {0.0, 0.5, 1.0}) {
      Channel c(5, layers, Scheme::ultimate);
      auto& m = c.model;
      KINETICS(m);
      m.trans.VERTICAL_IMPLICIT_WEIGHT(1) = theta;
      c.set_recirculation(0.3);
      for (int i = 1; i <= c.n + 2; ++i)
        for (int k = 1; k <= c.m + 2; ++k) {
          m.main.T2(k, i) = 5.0 + k + 0.5 * i * i;
          m.kinetic.CONCENTRATION(k, i, 1) = m.main.T2(k, i);
          m.trans.CELL_VERTICAL_DIFFUSIVITY(k, i) = 1e-4;
          m.trans.LONGITUDINAL_DISPERSION(k, i) = 1.0;
        }
      TEMPERATURE(m);
      auto& g = m.global;
      g.JW = 1;
      g.KT = 2;
      g.BRANCH_INDEX = 1;
      g.UPSTREAM_SEGMENT = c.first();
      g.DOWNSTREAM_SEGMENT = c.last();
      g.CONSTITUENT_INDEX = 1;
      EXPECT_TRUE(TRANSPORT_CONSTITUENT(m));
      for (int i = c.first(); i <= c.last(); ++i)
        for (int k = c.top(); k <= c.bottom(); ++k)
          EXPECT_NEAR(m.kinetic.CONCENTRATION_NEW(k, i, 1), m.trans.T1(k, i), 1e-12 * std::abs(m.trans.T1(k, i)))
              << "layers " << layers << " theta " << theta << " cell " << k << "," << i;
    }
  }
}

TEST(ConstituentTransport, DrySegmentIsLeftAlone) {
  Channel c(3, 2, Scheme::quickest);
  auto& m = c.model;
  KINETICS(m);
  m.kinetic.CONCENTRATION.fill(3.0);
  TEMPERATURE(m);
  m.geomc.KB(c.last()) = 1;  // no water below the surface layer's top
  m.kinetic.CONCENTRATION_NEW(2, c.last(), 1) = -999.0;
  auto& g = m.global;
  g.UPSTREAM_SEGMENT = c.first();
  g.DOWNSTREAM_SEGMENT = c.last();
  g.KT = 2;
  g.JW = 1;
  g.CONSTITUENT_INDEX = 1;
  EXPECT_TRUE(TRANSPORT_CONSTITUENT(m));
  EXPECT_EQ(m.kinetic.CONCENTRATION_NEW(2, c.last(), 1), -999.0);
  EXPECT_NEAR(m.kinetic.CONCENTRATION_NEW(2, c.first(), 1), 3.0, 1e-12);
}

}  // namespace
}  // namespace q5
