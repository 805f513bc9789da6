// Advance of the structure schedules: gate values (opening in m, or crest
// elevation in m for gates of type "     ZGT"), pipe flow factors (-) and
// pump settings (elevations m, discharge m3/s). Pipes and pumps change in
// steps and keep no current record.
#include <vector>

#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "boundary/update_time_varying_data_steps.hpp"
#include "state/model.hpp"

namespace q5::boundary {

// A gate whose schedule gives its crest elevation flows fully open under the
// weir formula: opening and both opening exponents 1.
void advance_gates(Model& model, Real& next_update_day) {
  const auto& g = model.global;
  if (!model.logicc.GATES_PRESENT) return;
  auto& s = model.time_varying_data;
  advance_while_due(
      g.JDAY, s.GATE.NEXT_DAY,
      [&] {
        s.GATE.LAST_DAY = s.GATE.NEXT_DAY;
        set_gates_in_force(model);
      },
      [&] { read_gate_record(model, s.GATE.NEXT_DAY, advance_place()); });
  lower_update_day(next_update_day, s.GATE.NEXT_DAY);
}

void advance_pipes(Model& model, Real& next_update_day) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  if (!model.logicc.PIPES_PRESENT || s.DYNAMIC_PIPES_PRESENT != 1) return;
  auto& factor = model.structures.PIPE_FLOW_FACTOR;
  advance_while_due(
      g.JDAY, s.PIPE.NEXT_DAY,
      [&] {
        for (Int jp = 1; jp <= g.PIPE_COUNT; ++jp) factor(jp) = s.PIPE.NEXT(jp);
      },
      [&] {
        std::vector<Real*> values;
        values.reserve(static_cast<std::size_t>(g.PIPE_COUNT));
        for (Int jp = 1; jp <= g.PIPE_COUNT; ++jp) values.push_back(&s.PIPE.NEXT(jp));
        read_series_record(model, s.PIPE.FILE_UNIT, false, RecordLayout::SingleLine, s.PIPE.NEXT_DAY, values,
                           advance_place());
      });
  lower_update_day(next_update_day, s.PIPE.NEXT_DAY);
}

void advance_pumps(Model& model, Real& next_update_day) {
  const auto& g = model.global;
  if (!model.logicc.PUMPS_PRESENT) return;
  auto& s = model.time_varying_data;
  auto& st = model.structures;
  for (Int jp = 1; jp <= g.PUMP_COUNT; ++jp) {
    if (!(st.PUMP_DYNAMIC_OPTION(jp) == "      ON")) continue;
    advance_while_due(
        g.JDAY, s.PUMP.NEXT_DAY(jp),
        [&] {
          st.PUMP_ELEVATION(jp) = s.PUMP.NEXT(PumpSetting::ELEVATION, jp);
          st.PUMP_ON_ELEVATION(jp) = s.PUMP.NEXT(PumpSetting::ON_ELEVATION, jp);
          st.PUMP_OFF_ELEVATION(jp) = s.PUMP.NEXT(PumpSetting::OFF_ELEVATION, jp);
          st.PUMP_DISCHARGE(jp) = s.PUMP.NEXT(PumpSetting::DISCHARGE, jp);
        },
        [&] { read_pump_record(model, jp, advance_place()); });
    lower_update_day(next_update_day, s.PUMP.NEXT_DAY(jp));
  }
}

}  // namespace q5::boundary
