// The water-quality step on a hand-built channel: constituent mass stays put
// in a closed branch whatever the flow, a tributary adds and a withdrawal
// removes exactly what they carry, a kinetic rate acts per unit volume of the
// new cell, and a non-finite source ends the run with its message.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "kinetics/kinetics_work.hpp"
#include "kinetics/wqconstituents.hpp"
#include "support/temp_dir.hpp"
#include "transport/channel_fixture.hpp"
#include "transport/temperature.hpp"

namespace q5 {
namespace {

using testing::Channel;
using testing::Scheme;

constexpr int DISSOLVED_SOLIDS = 1;

// Water quality with dissolved solids as the only active constituent, a
// layered initial field, and some mixing in both directions.
void switch_on_dissolved_solids(Channel& c) {
  auto& m = c.model;
  KINETICS(m);
  m.global.CONSTITUENTS_ON = true;
  m.logicc.KINETICS_UPDATE_DUE = true;
  m.kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
  m.kinetic.ACTIVE_CONSTITUENT_LIST(1) = DISSOLVED_SOLIDS;
  c.fill_temperature(12.0);
  for (int i = 1; i <= c.n + 2; ++i) {
    for (int k = 1; k <= c.m + 2; ++k) {
      const Real value = 100.0 + 10.0 * k + 3.0 * i;
      m.kinetic.CONCENTRATION(k, i, DISSOLVED_SOLIDS) = value;
      m.kinetic.CONCENTRATION_NEW(k, i, DISSOLVED_SOLIDS) = value;
      m.trans.LONGITUDINAL_DISPERSION(k, i) = 2.0;
      m.trans.CELL_VERTICAL_DIFFUSIVITY(k, i) = 5e-4;
    }
  }
}

// Mass of the active cells (g): at the start of the step from CONCENTRATION
// and LAYER_AREA, at its end from CONCENTRATION_NEW and LAYER_AREA_NEW.
Real mass(const Channel& c, bool new_level) {
  const auto& kin = c.model.kinetic;
  const auto& geomc = c.model.geomc;
  Real sum = 0.0;
  for (int i = c.first(); i <= c.last(); ++i) {
    for (int k = c.top(); k <= c.bottom(); ++k) {
      sum += new_level ? kin.CONCENTRATION_NEW(k, i, 1) * geomc.LAYER_AREA_NEW(k, i) * geomc.DLX(i)
                       : kin.CONCENTRATION(k, i, 1) * geomc.LAYER_AREA(k, i) * geomc.DLX(i);
    }
  }
  return sum;
}

// One accepted step: heat, then water quality, then the end-of-step update
// of both (the result becomes current, the external sources clear).
void step(Channel& c) {
  TEMPERATURE(c.model);
  WQCONSTITUENTS(c.model);
  c.end_step();
  auto& kin = c.model.kinetic;
  for (int i = 1; i <= c.n + 2; ++i) {
    for (int k = c.top(); k <= c.bottom(); ++k) {
      kin.CONCENTRATION(k, i, 1) = kin.CONCENTRATION_NEW(k, i, 1);
      kin.CONCENTRATION_NONNEGATIVE(k, i, 1) = std::max(0.0, kin.CONCENTRATION_NEW(k, i, 1));
      kin.CONSTITUENT_SOURCE_SINK(k, i, 1) = 0.0;
    }
  }
}

class EveryScheme : public ::testing::TestWithParam<Scheme> {};

INSTANTIATE_TEST_SUITE_P(Schemes, EveryScheme, ::testing::Values(Scheme::upwind, Scheme::quickest, Scheme::ultimate),
                         [](const auto& info) {
                           switch (info.param) {
                             case Scheme::upwind:
                               return std::string("upwind");
                             case Scheme::quickest:
                               return std::string("quickest");
                             default:
                               return std::string("ultimate");
                           }
                         });

TEST_P(EveryScheme, ClosedBranchKeepsItsMassInStillAndStirredWater) {
  for (const Real stirring : {0.0, 0.3}) {
    Channel c(3, 4, GetParam());
    switch_on_dissolved_solids(c);
    if (stirring > 0.0) c.set_recirculation(stirring);
    const Real initial = mass(c, false);
    for (int n = 0; n < 10; ++n) step(c);
    EXPECT_NEAR(mass(c, false), initial, 1e-12 * initial) << "stirring " << stirring;
    if (stirring == 0.0) {
      // Still water: only the mixing moved mass, and none was made or lost.
      EXPECT_NE(c.model.kinetic.CONCENTRATION(2, 2, 1), 100.0 + 20.0 + 6.0);
    }
  }
}

TEST(ConstituentSources, TributaryAddsAndWithdrawalRemovesWhatTheyCarry) {
  Channel c(3, 4, Scheme::quickest, 100.0, 1.0, 10.0, 1, 1);
  switch_on_dissolved_solids(c);
  c.set_recirculation(0.2);
  auto& st = c.model.structures;
  auto& logicc = c.model.logicc;
  logicc.TRIBUTARIES_PRESENT = true;
  st.TRIBUTARY_COUNT_THIS_STEP = 1;
  st.TRIBUTARY_BRANCH(1) = 1;
  st.ITR(1) = 1;  // upstream of the branch's current upstream segment: acts on CUS
  st.QTR(1) = 0.5;
  st.TRIBUTARY_TOP_LAYER(1) = 2;
  st.TRIBUTARY_BOTTOM_LAYER(1) = 3;
  st.TRIBUTARY_LAYER_FRACTION(2, 1) = 0.25;
  st.TRIBUTARY_LAYER_FRACTION(3, 1) = 0.75;
  st.CTR(DISSOLVED_SOLIDS, 1) = 40.0;
  logicc.WITHDRAWALS_PRESENT = true;
  st.WITHDRAWAL_COUNT_THIS_STEP = 1;
  st.WITHDRAWAL_BRANCH(1) = 1;
  st.WITHDRAWAL_SEGMENT(1) = 4;
  st.QWD(1) = 0.3;
  st.WITHDRAWAL_ZONE_TOP(1) = 3;
  st.WITHDRAWAL_ZONE_BOTTOM(1) = 5;
  st.QSW(3, 1) = 0.1;
  st.QSW(4, 1) = 0.15;
  st.QSW(5, 1) = 0.05;
  Real expected = mass(c, false);
  const Real dlts[] = {100.0, 60.0, 150.0, 100.0};
  for (const Real dlt : dlts) {
    c.model.global.DLT = dlt;
    const auto& C = c.model.kinetic.CONCENTRATION;
    expected += 0.5 * 40.0 * dlt;
    for (int k = 3; k <= 5; ++k) expected -= C(k, 4, 1) * st.QSW(k, 1) * dlt;
    step(c);
    EXPECT_NEAR(mass(c, false), expected, 1e-12 * expected);
  }
  // A withdrawal slot without flow takes nothing, whatever its layer flows say.
  st.QWD(1) = 0.0;
  logicc.TRIBUTARIES_PRESENT = false;
  const Real before = mass(c, false);
  step(c);
  EXPECT_NEAR(mass(c, false), before, 1e-12 * before);
}

TEST(ConstituentTransport, KineticRateActsPerUnitVolumeOfTheNewCell) {
  Channel c(3, 4, Scheme::ultimate);
  switch_on_dissolved_solids(c);
  // The new cells are larger than the old: the rate is not scaled by the old area.
  for (int i = 1; i <= c.n + 2; ++i) c.model.geomc.LAYER_AREA_NEW(2, i) = 1.2 * c.model.geomc.LAYER_AREA(2, i);
  auto& R = c.model.kinetic.KINETIC_SOURCE_SINK;
  Real volume_new = 0.0;
  for (int i = c.first(); i <= c.last(); ++i) {
    for (int k = c.top(); k <= c.bottom(); ++k) {
      R(k, i, 1) = 1e-3;
      volume_new += c.model.geomc.LAYER_AREA_NEW(k, i) * c.dx;
    }
  }
  const Real before = mass(c, false);
  TEMPERATURE(c.model);
  WQCONSTITUENTS(c.model);
  EXPECT_NEAR(mass(c, true), before + 1e-3 * c.model.global.DLT * volume_new, 1e-12 * before);
}

TEST(ConstituentTransport, NonFiniteKineticSourceEndsTheRunWithItsMessage) {
  testing::TempDir dir;
  Channel c(3, 4, Scheme::quickest);
  switch_on_dissolved_solids(c);
  auto& g = c.model.global;
  c.model.units.open_text(g.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
  g.JDAY = 123.5;
  c.model.kinetic.KINETIC_SOURCE_SINK(4, 3, 1) = std::numeric_limits<Real>::quiet_NaN();
  TEMPERATURE(c.model);
  WQCONSTITUENTS(c.model);
  EXPECT_TRUE(g.FATAL_ERROR);
  EXPECT_EQ(g.END_MESSAGE.view().substr(0, 26), "Runtime error - see q5.err");
  c.model.units.close_all();
  const std::string message = testing::read_text_file("q5.err");
  EXPECT_NE(message.find("Non-finite concentration of constituent number 1 in layer 4 of segment 3 of water body 1 "
                         "on day 123.5 kinetic source NaN external source 0.0"),
            std::string::npos)
      << message;
  // Nothing non-finite is left for the outputs.
  for (int i = c.first(); i <= c.last(); ++i)
    for (int k = c.top(); k <= c.bottom(); ++k) EXPECT_TRUE(std::isfinite(c.model.kinetic.CONCENTRATION_NEW(k, i, 1)));
}

TEST(ConstituentTransport, NegativeConcentrationStaysAndIsReportedOncePerRun) {
  testing::TempDir dir;
  Channel c(3, 4, Scheme::quickest);
  switch_on_dissolved_solids(c);
  auto& g = c.model.global;
  c.model.units.open_text(g.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
  auto& C = c.model.kinetic.CONCENTRATION;
  C.fill(0.0);
  C(3, 3, 1) = -5.0;  // an overshoot of an earlier step
  const Real initial = mass(c, false);
  for (int n = 0; n < 3; ++n) step(c);
  EXPECT_LT(C(3, 3, 1), 0.0);
  EXPECT_NEAR(mass(c, false), initial, 1e-12 * std::abs(initial));
  EXPECT_FALSE(g.FATAL_ERROR);
  c.model.units.close_all();
  const std::string warnings = testing::read_text_file("q5.wrn");
  EXPECT_NE(warnings.find(" Negative concentration"), std::string::npos) << warnings;
  EXPECT_NE(warnings.find("of constituent number 1 in layer 2 of segment 2 of water body 1 on day 100.0"),
            std::string::npos)
      << warnings;
  EXPECT_EQ(warnings.find("Negative", warnings.find("Negative") + 1), std::string::npos) << warnings;
}

}  // namespace
}  // namespace q5
