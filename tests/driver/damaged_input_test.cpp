// The program on damaged or impossible copies of the example case: each ends
// with an input error (exit status 2) whose message names the file, the line
// and the card, record or block of the fault and the value; none ends by a
// signal, hangs or reports success. The few damages that the program reads as
// the user meant them (a byte-order mark, a series that starts late) run, the
// late series with one warning line naming its file and both days.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/support/example_case.hpp"
#include "driver/support/restart_case.hpp"
#include "support/control_file_writer.hpp"
#include "init/clock.hpp"
#include "init/init.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::set_columns;

// The run ends a little after its start, so that the cases that run are short.
void end_soon() { set_columns("q5_con.npt", 28, 17, " 121.050"); }

// Every record of the example's meteorology (three header lines, then a day
// in columns 1-8) dated `days` later.
void shift_meteorology(double days) {
  // The whole file is held in memory before the same name is opened for truncation below, so the
  // reading is over when the old contents are dropped.
  std::istringstream in(testing::read_text_file("meteorology_1.npt"));
  std::string text;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (++n > 3 && !line.empty()) line = testing::real_field(std::stod(line.substr(0, 8)) + days) + line.substr(8);
    // std::getline drops the newline, so it is put back here; the last line gets one even if it
    // had none.
    text += line + "\n";
  }
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program reads it.
  std::ofstream("meteorology_1.npt", std::ios::binary | std::ios::trunc) << text;
}

// One row of the table below. The rows are brace-initialised by position, so the order of the
// fields matters.
struct Damage {
  const char* name;
  // Runs after the example has been copied and edits the copies by relative name.
  std::function<void()> apply;
  // Also selects the checks: EXIT_INPUT_ERROR compares the console, any other value is checked as
  // a normal end.
  int status;
  std::vector<std::string> named;  // the console line, or for a run that ends normally lines of "q5.wrn"
};

TEST(DamagedInput, EachIsRefusedNamingFileAndPlaceOrRunsAsMeant) {
  // These prefixes end in a comma and a space because a place follows. The directory row spells
  // out its message instead, since there a colon follows the file name and no line is given.
  const std::string q5_con = "Input error in file \"q5_con.npt\", ";
  const std::string met = "Input error in file \"meteorology_1.npt\", ";
  const std::string bathymetry = "Input error in file \"bathymetry_1.npt\", ";
  const std::string inflow = "Input error in file \"inflow_branch_1.npt\", ";
  // The arguments of set_columns are the file, the line, the first column and the new text, here
  // always eight characters wide. A card has its label in columns 1-8, so column 17 starts field
  // 2; a bathymetry line has no label, so column 17 starts value 3. The line numbers are those of
  // the example's files and must follow any change to them.
  const Damage damages[] = {
      {"step fraction above 1", [] { set_columns("q5_con.npt", 40, 9, "   1.500"); }, EXIT_INPUT_ERROR,
       {q5_con + "line 40, card #10, value 1 of 1 (TIMESTEP_SCHEDULE_FRACTION), columns 9-16: expected a value "
                 "above 0 and at most 1.0, found 1.5"}},
      {"smallest step of 0", [] { set_columns("q5_con.npt", 31, 17, "   0.000"); }, EXIT_INPUT_ERROR,
       {q5_con + "line 31, card #7, field 2 (DLTMIN), columns 17-24: expected a smallest time step above 0 (s), "
                 "found 0.0"}},
      {"smallest step above the largest", [] { set_columns("q5_con.npt", 31, 17, " 900.000"); }, EXIT_INPUT_ERROR,
       {q5_con + "line 31, card #7, field 2 (DLTMIN), columns 17-24: expected a smallest time step not above the "
                 "largest step of the schedule, 600.0 (card #9), found 900.0"}},
      {"start day after the end day", [] { set_columns("q5_con.npt", 28, 9, " 160.000"); }, EXIT_INPUT_ERROR,
       {q5_con + "line 28, card #6, field 2 (END_DAY), columns 17-24: expected an end day not before the start day "
                 "160.0 (field 1, START_DAY), found 152.0"}},
      {"output dates out of order",
       [] {
         // The three edits belong together: this one raises the count to 2, so that a second date
         // is read at all ("value 2 of 2"), and the next puts 120.0 behind the 121.0 already
         // there.
         set_columns("q5_con.npt", 201, 17, "       2");
         set_columns("q5_con.npt", 204, 17, " 120.000");
         set_columns("q5_con.npt", 207, 17, "   7.000");
       },
       EXIT_INPUT_ERROR,
       {q5_con + "line 204, card #68, value 2 of 2 (SNAPSHOT_OUTPUT_DATES of water body 1), columns 17-24: "
                 "expected a day not before 121.0, the day listed before it, found 120.0"}},
      {"surface absorption above 1", [] { set_columns("q5_con.npt", 580, 33, "   1.450"); }, EXIT_INPUT_ERROR,
       {q5_con + "line 580, card #139, field 4 (SURFACE_ABSORBED_FRACTION) of water body 1, columns 33-40: "
                 "expected a fraction from 0 to 1, found 1.45"}},
      {"bottom absorption below 0", [] { set_columns("q5_con.npt", 73, 49, "  -0.500"); }, EXIT_INPUT_ERROR,
       {q5_con + "line 73, card #21, field 6 (BOTTOM_SOLAR_ABSORPTION) of water body 1, columns 49-56: "
                 "expected a fraction from 0 to 1, found -0.5"}},
      {"negative wind speed", [] { set_columns("meteorology_1.npt", 4, 25, "   -1.79"); }, EXIT_INPUT_ERROR,
       {met + "line 4, record 1, wind speed (value 3): expected a wind speed from 0 to 100 (m/s), found -1.79"}},
      {"cloud cover off its scale", [] { set_columns("meteorology_1.npt", 5, 41, "    11.0"); }, EXIT_INPUT_ERROR,
       {met + "line 5, record 2, cloud cover (value 5): expected a cloud cover from 0 to 10, found 11.0"}},
      {"layer height beyond any grid", [] { set_columns("bathymetry_1.npt", 20, 17, " 1.0E+20"); }, EXIT_INPUT_ERROR,
       {bathymetry + "line 20, layer-height block, value 3 of 15 (LAYER_HEIGHT of layer 3), columns 17-24: expected "
                     "a layer height of at most 1.0E+04 (m), found 1.0E+20"}},
      {"width beyond any grid", [] { set_columns("bathymetry_1.npt", 28, 9, " 1.0E+30"); }, EXIT_INPUT_ERROR,
       {bathymetry + "line 28, width block of segment 2, value 2 of 15 (LAYER_WIDTH of layer 2 of segment 2), "
                     "columns 9-16: expected a width of at most 1.0E+07 (m), found 1.0E+30"}},
      {"zero width inside a column", [] { set_columns("bathymetry_1.npt", 28, 17, "   0.000"); }, EXIT_INPUT_ERROR,
       {bathymetry + "line 28, width block of segment 2, value 3 of 15 (LAYER_WIDTH of layer 3 of segment 2), "
                     "columns 17-24: expected a width above 0 (m), as layer 3 lies above layer 6, the deepest of "
                     "positive width in the segment, found 0.0"}},
      {"meteorology starting 9 days late, which extrapolates to an air temperature of 118 C",
       [] { shift_meteorology(9.0); }, EXIT_INPUT_ERROR,
       {met + "records 1 and 2, air temperature (value 1): expected an air temperature from -100 to 100 (C) at the "
              "start day 121.000, extrapolated from the records of days 129.000 and 129.125, found 118.120"}},
      {"series records out of order", [] { set_columns("inflow_branch_1.npt", 5, 1, " 119.000"); }, EXIT_INPUT_ERROR,
       {inflow + "line 5, record 2, day (columns 1-8): expected a day not before 120.000, the day of the record "
                 "before, found 119.000"}},
      {"named file is a directory",
       [] {
         // The file has to go first, as a directory cannot be created under a name that a regular
         // file holds.
         std::filesystem::remove("inflow_branch_1.npt");
         std::filesystem::create_directory("inflow_branch_1.npt");
       },
       EXIT_INPUT_ERROR, {"Input error in file \"inflow_branch_1.npt\": expected an existing file, found a directory"}},
      {"byte-order mark before the $ of a comma-form file",
       [] {
         end_soon();
         // The hexadecimal escape takes in every hex digit that follows it; it ends here only
         // because "$" is not one. The records span days 120 to 200 and so cover the run.
         std::ofstream("inflow_branch_1.npt", std::ios::binary | std::ios::trunc)
             << "\xEF\xBB\xBF$inflow, branch 1\nday, flow\n\n120.0, 11.0\n121.0, 11.0\n200.0, 11.0\n";
       },
       EXIT_NORMAL, {}},
      {"series starting after the start day",
       [] {
         end_soon();
         // The first record, day 131, lies after both the start, 121.000, and the shortened end,
         // 121.050, so the whole run depends on what holds before the series begins. Both flows
         // are 11.00, so holding the first value and extrapolating give the same result.
         std::ofstream("inflow_branch_1.npt", std::ios::binary | std::ios::trunc)
             << "inflow, branch 1\nday, flow\n\n 131.000   11.00\n 200.000   11.00\n";
       },
       EXIT_NORMAL,
       {"Series file \"inflow_branch_1.npt\" begins on day 131.000, after the day the run starts, 121.000: before "
        "that day its first record holds (extrapolated where the series is interpolated)"}},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    // A new directory for each row keeps one damage from reaching the next.
    testing::TempDir dir;
    testing::copy_example_case();
    // Must follow the copy, which would otherwise put the sound file back over the damaged one.
    d.apply();
    const int status = testing::run_program_process();
    EXPECT_EQ(status, d.status) << testing::read_text_file("console.txt");
    const std::string console = testing::read_text_file("console.txt");
    if (d.status == EXIT_INPUT_ERROR) {
      // Guards front() below, which is undefined on an empty vector. A failure here leaves the
      // whole test, so the rows after it do not run.
      ASSERT_EQ(d.named.size(), 1u);
      // The comparison is of the entire console text, so any output before or after the message
      // fails the row.
      EXPECT_EQ(console, d.named.front() + "\n");
    } else {
      // Only the fixed part is sought, since the time and date that follow differ from run to run.
      EXPECT_NE(console.find("Normal termination at "), std::string::npos) << console;
      // An absent error file and an empty one both pass; the file is read only if it exists.
      EXPECT_FALSE(std::filesystem::exists("q5.err") && !testing::read_text_file("q5.err").empty());
      const std::string warnings = std::filesystem::exists("q5.wrn") ? testing::read_text_file("q5.wrn") : "";
      // Each line must appear complete up to its newline, but other warnings may stand beside it.
      // With an empty list nothing is checked here.
      for (const std::string& line : d.named) EXPECT_NE(warnings.find(line + "\n"), std::string::npos) << warnings;
    }
  }
}


// The damaged restart files of a user: the example's state after its set-up,
// written as a restart file and changed in one value each, read by a run
// that continues from it. Each ends with exit status 2 and a message naming
// the file, the record, the item and the value; the sound file runs.
TEST(DamagedInput, ARestartFileWithAnImpossibleValueIsRefusedNamingRecordAndItem) {
  // The change is made to the model in memory and not to the bytes of the file, so the restart
  // file keeps its proper layout and only the value is wrong.
  struct Change {
    const char* name;
    std::function<void(Model&)> apply;
    std::string named;  // what the console line holds after the file name
  };
  // A NaN compares false with every bound, so a plain range test written as "below or above" would
  // let it through; the rows using it expect the message about a finite real.
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  // The grid has 15 layers, of which 1 and 15 are the boundary layers, hence the range 2 to 14 in
  // the messages.
  const Change changes[] = {
      {"sound file", [](Model&) {}, ""},
      {"surface layer 0", [](Model& m) { m.geomc.WATER_BODY_SURFACE_LAYER(1) = 0; },
       "record 10 (surface layers), WATER_BODY_SURFACE_LAYER(1): expected a layer from 2 to 14 (between the "
       "boundary layers), found 0"},
      {"segment surface layer 1e6", [](Model& m) { m.geomc.KTI(5) = 1000000; },
       "record 10 (surface layers), KTI(5): expected a layer from 2 to 14 (between the boundary layers), found "
       "1000000"},
      {"schedule position 1e6", [](Model& m) { m.main.TIMESTEP_SCHEDULE_INDEX = 1000000; },
       "record 2 (schedule positions), TIMESTEP_SCHEDULE_INDEX: expected an entry from 1 to DATE_LIST_CAPACITY = "
       "10, found 1000000"},
      {"day NaN", [nan](Model& m) { m.global.JDAY = nan; },
       "record 3 (clock and step), JDAY: expected a finite real, found NaN"},
      {"temperature NaN", [nan](Model& m) { m.trans.T1(4, 7) = nan; },
       "record 13 (temperature and constituents), T1(4, 7): expected a finite real, found NaN"},
      {"day after the end day", [](Model& m) { m.global.JDAY = 200.0; },
       "record 3 (clock and step), JDAY: expected a day less than one step (DLT) past the end day 121.05 (card #6, "
       "END_DAY), found "
       "200.0"},
      {"step of 0", [](Model& m) { m.global.DLT = 0.0; },
       "record 3 (clock and step), DLT: expected a time step above 0 (s), found 0.0"},
      {"kinetics update interval 0", [](Model& m) { m.global.WQ_UPDATE_INTERVAL = 0; },
       "record 11 (ice and outflow), WQ_UPDATE_INTERVAL: expected an update interval of at least 1 time step, found "
       "0"},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    testing::copy_example_case();
    // Set before INPUT reads the control file, and still in force for the run that continues;
    // 121.05 is also the end day quoted in the row with day 200.
    set_columns("q5_con.npt", 28, 17, " 121.050");  // a short run for the sound file
    {
      // The block ends the model's life before the program is started on the file it wrote.
      auto m = std::make_unique<Model>();
      // INPUT takes the control file from this unit, so it must be open beforehand.
      m->units.open_text(m->global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
      INPUT(*m);
      // A fixed clock keeps the set-up independent of the day on which the test runs.
      INIT(*m, FixedWallClock(ClockReading{.year = 2026, .month = 1, .day = 2}));
      // Comes after INIT, so that the set-up cannot overwrite the value, and before the state is
      // written.
      c.apply(*m);
      RESTART_OUTPUT(*m, "state.opt");
      // Closes the files the model opened before the control file is used again and the program
      // runs.
      m->units.close_all();
    }
    testing::write_one_dated_restart_file("200.000");
    testing::restart_from("state.opt");
    const int status = testing::run_program_process();
    const std::string console = testing::read_text_file("console.txt");
    // The unchanged state must run to a normal end; this shows that the refusals in the other rows
    // come from the one changed value and not from the way the file was made.
    if (c.named.empty()) {
      EXPECT_EQ(status, EXIT_NORMAL) << console;
    } else {
      EXPECT_EQ(status, EXIT_INPUT_ERROR);
      EXPECT_EQ(console, "Input error in file \"state.opt\", " + c.named + "\n");
    }
  }
}

}  // namespace
}  // namespace q5
