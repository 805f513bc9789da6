#include "fish/fish.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "fish/fish_files.hpp"
#include "fish/fish_move.hpp"
#include "fish/fish_sampling.hpp"
#include "fish/node_fields.hpp"
#include "fish/plot_files.hpp"
#include "fish/read_fish_data.hpp"
#include "io/free_form.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real SECONDS_PER_DAY = 86400.0;
constexpr Real HOURS_PER_DAY = 24.0;

const char* echo_text(bool on) { return on ? "  ON" : " OFF"; }

// The day of a call is the elapsed time rounded to a day count, so the days
// of two calls one steady step apart differ from the step by a unit of their
// last digit either way. With one move per step a strict comparison would
// skip every call that came out a unit short, and the time skipped is never
// made up: a move is due once the time since the last one reaches the fish
// step to within a millionth of it (or, for the smallest steps, a few units
// of the day's last digit). A step that has grown by more than that still
// waits for the next call.
constexpr Real MOVE_DUE_FRACTION = 1.0e-6;
constexpr Real DAY_ROUNDING_UNITS = 8.0;

bool fish_step_passed(const FISHY& f, Real jday) {
  const Real rounding = DAY_ROUNDING_UNITS * std::numeric_limits<Real>::epsilon() * std::abs(jday);
  const Real slack = std::max(MOVE_DUE_FRACTION * f.NFSFREQ, rounding);  // (days)
  return f.TIME_SINCE_FISH_MOVE >= f.NFSFREQ - slack;
}

// Step 3 of the first call: the statistics from zero, the echo texts of the
// switches (the rule switches all off when no rule is on).
void start_statistics_and_echo_texts(FISHY& f) {
  f.TRUNCATION_COUNT.fill(0.0);
  f.GRADIENT_EVALUATIONS = 0.0;
  f.DOMINANCE_COUNT_X.fill(0.0);
  f.DOMINANCE_COUNT_Z.fill(0.0);
  if (!f.VELOCITY_RULES && !f.TEMPERATURE_RULES && !f.DO_RULES && !f.RANDOMIZATION) f.STIMULI_RESPONSE_RULES = false;
  const bool rules = f.STIMULI_RESPONSE_RULES;
  f.PARTICLE_ONLY_TEXT = echo_text(f.PARTICLE_ONLY_TRANSPORT);
  f.NULL_WQ_TEXT = echo_text(f.NULL_WQ_FIELD);
  f.NULL_HYDRO_TEXT = echo_text(f.NULL_HYDRODYNAMIC_FIELD);
  f.PASSIVE_TEXT = echo_text(f.PASSIVE_TRANSPORT);
  f.SCHOOLING_TEXT = echo_text(f.SCHOOLING_BEHAVIOR);
  f.MULTI_RESPONSE_TEXT = echo_text(f.MULTI_RESPONSE_BEHAVIOR);
  f.STIMULI_TEXT = echo_text(rules);
  f.VELOCITY_TEXT = echo_text(rules && f.VELOCITY_RULES);
  f.TEMPERATURE_TEXT = echo_text(rules && f.TEMPERATURE_RULES);
  f.DO_TEXT = echo_text(rules && f.DO_RULES);
  f.RANDOM_TEXT = echo_text(rules && f.RANDOMIZATION);
}

}  // namespace

void fish_clock(Model& model) {
  auto& f = model.fishy;
  const auto& g = model.global;
  // 5. the plot interval of the calendar month
  f.TIME_SINCE_PLOT = g.JDAY - f.LAST_PLOT_DAY;
  const Int month = model.gdayc.MONTH_NUMBER;
  if (1 <= month && month <= 12) f.CURRENT_PLOT_INTERVAL = f.PLOT_INTERVAL_BY_MONTH(month);
  // 6. the plot schedule counts days within one year
  if (g.JDAY > 366.0) stop_fish_in_debug_file(model, {"ERROR: Must modify OUTFREQ calculations in Subroutine FISH"});
  // 7.
  constexpr Real NO_PLOTS = 99.0;
  if (f.TIME_SINCE_PLOT < f.CURRENT_PLOT_INTERVAL || f.CURRENT_PLOT_INTERVAL == NO_PLOTS) {
    f.PLOT_DUE = 0;
  } else {
    f.PLOT_DUE = 1;
    f.LAST_PLOT_DAY = g.JDAY;
  }
  // 8. the hour of the day
  const Real fraction = g.JDAY - model.gdayc.WHOLE_JULIAN_DAY;
  if (fraction < 0.0 || fraction >= 1.0) stop_fish_in_debug_file(model, {"ERROR: (JDAY-JDAYG) Calculation Incorrect"});
  f.MILTIME = HOURS_PER_DAY * fraction;
  f.AM_PM_TEXT = f.MILTIME >= 12.0 ? "pm" : "am";
  f.CLOCK_HOUR_12 = f.MILTIME;
  if (f.MILTIME >= 13.0) f.CLOCK_HOUR_12 -= 12.0;
  if (f.CLOCK_HOUR_12 < 1.0) f.CLOCK_HOUR_12 += 12.0;
  // 9. the optimum temperature: night, rising through dawn, day, falling through dusk
  if (f.PARTICLE_ONLY_TRANSPORT) return;
  const Real a = f.DAWN_START_HOUR, b = f.DAWN_END_HOUR, c = f.DUSK_START_HOUR, d = f.DUSK_END_HOUR;
  const Real hour = f.MILTIME;
  if (hour <= a || hour > d) {
    f.TEMPOPT = f.TEMPOPTN;
  } else if (a < hour && hour <= b) {
    f.TEMPOPT = f.TEMPOPTD + (f.TEMPOPTD - f.TEMPOPTN) / (b - a) * (hour - b);
  } else if (b < hour && hour <= c) {
    f.TEMPOPT = f.TEMPOPTD;
  } else if (c < hour && hour <= d) {
    f.TEMPOPT = f.TEMPOPTD + (f.TEMPOPTN - f.TEMPOPTD) / (d - c) * (hour - c);
  } else {
    stop_fish_in_debug_file(
        model, {"ERROR: MILTIME not Corresponding with Intervals Set for Determining Optimum Temperature for Fish"});
  }
}

void FISH(Model& model) {
  auto& f = model.fishy;
  const auto& g = model.global;
  f.FIRST_CALL = !f.FISH_SET_UP;
  if (f.FIRST_CALL) {
    f.FISH_SET_UP = true;
    READ_FISH_DATA(model);
    if (f.FISH_MODEL_SWITCH == Text<3>("OFF")) return;
    fish_set_up(model);
  }
  if (f.FISH_MODEL_SWITCH == Text<3>("OFF")) return;  // 1
  f.CALL_DOMINANCE_X.fill(0.0);                       // 2
  f.CALL_DOMINANCE_Z.fill(0.0);
  if (f.FIRST_CALL) {  // 3
    start_statistics_and_echo_texts(f);
    write_fish_echo(model);
  }
  // 4. the fish step: nothing to do until it has passed
  f.NFSFREQ = g.DLT / (f.NDT * SECONDS_PER_DAY);
  if (f.FIRST_CALL) f.LAST_FISH_MOVE_DAY = g.JDAY;
  f.TIME_SINCE_FISH_MOVE = g.JDAY - f.LAST_FISH_MOVE_DAY;
  if (!fish_step_passed(f, g.JDAY) && !f.FIRST_CALL) return;
  if (f.FIRST_CALL) f.LAST_PLOT_DAY = g.JDAY;
  fish_clock(model);                              // 5-9
  open_and_close_windows(model);                  // 10
  const bool plot = f.PLOT_DUE == 1 || f.FIRST_CALL;
  follow_bottoms_with_plot_grid(model);           // the nodes of the cells of the moment
  if (plot) GRIDPLOT(model);                      // 11
  if (g.JDAY < f.DELAYDATE) {                     // 12. not yet released
    f.LAST_FISH_MOVE_DAY = g.JDAY;
    f.CALL_DOMINANCE_X(FISH_FACTOR_EVALUATIONS) = 1.0;
    f.CALL_DOMINANCE_Z(FISH_FACTOR_EVALUATIONS) = 1.0;
  } else {
    INTERCONST(model);                            // 13
    INTERFLOWF(model);
    if (f.FISH_DEBUG_OUTPUT)
      model.units.text(FISH_DIAGNOSTICS_UNIT)
          .write_line(io::free_form_line({"JDAY=", g.JDAY, "NDT,NFSFREQ:", f.NDT, f.NFSFREQ, " DELAYDATE:", f.DELAYDATE}));
    for (f.FISH_SUB_STEP = 1; f.FISH_SUB_STEP <= f.NDT; ++f.FISH_SUB_STEP)  // 14
      for (Int fn = 1; fn <= f.NFISH; ++fn) move_fish(model, fn);
    f.LAST_FISH_MOVE_DAY = g.JDAY;
  }
  if (plot) {                                     // 15
    FISHPLOT(model);
    write_bar_charts(model);
  }
  if (f.FISH_DEBUG_OUTPUT) write_fish_debug_line(model, "SUBROUTINE FISH COMPLETED");  // 16
}

}  // namespace q5
