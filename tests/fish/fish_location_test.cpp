// The location update after a move: reflections at the banks, the water
// surface (also where it stands layers above the water body's surface
// layer), the bed and the ends, the exits through a lateral outflow and the
// downstream end, moves over several segments, the end of a branch that
// leads nowhere, the entry into the branch that receives another, a fish
// whose segment has fallen dry, and a position that is not a number.
#include <gtest/gtest.h>

#include <cmath>

#include "core/run_stop.hpp"
#include "fish/particle_fixture.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::FishInput;
using testing::ParticleCase;
using testing::particle_input;
using testing::read_text_file;

// Reflection coefficients XREFL, YREFL, ZBOTREFL, ZSURREFL.
void reflections(FISHY& f, Real x, Real y, Real zb, Real zs) { f.XREFL = x, f.YREFL = y, f.ZBOTREFL = zb, f.ZSURREFL = zs; }

TEST(FishLocation, AFishCrossingABankEndsATenthOfTheWidthInsideIt) {
  struct Case {
    Real y, v, expected;
  };
  // a 20 m cell, YREFL 0.1; water leaving sideways does not reflect at the left bank differently
  const Case cases[] = {{-1.0, 0.0, 2.0}, {21.0, 0.0, 18.0}, {-1.0, 0.01, 2.0}, {21.0, -0.01, 18.0}, {-3.0, -0.01, 2.0},
                        {7.0, 0.0, 7.0}};
  for (const auto& c : cases) {
    ParticleCase p(particle_input(), 1, 3, 3, 100.0, 1.0, 20.0);
    reflections(p.f, 0.5, 0.1, 0.5, 0.5);
    p.place(3, 3, 50.0, c.y, 0.5);
    p.f.LATERAL_FLOW_VELOCITY = c.v;
    update_fish_location(p.model);
    EXPECT_DOUBLE_EQ(p.f.FYLOC, c.expected) << c.y << " " << c.v;
    EXPECT_EQ(p.f.FISH_STATUS, 0.0);
  }
}

TEST(FishLocation, AFishRisingAboveTheWaterSurfaceIsReflectedIntoTheWetPartOfTheSurfaceLayer) {
  ParticleCase p(particle_input(), 1, 3, 3, 100.0, 2.0, 10.0);
  reflections(p.f, 0.5, 0.5, 0.5, 0.2);
  p.model.geomc.Z(3) = 0.5;  // 1.5 m of the 2 m surface layer wet
  p.place(3, 3, 50.0, 5.0, -1.8);  // 0.3 m above the water surface
  update_fish_location(p.model);
  EXPECT_EQ(p.f.FKMP, 2);
  EXPECT_DOUBLE_EQ(2.0 - p.f.FZLOC, 1.2);  // 1.2 m above the bottom of the surface layer
  p.place(3, 3, 50.0, 5.0, -0.5);          // risen 0.5 m into the surface layer
  update_fish_location(p.model);
  EXPECT_EQ(p.f.FKMP, 2);
  EXPECT_DOUBLE_EQ(p.f.FZLOC, 1.5);
  p.place(3, 4, 50.0, 5.0, 2.5);  // below the bed of the bottom layer
  update_fish_location(p.model);
  EXPECT_EQ(p.f.FKMP, 4);
  EXPECT_DOUBLE_EQ(p.f.FZLOC, 1.0);  // ZBOTREFL 0.5 of the layer above the bed
  p.close_and_check_debug_file("");
}

// Where a segment's water stands above the top of the water body's surface
// layer, its surface lies in a layer above, Z (negative) below that top: a
// fish in that layer above the surface is reflected below it, however many
// full layers lie between that layer and the surface layer.
TEST(FishLocation, AFishAboveASurfaceStandingLayersAboveTheWaterBodysSurfaceLayerIsReflectedBelowIt) {
  struct Case {
    Int surface_layer;  // of the water body
    Real z, expected_z;
    Int expected_k;
  };
  // layers of 1 m; the surface 0.6 m below the top of layer 2 (ZSURREFL 0.2)
  const Case cases[] = {
      {3, 0.3, 0.4, 3},  // one layer above the surface layer
      {3, 0.8, 0.8, 2},  // below the surface already
      {4, 0.3, 0.4, 3},  // two layers above: the full layer 3 between
      {4, 0.8, 0.8, 2},
  };
  for (const auto& c : cases) {
    ParticleCase p(particle_input(), 1, 3, 5, 100.0, 1.0, 10.0);
    reflections(p.f, 0.5, 0.5, 0.5, 0.2);
    p.model.geomc.WATER_BODY_SURFACE_LAYER(1) = c.surface_layer;
    p.model.geomc.Z(3) = 0.6 - 1.0 - (c.surface_layer - 3);
    p.place(3, 2, 50.0, 5.0, c.z);
    update_fish_location(p.model);
    EXPECT_EQ(p.f.FKMP, c.expected_k) << c.surface_layer << " " << c.z;
    EXPECT_NEAR(p.f.FZLOC, c.expected_z, 1e-12) << c.surface_layer << " " << c.z;
    p.close_and_check_debug_file("");
  }
}

TEST(FishLocation, ALateralOutflowAndTheDownstreamEndOfTheBoundaryBranchTakeTheFishOut) {
  {
    ParticleCase p;
    p.place(3, 3, 50.0, 11.0, 0.5);
    p.f.LATERAL_FLOW_VELOCITY = 0.01;
    update_fish_location(p.model);
    EXPECT_EQ(p.f.FISH_STATUS, 1.0);
    EXPECT_EQ(p.f.FISHES(1, FISH_EXIT_DAY), 121.25);
    EXPECT_EQ(p.f.FISHES(1, FISH_EXIT_DAYS_FROM_DELAY), 121.25 - 400.0);
    EXPECT_EQ(p.f.FISHES(1, FISH_EXIT_CODE), 1.0);
    EXPECT_EQ(p.f.FYLOC, 11.0);  // the rest of the update is skipped
  }
  {
    ParticleCase p;
    p.place(4, 3, 120.0, 5.0, 0.5);
    p.f.FISHHV(5) = 0.01;
    update_fish_location(p.model);
    EXPECT_EQ(p.f.FISH_STATUS, 1.0);
    EXPECT_EQ(p.f.FISHES(1, FISH_EXIT_CODE), 2.0);
    EXPECT_EQ(p.f.FISHES(1, FISH_EXIT_DAY), 121.25);
    EXPECT_EQ(p.f.FIMP, 4);
    p.close_and_check_debug_file("\nFish left the system on day   121.250  thru Branch      1 at the downstream end\n");
  }
}

TEST(FishLocation, ClosedEndsReflectTheFish) {
  struct Case {
    Int i;
    Real x, u, expected;
  };
  // XREFL 0.2 of the 100 m segment: the upstream end, the downstream end against no flow
  const Case cases[] = {{2, -5.0, 0.0, 20.0}, {4, 130.0, 0.0, 80.0}, {4, 130.0, -0.01, 80.0}};
  for (const auto& c : cases) {
    ParticleCase p;
    reflections(p.f, 0.2, 0.5, 0.5, 0.5);
    p.place(c.i, 3, c.x, 5.0, 0.5);
    p.f.FISHHV(5) = c.u;
    update_fish_location(p.model);
    EXPECT_EQ(p.f.FIMP, c.i);
    EXPECT_DOUBLE_EQ(p.f.FXLOC, c.expected);
    EXPECT_EQ(p.f.FISH_STATUS, 0.0);
  }
}

TEST(FishLocation, AMoveOverTwoSegmentsArrivesAndReportsTheExtraPass) {
  ParticleCase p;
  p.place(2, 3, 250.0, 5.0, 0.5);
  update_fish_location(p.model);
  EXPECT_EQ(p.f.FIMP, 4);
  EXPECT_DOUBLE_EQ(p.f.FXLOC, 50.0);
  p.model.units.close_all();
  const std::string report = read_text_file("finalfish.dat");
  EXPECT_EQ(report.rfind("Possible Error - looping GOTO10 - Set DNBP to Proper Branch\n", 0), 0u) << report;
  EXPECT_EQ(report.find("Possible Error", 1), std::string::npos);
  EXPECT_NE(report.find(" JDAY= 121.25  FN,FIMP,FKMP: 1 3 3\n"), std::string::npos) << report;
  p.place(4, 3, -250.0, 5.0, 0.5);  // upstream over two segments needs no report
  update_fish_location(p.model);
  EXPECT_EQ(p.f.FIMP, 2);
  EXPECT_DOUBLE_EQ(p.f.FXLOC, 50.0);
}

TEST(FishLocation, TheEndOfABranchThatLeadsNowhereIsReportedOnceAndClosed) {
  FishInput in = particle_input();
  ParticleCase p(in, 2);
  reflections(p.f, 0.1, 0.5, 0.5, 0.5);
  const Int ds2 = p.model.geomc.DS(2);
  p.place(ds2, 3, 105.0, 5.0, 0.5, 2);
  p.f.FISHHV(5) = 0.01;
  update_fish_location(p.model);
  EXPECT_EQ(p.f.FIMP, ds2);
  EXPECT_DOUBLE_EQ(p.f.FXLOC, 90.0);
  EXPECT_EQ(p.f.FISH_STATUS, 0.0);
  p.model.units.close_all();
  const std::string report = read_text_file("finalfish.dat");
  EXPECT_EQ(report.rfind("Possible Error - looping GOTO10 - Set DNBP to Proper Branch\n", 0), 0u) << report;
  EXPECT_EQ(report.find("Possible Error", 1), std::string::npos) << report;
}

TEST(FishLocation, AFishPassingTheEndOfATributaryEntersTheReceivingSegmentFromItsBank) {
  struct Case {
    Real receiving, joining;  // orientations: 1.0 after 0.5 joins from the right
    Real x, y;
  };
  // 3 m beyond the end, a quarter of the way across the 20 m cell
  const Case cases[] = {{0.5, 1.0, 25.0, 17.0}, {1.0, 0.5, 75.0, 3.0}};
  for (const auto& c : cases) {
    testing::TempDir dir;
    testing::FishGrid grid(2, 3, 3, 100.0, 1.0, 20.0);
    auto& geo = grid.model.geomc;
    geo.DOWNSTREAM_HEAD_SEGMENT(2) = 3;
    geo.SEGMENT_ORIENTATION(3) = c.receiving;
    geo.SEGMENT_ORIENTATION(geo.DS(2)) = c.joining;
    for (int i = 1; i <= grid.model.global.SEGMENT_COUNT; ++i) geo.KTI(i) = 2;
    write_fish_input(particle_input());
    FISH(grid.model);
    auto& f = grid.model.fishy;
    f.FISH_NUMBER = 1, f.FIMP = geo.DS(2), f.FKMP = 3, f.FXLOC = 103.0, f.FYLOC = 5.0, f.FZLOC = 0.5, f.FNBP = 2;
    f.JR = 1, f.KTWBF = 2;
    f.SIMPLE_JUNCTION_CROSSING = true;  // the receiving segment as an ordinary one
    update_fish_location(grid.model);
    EXPECT_EQ(f.FIMP, 3);
    EXPECT_EQ(f.FNBP, 1);
    EXPECT_DOUBLE_EQ(f.FXLOC, c.x) << c.receiving;
    EXPECT_DOUBLE_EQ(f.FYLOC, c.y) << c.receiving;
    grid.model.units.close_all();
  }
}

// The water has fallen to the top of layer 3 (0.2 m below it in segment 3)
// and the branch's upstream end has moved from segment 2 to 3, whose cells
// are 6 m wide; XREFL 0.2, YREFL 0.1, ZBOTREFL and ZSURREFL 0.5.
void dry_the_first_segment(Model& model) {
  auto& geo = model.geomc;
  geo.CUS(1) = 3;
  geo.WATER_BODY_SURFACE_LAYER(1) = 3;
  for (Int i = 3; i <= 4; ++i) geo.KTI(i) = 3;
  geo.Z(3) = 0.2;
  for (Int k = 2; k <= 4; ++k) geo.LAYER_WIDTH(k, 3) = 6.0;
}

TEST(FishLocation, AFishWhoseSegmentHasFallenDryGoesIntoTheWaterColumnOfTheBranchsFirstSegment) {
  struct Case {
    const char* name;
    Int i, k;
    Real z;
    Int bed;  // bottom layer of segment 3
    Int expected_i, expected_k;
    Real expected_x, expected_z;
  };
  const Case cases[] = {
      {"under the water", 2, 4, 0.5, 4, 3, 4, 20.0, 0.5},
      {"in the layer the water has left", 2, 2, 0.3, 4, 3, 3, 20.0, 0.3},
      {"above the water surface", 2, 3, 0.1, 4, 3, 3, 20.0, 0.7},  // reflected: 0.5 of the layer below the surface
      {"below the new segment's bed", 2, 4, 0.5, 3, 3, 3, 20.0, 0.5},
      {"in an active segment", 4, 4, 0.5, 4, 4, 4, 50.0, 0.5},
  };
  for (const auto& c : cases) {
    ParticleCase p;
    reflections(p.f, 0.2, 0.1, 0.5, 0.5);
    dry_the_first_segment(p.model);
    if (c.bed != 4) p.grid.set_bed(3, c.bed);
    for (Int k = 2; k <= c.bed; ++k) p.model.geomc.LAYER_WIDTH(k, 3) = 6.0;
    p.place(c.i, c.k, 50.0, 8.0, c.z);
    return_to_active_segment(p.model);
    EXPECT_EQ(p.f.FIMP, c.expected_i) << c.name;
    EXPECT_EQ(p.f.FKMP, c.expected_k) << c.name;
    EXPECT_DOUBLE_EQ(p.f.FXLOC, c.expected_x) << c.name;
    EXPECT_DOUBLE_EQ(p.f.FZLOC, c.expected_z) << c.name;
    EXPECT_DOUBLE_EQ(p.f.FYLOC, c.i == 2 ? 5.4 : 8.0) << c.name;  // inside the narrower banks
    p.close_and_check_debug_file("");
  }
}

// A tributary's end enters the receiving branch at its first segment, 2,
// which has fallen dry: the fish goes on into the branch's current first
// segment.
TEST(FishLocation, AFishEnteringAReceivingBranchWhereItHasFallenDryGoesOnIntoItsFirstSegment) {
  testing::TempDir dir;
  testing::FishGrid grid(2, 3, 3, 100.0, 1.0, 10.0);
  auto& geo = grid.model.geomc;
  geo.DOWNSTREAM_HEAD_SEGMENT(2) = 2;
  geo.SEGMENT_ORIENTATION(2) = 0.5;
  geo.SEGMENT_ORIENTATION(geo.DS(2)) = 1.0;  // from the right
  for (int i = 1; i <= grid.model.global.SEGMENT_COUNT; ++i) geo.KTI(i) = 2;
  write_fish_input(particle_input());
  FISH(grid.model);
  auto& f = grid.model.fishy;
  reflections(f, 0.2, 0.1, 0.5, 0.5);
  dry_the_first_segment(grid.model);
  f.FISH_NUMBER = 1, f.FIMP = geo.DS(2), f.FKMP = 4, f.FXLOC = 103.0, f.FYLOC = 5.0, f.FZLOC = 0.5, f.FNBP = 2;
  f.JR = 1, f.KTWBF = 3;
  f.SIMPLE_JUNCTION_CROSSING = true;
  update_fish_location(grid.model);
  EXPECT_EQ(f.FIMP, 3);
  EXPECT_EQ(f.FNBP, 1);
  EXPECT_EQ(f.FKMP, 4);
  EXPECT_DOUBLE_EQ(f.FXLOC, 20.0);
  EXPECT_DOUBLE_EQ(f.FZLOC, 0.5);
  grid.model.units.close_all();
}

TEST(FishLocation, APositionThatIsNotANumberStopsTheRunNamingTheFish) {
  ParticleCase p;
  p.place(3, 3, std::nan(""), 5.0, 0.5, 1, 1);
  try {
    update_fish_location(p.model);
    ADD_FAILURE();
  } catch (const RunStop& e) {
    EXPECT_EQ(std::string(e.what()), "ERROR: Fish position is not a finite number\n JDAY= 121.25  FN,FIMP,FKMP: 1 3 3");
  }
}

}  // namespace
}  // namespace q5
