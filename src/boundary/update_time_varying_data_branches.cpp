// Advance of the series of one branch: upstream inflow, outlet-structure
// outflows with their dynamic centre-line elevations, distributed tributary
// and precipitation, each with its temperature and listed concentrations.
#include <vector>

#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "boundary/update_time_varying_data_steps.hpp"
#include "state/model.hpp"

namespace q5::boundary {

// Flow (m3/s), temperature (deg C) and listed concentrations (g/m3) from the
// branch's inflow files; a branch fed from another branch has none.
void advance_branch_inflow(Model& model, Int jw, Int jb, Real& next_update_day) {
  const auto& g = model.global;
  const auto& flags = model.logicc;
  // Returning here also skips lower_update_day, so a next day stored for a branch without inflow
  // files cannot bring the next update forward.
  if (!flags.UPSTREAM_INFLOW(jb) || flags.UPSTREAM_INTERNAL_FLOW(jb) || flags.UPSTREAM_RECEIVES_BRANCH_OUTFLOW(jb)) {
    return;
  }
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const auto& list = t.INFLOW_CONSTITUENT_LIST;

  // The loop tests a reference to NEXT_DAY, which the second lambda refills, so each pass sees the
  // day just read. With JDAY 12, NEXT_DAY 10 and further records at days 11.5 and 13, two passes
  // run: the record of day 11.5 ends in force with LAST_DAY 11.5, and the record of day 13 waits
  // in NEXT.
  advance_while_due(
      g.JDAY, s.INFLOW.NEXT_DAY(jb),
      [&] {
        // Assigned from right to left, so LAST and the value in force both take the record that
        // has come due. This and the copy of its day have to precede the read, which overwrites
        // NEXT and NEXT_DAY.
        t.INFLOW_FILE_FLOW(jb) = s.INFLOW.LAST(jb) = s.INFLOW.NEXT(jb);
        s.INFLOW.LAST_DAY(jb) = s.INFLOW.NEXT_DAY(jb);
      },
      [&] { read_two_field_record(model, s.INFLOW, jb, s.INFLOW.NEXT_DAY(jb), advance_place()); });
  // The loop ends once NEXT_DAY is later than JDAY, so this series cannot pull the next update day
  // back to the current day.
  lower_update_day(next_update_day, s.INFLOW.NEXT_DAY(jb));

  // Temperature has its own file and its own days, so it may pass more or fewer records in this
  // call than the flow did.
  advance_while_due(
      g.JDAY, s.INFLOW_TEMPERATURE.NEXT_DAY(jb),
      [&] {
        t.INFLOW_FILE_TEMPERATURE(jb) = s.INFLOW_TEMPERATURE.LAST(jb) = s.INFLOW_TEMPERATURE.NEXT(jb);
        s.INFLOW_TEMPERATURE.LAST_DAY(jb) = s.INFLOW_TEMPERATURE.NEXT_DAY(jb);
      },
      [&] {
        read_two_field_record(model, s.INFLOW_TEMPERATURE, jb, s.INFLOW_TEMPERATURE.NEXT_DAY(jb), advance_place());
      });
  lower_update_day(next_update_day, s.INFLOW_TEMPERATURE.NEXT_DAY(jb));

  if (!s.INFLOW_CONCENTRATION_ON(jb)) return;
  advance_while_due(
      g.JDAY, s.INFLOW_CONCENTRATION.NEXT_DAY(jb),
      [&] {
        for (Int j = 1; j <= t.INFLOW_CONSTITUENT_COUNT(jb); ++j) {
          // Turns list position j into the constituent number jc that indexes the arrays. With a
          // count of 2 and list entries 4 and 9, rows 4 and 9 are copied and the other
          // constituents keep their values.
          const Int jc = list(j, jb);
          t.INFLOW_FILE_CONCENTRATION(jc, jb) = s.INFLOW_CONCENTRATION.LAST(jc, jb) =
              s.INFLOW_CONCENTRATION.NEXT(jc, jb);
        }
        s.INFLOW_CONCENTRATION.LAST_DAY(jb) = s.INFLOW_CONCENTRATION.NEXT_DAY(jb);
      },
      [&] {
        // The BranchSeries value tells the shared reader which series to fill. It has to match the
        // series whose NEXT_DAY is passed, or the loop would test a day that belongs to other
        // values.
        read_branch_concentration_record(model, BranchSeries::Inflow, jw, jb, s.INFLOW_CONCENTRATION.NEXT_DAY(jb),
                                         advance_place());
      });
  lower_update_day(next_update_day, s.INFLOW_CONCENTRATION.NEXT_DAY(jb));
}

// Outflows (m3/s) of the branch's outlets and, when the branch has a
// "dynselev" file, the centre-line elevations (m) of the structures it lists.
void advance_structure_outflows(Model& model, Int jb, Real& next_update_day) {
  const auto& g = model.global;
  auto& st = model.structures;
  const Int outlets = st.BRANCH_OUTLET_COUNT(jb);
  // Without outlets the elevation schedule further down is skipped as well. Past this test the
  // count is positive, so the cast to size_t below cannot wrap.
  if (!model.logicc.STRUCTURE_OUTFLOW_ON(jb) || outlets <= 0) return;
  auto& s = model.time_varying_data;
  auto& QSTR = st.QSTR;

  advance_while_due(
      g.JDAY, s.OUTFLOW.NEXT_DAY(jb),
      [&] {
        for (Int js = 1; js <= outlets; ++js) QSTR(js, jb) = s.OUTFLOW.LAST(js, jb) = s.OUTFLOW.NEXT(js, jb);
        s.OUTFLOW.LAST_DAY(jb) = s.OUTFLOW.NEXT_DAY(jb);
      },
      [&] {
        // The pointers lead into NEXT, one per outlet in ascending order, so a newly read record
        // leaves QSTR untouched until its day is reached.
        std::vector<Real*> targets;
        targets.reserve(static_cast<std::size_t>(outlets));
        for (Int js = 1; js <= outlets; ++js) targets.push_back(&s.OUTFLOW.NEXT(js, jb));
        read_series_record(model, s.OUTFLOW.FILE_UNIT(jb), s.OUTFLOW.COMMA_FORM(jb), RecordLayout::Continued,
                           s.OUTFLOW.NEXT_DAY(jb), targets, advance_place());
      });
  lower_update_day(next_update_day, s.OUTFLOW.NEXT_DAY(jb));

  if (!(st.DYNAMIC_STRUCTURE_ELEVATION_OPTION(jb) == "      ON")) return;
  advance_while_due(
      g.JDAY, s.DYNAMIC_ELEVATION.NEXT_DAY(jb),
      [&] {
        // NEXT is indexed by structure number js, not by list position j: a list holding just 3
        // copies row 3. No LAST is saved, so an elevation holds until the next record is due.
        for (Int j = 1; j <= s.DYNAMIC_ELEVATION_STRUCTURE_COUNT(jb); ++j) {
          const Int js = s.DYNAMIC_ELEVATION_STRUCTURES(j, jb);
          st.STRUCTURE_ELEVATION(js, jb) = s.DYNAMIC_ELEVATION.NEXT(js, jb);
        }
      },
      [&] {
        read_dynamic_elevation_record(model, jb, s.DYNAMIC_ELEVATION.NEXT, s.DYNAMIC_ELEVATION.NEXT_DAY(jb),
                                      advance_place());
      });
  lower_update_day(next_update_day, s.DYNAMIC_ELEVATION.NEXT_DAY(jb));
}

// Flow (m3/s), temperature (deg C) and listed concentrations (g/m3) of the
// branch's distributed tributary.
void advance_distributed_tributary(Model& model, Int jw, Int jb, Real& next_update_day) {
  const auto& g = model.global;
  if (!model.logicc.DISTRIBUTED_TRIBUTARY_ON(jb)) return;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const auto& list = t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST;

  advance_while_due(
      g.JDAY, s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT_DAY(jb),
      [&] {
        // When NO_INFLOW is set for the water body, apply_hold_off_switches zeroes QDTR, LAST and
        // NEXT after this step, so a flow copied here does not outlast the update.
        t.QDTR(jb) = s.DISTRIBUTED_TRIBUTARY_FLOW.LAST(jb) = s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT(jb);
        s.DISTRIBUTED_TRIBUTARY_FLOW.LAST_DAY(jb) = s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT_DAY(jb);
      },
      [&] {
        read_two_field_record(model, s.DISTRIBUTED_TRIBUTARY_FLOW, jb, s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT_DAY(jb),
                              advance_place());
      });
  lower_update_day(next_update_day, s.DISTRIBUTED_TRIBUTARY_FLOW.NEXT_DAY(jb));

  advance_while_due(
      g.JDAY, s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT_DAY(jb),
      [&] {
        t.TDTR(jb) = s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.LAST(jb) = s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT(jb);
        s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.LAST_DAY(jb) = s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT_DAY(jb);
      },
      [&] {
        read_two_field_record(model, s.DISTRIBUTED_TRIBUTARY_TEMPERATURE, jb,
                              s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT_DAY(jb), advance_place());
      });
  lower_update_day(next_update_day, s.DISTRIBUTED_TRIBUTARY_TEMPERATURE.NEXT_DAY(jb));

  // Concentrations have a switch of their own; when it is off, their next day also stays out of
  // the minimum.
  if (!s.DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON(jb)) return;
  advance_while_due(
      g.JDAY, s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.NEXT_DAY(jb),
      [&] {
        for (Int j = 1; j <= t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT(jb); ++j) {
          const Int jc = list(j, jb);
          t.CDT(jc, jb) = s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.LAST(jc, jb) =
              s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.NEXT(jc, jb);
        }
        s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.LAST_DAY(jb) = s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.NEXT_DAY(jb);
      },
      [&] {
        read_branch_concentration_record(model, BranchSeries::DistributedTributary, jw, jb,
                                         s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.NEXT_DAY(jb), advance_place());
      });
  lower_update_day(next_update_day, s.DISTRIBUTED_TRIBUTARY_CONCENTRATION.NEXT_DAY(jb));
}

// Precipitation rate (m/s), temperature (deg C) and listed concentrations
// (g/m3) on the branch, stepwise: only the current record's day is kept.
void advance_precipitation(Model& model, Int jw, Int jb, Real& next_update_day) {
  const auto& g = model.global;
  // The flag belongs to water body jw while the series belong to branch jb, so one switch governs
  // precipitation on all branches of jw.
  if (!model.logicc.PRECIPITATION_ON(jw)) return;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const auto& list = t.PRECIPITATION_CONSTITUENT_LIST;

  advance_while_due(
      g.JDAY, s.PRECIPITATION.NEXT_DAY(jb),
      [&] {
        // With records at days 5 and 8, the rate of day 5 stays in force until the first call with
        // JDAY at 8 or later.
        t.PR(jb) = s.PRECIPITATION.NEXT(jb);
        s.PRECIPITATION.LAST_DAY(jb) = s.PRECIPITATION.NEXT_DAY(jb);
      },
      [&] { read_two_field_record(model, s.PRECIPITATION, jb, s.PRECIPITATION.NEXT_DAY(jb), advance_place()); });
  lower_update_day(next_update_day, s.PRECIPITATION.NEXT_DAY(jb));

  advance_while_due(
      g.JDAY, s.PRECIPITATION_TEMPERATURE.NEXT_DAY(jb),
      [&] {
        t.PRECIPITATION_TEMPERATURE(jb) = s.PRECIPITATION_TEMPERATURE.NEXT(jb);
        s.PRECIPITATION_TEMPERATURE.LAST_DAY(jb) = s.PRECIPITATION_TEMPERATURE.NEXT_DAY(jb);
      },
      [&] {
        read_two_field_record(model, s.PRECIPITATION_TEMPERATURE, jb, s.PRECIPITATION_TEMPERATURE.NEXT_DAY(jb),
                              advance_place());
      });
  lower_update_day(next_update_day, s.PRECIPITATION_TEMPERATURE.NEXT_DAY(jb));

  if (!s.PRECIPITATION_CONCENTRATION_ON(jb)) return;
  advance_while_due(
      g.JDAY, s.PRECIPITATION_CONCENTRATION.NEXT_DAY(jb),
      [&] {
        for (Int j = 1; j <= t.PRECIPITATION_CONSTITUENT_COUNT(jb); ++j) {
          const Int jc = list(j, jb);
          t.PRECIPITATION_CONCENTRATION(jc, jb) = s.PRECIPITATION_CONCENTRATION.NEXT(jc, jb);
        }
        s.PRECIPITATION_CONCENTRATION.LAST_DAY(jb) = s.PRECIPITATION_CONCENTRATION.NEXT_DAY(jb);
      },
      [&] {
        read_branch_concentration_record(model, BranchSeries::Precipitation, jw, jb,
                                         s.PRECIPITATION_CONCENTRATION.NEXT_DAY(jb), advance_place());
      });
  // A stepwise series needs this too: without it the next update could fall after the record's day
  // and the change would take effect late.
  lower_update_day(next_update_day, s.PRECIPITATION_CONCENTRATION.NEXT_DAY(jb));
}

}  // namespace q5::boundary
