#include "output/output_continuation.hpp"

#include <algorithm>
#include <cstdint>

#include "core/run_stop.hpp"
#include "io/format.hpp"
#include "io/record_scan.hpp"
#include "output/ancillary_files.hpp"
#include "output/balance_files.hpp"
#include "output/contour_file.hpp"
#include "output/continued_file_scans.hpp"
#include "output/kinetic_flux_file.hpp"
#include "output/output_files.hpp"
#include "output/profile_file.hpp"
#include "output/spreadsheet_file.hpp"
#include "output/time_series_files.hpp"
#include "output/vector_plot_file.hpp"
#include "output/water_level_file.hpp"
#include "output/withdrawal_files.hpp"
#include "state/outlet_walk.hpp"

namespace q5 {

namespace {

// Lines of the time parameters above the step-count line of a snapshot: the
// banner and ten title lines, an empty line, the heading and eight lines of
// dates and steps, and the two limiting-step lines when they are written.
constexpr int kSnapshotLinesAboveCount = 22;
constexpr int kSnapshotLimitingStepLines = 2;

// Which records of a dated file the restart day as written keeps: those of
// the periodic writers, dated at the end of their step, are kept through it
// (the step that wrote the restart file wrote them); the balance rows, dated
// at the start of their step, only before it when the continued run can
// write a row of that day (it is then the continued run's, written again).
enum class RestartDayRow : std::uint8_t { Kept, Replaced };

// A file whose records begin with their day: an empty (or new) file gets the
// fresh heading; otherwise the heading is passed and the file positioned after
// the last record dated up to the restart day (before it, for `Replaced`).
void continue_dated_file(Model& model, Int unit, const std::string& name, const std::vector<std::string>& heading,
                         io::DayField field, const char* day_descriptor,
                         RestartDayRow restart_day_row = RestartDayRow::Kept) {
  io::TextFile& file = open_continued_output_file(model, unit, name);
  if (io::is_empty(file)) {
    write_lines(file, heading);
    return;
  }
  const int heading_lines = static_cast<int>(heading.size());
  const Real restart_day = day_as_written(model.global.JDAY, day_descriptor);
  if (restart_day_row == RestartDayRow::Replaced) {
    io::position_at_day(file, heading_lines, field, restart_day);
  } else {
    io::position_after_day(file, heading_lines, field, restart_day);
  }
}

// Whether the continued run can write a balance row dated as the restart day
// is written (F10.3): a step starting before that thousandth of a day ends,
// at most the largest step long, reaching the next contour day or date of a
// water body that books balance rows. Then the straight run's rows of that
// written day came after the restart point and are replaced. Otherwise a row
// of that written day is the last step's before the restart file (a restart
// on a contour day with steps under 43 s) and is kept.
RestartDayRow balance_rows_of_the_restart_day(const Model& model) {
  const auto& g = model.global;
  const auto& main = model.main;
  constexpr Real kHalfWrittenDay = 0.0005;  // F10.3 rounds to the nearest thousandth
  Real largest_step = g.DLT;
  for (Int n = 1; n <= main.TIMESTEP_SCHEDULE_MAXIMUM_DLT.extent(1); ++n) {
    largest_step = std::max(largest_step, main.TIMESTEP_SCHEDULE_MAXIMUM_DLT(n));
  }
  const Real latest_step_end = day_as_written(g.JDAY, "F10.3") + kHalfWrittenDay + largest_step / 86400.0;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const bool books = flow_balance_wanted(model, jw) || mass_balance_wanted(model, jw);
    if (books && balance_row_due_by(model, jw, latest_step_end)) return RestartDayRow::Replaced;
  }
  return RestartDayRow::Kept;
}

void continue_snapshot_file(Model& model, Int jw) {
  const auto& main = model.main;
  io::TextFile& file =
      open_continued_output_file(model, main.SNAPSHOT_OUTPUT_UNIT(jw), model.namesc.SNAPSHOT_FILE_NAME(jw).trimmed());
  const int above = kSnapshotLinesAboveCount +
                    (model.logicc.LIMITING_CELL_COUNT_OUTPUT_ON(jw) ? kSnapshotLimitingStepLines : 0);
  position_snapshot_after_step(file, model.global.NIT, above);
}

void continue_spreadsheet_file(Model& model, Int jw) {
  io::TextFile& file = open_continued_output_file(model, model.main.SPREADSHEET_OUTPUT_UNIT(jw),
                                                  model.namesc.SPREADSHEET_FILE_NAME(jw).trimmed());
  if (io::is_empty(file)) {
    write_spreadsheet_heading(model, jw);
    return;
  }
  position_spreadsheet_after_day(file, day_as_written(model.global.JDAY, "F10.3"));
}

// The profile heading up to its name lines, in the shape the configuration
// gives it: 11 title lines, the line of counts, the segment list ten to a
// line, the output words twenty to a line, one name line per quantity. The
// rest of the heading (column numbers, multipliers, layers and the initial
// profiles) holds no comma and is passed by the comma rule.
int profile_heading_lines_to_names(const Model& model, Int jw) {
  const auto lines = [](Int items, Int per_line) { return std::max<Int>(1, (items + per_line - 1) / per_line); };
  const Int quantities = 1 + model.global.CONSTITUENT_COUNT + model.global.DERIVED_CONSTITUENT_COUNT;
  return static_cast<int>(11 + 1 + lines(model.logicc.PROFILE_SEGMENT_COUNT(jw), 10) + lines(quantities, 20) +
                          quantities);
}

// Longitudinal profiles go to files of their own: the profile file then only
// stays open at its end.
void continue_profile_file(Model& model, Int jw) {
  auto& main = model.main;
  io::TextFile& file =
      open_continued_output_file(model, main.PROFILE_OUTPUT_UNIT(jw), model.namesc.PROFILE_FILE_NAME(jw).trimmed());
  if (longitudinal_profiles_chosen(model)) return;
  if (io::is_empty(file)) {
    // The heading of a fresh run, whose set-up of the date index the
    // restored schedule keeps.
    const Int index = main.PROFILE_OUTPUT_DATE_INDEX(jw);
    write_profile_heading(model, jw);
    main.PROFILE_OUTPUT_DATE_INDEX(jw) = index;
    return;
  }
  position_profile_after_day(file, profile_heading_lines_to_names(model, jw),
                             day_as_written(model.global.JDAY, "F8.3"));
}

// The classic form by its date lines; the point-zone form by its zones,
// whose numbers go on from the zones kept.
void continue_contour_file(Model& model, Int jw) {
  io::TextFile& file = open_continued_output_file(model, model.main.CONTOUR_OUTPUT_UNIT(jw),
                                                  model.namesc.CONTOUR_FILE_NAME(jw).trimmed());
  if (io::is_empty(file)) {
    write_contour_heading(model, jw);
    return;
  }
  if (model.logicc.CONTOUR_TECPLOT_WORD(jw) == Word("      ON")) {
    Int kept = 0;
    position_point_zones_after_day(file, day_as_written(model.global.JDAY, "F9.3"), kept);
    model.main.CONTOUR_TECPLOT_OUTPUT_COUNT(jw) = kept;
  } else {
    position_contour_after_day(file, day_as_written(model.global.JDAY, "F12.4"));
  }
}

// The vector-plot stream of water body 1: an empty file gets the heading.
void continue_vector_plot_file(Model& model) {
  const std::string name(model.namesc.VECTOR_FILE_NAME(1).trimmed());
  io::BinaryStream* stream = nullptr;
  try {
    stream = &model.units.open_binary(model.main.VECTOR_OUTPUT_UNIT(1), name, io::Status::Unknown,
                                      io::Position::Append);
  } catch (const InterruptedFileOperation&) {
    throw;  // a stop signal, not a fault of the file
  } catch (const RunStop& e) {
    throw RunStop(std::string("Output file not reopened. ") + e.what(), e.exit_status());
  }
  if (stream->size() == 0) {
    write_vector_plot_heading(model);
    return;
  }
  position_vector_records_after_day(*stream, vector_header_bytes(model), vector_record_bytes(model),
                                    model.global.JDAY);
}

// The kinetic-flux table of water body jw, positioned after the tables
// dated up to the restart day, and its rates file. Returns what the kept
// tables leave of the page count: whether the next table starts a page, and
// the day of the last kept output (below 0 when none is kept).
struct FluxPagingLeft {
  Real last_day = -1.0;
  bool title_pending = true;
};

FluxPagingLeft continue_flux_files(Model& model, Int jw) {
  const auto& g = model.global;
  io::TextFile& table =
      open_continued_output_file(model, model.main.FLUX_OUTPUT_UNIT(jw), model.namesc.FLUX_FILE_NAME(jw).trimmed());
  std::vector<std::string> titles;
  static const io::Format title_line("(A72)");
  for (Int n = 1; n <= 10; ++n) titles.push_back(title_line.record({g.TITLE_LINES(n)}));
  // The writer's count restarts with each output (a new day) and goes on
  // table by table; a table without a row is taken at the restored KT.
  FluxPagingLeft left;
  Int lines = 0;
  position_flux_table_after_day(table, titles, day_as_written(g.JDAY, "F10.3"), [&](const KeptFluxTable& t) {
    if (t.day != left.last_day) lines = 0;
    left.last_day = t.day;
    const Int kt = t.first_layer > 0 ? t.first_layer : model.geomc.WATER_BODY_SURFACE_LAYER(jw);
    lines = flux_page_line_count(lines, t.with_page_heading, g.LAYER_COUNT, kt);
    left.title_pending = flux_page_full(lines);
  });
  continue_dated_file(model, model.main.FLUX_CSV_OUTPUT_UNIT(jw), flux_rates_file_name(jw),
                      flux_rates_heading(model, jw), io::DayField::columns(1, 10), "F10.3");
  return left;
}

void continue_ancillary_files(Model& model) {
  const auto& g = model.global;
  check_ancillary_locations(model);
  const auto layer_heading = ancillary_layer_heading(model);
  for (Int n = 1; n <= g.ANC_LOCATION_COUNT; ++n) {
    continue_dated_file(model, g.ANC_LAYER_FILE_UNITS(n), ancillary_layer_file_name(model, n), layer_heading,
                        io::DayField::columns(1, 8), "F8.2");
  }
  const auto constituent_heading = ancillary_constituent_heading(model);
  for (Int n = 1; n <= g.ANC_LOCATION_COUNT; ++n) {
    continue_dated_file(model, g.ANC_CONSTITUENT_FILE_UNITS(n), ancillary_constituent_file_name(model, n),
                        constituent_heading, io::DayField::columns(1, 10), "F10.3");
  }
}

// Each listed segment's combined set on the units of its row, then the
// outlet sets drawing from it, which take their units from NEXT_FILE_UNIT in
// walk order as on a fresh run. JW is left at the water body of the last
// listed segment, as the fresh opening leaves it.
void continue_withdrawal_files(Model& model) {
  const auto& main = model.main;
  const auto day = io::DayField::columns(1, 10);
  Int last_set = 0;
  for (Int n = 1; n <= main.WITHDRAWAL_OUTPUT_SEGMENT_COUNT; ++n) {
    const Int s = main.WITHDRAWAL_OUTPUT_SEGMENTS(n);
    model.global.JW = water_body_of_segment(model, s, false);
    for (Int role = 1; role <= WITHDRAWAL_FILE_ROLES; ++role) {
      if (!withdrawal_file_written(model, role)) continue;
      continue_dated_file(model, main.WITHDRAWAL_OUTPUT_UNITS(n, role), withdrawal_segment_file_name(s, role),
                          combined_file_heading(model, n, role), day, "F10.3");
    }
    last_set = for_each_outlet_at(model, n, last_set, [&](const WithdrawalOutlet& outlet) {
      for (Int role = 1; role <= WITHDRAWAL_FILE_ROLES; ++role) {
        if (!withdrawal_file_written(model, role)) continue;
        const Int unit = take_outlet_file_unit(model, outlet, role);
        continue_dated_file(model, unit, withdrawal_outlet_file_name(outlet, role),
                            outlet_file_heading(model, outlet, role), day, "F10.3");
      }
    });
  }
}

}  // namespace

void continue_output_files(Model& model) {
  const auto& g = model.global;
  const auto& logicc = model.logicc;
  const auto day = io::DayField::columns(1, 10);
  // One page count serves the flux tables of every water body: the last
  // kept output, the latest and of the last water body among those of its
  // day, says whether the next table starts a page.
  FluxPagingLeft paging;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (logicc.FLUX_OUTPUT_ON(jw)) {
      const FluxPagingLeft left = continue_flux_files(model, jw);
      if (left.last_day >= 0.0 && left.last_day >= paging.last_day) paging = left;
    }
    if (logicc.SNAPSHOT_OUTPUT_ON(jw)) continue_snapshot_file(model, jw);
    if (logicc.SPREADSHEET_OUTPUT_ON(jw)) continue_spreadsheet_file(model, jw);
    if (logicc.PROFILE_OUTPUT_ON(jw)) continue_profile_file(model, jw);
    if (logicc.CONTOUR_OUTPUT_ON(jw)) continue_contour_file(model, jw);
  }
  if (paging.last_day >= 0.0) model.logicc.FLUX_TITLE_PENDING = paging.title_pending;
  if (logicc.VECTOR_OUTPUT_ON(1)) continue_vector_plot_file(model);
  if (logicc.WITHDRAWAL_OUTPUT_ON) continue_withdrawal_files(model);
  if (g.ANC_OUTPUT_ON) continue_ancillary_files(model);
  if (logicc.TIME_SERIES_OUTPUT_ON) {
    for (Int n = 1; n <= model.main.TIME_SERIES_LOCATION_COUNT; ++n) {
      continue_dated_file(model, model.main.TIME_SERIES_OUTPUT_UNITS(n), time_series_file_name(model, n),
                          time_series_heading(model, n), day, "F10.3");
    }
  }
  const RestartDayRow balance_rows = balance_rows_of_the_restart_day(model);
  if (flow_balance_file_wanted(model)) {
    continue_dated_file(model, FLOW_BALANCE_UNIT, "flowbal.opt", flow_balance_heading(), day, "F10.3", balance_rows);
  }
  if (mass_balance_file_wanted(model)) {
    continue_dated_file(model, MASS_BALANCE_UNIT, "massbal.opt", mass_balance_heading(), day, "F10.3", balance_rows);
  }
  if (logicc.TIME_SERIES_OUTPUT_ON) {
    continue_dated_file(model, WATER_LEVEL_UNIT, "wl.opt", water_level_heading(model), day, "F10.3");
  }
}

}  // namespace q5
