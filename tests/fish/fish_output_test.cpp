// The fish summary at the end of the run, from records set by hand: the
// console block and its copy in "DIAGNOSTICS.OUT", the gillnet and survey
// files with their depth bands, the closing of the fish files and the rows
// of "finalfish.dat"; a master switch other than " ON" writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fish/fish_files.hpp"
#include "fish/fish_output.hpp"
#include "fish/particle_fixture.hpp"
#include "io/format.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

using testing::FishInput;
using testing::ParticleCase;
using testing::particle_input;
using testing::read_text_file;

// Four fish, two nets and one survey box, as "fish.npt" gives them.
FishInput summary_input(const char* master = " ON") {
  FishInput in = particle_input();
  // The master switch is compared with its leading blank, so " ON" is the value that turns the
  // summary on; the switched-off test passes "YES" through this parameter.
  in.master_switch = master;
  // The population of four is the denominator of the percentages in the sample files: 3 catches
  // give 75.00 and 4 detections give 100.00.
  in.fish_per_cell = 4;
  in.gillnet_count = 2;
  in.gillnets_on = true;
  // As the expected file shows, a net's values are first and last day, start and end hour,
  // location, two lateral limits, top, bottom and depth bin. Net 1 spans -2 to 2 m, hence its
  // width of 4.00 m.
  in.gillnets = {{{121, 122, 6, 18, 150, -2, 2, 0.5, 3, 1}}, {{123, 124, 0, 24, 50, -1, 1, 1, 2, 1}}};
  in.survey_count = 1;
  in.surveys_on = true;
  // The box from 1000 to 1200 m is reported as location 1100.0 m and length 200.0 m; 0.25 is its
  // speed, and the last three values are top, bottom and depth bin.
  in.surveys = {{{121, 122, 0, 24, 1000, 1200, 0.25, -5, 5, 0, 2, 1}}};
  return in;
}

// What the fish model counted during the run. No vertical decision was
// made, and some gradients were never truncated: those shares and means
// have no denominator.
void set_statistics(FISHY& f) {
  // Shares are count over total, so 4 of 8 gives 50.0% and 1 of 8 gives 12.5%. Oxygen comes before
  // temperature here but after it in the printed block; their counts differ, so swapping the two
  // would fail the test.
  const Real x[7] = {0, 4, 2, 0, 1, 1, 8};  // none, HV, VV, DO, TP, random; total
  for (Int n = 1; n <= 7; ++n) f.DOMINANCE_COUNT_X(n) = x[n - 1];
  // A total of zero makes each vertical share 0/0, which the block prints as NaN.
  f.DOMINANCE_COUNT_Z.fill(0.0);
  // This one count divides the truncations of both directions. The mean exceedence divides by the
  // truncations instead: horizontal velocity gives 2/8 = 25.0% and 3/2 = 1.500, while a gradient
  // with no truncations gives 0.0% and a NaN mean.
  f.GRADIENT_EVALUATIONS = 8.0;
  f.TRUNCATION_COUNT.fill(0.0);
  f.TRUNCATION_COUNT(FISH_RESPONSE_X_HORIZONTAL_VELOCITY, FISH_TRUNCATIONS) = 2.0;
  f.TRUNCATION_COUNT(FISH_RESPONSE_X_HORIZONTAL_VELOCITY, FISH_TRUNCATED_MAGNITUDE) = 3.0;
  f.TRUNCATION_COUNT(FISH_RESPONSE_X_TEMPERATURE, FISH_TRUNCATIONS) = 4.0;
  f.TRUNCATION_COUNT(FISH_RESPONSE_X_TEMPERATURE, FISH_TRUNCATED_MAGNITUDE) = 10.0;
  f.TRUNCATION_COUNT(FISH_RESPONSE_X_DISSOLVED_OXYGEN, FISH_TRUNCATIONS) = 1.0;
  f.TRUNCATION_COUNT(FISH_RESPONSE_X_DISSOLVED_OXYGEN, FISH_TRUNCATED_MAGNITUDE) = 1.25;
  f.FISH_PLOT_ZONE = 12;
}

// Three catches in net 1 (depth, temperature, oxygen), none in net 2; four
// detections of the survey.
void set_samples(FISHY& f) {
  // Depths are negative downwards. The two catches at -2 share a band and so test the averages:
  // temperatures 15 and 17 give 16.00, oxygen 8 and 6 gives 7.00.
  const Int catches[3][3] = {{-2, 15, 8}, {-2, 17, 6}, {0, -1, 9}};
  f.GILLNET_CATCH_COUNT(1) = 3;
  for (Int n = 1; n <= 3; ++n) {
    f.GILLNET_CATCH(1, n, 1) = n;
    f.GILLNET_CATCH(1, n, 2) = 150;
    for (Int c = 0; c < 3; ++c) f.GILLNET_CATCH(1, n, 3 + c) = catches[n - 1][c];
  }
  f.SURVEY_DETECT_COUNT(1) = 4;
  // Bands cut the depth towards the surface: -0.4 falls in row 0.00, -1.7 and -1.2 in row -1.00,
  // and -2.5 in row -2.00, giving counts 1, 2, 1. Rounding to the nearest metre would move -1.7 to
  // the next row.
  const Real depths[4] = {-0.4, -1.7, -1.2, -2.5};
  for (Int n = 1; n <= 4; ++n) f.SURVEY_DETECTION(1, n, 1) = n, f.SURVEY_DETECTION(1, n, 2) = depths[n - 1];
}

// The comparison is exact, so blank lines holding one space and truly empty lines must stay
// distinct. diagnostics_block() cuts this text by character counts, so a change to its first or
// last blank lines must be matched there.
const std::string CONSOLE_BLOCK =
    " \n \n \n"
    " RESULTS: How Often Factors were Dominant.\n"
    "   X-direction:\n"
    "    Horz Velocity Dominant -->   50.0%\n"
    "    Vert Velocity Dominant -->   25.0%\n"
    "    Temperature   Dominant -->   12.5%\n"
    "    Diss Oxygen   Dominant -->    0.0%\n"
    "    Randomization Dominant -->   12.5%\n"
    "    Nothing       Dominant -->    0.0%\n"
    " \n"
    "   Z-direction:\n"
    "    Horz Velocity Dominant -->    NaN%\n"
    "    Vert Velocity Dominant -->    NaN%\n"
    "    Temperature   Dominant -->    NaN%\n"
    "    Diss Oxygen   Dominant -->    NaN%\n"
    "    Randomization Dominant -->    NaN%\n"
    "    Nothing       Dominant -->    NaN%\n"
    " \n \n"
    " RESULTS: % of the Time the Following Scaled Gradientswere Truncated to 1.0:\n"
    "   X-direction:\n"
    "     Horz Velocity Gradient ----------------->  25.0%\n"
    "       ABS(Average Exceedence Value) =  1.500\n"
    "     Vert Velocity Gradient ----------------->   0.0%\n"
    "       ABS(Average Exceedence Value) =    NaN\n"
    "     Temperature Gradient ------------------->  50.0%\n"
    "       ABS(Average Exceedence Value) =  2.500\n"
    "     Dissolved Oxygen Gradient -------------->  12.5%\n"
    "       ABS(Average Exceedence Value) =  1.250\n"
    "\n"
    "   Z-direction:\n"
    "     Horz Velocity Gradient ----------------->   0.0%\n"
    "       ABS(Average Exceedence Value) =    NaN\n"
    "     Vert Velocity Gradient ----------------->   0.0%\n"
    "       ABS(Average Exceedence Value) =    NaN\n"
    "     Temperature Gradient ------------------->   0.0%\n"
    "       ABS(Average Exceedence Value) =    NaN\n"
    "     Dissolved Oxygen Gradient -------------->   0.0%\n"
    "       ABS(Average Exceedence Value) =    NaN\n"
    "\n"
    " \n \n"
    "Enter NZONES =    12 into TecPlot Macro \"Animate_Temp_Flood.mcr\"\n"
    " \n \n \n";

// The same block as "DIAGNOSTICS.OUT" receives it: two leading blank lines,
// the other truncation heading, nothing after the zone line.
std::string diagnostics_block() {
  // A blank line is a space and a newline, two characters: the first one is dropped in front and
  // the last three, six characters, at the end.
  std::string block = CONSOLE_BLOCK.substr(2, CONSOLE_BLOCK.size() - 2 - 6);
  const std::string heading = "Scaled Gradientswere";
  // If the heading is no longer in CONSOLE_BLOCK, find() returns npos and replace() throws, so a
  // changed heading cannot pass unnoticed.
  block.replace(block.find(heading), heading.size(), "ScaledGradients were");
  return block;
}

// This must stay above the two file texts, because namespace-scope strings in one source file are
// initialised in order of definition and both texts are built from it.
const std::string FRAME = "F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=";

// Rows start at the surface whatever the top of the net: net 1 reaches 3 m in 1 m bins, hence I =
// 3 + 1 = 4, although its top is at 0.5 m. Bands without a catch hold -99.00 in the temperature
// and oxygen columns, and the blank line stands between nets, not after the last.
const std::string GILLNET_FILE =
    "TITLE = \"Gillnet Results\"\n"
    "VARIABLES = \"Ave Depth\", \"Num of Fish\", \"Ave Temp\",\"Ave DO\", \"Max Temp\", \"Min Temp\", \"Max DO\", \"Min DO\"\n"
    "ZONE T=\"Gillnet #   1\", I=   4, F=POINT\n"
    "  0.00          1     -1.00      9.00      0.00     -1.00      9.00      9.00\n"
    " -1.00          0    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00\n"
    " -2.00          2     16.00      7.00     17.00     15.00      8.00      6.00\n"
    " -3.00          0    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00\n"
    "TEXT X=49, Y=97, " + FRAME + "CUSTOM7, H=3, T=\"Gillnet #   1\", ZN=   1\n"
    "TEXT X=49, Y=94.5, " + FRAME + "BLACK, H=2, T=\"Downstream Location =   150.0 (m)\", ZN=   1\n"
    "TEXT X=49, Y=92, " + FRAME + "BLACK, H=2, T=\"JDAY: 121 - 122      TIME:  6.0 hrs - 18.0 hrs\", ZN=   1\n"
    "TEXT X=49, Y=89.5, " + FRAME + "BLACK, H=2, T=\"# Fish Caught =      3      % of Total Population =  75.00\", ZN=   1\n"
    "TEXT X=49, Y=87, " + FRAME + "BLACK, H=2, T=\"Top of Gillnet =  -0.50 (m)      Bottom of Gillnet =  -3.00 (m)\", ZN=   1\n"
    "TEXT X=49, Y=84.5, " + FRAME + "BLACK, H=2, T=\"Width of Gillnet =    4.00 (m)\", ZN=   1\n"
    " \n"
    "ZONE T=\"Gillnet #   2\", I=   3, F=POINT\n"
    "  0.00          0    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00\n"
    " -1.00          0    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00\n"
    " -2.00          0    -99.00    -99.00    -99.00    -99.00    -99.00    -99.00\n"
    "TEXT X=49, Y=97, " + FRAME + "CUSTOM7, H=3, T=\"Gillnet #   2\", ZN=   2\n"
    "TEXT X=49, Y=94.5, " + FRAME + "BLACK, H=2, T=\"Downstream Location =    50.0 (m)\", ZN=   2\n"
    "TEXT X=49, Y=92, " + FRAME + "BLACK, H=2, T=\"JDAY: 123 - 124      TIME:  0.0 hrs - 24.0 hrs\", ZN=   2\n"
    "TEXT X=49, Y=89.5, " + FRAME + "BLACK, H=2, T=\"# Fish Caught =      0      % of Total Population =   0.00\", ZN=   2\n"
    "TEXT X=49, Y=87, " + FRAME + "BLACK, H=2, T=\"Top of Gillnet =  -1.00 (m)      Bottom of Gillnet =  -2.00 (m)\", ZN=   2\n"
    "TEXT X=49, Y=84.5, " + FRAME + "BLACK, H=2, T=\"Width of Gillnet =    2.00 (m)\", ZN=   2\n";

const std::string SURVEY_FILE =
    "TITLE = \"Hydroacoustic Survey Results\"\n"
    "VARIABLES = \"Ave Depth\", \"Num of Fish\"\n"
    "ZONE T=\"HA Survey #   1\", I=   3, F=POINT\n"
    "  0.00           1\n"
    " -1.00           2\n"
    " -2.00           1\n"
    "TEXT X=49, Y=97, " + FRAME + "CUSTOM7, H=3, T=\"Hydroacoustic Survey #   1\", ZN=   1\n"
    "TEXT X=49, Y=94, " + FRAME + "BLACK, H=2, T=\"HA Survey Box: Final Location =  1100.0 (m)\", ZN=   1\n"
    "TEXT X=53.87, Y=91.5, " + FRAME + "BLACK, H=2, T=\"Length =   200.0 (m)\", ZN=   1\n"
    "TEXT X=49, Y=89, " + FRAME + "BLACK, H=2, T=\"Speed of HA Survey Box =   0.25 (m/s)\", ZN=   1\n"
    "TEXT X=49, Y=86.5, " + FRAME + "BLACK, H=2, T=\"JDAY: 121 - 122      TIME:  0.0 hrs - 24.0 hrs\", ZN=   1\n"
    "TEXT X=49, Y=84, " + FRAME + "BLACK, H=2, T=\"# Fish Detected =      4      % of Total Population = 100.00\", ZN=   1\n";

// Row fn of the fish table as "finalfish.dat" holds it.
std::string final_row(const FISHY& f, Int fn) {
  // Braces make a list holding the fish number; parentheses would ask for a vector of fn elements.
  std::vector<io::Item> items{fn};
  for (Int c = 1; c <= FISH_COLUMNS; ++c) items.emplace_back(f.FISHES(fn, c));
  return io::Format("(I7,1X,16(F10.3,1X))").record(items) + "\n";
}

TEST(FishSummary, TheSummaryReportsTheRunWritesTheSampleFilesAndClosesTheFishFiles) {
  ParticleCase p(summary_input());
  auto& f = p.f;
  set_statistics(f);
  set_samples(f);
  f.FISHES(2, FISH_X) = 12.3456;
  std::ostringstream console;
  FISHOUTPUT(p.model, console);
  EXPECT_EQ(console.str(), CONSOLE_BLOCK);
  // The files are read back below, so their units must be closed first for the text to be complete
  // on disk.
  for (const int unit : {FISH_DIAGNOSTICS_UNIT, FISH_DEBUG_UNIT, FISH_BAR_CHART_X_UNIT, FISH_BAR_CHART_Z_UNIT,
                         GRID_PLOT_UNIT_BASE + 1, FISH_PLOT_UNIT_BASE + 1, FISH_GILLNET_UNIT, FISH_SURVEY_UNIT,
                         FISH_FINAL_UNIT})
    EXPECT_FALSE(p.model.units.is_open(unit)) << unit;
  const std::string diagnostics = read_text_file("DIAGNOSTICS.OUT");
  // The file may hold earlier text, so its end is compared. The assertion stops the test here
  // because the subtraction below would wrap round if the file were shorter than the block.
  ASSERT_TRUE(diagnostics.ends_with(diagnostics_block())) << diagnostics;
  // A third leading blank line would still satisfy ends_with, so the text before the block must
  // not end in one.
  EXPECT_FALSE(diagnostics.substr(0, diagnostics.size() - diagnostics_block().size()).ends_with(" \n"));
  EXPECT_EQ(read_text_file("VGILLNETS.OUT"), GILLNET_FILE);
  EXPECT_EQ(read_text_file("VACOUSTICS.OUT"), SURVEY_FILE);
  const std::string finalfish = read_text_file("finalfish.dat");
  // Four fish are in the system, yet the expected file ends with the row of fish 3.
  EXPECT_EQ(finalfish, final_row(f, 1) + final_row(f, 2) + final_row(f, 3));
  // final_row() uses the program's own formatter, so this pins the digits independently: 12.3456
  // in F10.3 is four blanks and 12.346, after the separating blank.
  EXPECT_NE(final_row(f, 2).find("     12.346 "), std::string::npos);
}

TEST(FishSummary, AMasterSwitchOtherThanOnWritesNothingAndLeavesTheFishFilesOpen) {
  ParticleCase p(summary_input("YES"));
  set_statistics(p.f);
  std::ostringstream console;
  FISHOUTPUT(p.model, console);
  EXPECT_EQ(console.str(), "");
  // Both sample files are created by the summary itself, whereas "finalfish.dat" is already open
  // beforehand and so exists, empty.
  EXPECT_FALSE(std::filesystem::exists("VGILLNETS.OUT"));
  EXPECT_FALSE(std::filesystem::exists("VACOUSTICS.OUT"));
  EXPECT_TRUE(p.model.units.is_open(FISH_DIAGNOSTICS_UNIT));
  EXPECT_TRUE(p.model.units.is_open(FISH_FINAL_UNIT));
  // Closing first brings any buffered text to disk; otherwise an empty file would prove nothing.
  p.model.units.close_all();
  EXPECT_EQ(read_text_file("finalfish.dat"), "");
}

TEST(FishSummary, TwoFishGiveTwoFinalRows) {
  FishInput in = summary_input();
  in.fish_per_cell = 2;
  ParticleCase p(in);
  ASSERT_EQ(p.f.NFISH, 2);
  // Called directly, without FISHOUTPUT, so the test has to close the unit itself before reading.
  write_final_fish(p.model);
  p.model.units.close(FISH_FINAL_UNIT);
  EXPECT_EQ(read_text_file("finalfish.dat"), final_row(p.f, 1) + final_row(p.f, 2));
  // The row is spelled out here to check final_row() too, including that the last 1X of the format
  // leaves no trailing blank.
  EXPECT_EQ(final_row(p.f, 1),
            "      1      2.000      1.000      2.000      0.500      5.000      1.000      0.200    365.000      0.000"
            "      0.000      0.000      0.000      0.000      0.000      0.000      0.000\n");
}

// The bands of a net reaching `bottom` m with bins of `bin` m: the zone's
// declared count, then the Ave Depth of every row.
std::vector<std::string> band_rows(Real bottom, Real bin) {
  ParticleCase p(summary_input());
  p.f.GILLNET_COUNT = 1;
  // Columns 8 and 9 are the top and bottom of the net, in the order of the input values.
  p.f.GILLNET_DEFINITION(1, 8) = 0.0, p.f.GILLNET_DEFINITION(1, 9) = bottom;
  p.f.GILLNET_DEPTH_BIN = bin;
  // With no catches the rows differ in depth alone.
  p.f.GILLNET_CATCH_COUNT(1) = 0;
  write_gillnet_file(p.model);
  p.model.units.close(FISH_GILLNET_UNIT);
  std::istringstream file(read_text_file("VGILLNETS.OUT"));
  std::vector<std::string> rows;
  bool in_zone = false;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("TEXT")) break;
    // Testing in_zone before the ZONE line sets it keeps that line itself out of the rows; the
    // title lines before it are skipped the same way.
    if (in_zone) rows.push_back(line.substr(0, 6));
    if (line.starts_with("ZONE")) rows.push_back(line.substr(line.find("I=") + 2, 4)), in_zone = true;
  }
  return rows;
}

TEST(FishSummary, TheDepthBandsOfANetAreWholeMetresFromTheSurfaceDown) {
  EXPECT_EQ(band_rows(10.0, 1.0), (std::vector<std::string>{"  11", "  0.00", " -1.00", " -2.00", " -3.00", " -4.00",
                                                            " -5.00", " -6.00", " -7.00", " -8.00", " -9.00",
                                                            "-10.00"}));
  // The count is 10/2 + 1 = 6. With 2 m bins a row carries the middle of its band, -1.00 for 0 to
  // 2 m, so the last row lies below the net's bottom at -11.00; with 1 m bins the labels are the
  // band tops, starting at 0.00.
  EXPECT_EQ(band_rows(10.0, 2.0),
            (std::vector<std::string>{"   6", " -1.00", " -3.00", " -5.00", " -7.00", " -9.00", "-11.00"}));
}

}  // namespace
}  // namespace q5
