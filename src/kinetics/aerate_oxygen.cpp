#include <algorithm>

#include "kinetics/aerate.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real SECONDS_PER_DAY = 86400.0;      // s
constexpr Real KG_PER_DAY_IN_G_PER_S = 86.4;   // a rate in kg/day over 86.4 is in g/s

// The branch whose computational segments hold the input's segment (the
// first such branch), 0 when none does.
int input_branch(const Model& model, Int n) {
  const auto& geomc = model.geomc;
  const Int i = model.aeration_work.AERATION_SEGMENT(n);
  for (int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    if (geomc.US(jb) <= i && i <= geomc.DS(jb)) return jb;
  }
  return 0;
}

// The factors of the current branch's inputs go back to 1 over their layer
// ranges; those of other branches' inputs stay as their own calls set them.
void reset_branch_factors(Model& model, int jb) {
  auto& a = model.aeration_work;
  auto& factor = a.AERATION_CELL_MULTIPLIER;
  for (Int n = 1; n <= a.AERATION_INPUT_COUNT; ++n) {
    if (input_branch(model, n) != jb) continue;
    for (Int k = a.AERATION_TOP_LAYER(n); k <= a.AERATION_BOTTOM_LAYER(n); ++k) factor(k, a.AERATION_SEGMENT(n)) = 1.0;
  }
}

}  // namespace

void AERATE_OXYGEN_SOURCE(Model& model) {
  auto& a = model.aeration_work;
  if (!a.AERATION_CELL_MULTIPLIER.created()) return;
  const auto& g = model.global;
  const auto& KB = model.geomc.KB;
  const auto& DO = model.kinetic.DO_CONCENTRATION;
  auto& source = model.kinetic.CONSTITUENT_SOURCE_SINK;
  auto& factor = a.AERATION_CELL_MULTIPLIER;
  auto& rate = a.AERATION_INSTANT_MASS_RATE;
  const int jb = g.BRANCH_INDEX;
  const Int kt = model.geomc.WATER_BODY_SURFACE_LAYER(g.JW);
  const Int c = g.DO_CONSTITUENT_INDEX;

  reset_branch_factors(model, jb);
  for (Int n = 1; n <= a.AERATION_INPUT_COUNT; ++n) {
    const bool in_season = a.AERATION_START_DAY(n) <= g.JDAY && g.JDAY <= a.AERATION_END_DAY(n);
    if (!in_season) {
      rate(n) = 0.0;
      continue;
    }
    if (input_branch(model, n) != jb) continue;
    // The probe pauses the input while its oxygen lies above both thresholds,
    // so it runs at or below the larger one whatever their order.
    const Real probe = DO(a.AERATION_PROBE_LAYER(n), a.AERATION_PROBE_SEGMENT(n));
    const bool paused = probe > a.AERATION_DO_THRESHOLD_1(n) && probe > a.AERATION_DO_THRESHOLD_2(n);
    const Int i = a.AERATION_SEGMENT(n);
    const Int k1 = std::max(kt, a.AERATION_TOP_LAYER(n));
    const Int k2 = std::min(KB(i), a.AERATION_BOTTOM_LAYER(n));
    // Only oxygen that enters the water counts as delivered.
    const bool no_wet_cell = k2 < k1;
    if (paused || no_wet_cell) {
      rate(n) = 0.0;
      continue;
    }
    const Real mass_rate = a.AERATION_MASS_RATE(n);
    rate(n) = mass_rate;
    a.AERATION_CUMULATIVE_MASS(n) += mass_rate * g.DLT / SECONDS_PER_DAY;
    const Real per_layer = mass_rate / (static_cast<Real>(k2 - k1 + 1) * KG_PER_DAY_IN_G_PER_S);  // g/s
    for (Int k = k1; k <= k2; ++k) {
      source(k, i, c) += per_layer;
      factor(k, i) = a.AERATION_DIFFUSIVITY_MULTIPLIER(n);
    }
  }
}

void AERATE_APPLY_MULTIPLIER(Model& model) {
  const auto& a = model.aeration_work;
  if (!a.AERATION_CELL_MULTIPLIER.created()) return;
  const auto& factor = a.AERATION_CELL_MULTIPLIER;
  const auto& segment = a.AERATION_SEGMENT;
  auto& TDZ = model.trans.CELL_VERTICAL_DIFFUSIVITY;
  const Int count = a.AERATION_INPUT_COUNT;
  // One pass per aerated segment, over the union of the layer ranges of its
  // inputs, so a cell two inputs share takes its factor once. The factor of a
  // cell is already the one of the input that runs there; a pass per input
  // would raise it to a power, and a paused or out-of-season input whose
  // range overlaps a running one would multiply that one's plume again.
  for (Int n = 1; n <= count; ++n) {
    const Int i = segment(n);
    bool seen = false;
    for (Int m = 1; m < n && !seen; ++m) seen = segment(m) == i;
    if (seen) continue;
    Int top = a.AERATION_TOP_LAYER(n);
    Int bottom = a.AERATION_BOTTOM_LAYER(n);
    for (Int m = n + 1; m <= count; ++m) {
      if (segment(m) != i) continue;
      top = std::min(top, a.AERATION_TOP_LAYER(m));
      bottom = std::max(bottom, a.AERATION_BOTTOM_LAYER(m));
    }
    for (Int k = top; k <= bottom; ++k) TDZ(k, i) *= factor(k, i);
  }
}

}  // namespace q5
