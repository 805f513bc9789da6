// The oxygen aeration devices on the set-up fixture's grid (6 layers, 15
// segments; branches 2-5 and 7-9 in water body 1, 12-14 in water body 2):
// the input file and its refusals, the oxygen each device adds and when, the
// diffusivity factors of its plume, and the output file with its
// continuation by a restarted run.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "init/setup_fixture.hpp"
#include "io/input_error.hpp"
#include "kinetics/aerate.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr const char* TITLE_LINES = "aeration devices of the test reservoir\nsecond title line\n";
constexpr const char* INPUT_HEADING = "     SEG   KTOP    KBOT   KG/D   START     END    MULT  DO1     DO2    PSEG  PLAY\n"
                                      "heading line two\n";

struct Device {
  int segment = 3, top = 3, bottom = 3;
  double rate = 86.4, start = 100.0, end = 200.0, multiplier = 4.0, threshold_1 = 6.0, threshold_2 = 8.0;
  int probe_segment = 3, probe_layer = 3;
};

std::string device_line(const Device& d) {
  char line[128];
  std::snprintf(line, sizeof line, "%8d%8d%8d%8.3f%8.3f%8.3f%8.3f%8.3f%8.3f%8d%8d", d.segment, d.top, d.bottom, d.rate,
                d.start, d.end, d.multiplier, d.threshold_1, d.threshold_2, d.probe_segment, d.probe_layer);
  return line;
}

void write_file(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// "Q5_AERATE.NPT" with the count line as given and one line per device.
void write_input(const std::string& count_line, const std::vector<Device>& devices) {
  std::string text = std::string(TITLE_LINES) + count_line + "\n" + INPUT_HEADING;
  for (const auto& d : devices) text += device_line(d) + "\n";
  write_file("Q5_AERATE.NPT", text);
}

std::string count_line(int n) {
  char line[32];
  std::snprintf(line, sizeof line, "%8daerate.opt", n);
  return line;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

class Aeration : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::make_setup_model(model);
    auto& g = model.global;
    g.AERATION_SWITCH = "      ON";
    model.logicc.DISSOLVED_OXYGEN_ON = true;
    g.JDAY = 150.0;
    g.DLT = 600.0;
    auto& geomc = model.geomc;
    geomc.WATER_BODY_SURFACE_LAYER(1) = 2;
    geomc.WATER_BODY_SURFACE_LAYER(2) = 2;
    for (int i = 1; i <= g.SEGMENT_COUNT; ++i) geomc.KB(i) = 5;
    set_oxygen(5.0);
    model.trans.CELL_VERTICAL_DIFFUSIVITY.fill(1.0e-4);
  }
  void TearDown() override { DEALLOCATE_AERATE(model); }

  void set_oxygen(double value) {
    auto& DO = model.kinetic.DO_CONCENTRATION;
    for (int i = 1; i <= model.global.SEGMENT_COUNT; ++i)
      for (int k = 1; k <= model.global.LAYER_COUNT; ++k) DO(k, i) = value;
  }
  double oxygen_source(int k, int i) const {
    return model.kinetic.CONSTITUENT_SOURCE_SINK(k, i, model.global.DO_CONSTITUENT_INDEX);
  }
  double total_source() const {
    const auto& s = model.kinetic.CONSTITUENT_SOURCE_SINK;
    return std::accumulate(s.begin(), s.end(), 0.0);
  }
  void clear_sources() { model.kinetic.CONSTITUENT_SOURCE_SINK.fill(0.0); }
  // The water-quality call of branch jb of water body jw.
  void source_of_branch(int jw, int jb) {
    model.global.JW = jw;
    model.global.BRANCH_INDEX = jb;
    AERATE_OXYGEN_SOURCE(model);
  }
  void set_up_with(const std::vector<Device>& devices) {
    write_input(count_line(static_cast<int>(devices.size())), devices);
    AERATE(model);
  }
  std::string input_error_of_set_up() {
    try {
      AERATE(model);
    } catch (const InputError& e) {
      return e.what();
    }
    return "no error";
  }
  const AerationWork& aeration() const { return model.aeration_work; }

  testing::TempDir dir;
  Model model;
};

TEST_F(Aeration, ReadsTheFieldsOfEachDeviceFromColumnOneBlanksIgnoredAndABlankFieldAsZero) {
  // The probe segment written "   1 2  " is 12; the blank first threshold is 0.
  std::string line = device_line({.segment = 4, .top = 2, .bottom = 5, .rate = 12.5, .start = 121.5, .end = 130.0,
                                  .multiplier = 2.0, .threshold_1 = 0.0, .threshold_2 = 7.5});
  line.replace(56, 8, "        ");  // threshold 1 blank
  line.replace(72, 8, "   1 2  ");  // probe segment
  write_file("Q5_AERATE.NPT", std::string(TITLE_LINES) + "       1aerate.opt      \n" + INPUT_HEADING + line + "\n");
  AERATE(model);
  const auto& a = aeration();
  ASSERT_EQ(a.AERATION_INPUT_COUNT, 1);
  EXPECT_EQ(a.AERATION_OUTPUT_FILE_NAME.trimmed(), "aerate.opt");
  EXPECT_EQ(a.AERATION_SEGMENT(1), 4);
  EXPECT_EQ(a.AERATION_TOP_LAYER(1), 2);
  EXPECT_EQ(a.AERATION_BOTTOM_LAYER(1), 5);
  EXPECT_EQ(a.AERATION_MASS_RATE(1), 12.5);
  EXPECT_EQ(a.AERATION_START_DAY(1), 121.5);
  EXPECT_EQ(a.AERATION_END_DAY(1), 130.0);
  EXPECT_EQ(a.AERATION_DIFFUSIVITY_MULTIPLIER(1), 2.0);
  EXPECT_EQ(a.AERATION_DO_THRESHOLD_1(1), 0.0);
  EXPECT_EQ(a.AERATION_DO_THRESHOLD_2(1), 7.5);
  EXPECT_EQ(a.AERATION_PROBE_SEGMENT(1), 12);
  EXPECT_EQ(a.AERATION_PROBE_LAYER(1), 3);
  EXPECT_EQ(a.AERATION_INSTANT_MASS_RATE(1), 0.0);
  EXPECT_EQ(a.AERATION_CUMULATIVE_MASS(1), 0.0);
  for (int i = 1; i <= model.global.SEGMENT_COUNT; ++i)
    for (int k = 1; k <= model.global.LAYER_COUNT; ++k) ASSERT_EQ(a.AERATION_CELL_MULTIPLIER(k, i), 1.0);
  // The output name loses its trailing blanks; the file is headed.
  DEALLOCATE_AERATE(model);
  EXPECT_EQ(lines_of(testing::read_text_file("aerate.opt")).size(), 2u);
}

TEST_F(Aeration, ACountOfZeroDeclaresNoDevicesAndReadsNoFurtherLine) {
  write_file("Q5_AERATE.NPT", std::string(TITLE_LINES) + count_line(0) + "\n");
  AERATE(model);
  EXPECT_EQ(aeration().AERATION_INPUT_COUNT, 0);
  source_of_branch(1, 1);
  AERATE_APPLY_MULTIPLIER(model);
  AERATE_WRITE(model);
  EXPECT_EQ(total_source(), 0.0);
  DEALLOCATE_AERATE(model);
  const auto lines = lines_of(testing::read_text_file("aerate.opt"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "OUTPUT FILE FOR AERATION INPUT WITH  0 INPUT(S).");
  EXPECT_EQ(lines[2], "  150.000");
}

// Each refusal names the file, the line and the field.
TEST_F(Aeration, RefusesBadInputNamingLineAndField) {
  const Device good;
  struct Case {
    std::string count_line;
    Device device;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"      -1aerate.opt", good,
       "line 3, the line of the count and the output file, columns 1-8: expected a number of aeration inputs of 0 or "
       "more, found '      -1'"},
      {"       1", good, "line 3, the line of the count and the output file, columns 9-24 (the output file): expected "
                         "the name of the aeration output file, found a blank field"},
      {"       1q5_con.npt", good, "columns 9-24 (the output file): expected the name of an output file, not of an "
                                   "input file of the run, found 'q5_con.npt      '"},
      {"       1Q5_AERATE.NPT", good, "found 'Q5_AERATE.NPT   '"},
      {"     1.0aerate.opt", good, "line 3, the line of the count and the output file, columns 1-8: expected an integer"},
      {count_line(1), Device{.top = 0}, "line 6, aeration input 1, field 2 (columns 9-16): expected a layer from 1 to 6, "
                                        "found '       0'"},
      {count_line(1), Device{.bottom = 7}, "aeration input 1, field 3 (columns 17-24): expected a layer from 1 to 6"},
      {count_line(1), Device{.segment = 16}, "aeration input 1, field 1 (columns 1-8): expected a segment from 1 to 15"},
      {count_line(1), Device{.probe_segment = 0}, "field 10 (columns 73-80): expected a segment from 1 to 15"},
      {count_line(1), Device{.probe_layer = 9}, "field 11 (columns 81-88): expected a layer from 1 to 6"},
  };
  for (const auto& c : cases) {
    write_input(c.count_line, {c.device});
    const std::string message = input_error_of_set_up();
    EXPECT_NE(message.find("Input error in file \"Q5_AERATE.NPT\""), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    DEALLOCATE_AERATE(model);
  }
  // A second device announced but missing: the early end names line 7.
  write_input(count_line(2), {good});
  EXPECT_NE(input_error_of_set_up().find("line 7, aeration input 2: expected a further line"), std::string::npos);
  DEALLOCATE_AERATE(model);
  // A rate that is not a number.
  std::string line = device_line(good);
  line.replace(24, 8, "   8x.4 ");
  write_file("Q5_AERATE.NPT", std::string(TITLE_LINES) + count_line(1) + "\n" + INPUT_HEADING + line + "\n");
  EXPECT_NE(input_error_of_set_up().find("aeration input 1, columns 25-32: expected a number, found '   8x.4 '"),
            std::string::npos);
  DEALLOCATE_AERATE(model);
  std::remove("Q5_AERATE.NPT");
  EXPECT_NE(input_error_of_set_up().find("Q5_AERATE.NPT"), std::string::npos);
}

// 86.4 kg/day is 1 g/s: all of it in a device of one layer, half in each of
// two; the delivered mass grows by rate x DLT / 86400 kg per step.
TEST_F(Aeration, ShareTheRateEquallyOverTheWetLayersOfTheirRange) {
  set_up_with({Device{.segment = 3, .top = 3, .bottom = 3}, Device{.segment = 4, .top = 3, .bottom = 4},
               Device{.segment = 5, .top = 1, .bottom = 3, .rate = 172.8}});
  source_of_branch(1, 1);
  EXPECT_DOUBLE_EQ(oxygen_source(3, 3), 1.0);
  EXPECT_DOUBLE_EQ(oxygen_source(3, 4), 0.5);
  EXPECT_DOUBLE_EQ(oxygen_source(4, 4), 0.5);
  // Surface layer 2 lies below the top layer 1: layers 2 and 3 take 1 g/s each.
  EXPECT_DOUBLE_EQ(oxygen_source(1, 5), 0.0);
  EXPECT_DOUBLE_EQ(oxygen_source(2, 5), 1.0);
  EXPECT_DOUBLE_EQ(oxygen_source(3, 5), 1.0);
  EXPECT_DOUBLE_EQ(total_source(), 4.0);
  const auto& a = aeration();
  EXPECT_DOUBLE_EQ(a.AERATION_CUMULATIVE_MASS(1), 86.4 * 600.0 / 86400.0);
  EXPECT_DOUBLE_EQ(a.AERATION_CUMULATIVE_MASS(3), 172.8 * 600.0 / 86400.0);
  EXPECT_EQ(a.AERATION_INSTANT_MASS_RATE(2), 86.4);
  // The plume's factor stands in the wet cells of each range only.
  EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(4, 4), 4.0);
  EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(1, 5), 1.0);
  EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(2, 5), 4.0);
  source_of_branch(1, 1);
  EXPECT_DOUBLE_EQ(a.AERATION_CUMULATIVE_MASS(1), 2.0 * 86.4 * 600.0 / 86400.0);
  EXPECT_DOUBLE_EQ(oxygen_source(3, 3), 2.0);  // the sources add up until the update clears them
}

TEST_F(Aeration, RunsFromItsStartDayToItsEndDayInclusive) {
  set_up_with({Device{.start = 140.0, .end = 160.0}});
  const auto& a = aeration();
  for (const double day : {139.999, 140.0, 160.0, 160.001}) {
    model.global.JDAY = day;
    source_of_branch(1, 1);
    const bool inside = day >= 140.0 && day <= 160.0;
    EXPECT_EQ(a.AERATION_INSTANT_MASS_RATE(1), inside ? 86.4 : 0.0) << day;
    EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(3, 3), inside ? 4.0 : 1.0) << day;
  }
  EXPECT_DOUBLE_EQ(a.AERATION_CUMULATIVE_MASS(1), 2.0 * 86.4 * 600.0 / 86400.0);
  EXPECT_DOUBLE_EQ(oxygen_source(3, 3), 2.0);
}

// The probe pauses a device while its oxygen lies above both thresholds; the
// order of the thresholds in the file does not matter.
TEST_F(Aeration, ThePausesOfTheProbeDoNotDependOnTheOrderOfTheThresholds) {
  set_up_with({Device{.threshold_1 = 6.0, .threshold_2 = 8.0}, Device{.threshold_1 = 8.0, .threshold_2 = 6.0}});
  const auto& a = aeration();
  for (const double oxygen : {5.0, 6.0, 7.0, 8.0, 8.001, 12.0}) {
    set_oxygen(oxygen);
    clear_sources();
    source_of_branch(1, 1);
    const double expected = oxygen <= 8.0 ? 86.4 : 0.0;
    EXPECT_EQ(a.AERATION_INSTANT_MASS_RATE(1), expected) << oxygen;
    EXPECT_EQ(a.AERATION_INSTANT_MASS_RATE(2), expected) << oxygen;
    EXPECT_DOUBLE_EQ(oxygen_source(3, 3), 2.0 * expected / 86.4) << oxygen;
  }
  EXPECT_EQ(a.AERATION_CUMULATIVE_MASS(1), a.AERATION_CUMULATIVE_MASS(2));
}

// Only oxygen that enters the water counts: a device whose range lies above
// the surface, or is given bottom above top, neither adds nor counts.
TEST_F(Aeration, ADeviceWithoutAWetCellDeliversAndCountsNothing) {
  set_up_with({Device{.segment = 3, .top = 1, .bottom = 1}, Device{.segment = 4, .top = 4, .bottom = 3}});
  source_of_branch(1, 1);
  const auto& a = aeration();
  EXPECT_EQ(total_source(), 0.0);
  for (int n = 1; n <= 2; ++n) {
    EXPECT_EQ(a.AERATION_INSTANT_MASS_RATE(n), 0.0);
    EXPECT_EQ(a.AERATION_CUMULATIVE_MASS(n), 0.0);
  }
  EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(1, 3), 1.0);
}

// A device acts in its own branch's call only, and each branch resets only
// its own devices' factors, so devices in two branches keep theirs; a device
// in a boundary segment lies in no branch and never runs.
TEST_F(Aeration, DevicesInTwoBranchesEachKeepTheirFactor) {
  set_up_with({Device{.segment = 3, .multiplier = 3.0}, Device{.segment = 8, .multiplier = 5.0, .probe_segment = 8},
               Device{.segment = 13, .multiplier = 7.0, .probe_segment = 13}, Device{.segment = 6}});
  const auto& a = aeration();
  source_of_branch(1, 1);
  EXPECT_DOUBLE_EQ(oxygen_source(3, 3), 1.0);
  EXPECT_EQ(oxygen_source(3, 8), 0.0);
  EXPECT_EQ(a.AERATION_INSTANT_MASS_RATE(2), 0.0);
  source_of_branch(1, 2);
  source_of_branch(2, 3);
  EXPECT_DOUBLE_EQ(oxygen_source(3, 8), 1.0);
  EXPECT_DOUBLE_EQ(oxygen_source(3, 13), 1.0);
  EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(3, 3), 3.0);
  EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(3, 8), 5.0);
  EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(3, 13), 7.0);
  EXPECT_EQ(a.AERATION_INSTANT_MASS_RATE(4), 0.0);
  EXPECT_EQ(a.AERATION_CUMULATIVE_MASS(4), 0.0);
  EXPECT_DOUBLE_EQ(total_source(), 3.0);
  // Each diffusivity takes its own device's factor once per attempt.
  AERATE_APPLY_MULTIPLIER(model);
  const auto& TDZ = model.trans.CELL_VERTICAL_DIFFUSIVITY;
  EXPECT_DOUBLE_EQ(TDZ(3, 3), 3.0e-4);
  EXPECT_DOUBLE_EQ(TDZ(3, 8), 5.0e-4);
  EXPECT_DOUBLE_EQ(TDZ(3, 13), 7.0e-4);
  EXPECT_DOUBLE_EQ(TDZ(3, 6), 1.0e-4);
  // Branch 2's device paused by its probe: its factor goes back to 1 at the
  // branch's next call, the others keep theirs.
  model.kinetic.DO_CONCENTRATION(3, 8) = 9.0;
  source_of_branch(1, 2);
  EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(3, 8), 1.0);
  EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(3, 3), 3.0);
  EXPECT_EQ(a.AERATION_CELL_MULTIPLIER(3, 13), 7.0);
}

// The factor multiplies the diffusivity over the range as read, once per
// cell even where two devices share a segment and layers.
TEST_F(Aeration, TheFactorMultipliesEachCellOfTheRangesOnce) {
  set_up_with({Device{.segment = 4, .top = 1, .bottom = 4, .multiplier = 2.0},
               Device{.segment = 4, .top = 3, .bottom = 5, .multiplier = 10.0}});
  auto& factor = model.aeration_work.AERATION_CELL_MULTIPLIER;
  factor(1, 4) = 3.0;  // above the surface, where the range as read still reaches
  AERATE_APPLY_MULTIPLIER(model);  // the first step: every factor is 1 but this one
  const auto& TDZ = model.trans.CELL_VERTICAL_DIFFUSIVITY;
  EXPECT_DOUBLE_EQ(TDZ(1, 4), 3.0e-4);
  EXPECT_DOUBLE_EQ(TDZ(2, 4), 1.0e-4);
  model.trans.CELL_VERTICAL_DIFFUSIVITY.fill(1.0e-4);
  source_of_branch(1, 1);
  AERATE_APPLY_MULTIPLIER(model);
  // Layer 2 from the first device; 3-5 from the second, set last.
  EXPECT_DOUBLE_EQ(TDZ(1, 4), 1.0e-4);
  EXPECT_DOUBLE_EQ(TDZ(2, 4), 2.0e-4);
  for (int k = 3; k <= 5; ++k) EXPECT_DOUBLE_EQ(TDZ(k, 4), 1.0e-3) << k;
  EXPECT_DOUBLE_EQ(TDZ(6, 4), 1.0e-4);
  EXPECT_DOUBLE_EQ(TDZ(3, 5), 1.0e-4);
}

// The exact bytes of the file: the title, the heading of inputs 1 and 2
// whatever N is, and lines of 9 + 35 N characters.
TEST_F(Aeration, WritesTheTitleTheFixedHeadingAndOneLinePerOutputDate) {
  set_up_with({Device{.rate = 12.5}, Device{.segment = 4, .top = 3, .bottom = 4, .rate = 172.8, .threshold_2 = 12.0,
                                            .probe_segment = 4, .probe_layer = 4},
               Device{.segment = 5, .start = 151.0}});
  model.kinetic.DO_CONCENTRATION(4, 4) = 10.25;
  source_of_branch(1, 1);
  model.global.JDAY = 150.0069444;
  AERATE_WRITE(model);
  DEALLOCATE_AERATE(model);
  const std::string text = testing::read_text_file("aerate.opt");
  const auto lines = lines_of(text);
  ASSERT_EQ(lines.size(), 3u) << text;
  EXPECT_EQ(lines[0], "OUTPUT FILE FOR AERATION INPUT WITH  3 INPUT(S).");
  EXPECT_EQ(lines[1],
            "JDAY,INSTMASSRATE#1(KGO2/D),CUMMASS#1(KGO2),DOPROBE#1(MG/L),INSTMASSRATE#2(KGO2/D),CUMMASS#2(KGO2),"
            "DOPROBE#2(MG/L)");
  EXPECT_EQ(lines[1].size(), 114u);
  EXPECT_EQ(lines[2].size(), 9u + 105u);
  // 12.5 x 600 / 86400 = 0.0868 kg; 172.8 x 600 / 86400 = 1.2 kg.
  EXPECT_EQ(lines[2], std::string("  150.007") + "    0.125E+02" + "    0.868E-01" + "    5.000" + "    0.173E+03" +
                          "    0.120E+01" + "   10.250" + "    0.000E+00" + "    0.000E+00" + "    5.000");
}

// A restarted run continues the earlier run's file: the line of the restart
// day (written by the step that wrote the restart file) stays, and from the
// first line dated after it the new lines replace the old; a restart after
// the file's last day appends; a missing or headless file starts afresh.
TEST_F(Aeration, ARestartedRunTruncatesInsideTheFileAndAppendsBeyondItsEnd) {
  const std::string heading =
      "OUTPUT FILE FOR AERATION INPUT WITH  1 INPUT(S).\n"
      "JDAY,INSTMASSRATE#1(KGO2/D),CUMMASS#1(KGO2),DOPROBE#1(MG/L),INSTMASSRATE#2(KGO2/D),CUMMASS#2(KGO2),"
      "DOPROBE#2(MG/L)\n";
  const auto earlier_line = [](const char* day) {
    return std::string(day) + "    0.864E+02    0.100E+01    4.000\n";
  };
  const std::string earlier =
      heading + earlier_line("  148.000") + earlier_line("  149.000") + earlier_line("  150.000") +
      earlier_line("  151.000");
  model.global.RESTART_IN = true;
  struct Case {
    double restart_day;
    std::string kept;
  };
  const std::vector<Case> cases = {
      {150.0, heading + earlier_line("  148.000") + earlier_line("  149.000") + earlier_line("  150.000")},
      {149.5, heading + earlier_line("  148.000") + earlier_line("  149.000")},
      {150.9996, heading + earlier_line("  148.000") + earlier_line("  149.000") + earlier_line("  150.000") +
                     earlier_line("  151.000")},  // written as 151.000
      {151.0, earlier},
      {152.0, earlier},
      {100.0, heading + earlier_line("  148.000")},  // the first data line always stays
  };
  for (const auto& c : cases) {
    write_file("aerate.opt", earlier);
    model.global.JDAY = c.restart_day;
    set_up_with({Device{}});
    model.global.JDAY = c.restart_day + 0.25;
    AERATE_WRITE(model);
    DEALLOCATE_AERATE(model);
    char day[16];
    std::snprintf(day, sizeof day, "%9.3f", c.restart_day + 0.25);
    EXPECT_EQ(testing::read_text_file("aerate.opt"), c.kept + std::string(day) + "    0.000E+00    0.000E+00    5.000\n")
        << c.restart_day;
  }
  // Missing, or shorter than title, heading and a first line: afresh.
  for (const std::string& before : {std::string(), heading}) {
    std::remove("aerate.opt");
    if (!before.empty()) write_file("aerate.opt", before);
    set_up_with({Device{}});
    DEALLOCATE_AERATE(model);
    EXPECT_EQ(testing::read_text_file("aerate.opt"), heading);
  }
}

// Without the set-up (dissolved oxygen not simulated) every operation does
// nothing, and the release closes and frees only what exists.
TEST_F(Aeration, OperationsWithoutTheSetUpDoNothing) {
  source_of_branch(1, 1);
  AERATE_APPLY_MULTIPLIER(model);
  AERATE_WRITE(model);
  EXPECT_EQ(total_source(), 0.0);
  EXPECT_DOUBLE_EQ(model.trans.CELL_VERTICAL_DIFFUSIVITY(3, 3), 1.0e-4);
  DEALLOCATE_AERATE(model);
  model.logicc.DISSOLVED_OXYGEN_ON = false;
  EXPECT_FALSE(aeration_active(model));
  model.logicc.DISSOLVED_OXYGEN_ON = true;
  EXPECT_TRUE(aeration_active(model));
  set_up_with({Device{}});
  EXPECT_TRUE(model.units.is_open(AerationWork::AERATION_FILE_UNIT));
  DEALLOCATE_AERATE(model);
  EXPECT_FALSE(model.units.is_open(AerationWork::AERATION_FILE_UNIT));
  EXPECT_FALSE(aeration().AERATION_CELL_MULTIPLIER.created());
  EXPECT_FALSE(aeration().AERATION_SEGMENT.created());
}

}  // namespace
}  // namespace q5
