// Phosphate, ammonium, nitrate, silica and iron kinetics of one branch: the
// ammonium preference, the uptake shares of each group, nitrification moving
// nitrogen from ammonium to nitrate, dissolution moving silica from the
// particulate to the dissolved pool, release from the bed as oxygen falls,
// oxic settling, and net settling that leaves each column only through the
// bed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kinetics/ammonium_preference.hpp"
#include "kinetics/branch_rates_fixture.hpp"
#include "kinetics/kinetic_rates.hpp"
#include "kinetics/nitrogen_kinetics.hpp"
#include "kinetics/phosphate_kinetics.hpp"
#include "kinetics/silica_iron_kinetics.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"

namespace q5 {
namespace {

using testing::BranchRates;

TEST(AmmoniumPreference, PlainShareAndHalfSaturationFormIncludingZeroHalfSaturation) {
  struct Case {
    Int option;
    Real K, A, N, expected;
  };
  const Real S = 0.3 + 0.5 + 1e-20;
  const Case cases[] = {
      {1, 0.0, 0.3, 0.5, 0.3 / S},                                                  // plain: in proportion
      {0, 0.2, 0.3, 0.0, 1.0},                                                      // plain, no nitrate: all ammonium
      {1, 0.0, 0.0, 0.0, 0.0},                                                      // plain, neither species
      {2, 0.2, 0.3, 0.5, 0.5 * 0.3 / (0.5 * 0.7) + 0.3 * 0.2 / (S * 0.7)},          // the half-saturation form
      {2, 0.2, 0.3, 0.0, 0.3 / (0.3 + 1e-20)},                                      // N = 0: A / S
      {2, 0.2, 0.0, 0.5, 0.0},                                                      // A = 0: none
      {2, 0.0, 0.3, 0.0, 0.3 / (0.3 + 1e-20)},                                      // K = 0, N = 0: A / S, not 0/0
      {2, 0.0, 0.0, 0.5, 0.0},                                                      // K = 0, A = 0
      {2, 0.0, 0.0, 0.0, 0.0},                                                      // K = 0, neither species
      {2, 0.0, 0.3, 0.5, 1.0},                                                      // K = 0, both: all ammonium
  };
  for (const Case& c : cases) {
    const Real pn = ammonium_preference(c.option, c.K, c.A, c.N);
    EXPECT_TRUE(std::isfinite(pn)) << c.option << " " << c.K << " " << c.A << " " << c.N;
    EXPECT_NEAR(pn, c.expected, 1e-15) << c.option << " " << c.K << " " << c.A << " " << c.N;
  }
}

// Growing algae (group 1) and epiphyton (group 1) in oxic water with
// nitrification and PBSi dissolution; everything else off.
class InorganicNutrients : public BranchRates {
 protected:
  void SetUp() override {
    BranchRates::SetUp();
    auto& k_ = model.kinetic;
    auto& l = model.logicc;
    l.PHOSPHATE_ON = l.NITROGEN_ON = l.SILICA_ON = true;
    l.EPIPHYTON_GROUP_ACTIVE(1, 1) = true;
    k_.ALGAE_MAX_GROWTH_RATE(1) = 2e-5;
    k_.ALGAE_MAX_MORTALITY_RATE(1) = 1e-6;
    k_.ALGAE_P_HALF_SATURATION(1) = 0.003;
    k_.ALGAE_N_HALF_SATURATION(1) = 0.01;
    k_.ALGAE_SI_HALF_SATURATION(1) = 0.1;
    k_.ALGAE_P_FRACTION(1) = 0.005;
    k_.ALGAE_N_FRACTION(1) = 0.08;
    k_.ALGAE_SI_FRACTION(1) = 0.18;
    k_.EPIPHYTON_N_HALF_SATURATION(1) = 0.02;
    k_.EPIPHYTON_N_FRACTION(1) = 0.07;
    k_.EPIPHYTON_AMMONIUM_PREFERENCE_OPTION(1) = 2;
    k_.EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION(1) = 0.0;
    k_.NH4_DECAY_RATE(1) = 1e-6;
    k_.PBSI_DECAY_RATE(1) = 3e-7;
    model.surfhe.SRON(1) = 300.0;
    k_.DO_CONCENTRATION.fill(8.0);
    k_.PO4_CONCENTRATION.fill(0.05);
    k_.DSI_CONCENTRATION.fill(2.0);
    k_.PBSI_CONCENTRATION.fill(1.0);
    k_.ALGAE_CONCENTRATION.fill(2.0);
    k_.EPIPHYTON_CONCENTRATION.fill(0.5);
    // Layer 2 holds both species, layer 3 no nitrate, layer 4 no ammonium.
    k_.NH4_CONCENTRATION.fill(0.3);
    k_.NO3_CONCENTRATION.fill(0.5);
    for (int i = 1; i <= 15; ++i) {
      k_.NO3_CONCENTRATION(3, i) = 0.0;
      k_.NH4_CONCENTRATION(4, i) = 0.0;
    }
  }

  // Rates, then the epiphyton growth, then the five operations.
  void update() {
    TEMPERATURE_RATE_MULTIPLIERS(model);
    KINETIC_RATES(model);
    model.kinetic.EPIPHYTON_GROWTH_RATE.fill(1e-5);
    PHOSPHATE_KINETICS(model);
    AMMONIUM_KINETICS(model);
    NITRATE_KINETICS(model);
    DISSOLVED_SILICA_KINETICS(model);
    PARTICULATE_SILICA_KINETICS(model);
    IRON_KINETICS(model);
  }

  // The wet cells of the branch.
  template <class Check>
  void each_cell(Check&& check) {
    for (int i : {2, 4, 5}) {
      for (int k = 2; k <= 4; ++k) check(k, i);
    }
  }
};

TEST_F(InorganicNutrients, UptakeSharesAddUpAndNitrificationAndDissolutionMoveMassBetweenSpecies) {
  auto& k_ = model.kinetic;
  for (const Int option : {1, 2}) {
    SCOPED_TRACE("algal preference option " + std::to_string(option));
    k_.ALGAE_AMMONIUM_PREFERENCE_OPTION(1) = option;
    k_.ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION(1) = 0.04;
    update();
    each_cell([&](int k, int i) {
      const Real growth = k_.ALGAE_GROWTH_RATE(k, i, 1);
      ASSERT_GT(growth, 0.0);
      const Real algal_n = 0.08 * growth * 2.0;
      EXPECT_NEAR(k_.NH4_ALGAL_GROWTH_FLUX(k, i) + k_.NO3_ALGAL_GROWTH_FLUX(k, i), algal_n, 1e-15 * algal_n);
      const Real epiphyton_n = 0.07 * 1e-5 * 0.5;
      EXPECT_NEAR(k_.NH4_EPIPHYTON_GROWTH_FLUX(k, i) + k_.NO3_EPIPHYTON_GROWTH_FLUX(k, i), epiphyton_n,
                  1e-15 * epiphyton_n);
      // A closed cell with growth alone: phosphate falls by what the algae take.
      EXPECT_DOUBLE_EQ(k_.PO4_KINETIC_SOURCE(k, i), -0.005 * growth * 2.0);
      // Silica of the dissolving particles returns to the water.
      EXPECT_EQ(k_.PBSI_DECAY_FLUX(k, i), k_.DSI_PBSI_DECAY_FLUX(k, i));
      EXPECT_DOUBLE_EQ(k_.PBSI_DECAY_FLUX(k, i), 3e-7 * 1.0);
    });
    // No nitrate: everything from ammonium; no ammonium: everything from nitrate.
    EXPECT_EQ(k_.NO3_ALGAL_GROWTH_FLUX(3, 2), 0.0);
    EXPECT_EQ(k_.NH4_ALGAL_GROWTH_FLUX(4, 2), 0.0);
    EXPECT_EQ(k_.NH4_EPIPHYTON_GROWTH_FLUX(4, 2), 0.0);
  }

  // Nitrification: what ammonium loses nitrate gains, cell by cell.
  const auto sources = [&] {
    std::vector<Real> v;
    each_cell([&](int k, int i) {
      v.push_back(k_.NH4_KINETIC_SOURCE(k, i));
      v.push_back(k_.NO3_KINETIC_SOURCE(k, i));
    });
    return v;
  };
  const std::vector<Real> nitrifying = sources();
  k_.NH4_DECAY_RATE(1) = 0.0;
  update();
  const std::vector<Real> still = sources();
  int n = 0;
  each_cell([&](int k, int i) {
    const Real nitrified = still[n] - nitrifying[n];
    EXPECT_NEAR(nitrifying[n + 1] - still[n + 1], nitrified, 1e-18);
    if (k != 4) {  // layer 4 holds no ammonium
      EXPECT_GT(nitrified, 0.0) << k << " " << i;
    }
    n += 2;
  });
}

TEST_F(InorganicNutrients, GroupsWithoutNitrogenUptakeOrSwitchedOffTakeNothing) {
  auto& k_ = model.kinetic;
  k_.ALGAE_N_HALF_SATURATION(1) = 0.0;  // a nitrogen fixer still respires ammonium
  k_.ALGAE_MAX_RESPIRATION_RATE(1) = 1e-6;
  model.logicc.EPIPHYTON_GROUP_ACTIVE(1, 1) = false;
  update();
  EXPECT_EQ(k_.NH4_ALGAL_GROWTH_FLUX(2, 2), 0.0);
  EXPECT_EQ(k_.NO3_ALGAL_GROWTH_FLUX(2, 2), 0.0);
  EXPECT_GT(k_.NH4_ALGAL_RESPIRATION_FLUX(2, 2), 0.0);
  EXPECT_EQ(k_.NH4_EPIPHYTON_GROWTH_FLUX(2, 2), 0.0);
  EXPECT_EQ(k_.DSI_EPIPHYTON_GROWTH_FLUX(2, 2), 0.0);
  EXPECT_EQ(model.global.SEGMENT_INDEX, 6);
}

// CBOD, plants and zooplankton in segment 4 with the water surface in layer
// 2 above the surface cell, layer 3 (KTI 2, KT 3). CBOD group 1 has its
// phosphorus simulated (pool 0.02 g/m3), group 2 not (content 0.01 of 4 g/m3).
// The plants draw 60 % of their phosphorus and all their nitrogen from the bed.
TEST_F(InorganicNutrients, CbodPlantsAndZooplanktonReturnAndTakeTheirShares) {
  auto& g = model.global;
  auto& k_ = model.kinetic;
  auto& mc = model.macrophytec;
  auto& z = model.zooplanktonc;
  g.KT = 3;
  k_.CBOD_DECAY_COEFFICIENT.fill(2e-6);
  k_.CBOD_TEMPERATURE_COEFFICIENT.fill(1.047);
  model.logicc.CBOD_P_GROUP_ACTIVE(1) = true;
  k_.CBOD_P_CONCENTRATION.fill(0.02);
  k_.CBOD_CONCENTRATION.fill(4.0);
  k_.CBOD_P_FRACTION(1) = 0.5;  // ignored: the pool is simulated
  k_.CBOD_P_FRACTION(2) = 0.01;
  mc.MACROPHYTE_ON(1, 1) = true;
  mc.MACROPHYTE_P_FRACTION(1) = 0.004;
  mc.MACROPHYTE_N_FRACTION(1) = 0.06;
  mc.MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION(1) = 0.6;
  mc.MACROPHYTE_SEDIMENT_N_UPTAKE_FRACTION(1) = 1.0;
  model.logicc.ZOOPLANKTON_ACTIVE = true;
  z.ZOOPLANKTON_P_FRACTION(1) = 0.01;
  z.ZOOPLANKTON_P_FRACTION(2) = 0.02;
  k_.ZOOPLANKTON_CONCENTRATION.fill(0.4);
  TEMPERATURE_RATE_MULTIPLIERS(model);
  KINETIC_RATES(model);
  // Plant masses and rates as the macrophyte step leaves them (columns 2-4).
  for (int jj = 2; jj <= 4; ++jj) {
    for (int k = 3; k <= 4; ++k) {
      mc.MACROPHYTE_COLUMN_MASS(jj, k, 4, 1) = 100.0 * jj + 10.0 * k;
      mc.MACROPHYTE_GROWTH_RATE(jj, k, 4, 1) = 1e-6 * jj;
    }
  }
  mc.MACROPHYTE_RESPIRATION_RATE.fill(3e-7);
  z.ZOOPLANKTON_RESPIRATION_RATE.fill(5e-7);
  PHOSPHATE_KINETICS(model);
  AMMONIUM_KINETICS(model);

  const Real cbod_rate = 2e-6;  // at 20 deg C with oxygen
  EXPECT_DOUBLE_EQ(model.kinetics_work.PO4_CBOD_SOURCE(3, 4), cbod_rate * 0.02 + cbod_rate * 4.0 * 0.01);
  // The surface cell sums every column from KTI down, the cell below only its own.
  const Real full_volume_3 = 100.0 * 8.0;
  const Real growing_3 = 1e-6 * (2 * 230.0 + 3 * 330.0 + 4 * 430.0);
  const Real mass_3 = 230.0 + 330.0 + 430.0;
  EXPECT_DOUBLE_EQ(k_.PO4_MACROPHYTE_GROWTH_FLUX(3, 4), 0.4 * 0.004 * growing_3 / full_volume_3);
  EXPECT_DOUBLE_EQ(k_.PO4_MACROPHYTE_RESPIRATION_FLUX(3, 4), 0.004 * 3e-7 * mass_3 / full_volume_3);
  EXPECT_DOUBLE_EQ(k_.PO4_MACROPHYTE_GROWTH_FLUX(4, 4), 0.4 * 0.004 * 4e-6 * 440.0 / 600.0);
  // All their nitrogen from the bed: none from the water, but respiration returns ammonium.
  EXPECT_EQ(k_.NH4_MACROPHYTE_GROWTH_FLUX(3, 4), 0.0);
  EXPECT_DOUBLE_EQ(k_.NH4_MACROPHYTE_RESPIRATION_FLUX(3, 4), 0.06 * 3e-7 * mass_3 / full_volume_3);
  // Every zooplankton group respires its phosphorus.
  EXPECT_DOUBLE_EQ(z.PO4_ZOOPLANKTON_SOURCE(4, 4), 5e-7 * 0.4 * 0.01 + 5e-7 * 0.4 * 0.02);
  EXPECT_EQ(g.ZOOPLANKTON_INDEX, 3);
  // Layer 2 lies above the surface cell: cleared, not formed.
  EXPECT_EQ(k_.PO4_MACROPHYTE_RESPIRATION_FLUX(2, 4), 0.0);
  EXPECT_EQ(model.kinetics_work.PO4_CBOD_SOURCE(2, 4), 0.0);
}

// Sediment oxygen demand on every cell; oxygen 0 in segment 2, the
// half-saturation in segment 4.
TEST_F(InorganicNutrients, BedReleasesInProportionToTheAnaerobicFactor) {
  auto& k_ = model.kinetic;
  k_.SOD_RATE.fill(4e-5);
  k_.PO4_SEDIMENT_RELEASE_FRACTION(1) = 0.001;
  k_.NH4_SEDIMENT_RELEASE_FRACTION(1) = 0.002;
  k_.DSI_SEDIMENT_RELEASE_FRACTION(1) = 0.003;
  k_.FE_SEDIMENT_RELEASE_FRACTION(1) = 0.004;
  k_.NO3_SEDIMENT_UPTAKE_RATE(1) = 1e-6;
  k_.NO3_CONCENTRATION.fill(0.5);
  for (int k = 1; k <= 6; ++k) {
    k_.DO_CONCENTRATION(k, 2) = 0.0;
    k_.DO_CONCENTRATION(k, 4) = 0.5;
  }
  update();
  // Nitrate diffuses into the whole bed under the column: the strips add up
  // to the surface width, 10 m.
  const auto& w = model.kinetics_work;
  Real uptake = 0.0;
  for (int k = 2; k <= 4; ++k) uptake += k_.NO3_SEDIMENT_UPTAKE_FLUX(k, 5) * model.geomc.LAYER_AREA(k, 5);
  EXPECT_DOUBLE_EQ(uptake, w.DENITRIFICATION_TEMPERATURE_FACTOR(2, 5) * 1e-6 * 0.5 * 10.0);
  for (int k = 2; k <= 4; ++k) {
    for (const auto& [i, share] : {std::pair{2, 1.0}, std::pair{4, 0.5}}) {
      const Real sod = k_.SOD_DECAY_FLUX(k, i);
      ASSERT_GT(sod, 0.0);
      EXPECT_DOUBLE_EQ(k_.PO4_SOD_RELEASE_FLUX(k, i), share * 0.001 * sod);
      EXPECT_DOUBLE_EQ(k_.NH4_SOD_RELEASE_FLUX(k, i), share * 0.002 * sod);
      EXPECT_DOUBLE_EQ(k_.DSI_SOD_RELEASE_FLUX(k, i), share * 0.003 * sod);
      EXPECT_DOUBLE_EQ(k_.FE_SEDIMENT_RELEASE_FLUX(k, i), share * 0.004 * sod);
    }
  }
}

// Particulate silica and iron (1 and 3 g/m3 everywhere) settle only out of
// oxic water: in segment 2 layer 2 is oxic and layers 3 and 4 anoxic.
TEST_F(InorganicNutrients, NothingSettlesOutOfAnAnoxicCellThatStillReceivesFromAbove) {
  auto& k_ = model.kinetic;
  k_.PBSI_SETTLING_VELOCITY(1) = 1e-5;
  k_.FE_SETTLING_VELOCITY(1) = 2e-5;
  k_.FE_CONCENTRATION.fill(3.0);
  k_.DO_CONCENTRATION(3, 2) = 0.0;
  k_.DO_CONCENTRATION(4, 2) = 0.0;
  update();
  const Real f = 8.0 / 8.5;  // aerobic factor of layer 2
  // Layer 2 loses through its 10 m top width over 10 m2; nothing enters through the surface.
  EXPECT_DOUBLE_EQ(k_.PBSI_NET_SETTLING_FLUX(2, 2), -1e-5 * 1.0 * f);
  EXPECT_DOUBLE_EQ(k_.FE_NET_SETTLING_FLUX(2, 2), -2e-5 * 3.0 * f);
  EXPECT_DOUBLE_EQ(k_.PBSI_NET_SETTLING_FLUX(3, 2), 1e-5 * 1.0 * f);
  EXPECT_DOUBLE_EQ(k_.FE_NET_SETTLING_FLUX(3, 2), 2e-5 * 3.0 * f);
  EXPECT_EQ(k_.PBSI_NET_SETTLING_FLUX(4, 2), 0.0);
  EXPECT_EQ(k_.FE_NET_SETTLING_FLUX(4, 2), 0.0);
}

// Every settling term of a column, times the cell volumes, sums to what
// leaves through the bed strips (each cell's top width less the next cell's,
// the whole top width in the bottom cell), also under a surface cell a tenth
// as thick as the layer below. Widths 10, 8, 6 m; oxygen and concentrations
// differ from layer to layer.
TEST_F(InorganicNutrients, NetSettlingLeavesEachColumnOnlyThroughTheBed) {
  auto& k_ = model.kinetic;
  auto& geomc = model.geomc;
  const auto& g = model.global;
  k_.PO4_PARTITION_COEFFICIENT(1) = 0.1;
  k_.FE_SETTLING_VELOCITY(1) = 2e-5;
  k_.PBSI_SETTLING_VELOCITY(1) = 1e-5;
  k_.DSI_PARTITION_COEFFICIENT(1) = 0.5;
  k_.SUSPENDED_SOLIDS_SETTLING_VELOCITY(1) = 3e-5;
  k_.SUSPENDED_SOLIDS_SETTLING_VELOCITY(2) = 1e-5;
  for (int k = 2; k <= 4; ++k) {
    for (int i = 1; i <= 15; ++i) {
      k_.DO_CONCENTRATION(k, i) = 9.0 - 2.0 * k;
      k_.PO4_CONCENTRATION(k, i) = 0.02 * k;
      k_.DSI_CONCENTRATION(k, i) = 1.0 + k;
      k_.PBSI_CONCENTRATION(k, i) = 0.5 * k;
      k_.FE_CONCENTRATION(k, i) = 4.0 - k;
      k_.SUSPENDED_SOLIDS_CONCENTRATION(k, i, 1) = 3.0 * k;
      k_.SUSPENDED_SOLIDS_CONCENTRATION(k, i, 2) = 2.0;
      k_.TOTAL_INORGANIC_SUSPENDED_SOLIDS(k, i) = 3.0 * k + 2.0;
    }
  }
  for (const Real thickness : {1.0, 0.1}) {
    SCOPED_TRACE("surface cell " + std::to_string(thickness) + " m thick");
    for (int i = 1; i <= 15; ++i) {
      geomc.H2(2, i) = thickness;
      geomc.LAYER_AREA(2, i) = geomc.LAYER_AREA_NEW(2, i) = 10.0 * thickness;
    }
    update();
    const auto& B = geomc.SURFACE_WIDTH;
    const auto& A = geomc.LAYER_AREA;
    const auto& f = k_.AEROBIC_FACTOR;
    struct Slot {
      const Span<Real, 2>& flux;
      const Span<Real, 2>& C;
      // rate (1/s) at which the cell's content leaves it downward
      std::function<Real(int, int)> out;
    };
    const Slot slots[] = {
        {k_.PO4_NET_SETTLING_FLUX, k_.PO4_CONCENTRATION, [&](int k, int i) { return k_.TISS_SETTLING_OUT_FLUX(k, i); }},
        {k_.DSI_NET_SETTLING_FLUX, k_.DSI_CONCENTRATION,
         [&](int k, int i) { return 0.5 * k_.TISS_SETTLING_OUT_FLUX(k, i); }},
        {k_.PBSI_NET_SETTLING_FLUX, k_.PBSI_CONCENTRATION,
         [&](int k, int i) { return 1e-5 * f(k, i) * B(k, i) / A(k, i); }},
        {k_.FE_NET_SETTLING_FLUX, k_.FE_CONCENTRATION, [&](int k, int i) { return 2e-5 * f(k, i) * B(k, i) / A(k, i); }},
    };
    for (const Slot& s : slots) {
      for (int i : {2, 4, 5}) {
        const int kb = geomc.KB(i);
        Real net = 0.0;
        Real to_bed = 0.0;
        for (int k = g.KT; k <= kb; ++k) {
          const Real volume = A(k, i) * geomc.DLX(i);
          net += s.flux(k, i) * volume;
          const Real strip = B(k, i) - (k == kb ? 0.0 : B(k + 1, i));
          to_bed += s.out(k, i) * s.C(k, i) * volume * strip / B(k, i);
        }
        ASSERT_GT(to_bed, 0.0);
        EXPECT_NEAR(net, -to_bed, 1e-13 * to_bed) << s.flux.name() << " segment " << i;
      }
    }
  }
}

}  // namespace
}  // namespace q5
