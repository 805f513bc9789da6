// The set-up sequence: the run stamp under a fixed clock, the internal-weir
// layers and mask, and INIT end to end on the example case after INPUT.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "init/init.hpp"
#include "init/setup_fixture.hpp"
#include "driver/start_up.hpp"
#include "io/input_error.hpp"
#include "io/units.hpp"
#include "core/run_stop.hpp"
#include "input/input.hpp"
#include "state/finite_state.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

const ClockReading kClock{.year = 2026, .month = 7, .day = 4, .hour = 9, .minute = 5, .second = 3, .millisecond = 42};

TEST(RunStamp, TitleLineAndClockTextsFromTheClock) {
  Model model;
  testing::make_setup_model(model);
  stamp_run(model, FixedWallClock(kClock));
  const auto& g = model.global;
  EXPECT_EQ(g.TITLE_LINES(11).trimmed(), "Model run at 09:05:03 on 07/04/26");
  EXPECT_EQ(g.TITLE_LINES(11).view().size(), 72u);
  EXPECT_EQ(g.RUN_DATE_TEXT.trimmed(), "20260704");
  EXPECT_EQ(g.RUN_TIME_TEXT.view(), "090503.042");
  EXPECT_EQ(g.DEGREE_SYMBOL.view(), std::string("\xF8" "C"));  // the single byte 248, not UTF-8

  model.global.RESTART_IN = true;
  stamp_run(model, FixedWallClock(kClock));
  EXPECT_EQ(g.TITLE_LINES(11).trimmed(), "Model restarted at 09:05:03 on 07/04/26");
}

// Weirs on the fixture grid (6 layers; water body 1 segments 2-9, water
// body 2 segments 12-14), surface layer 2, layers 1 m: the bottom of layer K
// lies K - 1 m below the surface.
class InternalWeirs : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetupCounts counts;
    counts.internal_weirs = 6;
    testing::make_setup_model(model, counts);
    auto& geomc = model.geomc;
    geomc.WATER_BODY_SURFACE_LAYER(1) = 2;
    geomc.WATER_BODY_SURFACE_LAYER(2) = 3;
    for (int i = 1; i <= 15; ++i) {
      geomc.KB(i) = 5;
      for (int k = 1; k <= 6; ++k) geomc.DEPTH_TO_LAYER_BOTTOM(k, i) = k - 1.0;
    }
    auto& st = model.structures;
    const int segment[] = {3, 13, 4, 15, 10, 5};
    const Real top[] = {0.0, 4.0, 0.0, 0.0, 3.0, -2.0};
    const Real bottom[] = {-3.5, 7.0, -9.0, -1.0, -2.5, -1.5};
    for (int n = 1; n <= 6; ++n) {
      st.INTERNAL_WEIR_SEGMENT(n) = segment[n - 1];
      st.INTERNAL_WEIR_TOP_INPUT(n) = top[n - 1];
      st.INTERNAL_WEIR_BOTTOM_INPUT(n) = bottom[n - 1];
    }
    dir_guard = std::make_unique<testing::TempDir>();
    model.units.open_text(model.global.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
    model.units.open_text(model.global.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
  }
  std::unique_ptr<testing::TempDir> dir_guard;
  Model model;
};

TEST_F(InternalWeirs, LayersFromTopAndDepthAndTheMask) {
  set_internal_weir_cells(model);
  const auto& st = model.structures;
  const auto& cell = st.INTERNAL_WEIR_CELL;
  // Top 0: the surface layer; bottom -3.5: the first layer whose bottom is 3.5 m down.
  EXPECT_EQ(st.INTERNAL_WEIR_TOP_LAYER(1), 2);
  EXPECT_EQ(st.INTERNAL_WEIR_BOTTOM_LAYER(1), 5);
  // Top 4, bottom 7: layers 4-7, of which only 4 and 5 are inside layers 2 .. LAYER_COUNT-1.
  EXPECT_EQ(st.INTERNAL_WEIR_TOP_LAYER(2), 4);
  EXPECT_EQ(st.INTERNAL_WEIR_BOTTOM_LAYER(2), 7);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(cell(k, 3), k >= 2 && k <= 5) << k;
    EXPECT_EQ(cell(k, 13), k == 4 || k == 5) << k;
  }
  // A depth no layer reaches: down to KB, with a warning.
  EXPECT_EQ(st.INTERNAL_WEIR_BOTTOM_LAYER(3), 5);
  EXPECT_TRUE(model.global.WARNING_WRITTEN);
  // Top 0 at segment 15, which lies in no water body: an error naming the
  // weir, no cell closed.
  EXPECT_TRUE(model.global.FATAL_ERROR);
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(cell(k, 15));
  // A top given as a layer needs no water body: segment 10 lies in none, its
  // weir closes layer 3 down to the first bottom 2.5 m deep (layer 4).
  EXPECT_EQ(st.INTERNAL_WEIR_TOP_LAYER(5), 3);
  EXPECT_EQ(st.INTERNAL_WEIR_BOTTOM_LAYER(5), 4);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(cell(k, 10), k == 3 || k == 4) << k;
  // A negative top: the depth is sought from layer 1 down (bottom 2 m deep in
  // layer 3); the mask starts at layer 2 as always.
  EXPECT_EQ(st.INTERNAL_WEIR_TOP_LAYER(6), -2);
  EXPECT_EQ(st.INTERNAL_WEIR_BOTTOM_LAYER(6), 3);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(cell(k, 5), k == 2 || k == 3) << k;
  model.units.close_all();
  const std::string errors = testing::read_text_file("q5.err");
  EXPECT_NE(errors.find("Internal weir 4 at segment 15"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Internal weir 5"), std::string::npos) << errors;
}

// INPUT and INIT on the example case, as the driver runs them.
TEST(InitEndToEnd, ExampleCaseStandsReadyForTheFirstStep) {
  testing::TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(Q5_SOURCE_DIR) + "/example")) {
    std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  Model m;
  auto& g = m.global;
  m.units.open_text(g.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(m);
  const int first_series_unit = g.NEXT_FILE_UNIT;
  g.RESTART_IN = false;
  g.JDAY = g.START_DAY;
  INIT(m, FixedWallClock(kClock));

  EXPECT_FALSE(g.FATAL_ERROR);
  EXPECT_EQ(first_non_finite_value(m), "");  // no NaN or infinity anywhere in the state
  EXPECT_EQ(g.TITLE_LINES(11).trimmed(), "Model run at 09:05:03 on 07/04/26");
  // Every boundary series is open for the run: meteorology, shade, wind
  // sheltering, inflow, its temperature and concentration, outflow.
  std::set<std::string> series;
  for (int unit = first_series_unit; unit <= g.LAST_INPUT_FILE_UNIT; ++unit) {
    ASSERT_TRUE(m.units.is_open(unit)) << unit;
    series.insert(std::filesystem::path(m.units.name(unit)).filename().string());
  }
  const std::set<std::string> expected_series = {
      "shade.npt",           "wind_sheltering.npt",
      "meteorology_1.npt",   "inflow_branch_1.npt",
      "inflow_temperature_branch_1.npt", "inflow_concentration_branch_1.npt",
      "outflow_branch_1.npt"};
  EXPECT_EQ(series, expected_series);
  EXPECT_EQ(g.LAST_INPUT_FILE_UNIT, first_series_unit + 6);
  EXPECT_TRUE(m.units.is_open(g.WARNING_FILE_UNIT));
  EXPECT_GT(g.NEXT_UPDATE_DAY, g.JDAY);
  EXPECT_LE(g.NEXT_UPDATE_DAY, g.JDAY + 1.0);  // the daily series change within a day

  // No internal weir: no cell closed. Saved copies equal their sources.
  for (Logical closed : m.structures.INTERNAL_WEIR_CELL) EXPECT_FALSE(closed);
  const auto& geo = m.geomc;
  for (int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    EXPECT_EQ(geo.SZ(i), geo.Z(i));
    EXPECT_EQ(geo.SAVED_SEGMENT_SURFACE_LAYER(i), geo.KTI(i));
    EXPECT_EQ(geo.SAVED_SURFACE_LAYER_MEAN_WIDTH(i), geo.SURFACE_LAYER_MEAN_WIDTH(i));
    for (int k = 1; k <= g.LAYER_COUNT; ++k) {
      EXPECT_EQ(m.main.SU(k, i), m.main.U(k, i));
      EXPECT_EQ(m.main.SAVED_VERTICAL_EDDY_VISCOSITY(k, i), m.main.VERTICAL_EDDY_VISCOSITY(k, i));
      EXPECT_EQ(geo.SAVED_CENTRE_DISTANCE(k, i), geo.CENTRE_DISTANCE(k, i));
      EXPECT_EQ(geo.SAVED_FACE_LAYER_THICKNESS(k, i), geo.FACE_LAYER_THICKNESS(k, i));
    }
  }

  // Grid volume by hand from the bathymetry: 500 m segments 2-15; the surface
  // layer 2 holds 1.2 m of water (surface 113.2 m, top of layer 3 at 112 m),
  // every layer below 1 m. Per segment 1.2 B(2) + B(3) + ... + B(KB):
  const double width_sums[] = {444.0,  692.0,  865.0,  1188.0, 1386.0, 1784.0, 2232.0,
                               2480.0, 3003.0, 3576.0, 3874.0, 4522.0, 4845.0, 5568.0};
  double expected = 0.0;
  for (double s : width_sums) expected += 500.0 * s;
  double volume = 0.0;
  for (int i = geo.CUS(1); i <= geo.DS(1); ++i) {
    for (int k = geo.WATER_BODY_SURFACE_LAYER(1); k <= geo.KB(i); ++k) volume += geo.CELL_VOLUME(k, i);
  }
  EXPECT_NEAR(volume, expected, 1e-6 * expected);
  EXPECT_NEAR(volume, 18229500.0, 1.0);

  // Initial fields: uniform temperature and dissolved solids in every active cell.
  for (int i = geo.CUS(1); i <= geo.DS(1); ++i) {
    for (int k = geo.WATER_BODY_SURFACE_LAYER(1); k <= geo.KB(i); ++k) {
      EXPECT_EQ(m.trans.T1(k, i), m.trans.INITIAL_TEMPERATURE(1));
      EXPECT_EQ(m.kinetic.CONCENTRATION(k, i, 1), m.kinetic.INITIAL_CONCENTRATION(1, 1));
    }
  }
}

// A structure the set-up refuses (a spillway drawing from boundary segment 1,
// which lies in no branch) ends INIT at the structure links: no grid is
// built, no initial field set, no boundary series opened.
TEST(InitEndToEnd, StructureRefusalStopsTheSetUpAtTheLinks) {
  testing::TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(Q5_SOURCE_DIR) + "/example")) {
    std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  std::string control = testing::read_text_file("q5_con.npt");
  const std::string counts = "       0       1       0       0       0       0       0       0";
  ASSERT_NE(control.find(counts), std::string::npos);
  control.replace(control.find(counts), counts.size(), "       0       1       0       0       0       1       0       0");
  std::size_t line = control.find("Card 39 ");
  ASSERT_NE(line, std::string::npos);
  for (int n = 0; n < 2; ++n) line = control.find('\n', line) + 1;  // past the two heading lines
  control.replace(line, control.find('\n', line) - line,
                  "spill          1       0  110.00    1.50    1.50    1.00    0.50     LAT");
  std::ofstream("q5_con.npt", std::ios::binary | std::ios::trunc) << control;
  Model m;
  auto& g = m.global;
  m.units.open_text(g.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(m);
  const int next_unit = g.NEXT_FILE_UNIT;
  g.RESTART_IN = false;
  g.JDAY = g.START_DAY;
  INIT(m, FixedWallClock(kClock));
  EXPECT_TRUE(g.FATAL_ERROR);
  EXPECT_TRUE(g.TITLE_LINES(11).blank());  // the run stamp comes after the links
  for (Real el : m.geomc.LAYER_TOP_ELEVATION) ASSERT_EQ(el, 0.0);
  for (Int kb : m.geomc.KB) ASSERT_EQ(kb, 0);
  for (Real t : m.trans.T1) ASSERT_EQ(t, 0.0);
  EXPECT_EQ(g.LAST_INPUT_FILE_UNIT, 0);
  for (int unit = next_unit; unit < next_unit + 10; ++unit) EXPECT_FALSE(m.units.is_open(unit)) << unit;
  m.units.close_all();
  EXPECT_EQ(testing::read_text_file("q5.err"), "Spillway 1: upstream segment 1 lies in no branch\n");
}

// The driver never starts afresh when the control file asks for restart
// input: a restart file that is missing stops the start-up, naming it.
TEST(InitEndToEnd, RestartInputWithoutItsFileStopsTheStartUpNamingIt) {
  testing::TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(Q5_SOURCE_DIR) + "/example")) {
    std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  std::string control = testing::read_text_file("q5_con.npt");
  // The restart card: output word, date count, input word (fields 1-3).
  const std::string off = "     OFF       0     OFF";
  ASSERT_NE(control.find(off), std::string::npos);
  ASSERT_EQ(control.find(off, control.find(off) + 1), std::string::npos) << "the restart card is not unique";
  control.replace(control.find(off), off.size(), "     OFF       0      ON");
  std::ofstream("q5_con.npt", std::ios::binary | std::ios::trunc) << control;
  Model m;
  try {
    start_up(m);
    FAIL() << "a restart run must not start afresh";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "restart_input.npt") << e.what();
  }
  EXPECT_TRUE(m.global.RESTART_IN);
  EXPECT_EQ(m.global.JDAY, m.global.START_DAY);
}

}  // namespace
}  // namespace q5
