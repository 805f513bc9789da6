// The diagenesis and its bubbles in whole runs with water quality: a
// generated reservoir whose algae and organic matter settle onto a bed that
// produces sulfide in one half and methane in the other ends normally with
// finite files, and its beds crack and send bubble groups up to the air; with
// the pore-water pH, two organic groups and resuspension by wind waves in
// one parameter region and by pick-up in the other it ends normally too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/step_calls.hpp"
#include "driver/support/example_case.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"
#include "sediment/typical_sediment.hpp"
#include "support/tesk_input_writer.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::TeskInputFile;

constexpr int kSegments = 16;

// A value too wide for its field, outside the asterisk rules of the bubble
// file's snapshot lines.
bool overflowing_field(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("****", 0) != 0 && line.find("***") != std::string::npos) return true;
  }
  return false;
}

TEST(TeskDiagenesisRun, AGeneratedCaseWithWaterQualityEndsNormallyAndItsBedsReleaseBubbles) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                                     {.segments = kSegments,
                                      .layers = 15,
                                      .oxygen_and_algae = true,
                                      .algal_groups = 1,
                                      .suspended_solids_groups = 1,
                                      .sediment = true,
                                      .inorganic_nutrients = true,
                                      .extra_generics = 3,
                                      .carbonate_ph = true,
                                      .organic_matter = true});
  testing::replace_once("q5_con.npt", "body 1     7.000", "body 1     0.250");  // a snapshot every 6 hours
  testing::typical_sediment(kSegments).write();  // sulfide, methane and sulfate in generic constituents 2-4
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  const std::string console = testing::read_text_file("console.txt");
  EXPECT_NE(console.find("Normal termination"), std::string::npos) << console;
  EXPECT_EQ(console.find("SOD iterations exceeded"), std::string::npos);
  EXPECT_EQ(testing::read_text_file("TESKLogFile.opt"), "");
  for (const char* file : {"SOD.opt", "TESKBubbles.opt", "TESKBubblesAtmosphereRelease.opt", "TESKSedimentGas.opt",
                           "TESKDiagenesisConstituent.opt", "CH4_Sediments.opt", "H2S_Sediments.opt",
                           "POC_Sediments.opt", "TESKDiagenesisSOD.opt"}) {
    const std::string text = testing::read_text_file(file);
    EXPECT_EQ(text.find("NaN"), std::string::npos) << file;
    EXPECT_EQ(text.find("Inf"), std::string::npos) << file;
    EXPECT_FALSE(overflowing_field(text)) << file;
  }
  // Beds cracked open at some snapshots, and gas left the water surface.
  EXPECT_NE(testing::read_text_file("TESKBubbles.opt").find("YES"), std::string::npos);
  double largest_release = 0.0;
  std::istringstream release(testing::read_text_file("TESKBubblesAtmosphereRelease.opt"));
  for (std::string line; std::getline(release, line);) {
    if (line.find("Release") != std::string::npos || line.find(".") == std::string::npos) continue;
    std::istringstream row(line);
    for (double v; row >> v;) largest_release = std::max(largest_release, v);
  }
  EXPECT_GT(largest_release, 0.0);
  // Every oxygen demand is of the size a lake bed has (0 where the bottom
  // water has lost its oxygen).
  std::istringstream sod(testing::read_text_file("SOD.opt"));
  std::string line;
  std::getline(sod, line);
  std::getline(sod, line);
  int rows = 0;
  while (std::getline(sod, line)) {
    std::istringstream row(line);
    double day = 0.0, v = 0.0;
    row >> day;
    for (int i = 1; i <= kSegments && row >> v; ++i) {
      if (i == 1 || i == kSegments) continue;  // the boundary segments hold no bed
      EXPECT_GE(v, 0.0) << day << " segment " << i;
      EXPECT_LT(v, 10.0) << day << " segment " << i;
    }
    ++rows;
  }
  EXPECT_GT(rows, 100);
}

// The one parameter region of typical_sediment() made two, alike but for
// the resuspension method: wind waves over segments 1-8, pick-up over 8-16
// (the later region takes segment 8).
void two_parameter_regions(TeskInputFile& f, const TeskInputFile& typical) {
  const std::string one = typical.text();
  f.set(69, "2");
  f.set(70, "1 8");
  f.set(71, "8 16");
  for (int record = 72; record <= 113; ++record) {
    const std::string label = "\n#" + std::to_string(record) + " ";
    const auto at = one.find(label) + label.size();
    const std::string value = one.substr(at, one.find('\n', at) - at);
    f.set(record, value + " " + value);
  }
  f.set(118, "0 0");
  f.set(163, "0 1");
}

TEST(TeskDiagenesisRun, PhOrganicGroupsAndBothResuspensionMethodsRunToANormalEnd) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                                     {.segments = kSegments,
                                      .layers = 15,
                                      .oxygen_and_algae = true,
                                      .algal_groups = 1,
                                      .suspended_solids_groups = 1,
                                      .sediment = true,
                                      .inorganic_nutrients = true,
                                      .extra_generics = 3,
                                      .carbonate_ph = true,
                                      .organic_matter = true,
                                      .cbod_groups = 2});
  testing::replace_once("q5_con.npt", "body 1     7.000", "body 1     0.250");
  const TeskInputFile typical = testing::typical_sediment(kSegments);
  TeskInputFile f = typical;
  two_parameter_regions(f, typical);
  f.set(22, "T");  // pH
  // Two organic groups, a labile one richer upstream and a slow one.
  f.set(57, "T");
  f.set(58, "2");
  f.set(59, "LABILE SLOW");
  f.set(60, "2");
  f.set(61, "1 9");
  f.set(62, "8 16");
  f.set_lines(63, {"#63 20 30", "#63 5 8"});
  f.set(64, "1");
  f.set(65, "1");
  f.set(66, "16");
  f.set_lines(67, {"#67 0.05", "#67 0.005"});
  f.set_lines(68, {"#68 1.05", "#68 1.02"});
  // Resuspension: any wave shear lifts; fine sand picked up above a low
  // critical Shields parameter.
  f.set(162, "T");
  f.set(164, "0");
  f.set(165, "0.001");
  f.set(166, "F");
  f.set(167, "2.65");
  f.set(168, "0.0002");
  f.write();

  StepCalls calls = landed_step_calls();
  int steps = 0, rows_not_finite = 0;  // rows with a pH not finite or out of range
  Real returned_by_waves = 0.0, returned_by_pickup = 0.0;  // labile matter back in the water, g/m3/s summed
  calls.water_quality = [&, water_quality = calls.water_quality](Model& m) {
    water_quality(m);
    ++steps;
    const auto& t = m.teskvars;
    for (int i = 2; i < kSegments; ++i) {  // the boundary segments hold no bed
      const Real ph1 = t.DIAGENESIS_STATE(i, 35), ph2 = t.DIAGENESIS_STATE(i, 36);
      // finite, and of the range of pore waters with this carbon and alkalinity
      if (!(ph1 > 5.0 && ph1 < 10.0 && ph2 > 5.0 && ph2 < 10.0)) ++rows_not_finite;
      const Real lpom = t.SEDIMENT_SOURCES_ADDED(i, 12);
      (t.PARAMETER_REGION_OF_SEGMENT(i) == 1 ? returned_by_waves : returned_by_pickup) += lpom;
    }
  };
  std::ostringstream console;
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_NE(console.str().find("Normal termination"), std::string::npos) << console.str();
  EXPECT_GT(steps, 100);
  EXPECT_EQ(rows_not_finite, 0);
  EXPECT_GE(returned_by_waves, 0.0);
  EXPECT_GT(returned_by_pickup, 0.0);
  // The groups' file: finite, and never a negative aerobic layer.
  const std::string groups = testing::read_text_file("TESKGenBOD.opt");
  EXPECT_EQ(groups.find("NaN"), std::string::npos);
  EXPECT_FALSE(overflowing_field(groups));
  const auto anaerobic = groups.find("Anaerobic Layer");
  ASSERT_NE(anaerobic, std::string::npos);
  EXPECT_EQ(groups.substr(0, anaerobic).find(" -"), std::string::npos);
}

}  // namespace
}  // namespace q5
