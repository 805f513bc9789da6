// The whole control input: the project's example case and control files from
// the test writer, read by INPUT as the driver starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "io/units.hpp"
#include "kinetics/kinetics_work.hpp"
#include "structures/open_channel_work.hpp"
#include "structures/pipe_flow_work.hpp"
#include "transport/transport_work.hpp"
#include "transport/waterbody_work.hpp"
#include "input/input.hpp"
#include "state/model.hpp"
#include "state/finite_state.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// INPUT as the driver calls it: the control file open on its unit.
void run_input(Model& m) {
  m.units.open_text(m.global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  INPUT(m);
}

// Every input file of the control input is closed; the warning and error
// files stay open for the run.
void expect_files_as_input_leaves_them(const Model& m) {
  const auto& g = m.global;
  EXPECT_FALSE(m.units.is_open(g.CONTROL_FILE_UNIT));
  EXPECT_FALSE(m.units.is_open(g.GRAPH_FILE_UNIT));
  EXPECT_FALSE(m.units.is_open(g.ANC_FILE_UNIT));
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) EXPECT_FALSE(m.units.is_open(m.main.BATHYMETRY_FILE_UNIT(jw)));
  for (int unit = 40; unit < g.NEXT_FILE_UNIT + 2; ++unit) EXPECT_FALSE(m.units.is_open(unit)) << unit;
  EXPECT_TRUE(m.units.is_open(g.WARNING_FILE_UNIT));
  EXPECT_TRUE(m.units.is_open(g.ERROR_FILE_UNIT));
}

TEST(ControlInputEndToEnd, ExampleCaseIsReadCompletely) {
  testing::TempDir dir;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(Q5_SOURCE_DIR) + "/example")) {
    std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  Model m;
  run_input(m);
  const auto& g = m.global;
  const auto& geo = m.geomc;
  expect_files_as_input_leaves_them(m);
  // One water body: 40-42 and 43 for "graph.npt"; the seven output files
  // 44-50, the time-series file 51, the withdrawal files of segment 15 52-55.
  EXPECT_EQ(g.NEXT_FILE_UNIT, 56);
  EXPECT_EQ(m.main.WATER_BODY_OUTPUT_UNITS(1, 1), 44);
  EXPECT_EQ(m.main.WATER_BODY_OUTPUT_UNITS(1, 7), 50);
  EXPECT_EQ(m.main.TIME_SERIES_OUTPUT_UNITS(1), 51);
  EXPECT_EQ(m.main.WITHDRAWAL_OUTPUT_UNITS(1, 4), 55);
  EXPECT_EQ(m.main.OUTLET_OUTPUT_UNITS.extent(1), 1);  // the dam outlet at segment 15

  // Values as written in the example's files.
  EXPECT_EQ(g.START_DAY, 121.0);
  EXPECT_EQ(g.END_DAY, 152.0);
  EXPECT_EQ(geo.US(1), 2);
  EXPECT_EQ(geo.DS(1), 15);
  EXPECT_EQ(geo.DLX(16), 500.0);
  EXPECT_EQ(geo.ELWS(8), 113.2);
  EXPECT_EQ(geo.SEGMENT_ORIENTATION(9), 1.4);
  EXPECT_EQ(geo.BOTTOM_FRICTION(1), 70.0);
  EXPECT_EQ(geo.LAYER_WIDTH(2, 2), 120.0);
  EXPECT_EQ(geo.LAYER_WIDTH(6, 2), 48.0);
  EXPECT_EQ(geo.LAYER_WIDTH(7, 2), 0.0);
  EXPECT_EQ(geo.LAYER_WIDTH(12, 12), 165.5);
  for (int i = 1; i <= 16; ++i) {
    for (int k = 1; k <= 15; ++k) {
      EXPECT_EQ(geo.H2(k, i), 1.0);
      EXPECT_EQ(geo.H1(k, i), 1.0);
      EXPECT_EQ(geo.INITIAL_LEVEL_WIDTH(k, i), geo.LAYER_WIDTH(k, i));
    }
  }
  EXPECT_EQ(m.namesc.CONSTITUENT_NAMES(1).trimmed(), "Total dissolved solids, g/m^3");
  EXPECT_EQ(m.namesc.CONSTITUENT_UNITS(2).trimmed(), "g/m^3");  // "Phosphate, mg/l"
  EXPECT_EQ(m.namesc.CONSTITUENT_MASS_UNITS(2).trimmed(), "g");
  EXPECT_EQ(m.prec.HYDRO_OUTPUT_FORMATS(4).view(), "(F10.2)  ");
  EXPECT_EQ(m.namesc.HYDRO_OUTPUT_MULTIPLIERS(3), 1000.0);
  EXPECT_TRUE(g.CONSTITUENTS_ON);
  EXPECT_TRUE(m.logicc.INITIAL_TEMPERATURE_UNIFORM(1));
  EXPECT_TRUE(m.logicc.INITIAL_CONSTITUENT_UNIFORM(1, 1));
  EXPECT_FALSE(m.logicc.VERTICAL_PROFILE_NEEDED(1));
  EXPECT_FALSE(m.logicc.LONGITUDINAL_PROFILE_NEEDED(1));
  EXPECT_FALSE(m.kinetic.STANDING_BIOMASS_FILE_PRESENT);
  EXPECT_FALSE(m.kinetic.PH_BUFFERING_FILE_EXISTS);
  // No generic constituent: the gas slot is given up.
  EXPECT_EQ(g.DERIVED_CONSTITUENT_COUNT, 23);
  EXPECT_TRUE(m.logicc.DERIVED_OUTPUT_WORD(24, 1) == "     OFF");
  EXPECT_EQ(m.namesc.DERIVED_COLUMN_NAMES(24).trimmed(), "TDG(");
  EXPECT_FALSE(g.WARNING_WRITTEN);
  EXPECT_FALSE(g.FATAL_ERROR);
  EXPECT_EQ(first_non_finite_value(m), "");
}

// The control input lets the components create their work arrays (step 6):
// after INPUT on the example every array of their records exists, so the
// set-up and the time step can read it; each component's release frees all of
// its own. A failure names the array.
TEST(ControlInputEndToEnd, ComponentWorkArraysExistAndTheirReleasesFreeThem) {
  testing::TempDir dir;
  std::filesystem::copy(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  Model m;
  run_input(m);
  const auto expect_created = [](bool created) {
    return [created](auto& array) { EXPECT_EQ(array.created(), created) << array.name(); };
  };
  m.transport_work.for_each_array(expect_created(true));
  m.kinetics_work.for_each_array(expect_created(true));
  m.waterbody_work.for_each_array(expect_created(true));
  m.open_channel_work.for_each_array(expect_created(true));
  m.pipe_flow_work.for_each_array(expect_created(true));
  // The per-cell work arrays of transport and kinetics span the whole grid.
  EXPECT_EQ(m.transport_work.HORIZONTAL_CENTRE_SPACING.size(), 15 * 16);
  EXPECT_EQ(m.kinetics_work.ORGANIC_MATTER_TEMPERATURE_FACTOR.size(), 15 * 16);

  DEALLOCATE_TRANSPORT(m);
  DEALLOCATE_KINETICS(m);
  DEALLOCATE_WATERBODY(m);
  DEALLOCATE_OPEN_CHANNEL_ARRAYS(m);
  DEALLOCATE_PIPE_ARRAYS(m);
  m.transport_work.for_each_array(expect_created(false));
  m.kinetics_work.for_each_array(expect_created(false));
  m.waterbody_work.for_each_array(expect_created(false));
  m.open_channel_work.for_each_array(expect_created(false));
  m.pipe_flow_work.for_each_array(expect_created(false));
}

// A "graph.npt" for any constituent count.
std::string graph_text(int constituents) {
  const auto line = [](const std::string& name) {
    std::string text = name;
    text.resize(44, ' ');
    return text + " (F10.3) " + testing::real_field(1.0, 1) + "\n";
  };
  std::string text = "title\nheader\nheader\n";
  for (int j = 1; j <= 15; ++j) text += line("Hydro " + std::to_string(j) + ", -");
  text += "header\nheader\n";
  for (int j = 1; j <= constituents; ++j) text += line("Constituent " + std::to_string(j) + ", g/m^3");
  text += "header\nheader\n";
  for (int j = 1; j <= 23; ++j) text += line("Derived " + std::to_string(j) + ", -");
  return text;
}

// A fixed-form bathymetry file of one water body over segments first..last.
std::string bathymetry_text(int first, int last, int layers, double width) {
  std::string text = "bathymetry\n";
  const auto block = [&](int n, double value) {
    text += "header\nheader\n";
    for (int j = 1; j <= n; ++j) text += testing::real_field(value, 1) + (j % 10 == 0 || j == n ? "\n" : "");
  };
  const int n = last - first + 1;
  block(n, 250.0);
  block(n, 50.0);
  block(n, 0.0);
  block(n, 60.0);
  block(layers, 2.0);
  for (int i = first; i <= last; ++i) block(layers, i == first || i == last ? 0.0 : width);
  return text;
}

// Two water bodies from the test writer: the unit numbers of the bathymetry
// and profile files and of the output files (40-45, "graph.npt" 46, output
// files 47-60, next 61) and each water body's own bathymetry.
TEST(ControlInputEndToEnd, WriterFileWithTwoWaterBodies) {
  testing::TempDir dir;
  testing::ControlFile control;
  control.dims.water_bodies = 2;
  control.dims.branches = 2;
  control.dims.segments = 12;
  control.dims.layers = 6;
  testing::write_text_file("q5_con.npt", testing::control_file_text(control));
  testing::write_text_file("bathymetry_1.npt", bathymetry_text(1, 6, 6, 40.0));
  testing::write_text_file("bathymetry_2.npt", bathymetry_text(7, 12, 6, 90.0));
  testing::write_text_file("graph.npt", graph_text(22));  // the 22 constituents of a grid without groups
  Model m;
  run_input(m);
  ASSERT_EQ(m.global.CONSTITUENT_COUNT, 22);
  expect_files_as_input_leaves_them(m);
  const auto& g = m.global;
  EXPECT_EQ(m.main.BATHYMETRY_FILE_UNIT(2), 43);
  EXPECT_EQ(g.GRAPH_FILE_UNIT, 46);
  EXPECT_EQ(m.main.WATER_BODY_OUTPUT_UNITS(1, 1), 47);
  EXPECT_EQ(m.main.WATER_BODY_OUTPUT_UNITS(2, 1), 48);
  EXPECT_EQ(m.main.WATER_BODY_OUTPUT_UNITS(2, 7), 60);
  EXPECT_EQ(g.NEXT_FILE_UNIT, 61);
  EXPECT_EQ(m.geomc.LAYER_WIDTH(3, 3), 40.0);
  EXPECT_EQ(m.geomc.LAYER_WIDTH(3, 9), 90.0);
  EXPECT_EQ(m.geomc.LAYER_WIDTH(3, 7), 0.0);
  EXPECT_EQ(m.geomc.H2(6, 12), 2.0);
  EXPECT_EQ(m.geomc.LAYER_HEIGHT(1, 2), 2.0);
  EXPECT_FALSE(g.CONSTITUENTS_ON);
}

}  // namespace
}  // namespace q5
