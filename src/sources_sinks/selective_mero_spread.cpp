/*
 * Turns the class shares held in the record into one flow fraction per outlet. Both entry points
 * gather a class's lists into a ClassShares and hand it to spread_class, which writes the
 * fractions into the table of the group's kind. The class fractions, minimum sums and limits must
 * therefore be set in the record before either is called.
 */
#include "sources_sinks/selective_mero_spread.hpp"

#include <stdexcept>
#include <string>

#include "sources_sinks/selective_fields.hpp"
#include "state/records/selective1mero.hpp"

namespace q5 {

namespace {

// Below this a share or a room counts as nothing.
constexpr Real NEGLIGIBLE_SHARE = 1e-5;

Real& fraction_of(SELECTIVE1MERO& s, Int k, Int branch, Int position) {
  const Int outlet = s.GROUP_OUTLETS(k, position);
  if (s.GROUP_KIND(k) == SELECTIVE_STRUCTURE_KIND) return s.STRUCTURE_FLOW_FRACTION(outlet, branch);
  return s.WITHDRAWAL_FLOW_FRACTION(outlet);
}

// The lists are references into the record, so an instance is only good while that record lives
// and sees later changes to it.
struct ClassShares {
  Int count;
  const Array<Int, 1>& positions;
  Real share;
  Real minimum_sum;
  const Array<Real, 1>& minimum;
  const Array<Real, 1>& maximum;
};

// One class: minima, the free share evenly (chosen == 0) or to entry
// `chosen`, then the excess over the caps handed on.
void spread_class(SELECTIVE1MERO& s, Int k, Int branch, const ClassShares& cls, Int chosen) {
  // Three outlets with minima 0.1, a class share of 0.9 and maxima 0.2, 1 and 1 are each proposed
  // 0.3. The first stops at 0.2, and its excess of 0.1 raises the other two to 0.35.
  const Int n = cls.count;
  const Real free_share = cls.share - cls.minimum_sum;
  Real excess = 0.0;
  Int capped = 0;
  for (Int i = 1; i <= n; ++i) {
    Real proposed = cls.minimum(i);
    if (chosen == 0) proposed += free_share / static_cast<Real>(n);
    else if (i == chosen) proposed += free_share;
    Real& f = fraction_of(s, k, branch, cls.positions(i));
    if (proposed > cls.maximum(i)) {
      f = cls.maximum(i);
      ++capped;
      excess += proposed - cls.maximum(i);
    } else {
      f = proposed;
    }
  }
  // With every outlet at its cap nobody can take the excess, and the division by n - capped below
  // would be by zero.
  if (!(excess > 0.0) || capped >= n) return;
  for (Int pass = 1;; ++pass) {
    if (excess <= NEGLIGIBLE_SHARE) break;
    // The portion is fixed for the whole pass, while excess shrinks as outlets take theirs; what a
    // full outlet leaves waits for the next pass.
    const Real each = excess / static_cast<Real>(n - capped);
    for (Int i = 1; i <= n; ++i) {
      Real& f = fraction_of(s, k, branch, cls.positions(i));
      const Real room = cls.maximum(i) - f;
      if (!(room > NEGLIGIBLE_SHARE)) continue;
      if (f + each > cls.maximum(i)) {
        f = cls.maximum(i);
        ++capped;
        excess -= room;
      } else {
        f += each;
        excess -= each;
      }
    }
    if (pass >= n || capped == n) break;
  }
}

void spread_second_class(SELECTIVE1MERO& s, Int k, Int branch, Int& c) {
  if (c == 0) c = 1;
  const Int n = s.SECOND_PRIORITY_OUTLET_COUNT;
  const bool even = s.GROUP_EVEN_SPLIT(k) || n < 2;
  // The position is checked only where it is used; under the even rule it has no effect.
  if (!even && (c < 1 || c > n)) {
    throw std::logic_error("blending group " + std::to_string(k) + ": chosen outlet " + std::to_string(c) +
                           " outside the second class of " + std::to_string(n));
  }
  const ClassShares second{n, s.SECOND_PRIORITY_OUTLETS, s.SECOND_PRIORITY_FRACTION, s.SECOND_PRIORITY_MINIMUM_SUM,
                           s.SECOND_PRIORITY_MINIMUM_FRACTION, s.SECOND_PRIORITY_MAXIMUM_FRACTION};
  spread_class(s, k, branch, second, even ? 0 : c);
}

}  // namespace

void SPREAD_RELEASE_OVER_OUTLETS(SELECTIVE1MERO& s, Int k, Int branch, Int& c) {
  spread_second_class(s, k, branch, c);
}

void SPREAD_RELEASE_OVER_OUTLETS_EVENLY(SELECTIVE1MERO& s, Int k, Int branch, Int& c) {
  const ClassShares first{s.FIRST_PRIORITY_OUTLET_COUNT, s.FIRST_PRIORITY_OUTLETS, s.FIRST_PRIORITY_FRACTION,
                          s.FIRST_PRIORITY_MINIMUM_SUM, s.FIRST_PRIORITY_MINIMUM_FRACTION,
                          s.FIRST_PRIORITY_MAXIMUM_FRACTION};
  spread_class(s, k, branch, first, 0);
  spread_second_class(s, k, branch, c);
}

}  // namespace q5
