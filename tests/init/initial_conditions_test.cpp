// Initial fields: the four selections of an initial value, the longitudinal
// blocks with their headings, inorganic carbon from pH with its warnings, the
// branch heat sum, the pressure factor, and the restart path.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "init/initial_conditions.hpp"
#include "init/setup_fixture.hpp"
#include "io/input_error.hpp"
#include "io/units.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// Fixture grid (setup_fixture.hpp) with KT = 2 in both water bodies, KB = 5
// in branches 1 and 3 and KB = 4 in branch 2, 100 m segments, layers 2 m thick
// and 10 m wide (cell volume 2000 m3).
class InitialFields : public ::testing::Test {
 protected:
  virtual testing::SetupCounts counts() const { return {}; }
  void SetUp() override {
    testing::make_setup_model(model, counts());
    auto& geomc = model.geomc;
    for (int jw = 1; jw <= 2; ++jw) {
      geomc.WATER_BODY_SURFACE_LAYER(jw) = 2;
      geomc.WATER_BODY_MAX_BOTTOM_LAYER(jw) = 5;
      model.main.VERTICAL_PROFILE_UNIT(jw) = 60 + jw;
      model.main.LONGITUDINAL_PROFILE_UNIT(jw) = 70 + jw;
      model.namesc.VERTICAL_PROFILE_FILE_NAME(jw) = "vertical_profile_" + std::to_string(jw) + ".npt";
      model.namesc.LONGITUDINAL_PROFILE_FILE_NAME(jw) = "longitudinal_profile_" + std::to_string(jw) + ".npt";
      model.trans.LONGITUDINAL_DIFFUSIVITY_INPUT(jw) = 1.0;
      model.kinetic.INITIAL_SEDIMENT_MULTIPLIER(jw) = 1.0;
    }
    for (int jb = 1; jb <= 3; ++jb) geomc.CUS(jb) = geomc.US(jb);
    for (int i = 1; i <= 15; ++i) {
      geomc.KB(i) = (i >= 7 && i <= 9) ? 4 : 5;
      geomc.FACE_BOTTOM_LAYER(i) = geomc.KB(i);
      geomc.DLX(i) = 100.0;
      for (int k = 1; k <= 6; ++k) {
        geomc.H2(k, i) = 2.0;
        geomc.LAYER_WIDTH(k, i) = 10.0;
        geomc.LAYER_AREA(k, i) = 20.0;
      }
    }
    model.trans.T1.fill(99.0);
  }
  // Sets the temperature of both water bodies to `value` with the selections
  // the control-input reader derives from it.
  void select_temperature(Real value) {
    auto& l = model.logicc;
    for (int jw = 1; jw <= 2; ++jw) {
      model.trans.INITIAL_TEMPERATURE(jw) = value;
      l.INITIAL_TEMPERATURE_UNIFORM(jw) = value >= 0.0;
      l.INITIAL_TEMPERATURE_VERTICAL(jw) = value == -1.0;
      l.INITIAL_TEMPERATURE_LONGITUDINAL(jw) = value < -1.0;
      l.VERTICAL_PROFILE_NEEDED(jw) = value == -1.0;
      l.LONGITUDINAL_PROFILE_NEEDED(jw) = value < -1.0;
    }
  }
  // Dissolved solids (constituent 1) simulated with `value`.
  void select_dissolved_solids(Real value) {
    auto& l = model.logicc;
    model.global.CONSTITUENTS_ON = true;
    model.kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
    model.kinetic.ACTIVE_CONSTITUENT_LIST(1) = 1;
    for (int jw = 1; jw <= 2; ++jw) {
      model.kinetic.INITIAL_CONCENTRATION(1, jw) = value;
      l.INITIAL_CONSTITUENT_UNIFORM(1, jw) = value >= 0.0;
      l.INITIAL_CONSTITUENT_VERTICAL(1, jw) = value == -1.0;
      l.INITIAL_CONSTITUENT_LONGITUDINAL(1, jw) = value < -1.0;
      if (value == -1.0) l.VERTICAL_PROFILE_NEEDED(jw) = true;
      if (value < -1.0) l.LONGITUDINAL_PROFILE_NEEDED(jw) = true;
    }
  }
  // Active cells (k, i) of water body jw.
  template <class F>
  void for_each_cell(int jw, F&& f) const {
    const auto& geomc = model.geomc;
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        for (int k = 2; k <= geomc.KB(i); ++k) f(k, i);
      }
    }
  }
  testing::TempDir dir;
  Model model;
};

// A fixed-form record: two skipped lines and the values nine a line.
std::string fixed_record(const std::vector<Real>& values) {
  std::string text = "skip\nskip\n";
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (n % 9 == 0) text += "        ";
    text += testing::real_field(values[n], 2);
    if (n % 9 == 8 || n + 1 == values.size()) text += "\n";
  }
  return text;
}

// Profile value of layer k: 10 + k; longitudinal value of cell (k, i): i + k/10.
std::string vertical_file(int profiles) {
  std::string text = "vertical profiles\n";
  for (int p = 0; p < profiles; ++p) text += fixed_record({12, 13, 14, 15});
  return text;
}
std::string longitudinal_blocks(const Model& model, int jw, int blocks) {
  std::string text;
  const auto& geomc = model.geomc;
  for (int b = 0; b < blocks; ++b) {
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        std::vector<Real> values;
        for (int k = 2; k <= geomc.KB(i); ++k) values.push_back(i + k / 10.0);
        text += fixed_record(values);
      }
    }
  }
  return text;
}

TEST_F(InitialFields, TheFourSelectionsOfTemperatureAndAConstituent) {
  struct Case {
    Real value;
    const char* what;
  };
  for (const Case c : {Case{0.0, "uniform"}, Case{7.5, "uniform"}, Case{-1.0, "vertical"}, Case{-1.5, "longitudinal"}}) {
    SCOPED_TRACE(c.value);
    Model& m = model;
    m.trans.T1.fill(99.0);
    select_temperature(c.value);
    select_dissolved_solids(c.value);
    for (int jw = 1; jw <= 2; ++jw) {
      testing::write_text_file("vertical_profile_" + std::to_string(jw) + ".npt", vertical_file(2));
      testing::write_text_file("longitudinal_profile_" + std::to_string(jw) + ".npt", "title\n" + longitudinal_blocks(m, jw, 2));
    }
    INITCOND(m);
    for (int jw = 1; jw <= 2; ++jw) {
      for_each_cell(jw, [&](int k, int i) {
        const Real expected = c.value >= 0.0 ? c.value : c.value == -1.0 ? 10.0 + k : i + k / 10.0;
        EXPECT_DOUBLE_EQ(m.trans.T1(k, i), expected) << k << "," << i;
        EXPECT_EQ(m.main.T2(k, i), m.trans.T1(k, i));
        EXPECT_DOUBLE_EQ(m.kinetic.CONCENTRATION_NONNEGATIVE(k, i, 1), expected);
        EXPECT_EQ(m.kinetic.CONCENTRATION(k, i, 1), expected);
        EXPECT_EQ(m.kinetic.CONCENTRATION_NEW(k, i, 1), expected);
      });
      EXPECT_FALSE(m.units.is_open(60 + jw));
      EXPECT_FALSE(m.units.is_open(70 + jw));
    }
    EXPECT_EQ(m.trans.T1(6, 3), 99.0);  // below KB: untouched
  }
}

TEST_F(InitialFields, AValueBetweenMinusOneAndZeroSelectsNothingAndIsRefused) {
  select_temperature(-0.5);
  try {
    INITCOND(model);
    FAIL() << "-0.5 must be refused";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().place, "water body 1");
    EXPECT_EQ(e.info().field, "initial temperature");
  }
  select_temperature(0.0);
  select_dissolved_solids(-0.5);
  EXPECT_THROW(INITCOND(model), InputError);
}

// Fixed form: the sediment block has one heading line before the first
// record's two skipped lines; the temperature block none.
TEST_F(InitialFields, FixedFormSedimentBlockHasItsHeading) {
  select_temperature(-2.0);
  auto& l = model.logicc;
  model.global.CONSTITUENTS_ON = true;
  l.SEDIMENT_ON(1) = true;
  l.INITIAL_SEDIMENT_LONGITUDINAL(1) = true;
  model.kinetic.INITIAL_SEDIMENT(1) = -2.0;
  model.kinetic.ORGANIC_MATTER_P_FRACTION(1) = 0.005;
  model.kinetic.INITIAL_SEDIMENT_MULTIPLIER(1) = 3.0;
  testing::write_text_file("longitudinal_profile_1.npt", "title\n" + longitudinal_blocks(model, 1, 1) + "sediment heading\n" +
                                           longitudinal_blocks(model, 1, 1));
  testing::write_text_file("longitudinal_profile_2.npt", "title\n" + longitudinal_blocks(model, 2, 1));
  INITCOND(model);
  for_each_cell(1, [&](int k, int i) {
    // value read per bed area, over H2 = 2 m, times the multiplier
    EXPECT_DOUBLE_EQ(model.kinetic.FIRST_ORDER_SEDIMENT(k, i), (i + k / 10.0) / 2.0 * 3.0);
    EXPECT_DOUBLE_EQ(model.kinetic.FIRST_ORDER_SEDIMENT_P(k, i), 0.005 * (i + k / 10.0) / 2.0 * 3.0);
  });
}

// Comma form: each block has a heading line; the standing-biomass block one
// before the records of each branch (water body 1 has two branches).
TEST_F(InitialFields, CommaFormBiomassBlockHasAHeadingPerBranch) {
  select_temperature(-2.0);
  auto& l = model.logicc;
  model.global.CONSTITUENTS_ON = true;
  l.LABILE_BIOMASS_ON(1) = true;
  l.INITIAL_LABILE_BIOMASS_LONGITUDINAL(1) = true;
  model.kinetic.INITIAL_LABILE_BIOMASS(1) = -2.0;
  const auto comma_block = [&](int jw, bool heading_per_branch) {
    std::string text = heading_per_branch ? "" : "block heading\n";
    const auto& geomc = model.geomc;
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      if (heading_per_branch) text += "branch heading\n";
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
        text += "SEG" + std::to_string(i);
        for (int k = 2; k <= geomc.KB(i); ++k) text += ", " + std::to_string(i * 10 + k);
        text += "\n";
      }
    }
    return text;
  };
  testing::write_text_file("longitudinal_profile_1.npt", "$title\nline 2\n" + comma_block(1, false) + comma_block(1, true));
  testing::write_text_file("longitudinal_profile_2.npt", "$title\nline 2\n" + comma_block(2, false));
  INITCOND(model);
  for_each_cell(1, [&](int k, int i) {
    EXPECT_EQ(model.trans.T1(k, i), i * 10 + k);
    EXPECT_EQ(model.kinetic.LABILE_STANDING_BIOMASS(k, i), i * 10 + k);
  });
}

TEST_F(InitialFields, StandingBiomassFromTheVerticalFileIsRefusedNamingTheWaterBody) {
  select_temperature(5.0);
  model.global.CONSTITUENTS_ON = true;
  model.logicc.REFRACTORY_BIOMASS_ON(2) = true;
  model.logicc.INITIAL_REFRACTORY_BIOMASS_VERTICAL(2) = true;
  model.logicc.VERTICAL_PROFILE_NEEDED(2) = true;  // the file need not even exist
  try {
    INITCOND(model);
    FAIL();
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().place, "water body 2");
    EXPECT_EQ(e.info().field, "initial refractory standing biomass");
  }
}

// With the inorganic carbon given as pH: water body 1 pH 7, water body 2 pH 0
// in every cell (one warning line per cell, carbon never negative).
TEST_F(InitialFields, PhOfZeroWarnsPerCellAndStillStoresCarbon) {
  auto& g = model.global;
  model.units.open_text(g.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
  select_temperature(20.0);
  g.CONSTITUENTS_ON = true;
  model.logicc.TIC_FROM_PH = true;
  model.logicc.FRESH_WATER.fill(true);
  const int tic = g.TIC_CONSTITUENT_INDEX;
  const int alk = g.ALK_CONSTITUENT_INDEX;
  model.namesc.CONSTITUENT_SWITCH(tic) = "      PH";
  model.namesc.CONSTITUENT_SWITCH(alk) = "      ON";
  auto& k_ = model.kinetic;
  k_.ACTIVE_CONSTITUENT_COUNT = 2;
  k_.ACTIVE_CONSTITUENT_LIST(1) = tic;
  k_.ACTIVE_CONSTITUENT_LIST(2) = alk;
  for (int jw = 1; jw <= 2; ++jw) {
    k_.INITIAL_CONCENTRATION(tic, jw) = jw == 1 ? 7.0 : 0.0;
    k_.INITIAL_CONCENTRATION(alk, jw) = 100.0;
    model.logicc.INITIAL_CONSTITUENT_UNIFORM(tic, jw) = true;
    model.logicc.INITIAL_CONSTITUENT_UNIFORM(alk, jw) = true;
  }
  INITCOND(model);
  model.units.close(g.WARNING_FILE_UNIT);
  const std::string warnings = testing::read_text_file("q5.wrn");
  EXPECT_EQ(warnings.substr(0, warnings.find('\n')),
            " Initial pH value is missing or zero for segment  12  and layer  2");
  int lines = 0;
  for (char ch : warnings) lines += ch == '\n';
  EXPECT_EQ(lines, 12);  // segments 12-14, layers 2-5
  EXPECT_TRUE(g.WARNING_WRITTEN);
  for_each_cell(1, [&](int k, int i) { EXPECT_GT(k_.CONCENTRATION(k, i, tic), 0.0); });
  for_each_cell(2, [&](int k, int i) {
    EXPECT_GE(k_.CONCENTRATION(k, i, tic), 0.0);
    EXPECT_EQ(k_.CONCENTRATION_NEW(k, i, tic), k_.CONCENTRATION_NONNEGATIVE(k, i, tic));
  });
}

// Heat sum: temperature x cell volume over the active cells of each branch.
TEST_F(InitialFields, BranchHeatSumIsTemperatureTimesVolumeOfTheActiveCells) {
  select_temperature(10.0);
  model.logicc.ENERGY_BALANCE_ON.fill(true);
  INITCOND(model);
  const auto& sum = model.surfhe.BRANCH_HEAT_CONTENT_SUM;
  EXPECT_DOUBLE_EQ(sum(1), 10.0 * 2000.0 * 4 * 4);  // segments 2-5, layers 2-5
  EXPECT_DOUBLE_EQ(sum(2), 10.0 * 2000.0 * 3 * 3);  // segments 7-9, layers 2-4
  EXPECT_DOUBLE_EQ(sum(3), 10.0 * 2000.0 * 3 * 4);
}

TEST_F(InitialFields, PressureFactorFallsWithAltitude) {
  select_temperature(10.0);
  model.global.CONSTITUENTS_ON = true;
  model.geomc.ELWS(1) = 0.0;
  model.geomc.ELWS(2) = 1000.0;
  model.geomc.ELWS(3) = 2000.0;
  INITCOND(model);
  const auto& p = model.kinetic.PRESSURE_FACTOR;
  EXPECT_DOUBLE_EQ(p(1), 1.0);
  EXPECT_NEAR(p(2), 0.887, 5e-4);
  EXPECT_NEAR(p(3), 0.785, 5e-4);
}

// A restarted run takes the factor of the initial surface the bathymetry
// gave, not of the restored one, and raises a level below the top of layer
// KMX-1 to the top of layer 2 as the grid does.
TEST_F(InitialFields, RestartTakesThePressureFactorAtTheInitialSurface) {
  select_temperature(10.0);
  model.global.RESTART_IN = true;
  model.global.CONSTITUENTS_ON = true;
  auto& geomc = model.geomc;
  geomc.ELWS.fill(1500.0);  // restored
  geomc.INITIAL_WATER_SURFACE_ELEVATION(2) = 1000.0;
  geomc.INITIAL_WATER_SURFACE_ELEVATION(3) = 990.0;
  for (int k = 1; k <= model.global.LAYER_COUNT; ++k) geomc.LAYER_TOP_ELEVATION(k, 3) = 1010.0 - 2.0 * (k - 1);
  ASSERT_GT(geomc.LAYER_TOP_ELEVATION(model.global.LAYER_COUNT - 1, 3), 990.0);
  INITCOND(model);
  const auto& p = model.kinetic.PRESSURE_FACTOR;
  EXPECT_DOUBLE_EQ(p(1), 1.0);
  EXPECT_DOUBLE_EQ(p(2), std::pow(1.0 - 1.0 / 44.3, 5.25));
  EXPECT_DOUBLE_EQ(p(3), std::pow(1.0 - 1.008 / 44.3, 5.25));
}

// A restart run keeps the restored fields, opens no profile file (the files
// named need not exist) and still sets the dispersion.
TEST_F(InitialFields, RestartOpensNoProfileFileAndSetsDispersion) {
  select_temperature(-1.5);
  model.global.RESTART_IN = true;
  model.logicc.VERTICAL_PROFILE_NEEDED.fill(false);
  model.logicc.LONGITUDINAL_PROFILE_NEEDED.fill(false);
  model.structures.INTERNAL_WEIR_CELL(3, 8) = true;
  INITCOND(model);
  EXPECT_EQ(model.trans.T1(3, 3), 99.0);
  EXPECT_EQ(model.trans.LONGITUDINAL_DISPERSION(3, 3), 1.0);
  EXPECT_EQ(model.trans.LONGITUDINAL_DISPERSION(3, 8), 0.0);
  EXPECT_EQ(model.trans.LONGITUDINAL_DISPERSION(3, 9), 0.0);  // DS of branch 2 has no face
  for (int unit = 60; unit < 80; ++unit) EXPECT_FALSE(model.units.is_open(unit));
}

TEST_F(InitialFields, MixingStartValuesReachTheHeadSegmentsOnlyWithHeadBoundaries) {
  select_temperature(10.0);
  model.logicc.UPSTREAM_HEAD_BOUNDARY(1) = true;
  INITCOND(model);
  const auto& az = model.main.VERTICAL_EDDY_VISCOSITY;
  EXPECT_EQ(az(2, 1), 1.4e-6);  // CUS - 1 of branch 1
  EXPECT_EQ(az(4, 1), 1.4e-6);
  EXPECT_EQ(az(5, 3), 0.0);      // the bottom layer KB gets none
  EXPECT_EQ(az(2, 5), 0.0);      // DS of branch 1 without a downstream head
  EXPECT_EQ(az(2, 6), 0.0);
  EXPECT_EQ(az(2, 8), 1.4e-6);
  EXPECT_EQ(model.eddy.TURBULENCE_K_EPSILON(2, 3, 1), 1.25e-7);
  EXPECT_EQ(model.eddy.TURBULENCE_K_EPSILON(2, 3, 2), 1.0e-9);
}

// An internal weir at segment 13 (water body 2, KB = 5) closing layers 4 to
// 7 of a 6-layer grid: no viscosity on the bottom faces of layers 3 .. 6 (the
// face above its top layer included), the start value above.
class InitialFieldsWithWeir : public InitialFields {
 protected:
  testing::SetupCounts counts() const override {
    testing::SetupCounts c;
    c.internal_weirs = 1;
    return c;
  }
};

TEST_F(InitialFieldsWithWeir, WeirStopsViscosityDownToTheLastLayer) {
  select_temperature(10.0);
  auto& st = model.structures;
  model.logicc.INTERNAL_WEIRS_PRESENT = true;
  st.INTERNAL_WEIR_SEGMENT(1) = 13;
  st.INTERNAL_WEIR_TOP_LAYER(1) = 4;
  st.INTERNAL_WEIR_BOTTOM_LAYER(1) = 7;
  model.main.VERTICAL_EDDY_VISCOSITY.fill(9.0);
  INITCOND(model);
  const auto& az = model.main.VERTICAL_EDDY_VISCOSITY;
  EXPECT_EQ(az(2, 13), 1.4e-6);
  for (int k = 3; k <= 6; ++k) EXPECT_EQ(az(k, 13), 0.0) << k;
  EXPECT_EQ(az(3, 12), 1.4e-6);  // the neighbours keep their start values
}

// Macrophyte columns in water body 2 (segments 12-14): layers 2 m thick with
// tops at 18, 16, 14, 12 m, widths 10, 8, 6, 4 m, so bed strips of 2, 2, 2 and
// 4 m in layers 2-5. Segments 12 and 13 hold 2 m of water in the surface
// layer; segment 14 only 0.0625 m, too shallow to carry a column of its own.
TEST_F(InitialFields, MacrophyteColumnsStandOnTheirBedStrips) {
  select_temperature(10.0);
  model.global.CONSTITUENTS_ON = true;
  auto& mc = model.macrophytec;
  auto& geomc = model.geomc;
  mc.MACROPHYTE_ON(2, 1) = true;
  mc.INITIAL_MACROPHYTE_UNIFORM(2, 1) = true;
  mc.INITIAL_MACROPHYTE(2, 1) = 5.0;
  for (int i = 12; i <= 14; ++i) {
    geomc.KTI(i) = 2;
    geomc.ELWS(i) = i == 14 ? 16.0625 : 18.0;
    for (int k = 2; k <= 6; ++k) geomc.LAYER_TOP_ELEVATION(k, i) = 20.0 - 2.0 * (k - 1);
    for (int k = 2; k <= 5; ++k) geomc.LAYER_WIDTH(k, i) = 18.0 - 2.0 * (k + 2);
    for (int k = 2; k <= 4; ++k) mc.MACROPHYTE_COLUMN_WIDTH(k, i) = 2.0;
    mc.MACROPHYTE_COLUMN_WIDTH(5, i) = 4.0;
  }
  INITCOND(model);
  const auto& C = mc.MACROPHYTE_COLUMN_CONCENTRATION;
  const auto& M = mc.MACROPHYTE_COLUMN_MASS;
  EXPECT_TRUE(mc.MACROPHYTE_SURFACE_LAYER_ACTIVE(12));
  EXPECT_FALSE(mc.MACROPHYTE_SURFACE_LAYER_ACTIVE(14));
  for (int j = 2; j <= 5; ++j) EXPECT_EQ(C(j, j, 12, 1), 5.0) << j;
  EXPECT_EQ(C(3, 2, 12, 1), 0.0);  // only the bed element starts with biomass
  EXPECT_EQ(C(2, 2, 14, 1), 0.0);  // no surface column on the shallow segment
  // Surface cell: 5 g/m3 on a 2 m strip of the 10 m cross-section; layer 3: 5 x 2 / 8.
  EXPECT_DOUBLE_EQ(mc.MACROPHYTE_CONCENTRATION(2, 12, 1), 1.0);
  EXPECT_DOUBLE_EQ(mc.MACROPHYTE_CONCENTRATION(3, 12, 1), 1.25);
  EXPECT_EQ(mc.MACROPHYTE_CONCENTRATION(2, 14, 1), 0.0);
  // Masses: concentration x water height x strip width x 100 m.
  EXPECT_DOUBLE_EQ(M(2, 2, 12, 1), 5.0 * 2.0 * 2.0 * 100.0);
  EXPECT_DOUBLE_EQ(M(5, 5, 12, 1), 5.0 * 2.0 * 4.0 * 100.0);
  EXPECT_EQ(mc.MACROPHYTE_COLUMN_MASS_PREVIOUS(5, 5, 12, 1), M(5, 5, 12, 1));
  EXPECT_DOUBLE_EQ(mc.MACMBRT(3, 1), 2 * 10000.0 + 8000.0);
}

// Uniform epiphyton fills the whole column of every active segment.
TEST_F(InitialFields, UniformEpiphytonFillsEveryLayerOfTheActiveSegments) {
  select_temperature(10.0);
  model.global.CONSTITUENTS_ON = true;
  model.logicc.EPIPHYTON_GROUP_ACTIVE(1, 1) = true;
  model.logicc.INITIAL_EPIPHYTON_UNIFORM(1, 1) = true;
  model.kinetic.INITIAL_EPIPHYTON(1, 1) = 3.0;
  INITCOND(model);
  const auto& E = model.kinetic.EPIPHYTON_AREAL_BIOMASS;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(E(k, 2, 1), 3.0);
    EXPECT_EQ(E(k, 9, 1), 3.0);
    EXPECT_EQ(E(k, 6, 1), 0.0);   // between the branches, not active
    EXPECT_EQ(E(k, 12, 1), 0.0);  // water body 2 does not grow the group
  }
}

}  // namespace
}  // namespace q5
