/*
 * Builds the closing report of a run as a list of lines and leaves the writing to the caller. The
 * end message comes first, then the grid, the layer and segment sizes, the timestep figures and
 * the times. The model is only read, so the counters and the elapsed processor time must be final
 * before the call.
 */
#include "driver/end_simulation.hpp"

#include "io/format.hpp"
#include "state/model.hpp"

namespace q5 {

// The violation share is NV over NIT in percent: 5 violations in 200 iterations print as 2.50.
std::vector<std::string> runtime_statistics_lines(const Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  // Trailing blanks are cut from the message; one that is all blanks becomes an empty line.
  std::string message(g.END_MESSAGE.view());
  while (!message.empty() && message.back() == ' ') message.pop_back();

  // With no accepted step there are no violations to count.
  const double violations = g.NIT > 0 ? static_cast<double>(g.NV) / static_cast<double>(g.NIT) * 100.0 : 0.0;
  // The cast cuts off the fraction, which then becomes hours: 12.75 elapsed days print as 12 days
  // and 18.00 hours.
  const Int whole_days = static_cast<Int>(g.ELTMJD);
  const Real hours = (g.ELTMJD - whole_days) * 24.0;
  const Real cpu_minutes = (g.ELAPSED_CPU_TIME - g.START_CPU_TIME) / 60.0;
  const auto line = [](std::string_view format, std::initializer_list<io::Item> items) {
    return io::Format(format).record(items);
  };
  // The average timestep is cut to whole seconds, not rounded: 59.9 prints as 59.
  return {
      "",
      message,
      "",
      "Runtime statistics",
      line("(A,I0,A,I0)", {"  Grid                 = ", g.SEGMENT_COUNT, " x ", g.LAYER_COUNT}),
      line("(A,I0)", {"  Maximum active cells = ", geomc.MAXIMUM_ACTIVE_CELLS}),
      line("(A,I0)", {"  Minimum active cells = ", geomc.MINIMUM_ACTIVE_CELLS}),
      line("(A,F0.1,A,F0.1)", {"  Segment lengths, m   = ", geomc.MIN_SEGMENT_LENGTH, "-", geomc.MAX_SEGMENT_LENGTH}),
      line("(A,F0.1,A,F0.1)", {"  Layer heights, m     = ", geomc.MIN_LAYER_HEIGHT, "-", geomc.MAX_LAYER_HEIGHT}),
      "  Timestep",
      line("(A,I0)", {"    Total iterations   = ", g.NIT}),
      line("(A,I0)", {"    # of violations    = ", g.NV}),
      line("(A,F0.2)", {"    % violations       = ", violations}),
      line("(A,I0,A)", {"    Average timestep   = ", static_cast<Int>(g.DLTAV), " sec"}),
      line("(A,I0,A,F0.2,A)", {"  Simulation time      = ", whole_days, " days ", hours, " hours"}),
      line("(A,F0.2,A)", {"  Total CPU runtime    = ", cpu_minutes, " min"}),
  };
}

}  // namespace q5
