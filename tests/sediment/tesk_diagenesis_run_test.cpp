// The diagenesis and its bubbles in whole runs with water quality: a
// generated reservoir whose algae and organic matter settle onto a bed that
// produces sulfide in one half and methane in the other ends normally with
// finite files, and its beds crack and send bubble groups up to the air.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"
#include "sediment/typical_sediment.hpp"
#include "support/tesk_input_writer.hpp"

namespace q5 {
namespace {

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

}  // namespace
}  // namespace q5
