// The fish-habitat component on a hand-built grid of two water bodies: the
// reading of "q5_habitat.npt" and its refusals, the habitat test at its
// limits, the volumes against sums by hand, the water-quality means, the
// sediment content, the headers and records of the files, and a restarted
// run cutting the files back to its first day.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "fish/habitat.hpp"
#include "fish/habitat_files.hpp"
#include "fish/habitat_fixture.hpp"
#include "io/format.hpp"
#include "io/input_error.hpp"

namespace q5 {
namespace {

using testing::file_lines;
using testing::HabitatGrid;
using testing::HabitatInput;

TEST(HabitatInput, ReadsTheThirteenEntriesWithQuotedNamesAndRunOnSegmentLists) {
  testing::TempDir dir;
  HabitatGrid grid;
  HabitatInput in;
  in.species = {{"rainbow trout", 5.0, 18.0, 6.5}, {"bass", 10.0, 28.0, 4.0}};
  in.summary = "habitat summary.csv";
  in.segments = std::vector<int>(25, 13);
  in.segments[24] = 2;
  in.write();
  read_habitat_description(grid.model);
  const auto& h = grid.model.habitat_work;
  EXPECT_EQ(h.HABITAT_SPECIES_COUNT, 2);
  EXPECT_EQ(h.HABITAT_SUMMARY_FILE_NAME.trimmed(), "habitat summary.csv");
  EXPECT_EQ(h.HABITAT_SPECIES_NAME(1).trimmed(), "rainbow trout");
  EXPECT_DOUBLE_EQ(h.HABITAT_DO_MINIMUM(1), 6.5);
  EXPECT_DOUBLE_EQ(h.HABITAT_TEMPERATURE_MAXIMUM(2), 28.0);
  ASSERT_EQ(h.HABITAT_WQ_SEGMENT_COUNT, 25);
  EXPECT_EQ(h.HABITAT_WQ_SEGMENTS(24), 13);
  EXPECT_EQ(h.HABITAT_WQ_SEGMENTS(25), 2);
  EXPECT_EQ(h.HABITAT_SURFACE_LAYER_COUNT, 2);
  EXPECT_EQ(h.HABITAT_SEDIMENT_FILE_NAME.trimmed(), "sediment.csv");
  EXPECT_EQ(h.WATER_BODY_HABITAT_VOLUME.extent(1), 2);
  EXPECT_EQ(h.BRANCH_HABITAT_VOLUME.extent(1), 3);
  EXPECT_FALSE(grid.model.units.is_open(HABITAT_SUMMARY_UNIT));  // closed after the last entry
}

TEST(HabitatInput, BadInputIsAnInputErrorNamingFileLineEntryAndValue) {
  struct Case {
    const char* what;
    std::string text;           // empty: no file
    std::string message_parts;  // '|'-separated texts the message holds
  };
  HabitatInput segment_outside;
  segment_outside.segments = {3, 10};  // 10: the downstream boundary of branch 2, in no water body's range
  HabitatInput no_surface_layer;
  no_surface_layer.surface_layers = 0;
  std::string unreadable = HabitatInput().text();
  unreadable.replace(unreadable.find("'trout' 5.0"), 11, "'trout' five");
  std::string short_file = HabitatInput().text();
  short_file.resize(short_file.find("Sediment file"));
  const Case cases[] = {
      {"missing", "", "q5_habitat.npt"},
      {"unreadable", unreadable, "q5_habitat.npt|line 5|entry 5, species 1|five"},
      {"segment outside", segment_outside.text(), "q5_habitat.npt|line 10|entry 9|item 2|10"},
      {"surface layers", no_surface_layer.text(), "q5_habitat.npt|line 12|entry 11|at least 1|0"},
      {"short", short_file, "q5_habitat.npt|entry 12"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    HabitatGrid grid;
    if (!c.text.empty()) std::ofstream("q5_habitat.npt", std::ios::binary) << c.text;
    try {
      read_habitat_description(grid.model);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const InputError& e) {
      const std::string message = e.what();
      std::string parts = c.message_parts;
      for (std::size_t at = 0; at != std::string::npos;) {
        const std::size_t bar = parts.find('|', at);
        const std::string part = parts.substr(at, bar == std::string::npos ? bar : bar - at);
        EXPECT_NE(message.find(part), std::string::npos) << c.what << ": '" << part << "' in " << message;
        at = bar == std::string::npos ? bar : bar + 1;
      }
    }
  }
}

// A grid read from the default description (trout 5-18 deg C, 6 g/m3; bass
// 10-28 deg C, 4 g/m3) with a third species when `third` is set.
struct ReadGrid {
  testing::TempDir dir;
  HabitatGrid grid;
  explicit ReadGrid(bool oxygen, HabitatInput in = HabitatInput()) {
    grid.model.logicc.DISSOLVED_OXYGEN_ON = oxygen;
    in.write();
    read_habitat_description(grid.model);
  }
  Model& model() { return grid.model; }
};

TEST(HabitatVolumes, TheLimitsOfTheWindowAndTheOxygenMinimum) {
  HabitatInput in;
  in.species = {{"a", 5.0, 18.0, 6.0}, {"b", 10.0, 28.0, 4.0}, {"c", 12.0, 20.0, 4.0}};
  ReadGrid r(true, in);
  auto& T2 = r.model().main.T2;
  auto& DO = r.model().kinetic.DO_CONCENTRATION;
  r.grid.set_temperature(30.0);  // suits no species
  for (int i = 1; i <= HabitatGrid::kSegments; ++i)
    for (int k = 1; k <= HabitatGrid::kLayers; ++k) DO(k, i) = 8.0;
  struct Cell {
    int k, i;
    Real t, oxygen, expected;
  };
  const Cell cells[] = {
      {2, 2, 5.0, 8.0, 100.0},   // at the minimum of a: not habitat
      {3, 2, 18.0, 8.0, 1.0},    // at the maximum of a
      {4, 2, 15.0, 6.0, 1.0},    // oxygen at the minimum of a
      {2, 3, 15.0, 5.99, 2.0},   // below a's oxygen: b and c
      {3, 3, 19.0, 8.0, 2.0},    // b and c
      {4, 3, 10.0, 8.0, 1.0},    // b's minimum: only a
  };
  for (const auto& c : cells) T2(c.k, c.i) = c.t, DO(c.k, c.i) = c.oxygen;
  // Not counted: the boundary layers and segments, whatever they hold.
  T2(1, 2) = T2(5, 2) = T2(3, 1) = T2(3, 5) = 15.0;
  habitat_volumes(r.model());
  const auto& HABITAT = r.model().bioenergetics.HABITAT;
  for (const auto& c : cells) EXPECT_EQ(HABITAT(c.k, c.i), c.expected) << c.k << ", " << c.i;
  for (const auto& [k, i] : {std::pair{1, 2}, {5, 2}, {3, 1}, {3, 5}}) EXPECT_EQ(HABITAT(k, i), 100.0);
  const auto& h = r.model().habitat_work;
  EXPECT_DOUBLE_EQ(h.HABITAT_VOLUME(1), 30.0);
  EXPECT_DOUBLE_EQ(h.HABITAT_VOLUME(2), 40.0);  // the cells of b and c count for both
  EXPECT_DOUBLE_EQ(h.HABITAT_VOLUME(3), 40.0);

  // With oxygen not simulated the temperature alone decides.
  r.model().logicc.DISSOLVED_OXYGEN_ON = false;
  habitat_volumes(r.model());
  EXPECT_EQ(HABITAT(2, 3), 1.0);
  EXPECT_DOUBLE_EQ(h.HABITAT_VOLUME(1), 40.0);
}

TEST(HabitatVolumes, VolumesAndSharesOfTwoWaterBodiesAgainstSumsByHand) {
  ReadGrid r(false);
  auto& geo = r.model().geomc;
  r.grid.set_temperature(15.0);  // trout and bass
  auto& T2 = r.model().main.T2;
  for (int k = 2; k <= 4; ++k) T2(k, 13) = 25.0;  // bass only: branch 3, water body 2
  geo.CELL_VOLUME(2, 13) = 40.0;
  geo.CUS(1) = 3;      // segment 2 upstream of the current upstream segment
  geo.KB(8) = 3;       // segment 8 one layer shallower
  geo.WATER_BODY_SURFACE_LAYER(2) = 3;  // the surface of water body 2 in layer 3
  habitat_volumes(r.model());
  const auto& h = r.model().habitat_work;
  // branch 1: segments 3, 4 x layers 2-4; branch 2: segments 7, 9 x 3 layers and 8 x 2
  // water body 2 (layers 3-4): segments 12, 14 trout and bass, 13 bass only
  EXPECT_DOUBLE_EQ(h.BRANCH_WATER_VOLUME(1), 60.0);
  EXPECT_DOUBLE_EQ(h.BRANCH_WATER_VOLUME(2), 80.0);
  EXPECT_DOUBLE_EQ(h.BRANCH_WATER_VOLUME(3), 60.0);
  EXPECT_DOUBLE_EQ(h.WATER_BODY_WATER_VOLUME(1), 140.0);
  EXPECT_DOUBLE_EQ(h.WATER_BODY_HABITAT_VOLUME(2, 1), 40.0);
  EXPECT_DOUBLE_EQ(h.WATER_BODY_HABITAT_VOLUME(2, 2), 60.0);
  EXPECT_DOUBLE_EQ(h.BRANCH_HABITAT_FRACTION(3, 1), 40.0 / 60.0);
  EXPECT_DOUBLE_EQ(h.HABITAT_VOLUME(1), 180.0);
  EXPECT_DOUBLE_EQ(h.HABITAT_FRACTION(1), 180.0 / 200.0);
  EXPECT_DOUBLE_EQ(h.HABITAT_FRACTION(2), 1.0);
  EXPECT_EQ(r.model().bioenergetics.HABITAT(2, 13), 100.0);  // above the surface of water body 2

  // A branch without counted cells shares 0.
  geo.CUS(3) = 15;
  habitat_volumes(r.model());
  EXPECT_EQ(h.BRANCH_HABITAT_FRACTION(3, 1), 0.0);
  EXPECT_EQ(h.WATER_BODY_HABITAT_FRACTION(2, 2), 0.0);
}

TEST(HabitatVolumes, ZeroSpeciesSumTheWaterAndMarkNoCell) {
  HabitatInput in;
  in.species.clear();
  ReadGrid r(false, in);
  r.grid.set_temperature(15.0);
  habitat_volumes(r.model());
  EXPECT_DOUBLE_EQ(r.model().habitat_work.WATER_BODY_WATER_VOLUME(1), 180.0);
  const auto& HABITAT = r.model().bioenergetics.HABITAT;
  for (int i = 1; i <= HabitatGrid::kSegments; ++i)
    for (int k = 1; k <= HabitatGrid::kLayers; ++k) EXPECT_EQ(HABITAT(k, i), 100.0);
}

Real fresh_saturation(Real t) { return std::exp(7.7117 - 1.31403 * std::log(t + 45.93)); }

TEST(HabitatMeans, ColumnAndSurfaceMeansWithOxygenCappedAtSaturation) {
  HabitatInput in;
  in.segments = {3, 12, 13};
  in.surface_layers = 2;
  ReadGrid r(true, in);
  auto& m = r.model();
  auto& kin = m.kinetic;
  auto& geo = m.geomc;
  r.grid.set_temperature(20.0);
  const Real saturation = fresh_saturation(20.0);
  // Segment 3: layers 2, 3, 4 of 10, 20, 30 m3.
  const Real volume[] = {0, 0, 10, 20, 30};
  for (int k = 2; k <= 4; ++k) {
    geo.CELL_VOLUME(k, 3) = volume[k];
    kin.PO4_CONCENTRATION(k, 3) = k;           // 2, 3, 4
    kin.NO3_CONCENTRATION(k, 3) = 1.0;
    kin.EXT(k, 3) = 0.1 * k;
    kin.DO_CONCENTRATION(k, 3) = k == 2 ? saturation + 3.0 : 5.0;  // supersaturated at the surface
  }
  habitat_water_quality_means(m);
  const auto& h = m.habitat_work;
  EXPECT_DOUBLE_EQ(h.HABITAT_COLUMN_MEANS(1, HABITAT_MEAN_PO4), (20.0 + 60.0 + 120.0) / 60.0);
  EXPECT_DOUBLE_EQ(h.HABITAT_SURFACE_MEANS(1, HABITAT_MEAN_PO4), (20.0 + 60.0) / 30.0);
  EXPECT_DOUBLE_EQ(h.HABITAT_COLUMN_MEANS(1, HABITAT_MEAN_NO3), 1.0);
  EXPECT_NEAR(h.HABITAT_SURFACE_MEANS(1, HABITAT_MEAN_DO), (10.0 * saturation + 20.0 * 5.0) / 30.0, 1e-12);
  EXPECT_NEAR(h.HABITAT_SURFACE_MEANS(1, HABITAT_MEAN_EXTINCTION), (10.0 * 0.2 + 20.0 * 0.3) / 30.0, 1e-12);

  // The surface group larger than the column: the surface means are the column's.
  m.habitat_work.HABITAT_SURFACE_LAYER_COUNT = 9;
  habitat_water_quality_means(m);
  for (Int c = 1; c <= HABITAT_COLUMN_MEAN_COUNT; ++c)
    EXPECT_DOUBLE_EQ(h.HABITAT_SURFACE_MEANS(1, c), h.HABITAT_COLUMN_MEANS(1, c)) << c;

  // Segment 13 loses its water (KB above the surface layer of water body 2):
  // its column means and surface extinction become 0, its other surface means stay.
  for (int k = 2; k <= 4; ++k) kin.PO4_CONCENTRATION(k, 13) = 0.5, kin.EXT(k, 13) = 1.0;
  habitat_water_quality_means(m);
  EXPECT_DOUBLE_EQ(h.HABITAT_SURFACE_MEANS(3, HABITAT_MEAN_PO4), 0.5);
  geo.KB(13) = 1;
  kin.PO4_CONCENTRATION(2, 13) = 7.0;
  habitat_water_quality_means(m);
  EXPECT_EQ(h.HABITAT_COLUMN_MEANS(3, HABITAT_MEAN_PO4), 0.0);
  EXPECT_EQ(h.HABITAT_SURFACE_MEANS(3, HABITAT_MEAN_EXTINCTION), 0.0);
  EXPECT_DOUBLE_EQ(h.HABITAT_SURFACE_MEANS(3, HABITAT_MEAN_PO4), 0.5);
  // The habitat test takes the uncapped oxygen: bass asking for more than
  // saturation find it in the supersaturated cell only.
  m.habitat_work.HABITAT_DO_MINIMUM(2) = saturation + 1.0;
  habitat_volumes(m);
  EXPECT_EQ(m.bioenergetics.HABITAT(2, 3), 2.0);
  EXPECT_EQ(m.bioenergetics.HABITAT(3, 3), 100.0);
}

TEST(HabitatMeans, SedimentContentPerSegment) {
  ReadGrid r(true);
  auto& m = r.model();
  m.logicc.SEDIMENT_ON(1) = true;
  for (int i = 1; i <= HabitatGrid::kSegments; ++i)
    for (int k = 1; k <= HabitatGrid::kLayers; ++k) m.kinetic.FIRST_ORDER_SEDIMENT(k, i) = 0.5;
  m.geomc.KB(4) = 1;  // no active layer
  m.geomc.CUS(1) = 3;  // the sediment counts from US
  segment_sediment_content(m);
  const auto& content = m.habitat_work.SEGMENT_SEDIMENT_CONTENT;
  EXPECT_DOUBLE_EQ(content(2), 15.0);
  EXPECT_DOUBLE_EQ(content(3), 15.0);
  EXPECT_EQ(content(4), -99.0);
  EXPECT_EQ(content(5), 0.0);   // boundary segment
  EXPECT_EQ(content(12), 0.0);  // water body 2 has no sediment compartment
}

// The files of a whole call sequence: set-up, periodic calls at `days`, the
// final call.
void run_calls(Model& m, std::initializer_list<Real> days) {
  Int state = 0;
  for (const Real day : days) {
    m.global.JDAY = day;
    FISHHABITAT(m, state);
    state = 1;
  }
  FISHHABITAT(m, HABITAT_FINAL_CALL);
}

TEST(HabitatFiles, HeadersAndRecordsOfTheVolumeFiles) {
  HabitatInput in;
  in.species = {{"trout", 5.0, 18.0, 6.0}, {"bass", 10.0, 28.0, 4.0}, {"a very long species name", 30.0, 100000.0, 0.0}};
  testing::TempDir dir;
  HabitatGrid grid;
  in.write();
  grid.set_temperature(15.0);
  run_calls(grid.model, {130.25, 130.5});
  const auto summary = file_lines("habitat.csv");
  ASSERT_EQ(summary.size(), 8u + 2u);
  EXPECT_EQ(summary[0], " Fish habitat analysis: ORVANTA model results");
  EXPECT_EQ(summary[1], "");
  EXPECT_EQ(summary[2], " Species, Temperature minimum, Temperature maximum, Dissolved oxygen minimum");
  EXPECT_EQ(summary[3], "trout," + std::string(18, ' ') + "    5.00,   18.00,    6.00");
  // the values from column 25 on, over the name's comma; a maximum too wide for F8.2
  EXPECT_EQ(summary[5], "a very long species name   30.00,********,    0.00");
  EXPECT_EQ(summary[6], "");
  EXPECT_EQ(summary[7],
            "JDAY,%VOL-trout,HAB-VOL(m3)-trout,%VOL-bass,HAB-VOL(m3)-bass,%VOL-a very long species name,"
            "HAB-VOL(m3)-a very long species name,");
  // 27 counted cells of 10 m3 at 15 deg C, all trout and bass, none of the third
  EXPECT_EQ(summary[8], "   130.250,  100.00,  0.2700E+03,  100.00,  0.2700E+03,    0.00,  0.0000E+00,");
  EXPECT_EQ(summary[9].substr(0, 10), "   130.500");
  EXPECT_EQ(file_lines("fish_habitat_wb2.opt")[1], " FOR WATERBODY: 2");
  EXPECT_EQ(file_lines("fish_habitat_wb2.opt")[8],
            "   130.250,  100.00,  0.9000E+02,  100.00,  0.9000E+02,    0.00,  0.0000E+00,");
  const auto branch = file_lines("fish_habitat_br3.opt");
  ASSERT_EQ(branch.size(), 10u);
  EXPECT_EQ(branch[1], " FOR BRANCH: 3");
  EXPECT_EQ(branch[7], summary[7]);
  // Oxygen not simulated: no water-quality or sediment file.
  for (const char* name : {"wq_column.csv", "wq_surface.csv", "sediment.csv"})
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  EXPECT_FALSE(grid.model.habitat_work.HABITAT_VOLUME.created());  // released by the final call
  EXPECT_FALSE(grid.model.units.is_open(HABITAT_SUMMARY_UNIT));
}

TEST(HabitatFiles, HeadersAndRecordsOfTheWaterQualityAndSedimentFiles) {
  testing::TempDir dir;
  HabitatGrid grid;
  HabitatInput in;
  in.segments = {12};
  in.write();
  auto& m = grid.model;
  m.logicc.DISSOLVED_OXYGEN_ON = true;
  m.logicc.SEDIMENT_ON(2) = true;
  grid.set_temperature(15.0);
  for (int k = 2; k <= 4; ++k) m.kinetic.PO4_CONCENTRATION(k, 12) = 0.02, m.kinetic.FIRST_ORDER_SEDIMENT(k, 12) = 2.0;
  run_calls(m, {130.25});
  const auto surface = file_lines("wq_surface.csv");
  ASSERT_EQ(surface.size(), 3u);
  EXPECT_EQ(surface[0], "Surface (upper   2 model layers) Volume weighted WQ parameters at segments:   12");
  EXPECT_EQ(surface[1], "JDAY,PO4- 12,NH4- 12,NO3- 12,DO- 12,TP- 12,CHLA- 12,Gamma(m-1)- 12,");
  EXPECT_EQ(surface[2], "   130.250,    0.0200,    0.0000,    0.0000,    0.0000,    0.0000,    0.0000,    0.0000,");
  const auto column = file_lines("wq_column.csv");
  ASSERT_EQ(column.size(), 3u);
  EXPECT_EQ(column[0], "Volume weighted WQ parameters at segments:   12");
  EXPECT_EQ(column[1], "JDAY,PO4- 12,NH4- 12,NO3- 12,DO- 12,TP- 12,CHLA- 12,");
  const auto sediment = file_lines("sediment.csv");
  ASSERT_EQ(sediment.size(), 2u);
  EXPECT_EQ(sediment[0], "JDAY,  2,  3,  4,  7,  8,  9, 12, 13, 14,");
  EXPECT_EQ(sediment[1], "   130.250,   0.0000E+00,   0.0000E+00,   0.0000E+00,   0.0000E+00,   0.0000E+00,"
                         "   0.0000E+00,   0.6000E+02,   0.0000E+00,   0.0000E+00,");
}

TEST(HabitatFiles, EightyOneChosenSegmentsWrapTheTitles) {
  testing::TempDir dir;
  HabitatGrid grid;
  HabitatInput in;
  in.segments = std::vector<int>(81, 3);
  in.segments[80] = 14;
  in.write();
  grid.model.logicc.DISSOLVED_OXYGEN_ON = true;
  run_calls(grid.model, {130.25});
  const auto column = file_lines("wq_column.csv");
  ASSERT_EQ(column.size(), 4u);
  EXPECT_EQ(column[0].size(), std::string("Volume weighted WQ parameters at segments:").size() + 80 * 5);
  EXPECT_EQ(column[1], "   14");
  EXPECT_TRUE(column[2].ends_with(",CHLA- 14,"));
  EXPECT_EQ(file_lines("wq_surface.csv")[1], "   14");
}

// A restarted run reopens the files and keeps the records dated before its
// first call.
TEST(HabitatFiles, ARestartKeepsTheRecordsBeforeItsFirstDay) {
  struct Case {
    Real first_day;
    std::size_t records_kept;
  };
  for (const auto& c : {Case{130.6, 2}, Case{130.5, 1}, Case{130.5004, 1}, Case{130.1, 0}, Case{131.0, 3}}) {
    testing::TempDir dir;
    HabitatInput in;
    in.segments = {3};
    in.write();
    std::vector<std::string> straight;
    {
      HabitatGrid grid;
      grid.model.logicc.DISSOLVED_OXYGEN_ON = true;
      grid.model.logicc.SEDIMENT_ON(1) = true;
      grid.set_temperature(15.0);
      run_calls(grid.model, {130.25, 130.5, 130.75});
      straight = file_lines("fish_habitat_br2.opt");
    }
    HabitatGrid grid;
    grid.model.logicc.DISSOLVED_OXYGEN_ON = true;
    grid.model.logicc.SEDIMENT_ON(1) = true;
    grid.model.global.RESTART_IN = true;
    grid.set_temperature(15.0);
    run_calls(grid.model, {c.first_day});
    for (const char* name : {"habitat.csv", "fish_habitat_br2.opt", "wq_column.csv", "wq_surface.csv", "sediment.csv"}) {
      const auto lines = file_lines(name);
      const std::size_t header = lines.size() - c.records_kept - 1;
      ASSERT_GE(lines.size(), c.records_kept + 1) << name;
      const std::string first = io::Format("(F10.3)").record({c.first_day});
      EXPECT_EQ(lines.back().substr(0, 10), first) << name << " " << c.first_day;
      if (std::string(name) == "fish_habitat_br2.opt") {
        EXPECT_EQ(header, 7u);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1),
                  std::vector<std::string>(straight.begin(), straight.begin() + 7 + c.records_kept));
      }
    }
  }
}

TEST(HabitatFiles, ARestartWithoutItsFilesIsAnInputErrorNamingThem) {
  testing::TempDir dir;
  HabitatInput().write();
  {
    HabitatGrid grid;
    grid.model.global.RESTART_IN = true;
    EXPECT_THROW(FISHHABITAT(grid.model, 0), InputError);
  }
  {
    HabitatGrid grid;
    run_calls(grid.model, {130.25});
  }
  std::ofstream("fish_habitat_wb1.opt", std::ios::binary) << " Fish habitat analysis: ORVANTA model results\n\n";
  HabitatGrid grid;
  grid.model.global.RESTART_IN = true;
  try {
    FISHHABITAT(grid.model, 0);
    ADD_FAILURE() << "no error";
  } catch (const InputError& e) {
    EXPECT_NE(std::string(e.what()).find("fish_habitat_wb1.opt"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("header"), std::string::npos) << e.what();
  }
}

TEST(HabitatCalls, AFinalCallWithoutSetUpDoesNothingAndARestartedFirstCallSetsUp) {
  testing::TempDir dir;
  HabitatGrid grid;
  FISHHABITAT(grid.model, HABITAT_FINAL_CALL);  // no input file: nothing read
  EXPECT_FALSE(grid.model.habitat_work.HABITAT_SET_UP);
  HabitatInput().write();
  grid.model.global.NIT = 250;  // a restarted run's first call with state 1 still sets up
  { HabitatGrid fresh; run_calls(fresh.model, {130.0}); }
  grid.model.global.RESTART_IN = true;
  grid.model.global.JDAY = 130.25;
  FISHHABITAT(grid.model, 1);
  EXPECT_TRUE(grid.model.habitat_work.HABITAT_SET_UP);
  FISHHABITAT(grid.model, HABITAT_FINAL_CALL);
  EXPECT_EQ(file_lines("habitat.csv").size(), 7u + 2u);
}

}  // namespace
}  // namespace q5
