// One periodic snapshot of the environmental-performance statistics: each
// evaluated cell adds q = volume x w (m3 s, w the call's time weight in s) to
// the interval of its temperature, velocity and selected constituents, and
// each evaluated segment adds w to the interval of its water depth.
#include "fish/envirp.hpp"
#include "state/model.hpp"

namespace q5 {

Int criterion_interval(Real x, Real top, Real width, Int n) {
  // Interval 1 has no upper end: it takes the top itself and everything above it.
  if (x >= top) return 1;
  if (n < 2) return 0;
  // Each bound is the previous one less the width; interval n also takes
  // everything below its upper bound.
  Real upper = top;
  // With top 30, width 5 and n = 4, interval 2 is 25 up to but not including 30, interval 3 is 20
  // up to 25, and interval 4 is everything below 20. So x = 22 gives 3 and x = 3 gives 4.
  for (Int j = 2; j <= n; ++j) {
    const Real lower = upper - width;
    if (lower <= x && x < upper) return j;
    if (j == n && x < lower + width) return n;
    upper = lower;
  }
  // A value that is not a number fails every comparison above and ends here.
  return 0;
}

namespace {

// Adds q to the interval of x, when it has one.
void count_in_interval(const Span<Real, 1>& volume_time, Real x, Real top, Real width, Int n, Real q) {
  const Int j = criterion_interval(x, top, width, n);
  // A value without an interval is dropped here, though the caller has already added its weight to
  // the total, so the interval fractions can then sum to less than 1.
  if (j > 0) volume_time(j) += q;
}

// The same for a table with one row per selected item; b is the position in the selection list.
void count_in_interval(const Span<Real, 2>& volume_time, Int b, Real x, Real top, Real width, Int n, Real q) {
  const Int j = criterion_interval(x, top, width, n);
  if (j > 0) volume_time(b, j) += q;
}

}  // namespace

// Only adds to the running sums, so CRITERION_TIME_WEIGHT must already hold the seconds for this
// call, and the arrays and selection lists must exist.
void accumulate_environmental_performance(Model& model) {
  auto& e = model.envirpmod;
  const auto& g = model.global;
  const auto& geo = model.geomc;
  const auto& KB = geo.KB;
  const auto& CELL_VOLUME = geo.CELL_VOLUME;
  const auto& DEPTH_TO_LAYER_BOTTOM = geo.DEPTH_TO_LAYER_BOTTOM;
  const auto& T2 = model.main.T2;
  const auto& U = model.main.U;
  const auto& C2 = model.kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& derived = model.kinetic.DERIVED_CONSTITUENT_VALUES;
  const auto& C_MULTIPLIER = model.namesc.CONSTITUENT_OUTPUT_MULTIPLIERS;
  const auto& D_MULTIPLIER = model.namesc.DERIVED_OUTPUT_MULTIPLIERS;
  const CriterionSwitch on(" ON");
  const bool window = e.CRITERION_WINDOW_SWITCH == on;
  // Both window days belong to the window. Outside it the call leaves every accumulator as it was,
  // including the total volume.
  if (window && (g.JDAY < e.CRITERION_WINDOW_START_DAY || g.JDAY > e.CRITERION_WINDOW_END_DAY)) return;
  const bool temperature = e.TEMPERATURE_CRITERION_SWITCH == on;
  const bool velocity = e.VELOCITY_CRITERION_SWITCH == on;
  const bool depth = e.DEPTH_CRITERION_SWITCH == on;
  const bool constituents = g.CONSTITUENTS_ON;
  const Int n = e.CRITERION_INTERVAL_COUNT;
  const Real w = e.CRITERION_TIME_WEIGHT;
  Real evaluated_volume = 0.0;  // V, m3
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Int kt = geo.WATER_BODY_SURFACE_LAYER(jw);
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geo.CUS(jb); i <= geo.DS(jb); ++i) {
        // A segment outside the range is left out entirely, from the depth statistics as well as
        // from the cell sums.
        if (window && (i < e.CRITERION_FIRST_SEGMENT || i > e.CRITERION_LAST_SEGMENT)) continue;
        if (depth) {
          // Depth is one value per segment, read at the bottom of its lowest active layer, so it
          // is weighted with seconds alone and not with volume.
          const Real d = DEPTH_TO_LAYER_BOTTOM(KB(i), i);
          e.DEPTH_CRITERION_TOTAL += w;
          e.DEPTH_CRITERION_WEIGHTED_SUM += d * w;
          count_in_interval(e.DEPTH_CRITERION_TIME, d, e.DEPTH_CRITERION_TOP, e.DEPTH_CRITERION_INTERVAL, n, w);
        }
        for (Int k = kt; k <= KB(i); ++k) {
          const Real v = CELL_VOLUME(k, i);
          const Real q = v * w;
          evaluated_volume += v;
          if (temperature) {
            const Real t = T2(k, i);
            // This sum divided by the total below gives the mean over volume and time. For 60 s
            // with 100 m3 at 10 deg and 300 m3 at 20 deg, that is 420000 / 24000 = 17.5 deg.
            e.TEMPERATURE_CRITERION_WEIGHTED_SUM += v * t * w;
            e.TEMPERATURE_CRITERION_TOTAL += q;
            count_in_interval(e.TEMPERATURE_CRITERION_VOLUME_TIME, t, e.TEMPERATURE_CRITERION_TOP,
                              e.TEMPERATURE_CRITERION_INTERVAL, n, q);
          }
          if (velocity) {
            const Real u = U(k, i);  // signed, positive downstream
            e.VELOCITY_CRITERION_TOTAL += q;
            // Upstream flow subtracts from this sum, so its ratio to the total is a net velocity,
            // not a mean speed.
            e.VELOCITY_CRITERION_WEIGHTED_SUM += v * u * w;
            count_in_interval(e.VELOCITY_CRITERION_VOLUME_TIME, u, e.VELOCITY_CRITERION_TOP,
                              e.VELOCITY_CRITERION_INTERVAL, n, q);
          }
          // Skips the derived constituents too. The cell's volume, temperature and velocity have
          // been counted by this point.
          if (!constituents) continue;
          for (Int b = 1; b <= e.CRITERION_CONSTITUENT_COUNT; ++b) {
            // Two indices are in play: sums are stored by list position b, settings and
            // concentrations by constituent number jc. With the list 2, 5, the second pass adds to
            // row 2 but uses the top and width of constituent 5.
            const Int jc = e.CRITERION_CONSTITUENT_LIST(b);
            // The multiplier is applied before sorting, so the top and interval width in the
            // settings must be in the scaled units.
            const Real c = C2(k, i, jc) * C_MULTIPLIER(jc);
            e.CONSTITUENT_CRITERION_TOTAL(b) += q;
            e.CONSTITUENT_CRITERION_WEIGHTED_SUM(b) += v * c * w;
            count_in_interval(e.CONSTITUENT_CRITERION_VOLUME_TIME, b, c, e.CONSTITUENT_CRITERION_TOP(jc),
                              e.CONSTITUENT_CRITERION_INTERVAL(jc), n, q);
          }
          for (Int b = 1; b <= e.CRITERION_DERIVED_COUNT; ++b) {
            const Int jd = e.CRITERION_DERIVED_LIST(b);
            const Real c = derived(k, i, jd) * D_MULTIPLIER(jd);
            e.DERIVED_CRITERION_TOTAL(b) += q;
            e.DERIVED_CRITERION_WEIGHTED_SUM(b) += v * c * w;
            count_in_interval(e.DERIVED_CRITERION_VOLUME_TIME, b, c, e.DERIVED_CRITERION_TOP(jd),
                              e.DERIVED_CRITERION_INTERVAL(jd), n, q);
          }
        }
      }
    }
  }
  // The volume was summed without the weight, which is the same for all cells of a call and is
  // applied once here. It counts each evaluated cell once, whichever criteria are switched on.
  e.CRITERION_TOTAL_VOLUME_TIME += w * evaluated_volume;
}

}  // namespace q5
