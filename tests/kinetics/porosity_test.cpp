// The room the plants take: porosity and narrowed widths of a cell, no
// narrowing at all without plants (the geometry bit for bit that of the grid
// set-up), no narrowing that accumulates over calls, a call on a restarted
// run without reference volumes, and a cell the plants fill ending the run.
// On the set-up of a generated shallow reservoir with one macrophyte group.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "init/init.hpp"
#include "input/input.hpp"
#include "io/units.hpp"
#include "kinetics/porosity.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// The control input and the set-up of the case, as the program leaves them
// before its first step.
void set_up(Model& m) {
  auto& g = m.global;
  m.units.open_text(g.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(m);
  g.RESTART_IN = false;
  g.JDAY = g.START_DAY;
  INIT(m);
  ASSERT_FALSE(g.FATAL_ERROR);
  ASSERT_TRUE(m.macrophytec.MACROPHYTES_ACTIVE);
}

// Every array the narrowing derives, as one list of values.
std::vector<Real> geometry(Model& m) {
  auto& geo = m.geomc;
  std::vector<Real> all;
  for (const auto* a : {&geo.LAYER_WIDTH, &geo.LAYER_BOTTOM_WIDTH, &geo.LAYER_AREA_FULL, &geo.LAYER_AREA,
                        &geo.SURFACE_WIDTH, &geo.CENTRE_DISTANCE, &geo.FACE_LAYER_THICKNESS, &geo.FACE_WIDTH,
                        &geo.FACE_AREA_FULL, &geo.BHR2, &geo.CELL_VOLUME, &geo.DEPTH_TO_LAYER_BOTTOM,
                        &geo.DEPTH_TO_LAYER_CENTRE}) {
    all.insert(all.end(), a->begin(), a->end());
  }
  all.insert(all.end(), geo.SURFACE_LAYER_MEAN_WIDTH.begin(), geo.SURFACE_LAYER_MEAN_WIDTH.end());
  for (int i = 1; i <= m.global.SEGMENT_COUNT; ++i) all.push_back(geo.KB(i));
  return all;
}

class Porosity : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                       testing::ScaledCase{.segments = 16, .layers = 8, .oxygen_and_algae = true,
                                                           .algal_groups = 1, .macrophytes = true});
    set_up(model);
  }
  void TearDown() override { model.units.close_all(); }
  testing::TempDir dir;
  Model model;
  static constexpr int SEGMENT = 9;
};

TEST_F(Porosity, WithoutPlantsTheGeometryIsBitForBitThatOfTheGridSetUp) {
  model.macrophytec.MACROPHYTE_CONCENTRATION.fill(0.0);
  const std::vector<Real> before = geometry(model);
  ASSERT_TRUE(POROSITY(model));
  const std::vector<Real> after = geometry(model);
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t n = 0; n < before.size(); ++n) ASSERT_EQ(before[n], after[n]) << "value " << n;
  for (const Real p : model.porosityc.CELL_POROSITY) ASSERT_EQ(p, 1.0);
}

TEST_F(Porosity, OneGroupAtATenthOfItsTissueDensityLeavesNineTenthsOfTheCellAndItsWidth) {
  auto& mc = model.macrophytec;
  const int kt = model.geomc.WATER_BODY_SURFACE_LAYER(1);
  const int k = kt + 1;
  ASSERT_LE(k, model.geomc.KB(SEGMENT));
  mc.MACROPHYTE_CONCENTRATION.fill(0.0);
  mc.MACROPHYTE_CONCENTRATION(k, SEGMENT, 1) = mc.MACROPHYTE_TISSUE_DENSITY(1) / 10.0;
  mc.MACROPHYTE_CONCENTRATION(kt, SEGMENT, 1) = mc.MACROPHYTE_TISSUE_DENSITY(1) / 20.0;
  ASSERT_TRUE(POROSITY(model));
  const auto& B0 = model.porosityc.INITIAL_LAYER_WIDTH;
  const auto& B = model.geomc.LAYER_WIDTH;
  EXPECT_DOUBLE_EQ(model.porosityc.CELL_POROSITY(k, SEGMENT), 0.9);
  EXPECT_DOUBLE_EQ(B(k, SEGMENT), 0.9 * B0(k, SEGMENT));
  // The layers from the surface down to KT take the surface column's porosity.
  for (int kk = model.geomc.KTI(SEGMENT); kk <= kt; ++kk) EXPECT_DOUBLE_EQ(B(kk, SEGMENT), 0.95 * B0(kk, SEGMENT));
  EXPECT_EQ(B(k + 1, SEGMENT), B0(k + 1, SEGMENT));
  // The cell volume follows the width, the plant volume is the cell's share.
  EXPECT_DOUBLE_EQ(model.geomc.CELL_VOLUME(k, SEGMENT),
                   0.9 * B0(k, SEGMENT) * model.geomc.H2(k, SEGMENT) * model.geomc.DLX(SEGMENT));
  EXPECT_DOUBLE_EQ(model.porosityc.MACROPHYTE_VOLUME(k, SEGMENT, 1), 0.1 * model.porosityc.POROSITY_CELL_VOLUME(k, SEGMENT));
  // The new level of the cells below the surface cell is narrowed as well,
  // so the end of the step keeps the narrowing.
  EXPECT_DOUBLE_EQ(model.geomc.LAYER_AREA_NEW(k, SEGMENT), 0.9 * B0(k, SEGMENT) * model.geomc.LAYER_HEIGHT(k, 1));
  EXPECT_EQ(model.geomc.BHR1(k, SEGMENT), model.geomc.BHR2(k, SEGMENT));
}

TEST_F(Porosity, ASecondCallLeavesTheGeometryAsTheFirstSetIt) {
  auto& C = model.macrophytec.MACROPHYTE_CONCENTRATION;
  for (Real& c : C) c = c > 0.0 ? 3000.0 : c;  // a dense stand wherever plants are
  ASSERT_TRUE(POROSITY(model));
  const std::vector<Real> first = geometry(model);
  // Once the reference volumes are kept (NIT > 0) a call repeats the grid bit
  // for bit; a second call at NIT = 0 takes the surface cell's reference
  // volume again from the narrowed area, which changes the plant volumes by
  // rounding only.
  model.global.NIT = 1;
  ASSERT_TRUE(POROSITY(model));
  std::vector<Real> again = geometry(model);
  ASSERT_EQ(again.size(), first.size());
  for (std::size_t n = 0; n < first.size(); ++n) ASSERT_EQ(again[n], first[n]) << "value " << n;
  model.global.NIT = 0;
  ASSERT_TRUE(POROSITY(model));
  again = geometry(model);
  for (std::size_t n = 0; n < first.size(); ++n) ASSERT_NEAR(again[n], first[n], 1e-12 * std::abs(first[n])) << n;
  EXPECT_LT(model.geomc.LAYER_WIDTH(model.geomc.KB(SEGMENT), SEGMENT),
            model.porosityc.INITIAL_LAYER_WIDTH(model.geomc.KB(SEGMENT), SEGMENT));
}

TEST_F(Porosity, ARestartedRunWithoutReferenceVolumesTakesThemAndNarrowsAsAFreshRun) {
  auto& C = model.macrophytec.MACROPHYTE_CONCENTRATION;
  for (Real& c : C) c = c > 0.0 ? 3000.0 : c;
  Model restarted;
  {
    testing::TempDir other;
    testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                       testing::ScaledCase{.segments = 16, .layers = 8, .oxygen_and_algae = true,
                                                           .algal_groups = 1, .macrophytes = true});
    set_up(restarted);
    restarted.units.close_all();
  }
  std::copy(C.begin(), C.end(), restarted.macrophytec.MACROPHYTE_CONCENTRATION.begin());
  restarted.global.NIT = 250;
  ASSERT_TRUE(POROSITY(restarted));
  ASSERT_TRUE(POROSITY(model));
  for (const Real b : restarted.geomc.LAYER_WIDTH) ASSERT_TRUE(std::isfinite(b));
  EXPECT_EQ(geometry(restarted), geometry(model));
}

TEST_F(Porosity, ACellThePlantsFillEndsTheRunNamingItAndLeavesTheWidths) {
  auto& mc = model.macrophytec;
  const int k = model.geomc.KB(SEGMENT);
  mc.MACROPHYTE_CONCENTRATION(k, SEGMENT, 1) = 1.5 * mc.MACROPHYTE_TISSUE_DENSITY(1);
  const std::vector<Real> before = geometry(model);
  EXPECT_FALSE(POROSITY(model));
  EXPECT_TRUE(model.global.FATAL_ERROR);
  EXPECT_EQ(model.global.END_MESSAGE, "Runtime error - see q5.err");
  EXPECT_EQ(geometry(model), before);
  model.units.close_all();
  const std::string errors = testing::read_text_file("q5.err");
  EXPECT_NE(errors.find("Macrophytes leave no water in a cell on day 121.000 at iteration 0"), std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Water body 1, segment " + std::to_string(SEGMENT) + ", layer " + std::to_string(k) +
                        ": porosity  -0.5000E+00"),
            std::string::npos)
      << errors;
}

}  // namespace
}  // namespace q5
