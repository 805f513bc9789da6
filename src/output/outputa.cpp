/*
 * Decides at each step which periodic outputs are due and writes them. Each kind's condition is a
 * chain of && in a fixed order: switch, schedule rule, finite check. The schedule call is not a
 * plain test, since it moves the date index and next-output day held in the model; it must run
 * only for a kind that is on, and once per step. The checks come last so that values are examined
 * only when a kind is due, which also means that a kind failing its check has already moved its
 * schedule. One OutputFieldCheck made per call serves the kinds of the whole run and those of the
 * water bodies.
 */
#include "output/outputa.hpp"

#include "output/ancillary_files.hpp"
#include "output/contour_file.hpp"
#include "output/finite_output.hpp"
#include "output/kinetic_flux_file.hpp"
#include "output/output_schedule.hpp"
#include "output/profile_file.hpp"
#include "output/restart_output.hpp"
#include "output/snapshot_file.hpp"
#include "output/spreadsheet_file.hpp"
#include "output/time_series_files.hpp"
#include "output/vector_plot_file.hpp"
#include "output/water_level_file.hpp"
#include "output/withdrawal_records.hpp"
#include "sediment/tesk_output.hpp"

namespace q5 {

namespace {

// Kinds 3 to 7 of water body jw. The profile count rises at every due
// profile output, also when nothing is written for jw.
void water_body_kinds(Model& model, Int jw, OutputFieldCheck& finite) {
  const Real jday = model.global.JDAY;
  const auto& logicc = model.logicc;
  auto& main = model.main;
  // The next day moves on from the planned day, not from the day the step reached, so late steps
  // do not add up: with a next day of 10, a frequency of 5 and JDAY 10.2 the next output falls due
  // at 15, not 15.2.
  if (logicc.SNAPSHOT_OUTPUT_ON(jw) &&
      advance_output_schedule(jday, main.SNAPSHOT_OUTPUT_DATES, main.SNAPSHOT_OUTPUT_FREQUENCY, jw,
                              main.SNAPSHOT_OUTPUT_DATE_INDEX(jw), main.NEXT_SNAPSHOT_OUTPUT_DAY(jw)) &&
      finite.grid() && finite.sediment()) {
    write_snapshot(model, jw);
    // The sediment files have no schedule of their own here but follow the snapshot, which is why
    // the condition above also asks for finite.sediment().
    if (model.teskvars.TESK_ACTIVE) {
      TESK_WRITE_BED_OUTPUT(model);
      TESK_WRITE_DIAGENESIS_OUTPUT(model);
    }
  }
  if (logicc.PROFILE_OUTPUT_ON(jw) &&
      advance_output_schedule(jday, main.PROFILE_OUTPUT_DATES, main.PROFILE_OUTPUT_FREQUENCY, jw,
                              main.PROFILE_OUTPUT_DATE_INDEX(jw), main.NEXT_PROFILE_OUTPUT_DAY(jw)) &&
      finite.grid()) {
    // Raised before the write because the date line of the block prints the count.
    main.PROFILE_OUTPUT_COUNT(jw) += 1;
    write_profile(model, jw);
  }
  if (logicc.SPREADSHEET_OUTPUT_ON(jw) &&
      advance_output_schedule(jday, main.SPREADSHEET_OUTPUT_DATES, main.SPREADSHEET_OUTPUT_FREQUENCY, jw,
                              main.SPREADSHEET_OUTPUT_DATE_INDEX(jw), main.NEXT_SPREADSHEET_OUTPUT_DAY(jw)) &&
      finite.grid()) {
    write_spreadsheet_rows(model, jw);
  }
  if (logicc.CONTOUR_OUTPUT_ON(jw) &&
      advance_output_schedule(jday, main.CONTOUR_OUTPUT_DATES, main.CONTOUR_OUTPUT_FREQUENCY, jw,
                              main.CONTOUR_OUTPUT_DATE_INDEX(jw), main.NEXT_CONTOUR_OUTPUT_DAY(jw)) &&
      finite.grid()) {
    write_contour_record(model, jw);
  }
  if (logicc.FLUX_OUTPUT_ON(jw) &&
      advance_output_schedule(jday, main.FLUX_OUTPUT_DATES, main.FLUX_OUTPUT_FREQUENCY, jw,
                              main.FLUX_OUTPUT_DATE_INDEX(jw), main.NEXT_FLUX_OUTPUT_DAY(jw)) &&
      finite.grid()) {
    write_kinetic_flux_output(model, jw);
  }
}

}  // namespace

void OUTPUTA(Model& model) {
  auto& g = model.global;
  auto& main = model.main;
  const auto& logicc = model.logicc;
  const Real jday = g.JDAY;

  // Done on the first call that finds the buffers missing, whether or not vector output is on.
  if (!model.output_work.VECTOR_SURFACE_BUFFER.created()) create_vector_plot_buffers(model);
  OutputFieldCheck finite(model);
  // After a long step the next day may still lie behind: from 10 with a frequency of 0.5, JDAY
  // 11.2 moves it only to 10.5, so the kind is due again at the next call.
  if (g.ANC_OUTPUT_ON && advance_ancillary_schedule(jday, g.ANC_OUTPUT_FREQUENCY(1), g.NEXT_ANC_OUTPUT_DAY) &&
      finite.columns(g.CSV_OUTPUT_SEGMENT, g.ANC_LOCATION_COUNT)) {
    write_ancillary_rows(model);
  }
  // The water-level row shares this schedule, hence finite.levels() beside the check of the
  // location columns.
  if (logicc.TIME_SERIES_OUTPUT_ON &&
      advance_output_schedule(jday, main.TIME_SERIES_OUTPUT_DATES, main.TIME_SERIES_OUTPUT_FREQUENCY,
                              main.TIME_SERIES_OUTPUT_DATE_INDEX, main.NEXT_TIME_SERIES_OUTPUT_DAY) &&
      finite.levels() && finite.columns(main.TIME_SERIES_OUTPUT_SEGMENTS, main.TIME_SERIES_LOCATION_COUNT)) {
    write_water_level_row(model);
    write_time_series_rows(model);
  }
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) water_body_kinds(model, jw, finite);
  // Kinds 8 withdrawal files, 9 vector plot, 10 the dated restart file.
  if (logicc.WITHDRAWAL_OUTPUT_ON &&
      advance_output_schedule(jday, main.WITHDRAWAL_OUTPUT_DATES, main.WITHDRAWAL_OUTPUT_FREQUENCY,
                              main.WITHDRAWAL_OUTPUT_DATE_INDEX, main.NEXT_WITHDRAWAL_OUTPUT_DAY) &&
      finite.grid()) {
    write_withdrawal_rows(model);
  }
  if (logicc.VECTOR_OUTPUT_ON(1) &&
      advance_output_schedule(jday, main.VECTOR_OUTPUT_DATES, main.VECTOR_OUTPUT_FREQUENCY, 1,
                              main.VECTOR_OUTPUT_DATE_INDEX(1), main.NEXT_VECTOR_OUTPUT_DAY(1)) &&
      finite.grid()) {
    write_vector_plot_record(model);
  }
  // Comes last, so the schedules and profile counts of the other kinds, and the restart schedule
  // itself, have already moved on when the file is written.
  if (logicc.RESTART_OUT_FLAG) {
    auto& rstart = model.rstart;
    if (advance_output_schedule(jday, rstart.RESTART_OUTPUT_DATES, rstart.RESTART_OUTPUT_FREQUENCY,
                                rstart.RESTART_OUTPUT_DATE_INDEX, rstart.NEXT_RESTART_OUTPUT_DAY) &&
        finite.grid() && finite.sediment()) {
      write_dated_restart_file(model);
    }
  }
}

}  // namespace q5
