#include "input/restart_input.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/run_stop.hpp"
#include "fish/envirp.hpp"
#include "input/restart_checks.hpp"
#include "io/input_error.hpp"
#include "io/units.hpp"
#include "output/restart_output.hpp"
#include "state/model.hpp"

namespace q5 {

void read_restart_file(Model& model) {
  auto& g = model.global;
  if (!g.RESTART_IN) return;
  model.logicc.VERTICAL_PROFILE_NEEDED.fill(false);
  model.logicc.LONGITUDINAL_PROFILE_NEEDED.fill(false);
  // The levels the bathymetry files gave, before the restored ones replace
  // them: the altitude pressure factor of the gases belongs to them.
  const auto& ELWS = model.geomc.ELWS;
  std::copy(ELWS.begin(), ELWS.begin() + ELWS.size(), model.geomc.INITIAL_WATER_SURFACE_ELEVATION.begin());
  const std::string name(model.namesc.RESTART_IN_FILE_NAME.trimmed());
  // The statistics are set up here, in place of their first periodic call,
  // so that record 19 finds the accumulators it fills.
  if (g.ENVIRONMENTAL_PERFORMANCE_SWITCH == Word("      ON")) set_up_environmental_performance(model);
  RestartRecords file(model);
  auto& in = model.units.open_unformatted(RESTART_INPUT_UNIT, name, io::Status::Old);
  int position = 0;
  for (auto& r : file.records()) {
    ++position;
    const std::string label = "record " + std::to_string(position) + " (" + r.content + ")";
    in.read_record(r.layout, label);
    check_restart_record(model, name, r, label);
  }
  model.units.close(RESTART_INPUT_UNIT);
  // A file longer than its records was written with other switches (pipes
  // or environmental performance) and is refused as well.
  std::error_code ec;
  const auto size = std::filesystem::file_size(name, ec);
  if (!ec && size > file.file_bytes()) {
    InputErrorInfo info;
    info.file = name;
    info.line = position + 1;
    info.place = "record " + std::to_string(position + 1);
    info.expected = "the end of the file after record " + std::to_string(position);
    info.found = "a further record (a file written with other options?)";
    throw InputError(info);
  }
}

}  // namespace q5
