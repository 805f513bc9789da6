// The budget of the whole system, step by step through the program's own time
// loop: the change of the water held in all water bodies equals the step
// times what enters and leaves the system (branch inflow files, configured
// tributaries and withdrawals, distributed tributaries, precipitation and
// evaporation, outlets that drain out of the grid, external heads), and the
// change of their heat content equals the same boundary terms with their
// temperatures plus the exchange with the air and the bed, and the change of
// the dissolved solids they hold (a conservative tracer, where the case
// carries it) the same boundary terms with their concentrations, to
// round-off.
// Structures and links only move water and heat inside the system, so any
// water or heat one branch gives and another does not receive shows here,
// where the balance of each branch alone cannot see it.
//
// A branch that begins or ends at an internal head takes its exchange with
// the head segment one step late (the head segment gives or takes the volume
// and heat that passed the branch end in the previous accepted step): what
// has passed the branch end and not yet reached the head segment is counted
// with the system's content.
//
// A reservoir drawn down until its upstream segments fall dry one after
// another closes the same way, with its water counted also from the water
// level and the bathymetry, and a conservative tracer that enters at the
// concentration the water holds stays at it in every cell; the balances the
// program prints close over the whole grid with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "boundary/interpolate_time_varying_data.hpp"
#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "output/balances.hpp"
#include "state/model.hpp"
#include "support/draining_branch_case.hpp"
#include "support/drying_junction_case.hpp"
#include "support/structures_case.hpp"
#include "support/temp_dir.hpp"
#include "support/two_water_bodies_case.hpp"

namespace q5 {
namespace {

bool in_water_body(const Model& m, int jw, int jb) {
  return m.geomc.WATER_BODY_FIRST_BRANCH(jw) <= jb && jb <= m.geomc.WATER_BODY_LAST_BRANCH(jw);
}

int water_body_of(const Model& m, int jb) {
  for (int jw = 1; jw <= m.global.WATER_BODY_COUNT; ++jw)
    if (in_water_body(m, jw, jb)) return jw;
  return 0;
}

// Water (m3), heat (deg C m3) and tracer (g) held in the cells of every water
// body, with what is on its way through an internal-head link; and the water
// from the level and the bathymetry.
struct Content {
  double water = 0.0, heat = 0.0, tracer = 0.0, level_water = 0.0;
  // of which on its way through an internal-head link
  double transit_water = 0.0, transit_heat = 0.0, transit_tracer = 0.0;
  void add_in_transit(double w, double h, double t) {
    water += w, heat += h, tracer += t, level_water += w;
    transit_water += w, transit_heat += h, transit_tracer += t;
  }
};

// The tracer: the dissolved solids, constituent 1, where the case carries it.
constexpr int TRACER = 1;
bool carries_tracer(const Model& m) {
  const auto& kin = m.kinetic;
  for (int j = 1; j <= kin.ACTIVE_CONSTITUENT_COUNT; ++j)
    if (kin.ACTIVE_CONSTITUENT_LIST(j) == TRACER) return true;
  return false;
}

// Integral (m2) of a width running linearly from w0 at z0 to w1 at z1, up to
// the level s.
double wetted(double z0, double w0, double z1, double w1, double s) {
  if (s <= z0 || z1 <= z0) return 0.0;
  const double top = std::min(s, z1);
  const double w_top = w0 + (w1 - w0) * (top - z0) / (z1 - z0);
  return 0.5 * (w0 + w_top) * (top - z0);
}

// Water (m3) below the level of every computational segment, from the layer
// widths the bathymetry gives: each layer wet from its bottom up to the
// surface, the width constant in rectangular layers, in trapezoidal ones
// running from the layer's bottom width to its mid-height width and on to
// the bottom width of the layer above (the trapezoidal form for horizontal
// branches only).
double level_water(const Model& m, int jw, int jb) {
  const auto& geomc = m.geomc;
  const auto& EL = geomc.LAYER_TOP_ELEVATION;
  const auto& B = geomc.LAYER_WIDTH;
  const auto& BB = geomc.LAYER_BOTTOM_WIDTH;
  const bool trapezoidal = m.logicc.TRAPEZOIDAL_LAYERS(jw);
  const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  const double cosine = geomc.BRANCH_SLOPE_COSINE(jb);
  double v = 0.0;
  for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
    const double s = EL(kt, i) - (trapezoidal ? 1.0 : cosine) * geomc.Z(i);
    double area = 0.0;
    // a surface above the top of layer 2 stands in layer 1, as wide as layer
    // 2 (rectangular layers)
    for (int k = trapezoidal ? 2 : 1; k <= geomc.KB(i); ++k) {
      const double bottom = EL(k + 1, i), top = EL(k, i);
      if (trapezoidal) {
        const double mid = 0.5 * (bottom + top);
        area += wetted(bottom, BB(k, i), mid, B(k, i), s) + wetted(mid, B(k, i), top, BB(k - 1, i), s);
      } else {
        area += wetted(bottom, B(k, i), top, B(k, i), s) / cosine;
      }
    }
    v += area * geomc.DLX(i);
  }
  return v;
}

// Heat (deg C m3/s) and tracer (g/s) carried through the branch ends at
// internal heads in another water body in the step, as magnitudes.
struct Across {
  double heat = 0.0, tracer = 0.0;
};
Across across_water_bodies(const Model& m) {
  const auto& geomc = m.geomc;
  const auto& tv = m.tvdc;
  const bool tracer = carries_tracer(m);
  Across a;
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb) {
    const int jw = water_body_of(m, jb);
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    if (m.logicc.UPSTREAM_INTERNAL_HEAD(jb) && !in_water_body(m, jw, geomc.UPSTREAM_HEAD_BRANCH(jb)))
      for (int k = kt; k <= geomc.KB(geomc.CUS(jb)); ++k) {
        a.heat += std::fabs(tv.UPSTREAM_HEAD_HEAT_FLUX(k, jb));
        if (tracer) a.tracer += std::fabs(tv.UPSTREAM_HEAD_CONSTITUENT_FLUX(k, TRACER, jb));
      }
    if (m.logicc.DOWNSTREAM_INTERNAL_HEAD(jb) && !in_water_body(m, jw, geomc.DOWNSTREAM_HEAD_BRANCH(jb)))
      for (int k = kt; k <= geomc.KB(geomc.DS(jb) + 1); ++k) {
        a.heat += std::fabs(tv.DOWNSTREAM_HEAD_HEAT_FLUX(k, jb));
        if (tracer) a.tracer += std::fabs(tv.DOWNSTREAM_HEAD_CONSTITUENT_FLUX(k, TRACER, jb));
      }
  }
  return a;
}

bool end_to_end_upstream(const Model& m, int jb) {
  const auto& geomc = m.geomc;
  const int h = geomc.UPSTREAM_HEAD_BRANCH(jb);
  return geomc.UPSTREAM_HEAD_SEGMENT(jb) == geomc.DS(h) && geomc.DOWNSTREAM_HEAD_SEGMENT(h) == geomc.US(jb);
}

bool end_to_end_downstream(const Model& m, int jb) {
  const auto& geomc = m.geomc;
  const int h = geomc.DOWNSTREAM_HEAD_BRANCH(jb);
  return geomc.DOWNSTREAM_HEAD_SEGMENT(jb) == geomc.US(h) && geomc.UPSTREAM_HEAD_SEGMENT(h) == geomc.DS(jb);
}

Content content(const Model& m) {
  const auto& geomc = m.geomc;
  const auto& l = m.logicc;
  const auto& tv = m.tvdc;
  const auto& T2 = m.main.T2;
  const auto& C = m.kinetic.CONCENTRATION;
  const bool tracer = carries_tracer(m);
  Content c;
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb) {
    const int jw = water_body_of(m, jb);
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    c.level_water += level_water(m, jw, jb);
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i)
      for (int k = kt; k <= geomc.KB(i); ++k) {
        const double v = geomc.LAYER_AREA(k, i) * geomc.DLX(i);
        c.water += v;
        c.heat += v * T2(k, i);
        if (tracer) c.tracer += v * C(k, i, TRACER);
      }
    // in transit: entered this branch, not yet taken from the head segment
    // (the tracer of a head in the same water body over the branch's own
    // first column)
    if (l.UPSTREAM_INTERNAL_HEAD(jb) && !end_to_end_upstream(m, jb)) {
      const bool same = in_water_body(m, jw, geomc.UPSTREAM_HEAD_BRANCH(jb));
      const int last = same ? geomc.KB(geomc.CUS(jb) - 1) : geomc.KB(geomc.CUS(jb));
      for (int k = kt; k <= last; ++k)
        c.add_in_transit(-tv.UPSTREAM_HEAD_LAYER_VOLUME(k, jb), -tv.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, jb), 0.0);
      if (tracer)
        for (int k = kt; k <= geomc.KB(geomc.CUS(jb)); ++k)
          c.add_in_transit(0.0, 0.0, -tv.UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT(k, TRACER, jb));
    }
    // in transit: left this branch, not yet given to the head segment
    // (a branch that feeds end to end one numbered before it gives its last
    // step's water in the receiver's next step: that water is in transit too)
    if (l.DOWNSTREAM_INTERNAL_HEAD(jb) && (!end_to_end_downstream(m, jb) || geomc.DOWNSTREAM_HEAD_BRANCH(jb) < jb)) {
      const bool same = in_water_body(m, jw, geomc.DOWNSTREAM_HEAD_BRANCH(jb));
      const int last = same ? geomc.KB(geomc.DS(jb) + 1) : geomc.KB(geomc.DS(jb));
      for (int k = kt; k <= last; ++k)
        c.add_in_transit(tv.DOWNSTREAM_HEAD_LAYER_VOLUME(k, jb), tv.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, jb),
                         tracer ? tv.DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT(k, TRACER, jb) : 0.0);
    }
  }
  return c;
}

// The cumulative heat of the terms the heat step itself forms per cell: the
// exchange with the air and the bed, evaporation, precipitation, the
// distributed tributaries (deg C m3).
double cumulative_surface_heat(const Model& m) {
  double h = 0.0;
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb)
    h += m.surfhe.SURFACE_HEAT(jb) + m.surfhe.SEDIMENT_HEAT(jb) + m.main.EVAPORATION_HEAT(jb) +
         m.main.PRECIPITATION_HEAT(jb) + m.main.DISTRIBUTED_TRIBUTARY_HEAT(jb);
  return h;
}

// What enters the system less what leaves it in the accepted step: water
// (m3/s) and the heat of the boundary flows (deg C m3/s); the tracer (g/s)
// of the branch inflow files and the outlets only, the boundaries of the
// cases that check it.
Content boundary_flows(const Model& m) {
  const auto& geomc = m.geomc;
  const auto& l = m.logicc;
  const auto& tv = m.tvdc;
  const auto& st = m.structures;
  const auto& T2 = m.main.T2;
  const auto& C = m.kinetic.CONCENTRATION;
  const bool tracer = carries_tracer(m);
  Content f;
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb) {
    const int jw = water_body_of(m, jb);
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    const int cus = geomc.CUS(jb), ds = geomc.DS(jb);
    if (l.UPSTREAM_INFLOW(jb) && !l.UPSTREAM_INTERNAL_FLOW(jb)) {
      f.water += tv.INFLOW_FILE_FLOW(jb);
      f.heat += tv.INFLOW_FILE_FLOW(jb) * tv.INFLOW_FILE_TEMPERATURE(jb);
      if (tracer) f.tracer += tv.INFLOW_FILE_FLOW(jb) * std::max(tv.INFLOW_FILE_CONCENTRATION(TRACER, jb), 0.0);
    }
    for (int i = cus; i <= ds; ++i) {
      if (l.DISTRIBUTED_TRIBUTARY_ON(jb)) f.water += tv.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW(i);
      if (l.PRECIPITATION_ON(jw)) {
        f.water += tv.SEGMENT_PRECIPITATION_FLOW(i);
        if (tracer) f.tracer += tv.SEGMENT_PRECIPITATION_FLOW(i) * tv.PRECIPITATION_CONCENTRATION(TRACER, jb);
      }
      if (l.EVAPORATION_ON(jw)) f.water -= tv.SEGMENT_EVAPORATION_FLOW(i);
    }
    // outlets of the control file where the branch drains out of the grid
    // (QOUT holds the structures' outlets too: the heat is taken from it
    // where the branch has only the control file's outlets)
    if (l.STRUCTURE_OUTFLOW_ON(jb) && !l.DOWNSTREAM_FLOWS_INTO_BRANCH(jb) && st.BRANCH_OUTLET_COUNT(jb) > 0) {
      for (int js = 1; js <= st.BRANCH_OUTLET_COUNT(jb); ++js) f.water -= st.QSTR(js, jb);
      EXPECT_EQ(st.BRANCH_OUTLET_COUNT_THIS_STEP(jb), st.BRANCH_OUTLET_COUNT(jb)) << "a layout the budget cannot split";
      // from layer 1: a surface layer removed in the step has given its share
      for (int k = 1; k <= geomc.KB(ds); ++k) {
        f.heat -= st.QOUT(k, jb) * T2(k, ds);
        if (tracer) f.tracer -= st.QOUT(k, jb) * C(k, ds, TRACER);
      }
    }
    if (l.UPSTREAM_EXTERNAL_HEAD(jb))
      for (int k = kt; k <= geomc.KB(cus); ++k) {
        f.water += tv.UPSTREAM_HEAD_LAYER_FLOW(k, jb);
        f.heat += tv.UPSTREAM_HEAD_HEAT_FLUX(k, jb);
        if (tracer) f.tracer += tv.UPSTREAM_HEAD_CONSTITUENT_FLUX(k, TRACER, jb);
      }
    if (l.DOWNSTREAM_EXTERNAL_HEAD(jb))
      for (int k = kt; k <= geomc.KB(ds + 1); ++k) {
        f.water -= tv.DOWNSTREAM_HEAD_LAYER_FLOW(k, jb);
        f.heat -= tv.DOWNSTREAM_HEAD_HEAT_FLUX(k, jb);
        if (tracer) f.tracer -= tv.DOWNSTREAM_HEAD_CONSTITUENT_FLUX(k, TRACER, jb);
      }
  }
  for (int jt = 1; jt <= m.global.TRIBUTARY_COUNT; ++jt) {
    f.water += st.QTR(jt);
    f.heat += st.QTR(jt) * st.TTR(jt);
    if (tracer) f.tracer += st.QTR(jt) * st.CTR(TRACER, jt);
  }
  for (int n = 1; n <= m.global.WITHDRAWAL_COUNT; ++n) {
    const int i = std::max(st.WITHDRAWAL_SEGMENT(n), geomc.CUS(st.WITHDRAWAL_BRANCH(n)));
    for (int k = st.WITHDRAWAL_ZONE_TOP(n); k <= st.WITHDRAWAL_ZONE_BOTTOM(n); ++k) {
      f.water -= st.QSW(k, n);
      f.heat -= st.QSW(k, n) * T2(k, i);
      if (tracer) f.tracer -= st.QSW(k, n) * C(k, i, TRACER);
    }
  }
  return f;
}

// The balances the program prints, summed over the branches: its water
// (the temporally integrated volume, m3), the tracer held in the cells and
// integrated from the start and the sources (g), and the heat held and
// integrated (deg C m3).
struct Printed {
  double water = 0.0, tracer_held = 0.0, tracer_integrated = 0.0, heat_held = 0.0, heat_integrated = 0.0;
  double spatial_water = 0.0;  // m3, the volume change summed from the cells' changes
};

Printed printed_balances(const Model& m) {
  const auto& kin = m.kinetic;
  const int tracer = kin.ACTIVE_CONSTITUENT_COUNT > 0 ? kin.ACTIVE_CONSTITUENT_LIST(1) : 0;
  Printed p;
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb) {
    p.water += m.main.VOLTBR(jb);
    p.spatial_water += m.main.VOLSBR(jb);
    if (tracer > 0) {
      p.tracer_held += kin.CMBRS(tracer, jb);
      p.tracer_integrated += kin.CMBRT(tracer, jb);
    }
    p.heat_held += m.surfhe.ESBR(jb);
    p.heat_integrated += m.surfhe.ETBR(jb);
  }
  return p;
}

// The first branch whose inflow comes from its inflow file.
int first_file_inflow_branch(const Model& m) {
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb)
    if (m.logicc.UPSTREAM_INFLOW(jb) && !m.logicc.UPSTREAM_INTERNAL_FLOW(jb)) return jb;
  return 1;
}

// The largest departure (g/m3) of the tracer in a computational cell from
// the concentration of the first branch inflow from a file.
double tracer_departure(const Model& m) {
  const auto& geomc = m.geomc;
  const auto& kin = m.kinetic;
  if (kin.ACTIVE_CONSTITUENT_COUNT < 1) return 0.0;
  const int tracer = kin.ACTIVE_CONSTITUENT_LIST(1);
  const double inflow = m.tvdc.INFLOW_FILE_CONCENTRATION(tracer, first_file_inflow_branch(m));
  double d = 0.0;
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(water_body_of(m, jb));
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i)
      for (int k = kt; k <= geomc.KB(i); ++k) d = std::max(d, std::fabs(kin.CONCENTRATION(k, i, tracer) - inflow));
  }
  return d;
}

struct Step {
  Content before, after, flows;
  double surface_before = 0.0, surface_after = 0.0, dlt = 0.0;
  Across across;               // what crossed between water bodies in the step
  Printed printed;
  double departure = 0.0;      // tracer_departure after the step
  int segments_removed = 0;    // by the surface-layer adjustment of the step
  int segments_added = 0;      // by the same
  double day = 0.0;            // at the end of the step
  int surface_layer = 0;       // of the first water body after the step
  double level_step = 0.0;     // m, the largest change of a segment's level in the step
  int level_step_segment = 0;  // where it was
  double temperature_departure = 0.0;  // largest |T - the first branch's inflow temperature| after the step
  double join_flow = 0.0;              // inflow QIN of the branch that continues another end to end (m3/s)
};

// The water level of every segment computational in a branch, 0 elsewhere.
std::vector<double> levels(const Model& m) {
  std::vector<double> level(static_cast<std::size_t>(m.global.SEGMENT_COUNT + 1), 0.0);
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb)
    for (int i = m.geomc.CUS(jb); i <= m.geomc.DS(jb); ++i) level[static_cast<std::size_t>(i)] = m.geomc.ELWS(i);
  return level;
}

// The largest departure (deg C) of the temperature in a computational cell
// from that of the first branch inflow from a file.
double temperature_departure(const Model& m) {
  const auto& geomc = m.geomc;
  const double inflow = m.tvdc.INFLOW_FILE_TEMPERATURE(first_file_inflow_branch(m));
  double d = 0.0;
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb) {
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(water_body_of(m, jb));
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i)
      for (int k = kt; k <= geomc.KB(i); ++k) d = std::max(d, std::fabs(m.main.T2(k, i) - inflow));
  }
  return d;
}

double join_flow(const Model& m) {
  for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb)
    if (m.logicc.UPSTREAM_JOINS_BRANCH_END(jb)) return m.tvdc.QIN(jb);
  return 0.0;
}

// Runs the program in the current directory to its end, recording every
// accepted step; none when the run does not end normally, unless
// `any_end`. The exit status in `status`.
std::vector<Step> run_recording_steps(std::string& console_text, bool any_end = false, int* status = nullptr) {
  std::vector<Step> steps;
  Step current;
  std::vector<double> level_before;
  StepCalls calls = landed_step_calls();
  calls.interpolate_boundary_data = [&](Model& m) {  // the head of each pass
    INTERPOLATE_TIME_VARYING_DATA(m);
    current = Step{};
    current.before = content(m);
    current.surface_before = cumulative_surface_heat(m);
    level_before = levels(m);
  };
  calls.balances = [&](Model& m) {  // the accepted step's components done, before the update
    current.flows = boundary_flows(m);
    current.across = across_water_bodies(m);
    current.dlt = m.global.DLT;
    current.surface_after = cumulative_surface_heat(m);
    BALANCES(m);
    current.printed = printed_balances(m);
  };
  const auto adjust = calls.surface_layer_adjustment;
  calls.surface_layer_adjustment = [&](Model& m) {
    std::vector<int> cus;
    for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb) cus.push_back(m.geomc.CUS(jb));
    adjust(m);
    for (int jb = 1; jb <= m.global.BRANCH_COUNT; ++jb) {
      current.segments_removed += std::max(m.geomc.CUS(jb) - cus[static_cast<std::size_t>(jb - 1)], 0);
      current.segments_added += std::max(cus[static_cast<std::size_t>(jb - 1)] - m.geomc.CUS(jb), 0);
    }
    current.day = m.global.JDAY;
  };
  const auto periodic_output = calls.periodic_output;
  calls.periodic_output = [&](Model& m) {  // after the update
    periodic_output(m);
    current.after = content(m);
    current.departure = tracer_departure(m);
    current.temperature_departure = temperature_departure(m);
    current.join_flow = join_flow(m);
    current.surface_layer = m.geomc.WATER_BODY_SURFACE_LAYER(1);
    const std::vector<double> level_after = levels(m);
    for (std::size_t i = 1; i < level_after.size(); ++i) {
      if (level_before[i] == 0.0 || level_after[i] == 0.0) continue;  // not computational throughout
      const double change = std::fabs(level_after[i] - level_before[i]);
      if (change > current.level_step) {
        current.level_step = change;
        current.level_step_segment = static_cast<int>(i);
      }
    }
    steps.push_back(current);
  };
  std::ostringstream console;
  const int ended = run_program(console, calls);
  console_text = console.str();
  if (status) *status = ended;
  if (ended != EXIT_NORMAL && !any_end) steps.clear();
  return steps;
}

struct Layout {
  const char* name;
  void (*write)(const std::filesystem::path& example);
};

// One quantity's budget over the run: the steps whose change misses the
// boundary terms by more than round-off, the first of them, the largest miss,
// and the sum of the misses against the sum of what crossed between water
// bodies (which a link that lost or made heat or tracer would fill).
struct Budget {
  const char* what;
  int off = 0;
  std::size_t first = 0;
  double worst = 0.0, sum = 0.0, crossed = 0.0;
  void add(std::size_t n, double error, double scale, double across, double dlt) {
    if (std::fabs(error) > 1e-10 * std::fabs(scale)) {
      if (off++ == 0) first = n;
    }
    worst = std::max(worst, std::fabs(error));
    sum += error;
    crossed += across * dlt;
  }
  void expect_closed(std::size_t steps) const {
    EXPECT_EQ(off, 0) << what << ": of " << steps << " steps; first " << first << ", largest error " << worst
                      << "; over the run " << sum << " against " << crossed << " across water bodies ("
                      << (crossed > 0.0 ? sum / crossed : 0.0) << ")";
  }
};

// Every step's change of the water, the heat and the tracer equals its
// boundary terms.
void expect_every_step_closes(const std::vector<Step>& steps) {
  int water_off = 0;
  double worst_water = 0.0;
  std::size_t first_water = steps.size();
  Budget heat{"heat"}, tracer{"tracer"};
  for (std::size_t n = 0; n < steps.size(); ++n) {
    const Step& s = steps[n];
    const double water_error = s.after.water - s.before.water - s.dlt * s.flows.water;
    if (std::fabs(water_error) > 1e-12 * s.before.water) {
      ++water_off;
      first_water = std::min(first_water, n);
    }
    worst_water = std::max(worst_water, std::fabs(water_error));
    heat.add(n, s.after.heat - s.before.heat - s.dlt * s.flows.heat - (s.surface_after - s.surface_before),
             s.before.heat, s.across.heat, s.dlt);
    tracer.add(n, s.after.tracer - s.before.tracer - s.dlt * s.flows.tracer, s.before.tracer, s.across.tracer,
               s.dlt);
  }
  EXPECT_EQ(water_off, 0) << "of " << steps.size() << " steps; first " << first_water << ", largest error "
                          << worst_water << " m3";
  heat.expect_closed(steps.size());
  tracer.expect_closed(steps.size());
}

void expect_budget_closes(const Layout& row) {
  SCOPED_TRACE(row.name);
  testing::TempDir dir;
  row.write(std::string(Q5_SOURCE_DIR) + "/example");
  std::string console;
  const std::vector<Step> steps = run_recording_steps(console);
  ASSERT_GT(steps.size(), 100u) << console;
  ASSERT_FALSE(std::filesystem::exists("q5.err"));
  expect_every_step_closes(steps);
}

void structures(const std::filesystem::path& example, bool at_end, int receiver_head, int weir,
                bool end_to_end = false) {
  testing::StructuresCase c;
  c.end_to_end = end_to_end;
  c.at_branch_end = at_end;
  c.receiver_head_segment = receiver_head;
  c.internal_weir_segment = weir;
  testing::write_structures_case(example, c);
}

void two_water_bodies(const std::filesystem::path& example, bool end_to_end, bool reservoir_leaves_river = false,
                      bool like_grids = false) {
  testing::TwoWaterBodiesCase c;
  c.end_to_end = end_to_end;
  c.reservoir_leaves_river = reservoir_leaves_river;
  c.like_grids = like_grids;
  if (reservoir_leaves_river) {
    // the reservoir's deep face draws on one river segment a step late: a
    // shorter step keeps that exchange from swinging
    c.largest_step = 120.0;
    c.end_day = 122.0;
  }
  c.river_inflow_temperature = 20.0;  // a warm river into a reservoir at 10 C
  testing::write_two_water_bodies_case(example, c);
}

TEST(SystemBudget, WaterAndHeatCloseEveryStepOverEveryLayout) {
  const Layout layouts[] = {
      {"lateral structures into a branch with an inflow", [](const std::filesystem::path& e) { structures(e, false, 0, 0); }},
      {"lateral structures into a branch beginning at a head", [](const std::filesystem::path& e) { structures(e, false, 5, 0); }},
      {"structures at the branch end into the first segment of a branch with an inflow",
       [](const std::filesystem::path& e) { structures(e, true, 0, 0); }},
      {"structures at the branch end into the first segment of a branch beginning at a head",
       [](const std::filesystem::path& e) { structures(e, true, 5, 0); }},
      {"an internal weir upstream of the structures", [](const std::filesystem::path& e) { structures(e, false, 0, 3); }},
      {"lateral structures between two branches joined end to end",
       [](const std::filesystem::path& e) { structures(e, false, 0, 0, true); }},
      {"a river joining a reservoir mid-branch", [](const std::filesystem::path& e) { two_water_bodies(e, false); }},
      {"a reservoir continuing a river end to end", [](const std::filesystem::path& e) { two_water_bodies(e, true); }},
      {"a reservoir leaving a river mid-branch",
       [](const std::filesystem::path& e) { two_water_bodies(e, false, true); }},
      {"a river joining a reservoir mid-branch on like layers",
       [](const std::filesystem::path& e) { two_water_bodies(e, false, false, true); }},
      {"a reservoir leaving a river mid-branch on like layers",
       [](const std::filesystem::path& e) { two_water_bodies(e, false, true, true); }},
  };
  for (const Layout& row : layouts) expect_budget_closes(row);
}

// What a drying grid keeps, step by step: besides the water and the heat,
// the water counted from the level and the bathymetry and the tracer change
// by their boundary terms, the tracer stays at the concentration `tracer` it
// enters with in every cell, and the balances the program prints hold the
// water, tracer and heat of the whole grid. Returns the segments removed
// over the run. The tracer may depart from uniform by `departure` of itself.
int expect_drying_grid_keeps_its_content(const std::vector<Step>& steps, double tracer, double departure = 1e-9) {
  expect_every_step_closes(steps);
  int removals = 0, level_off = 0, tracer_off = 0, spread = 0, printed_off = 0;
  double worst_level = 0.0, worst_tracer = 0.0, worst_departure = 0.0;
  const Content& start = steps.front().before;
  double inflows = 0.0;  // m3 from the start
  for (std::size_t n = 0; n < steps.size(); ++n) {
    const Step& s = steps[n];
    removals += s.segments_removed;
    inflows += s.dlt * s.flows.water;
    const double level_error = s.after.level_water - s.before.level_water - s.dlt * s.flows.water;
    const double tracer_error = s.after.tracer - s.before.tracer - s.dlt * s.flows.tracer;
    if (std::fabs(level_error) > 1e-12 * s.before.level_water) ++level_off;
    if (std::fabs(tracer_error) > 1e-10 * s.before.tracer) ++tracer_off;
    if (s.departure > departure * tracer) ++spread;
    worst_level = std::max(worst_level, std::fabs(level_error));
    worst_tracer = std::max(worst_tracer, std::fabs(tracer_error));
    worst_departure = std::max(worst_departure, s.departure);
    // the printed balances hold the cells: what is on its way through a
    // link has left one branch and not yet reached the other
    const Printed& p = s.printed;
    const Content& a = s.after;
    const double cells_water = a.water - a.transit_water;
    const double cells_tracer = a.tracer - a.transit_tracer, cells_heat = a.heat - a.transit_heat;
    const bool printed_closes = std::fabs(p.water - (inflows - a.transit_water)) <= 1e-10 * start.water &&
                                std::fabs(p.spatial_water - p.water) <= 1e-10 * start.water &&
                                std::fabs(cells_water - start.water - p.water) <= 1e-10 * start.water &&
                                std::fabs(p.tracer_held - cells_tracer) <= 1e-9 * start.tracer &&
                                std::fabs(p.tracer_integrated - p.tracer_held) <= 1e-9 * start.tracer &&
                                std::fabs(p.heat_held - cells_heat) <= 1e-9 * start.heat &&
                                std::fabs(p.heat_integrated - p.heat_held) <= 1e-9 * start.heat;
    if (!printed_closes) {
      if (printed_off == 0)
        ADD_FAILURE() << "step " << n << ": printed water " << p.water << " m3 (from the cells "
                      << p.spatial_water << ") against " << inflows
                      << " m3 of boundary flows and " << s.after.water - start.water << " m3 of change; tracer "
                      << p.tracer_held << " and " << p.tracer_integrated << " g against " << s.after.tracer
                      << " g; heat " << p.heat_held << " and " << p.heat_integrated << " against " << s.after.heat
                      << " C m3";
      ++printed_off;
    }
  }
  EXPECT_EQ(level_off, 0) << "of " << steps.size() << " steps; largest error " << worst_level << " m3";
  EXPECT_EQ(tracer_off, 0) << "of " << steps.size() << " steps; largest error " << worst_tracer << " g";
  EXPECT_EQ(spread, 0) << "of " << steps.size() << " steps; largest departure " << worst_departure << " g/m3";
  EXPECT_EQ(printed_off, 0) << "of " << steps.size() << " steps";
  const Content& end = steps.back().after;
  EXPECT_NEAR(end.level_water, start.level_water + inflows, 1e-11 * start.level_water);
  return removals;
}

// A reservoir drawn down until several upstream segments have fallen dry
// keeps what they held. A segment's water, heat or tracer lost as it falls
// dry shows in each of the checks above. With sloping sides the surface
// follows the width profile of the layer holding it: a surface correction
// that took one side slope for the whole layer would leave the cells holding
// other water than the flows brought, and the printed balance open by some
// 1e-9 of the volume. (The transport over sloping sides leaves the tracer
// uniform to some 1e-9 of itself, not to round-off.)
TEST(SystemBudget, ADrainingReservoirKeepsWhatItsDryingSegmentsHeld) {
  struct Row {
    const char* name;
    testing::DrainingBranchCase c;
    double departure = 1e-9;
  };
  const Row rows[] = {
      {"a sloping branch", {}},
      {"a horizontal branch", {123.0, 0.0, false, 1.0}},
      {"a horizontal branch with sloping sides", {123.0, 0.0, true, 1.0}, 1e-8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    testing::TempDir dir;
    testing::write_draining_branch_case(std::string(Q5_SOURCE_DIR) + "/example", row.c);
    std::string console;
    const std::vector<Step> steps = run_recording_steps(console);
    ASSERT_GT(steps.size(), 100u) << console;
    ASSERT_FALSE(std::filesystem::exists("q5.err"));
    EXPECT_GE(expect_drying_grid_keeps_its_content(steps, row.c.tracer, row.departure), 3) << "segments fallen dry";
  }
}

// The largest level step of a run (m), with its step and segment.
struct LevelStep {
  double size = 0.0;
  std::size_t step = 0;
  int segment = 0;
};
LevelStep largest_level_step(const std::vector<Step>& steps) {
  LevelStep worst;
  for (std::size_t n = 0; n < steps.size(); ++n)
    if (steps[n].level_step > worst.size) worst = {steps[n].level_step, n, steps[n].level_step_segment};
  return worst;
}

// Wide shallow segments upstream of deep ones, drawn down until they fall dry
// at once: what they held spreads over the branch's remaining surface, so no
// level jumps (the water's own fall is some millimetres a step), the
// segments are removed once and never come back, and water, heat and tracer
// close to round-off. Poured into the first remaining segment, their water
// would raise it by metres and send a surge down the branch.
TEST(SystemBudget, WideSegmentsFallingDryRaiseNoSurge) {
  testing::TempDir dir;
  testing::DryingJunctionCase c;
  testing::write_drying_junction_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  std::string console;
  const std::vector<Step> steps = run_recording_steps(console);
  ASSERT_GT(steps.size(), 100u) << console;
  ASSERT_FALSE(std::filesystem::exists("q5.err"));
  EXPECT_EQ(expect_drying_grid_keeps_its_content(steps, c.tracer), c.shallow_last - 1) << "segments removed";
  const LevelStep worst = largest_level_step(steps);
  EXPECT_LT(worst.size, 0.5) << "m at step " << worst.step << ", segment " << worst.segment;
}

// The same segments, fallen dry, fill again when the outlet is shut and the
// inflow rises: their new cells take their water, heat and tracer from the
// branch's surface, so a removal and a re-addition close to round-off. Filled
// at the first segment's level with nothing booked, they would make water.
TEST(SystemBudget, SegmentsFallenDryAndFilledAgainKeepTheBranchsContent) {
  testing::TempDir dir;
  testing::DryingJunctionCase c;
  c.end_day = 122.3;
  c.refill_day = 121.9;
  c.refill_inflow = 100.0;
  testing::write_drying_junction_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  std::string console;
  const std::vector<Step> steps = run_recording_steps(console);
  ASSERT_GT(steps.size(), 100u) << console;
  ASSERT_FALSE(std::filesystem::exists("q5.err"));
  int added = 0;
  for (const Step& s : steps) added += s.segments_added;
  EXPECT_EQ(added, c.shallow_last - 1) << "segments re-added";
  EXPECT_EQ(expect_drying_grid_keeps_its_content(steps, c.tracer), c.shallow_last - 1) << "segments removed";
  const LevelStep worst = largest_level_step(steps);
  EXPECT_LT(worst.size, 0.5) << "m at step " << worst.step << ", segment " << worst.segment;
}

// A tributary joining the main branch at a segment that falls dry flows on
// into the main branch's new first segment, below the layer its old junction
// reached: nothing it carries is lost there, to the end of the run, however
// it ends (here the tributary itself falls dry).
TEST(SystemBudget, ATributaryWhoseJunctionFallsDryKeepsItsOutflow) {
  testing::TempDir dir;
  testing::DryingJunctionCase c;
  c.end_day = 124.0;
  c.shallow_last = 7;
  c.shallow_width = 20.0;
  c.tributary_bed = 8;
  testing::write_drying_junction_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  std::string console;
  int status = 0;
  const std::vector<Step> steps = run_recording_steps(console, true, &status);
  ASSERT_GT(steps.size(), 100u) << console;
  EXPECT_NE(testing::read_text_file("q5.err").find("Fatal error - insufficient segments in branch 2"), std::string::npos);
  int junction_below_old_bed = 0;
  for (const Step& s : steps) junction_below_old_bed += s.surface_layer > 5;
  EXPECT_GT(junction_below_old_bed, 10) << "steps with the surface below the old junction's bed";
  expect_drying_grid_keeps_its_content(steps, c.tracer);
}

// The same tributary, its junction dry from the start (the level below the
// two layers the main branch's shallow segments need): its end reaches down
// to the bed of the main branch's first segment from the first step. Left at
// the dry junction's bed, the first step would lose 3,456 m3 of the
// tributary's outflow, 44 % of the step's volume change, and the volume
// balance would end the run there.
TEST(SystemBudget, ATributaryWhoseJunctionIsDryFromTheStartKeepsItsOutflow) {
  testing::TempDir dir;
  testing::DryingJunctionCase c;
  c.end_day = 121.5;
  c.shallow_last = 7;
  c.shallow_width = 20.0;
  c.tributary_bed = 8;
  c.surface = 109.9;
  testing::write_drying_junction_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  std::string console;
  const std::vector<Step> steps = run_recording_steps(console);
  ASSERT_GT(steps.size(), 50u) << console;
  ASSERT_FALSE(std::filesystem::exists("q5.err"));
  expect_drying_grid_keeps_its_content(steps, c.tracer);
}

// Layers with sloping sides, the same reservoir drawn down through two
// surface-layer removals before any segment falls dry: the tracer stays
// uniform. The water-surface solution after a removal works from the width
// of the sides at the water level; one that took the width of the surface
// layer's middle instead would gain or lose water the cells did not
// exchange, and the tracer would depart by some 1e-3 of itself. (The
// sloping-side correction of the water-surface solution itself leaves
// departures of order 1e-8 in this V.)
TEST(SystemBudget, ATracerStaysUniformAsSurfaceLayersWithSlopingSidesAreRemoved) {
  testing::TempDir dir;
  testing::DrainingBranchCase c;
  c.end_day = 122.2;
  c.slope = 0.0;
  c.trapezoidal = true;
  testing::write_draining_branch_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  std::string console;
  const std::vector<Step> steps = run_recording_steps(console);
  ASSERT_GT(steps.size(), 100u) << console;
  double worst = 0.0;
  for (const Step& s : steps) {
    EXPECT_EQ(s.segments_removed, 0);
    worst = std::max(worst, s.departure);
  }
  EXPECT_GE(steps.back().surface_layer - steps.front().surface_layer, 2) << "layers removed";
  EXPECT_LT(worst, 1e-6 * c.tracer);
}


// A horizontal one-layer river whose level stands just below the top of
// layer 2, its one layer: the surface lies in the bed layer of every segment,
// which is the surface layer from the start. Found one layer lower, below every bed,
// the surface layer would hold no cell: the first step's inflow would be
// booked without reaching any cell and the run would end there on its open
// volume balance. Here the run goes on, and at every step the water summed
// from the cells, the water from the level and the bathymetry, the tracer and
// the printed balances follow the boundary flows, with the inflow alone and
// with an outlet drawing it off.
TEST(SystemBudget, AOneLayerRiverJustBelowTheTopOfItsLayerStoresItsFirstInflow) {
  for (const double outflow : {0.0, 10.0}) {
    SCOPED_TRACE(outflow);
    testing::TempDir dir;
    testing::DrainingBranchCase c;
    c.one_layer_river = true;
    c.slope = 0.0;
    c.surface = 113.99;
    c.outflow = outflow;
    c.end_day = 121.2;
    testing::write_draining_branch_case(std::string(Q5_SOURCE_DIR) + "/example", c);
    std::string console;
    const std::vector<Step> steps = run_recording_steps(console);
    ASSERT_GT(steps.size(), 20u) << console;
    ASSERT_FALSE(std::filesystem::exists("q5.err"));
    // 8800 m of river, 50 m wide, 0.99 m deep
    EXPECT_NEAR(steps.front().before.water, 8800.0 * 50.0 * 0.99, 1e-6) << "the water the cells hold at the start";
    expect_drying_grid_keeps_its_content(steps, c.tracer);
  }
}


// A sloping reservoir started from the levels of steady flow: at the dam the
// river stands 1 m deep in the bottom layer, so the surface layer of the
// grid rebuilt at those levels lies below the beds of every other segment,
// whose beds are lowered to it and whose surface cells hold their water. Each
// such cell starts with the initial temperature and tracer the control file
// gives every cell, 10 C and 1 g/m3, not with nothing.
TEST(SystemBudget, CellsOpenedByTheInitialLevelsStartWithTheInitialFields) {
  testing::TempDir dir;
  testing::DrainingBranchCase c;
  c.initial_levels = true;
  c.minimum_layers = 1;
  c.outflow = 10.0;
  c.end_day = 121.01;
  testing::write_draining_branch_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  StepCalls calls = landed_step_calls();
  int lowered = 0, checked = 0;
  calls.interpolate_boundary_data = [&](Model& m) {
    const auto& g = m.geomc;
    const int kt = g.WATER_BODY_SURFACE_LAYER(1);
    if (checked++ == 0)
      for (int i = g.CUS(1); i <= g.DS(1); ++i) {
        lowered += g.SAVED_BOTTOM_LAYER(i) < kt;
        for (int k = kt; k <= g.KB(i); ++k) {
          EXPECT_EQ(m.main.T2(k, i), 10.0) << "cell " << k << ", " << i;
          EXPECT_EQ(m.kinetic.CONCENTRATION(k, i, TRACER), 1.0) << "cell " << k << ", " << i;
        }
      }
    INTERPOLATE_TIME_VARYING_DATA(m);
  };
  std::ostringstream console;
  run_program(console, calls);
  EXPECT_GE(lowered, 10) << "segments whose bed was lowered to the surface layer";
}

// The same start run on to its end: as the surface layer rises, the lowered
// beds are raised again, layer by layer, while the dam's column stays deep.
// A step attempt rejected after such a raise puts back the velocities saved
// after the step before; the raised cell's old velocity must not come back
// with them, or the flow through the face of the dam's deeper column brings
// water from nowhere (6,194 m3 in one step on day 121.008, with inflow equal
// to outflow). A surface that falls below a lowered segment's own bed stays
// in its bed layer: the layers below are placeholders of almost no width,
// and counting one of them at the width of the layer above makes its water
// (6,727 m3 on day 121.020). Every step's water, heat and tracer change by
// the boundary terms, to far less than that: the placeholder cells drop
// their few litres as they are raised.
TEST(SystemBudget, AStartFromSteadyFlowKeepsItsWaterThroughRejectedSteps) {
  testing::TempDir dir;
  testing::DrainingBranchCase c;
  c.initial_levels = true;
  c.minimum_layers = 1;
  c.outflow = 10.0;
  testing::write_draining_branch_case(std::string(Q5_SOURCE_DIR) + "/example", c);
  std::string console;
  const std::vector<Step> steps = run_recording_steps(console);
  ASSERT_GT(steps.size(), 1000u) << console;
  ASSERT_FALSE(std::filesystem::exists("q5.err"));
  double water = 0.0, heat = 0.0, tracer = 0.0, departure = 0.0;
  for (const Step& s : steps) {
    water = std::max(water, std::fabs(s.after.water - s.before.water - s.dlt * s.flows.water));
    heat = std::max(heat, std::fabs(s.after.heat - s.before.heat - s.dlt * s.flows.heat -
                                    (s.surface_after - s.surface_before)));
    tracer = std::max(tracer, std::fabs(s.after.tracer - s.before.tracer - s.dlt * s.flows.tracer));
    departure = std::max(departure, s.departure);
  }
  EXPECT_LT(water, 0.01) << "m3, the largest step error of the cells' water";
  EXPECT_LT(heat, 0.1) << "C m3, the largest step error of the cells' heat";
  EXPECT_LT(tracer, 0.01) << "g, the largest step error of the cells' tracer";
  EXPECT_LT(departure, 1e-9 * c.tracer) << "g/m3 from uniform";
  EXPECT_LT(steps.back().surface_layer, steps.front().surface_layer) << "the surface layer rose";
}

// A river and a reservoir of unlike layers joined end to end, sloshing
// through the join (the reservoir starts 0.3 m higher, nothing flows in or
// out): a uniform temperature and tracer stay uniform in every cell and
// step, with the join's flow in both directions, whichever water body is
// numbered first. The receiving water body numbered first takes the water
// the other let out in its last accepted step, and with it the heat and
// mass let out with that water: that step's volumes, whatever this step's
// length, which changes with the slosh. In either numbering the system's
// water (with that in transit), heat and tracer close every step.
TEST(SystemBudget, WaterBodiesJoinedEndToEndKeepAUniformFieldInEitherNumbering) {
  const double temperature = 10.0, tracer = 100.0;  // the case's uniform water
  for (const bool receiver_first : {false, true}) {
    SCOPED_TRACE(receiver_first ? "the reservoir numbered first" : "the river numbered first");
    testing::TempDir dir;
    testing::TwoWaterBodiesCase c;
    c.end_to_end = true;
    c.receiver_first = receiver_first;
    c.uniform_water = true;
    c.reservoir_surge = 0.3;
    c.end_day = 122.0;
    c.step_fraction = 0.1;  // the step follows the slosh: from tens of seconds to 600 s
    testing::write_two_water_bodies_case(std::string(Q5_SOURCE_DIR) + "/example", c);
    std::string console;
    const std::vector<Step> steps = run_recording_steps(console);
    ASSERT_GT(steps.size(), 100u) << console << testing::read_text_file("q5.err");
    double shortest = steps.front().dlt, longest = shortest;
    for (const Step& s : steps) shortest = std::min(shortest, s.dlt), longest = std::max(longest, s.dlt);
    EXPECT_LT(shortest, 0.5 * longest) << "the step's length changes";
    double lowest = 0.0, highest = 0.0, worst_t = 0.0, worst_c = 0.0;
    for (const Step& s : steps) {
      lowest = std::min(lowest, s.join_flow);
      highest = std::max(highest, s.join_flow);
      worst_t = std::max(worst_t, s.temperature_departure);
      worst_c = std::max(worst_c, s.departure);
    }
    EXPECT_LT(lowest, -1.0) << "the join's flow turns back into the river";
    EXPECT_GT(highest, 1.0) << "and into the reservoir";
    EXPECT_LT(worst_t, 1e-9 * temperature);
    EXPECT_LT(worst_c, 1e-9 * tracer);
    expect_every_step_closes(steps);
  }
}

}  // namespace
}  // namespace q5
