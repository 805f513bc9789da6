/*
 * Divides the release of a pair of outlets, one upper and one lower, so that the mixture comes
 * near a target temperature. update_splits estimates what each outlet draws at equal flows, lets
 * split_release find the division, and stores flows and fractions. apply_splits reuses the stored
 * fractions on the current flows without new estimates, so it relies on an earlier update. Both
 * act only on splits whose window is open.
 */
#include "sources_sinks/selective_split.hpp"

#include <cmath>

#include "sources_sinks/withdrawal_zone.hpp"
#include "state/model.hpp"
#include "sources_sinks/selective_places.hpp"
#include "sources_sinks/selective_towers.hpp"

namespace q5 {

namespace {

const Word STRUCTURE_KIND("      ST");
const Word WITHDRAWAL_KIND("      WD");
const Word OFF("     OFF");

constexpr Real SAME_TEMPERATURE = 0.0001;  // deg C: estimates closer than this are taken as equal

bool split_open(const Model& model, const SELECTIVE1& s, Int k) {
  return window_open(model, s.SPLIT_YEARLY_WORD(k), s.SPLIT_START_DAY(k), s.SPLIT_END_DAY(k));
}

// The face level of an outlet at segment i of branch jb: the water surface
// lowered by half the segment's drop along the branch slope (m).
Real face_level(const Model& model, Int jb, Int i) {
  // A surface at 100 m, a slope sine of 0.001 and a segment of 500 m give 100 - 0.25 = 99.75 m.
  const auto& geomc = model.geomc;
  return geomc.ELWS(i) - geomc.BRANCH_SLOPE_SINE(jb) * geomc.DLX(i) * 0.5;
}

void update_structure_split(Model& model, SELECTIVE1& s, Int k) {
  auto& st = model.structures;
  auto& QSTR = st.QSTR;
  auto& fraction = s.STRUCTURE_FLOW_FRACTION;
  const Int jb = s.SPLIT_BRANCH(k);
  const Int upper = s.SPLIT_OUTLETS_BY_ELEVATION(k, 1);
  const Int lower = s.SPLIT_OUTLETS_BY_ELEVATION(k, 2);
  const Real qt = QSTR(upper, jb) + QSTR(lower, jb);
  // The early return also keeps split_release from dividing by a zero release.
  if (qt == 0.0) {  // no release to share: the shares of the last update stay
    QSTR(upper, jb) = 0.0;
    QSTR(lower, jb) = 0.0;
    return;
  }
  // Both outlets are given the same trial flow before the estimates, so that neither is judged at
  // the division of an earlier update.
  QSTR(upper, jb) = qt / s.SPLIT_OUTLET_COUNT(k);
  QSTR(lower, jb) = qt / s.SPLIT_OUTLET_COUNT(k);
  // The estimates read the current-position indices, which must point at this branch first.
  set_structure_position(model, jb);
  Real tu = 0.0;
  Real tl = 0.0;
  STRUCTURE_WITHDRAWAL_ZONE_ESTIMATE(model, upper, tu, st.STRUCTURE_ELEVATION(upper, jb));
  STRUCTURE_WITHDRAWAL_ZONE_ESTIMATE(model, lower, tl, st.STRUCTURE_ELEVATION(lower, jb));
  // An upper outlet above the face level is shut only when the split's dry-outlet word is OFF;
  // otherwise it can still be given flow.
  const bool dry = st.STRUCTURE_ELEVATION(upper, jb) > face_level(model, jb, model.geomc.DS(jb)) &&
                   s.SPLIT_DRY_OUTLET_WORD(k) == OFF;
  const SplitFlows flows = split_release(qt, tu, tl, s.SPLIT_TARGET_TEMPERATURE(k), dry);
  QSTR(upper, jb) = flows.upper_flow;
  QSTR(lower, jb) = flows.lower_flow;
  fraction(upper, jb) = flows.upper_fraction;
  fraction(lower, jb) = flows.lower_fraction;
}

void update_withdrawal_split(Model& model, SELECTIVE1& s, Int k) {
  auto& st = model.structures;
  auto& QWD = st.QWD;
  auto& fraction = s.WITHDRAWAL_FLOW_FRACTION;
  const Int upper = s.SPLIT_OUTLETS_BY_ELEVATION(k, 1);
  const Int lower = s.SPLIT_OUTLETS_BY_ELEVATION(k, 2);
  const Real qt = QWD(upper) + QWD(lower);
  if (qt == 0.0) {
    QWD(upper) = 0.0;
    QWD(lower) = 0.0;
    return;
  }
  QWD(upper) = qt / s.SPLIT_OUTLET_COUNT(k);
  QWD(lower) = qt / s.SPLIT_OUTLET_COUNT(k);
  // each withdrawal is estimated where it draws
  Real tu = 0.0;
  Real tl = 0.0;
  // The upper outlet's segment is kept for the dry test, because setting the position of the lower
  // one overwrites the index in the model.
  const Int i = set_withdrawal_position(model, upper);
  LATERAL_WITHDRAWAL_ZONE_ESTIMATE(model, upper, tu, st.WITHDRAWAL_ELEVATION(upper));
  set_withdrawal_position(model, lower);
  LATERAL_WITHDRAWAL_ZONE_ESTIMATE(model, lower, tl, st.WITHDRAWAL_ELEVATION(lower));
  const bool dry = st.WITHDRAWAL_ELEVATION(upper) > face_level(model, st.WITHDRAWAL_BRANCH(upper), i) &&
                   s.SPLIT_DRY_OUTLET_WORD(k) == OFF;
  const SplitFlows flows = split_release(qt, tu, tl, s.SPLIT_TARGET_TEMPERATURE(k), dry);
  QWD(upper) = flows.upper_flow;
  QWD(lower) = flows.lower_flow;
  fraction(upper) = flows.upper_fraction;
  fraction(lower) = flows.lower_fraction;
}

}  // namespace

// Linear mixing of two temperatures: qt = 10, 18 above, 8 below and a target of 12 give the upper
// outlet 4 * 10 / 10 = 4 and the lower 6, and (4 * 18 + 6 * 8) / 10 is 12. The release qt must not
// be zero, as the fractions are divided by it.
SplitFlows split_release(Real qt, Real upper_temperature, Real lower_temperature, Real target, bool upper_dry_shut) {
  const Real tu = upper_temperature;
  const Real tl = lower_temperature;
  SplitFlows f;
  if (upper_dry_shut || (tu > target && tl > target)) {
    f.upper_flow = 0.0;
    f.upper_fraction = 0.0;
  } else if (target > tu || std::fabs(tu - tl) < SAME_TEMPERATURE) {
    // Reached when the upper water is colder than the target, or when both temperatures are so
    // close that the quotient below would have almost no divisor.
    f.upper_flow = qt;
    f.upper_fraction = 1.0;
  } else {
    // The target lies between the two temperatures or equals one of them here, which keeps the
    // fraction within 0 and 1.
    f.upper_flow = (target - tl) * qt / (tu - tl);
    f.upper_fraction = f.upper_flow / qt;
  }
  // Taking the lower flow as the remainder makes the two add up to the release.
  f.lower_flow = qt - f.upper_flow;
  f.lower_fraction = f.lower_flow / qt;
  return f;
}

void pull_split_update_forward(const Model& model, SELECTIVE1& s) {
  for (Int k = 1; k <= s.SPLIT_COUNT; ++k) {
    const Real start = s.SPLIT_START_DAY(k);
    // A split that starts before the next scheduled update would otherwise wait for it with old
    // fractions. After its start day has passed, the second condition fails and the schedule is
    // not pulled back again.
    if (s.NEXT_SPLIT_UPDATE_DAY > start && start >= window_day(model, s.SPLIT_YEARLY_WORD(k))) {
      s.NEXT_SPLIT_UPDATE_DAY = start;
    }
  }
}

void update_splits(Model& model, SELECTIVE1& s) {
  const bool withdrawals = model.global.WITHDRAWAL_COUNT >= 1;
  for (Int k = 1; k <= s.SPLIT_COUNT; ++k) {
    if (!split_open(model, s, k)) continue;
    if (s.SPLIT_KIND(k) == STRUCTURE_KIND) {
      update_structure_split(model, s, k);
    } else if (s.SPLIT_KIND(k) == WITHDRAWAL_KIND && withdrawals) {
      update_withdrawal_split(model, s, k);
    }
  }
}

void apply_splits(Model& model, const SELECTIVE1& s) {
  auto& st = model.structures;
  for (Int k = 1; k <= s.SPLIT_COUNT; ++k) {
    if (!split_open(model, s, k)) continue;
    const Int upper = s.SPLIT_OUTLETS_BY_ELEVATION(k, 1);
    const Int lower = s.SPLIT_OUTLETS_BY_ELEVATION(k, 2);
    if (s.SPLIT_KIND(k) == STRUCTURE_KIND) {
      const Int jb = s.SPLIT_BRANCH(k);
      // The total is taken before either flow is overwritten. Flows of 5 and 7 with fractions 0.4
      // and 0.6 become 4.8 and 7.2.
      const Real qt = st.QSTR(upper, jb) + st.QSTR(lower, jb);
      st.QSTR(upper, jb) = s.STRUCTURE_FLOW_FRACTION(upper, jb) * qt;
      st.QSTR(lower, jb) = s.STRUCTURE_FLOW_FRACTION(lower, jb) * qt;
    } else if (s.SPLIT_KIND(k) == WITHDRAWAL_KIND) {
      const Real qt = st.QWD(upper) + st.QWD(lower);
      st.QWD(upper) = s.WITHDRAWAL_FLOW_FRACTION(upper) * qt;
      st.QWD(lower) = s.WITHDRAWAL_FLOW_FRACTION(lower) * qt;
    }
  }
}

}  // namespace q5
