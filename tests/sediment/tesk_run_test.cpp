// The sediment component in whole runs of the example case: absent after a
// false first record, present but inactive after a false diagenesis record,
// active without water quality with its files written at every snapshot,
// and refused at start-up for each process it would run that is not built.
#include <gtest/gtest.h>

#include <filesystem>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "driver/end_simulation.hpp"
#include "driver/exit_status.hpp"
#include "driver/start_up.hpp"
#include "driver/support/example_case.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"
#include "support/tesk_input_writer.hpp"

namespace q5 {
namespace {

using testing::TeskInputFile;

// The example grid: 16 segments; the bottom layer of each from its widths in
// "bathymetry_1.npt" (the last layer of positive width; the boundary
// segments copy their neighbours).
constexpr int kSegments = 16;
constexpr int kExampleBottomLayers[kSegments] = {6, 6, 7, 7, 8, 8, 9, 10, 10, 11, 12, 12, 13, 13, 14, 14};
// The snapshots of the example: every 7 days from day 121, the first at the
// end of the first step of 600 s.
const char* const kSnapshotDays[] = {"  121.01", "  128.00", "  135.00", "  142.00", "  149.00"};
const char* const kSnapshotDaysLong[] = {"    121.006944", "    128.000000", "    135.000000", "    142.000000",
                                        "    149.000000"};

// n fields of the given width, from first(i) for i = 1..16.
template <class F>
std::string row(int width, F value) {
  std::ostringstream line;
  for (int i = 1; i <= kSegments; ++i) line << std::setw(width) << value(i);
  return line.str() + "\n";
}
std::string segment_row(int width) {
  return row(width, [](int i) { return i; });
}
std::string fixed_row(int width, int decimals, double value) {
  return row(width, [&](int) {
    std::ostringstream v;
    v << std::fixed << std::setprecision(decimals) << value;
    return v.str();
  });
}

bool console_ends_normally() {
  const std::string console = testing::read_text_file("console.txt");
  return console.find("Normal termination at ") != std::string::npos;
}

TEST(TeskRun, AFalseFirstRecordRunsTheExampleWithAnEmptyLog) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  TeskInputFile file(kSegments);
  file.set(1, "F");
  file.write();
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  EXPECT_TRUE(console_ends_normally()) << testing::read_text_file("console.txt");
  EXPECT_TRUE(std::filesystem::exists("TESKLogFile.opt"));
  EXPECT_EQ(std::filesystem::file_size("TESKLogFile.opt"), 0u);
  EXPECT_FALSE(std::filesystem::exists("TESKBottomLayer.opt"));
}

// Nothing of an inactive component runs, whatever its bed model and windows
// say; the file may end at the diagenesis record.
TEST(TeskRun, AFalseDiagenesisRecordRunsTheExampleWithTheComponentInactive) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  TeskInputFile file(kSegments);
  file.set(11, "T");
  file.set(31, "T");
  file.set(38, "F");
  file.end_after(38);
  file.write();
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  EXPECT_TRUE(console_ends_normally()) << testing::read_text_file("console.txt");
  EXPECT_EQ(std::filesystem::file_size("TESKLogFile.opt"), 0u);
  EXPECT_FALSE(std::filesystem::exists("TESKBottomLayer.opt"));
  EXPECT_FALSE(std::filesystem::exists("TESKOutput.opt"));
}

// The release at the end of the run frees exactly the arrays each state
// created.
TEST(TeskRun, TheEndOfTheRunReleasesWhatEachStateCreated) {
  for (const bool active : {false, true}) {
    testing::TempDir dir;
    testing::copy_example_case_the_program_runs();
    TeskInputFile file(kSegments);
    if (!active) {
      file.set(38, "F");
      file.end_after(38);
    }
    file.write();
    auto m = std::make_unique<Model>();
    ASSERT_TRUE(start_up(*m));
    const auto& t = m->teskvars;
    EXPECT_EQ(t.TESK_ACTIVE, active);
    EXPECT_TRUE(t.SEDIMENT_LAYER_THICKNESS.created());
    EXPECT_EQ(t.DIAGENESIS_STATE.created(), active);
    release_run_arrays(*m);
    int left = 0;
    m->teskvars.for_each_array([&left](auto& array) { left += array.created() ? 1 : 0; });
    EXPECT_EQ(left, 0) << (active ? "active" : "inactive");
    m->units.close_all();
  }
}

// Without water quality the diagenesis never runs, yet its files are opened
// by the first snapshot and receive a record group at each snapshot.
TEST(TeskRun, AnActiveComponentWithoutWaterQualityWritesItsFilesAtEverySnapshot) {
  testing::TempDir dir;
  testing::copy_example_case_the_program_runs();
  TeskInputFile(kSegments).write();
  EXPECT_EQ(testing::run_program_process(), EXIT_NORMAL);
  EXPECT_TRUE(console_ends_normally()) << testing::read_text_file("console.txt");
  EXPECT_EQ(std::filesystem::file_size("TESKLogFile.opt"), 0u);

  const std::string kb = row(5, [](int i) { return kExampleBottomLayers[i - 1]; });
  std::string bottom = segment_row(5);
  for (const char* day : kSnapshotDays) bottom += std::string("Bottom Layer (KB)\nJDAY = ") + day + "\n" + kb;
  EXPECT_EQ(testing::read_text_file("TESKBottomLayer.opt"), bottom);

  // bed thickness 0.19 m (#19), porosity 20 % (#20), no change of the bed
  const std::string totals =
      "Total Volume of Sediments =   0.000000E+00 m3\n"
      "Total Porewater Volume =   0.000000E+00 m3\n"
      "Total Porewater Removed =   0.000000E+00 m3\n";
  std::string bed = "$The file contains following output:\n$Bed elevation (m)\n$Bed porosity (%)\n";
  const std::string first = kSnapshotDays[0];
  bed += "Bed elevation(m)\nJDAY = " + first + "\n" + segment_row(10) + fixed_row(10, 5, 0.19);
  bed += "Bed elevation layer(m)\nJDAY = " + first + "\n" + segment_row(10) + fixed_row(10, 5, 0.0);
  bed += "Bed porosity (%)\nJDAY = " + first + "\n" + segment_row(10) + fixed_row(10, 5, 20.0) + totals;
  for (int n = 0; n < 5; ++n) {
    const std::string day = kSnapshotDays[n];
    const std::string long_day = kSnapshotDaysLong[n];
    bed += "Bed elevation(m)\nJDAY = " + long_day + "\n" + segment_row(10) + fixed_row(10, 4, 0.19);
    bed += "Bed elevation layer(m)\nJDAY = " + long_day + "\n" + segment_row(10) + fixed_row(10, 4, 0.0);
    bed += "Bed porosity (%)\nJDAY = " + day + "\n" + segment_row(10) + fixed_row(10, 4, 20.0) + totals;
  }
  EXPECT_EQ(testing::read_text_file("TESKOutput.opt"), bed);

  std::string sod = " SOD (gO2/m2/d)\n    JDAY" + segment_row(10);
  for (const char* day : kSnapshotDays) sod += day + fixed_row(10, 4, 0.0);
  EXPECT_EQ(testing::read_text_file("SOD.opt"), sod);

  std::string bubbles = "TESK Sediment Bubbles Output\n";
  for (const char* day : kSnapshotDays) {
    bubbles += std::string(24, '*') + "  JDAY = " + day + "\n" + segment_row(10) + "Radius (mm)\n" +
               fixed_row(10, 4, 0.0) + "Cg (gm/m\xB3)\n" + fixed_row(10, 1, 0.0) + "C0 (gm/m\xB3)\n" +
               fixed_row(10, 1, 0.0) + "Ct (gm/m\xB3)\n" + fixed_row(10, 1, 0.0) + "Crack Open\n" +
               row(10, [](int) { return " NO"; });
  }
  EXPECT_EQ(testing::read_text_file("TESKBubbles.opt"), bubbles);
  EXPECT_FALSE(std::filesystem::exists("TESKGenBOD.opt"));  // no organic groups asked for
}

}  // namespace
}  // namespace q5
