// The two-layer sediment: the layer systems against a dense solve and their
// singular stop; a bed with nothing in it under oxygenated water; the first
// oxygen-demand estimate; the sulfide and methane regimes at the sulfate
// threshold; sulfate that never goes negative; iron and manganese off, and
// on with their layer pairs solved by hand; the ammonium pair without
// nitrification, and the nitrate, methane and phosphate balances, solved by
// hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <utility>

#include "core/run_stop.hpp"
#include "driver/program.hpp"
#include "sediment/diagenesis_fixture.hpp"
#include "sediment/tesk_diagenesis.hpp"
#include "sediment/tesk_linear_system.hpp"
#include "sediment/tesk_processes.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// The reference: Gaussian elimination with partial pivoting.
LayerPair dense_solve(Real a11, Real a12, Real a21, Real a22, Real b1, Real b2) {
  if (std::abs(a21) > std::abs(a11)) {
    std::swap(a11, a21), std::swap(a12, a22), std::swap(b1, b2);
  }
  const Real m = a21 / a11;
  const Real x2 = (b2 - m * b1) / (a22 - m * a12);
  return {(b1 - a12 * x2) / a11, x2};
}

TEST(SedimentLayerSystem, AgreesWithADenseSolve) {
  const Real cases[][6] = {
      {-2.5, 0.3, 0.3, -1.2, -4.0, 7.0},
      {-1e-20, 1e-3, 2e-3, -50.0, 0.0, -3.0},  // a near-zero surface term
      {-1e6, 0.0025, 0.0025, -1000.0, -1.0, -2e4},
      {0.0, 1.0, 1.0, -1.0, 2.0, 3.0},  // a zero diagonal, not singular
  };
  for (const auto& c : cases) {
    const LayerPair x = LIN_SYS(c[0], c[1], c[2], c[3], c[4], c[5]);
    const LayerPair r = dense_solve(c[0], c[1], c[2], c[3], c[4], c[5]);
    EXPECT_NEAR(x.x1, r.x1, 1e-12 * (1.0 + std::abs(r.x1)));
    EXPECT_NEAR(x.x2, r.x2, 1e-12 * (1.0 + std::abs(r.x2)));
    EXPECT_NEAR(c[0] * x.x1 + c[1] * x.x2, c[4], 1e-9 * (1.0 + std::abs(c[4])));
    EXPECT_NEAR(c[2] * x.x1 + c[3] * x.x2, c[5], 1e-9 * (1.0 + std::abs(c[5])));
  }
}

// The report twice, the error line twice, the stop text, exit status 4; the
// error file is not written.
TEST(SedimentLayerSystemDeathTest, ASingularSystemStopsWithItsTexts) {
  testing::TempDir dir;
  EXPECT_EXIT(
      {
        auto model = std::make_unique<Model>();
        model->units.open_text(33, "q5.err", io::Status::Replace);
        model->global.ERROR_FILE_UNIT = 33;
        const int status = run_guarded(*model, std::cerr, [] {
          LIN_SYS(1.0, 2.0, 2.0, 4.0, 1.0, 1.0, std::cerr);
          return 0;
        });
        std::cerr << "error file: " << testing::read_text_file("q5.err").size() << " bytes\n";
        std::exit(status);
      },
      ::testing::ExitedWithCode(4),
      "The sediment flux solution matrix is singular: \n a11  ==  1.0 a12 =  2.0 a21 =  2.0 a22 =  4.0\n"
      "The sediment flux solution matrix is singular: \n a11  ==  1.0 a12 =  2.0 a21 =  2.0 a22 =  4.0\n"
      "Error in the solution of linear system of equations used in sediment diagenesis model\n"
      "Error in the solution of linear system of equations used in sediment diagenesis model\n"
      "Please review the sediment diagensis parameters\nerror file: 0 bytes");
}

// A layer pair a11 x1 + a12 x2 = b1, a21 x1 + a22 x2 = b2 solved by hand.
std::pair<Real, Real> hand_pair(Real a11, Real a12, Real a21, Real a22, Real b1, Real b2) {
  const Real det = a11 * a22 - a12 * a21;
  return {(a22 * b1 - a12 * b2) / det, (a11 * b2 - a21 * b1) / det};
}

class Diagenesis : public ::testing::Test {
 protected:
  void SetUp() override { testing::make_diagenesis_model(m); }
  // One step of the grid; returns what it wrote to the console.
  std::string step() {
    ::testing::internal::CaptureStdout();
    TESKSEDIMENTDIAGENESIS(m);
    return ::testing::internal::GetCapturedStdout();
  }
  Real row(int i, int slot) const { return m.teskvars.DIAGENESIS_STATE(i, slot); }
  // Organic carbon and nitrogen settling onto segment 3 (g/m3/s in layer 4).
  void deposit(Real carbon, Real nitrogen) {
    m.kinetic.C_TO_SEDIMENT_DIAGENESIS_FLUX(4, 3) = carbon;
    m.kinetic.N_TO_SEDIMENT_DIAGENESIS_FLUX(4, 3) = nitrogen;
  }
  testing::TempDir dir;
  Model m;
};

TEST_F(Diagenesis, AnEmptyBedUnderOxygenatedWaterStaysEmptyAndSilent) {
  for (int n = 0; n < 3; ++n) EXPECT_EQ(step(), "");
  const auto& kn = m.kinetic;
  for (int i = 2; i <= 14; ++i) {
    if (i == 6 || i == 10 || i == 11) continue;  // boundary segments
    for (int slot = 1; slot <= 47; ++slot) {
      if (slot == 35 || slot == 36 || slot == 45 || slot == 46) continue;  // pH, temperature
      EXPECT_EQ(row(i, slot), 0.0) << "segment " << i << " slot " << slot;
    }
    EXPECT_DOUBLE_EQ(row(i, 45), 10.0);  // water, deep sediment and bed all at 10 deg C
    EXPECT_EQ(kn.DO_KINETIC_SOURCE(4, i), 0.0);
    EXPECT_EQ(kn.DO_SEDIMENT_DIAGENESIS_UPTAKE_FLUX(4, i), 0.0);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(kn.GENERIC_KINETIC_SOURCE(4, i, g), 0.0);
    EXPECT_EQ(kn.NH4_KINETIC_SOURCE(4, i), 0.0);
    EXPECT_EQ(kn.TIC_KINETIC_SOURCE(4, i), 0.0);
    EXPECT_EQ(m.teskvars.SEDIMENT_BUBBLE_RADIUS(i), 0.0);
  }
  EXPECT_FALSE(m.teskvars.TESK_DIAGENESIS_FIRST_CALL);
  EXPECT_FALSE(m.teskvars.TESK_BUBBLES_FIRST_CALL);
}

// A bed whose nitrification has no ammonium half-saturation and no ammonium
// yet, and a bed without width (layer 2 of its segment is 0 m wide), under
// settling organic matter: every source to the water and every slot of the
// state row stays a finite number.
TEST_F(Diagenesis, ABedWithoutHalfSaturationOrWidthKeepsFiniteSources) {
  struct Case {
    const char* name;
    void (*change)(Model&);
  };
  const Case cases[] = {
      {"no ammonium half-saturation", [](Model& model) { model.teskvars.NITRIFICATION_NH4_HALF_SATURATION(1) = 0.0; }},
      {"a bed without width", [](Model& model) { model.geomc.LAYER_WIDTH(2, 3) = 0.0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model model;
    testing::make_diagenesis_model(model);
    c.change(model);
    model.kinetic.C_TO_SEDIMENT_DIAGENESIS_FLUX(4, 3) = 1.0e-4;
    model.kinetic.N_TO_SEDIMENT_DIAGENESIS_FLUX(4, 3) = 1.5e-5;
    ::testing::internal::CaptureStdout();
    for (int n = 0; n < 3; ++n) TESKSEDIMENTDIAGENESIS(model);
    ::testing::internal::GetCapturedStdout();
    const auto& kn = model.kinetic;
    for (int slot = 1; slot <= 47; ++slot) {
      EXPECT_TRUE(std::isfinite(model.teskvars.DIAGENESIS_STATE(3, slot))) << "slot " << slot;
    }
    for (const Real source : {kn.DO_KINETIC_SOURCE(4, 3), kn.NH4_KINETIC_SOURCE(4, 3), kn.TIC_KINETIC_SOURCE(4, 3),
                              kn.GENERIC_KINETIC_SOURCE(4, 3, 1), kn.GENERIC_KINETIC_SOURCE(4, 3, 2),
                              kn.GENERIC_KINETIC_SOURCE(4, 3, 3)}) {
      EXPECT_TRUE(std::isfinite(source)) << source;
    }
  }
}

// The first call starts the demand from JC + 1.714 JN whatever the row
// holds, as does a later call whose row holds no demand; a later call starts
// from the row's last demand.
TEST_F(Diagenesis, TheFirstCallStartsTheOxygenDemandFromTheDiagenesisFluxes) {
  auto& t = m.teskvars;
  t.INITIAL_SEDIMENT_POC(1) = 3000.0;
  t.INITIAL_SEDIMENT_PON(1) = 400.0;
  TESK_DIAGENESIS_SET_UP(m);
  Real first_row[48];
  for (int slot = 1; slot <= 47; ++slot) first_row[slot] = row(3, slot);
  const auto solve = [&](bool first_call, Real demand) {
    for (int slot = 1; slot <= 47; ++slot) t.DIAGENESIS_STATE(3, slot) = first_row[slot];
    t.DIAGENESIS_STATE(3, 26) = demand;
    t.TESK_DIAGENESIS_FIRST_CALL = first_call;
    SedimentSegment w;
    TESK_SEGMENT_DIAGENESIS_ENTRY(m, 1, 3, w);
    return w;
  };
  const SedimentSegment first = solve(true, 1000.0);
  const SedimentSegment none = solve(false, 0.0);
  const SedimentSegment later = solve(false, 1000.0);
  EXPECT_GT(first.s.SOD, 0.0);
  EXPECT_EQ(first.s.SOD, none.s.SOD);
  EXPECT_EQ(first.sod_passes, none.sod_passes);
  EXPECT_GT(later.sod_passes, first.sod_passes);  // a long way down from 1000
  EXPECT_NEAR(later.s.SOD, first.s.SOD, 1e-4 * first.s.SOD);
}

// Sulfate at the threshold is the methane regime; just above it, sulfide.
TEST_F(Diagenesis, SulfateAtTheThresholdMakesMethaneAndAboveItSulfide) {
  for (const Real sulfate : {20.0, std::nextafter(20.0, 100.0)}) {
    Model run;
    testing::make_diagenesis_model(run);
    run.teskvars.INITIAL_SEDIMENT_POC(1) = 3000.0;
    run.teskvars.INITIAL_SEDIMENT_PON(1) = 400.0;
    run.teskvars.INITIAL_SEDIMENT_SO4(1) = sulfate;
    TESKSEDIMENTDIAGENESIS(run);
    const auto& G = run.kinetic.GENERIC_KINETIC_SOURCE;
    const bool methane = sulfate == 20.0;
    EXPECT_EQ(G(4, 3, 1) > 0.0, !methane) << sulfate;  // sulfide
    EXPECT_EQ(G(4, 3, 2) > 0.0, methane) << sulfate;   // methane
    EXPECT_EQ(run.teskvars.DIAGENESIS_STATE(3, 14) != 0.0, !methane);  // total sulfide, layer 1
    EXPECT_GT(run.kinetic.TIC_KINETIC_SOURCE(4, 3), 0.0);
    run.units.close_all();
  }
}

// Much carbon over little sulfate: the sulfate is used up, never below 0.
TEST_F(Diagenesis, SulfateNeverBecomesNegative) {
  auto& t = m.teskvars;
  t.INITIAL_SEDIMENT_POC(1) = 50000.0;
  t.INITIAL_SEDIMENT_SO4(1) = 20.5;
  m.global.DLT = 86400.0;
  for (int n = 0; n < 20; ++n) {
    step();
    EXPECT_GE(row(3, 25), 0.0) << n;
  }
  EXPECT_LT(row(3, 25), 20.5);
}

// Methane oxidation far beyond kappa = 400 (an oxygen demand near 0 over a
// deep bed) takes the whole oxidation: nothing dissolved leaves the bed.
TEST_F(Diagenesis, ACompleteMethaneOxidationLeavesNoDissolvedMethaneFlux) {
  auto& t = m.teskvars;
  t.INITIAL_SEDIMENT_POC(1) = 3000.0;
  t.CH4_OXIDATION_VELOCITY(1) = 1e6;
  step();
  EXPECT_EQ(m.kinetic.GENERIC_KINETIC_SOURCE(4, 3, 2), 0.0);
  EXPECT_TRUE(std::isfinite(row(3, 26)));
  EXPECT_GT(row(3, 27), 0.0);
}

// Iron and manganese off (and unlinked): no flux, no demand, nothing read or
// added at their indices.
TEST_F(Diagenesis, IronAndManganeseOffGiveNoFluxes) {
  auto& t = m.teskvars;
  t.INITIAL_SEDIMENT_POC(1) = 3000.0;
  t.INITIAL_SEDIMENT_FE_II(1) = 5.0;
  t.INITIAL_SEDIMENT_MN_II(1) = 5.0;
  t.FE_II_CONSTITUENT_INDEX = t.MN_II_CONSTITUENT_INDEX = 0;
  t.FE_II_GENERIC_NUMBER = t.MN_II_GENERIC_NUMBER = -1;
  t.FE_II_OXIDATION_RATE = t.MN_II_OXIDATION_RATE = 1.0;
  step();
  EXPECT_EQ(row(3, 37), 5.0);
  EXPECT_EQ(row(3, 41), 5.0);
  // the same demand as a bed without the metals
  Model plain;
  testing::make_diagenesis_model(plain);
  plain.teskvars.INITIAL_SEDIMENT_POC(1) = 3000.0;
  TESKSEDIMENTDIAGENESIS(plain);
  EXPECT_EQ(row(3, 27), plain.teskvars.DIAGENESIS_STATE(3, 27));
  EXPECT_EQ(m.kinetic.DO_KINETIC_SOURCE(4, 3), plain.kinetic.DO_KINETIC_SOURCE(4, 3));
  plain.units.close_all();
}

// Without nitrification the ammonium pair is two linear balances; their
// solution by hand with the step's final transfer velocity s = SOD / O2(0)
// (the last pass used the demand of the pass before, within the 0.001 %
// tolerance).
TEST_F(Diagenesis, TheAmmoniumPairWithoutNitrificationMatchesTheHandSolution) {
  auto& t = m.teskvars;
  t.INITIAL_SEDIMENT_POC(1) = 3000.0;
  t.INITIAL_SEDIMENT_PON(1) = 400.0;
  t.INITIAL_SEDIMENT_NH4(1) = 3.0;
  t.NITRIFICATION_VELOCITY_LOW_DO(1) = t.NITRIFICATION_VELOCITY_HIGH_DO(1) = 0.0;
  const int nh4 = m.global.NH4_CONSTITUENT_INDEX;
  m.kinetic.CONCENTRATION_NONNEGATIVE(4, 3, nh4) = 0.5;
  step();
  // Hand solution.
  const Real dt = 600.0 / 86400.0, H2 = 0.1, T2 = 10.0;
  const Real KL12 = 0.0025 * std::pow(1.08, T2 - 20.0) / (0.5 * H2);
  const Real vb = 0.00001;
  Real JN = 0.0;
  const Real rate[] = {0.035, 0.0018, 0.0}, theta[] = {1.10, 1.15, 1.17}, fraction[] = {0.65, 0.2, 0.15};
  for (int c = 0; c < 3; ++c) {
    const Real k = rate[c] * std::pow(theta[c], T2 - 20.0);
    JN += k * (400.0 * fraction[c]) / (1.0 + k * dt) * H2;
  }
  const Real s = row(3, 26) / 8.0;
  const Real a11 = -KL12 - s - vb, a12 = KL12, a21 = KL12 + vb, a22 = -(KL12 + vb) - H2 / dt;
  const Real b1 = -s * 0.5, b2 = -JN - H2 / dt * 3.0;
  const auto [nh4_1, nh4_2] = hand_pair(a11, a12, a21, a22, b1, b2);
  EXPECT_NEAR(row(3, 3), nh4_1, 1e-5 * nh4_1);
  EXPECT_NEAR(row(3, 4), nh4_2, 1e-5 * nh4_2);
  EXPECT_EQ(row(3, 5), row(3, 3));
  EXPECT_EQ(row(3, 6), row(3, 4));
  EXPECT_EQ(row(3, 28), 0.0);  // no nitrogenous demand
  // The source: the flux s (NH4(1) - NH4(0)) over the 1 m bottom cell, per second.
  EXPECT_NEAR(m.kinetic.NH4_KINETIC_SOURCE(4, 3), s * (nh4_1 - 0.5) / 1.0 / 86400.0, 1e-5 * std::abs(s * nh4_1) / 86400.0);
}

// A bed without sulfate (the methane regime) over water with ammonium,
// nitrate and phosphate: the nitrate pair, the methane oxidation and the
// phosphate pair, each solved by hand with the step's final transfer
// velocity s = SOD / O2(0) and layer-1 ammonium (the last pass used those
// of the pass before, within the 0.001 % tolerance).
TEST_F(Diagenesis, NitrateMethaneAndPhosphateMatchTheHandSolution) {
  auto& t = m.teskvars;
  t.INITIAL_SEDIMENT_POC(1) = 3000.0;
  t.INITIAL_SEDIMENT_PON(1) = 400.0;
  t.INITIAL_SEDIMENT_POP(1) = 40.0;
  t.INITIAL_SEDIMENT_NH4(1) = 3.0;
  t.INITIAL_SEDIMENT_PO4(1) = 0.5;
  auto& C = m.kinetic.CONCENTRATION_NONNEGATIVE;
  C(4, 3, m.global.NH4_CONSTITUENT_INDEX) = 0.5;
  C(4, 3, m.global.NO3_CONSTITUENT_INDEX) = 0.3;
  C(4, 3, m.global.PO4_CONSTITUENT_INDEX) = 0.02;
  step();
  const Real dt = 600.0 / 86400.0, H2 = 0.1, T = 10.0, O2 = 8.0, phi = 0.8, solids = 2650.0;
  const Real KL12 = 0.0025 * std::pow(1.08, T - 20.0) / (0.5 * H2);
  const Real vm = 0.0001, vb = 0.00001;
  const Real s = row(3, 26) / O2;
  // The diagenesis fluxes of the three classes, each decayed over the step.
  const Real rate[] = {0.035, 0.0018, 0.0}, theta[] = {1.10, 1.15, 1.17}, fraction[] = {0.65, 0.2, 0.15};
  const auto diagenesis_flux = [&](Real total) {
    Real j = 0.0;
    for (int c = 0; c < 3; ++c) {
      const Real k = rate[c] * std::pow(theta[c], T - 20.0);
      j += k * (total * fraction[c]) / (1.0 + k * dt) * H2;
    }
    return j;
  };
  const Real JC = diagenesis_flux(3000.0), JP = diagenesis_flux(40.0);
  // Nitrate: nitrification at the high-oxygen velocity feeds layer 1,
  // denitrification in both layers.
  const Real nh4_1 = row(3, 3);
  const Real kn2 = 0.13 * 0.13 * std::pow(1.123, T - 20.0) / s * 0.728 / (0.728 + nh4_1) * O2 / (2.0 * 0.37 + O2);
  const Real k1 = 0.3 * 0.3 * std::pow(1.08, T - 20.0) / s, k2 = 0.25 * std::pow(1.08, T - 20.0);
  const auto [no3_1, no3_2] = hand_pair(-(KL12 + k1) - s - vb, KL12, KL12 + vb, -(KL12 + k2) - vb - H2 / dt,
                                    -s * 0.3 - kn2 * nh4_1, 0.0);
  EXPECT_NEAR(row(3, 1), no3_1, 1e-5 * no3_1);
  EXPECT_NEAR(row(3, 2), no3_2, 1e-5 * no3_2);
  EXPECT_NEAR(row(3, 28), kn2 * 32.0 / 7.0 * nh4_1, 1e-5 * row(3, 28));
  // Methane: the carbon denitrification leaves, oxidised in layer 1 up to
  // what the saturation at the floor 3 m down lets dissolve.
  const Real left = std::max(0.0, JC - 20.0 / 7.0 * (k1 * no3_1 + k2 * no3_2));
  const Real saturation = 100.0 * (1.0 + 3.0 / 10.0) * std::pow(1.024, 20.0 - T);
  const Real csod_max = std::min(std::sqrt(2.0 * KL12 * saturation * left), left);
  const Real kappa = 0.7 * std::pow(1.079, (T - 20.0) / 2.0) / s;
  const Real csod = csod_max * (1.0 - 2.0 / (std::exp(kappa) + std::exp(-kappa)));
  EXPECT_NEAR(row(3, 27), csod, 1e-5 * csod);
  EXPECT_NEAR(row(3, 7), (csod_max - csod) / s, 1e-5 * row(3, 7));  // CH4(1) over no methane above
  // Phosphate, sorbed with Kd 0.05 in both layers.
  const Real pi = 0.05 * solids * (1.0 - phi);
  const Real fd = 1.0 / (phi + pi), fp = pi / (phi + pi);
  const Real a12 = KL12 * fd + vm * fp;
  const auto [po4_1, po4_2] =
      hand_pair(-(KL12 * fd + vm * fp) - fd * s - vb, a12, KL12 * fd + vm * fp + vb, -(vb + a12) - H2 / dt, -s * 0.02,
            -JP - H2 / dt * 0.5);
  EXPECT_NEAR(row(3, 10), po4_1, 1e-5 * po4_1);
  EXPECT_NEAR(row(3, 11), po4_2, 1e-5 * po4_2);
  EXPECT_NEAR(row(3, 8), fd * po4_1, 1e-5 * po4_1);
  // Its source: the flux s (fd PO4(1) - PO4(0)) over the 1 m bottom cell, per second.
  const Real flux = s * (fd * po4_1 - 0.02);
  EXPECT_NEAR(m.kinetic.PO4_KINETIC_SOURCE(4, 3), flux / 86400.0, 1e-5 * std::abs(flux) / 86400.0);
}

// Iron and manganese on: each metal's dissolved pair and oxide pair, solved
// by hand with the step's final transfer velocity s = SOD / O2(0), aerobic
// depth H1 and layer-1 values (the last pass used those of the pass before,
// within the 0.001 % tolerance), and their fluxes to the water. The metals'
// oxidation adds to the carbonaceous demand: the bed's demand is above that
// of the same bed without them.
TEST_F(Diagenesis, IronAndManganeseMatchTheHandSolutionOfTheirLayerPairs) {
  auto& t = m.teskvars;
  t.INITIAL_SEDIMENT_POC(1) = 3000.0;
  struct MetalCase {
    const char* name;
    int dissolved_slot, oxide_slot;   // layer 1 of each; layer 2 the next slot
    Real dissolved, oxide;            // initial layer values, g/m3
    Real kd1, kd2, oxidation, reduction;  // partition (m3/g), rates (1/day)
    Real settling;                    // oxide settling into the bottom cell, g/m3/s
    Real oxygen_ratio;
  };
  const MetalCase cases[] = {{"iron", 37, 39, 5.0, 20.0, 0.01, 0.02, 0.5, 0.05, 1e-6, 0.14325364849136002},
                             {"manganese", 41, 43, 3.0, 10.0, 0.005, 0.01, 0.2, 0.02, 2e-6, 0.2912267928649436}};
  t.SEDIMENT_IRON_ON = t.SEDIMENT_MANGANESE_ON = true;
  t.FE_II_CONSTITUENT_INDEX = 2, t.FE_II_GENERIC_NUMBER = 1;  // shares its link with the sulfide
  t.MN_II_CONSTITUENT_INDEX = 3, t.MN_II_GENERIC_NUMBER = 2;
  t.INITIAL_SEDIMENT_FE_II(1) = cases[0].dissolved, t.INITIAL_SEDIMENT_FEOOH(1) = cases[0].oxide;
  t.INITIAL_SEDIMENT_MN_II(1) = cases[1].dissolved, t.INITIAL_SEDIMENT_MNO2(1) = cases[1].oxide;
  t.FE_II_PARTITION_COEFFICIENT_1 = cases[0].kd1, t.FE_II_PARTITION_COEFFICIENT_2 = cases[0].kd2;
  t.MN_II_PARTITION_COEFFICIENT_1 = cases[1].kd1, t.MN_II_PARTITION_COEFFICIENT_2 = cases[1].kd2;
  t.FE_II_OXIDATION_RATE = cases[0].oxidation / 86400.0, t.FEOOH_REDUCTION_RATE = cases[0].reduction / 86400.0;
  t.MN_II_OXIDATION_RATE = cases[1].oxidation / 86400.0, t.MNO2_REDUCTION_RATE = cases[1].reduction / 86400.0;
  m.kinetic.FEOOH_SETTLING_FLUX(4, 3) = cases[0].settling;
  m.kinetic.MNO2_SETTLING_FLUX(4, 3) = cases[1].settling;
  m.kinetic.CONCENTRATION_NEW(4, 3, 2) = 0.2;  // Fe(II) over the bed
  m.kinetic.CONCENTRATION_NEW(4, 3, 3) = 0.1;  // Mn(II)
  const Real overlying[] = {0.2, 0.1};
  step();
  const Real dt = 600.0 / 86400.0, H2 = 0.1, T2 = 10.0, phi = 0.8, solids = 2650.0;
  const Real KL12 = 0.0025 * std::pow(1.08, T2 - 20.0) / (0.5 * H2);
  const Real vm = 0.0001, vb = 0.00001;
  const Real s = row(3, 26) / 8.0;
  const Real H1 = t.AEROBIC_LAYER_DEPTH(3);
  ASSERT_GT(H1, 0.0);
  for (int n = 0; n < 2; ++n) {
    const MetalCase& c = cases[n];
    SCOPED_TRACE(c.name);
    const Real pi1 = c.kd1 * solids * (1.0 - phi), pi2 = c.kd2 * solids * (1.0 - phi);
    const Real fd1 = 1.0 / (phi + pi1), fp1 = pi1 / (phi + pi1);
    const Real fd2 = 1.0 / (phi + pi2), fp2 = pi2 / (phi + pi2);
    // Oxidation at pH 7 by the bottom water's 8 g/m3; reduction of the oxide.
    const Real oxidation = c.oxidation * 8.0 * fd1 * row(3, c.dissolved_slot);
    const Real reduction = c.reduction * row(3, c.oxide_slot);
    const Real a12 = KL12 * fd2 + vm * fp2;
    const auto [d1, d2] = hand_pair(-(fd1 * KL12 + fp1 * vm) - fd1 * s - vb - oxidation * H1, a12,
                                fd1 * KL12 + fp1 * vm + vb, -(vb + a12) - H2 / dt, -s * overlying[n],
                                -H2 / dt * c.dissolved - H2 * reduction);
    const Real input = c.settling * 1.0 * 86400.0;  // per area and day from the 1 m bottom cell
    const auto [o1, o2] = hand_pair(-(vm + vb), vm, vm + vb, -(H2 * reduction + vm + vb) - H2 / dt,
                                -(input + oxidation * H1), -H2 / dt * c.oxide);
    EXPECT_NEAR(row(3, c.dissolved_slot), d1, 1e-5 * std::abs(d1));
    EXPECT_NEAR(row(3, c.dissolved_slot + 1), d2, 1e-5 * std::abs(d2));
    EXPECT_NEAR(row(3, c.oxide_slot), o1, 1e-5 * std::abs(o1));
    EXPECT_NEAR(row(3, c.oxide_slot + 1), o2, 1e-5 * std::abs(o2));
    EXPECT_GT(oxidation * c.oxygen_ratio, 0.0);
  }
  // The oxidation of the metals is part of the demand.
  Model plain;
  testing::make_diagenesis_model(plain);
  plain.teskvars.INITIAL_SEDIMENT_POC(1) = 3000.0;
  TESKSEDIMENTDIAGENESIS(plain);
  EXPECT_GT(row(3, 27), plain.teskvars.DIAGENESIS_STATE(3, 27));
  plain.units.close_all();
}

// The kinetics recompute the rates every few steps only; in between, the
// sediment's sources replace its last ones instead of piling up on them.
TEST_F(Diagenesis, BetweenKineticUpdatesTheSourcesReplaceTheLastOnes) {
  auto& t = m.teskvars;
  t.INITIAL_SEDIMENT_POC(1) = 3000.0;
  t.INITIAL_SEDIMENT_PON(1) = 400.0;
  auto& kn = m.kinetic;
  const Real kinetics = -1e-6;  // the water's own oxygen rate in the bottom cell
  kn.DO_KINETIC_SOURCE(4, 3) = kinetics;
  m.logicc.KINETICS_UPDATE_DUE = true;
  step();
  const Real after_first = kn.DO_KINETIC_SOURCE(4, 3);
  EXPECT_LT(after_first, kinetics);
  m.logicc.KINETICS_UPDATE_DUE = false;
  for (int n = 0; n < 3; ++n) {
    step();
    const Real uptake = -kn.DO_SEDIMENT_DIAGENESIS_UPTAKE_FLUX(4, 3);
    EXPECT_NEAR(kn.DO_KINETIC_SOURCE(4, 3), kinetics - uptake, 1e-18) << n;
    EXPECT_NEAR(uptake, kinetics - after_first, 0.05 * (kinetics - after_first));  // a similar uptake each step
  }
}

}  // namespace
}  // namespace q5
