/*
 * Prepares the output files before the first step. The segment distances are computed on both
 * paths; then RESTART_IN decides whether existing files are continued or new ones are opened and
 * headed. On a fresh run each water body has its switched-on files opened first and its headings
 * written afterwards, because a heading finds its file through the unit in the model. The run-wide
 * files follow, most of them behind the same switches that the periodic output tests.
 */
#include "output/outputinit.hpp"

#include <vector>

#include "io/format.hpp"
#include "output/ancillary_files.hpp"
#include "output/balance_files.hpp"
#include "output/contour_file.hpp"
#include "output/kinetic_flux_file.hpp"
#include "output/output_continuation.hpp"
#include "output/output_files.hpp"
#include "output/profile_file.hpp"
#include "output/spreadsheet_file.hpp"
#include "output/time_series_files.hpp"
#include "output/vector_plot_file.hpp"
#include "output/water_level_file.hpp"
#include "output/withdrawal_files.hpp"

namespace q5 {

namespace {

// The comma-separated kinetic-flux file and its column line.
void open_flux_csv_file(Model& model, Int jw) {
  io::TextFile& file = open_output_file(model, model.main.FLUX_CSV_OUTPUT_UNIT(jw), flux_rates_file_name(jw));
  write_lines(file, flux_rates_heading(model, jw));
}

// The files of one water body, each only when its switch is on.
void open_water_body_files(Model& model, Int jw) {
  const auto& logicc = model.logicc;
  const auto& main = model.main;
  const auto& names = model.namesc;
  if (logicc.SNAPSHOT_OUTPUT_ON(jw)) {
    open_output_file(model, main.SNAPSHOT_OUTPUT_UNIT(jw), names.SNAPSHOT_FILE_NAME(jw).trimmed());
  }
  if (logicc.PROFILE_OUTPUT_ON(jw)) {
    open_output_file(model, main.PROFILE_OUTPUT_UNIT(jw), names.PROFILE_FILE_NAME(jw).trimmed());
  }
  if (logicc.SPREADSHEET_OUTPUT_ON(jw)) {
    open_output_file(model, main.SPREADSHEET_OUTPUT_UNIT(jw), names.SPREADSHEET_FILE_NAME(jw).trimmed());
  }
  if (logicc.CONTOUR_OUTPUT_ON(jw)) {
    open_output_file(model, main.CONTOUR_OUTPUT_UNIT(jw), names.CONTOUR_FILE_NAME(jw).trimmed());
  }
  if (logicc.FLUX_OUTPUT_ON(jw)) {
    open_output_file(model, main.FLUX_OUTPUT_UNIT(jw), names.FLUX_FILE_NAME(jw).trimmed());
    // The comma-separated file has no switch of its own: it exists whenever the kinetic-flux file
    // does.
    open_flux_csv_file(model, jw);
  }
  // These must follow the opening above under the same switches, since write_profile_heading, for
  // one, looks up the unit and does not open it.
  if (logicc.PROFILE_OUTPUT_ON(jw)) write_profile_heading(model, jw);
  if (logicc.SPREADSHEET_OUTPUT_ON(jw)) write_spreadsheet_heading(model, jw);
  if (logicc.CONTOUR_OUTPUT_ON(jw)) write_contour_heading(model, jw);
}

}  // namespace

// With a sum of 0 and segment lengths 100, 200 and 300 the distances are 50, 150 and 400, and the
// boundary segment gets 700, from which the next branch starts. The array therefore needs an entry
// at DS + 1 of each branch.
void compute_segment_distances(Model& model) {
  auto& geomc = model.geomc;
  const auto& DLX = geomc.DLX;
  auto& SEGMENT_DISTANCE = geomc.SEGMENT_DISTANCE;
  Real s = 0.0;
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      const Int us = geomc.US(jb);
      const Int ds = geomc.DS(jb);
      SEGMENT_DISTANCE(us) = s + 0.5 * DLX(us);
      for (Int i = us + 1; i <= ds; ++i) {
        s += 0.5 * (DLX(i) + DLX(i - 1));
        SEGMENT_DISTANCE(i) = s;
      }
      s += DLX(ds);
      SEGMENT_DISTANCE(ds + 1) = s;
    }
  }
}

void OUTPUTINIT(Model& model) {
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  compute_segment_distances(model);
  // The return keeps a restarted run from going on to open and head the files as a fresh run does.
  if (g.RESTART_IN) {
    continue_output_files(model);
    return;
  }
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) open_water_body_files(model, jw);
  if (logicc.TIME_SERIES_OUTPUT_ON) write_time_series_headings(model);
  if (g.ANC_OUTPUT_ON) write_ancillary_headings(model);
  if (logicc.WITHDRAWAL_OUTPUT_ON) open_withdrawal_files(model);
  // Called without a switch, unlike its neighbours.
  write_balance_file_headings(model);
  if (logicc.TIME_SERIES_OUTPUT_ON) write_water_level_heading(model);
  if (logicc.VECTOR_OUTPUT_ON(1)) write_vector_plot_heading(model);
}

}  // namespace q5
