// The upstream end of a branch follows the surface: a reservoir whose bed
// rises upstream, filled from its deepest layer to the top of the grid and
// drained again, re-wets and dries its upstream segments with the branch
// budgets closed, the water of a segment that falls dry kept in the branch;
// a branch left without a segment deep enough stops the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "layers/layeraddsub.hpp"
#include "layers/reservoir_fixture.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::Reservoir;

// Heat and masses of the computational cells less what the branch budgets
// say entered with re-wetted segments: unchanged by any grid change.
struct Balance {
  Real heat, mass1, mass2;
};
Balance balance(const Reservoir& r) {
  const auto& kin = r.model.kinetic;
  return {r.heat() - r.model.surfhe.BRANCH_HEAT_CONTENT_SUM(1), r.mass(1) - kin.CMBRT(1, 1), r.mass(2) - kin.CMBRT(2, 1)};
}
void expect_closed(const Balance& before, const Reservoir& r, Real scale) {
  const Balance after = balance(r);
  EXPECT_NEAR(before.heat, after.heat, 1e-12 * scale);
  EXPECT_NEAR(before.mass1, after.mass1, 1e-12 * scale);
  EXPECT_NEAR(before.mass2, after.mass2, 1e-12 * scale);
}

// The bed rises upstream: segments 2..5 end at the bottom of layers 6..9.
void slope_the_bed(Reservoir& r) {
  for (int i = 1; i <= r.n + 2; ++i) r.set_bed(i, std::min(std::max(i, 2) + 4, r.m + 1));
}

TEST(UpstreamSegments, AFillingAndDrainingReservoirKeepsEveryBudgetClosed) {
  Reservoir r(4, 8);
  slope_the_bed(r);
  r.place_surface(9, 0.5);  // only the deepest segment holds water
  ASSERT_EQ(r.model.geomc.CUS(1), 5);
  r.stratify();
  const Real scale = r.dx * r.width * 8.0 * 20.0;
  int lowest_cus = 5, fallen_dry = 0;
  // Rise by 0.3 m a step to 0.4 m below the top of the grid, then fall back.
  const int steps = 25;
  for (int step = 0; step < 2 * steps; ++step) {
    const bool filling = step < steps;
    r.move_surface(filling ? -0.3 : 0.3);
    const Real water = r.volume();
    const Balance before = balance(r);
    const int cus_before = r.model.geomc.CUS(1);
    LAYERADDSUB(r.model);
    ASSERT_FALSE(r.model.global.FATAL_ERROR) << step;
    // Water is conserved: a segment that falls dry leaves its water to the
    // branch's remaining surface, and a re-wetted one takes its water from it.
    EXPECT_NEAR(water, r.volume(), 1e-12 * scale) << step;
    fallen_dry += std::max(r.model.geomc.CUS(1) - cus_before, 0);
    expect_closed(before, r, scale);
    // The surface stays within its layer while the level moves alike
    // everywhere (the water a segment leaves as it falls dry raises the
    // remaining segments).
    if (filling) {
      const Real z = r.model.geomc.Z(5);
      EXPECT_GT(z, -0.85) << step;
      EXPECT_LE(z, 0.6) << step;
    }
    lowest_cus = std::min(lowest_cus, r.model.geomc.CUS(1));
  }
  EXPECT_EQ(lowest_cus, 2);
  EXPECT_GE(fallen_dry, 2);
}

// Segment 3 re-wets as layer 7 is added: its cell, 0.9 m deep at the first
// segment's level, fills with water of the branch's surface, taken from the
// surface cells of segments 3..5 (alike in width and length) a third each,
// so that every level falls by 0.3 m alike; its temperature and
// concentrations are the surface cells' mixture, and nothing enters the
// branch budgets.
TEST(UpstreamSegments, ARewettedSegmentFillsFromTheBranchSurface) {
  Reservoir r(4, 8);
  slope_the_bed(r);
  r.place_surface(8, 0.0);  // segments 4 and 5 wet
  ASSERT_EQ(r.model.geomc.CUS(1), 4);
  r.stratify();
  // Epiphyton on the wet segments, and stale values left on segment 3 from
  // before it fell dry.
  auto& kin = r.model.kinetic;
  r.model.global.EPIPHYTON_GROUP_COUNT = 1;
  const auto epiphyton_mass = [&] {
    Real mass = 0.0;
    for (int i = r.model.geomc.CUS(1); i <= r.n + 1; ++i) {
      for (int k = r.kt(); k <= r.model.geomc.KB(i); ++k) mass += kin.EPIPHYTON_CELL_MASS(k, i, 1);
    }
    return mass;
  };
  for (int k = 2; k <= r.m + 1; ++k) {
    for (int i = 3; i <= 5; ++i) {
      kin.EPIPHYTON_AREAL_BIOMASS(k, i, 1) = 4.0;
      kin.EPIPHYTON_CELL_MASS(k, i, 1) = 4.0 * r.dx * 12.0;
      kin.EPIPHYTON_CONCENTRATION(k, i, 1) = 0.5;
    }
  }
  const Real epiphyton = epiphyton_mass();
  r.move_surface(-0.9);
  const Real water = r.volume();
  const Balance before = balance(r);
  LAYERADDSUB(r.model);
  ASSERT_EQ(r.kt(), 7);
  ASSERT_EQ(r.model.geomc.CUS(1), 3);
  // The re-wetted bed comes back bare: no epiphyton made, none left over.
  EXPECT_EQ(epiphyton_mass(), epiphyton);
  EXPECT_EQ(kin.EPIPHYTON_AREAL_BIOMASS(7, 3, 1), 0.0);
  EXPECT_EQ(kin.EPIPHYTON_CELL_MASS(7, 3, 1), 0.0);
  EXPECT_EQ(kin.EPIPHYTON_CONCENTRATION(7, 3, 1), 0.0);
  const auto& geo = r.model.geomc;
  for (int i = 3; i <= 5; ++i) EXPECT_NEAR(geo.Z(i), 0.4, 1e-12) << i;
  EXPECT_NEAR(geo.LAYER_AREA_NEW(7, 3) * r.dx, 0.6 * r.width * r.dx, 1e-9);
  // segments 4 and 5 keep their own surface water, which fills segment 3
  const Real t = 0.5 * (r.model.trans.T1(7, 4) + r.model.trans.T1(7, 5));
  EXPECT_NEAR(r.model.trans.T1(7, 3), t, 1e-12);
  EXPECT_NEAR(kin.CONCENTRATION_NEW(7, 3, 1), 0.5 * (kin.CONCENTRATION_NEW(7, 4, 1) + kin.CONCENTRATION_NEW(7, 5, 1)),
              1e-12);
  EXPECT_NEAR(water, r.volume(), 1e-12 * water);
  expect_closed(before, r, water * 20.0);
  EXPECT_EQ(r.model.surfhe.BRANCH_HEAT_CONTENT_SUM(1), 0.0);
  EXPECT_EQ(kin.CMBRT(1, 1), 0.0);
}

// Segment 3 (bed at the bottom of layer 7) falls dry as layer 7 merges into
// layer 8: the 0.3 m of water it keeps above its bed, with its heat,
// constituents and kinetic source, spreads over the surface cells of
// segments 4 and 5, alike in width and length, which take half each: their
// surfaces rise from 0.3 m to 0.45 m above the top of layer 8, and no
// segment takes it all. The external source of the step stays in the
// integrated masses.
TEST(UpstreamSegments, ADryingSegmentsWaterHeatAndMassSpreadOverTheBranch) {
  Reservoir r(4, 8);
  slope_the_bed(r);
  r.place_surface(7, 0.0);  // segments 3..5 wet
  r.stratify();
  auto& kin = r.model.kinetic;
  kin.KINETIC_SOURCE_SINK(7, 3, 1) = 1e-4;       // g/m3/s
  kin.CONSTITUENT_SOURCE_SINK(7, 3, 1) = 2e-2;   // g/s
  r.move_surface(0.7);
  const Real water = r.volume();
  LAYERADDSUB(r.model);
  const auto& geo = r.model.geomc;
  ASSERT_EQ(r.kt(), 8);
  ASSERT_EQ(geo.CUS(1), 4);
  EXPECT_NEAR(r.volume(), water, 1e-12 * water);
  for (int i : {4, 5}) {
    EXPECT_NEAR(geo.Z(i), -0.45, 1e-12) << i;
    EXPECT_EQ(geo.KTI(i), 7) << i;
    EXPECT_NEAR(geo.LAYER_AREA_NEW(8, i), 1.45 * r.width, 1e-12) << i;
    EXPECT_NEAR(geo.H1(8, i), 1.45, 1e-12) << i;
  }
  EXPECT_DOUBLE_EQ(geo.Z(3), geo.Z(4));
  // segment 4: 0.3 m of layer 7 over the full layer 8, and half of the 0.3 m
  // segment 3 kept in layer 7
  EXPECT_NEAR(r.model.trans.T1(8, 4), (0.3 * 8.9 + 7.4 + 0.15 * 8.8) / 1.45, 1e-12);
  EXPECT_NEAR(kin.CONCENTRATION_NEW(8, 4, 1), (0.3 * 10.1 + 10.4 + 0.15 * 10.1) / 1.45, 1e-12);
  EXPECT_NEAR(kin.CONCENTRATION_NEW(8, 4, 2), (0.3 * 0.56 + 0.64 + 0.15 * 0.42) / 1.45, 1e-12);
  EXPECT_NEAR(kin.KINETIC_SOURCE_SINK(8, 4, 1), 1e-4 * 0.15 / 1.45, 1e-18);
  EXPECT_NEAR(kin.KINETIC_SOURCE_SINK(8, 5, 1), 1e-4 * 0.15 / 1.45, 1e-18);
  EXPECT_NEAR(kin.CMBRT(1, 1), 2e-2 * r.model.global.DLT, 1e-12);
  EXPECT_EQ(r.model.surfhe.BRANCH_HEAT_CONTENT_SUM(1), 0.0);
  EXPECT_EQ(r.model.trans.T1(8, 3), 0.0);
  EXPECT_EQ(kin.CONCENTRATION_NEW(8, 3, 2), 0.0);
  EXPECT_EQ(r.model.main.U(8, 3), 0.0);
}

TEST(UpstreamSegments, ABranchWithoutASegmentDeepEnoughStopsTheRun) {
  testing::TempDir dir;
  Reservoir r(2, 6);
  r.set_bed(2, 5);
  r.set_bed(3, 3);
  r.set_bed(4, 3);
  r.place_surface(3, 0.7);
  auto& g = r.model.global;
  g.ERROR_FILE_UNIT = 61;
  r.model.units.open_text(g.ERROR_FILE_UNIT, dir.file("q5.err"), io::Status::Replace);
  LAYERADDSUB(r.model);
  r.model.units.close(g.ERROR_FILE_UNIT);
  EXPECT_TRUE(g.FATAL_ERROR);
  EXPECT_EQ(g.END_MESSAGE, Text<72>("Runtime error - see q5.err"));
  EXPECT_EQ(r.model.geomc.CUS(1), 2);
  EXPECT_EQ(testing::read_text_file(dir.file("q5.err")),
            "Fatal error - insufficient segments in branch 1\n"
            "Julian day = 120.50 at iteration 7 with water surface layer = 4\n"
            "Minimum water surface located at segment 2 with bottom layer at 5\n");
}

}  // namespace
}  // namespace q5
