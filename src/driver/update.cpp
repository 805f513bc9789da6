#include "driver/update.hpp"

#include <algorithm>

#include "core/layer_column.hpp"
#include "hydro/saved_state.hpp"
#include "state/gregorian_date.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real kSecondsPerDay = 86400.0;
constexpr Real kStepGrowthLimit = 1.1;  // the next step grows by at most 10 % over the last one

// Step 2: what passed each head boundary over the whole step (m3, m3 x deg C).
void take_head_transports(Model& model) {
  const Real dlt = model.global.DLT;
  auto& t = model.tvdc;
  const auto scaled = [dlt](const Span<Real, 2>& target, const Span<Real, 2>& rate) {
    for (std::ptrdiff_t n = 0; n < target.size(); ++n) target.data()[n] = rate.data()[n] * dlt;
  };
  scaled(t.UPSTREAM_HEAD_LAYER_VOLUME, t.UPSTREAM_HEAD_LAYER_FLOW);
  scaled(t.DOWNSTREAM_HEAD_LAYER_VOLUME, t.DOWNSTREAM_HEAD_LAYER_FLOW);
  scaled(t.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT, t.UPSTREAM_HEAD_HEAT_FLUX);
  scaled(t.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT, t.DOWNSTREAM_HEAD_HEAT_FLUX);
}

// Step 3.2.1: thickness of the surface layer at the downstream face of each
// segment, interpolated by segment length (m).
void surface_face_thickness(Model& model, Int kt, Int jb) {
  const auto& geomc = model.geomc;
  const auto& H1 = geomc.H1;
  const auto& DLX = geomc.DLX;
  auto& FACE_LAYER_THICKNESS = geomc.FACE_LAYER_THICKNESS;
  const Int ds = geomc.DS(jb);
  for (Int i = geomc.US(jb) - 1; i <= ds; ++i) {
    FACE_LAYER_THICKNESS(kt, i) =
        H1(kt, i) + (H1(kt, i + 1) - H1(kt, i)) / ((DLX(i) + DLX(i + 1)) * 0.5) * 0.5 * DLX(i);
  }
  FACE_LAYER_THICKNESS(kt, ds + 1) = H1(kt, ds + 1);
}

// Step 3.2.2: the new level of every active cell of the branch becomes the
// level in force; the attempt's sources are cleared.
void make_branch_cells_current(Model& model, Int kt, Int jb) {
  auto& geomc = model.geomc;
  auto& main = model.main;
  auto& trans = model.trans;
  const auto& KB = geomc.KB;
  const auto& H1 = geomc.H1;
  const auto& BHR1 = geomc.BHR1;
  const auto& LAYER_AREA_NEW = geomc.LAYER_AREA_NEW;
  const auto& CENTRE_DISTANCE_NEW = geomc.CENTRE_DISTANCE_NEW;
  const auto& T1 = trans.T1;
  auto& H2 = geomc.H2;
  auto& BHR2 = geomc.BHR2;
  auto& LAYER_AREA = geomc.LAYER_AREA;
  auto& CENTRE_DISTANCE = geomc.CENTRE_DISTANCE;
  auto& CELL_SOURCE_FLOW = main.CELL_SOURCE_FLOW;
  auto& HEAT_SOURCE_SINK = trans.HEAT_SOURCE_SINK;
  auto& T2 = main.T2;

  for (Int i = geomc.CUS(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
    for (Int k = kt; k <= KB(i); ++k) {
      CENTRE_DISTANCE(k, i) = CENTRE_DISTANCE_NEW(k, i);
      CELL_SOURCE_FLOW(k, i) = 0.0;
      HEAT_SOURCE_SINK(k, i) = 0.0;
      H2(k, i) = H1(k, i);
      LAYER_AREA(k, i) = LAYER_AREA_NEW(k, i);
      BHR2(k, i) = BHR1(k, i);
      T2(k, i) = T1(k, i);
    }
  }
}

// Step 4: head transports of the constituents over the step (g), the
// compartments that may not go negative, and the new concentrations in force.
void make_constituents_current(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  auto& t = model.tvdc;
  auto& k = model.kinetic;
  const auto& KB = geomc.KB;
  const auto& list = k.ACTIVE_CONSTITUENT_LIST;
  const auto& CONCENTRATION_NEW = k.CONCENTRATION_NEW;
  auto& CONCENTRATION = k.CONCENTRATION;
  auto& CONCENTRATION_NONNEGATIVE = k.CONCENTRATION_NONNEGATIVE;
  auto& CONSTITUENT_SOURCE_SINK = k.CONSTITUENT_SOURCE_SINK;
  auto& EPIPHYTON_AREAL_BIOMASS = k.EPIPHYTON_AREAL_BIOMASS;
  const Real dlt = g.DLT;
  const Int active = k.ACTIVE_CONSTITUENT_COUNT;

  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      const Int deepest = std::max(KB(geomc.US(jb)), KB(geomc.DS(jb)));
      for (Int j = 1; j <= active; ++j) {
        const Int jc = list(j);
        for (Int kk = kt; kk <= deepest; ++kk) {
          t.UPSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT(kk, jc, jb) = t.UPSTREAM_HEAD_CONSTITUENT_FLUX(kk, jc, jb) * dlt;
          t.DOWNSTREAM_HEAD_CONSTITUENT_TRANSPORT_DLT(kk, jc, jb) = t.DOWNSTREAM_HEAD_CONSTITUENT_FLUX(kk, jc, jb) * dlt;
        }
      }
    }
  }

  const auto clip_negative = [](Real& value) {
    if (!(value > 0.0)) value = 0.0;
  };
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    const bool sediment = logicc.SEDIMENT_ON(jw);
    for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      const Int first = geomc.US(jb) - 1;
      const Int last = geomc.DS(jb) + 1;
      // The epiphyton and the first-order sediment are clipped once per cell
      // (on a run with at least one active constituent).
      for (Int i = first; i <= last && active > 0; ++i) {
        for (Int kk = kt; kk <= KB(i); ++kk) {
          for (Int e = 1; e <= g.EPIPHYTON_GROUP_COUNT; ++e) {
            if (logicc.EPIPHYTON_GROUP_ACTIVE(jw, e)) clip_negative(EPIPHYTON_AREAL_BIOMASS(kk, i, e));
          }
          if (sediment) {
            clip_negative(k.FIRST_ORDER_SEDIMENT(kk, i));
            clip_negative(k.FIRST_ORDER_SEDIMENT_P(kk, i));
            clip_negative(k.FIRST_ORDER_SEDIMENT_N(kk, i));
            clip_negative(k.FIRST_ORDER_SEDIMENT_C(kk, i));
          }
        }
      }
      for (Int j = 1; j <= active; ++j) {
        const Int jc = list(j);
        for (Int i = first; i <= last; ++i) {
          const LayerColumn<Real, 3> source(CONSTITUENT_SOURCE_SINK, i, jc), current(CONCENTRATION, i, jc),
              nonnegative(CONCENTRATION_NONNEGATIVE, i, jc);
          const LayerColumn<const Real, 3> next(CONCENTRATION_NEW, i, jc);
          const Int kb = KB(i);
          // Two layers at a time: both values are read before the stores,
          // so each pair moves as one.
          by_layer_pairs(kt, kb, [&](const auto& at, const auto& put) {
            const auto value = at(next);
            using Layers = decltype(value);  // one layer or a pair
            put(source, Layers{});
            put(current, value);
            put(nonnegative, value > Layers{} ? value : Layers{});
          });
        }
      }
    }
  }
}

// Step 6: weights of the vertical curvature term of the third-order
// transport scheme from the layer-centre distances at the water body's last
// segment; all layers from the surface down after a surface-layer change,
// else only the two layers whose spacing the moving surface alters.
void set_vertical_transport_weights(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& trans = model.trans;
  const auto& CENTRE_DISTANCE = geomc.CENTRE_DISTANCE;
  const auto& H = geomc.LAYER_HEIGHT;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (!model.logicc.ULTIMATE_LIMITER(jw)) continue;
    const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    const Int id = geomc.DS(geomc.WATER_BODY_LAST_BRANCH(jw));
    const Int last = model.logicc.SURFACE_LAYER_CHANGED(jw) ? g.LAYER_COUNT : kt + 1;
    for (Int k = kt; k <= last; ++k) {
      const Real d1 = CENTRE_DISTANCE(k - 1, id);
      const Real d2 = CENTRE_DISTANCE(k, id);
      const Real h2 = H(k, jw) * H(k, jw);
      trans.VERTICAL_SPACING_RATIO(k, jw) = d1 / d2;
      trans.VERTICAL_CURVATURE_WEIGHT_ABOVE(k, jw) = 2.0 * h2 / (d1 * (d1 + d2));
      trans.VERTICAL_CURVATURE_WEIGHT_CENTRE(k, jw) = -2.0 * h2 / (d1 * d2);
      trans.VERTICAL_CURVATURE_WEIGHT_BELOW(k, jw) = 2.0 * h2 / (d2 * (d1 + d2));
    }
  }
}

// Step 10: the schedule entry in force and, when asked, the values between
// it and the next entry.
void follow_timestep_schedule(Model& model) {
  auto& g = model.global;
  auto& m = model.main;
  const auto& days = m.TIMESTEP_SCHEDULE_DAYS;
  Int& n = m.TIMESTEP_SCHEDULE_INDEX;
  if (n < days.extent(1) && g.JDAY >= days(n + 1)) {
    ++n;
    g.TIMESTEP_FRACTION = m.TIMESTEP_SCHEDULE_FRACTION(n);
    g.MAXIMUM_DLT = m.TIMESTEP_SCHEDULE_MAXIMUM_DLT(n);
  }
  if (n < m.TIMESTEP_SCHEDULE_COUNT && m.TIMESTEP_INTERPOLATION == Word("      ON")) {
    const Real span = days(n + 1) - days(n);
    // Two entries on the same day: the later one takes over at that day,
    // there is nothing to interpolate between.
    if (span == 0.0) return;
    const Real elapsed = g.JDAY - days(n);
    const auto between = [&](const Array<Real, 1>& v) { return v(n) + (v(n + 1) - v(n)) / span * elapsed; };
    g.TIMESTEP_FRACTION = between(m.TIMESTEP_SCHEDULE_FRACTION);
    g.MAXIMUM_DLT = between(m.TIMESTEP_SCHEDULE_MAXIMUM_DLT);
  }
}

}  // namespace

void make_new_level_current(Model& model) {
  auto& g = model.global;
  auto& geomc = model.geomc;
  take_head_transports(model);                                                            // 2
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {                                      // 3
    const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
    geomc.ELKT(jw) = geomc.ELWS(geomc.DS(geomc.WATER_BODY_FIRST_BRANCH(jw)));
    for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      surface_face_thickness(model, kt, jb);
      make_branch_cells_current(model, kt, jb);
      g.BRANCH_INDEX = jb;
    }
    g.JW = jw;
    g.KT = kt;
  }
  // 1, the saved copies of 3.2 and 5: the state every rejected attempt of
  // the next pass starts from, taken of the values now in force
  save_step_state(model);
  if (g.CONSTITUENTS_ON) make_constituents_current(model);                                // 4
  set_vertical_transport_weights(model);                                                  // 6
}

void advance_clock_and_choose_step(Model& model) {
  auto& g = model.global;
  g.ELAPSED_SECONDS += g.DLT;                                                             // 7
  g.ACCUMULATED_STEP_SECONDS += g.DLT;
  g.NIT += 1;
  for (Real& t : model.main.FLUX_ACCUMULATION_TIME) t += g.DLT;
  g.JDAY = g.ELAPSED_SECONDS / kSecondsPerDay;
  g.ELTMJD = g.JDAY - g.START_DAY;
  g.RUN_FINISHED = g.JDAY >= g.END_DAY;
  g.DLTAV = (g.ELAPSED_SECONDS - g.START_DAY * kSecondsPerDay) / g.NIT;

  Real candidate = std::max(g.DLTMIN, g.STABLE_DLT * g.TIMESTEP_FRACTION);                // 8
  candidate = std::min(candidate, kStepGrowthLimit * g.LAST_DLT);
  if (candidate < g.MINDLT) {                                                             // 9
    g.MINDLT = g.LAST_DLT;
    g.JDMIN = g.JDAY;
  }
  follow_timestep_schedule(model);                                                        // 10
  g.STABLE_DLT = g.MAXIMUM_DLT / g.TIMESTEP_FRACTION;                                     // 11
  g.DLT = std::min(candidate, g.MAXIMUM_DLT);

  // 12: one day per whole day passed, also when a long step passes several.
  auto& gday = model.gdayc;
  while (g.NEXT_WHOLE_DAY <= static_cast<Int>(g.JDAY)) {
    g.NEXT_WHOLE_DAY += 1;
    gday.WHOLE_JULIAN_DAY += 1;
  }
  GREGORIAN_DATE(model);                                                                  // 13
  model.logicc.KINETICS_UPDATE_DUE = g.NIT % g.WQ_UPDATE_INTERVAL == 0;                   // 14
}

void UPDATE(Model& model) {
  make_new_level_current(model);
  advance_clock_and_choose_step(model);
}

}  // namespace q5
