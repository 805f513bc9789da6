// Placement of inflow slots over the layers of their segment: by density,
// between two elevations and over the whole column; the distributed
// tributary; the inflow momentum.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sources_sinks/column_fixture.hpp"
#include "sources_sinks/inflow_placement.hpp"
#include "state/density.hpp"

namespace q5 {
namespace {

// Temperatures of layers 2-5 of the placement column: a warm surface over
// colder water, so that the density rises layer by layer.
constexpr double LAYER_TEMPERATURE[] = {0.0, 0.0, 20.0, 15.0, 10.0, 6.0, 0.0};

struct PlacementCase {
  std::string name;
  std::string rule;  // "density", "specify" or "column"
  double flow;       // m3/s over a step of 100 s
  double temperature;
  double dissolved_solids;
  double top_elevation, bottom_elevation;
  int top, bottom;
  std::vector<double> fractions;  // layers 2..5
};

// Cell volumes 1000, 800, 600, 400 m3; areas 10, 8, 6, 4 m2.
const PlacementCase kCases[] = {
    {"LighterSmallStaysInTheSurfaceLayer", "density", 1.0, 25.0, 0.0, 0, 0, 2, 2, {1, 0, 0, 0}},
    // 800 m3: the surface cell takes half its volume (500 m3), the rest goes below
    {"LighterLargeSpillsBelowTheSurfaceLayer", "density", 8.0, 25.0, 0.0, 0, 0, 2, 3, {0.625, 0.375, 0, 0}},
    // 12 C lies between layers 3 and 4: starts in layer 4 (300 m3), the rest above
    {"IntermediateStartsAtEqualDensityAndRises", "density", 5.0, 12.0, 0.0, 0, 0, 3, 4, {0, 0.4, 0.6, 0}},
    {"DenserThanEveryLayerEntersTheBottom", "density", 1.0, 4.0, 500.0, 0, 0, 5, 5, {0, 0, 0, 1}},
    // 10000 m3: half of every cell from layer 4 up, then layer 5, the rest at the surface
    {"VeryLargeFillsTheColumnAndLeavesTheRestAtTheSurface", "density", 100.0, 12.0, 0.0, 0, 0, 2, 5,
     {0.91, 0.04, 0.03, 0.02}},
    {"ZeroFlowGoesWholeToTheStartLayer", "density", 0.0, 12.0, 0.0, 0, 0, 4, 4, {0, 0, 1, 0}},
    {"NegativeFlowGoesWholeToTheStartLayer", "density", -3.0, 12.0, 0.0, 0, 0, 4, 4, {0, 0, 1, 0}},
    {"SpecifyAboveTheSurfaceEntersTheSurfaceLayer", "specify", 2.0, 15.0, 0.0, 110.0, 108.0, 2, 2, {1, 0, 0, 0}},
    {"SpecifyBelowTheBottomEndsAtTheBottomLayer", "specify", 2.0, 15.0, 0.0, 102.5, 90.0, 4, 5, {0, 0, 0.6, 0.4}},
    {"SpecifyWithinTheColumnByArea", "specify", 2.0, 15.0, 0.0, 104.5, 102.5, 2, 4,
     {10.0 / 24, 8.0 / 24, 6.0 / 24, 0}},
    // wholly below the bed (refused at set-up): the searches stop in the water column
    {"SpecifyBelowTheBedStaysInTheColumn", "specify", 2.0, 15.0, 0.0, 95.0, 90.0, 5, 5, {0, 0, 0, 1}},
    {"AnyOtherWordSpreadsOverTheWholeColumn", "column", 2.0, 15.0, 0.0, 0, 0, 2, 5,
     {10.0 / 28, 8.0 / 28, 6.0 / 28, 4.0 / 28}},
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, FractionsLayersAndCellFlows) {
  const PlacementCase& c = GetParam();
  testing::SetupCounts counts;
  counts.tributaries = 1;
  testing::ColumnModel column(counts);
  Model& m = column.model;
  auto& st = m.structures;
  const int i = 3;
  column.at_branch(1);
  for (int k = 2; k <= 5; ++k) {
    m.main.T2(k, i) = LAYER_TEMPERATURE[k];
    m.main.WATER_DENSITY(k, i) = DENSITY(m, LAYER_TEMPERATURE[k], 0.0, 0.0);
  }
  st.TRIBUTARY_COUNT_THIS_STEP = 1;
  st.TRIBUTARY_BRANCH(1) = 1;
  st.ITR(1) = i;
  st.QTR(1) = c.flow;
  st.TTR(1) = c.temperature;
  st.CTR(1, 1) = c.dissolved_solids;
  st.TRIBUTARY_PLACEMENT_BY_DENSITY(1) = c.rule == "density";
  st.TRIBUTARY_PLACEMENT_SPECIFIED(1) = c.rule == "specify";
  st.TRIBUTARY_TOP_ELEVATION(1) = c.top_elevation;
  st.TRIBUTARY_BOTTOM_ELEVATION(1) = c.bottom_elevation;
  for (int k = 1; k <= 6; ++k) st.TRIBUTARY_LAYER_FRACTION(k, 1) = 7.0;  // stale values of an earlier step

  place_tributary_slots(m);

  EXPECT_EQ(st.TRIBUTARY_TOP_LAYER(1), c.top);
  EXPECT_EQ(st.TRIBUTARY_BOTTOM_LAYER(1), c.bottom);
  double sum = 0.0;
  for (int k = 2; k <= 5; ++k) {
    EXPECT_NEAR(st.TRIBUTARY_LAYER_FRACTION(k, 1), c.fractions[k - 2], 1e-12) << "layer " << k;
    EXPECT_NEAR(m.main.CELL_SOURCE_FLOW(k, i), c.flow * c.fractions[k - 2], 1e-12) << "layer " << k;
    sum += st.TRIBUTARY_LAYER_FRACTION(k, 1);
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
  for (int k = 2; k <= 5; ++k) EXPECT_EQ(m.main.CELL_SOURCE_FLOW(k, i + 1), 0.0);
}

INSTANTIATE_TEST_SUITE_P(InflowSlots, Placement, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// A slot upstream of the branch's first active segment enters that segment;
// slots of other branches are left alone.
TEST(Placement, SlotUpstreamOfTheActiveBranchEntersItsFirstSegment) {
  testing::SetupCounts counts;
  counts.tributaries = 2;
  testing::ColumnModel column(counts);
  Model& m = column.model;
  auto& st = m.structures;
  m.geomc.CUS(1) = 4;
  st.TRIBUTARY_COUNT_THIS_STEP = 2;
  st.ITR(1) = 2;
  st.TRIBUTARY_BRANCH(1) = 1;
  st.QTR(1) = 2.8;
  st.ITR(2) = 8;
  st.TRIBUTARY_BRANCH(2) = 2;
  st.QTR(2) = 5.0;
  column.at_branch(1);
  place_tributary_slots(m);
  double into_four = 0.0;
  for (int k = 2; k <= 5; ++k) {
    EXPECT_EQ(m.main.CELL_SOURCE_FLOW(k, 2), 0.0);
    into_four += m.main.CELL_SOURCE_FLOW(k, 4);
    EXPECT_EQ(m.main.CELL_SOURCE_FLOW(k, 8), 0.0);
  }
  EXPECT_NEAR(into_four, 2.8, 1e-12);
  EXPECT_NEAR(m.main.CELL_SOURCE_FLOW(2, 4), 2.8 * 10.0 / 28.0, 1e-12);
}

TEST(DistributedTributary, EntersTheSurfaceCellsByTheirSurfaceArea) {
  testing::ColumnModel column;
  Model& m = column.model;
  m.geomc.SURFACE_WIDTH(2, 3) = 30.0;  // segment 3 three times as wide at the surface
  m.geomc.DLX(5) = 200.0;              // segment 5 twice as long
  m.tvdc.QDTR(1) = 7.0;
  column.at_branch(1);
  place_distributed_tributary(m);
  // surface areas 1000, 3000, 1000, 2000 m2 of segments 2-5
  const double expected[] = {1.0, 3.0, 1.0, 2.0};
  for (int i = 2; i <= 5; ++i) {
    EXPECT_NEAR(m.tvdc.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW(i), expected[i - 2], 1e-12);
    EXPECT_NEAR(m.main.CELL_SOURCE_FLOW(2, i), expected[i - 2], 1e-12);
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(m.main.CELL_SOURCE_FLOW(k, i), 0.0);
  }
}

TEST(InflowMomentum, AbsoluteSlotFlowOverTheFaceLayers) {
  testing::SetupCounts counts;
  counts.tributaries = 1;
  testing::ColumnModel column(counts);
  Model& m = column.model;
  auto& st = m.structures;
  st.TRIBUTARY_COUNT_THIS_STEP = 1;
  st.ITR(1) = 3;
  st.TRIBUTARY_BRANCH(1) = 1;
  st.QTR(1) = -4.0;
  m.geomc.FACE_BOTTOM_LAYER(3) = 4;
  const double fraction[] = {0.0, 0.0, 0.5, 0.25, 0.125, 0.125, 0.0};
  for (int k = 1; k <= 6; ++k) st.TRIBUTARY_LAYER_FRACTION(k, 1) = fraction[k];
  add_inflow_momentum(m);
  for (int k = 1; k <= 6; ++k) {
    const double expected = k >= 2 && k <= 4 ? 4.0 * fraction[k] : 0.0;
    EXPECT_DOUBLE_EQ(m.main.LATERAL_INFLOW_MOMENTUM(k, 3), expected) << k;
  }
}

}  // namespace
}  // namespace q5
