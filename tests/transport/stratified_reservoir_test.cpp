// A stratified reservoir for two weeks: a sharp thermocline (22 deg C over
// 10 deg C at 6 m) rocked by an internal seiche of a day's period, a 10 deg C
// inflow below the thermocline and an outlet deeper down, with the tiny
// vertical diffusivity of stratified water, in steps of 20 minutes. The
// ULTIMATE scheme keeps the thermocline as sharp as the QUICKEST scheme
// does, and it keeps the temperature and a conservative tracer (1 g/m3
// above the thermocline, none below, 0.5 g/m3 in the inflow) within their
// sources at every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kinetics/kinetics_work.hpp"
#include "kinetics/wqconstituents.hpp"
#include "transport/channel_fixture.hpp"
#include "transport/temperature.hpp"

namespace q5 {
namespace {

using testing::Channel;
using testing::Scheme;

constexpr int SEGMENTS = 6;
constexpr int LAYERS = 24;    // 1 m each, the surface at the top of layer 2
constexpr Real DX = 500.0;    // m
constexpr Real WIDTH = 50.0;  // m
constexpr Real DT = 1200.0;   // s
constexpr int DAYS = 14;
constexpr Real THROUGH = 2.0;                            // m3/s from the inflow to the outlet
constexpr Real SEICHE = 7.0;                             // m3/s, the largest volume flux of the seiche
constexpr Real PERIOD = 86400.0;                         // s
constexpr Real WARM = 22.0, COLD = 10.0;                 // deg C
constexpr Real TRACER_ABOVE = 1.0, TRACER_INFLOW = 0.5;  // g/m3
constexpr int THERMOCLINE = 8;                           // the first cold layer: 6 m below the surface
constexpr int INFLOW_TOP = 9, INFLOW_BOTTOM = 13;        // layers of the inflow
constexpr int OUTLET_TOP = 18, OUTLET_BOTTOM = 19;       // layers of the outlet
constexpr int TRACER = 1;                                // dissolved solids, conservative

// Share of the through-flow in layer k at segment face i (0 the inflow face,
// SEGMENTS the outlet face): the inflow's band turning into the outlet's.
Real through_share(int k, int face) {
  const Real s = static_cast<Real>(face) / SEGMENTS;
  const Real in = INFLOW_TOP <= k && k <= INFLOW_BOTTOM ? 1.0 / (INFLOW_BOTTOM - INFLOW_TOP + 1) : 0.0;
  const Real out = OUTLET_TOP <= k && k <= OUTLET_BOTTOM ? 1.0 / (OUTLET_BOTTOM - OUTLET_TOP + 1) : 0.0;
  return (1.0 - s) * in + s * out;
}

// The flows at time t from a stream function psi on the cells' bottom and
// downstream faces, zero at the surface, -THROUGH at the bed: every cell
// keeps its volume. The seiche is the first mode of the basin.
void set_flows(Channel& c, Real t) {
  auto& U = c.model.main.U;
  auto& W = c.model.main.VERTICAL_VELOCITY;
  const Real rocking = SEICHE * std::sin(2.0 * PI * t / PERIOD);
  const auto psi = [&](int kf, int face) {
    Real above = 0.0;
    for (int k = c.top(); k <= kf; ++k) above += through_share(k, face);
    return -THROUGH * above + rocking * std::sin(PI * (kf - 1) / LAYERS) * std::sin(PI * face / SEGMENTS);
  };
  const Real face_area = c.h * WIDTH;
  for (int i = 1; i <= SEGMENTS + 1; ++i) {
    for (int k = c.top(); k <= c.bottom(); ++k) U(k, i) = (psi(k - 1, i - 1) - psi(k, i - 1)) / face_area;
  }
  for (int i = c.first(); i <= c.last(); ++i) {
    for (int kf = c.top(); kf <= c.bottom() - 1; ++kf) W(kf, i) = (psi(kf, i - 1) - psi(kf, i - 2)) / (DX * WIDTH);
  }
}

void set_up(Channel& c) {
  auto& m = c.model;
  KINETICS(m);
  m.global.CONSTITUENTS_ON = true;
  m.logicc.KINETICS_UPDATE_DUE = true;
  m.kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
  m.kinetic.ACTIVE_CONSTITUENT_LIST(1) = TRACER;
  m.global.DLT = DT;
  auto& kin = m.kinetic;
  for (int i = 1; i <= c.n + 2; ++i) {
    for (int k = 1; k <= c.m + 2; ++k) {
      const bool warm = k < THERMOCLINE;
      m.main.T2(k, i) = m.trans.T1(k, i) = warm ? WARM : COLD;
      const Real tracer = warm ? TRACER_ABOVE : 0.0;
      kin.CONCENTRATION(k, i, TRACER) = kin.CONCENTRATION_NEW(k, i, TRACER) = tracer;
      kin.CONCENTRATION_NONNEGATIVE(k, i, TRACER) = tracer;
      m.trans.LONGITUDINAL_DISPERSION(k, i) = 1.0;
      m.trans.CELL_VERTICAL_DIFFUSIVITY(k, i) = 1.4e-7;  // stratified water
      m.trans.QUICKEST_VERTICAL_DIFFUSIVITY(k, i) = 1.4e-7;
    }
  }
  // The inflow enters the first segment, the outlet draws from the last.
  auto& tv = m.tvdc;
  m.logicc.UPSTREAM_INFLOW(1) = true;
  m.logicc.STRUCTURE_OUTFLOW_ON(1) = true;
  tv.QIN(1) = THROUGH;
  tv.TIN(1) = COLD;
  tv.CIN(TRACER, 1) = TRACER_INFLOW;
  for (int k = c.top(); k <= c.bottom(); ++k) {
    tv.BRANCH_INFLOW_LAYER_FRACTION(k, 1) = through_share(k, 0);
    m.structures.QOUT(k, 1) = THROUGH * through_share(k, SEGMENTS);
  }
}

// Thermocline of column i: the depth (m) between the cell centres where the
// temperature passes 10 % and 90 % of the way from COLD to WARM (by linear
// interpolation, from the bottom up), and the largest gradient (deg C/m).
struct Thermocline {
  Real thickness = 0.0;
  Real gradient = 0.0;
};

Thermocline thermocline(const Channel& c, int i) {
  const auto& T = c.model.main.T2;
  const auto depth_of = [&](Real value) {
    for (int k = c.bottom(); k > c.top(); --k) {
      const Real below = T(k, i), above = T(k - 1, i);
      if (below < value && value <= above) return (k - 1.5) * c.h + c.h * (above - value) / (above - below);
    }
    return 0.0;
  };
  Thermocline t;
  const Real span = WARM - COLD;
  t.thickness = depth_of(COLD + 0.1 * span) - depth_of(COLD + 0.9 * span);
  for (int k = c.top(); k < c.bottom(); ++k) t.gradient = std::max(t.gradient, (T(k, i) - T(k + 1, i)) / c.h);
  return t;
}

struct ReservoirRun {
  std::vector<Thermocline> columns;  // at the end, per computational segment
  Real temperature_excess = 0.0;     // largest step outside COLD .. WARM (deg C)
  Real tracer_excess = 0.0;          // largest step outside 0 .. TRACER_ABOVE (g/m3)
};

ReservoirRun run_reservoir(Scheme scheme) {
  Channel c(SEGMENTS, LAYERS, scheme, DX, 1.0, WIDTH);
  set_up(c);
  c.model.trans.VERTICAL_IMPLICIT_WEIGHT(1) = 0.55;
  ReservoirRun run;
  auto& kin = c.model.kinetic;
  const int steps = static_cast<int>(DAYS * 86400.0 / DT);
  for (int n = 0; n < steps; ++n) {
    set_flows(c, n * DT);
    TEMPERATURE(c.model);
    WQCONSTITUENTS(c.model);
    c.end_step();
    for (int i = c.first(); i <= c.last(); ++i) {
      for (int k = c.top(); k <= c.bottom(); ++k) {
        const Real t = c.model.main.T2(k, i);
        run.temperature_excess = std::max({run.temperature_excess, t - WARM, COLD - t});
        const Real tracer = kin.CONCENTRATION_NEW(k, i, TRACER);
        run.tracer_excess = std::max({run.tracer_excess, tracer - TRACER_ABOVE, -tracer});
        kin.CONCENTRATION(k, i, TRACER) = tracer;
        kin.CONCENTRATION_NONNEGATIVE(k, i, TRACER) = std::max(0.0, tracer);
        kin.CONSTITUENT_SOURCE_SINK(k, i, TRACER) = 0.0;
      }
    }
  }
  for (int i = c.first(); i <= c.last(); ++i) run.columns.push_back(thermocline(c, i));
  return run;
}

// The basin's thermocline: its 10-90 % thickness averaged over the columns
// and its largest gradient anywhere.
Thermocline basin(const ReservoirRun& run) {
  Thermocline t;
  for (const Thermocline& column : run.columns) {
    t.thickness += column.thickness / static_cast<Real>(run.columns.size());
    t.gradient = std::max(t.gradient, column.gradient);
  }
  return t;
}

TEST(StratifiedReservoir, UltimateKeepsTheThermoclineAsSharpAsQuickestAndItsFieldsWithinTheirSources) {
  const ReservoirRun limited = run_reservoir(Scheme::ultimate);
  const ReservoirRun plain = run_reservoir(Scheme::quickest);
  const Thermocline ultimate = basin(limited), quickest = basin(plain);
  SCOPED_TRACE(::testing::Message() << "thickness " << ultimate.thickness << " / " << quickest.thickness
                                    << " m, gradient " << ultimate.gradient << " / " << quickest.gradient
                                    << " deg C/m");
  // Every step within the sources: the temperature within 10 .. 22 deg C,
  // the tracer within 0 .. 1 g/m3 (and so never negative), to round-off.
  EXPECT_LE(limited.temperature_excess, 1e-9 * WARM);
  EXPECT_LE(limited.tracer_excess, 1e-9 * TRACER_ABOVE);
  // As sharp as the unlimited scheme: the thickness within 5 %, the largest
  // gradient no smaller.
  EXPECT_LE(ultimate.thickness, 1.05 * quickest.thickness);
  EXPECT_GE(ultimate.gradient, quickest.gradient);
  // For comparison: the unlimited scheme leaves the sources by degrees.
  EXPECT_GT(plain.temperature_excess, 1.0);
}

}  // namespace
}  // namespace q5
