// A water layer added under a sunken bed: when it is due, what the grid
// looks like afterwards (the grid the set-up builds for the new bottom
// layers and the lowered surface, rectangular and trapezoidal), that the
// water volume stays, and the window constituent's column shift.
//
// Grid: two water bodies of one branch each, 2..5 and 8..11 (end segments
// 1, 6, 7, 12), 8 layers of 1 m over a bed at 100 m, widths narrowing from
// 12 m in layer 2 to 6 m in layer 5 (the bottom layer); segment lengths
// 90, 100, ... m; water at 105.5 m, half a metre into layer 2.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "init/support/grid_fixture.hpp"
#include "io/units.hpp"
#include "sediment/tesk_arrays.hpp"
#include "sediment/tesk_processes.hpp"
#include "state/model.hpp"
#include "state/views/named_views.hpp"
#include "support/temp_dir.hpp"
#include "transport/transport_work.hpp"

namespace q5 {
namespace {

using testing::GridFixture;

constexpr int kSegments = 12;
constexpr int kLayers = 8;
const std::vector<double> kWidths = {0, 12, 10, 8, 6, 0, 0, 0};

// The grid with the beds of `deeper` segments one layer lower (width 6 m in
// layer 6) and the water at `level`.
std::unique_ptr<GridFixture> grid(bool trapezoidal_1, bool trapezoidal_2, double level,
                                  const std::vector<int>& deeper = {}, int deepest = 0) {
  auto f = std::make_unique<GridFixture>(
      kSegments, kLayers,
      std::vector<testing::GridWaterBody>{{1, 1, 100.0, 1, trapezoidal_1}, {2, 2, 100.0, 2, trapezoidal_2}},
      std::vector<testing::GridBranch>{{2, 5}, {8, 11}});
  f->widths(1, kSegments, kWidths);
  for (int i : deeper) f->widths(i, {0, 12, 10, 8, 6, 6, 0, 0});
  if (deepest > 0) f->widths(deepest, {0, 12, 10, 8, 6, 6, 6, 0});
  for (int i = 1; i <= kSegments; ++i) f->model.geomc.DLX(i) = 80.0 + 10.0 * i;
  f->level(level);
  f->build();
  return f;
}

// The grid with the bed model on, #12 = 0.5, every bed 2 m thick.
struct BedGrid {
  testing::TempDir dir;
  std::unique_ptr<GridFixture> f;
  Model& model;
  BedGrid(bool trapezoidal_1 = false, bool trapezoidal_2 = false, int deepest = 0)
      : f(grid(trapezoidal_1, trapezoidal_2, 105.5, {}, deepest)), model(f->model) {
    associate_named_views(model);
    TRANSPORT(model);
    auto& t = model.teskvars;
    t.TESK_ON = t.TESK_INPUT_PRESENT = t.TESK_ACTIVE = t.TESK_BED_MODEL_ON = true;
    t.LAYER_ADDITION_FRACTION = 0.5;
    t.INITIAL_SEDIMENT_LAYER_THICKNESS = 2.0;
    t.INITIAL_BED_POROSITY = 0.8;
    create_bed_model_state(model);
    model.global.JDAY = 121.5;
    model.units.open_text(TESKVARS::TESK_LOG_FILE_UNIT, "TESKLogFile.opt", io::Status::Replace);
    model.units.open_text(model.global.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
  }
  std::string closed_file(int unit, const char* name) {
    model.units.close(unit);
    return testing::read_text_file(name);
  }
};

// Water under the surface (m3): the active cells of the computational segments.
double water_volume(const Model& model) {
  const auto& geo = model.geomc;
  double volume = 0.0;
  for (int jw = 1; jw <= 2; ++jw) {
    const int kt = geo.WATER_BODY_SURFACE_LAYER(jw);
    for (int i = geo.US(jw); i <= geo.DS(jw); ++i)
      for (int k = kt; k <= geo.KB(i); ++k) volume += geo.CELL_VOLUME(k, i);
  }
  return volume;
}

TEST(BedLayerAddition, ALayerIsDueOnlyWhenTheBedHasSunkByMoreThanTheFraction) {
  struct Case {
    const char* what;
    double change;
    int layers_added;
    double change_after;
  };
  const Case cases[] = {
      {"sunk by half the layer", -0.5, 0, -0.5},
      {"sunk by a little more", -0.5000001, 1, 0.4999999},
      {"raised by settling", 0.6, 0, 0.6},
  };
  for (const auto& c : cases) {
    BedGrid b;
    auto& t = b.model.teskvars;
    t.BOTTOM_LAYER_BED_CHANGE(3) = c.change;
    TESK_BED_LAYER_UPDATE_ENTRY(b.model);
    EXPECT_EQ(b.model.geomc.KB(3), 5 + c.layers_added) << c.what;
    EXPECT_EQ(t.BED_LAYER_ADDED(3), c.layers_added == 1) << c.what;
    EXPECT_NEAR(t.BOTTOM_LAYER_BED_CHANGE(3), c.change_after, 1e-12) << c.what;
    // the value left after an addition is not due again
    TESK_BED_LAYER_UPDATE_ENTRY(b.model);
    EXPECT_EQ(b.model.geomc.KB(3), 5 + c.layers_added) << c.what;
    EXPECT_EQ(b.closed_file(TESKVARS::TESK_LOG_FILE_UNIT, "TESKLogFile.opt"),
              c.layers_added ? " Layer added at Segment Number  3 on  121.5\n" : "")
        << c.what;
    EXPECT_FALSE(b.model.global.FATAL_ERROR) << c.what;
  }
}

TEST(BedLayerAddition, ABedWithNoRoomForALayerEndsTheRun) {
  BedGrid b(false, false, 4);  // segment 4 reaches layer 7, the last above the boundary layer
  auto& t = b.model.teskvars;
  ASSERT_EQ(b.model.geomc.KB(4), 7);
  t.BOTTOM_LAYER_BED_CHANGE(4) = -0.6;
  TESK_BED_LAYER_UPDATE_ENTRY(b.model);
  EXPECT_TRUE(b.model.global.FATAL_ERROR);
  EXPECT_EQ(b.model.geomc.KB(4), 7);
  EXPECT_NEAR(t.BOTTOM_LAYER_BED_CHANGE(4), 0.4, 1e-12);
  EXPECT_EQ(b.closed_file(b.model.global.ERROR_FILE_UNIT, "q5.err"), "Maximum K layer reached for Segment =    4\n");
}

// The bed sinks under segment 2 (next to the upstream end of water body 1)
// and under segment 9 (in water body 2).
class BedLayerGrid : public ::testing::TestWithParam<std::pair<bool, bool>> {};

TEST_P(BedLayerGrid, TheGridAfterAnAdditionIsTheSetUpsGridOfTheNewBedsAndLevel) {
  const auto [trapezoidal_1, trapezoidal_2] = GetParam();
  BedGrid b(trapezoidal_1, trapezoidal_2);
  const Model& a = b.model;
  const double volume_before = water_volume(a);
  const double z_before = a.geomc.Z(3);
  b.model.teskvars.BOTTOM_LAYER_BED_CHANGE(2) = -0.6;
  b.model.teskvars.BOTTOM_LAYER_BED_CHANGE(9) = -0.7;
  TESK_BED_LAYER_UPDATE_ENTRY(b.model);
  const double lowering = a.geomc.Z(3) - z_before;
  EXPECT_GT(lowering, 0.0);
  // one lowering for every segment of both water bodies
  for (int i = 1; i <= kSegments; ++i) EXPECT_NEAR(a.geomc.Z(i) - z_before, lowering, 1e-14) << i;
  if (!trapezoidal_1 && !trapezoidal_2) {
    // the new cells' water came from the surface: 2 x 6 m x 1 m x (100 + 170) m
    EXPECT_NEAR(lowering, 6.0 * (100.0 + 170.0) / (12.0 * (460.0 + 700.0)), 1e-12);  // over the 12 m surface
    EXPECT_NEAR(water_volume(a), volume_before, 1e-9 * volume_before);
  }

  const auto fresh = grid(trapezoidal_1, trapezoidal_2, 105.5 - lowering, {1, 2, 9});
  const Model& e = fresh->model;
  const auto& ga = a.geomc;
  const auto& ge = e.geomc;
  for (int i = 1; i <= kSegments; ++i) {
    EXPECT_EQ(ga.KB(i), ge.KB(i)) << i;
    EXPECT_EQ(ga.SAVED_BOTTOM_LAYER(i), ge.SAVED_BOTTOM_LAYER(i)) << i;
    EXPECT_EQ(ga.FACE_BOTTOM_LAYER(i), ge.FACE_BOTTOM_LAYER(i)) << i;
    EXPECT_EQ(ga.ONE_LAYER_SEGMENT(i), ge.ONE_LAYER_SEGMENT(i)) << i;
    EXPECT_NEAR(ga.Z(i), ge.Z(i), 1e-12) << i;
    EXPECT_NEAR(ga.SURFACE_LAYER_MEAN_WIDTH(i), ge.SURFACE_LAYER_MEAN_WIDTH(i), 1e-9) << i;
    const int kt = ga.WATER_BODY_SURFACE_LAYER(i <= 6 ? 1 : 2);
    EXPECT_NEAR(ga.SURFACE_WIDTH(kt, i), ge.SURFACE_WIDTH(kt, i), 1e-9) << i;
    for (int k = 1; k <= kLayers; ++k) {
      const auto same = [&](const char* name, const Span<Real, 2>& x, const Span<Real, 2>& y) {
        EXPECT_NEAR(x(k, i), y(k, i), 1e-9 * (1.0 + std::abs(y(k, i)))) << name << " layer " << k << " segment " << i;
      };
      same("LAYER_AREA", ga.LAYER_AREA, ge.LAYER_AREA);
      same("LAYER_AREA_NEW", ga.LAYER_AREA_NEW, ge.LAYER_AREA_NEW);
      same("LAYER_AREA_FULL", ga.LAYER_AREA_FULL, ge.LAYER_AREA_FULL);
      same("LAYER_BOTTOM_WIDTH", ga.LAYER_BOTTOM_WIDTH, ge.LAYER_BOTTOM_WIDTH);
      same("BHR1", ga.BHR1, ge.BHR1);
      same("BHR2", ga.BHR2, ge.BHR2);
      same("H1", ga.H1, ge.H1);
      same("H2", ga.H2, ge.H2);
      same("CENTRE_DISTANCE", ga.CENTRE_DISTANCE, ge.CENTRE_DISTANCE);
      same("CENTRE_DISTANCE_NEW", ga.CENTRE_DISTANCE_NEW, ge.CENTRE_DISTANCE_NEW);
      same("FACE_LAYER_THICKNESS", ga.FACE_LAYER_THICKNESS, ge.FACE_LAYER_THICKNESS);
      same("CELL_VOLUME", ga.CELL_VOLUME, ge.CELL_VOLUME);
      same("DEPTH_TO_LAYER_BOTTOM", ga.DEPTH_TO_LAYER_BOTTOM, ge.DEPTH_TO_LAYER_BOTTOM);
      same("DEPTH_TO_LAYER_CENTRE", ga.DEPTH_TO_LAYER_CENTRE, ge.DEPTH_TO_LAYER_CENTRE);
      same("LAYER_WIDTH", ga.LAYER_WIDTH, ge.LAYER_WIDTH);
      same("LAYER_BED_WIDTH", a.macrophytec.MACROPHYTE_COLUMN_WIDTH, e.macrophytec.MACROPHYTE_COLUMN_WIDTH);
    }
  }
  for (int jw = 1; jw <= 2; ++jw) EXPECT_EQ(ga.WATER_BODY_MAX_BOTTOM_LAYER(jw), ge.WATER_BODY_MAX_BOTTOM_LAYER(jw));
}

INSTANTIATE_TEST_SUITE_P(RectangularAndTrapezoidal, BedLayerGrid,
                         ::testing::Values(std::pair{false, false}, std::pair{false, true}, std::pair{true, true}));

TEST(BedLayerAddition, TheNewCellHoldsTheBottomWaterAndTheWindowColumnMovesDown) {
  BedGrid b;
  auto& kin = b.model.kinetic;
  auto& T1 = b.model.trans.T1;
  b.model.teskvars.FFT_LAYER_SHIFT_ON = true;
  b.model.teskvars.FFT_CONSTITUENT_INDEX = 1;
  for (int k = 3; k <= 5; ++k) {
    T1(k, 3) = 10.0 + k;
    kin.CONCENTRATION_NEW(k, 3, 1) = kin.CONCENTRATION(k, 3, 1) = kin.CONCENTRATION_NONNEGATIVE(k, 3, 1) = k;
    kin.CONCENTRATION_NEW(k, 4, 1) = k;
  }
  b.model.teskvars.BOTTOM_LAYER_BED_CHANGE(3) = -0.8;
  TESK_BED_LAYER_UPDATE_ENTRY(b.model);
  EXPECT_DOUBLE_EQ(T1(6, 3), 15.0);
  for (const auto* c : {&kin.CONCENTRATION_NEW, &kin.CONCENTRATION, &kin.CONCENTRATION_NONNEGATIVE}) {
    const double expected[] = {0.0, 3.0, 4.0, 5.0};  // layers 3..6: the old bottom value in the new bottom cell
    for (int k = 3; k <= 6; ++k) EXPECT_DOUBLE_EQ((*c)(k, 3, 1), expected[k - 3]) << k;
  }
  for (int k = 3; k <= 5; ++k) EXPECT_DOUBLE_EQ(kin.CONCENTRATION_NEW(k, 4, 1), k);  // no layer, no shift
}

}  // namespace
}  // namespace q5
