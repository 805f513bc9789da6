// Opening of the series of a branch: upstream inflow, outlet-structure
// outflows with their dynamic centre-line elevations, precipitation and the
// distributed tributary, each with temperature and listed concentrations and
// inorganic carbon from pH where asked.
#include <string>
#include <vector>

#include "boundary/opening_pass.hpp"
#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "boundary/tic_conversion.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
// The store and control entries of one kind of branch concentration series.
struct BranchConcentrationKind {
  // The array members are references into the model, so a write through this struct changes the
  // model itself, and the struct must not outlive it.
  Array<Int, 1>& unit;
  Array<Logical, 1>& comma_form;
  Array<Real, 2>& next;
  // Temperature of the same series, needed when the carbon column is a pH. It has to hold the
  // matching temperature record before a concentration record is read.
  Array<Real, 1>& next_temperature;
  Array<Int, 1>& check_unit;
  const Array<Int, 2>& list;
  const Array<Int, 1>& count;
  const Array<Logical, 1>& tic_from_ph;
  const Array<Word, 2>& switches;
  TicSource source;
};

// Picks the arrays that belong to one kind of series, so that opening and reading are written once
// for all three. The initialisers go by position: two arrays of the same type swapped here would
// still compile and would mix up their data.
BranchConcentrationKind kind_of(Model& model, BranchSeries series) {
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  switch (series) {
    case BranchSeries::Inflow:
      return {s.INFLOW_CONCENTRATION.FILE_UNIT, s.INFLOW_CONCENTRATION.COMMA_FORM,
              s.INFLOW_CONCENTRATION.NEXT,      s.INFLOW_TEMPERATURE.NEXT,
              s.INFLOW_TIC_CHECK_UNIT,          t.INFLOW_CONSTITUENT_LIST,
              t.INFLOW_CONSTITUENT_COUNT,       t.INFLOW_TIC_FROM_PH,
              t.INFLOW_CONSTITUENT_SWITCH,      TicSource::Inflow};
    case BranchSeries::Precipitation:
      return {s.PRECIPITATION_CONCENTRATION.FILE_UNIT, s.PRECIPITATION_CONCENTRATION.COMMA_FORM,
              s.PRECIPITATION_CONCENTRATION.NEXT,      s.PRECIPITATION_TEMPERATURE.NEXT,
              s.PRECIPITATION_TIC_CHECK_UNIT,          t.PRECIPITATION_CONSTITUENT_LIST,
              t.PRECIPITATION_CONSTITUENT_COUNT,       t.PRECIPITATION_TIC_FROM_PH,
              t.PRECIPITATION_CONSTITUENT_SWITCH,      TicSource::Precipitation};
    // Leaves the switch for the return below, which keeps a return on every path through the
    // function.
    case BranchSeries::DistributedTributary:
      break;
  }
  return {s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.FILE_UNIT, s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.COMMA_FORM,
          s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.NEXT,      s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT,
          s.DISTRIBUTED_TRIBUTARY_TIC_CHECK_UNIT,          t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST,
          t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT,       t.DISTRIBUTED_TRIBUTARY_TIC_FROM_PH,
          t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_SWITCH,      TicSource::DistributedTributary};
}

// Opens the concentration file of branch jb (and its check file when its
// carbon column is a pH) and reads the first record.
void open_branch_concentration(Model& model, BranchSeries series, std::string_view name, Int jw, Int jb,
                               Real& first_day) {
  const auto kind = kind_of(model, series);
  // The unit and the comma form must be in the store before the read below, which fetches both
  // from there by branch number rather than taking them as arguments.
  kind.unit(jb) = open_next_series_file(model, name, kind.comma_form(jb));
  // Also comes before the first record, because converting that record already uses the check
  // unit.
  if (kind.tic_from_ph(jb)) kind.check_unit(jb) = open_tic_check_file(model, name, false);
  read_branch_concentration_record(model, series, jw, jb, first_day, record_place(1));
}

// The structure list of a dynamic-elevation file must fit the outlet table:
// a count or a number outside it would write beyond the branch's outlets.
void check_dynamic_elevation_entry(Model& model, Int unit, const std::string& what, Int value, Int low, Int high) {
  // Both bounds are allowed. The count is checked from 0, the structure numbers from 1, since they
  // serve as 1-based row indices.
  if (value >= low && value <= high) return;
  const auto& file = model.units.text(unit);
  throw InputError({file.name(), file.line_number(), what, "whole number",
                    "a value from " + std::to_string(low) + " to " + std::to_string(high) + " (STRUCTURE_COUNT)",
                    std::to_string(value)});
}

// "dynselev"n".npt": title, the count N, N structure numbers (free format,
// one a line), one header line, then records of N elevations (m) that go
// straight to the listed outlets.
void open_dynamic_elevation_series(Model& model, Int jb) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  // Stored under the branch straight away, since the record reader further down looks the unit up
  // there.
  const Int unit = hand_out_unit(model);
  s.DYNAMIC_ELEVATION.FILE_UNIT(jb) = unit;
  s.DYNAMIC_ELEVATION.COMMA_FORM(jb) = open_series_file(model, unit, numbered_file_name("dynselev", jb, ".npt"), true);
  const Int count = read_whole_number_line(model, unit, "structure count (line 2)");
  // Checked before the loop, which uses the count as its bound when filling the structure list. A
  // count of 0 passes and leaves the list empty.
  check_dynamic_elevation_entry(model, unit, "structure count (line 2)", count, 0, g.STRUCTURE_COUNT);
  s.DYNAMIC_ELEVATION_STRUCTURE_COUNT(jb) = count;
  for (Int j = 1; j <= count; ++j) {
    const std::string place = "structure number " + std::to_string(j) + " (line " + std::to_string(j + 2) + ")";
    const Int structure = read_whole_number_line(model, unit, place);
    check_dynamic_elevation_entry(model, unit, place, structure, 1, g.STRUCTURE_COUNT);
    s.DYNAMIC_ELEVATION_STRUCTURES(j, jb) = structure;
  }
  skip_series_lines(model, unit, 1, "header line after the structure list");
  // The first record goes into the elevations in use and the second into NEXT. Both calls pass
  // NEXT_DAY, so the second date replaces the first and only the date of the pending change is
  // kept.
  read_dynamic_elevation_record(model, jb, model.structures.STRUCTURE_ELEVATION, s.DYNAMIC_ELEVATION.NEXT_DAY(jb),
                                record_place(1));
  read_dynamic_elevation_record(model, jb, s.DYNAMIC_ELEVATION.NEXT, s.DYNAMIC_ELEVATION.NEXT_DAY(jb), record_place(2));
}
}  // namespace

// Reads one record into the NEXT values of the branch and its date into `day`. The caller chooses
// whether that date is LAST_DAY, for the opening record, or NEXT_DAY. If the carbon column is a
// pH, it is converted in place afterwards, so NEXT ends up holding inorganic carbon.
void read_branch_concentration_record(Model& model, BranchSeries series, Int jw, Int jb, Real& day,
                                      const std::string& place) {
  const auto kind = kind_of(model, series);
  // The targets follow the branch's constituent list, so the columns of the file are matched to
  // constituents by that list and not by their position in the full table.
  const auto targets = listed_targets(kind.next, kind.list, kind.count(jb), jb);
  read_series_record(model, kind.unit(jb), kind.comma_form(jb), RecordLayout::SingleLine, day, targets, place);
  if (!kind.tic_from_ph(jb)) return;
  TicConversion conversion;
  conversion.source = kind.source;
  conversion.item = jb;
  conversion.check_unit = kind.check_unit(jb);
  conversion.water_body = jw;
  // The switch is compared as a right-aligned word of eight characters, six blanks and then ON. A
  // word padded differently counts as off.
  conversion.alkalinity_switch_on = kind.switches(model.global.ALK_CONSTITUENT_INDEX, jb) == "      ON";
  auto& next = kind.next;
  // The conversion uses the NEXT temperature, so the caller must already have read the temperature
  // record of the same place. The accessor lets it reach other constituents of this branch by
  // index as well.
  convert_tic_value(model, conversion, day, kind.next_temperature(jb),
                    [&next, jb](Int jc) -> Real& { return next(jc, jb); });
}

// Sends column j of the record to the outlet named by entry j of the branch's structure list. With
// the list 3, 1 the first value goes to outlet 3 and the second to outlet 1; outlets not listed
// get no target. `target` is either the table in use or the NEXT store, which is how the opening
// pass fills both with one reader.
void read_dynamic_elevation_record(Model& model, Int jb, const Span<Real, 2>& target, Real& day, const std::string& place) {
  auto& s = model.time_varying_data;
  std::vector<Real*> values;
  for (Int j = 1; j <= s.DYNAMIC_ELEVATION_STRUCTURE_COUNT(jb); ++j) {
    values.push_back(&target(s.DYNAMIC_ELEVATION_STRUCTURES(j, jb), jb));
  }
  read_series_record(model, s.DYNAMIC_ELEVATION.FILE_UNIT(jb), s.DYNAMIC_ELEVATION.COMMA_FORM(jb),
                     RecordLayout::Continued, day, values, place);
}

// Upstream inflow of branch jb: flow (m3/s), temperature (deg C) and
// concentrations (g/m3). A branch fed from another branch reads nothing and
// starts from zero inflow.
void open_branch_inflow_series(Model& model, Int jw, Int jb) {
  const auto& g = model.global;
  const auto& flags = model.logicc;
  // Nothing is touched for a branch without upstream inflow: no file is opened and no value is
  // set.
  if (!flags.UPSTREAM_INFLOW(jb)) return;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  auto& names = model.namesc;
  // Either kind of internal feed rules out the files, even if file names are given.
  const bool from_file = !flags.UPSTREAM_INTERNAL_FLOW(jb) && !flags.UPSTREAM_RECEIVES_BRANCH_OUTFLOW(jb);
  if (from_file) {
    s.INFLOW.FILE_UNIT(jb) = open_next_series_file(model, names.INFLOW_FILE_NAME(jb).view(), s.INFLOW.COMMA_FORM(jb));
    s.INFLOW_TEMPERATURE.FILE_UNIT(jb) = open_next_series_file(model, names.INFLOW_TEMPERATURE_FILE_NAME(jb).view(),
                                                               s.INFLOW_TEMPERATURE.COMMA_FORM(jb));
    // The first record supplies LAST_DAY. Flow and temperature come before the concentrations
    // because a pH column is converted with the temperature just read.
    read_two_field_record(model, s.INFLOW, jb, s.INFLOW.LAST_DAY(jb), record_place(1));
    read_two_field_record(model, s.INFLOW_TEMPERATURE, jb, s.INFLOW_TEMPERATURE.LAST_DAY(jb), record_place(1));
    if (s.INFLOW_CONCENTRATION_ON(jb)) {
      open_branch_concentration(model, BranchSeries::Inflow, names.INFLOW_CONCENTRATION_FILE_NAME(jb).view(), jw, jb,
                                s.INFLOW_CONCENTRATION.LAST_DAY(jb));
    }
  }
  // Copies the first record from NEXT to the values in use, the file values and LAST. This must
  // happen before the second read overwrites NEXT. With records of 5 m3/s on day 1 and 8 m3/s on
  // day 2, the pass ends with QIN and LAST at 5, LAST_DAY 1, NEXT 8 and NEXT_DAY 2.
  t.QIN(jb) = t.INFLOW_FILE_FLOW(jb) = s.INFLOW.LAST(jb) = s.INFLOW.NEXT(jb);
  t.TIN(jb) = t.INFLOW_FILE_TEMPERATURE(jb) = s.INFLOW_TEMPERATURE.LAST(jb) = s.INFLOW_TEMPERATURE.NEXT(jb);
  // Runs over all constituents, not only the listed ones, so that the three copies agree with NEXT
  // in every row.
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    t.CIN(jc, jb) = t.INFLOW_FILE_CONCENTRATION(jc, jb) = s.INFLOW_CONCENTRATION.LAST(jc, jb) =
        s.INFLOW_CONCENTRATION.NEXT(jc, jb);
  }
  // A branch fed from another branch has its starting values by now and has no open file to read a
  // second record from.
  if (!from_file) return;
  read_two_field_record(model, s.INFLOW, jb, s.INFLOW.NEXT_DAY(jb), record_place(2));
  // Again before the concentrations, so that a pH in record 2 is converted with the temperature of
  // record 2.
  read_two_field_record(model, s.INFLOW_TEMPERATURE, jb, s.INFLOW_TEMPERATURE.NEXT_DAY(jb), record_place(2));
  if (s.INFLOW_CONCENTRATION_ON(jb)) {
    read_branch_concentration_record(model, BranchSeries::Inflow, jw, jb, s.INFLOW_CONCENTRATION.NEXT_DAY(jb),
                                     record_place(2));
  }
}

// Outflows (m3/s) of the branch's outlet structures, one per outlet in
// structure order; QSTR rows beyond the outlets stay 0.
void open_structure_outflow_series(Model& model, Int jb) {
  const auto& g = model.global;
  const Int outlets = model.structures.BRANCH_OUTLET_COUNT(jb);
  // This return also skips the dynamic elevations at the end: a branch without outlets or with
  // structure outflow off never opens its dynselev file.
  if (!model.logicc.STRUCTURE_OUTFLOW_ON(jb) || outlets < 1) return;
  auto& s = model.time_varying_data;
  auto& QSTR = model.structures.QSTR;
  s.OUTFLOW.FILE_UNIT(jb) =
      open_next_series_file(model, model.namesc.OUTFLOW_FILE_NAME(jb).view(), s.OUTFLOW.COMMA_FORM(jb));
  std::vector<Real*> targets;
  // The pointers lead into NEXT and serve both reads, so the store must not be reallocated between
  // them. Outlet js takes column js, with no list in between.
  for (Int js = 1; js <= outlets; ++js) targets.push_back(&s.OUTFLOW.NEXT(js, jb));
  read_series_record(model, s.OUTFLOW.FILE_UNIT(jb), s.OUTFLOW.COMMA_FORM(jb), RecordLayout::Continued,
                     s.OUTFLOW.LAST_DAY(jb), targets, record_place(1));
  // Goes past the outlets to the full structure count, so the rows without a column are set from
  // NEXT too and keep no older value.
  for (Int js = 1; js <= g.STRUCTURE_COUNT; ++js) {
    QSTR(js, jb) = s.OUTFLOW.LAST(js, jb) = s.OUTFLOW.NEXT(js, jb);
  }
  read_series_record(model, s.OUTFLOW.FILE_UNIT(jb), s.OUTFLOW.COMMA_FORM(jb), RecordLayout::Continued,
                     s.OUTFLOW.NEXT_DAY(jb), targets, record_place(2));
  // Again the exact eight-character word; anything else leaves the elevations as they are.
  if (model.structures.DYNAMIC_STRUCTURE_ELEVATION_OPTION(jb) == "      ON") open_dynamic_elevation_series(model, jb);
}

// Precipitation rate (m/s), temperature and concentrations on every branch
// of a water body with precipitation; not interpolated.
void open_precipitation_series(Model& model, Int jw, Int jb) {
  const auto& g = model.global;
  // The switch belongs to the water body jw, while the files and values belong to the branch jb,
  // so each branch of a wet water body needs its own files.
  if (!model.logicc.PRECIPITATION_ON(jw)) return;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  auto& names = model.namesc;
  s.PRECIPITATION.FILE_UNIT(jb) =
      open_next_series_file(model, names.PRECIPITATION_FILE_NAME(jb).view(), s.PRECIPITATION.COMMA_FORM(jb));
  s.PRECIPITATION_TEMPERATURE.FILE_UNIT(jb) = open_next_series_file(
      model, names.PRECIPITATION_TEMPERATURE_FILE_NAME(jb).view(), s.PRECIPITATION_TEMPERATURE.COMMA_FORM(jb));
  // The same order as for the inflow: temperature before concentrations, for the pH conversion.
  read_two_field_record(model, s.PRECIPITATION, jb, s.PRECIPITATION.LAST_DAY(jb), record_place(1));
  read_two_field_record(model, s.PRECIPITATION_TEMPERATURE, jb, s.PRECIPITATION_TEMPERATURE.LAST_DAY(jb),
                        record_place(1));
  const bool concentrations = s.PRECIPITATION_CONCENTRATION_ON(jb);
  if (concentrations) {
    open_branch_concentration(model, BranchSeries::Precipitation,
                              names.PRECIPITATION_CONCENTRATION_FILE_NAME(jb).view(), jw, jb,
                              s.PRECIPITATION_CONCENTRATION.LAST_DAY(jb));
  }
  // Only the values in use are set. There is no copy to LAST as in the other series, since a value
  // that is not interpolated needs no earlier neighbour; only LAST_DAY records where the first
  // record began.
  t.PR(jb) = s.PRECIPITATION.NEXT(jb);
  t.PRECIPITATION_TEMPERATURE(jb) = s.PRECIPITATION_TEMPERATURE.NEXT(jb);
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    t.PRECIPITATION_CONCENTRATION(jc, jb) = s.PRECIPITATION_CONCENTRATION.NEXT(jc, jb);
  }
  // Overwrites NEXT, so it has to follow the copies above. From here on NEXT holds the coming
  // change and NEXT_DAY its date.
  read_two_field_record(model, s.PRECIPITATION, jb, s.PRECIPITATION.NEXT_DAY(jb), record_place(2));
  read_two_field_record(model, s.PRECIPITATION_TEMPERATURE, jb, s.PRECIPITATION_TEMPERATURE.NEXT_DAY(jb),
                        record_place(2));
  if (concentrations) {
    read_branch_concentration_record(model, BranchSeries::Precipitation, jw, jb,
                                     s.PRECIPITATION_CONCENTRATION.NEXT_DAY(jb), record_place(2));
  }
}

// Distributed tributary of branch jb: flow (m3/s), temperature, concentrations.
void open_distributed_tributary_series(Model& model, Int jw, Int jb) {
  const auto& g = model.global;
  // Switched per branch, unlike precipitation.
  if (!model.logicc.DISTRIBUTED_TRIBUTARY_ON(jb)) return;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  auto& names = model.namesc;
  s.DISTRIBUTED_TRIBUTARY_FLOW.FILE_UNIT(jb) = open_next_series_file(
      model, names.DISTRIBUTED_TRIBUTARY_FILE_NAME(jb).view(), s.DISTRIBUTED_TRIBUTARY_FLOW.COMMA_FORM(jb));
  s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.FILE_UNIT(jb) =
      open_next_series_file(model, names.DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME(jb).view(),
                            s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.COMMA_FORM(jb));
  // NEXT serves as the landing place for record 1 as well; only the date goes to LAST_DAY.
  read_two_field_record(model, s.DISTRIBUTED_TRIBUTARY_FLOW, jb, s.DISTRIBUTED_TRIBUTARY_FLOW.LAST_DAY(jb),
                        record_place(1));
  read_two_field_record(model, s.DISTRIBUTED_TRIBUTARY_TEMPERATURE, jb,
                        s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.LAST_DAY(jb), record_place(1));
  // Read once and used for both records, so the file is read a second time only if it was opened
  // here.
  const bool concentrations = s.DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON(jb);
  if (concentrations) {
    open_branch_concentration(model, BranchSeries::DistributedTributary,
                              names.DISTRIBUTED_TRIBUTARY_CONCENTRATION_FILE_NAME(jb).view(), jw, jb,
                              s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.LAST_DAY(jb));
  }
  // Record 1 becomes both the value in use and LAST, the lower end of the first interval. The
  // second record then replaces NEXT as its upper end.
  t.QDTR(jb) = s.DISTRIBUTED_TRIBUTARY_FLOW.LAST(jb) = s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT(jb);
  t.TDTR(jb) = s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.LAST(jb) = s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT(jb);
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    t.CDT(jc, jb) = s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.LAST(jc, jb) =
        s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.NEXT(jc, jb);
  }
  read_two_field_record(model, s.DISTRIBUTED_TRIBUTARY_FLOW, jb, s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT_DAY(jb),
                        record_place(2));
  read_two_field_record(model, s.DISTRIBUTED_TRIBUTARY_TEMPERATURE, jb,
                        s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT_DAY(jb), record_place(2));
  if (concentrations) {
    // Comes last so that the NEXT temperature already belongs to record 2 when a pH is converted.
    read_branch_concentration_record(model, BranchSeries::DistributedTributary, jw, jb,
                                     s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.NEXT_DAY(jb), record_place(2));
  }
}

}  // namespace q5::boundary
