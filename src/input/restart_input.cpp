#include "input/restart_input.hpp"

#include <algorithm>
#include <string>

#include "fish/envirp.hpp"
#include "input/restart_checks.hpp"
#include "input/restart_dimensions.hpp"
#include "input/restart_further_input.hpp"
#include "io/units.hpp"
#include "output/restart_output.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Records 1 to 21 as this run's switches give them. A record longer than its
// items is taken: its items are read and the rest of it passed over.
void read_table_records(Model& model, const std::string& name, RestartRecords& file, io::UnformattedFile& in) {
  int position = 0;
  for (auto& r : file.records()) {
    ++position;
    const std::string label = "record " + std::to_string(position) + " (" + r.content + ")";
    in.read_record(r.layout, label, io::UnformattedFile::Length::AtLeast);
    check_restart_record(model, name, r, label);
  }
}

}  // namespace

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
  // so that record 19 finds the accumulators it fills. Their settings are
  // read whole, as on a fresh start: the date window, the segment range and
  // the depth criterion count in the continued run as they did in the run
  // that wrote the file, so that its statistics go on as the straight run's.
  if (g.ENVIRONMENTAL_PERFORMANCE_SWITCH == Word("      ON")) set_up_environmental_performance(model);
  RestartRecords file(model);
  auto& in = model.units.open_unformatted(RESTART_INPUT_UNIT, name, io::Status::Old);
  check_restart_grid(model, name, in);
  read_table_records(model, name, file, in);
  read_further_records(model, in, static_cast<int>(file.records().size()));
  model.units.close(RESTART_INPUT_UNIT);
}

}  // namespace q5
