// The kinetic-flux sums: the mass each listed flux moves in the active cells
// of a water body, step by step, on the kinetics fixture (water body 1:
// branches 1 and 2, surface layer 2; water body 2: branch 3).
#include <gtest/gtest.h>

#include "kinetics/kinetic_flux_sums.hpp"
#include "kinetics/kinetics_branch_fixture.hpp"
#include "kinetics/wqconstituents.hpp"

namespace q5 {
namespace {

constexpr int LISTED = 5;
constexpr int OTHER = 7;

struct FluxCase : ::testing::Test {
  Model model;
  void SetUp() override {
    testing::make_kinetics_branch(model);
    auto& g = model.global;
    auto& geomc = model.geomc;
    g.DLT = 60.0;
    geomc.CUS(1) = 2, geomc.CUS(2) = 8, geomc.CUS(3) = 12;  // branch 2 starts one segment in
    geomc.WATER_BODY_SURFACE_LAYER(2) = 3;
    model.kinetic.KINETIC_FLUX.fill(1.0);  // 1 g/m3/s everywhere, every flux
    geomc.CELL_VOLUME(2, 4) = 10.0;
    model.main.KINETIC_FLUX_ACTIVE_COUNT(1) = 1;
    model.namesc.KINETIC_FLUX_ACTIVE_LIST(1, 1) = LISTED;
    model.main.KINETIC_FLUX_ACTIVE_COUNT(2) = 1;
    model.namesc.KINETIC_FLUX_ACTIVE_LIST(1, 2) = OTHER;
  }
  void sum_water_body(int jw) {
    model.global.JW = jw;
    model.global.KT = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
    KINETIC_FLUX_SUMS(model);
  }
  Real sum(int k, int i, int f) const { return model.kinetic.KINETIC_FLUX_CELL_SUMS(k, i, f); }
};

TEST_F(FluxCase, AddsRateTimesStepTimesVolumeInTheActiveCellsOfTheListedFluxesOnly) {
  sum_water_body(1);
  EXPECT_DOUBLE_EQ(sum(2, 4, LISTED), 600.0);  // 1 g/m3/s in 10 m3 over 60 s
  EXPECT_DOUBLE_EQ(sum(3, 4, LISTED), 60.0 * model.geomc.CELL_VOLUME(3, 4));
  EXPECT_DOUBLE_EQ(sum(4, 8, LISTED), 60.0 * model.geomc.CELL_VOLUME(4, 8));
  EXPECT_EQ(sum(1, 4, LISTED), 0.0);  // above the surface layer
  EXPECT_EQ(sum(5, 4, LISTED), 0.0);  // below the bottom layer
  EXPECT_EQ(sum(2, 7, LISTED), 0.0);  // upstream of the current upstream segment
  for (int k = 1; k <= model.global.LAYER_COUNT; ++k) {
    EXPECT_EQ(sum(k, testing::DRY_SEGMENT, LISTED), 0.0);  // bottom above the surface
    EXPECT_EQ(sum(k, 4, OTHER), 0.0);                      // not listed for water body 1
    EXPECT_EQ(sum(k, 12, LISTED), 0.0);                    // another water body
  }
}

TEST_F(FluxCase, HeldRatesAddOnEveryStepAndEachWaterBodyStartsAtItsOwnSurface) {
  for (int step = 0; step < 3; ++step) sum_water_body(1);
  EXPECT_DOUBLE_EQ(sum(2, 4, LISTED), 1800.0);
  sum_water_body(2);
  EXPECT_EQ(sum(2, 12, OTHER), 0.0);
  EXPECT_DOUBLE_EQ(sum(3, 12, OTHER), 60.0 * model.geomc.CELL_VOLUME(3, 12));
  EXPECT_DOUBLE_EQ(sum(4, 14, OTHER), 60.0 * model.geomc.CELL_VOLUME(4, 14));
}

TEST_F(FluxCase, WaterBodyWithNoListedFluxChangesNothing) {
  model.main.KINETIC_FLUX_ACTIVE_COUNT(1) = 0;
  sum_water_body(1);
  for (int f = 1; f <= model.kinetic.KINETIC_FLUX_CELL_SUMS.extent(3); ++f) {
    for (int k = 1; k <= model.global.LAYER_COUNT; ++k) EXPECT_EQ(sum(k, 4, f), 0.0);
  }
}

// The water-quality step sums the fluxes of the water bodies with flux output
// only, on steps without a kinetics update too.
TEST_F(FluxCase, WaterQualityStepSumsOnlyWaterBodiesWithFluxOutput) {
  model.logicc.EPIPHYTON_GROUP_ACTIVE(1, 1) = false;
  model.logicc.KINETICS_UPDATE_DUE = false;
  model.kinetic.ACTIVE_CONSTITUENT_COUNT = 0;
  model.logicc.FLUX_OUTPUT_ON(2) = true;
  WQCONSTITUENTS(model);
  WQCONSTITUENTS(model);
  EXPECT_DOUBLE_EQ(sum(3, 12, OTHER), 120.0 * model.geomc.CELL_VOLUME(3, 12));
  EXPECT_EQ(sum(2, 4, LISTED), 0.0);
}

}  // namespace
}  // namespace q5
