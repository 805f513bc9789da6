#include "driver/start_up.hpp"

#include <string>
#include <utility>
#include <vector>

#include "driver/initial_level_velocity.hpp"
#include "driver/version_file.hpp"
#include "fish/fish_files.hpp"
#include "init/init.hpp"
#include "io/card_reader.hpp"
#include "io/units.hpp"
#include "output/output_paths.hpp"
#include "input/input.hpp"
#include "input/input_files/ph_buffering.hpp"
#include "input/restart_further_input.hpp"
#include "input/restart_input.hpp"
#include "sediment/tesk_input.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The ancillary control file stays open past its 16 heading lines for the
// control-input reader.
void open_ancillary_control_file(Model& model) {
  auto& g = model.global;
  g.ANC_OUTPUT_ON = false;
  g.ANCILLARY_CONTROL_FILE_EXISTS = io::Units::exists("Q5_con_anc.npt");
  if (!g.ANCILLARY_CONTROL_FILE_EXISTS) return;
  io::CardReader cards(model.units.open_text(g.ANC_FILE_UNIT, "Q5_con_anc.npt", io::Status::Old));
  cards.set_place("the 16 heading lines");
  cards.skip_lines(16);
}

// Opens "q5_con.npt" on the control-file unit; false when it is missing.
bool open_control_file(Model& model) {
  if (!io::Units::exists("q5_con.npt")) return false;
  model.units.open_text(model.global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  return true;
}

// The files of fixed names of the components above the output set-up: the
// fish files, the pH-buffering report (written by INPUT, after its own
// check against the inputs) and the check table of the initial levels
// (written just after the check).
std::vector<RunFile> component_output_files(const Model& model) {
  std::vector<RunFile> files;
  for (const std::string& name : fish_output_file_names(model)) files.push_back({name, "a fish output file"});
  for (RunFile& file : ph_buffering_report_files(model)) files.push_back(std::move(file));
  if (initial_level_velocity_on(model)) {
    files.push_back({kInitialLevelCheckFile, "the check table of the initial levels (initial levels, card #5)"});
  }
  return files;
}

}  // namespace

bool start_up(Model& model) {
  auto& g = model.global;
  open_ancillary_control_file(model);
  g.FISH_INPUT_PRESENT = io::Units::exists("fish.npt");
  g.OUTPUT_CALL_STATE = 0;
  if (!open_control_file(model)) {
    write_version_file(model);
    g.END_MESSAGE = "Could not open q5_con.npt";
    return false;
  }
  INPUT(model);
  // Once the control file has named the inputs (INPUT checks that none is
  // the version file), so that an input under its name is never replaced.
  write_version_file(model);
  TESK_Q5_INPUT(model);
  g.RESTART_IN = model.rstart.RESTART_IN_OPTION == Word("      ON");
  g.JDAY = g.START_DAY;
  read_restart_file(model);
  INIT(model);
  take_further_restart_records(model, FurtherRestartMoment::AfterSetUp);
  // A structure or weir the set-up refused is in "q5.err": nothing more may
  // be computed on the grid it left incomplete.
  if (g.FATAL_ERROR) return true;
  // Every input is known and read or open; no output file is opened yet.
  check_output_paths(model, component_output_files(model));
  if (initial_level_velocity_on(model)) {
    set_initial_level_velocity(model);
    follow_initial_levels(model);
  }
  // A run whose start day is its end day takes no step (the set-up's flag
  // holds only for a start beyond the end day).
  if (g.JDAY >= g.END_DAY) g.RUN_FINISHED = true;
  return true;
}

}  // namespace q5
