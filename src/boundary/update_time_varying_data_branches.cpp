// Advance of the series of one branch: upstream inflow, outlet-structure
// outflows with their dynamic centre-line elevations, distributed tributary
// and precipitation, each with its temperature and listed concentrations.
#include <vector>

#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "boundary/update_time_varying_data_steps.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
// One record of a flow or temperature file: the day and one value.
void read_next_two_field(Model& model, Int unit, bool comma, Real& day, Real& value) {
  Real* target[] = {&value};
  read_series_record(model, unit, comma, RecordLayout::TwoField, day, target, advance_place());
}
}  // namespace

// Flow (m3/s), temperature (deg C) and listed concentrations (g/m3) from the
// branch's inflow files; a branch fed from another branch has none.
void advance_branch_inflow(Model& model, Int jw, Int jb, Real& next_update_day) {
  const auto& g = model.global;
  const auto& flags = model.logicc;
  if (!flags.UPSTREAM_INFLOW(jb) || flags.UPSTREAM_INTERNAL_FLOW(jb) || flags.UPSTREAM_RECEIVES_BRANCH_OUTFLOW(jb)) {
    return;
  }
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const auto& list = t.INFLOW_CONSTITUENT_LIST;

  advance_while_due(
      g.JDAY, s.NEXT_INFLOW_DAY(jb),
      [&] {
        t.INFLOW_FILE_FLOW(jb) = s.LAST_INFLOW(jb) = s.NEXT_INFLOW(jb);
        s.LAST_INFLOW_DAY(jb) = s.NEXT_INFLOW_DAY(jb);
      },
      [&] {
        read_next_two_field(model, s.INFLOW_FILE_UNIT(jb), s.INFLOW_COMMA_FORM(jb), s.NEXT_INFLOW_DAY(jb),
                            s.NEXT_INFLOW(jb));
      });
  lower_update_day(next_update_day, s.NEXT_INFLOW_DAY(jb));

  advance_while_due(
      g.JDAY, s.NEXT_INFLOW_TEMPERATURE_DAY(jb),
      [&] {
        t.INFLOW_FILE_TEMPERATURE(jb) = s.LAST_INFLOW_TEMPERATURE(jb) = s.NEXT_INFLOW_TEMPERATURE(jb);
        s.LAST_INFLOW_TEMPERATURE_DAY(jb) = s.NEXT_INFLOW_TEMPERATURE_DAY(jb);
      },
      [&] {
        read_next_two_field(model, s.INFLOW_TEMPERATURE_FILE_UNIT(jb), s.INFLOW_TEMPERATURE_COMMA_FORM(jb),
                            s.NEXT_INFLOW_TEMPERATURE_DAY(jb), s.NEXT_INFLOW_TEMPERATURE(jb));
      });
  lower_update_day(next_update_day, s.NEXT_INFLOW_TEMPERATURE_DAY(jb));

  if (!s.INFLOW_CONCENTRATION_ON(jb)) return;
  advance_while_due(
      g.JDAY, s.NEXT_INFLOW_CONCENTRATION_DAY(jb),
      [&] {
        for (Int j = 1; j <= t.INFLOW_CONSTITUENT_COUNT(jb); ++j) {
          const Int jc = list(j, jb);
          t.INFLOW_FILE_CONCENTRATION(jc, jb) = s.LAST_INFLOW_CONCENTRATION(jc, jb) =
              s.NEXT_INFLOW_CONCENTRATION(jc, jb);
        }
        s.LAST_INFLOW_CONCENTRATION_DAY(jb) = s.NEXT_INFLOW_CONCENTRATION_DAY(jb);
      },
      [&] {
        read_branch_concentration_record(model, BranchSeries::Inflow, jw, jb, s.NEXT_INFLOW_CONCENTRATION_DAY(jb),
                                         advance_place());
      });
  lower_update_day(next_update_day, s.NEXT_INFLOW_CONCENTRATION_DAY(jb));
}

// Outflows (m3/s) of the branch's outlets and, when the branch has a
// "dynselev" file, the centre-line elevations (m) of the structures it lists.
void advance_structure_outflows(Model& model, Int jb, Real& next_update_day) {
  const auto& g = model.global;
  auto& st = model.structures;
  const Int outlets = st.BRANCH_OUTLET_COUNT(jb);
  if (!model.logicc.STRUCTURE_OUTFLOW_ON(jb) || outlets <= 0) return;
  auto& s = model.time_varying_data;
  auto& QSTR = st.QSTR;

  advance_while_due(
      g.JDAY, s.NEXT_OUTFLOW_DAY(jb),
      [&] {
        for (Int js = 1; js <= outlets; ++js) QSTR(js, jb) = s.LAST_STRUCTURE_OUTFLOW(js, jb) = s.NEXT_STRUCTURE_OUTFLOW(js, jb);
        s.LAST_OUTFLOW_DAY(jb) = s.NEXT_OUTFLOW_DAY(jb);
      },
      [&] {
        std::vector<Real*> targets;
        targets.reserve(static_cast<std::size_t>(outlets));
        for (Int js = 1; js <= outlets; ++js) targets.push_back(&s.NEXT_STRUCTURE_OUTFLOW(js, jb));
        read_series_record(model, s.OUTFLOW_FILE_UNIT(jb), s.OUTFLOW_COMMA_FORM(jb), RecordLayout::Continued,
                           s.NEXT_OUTFLOW_DAY(jb), targets, advance_place());
      });
  lower_update_day(next_update_day, s.NEXT_OUTFLOW_DAY(jb));

  if (!(st.DYNAMIC_STRUCTURE_ELEVATION_OPTION(jb) == "      ON")) return;
  advance_while_due(
      g.JDAY, s.NEXT_DYNAMIC_ELEVATION_DAY(jb),
      [&] {
        for (Int j = 1; j <= s.DYNAMIC_ELEVATION_STRUCTURE_COUNT(jb); ++j) {
          const Int js = s.DYNAMIC_ELEVATION_STRUCTURES(j, jb);
          st.STRUCTURE_ELEVATION(js, jb) = s.NEXT_STRUCTURE_ELEVATION(js, jb);
        }
      },
      [&] {
        read_dynamic_elevation_record(model, jb, s.NEXT_STRUCTURE_ELEVATION, s.NEXT_DYNAMIC_ELEVATION_DAY(jb),
                                      advance_place());
      });
  lower_update_day(next_update_day, s.NEXT_DYNAMIC_ELEVATION_DAY(jb));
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
      g.JDAY, s.NEXT_DISTRIBUTED_TRIBUTARY_FLOW_DAY(jb),
      [&] {
        t.QDTR(jb) = s.LAST_DISTRIBUTED_TRIBUTARY_FLOW(jb) = s.NEXT_DISTRIBUTED_TRIBUTARY_FLOW(jb);
        s.LAST_DISTRIBUTED_TRIBUTARY_FLOW_DAY(jb) = s.NEXT_DISTRIBUTED_TRIBUTARY_FLOW_DAY(jb);
      },
      [&] {
        read_next_two_field(model, s.DISTRIBUTED_TRIBUTARY_FLOW_FILE_UNIT(jb),
                            s.DISTRIBUTED_TRIBUTARY_FLOW_COMMA_FORM(jb), s.NEXT_DISTRIBUTED_TRIBUTARY_FLOW_DAY(jb),
                            s.NEXT_DISTRIBUTED_TRIBUTARY_FLOW(jb));
      });
  lower_update_day(next_update_day, s.NEXT_DISTRIBUTED_TRIBUTARY_FLOW_DAY(jb));

  advance_while_due(
      g.JDAY, s.NEXT_DISTRIBUTED_TRIBUTARY_TEMPERATURE_DAY(jb),
      [&] {
        t.TDTR(jb) = s.LAST_DISTRIBUTED_TRIBUTARY_TEMPERATURE(jb) = s.NEXT_DISTRIBUTED_TRIBUTARY_TEMPERATURE(jb);
        s.LAST_DISTRIBUTED_TRIBUTARY_TEMPERATURE_DAY(jb) = s.NEXT_DISTRIBUTED_TRIBUTARY_TEMPERATURE_DAY(jb);
      },
      [&] {
        read_next_two_field(model, s.DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_UNIT(jb),
                            s.DISTRIBUTED_TRIBUTARY_TEMPERATURE_COMMA_FORM(jb),
                            s.NEXT_DISTRIBUTED_TRIBUTARY_TEMPERATURE_DAY(jb),
                            s.NEXT_DISTRIBUTED_TRIBUTARY_TEMPERATURE(jb));
      });
  lower_update_day(next_update_day, s.NEXT_DISTRIBUTED_TRIBUTARY_TEMPERATURE_DAY(jb));

  if (!s.DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON(jb)) return;
  advance_while_due(
      g.JDAY, s.NEXT_DISTRIBUTED_TRIBUTARY_CONCENTRATION_DAY(jb),
      [&] {
        for (Int j = 1; j <= t.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT(jb); ++j) {
          const Int jc = list(j, jb);
          t.CDT(jc, jb) = s.LAST_DISTRIBUTED_TRIBUTARY_CONCENTRATION(jc, jb) =
              s.NEXT_DISTRIBUTED_TRIBUTARY_CONCENTRATION(jc, jb);
        }
        s.LAST_DISTRIBUTED_TRIBUTARY_CONCENTRATION_DAY(jb) = s.NEXT_DISTRIBUTED_TRIBUTARY_CONCENTRATION_DAY(jb);
      },
      [&] {
        read_branch_concentration_record(model, BranchSeries::DistributedTributary, jw, jb,
                                         s.NEXT_DISTRIBUTED_TRIBUTARY_CONCENTRATION_DAY(jb), advance_place());
      });
  lower_update_day(next_update_day, s.NEXT_DISTRIBUTED_TRIBUTARY_CONCENTRATION_DAY(jb));
}

// Precipitation rate (m/s), temperature (deg C) and listed concentrations
// (g/m3) on the branch, stepwise: only the current record's day is kept.
void advance_precipitation(Model& model, Int jw, Int jb, Real& next_update_day) {
  const auto& g = model.global;
  if (!model.logicc.PRECIPITATION_ON(jw)) return;
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const auto& list = t.PRECIPITATION_CONSTITUENT_LIST;

  advance_while_due(
      g.JDAY, s.NEXT_PRECIPITATION_DAY(jb),
      [&] {
        t.PR(jb) = s.NEXT_PRECIPITATION(jb);
        s.LAST_PRECIPITATION_DAY(jb) = s.NEXT_PRECIPITATION_DAY(jb);
      },
      [&] {
        read_next_two_field(model, s.PRECIPITATION_FILE_UNIT(jb), s.PRECIPITATION_COMMA_FORM(jb),
                            s.NEXT_PRECIPITATION_DAY(jb), s.NEXT_PRECIPITATION(jb));
      });
  lower_update_day(next_update_day, s.NEXT_PRECIPITATION_DAY(jb));

  advance_while_due(
      g.JDAY, s.NEXT_PRECIPITATION_TEMPERATURE_DAY(jb),
      [&] {
        t.PRECIPITATION_TEMPERATURE(jb) = s.NEXT_PRECIPITATION_TEMPERATURE(jb);
        s.LAST_PRECIPITATION_TEMPERATURE_DAY(jb) = s.NEXT_PRECIPITATION_TEMPERATURE_DAY(jb);
      },
      [&] {
        read_next_two_field(model, s.PRECIPITATION_TEMPERATURE_FILE_UNIT(jb), s.PRECIPITATION_TEMPERATURE_COMMA_FORM(jb),
                            s.NEXT_PRECIPITATION_TEMPERATURE_DAY(jb), s.NEXT_PRECIPITATION_TEMPERATURE(jb));
      });
  lower_update_day(next_update_day, s.NEXT_PRECIPITATION_TEMPERATURE_DAY(jb));

  if (!s.PRECIPITATION_CONCENTRATION_ON(jb)) return;
  advance_while_due(
      g.JDAY, s.NEXT_PRECIPITATION_CONCENTRATION_DAY(jb),
      [&] {
        for (Int j = 1; j <= t.PRECIPITATION_CONSTITUENT_COUNT(jb); ++j) {
          const Int jc = list(j, jb);
          t.PRECIPITATION_CONCENTRATION(jc, jb) = s.NEXT_PRECIPITATION_CONCENTRATION(jc, jb);
        }
        s.LAST_PRECIPITATION_CONCENTRATION_DAY(jb) = s.NEXT_PRECIPITATION_CONCENTRATION_DAY(jb);
      },
      [&] {
        read_branch_concentration_record(model, BranchSeries::Precipitation, jw, jb,
                                         s.NEXT_PRECIPITATION_CONCENTRATION_DAY(jb), advance_place());
      });
  lower_update_day(next_update_day, s.NEXT_PRECIPITATION_CONCENTRATION_DAY(jb));
}

}  // namespace q5::boundary
