// The division of a blending group's blended share between its two priority
// classes (divide_between_classes, declared in selective_mero_group.hpp).
#include <algorithm>
#include <cmath>
#include <string>

#include "io/format.hpp"
#include "sources_sinks/selective_mero_group.hpp"
#include "sources_sinks/selective_mero_outlets.hpp"
#include "sources_sinks/selective_mero_share.hpp"
#include "sources_sinks/selective_mero_spread.hpp"
#include "state/diagnostics.hpp"

namespace q5 {

namespace {

// When the shares still move after this many passes, a warning is written and the last shares
// stand, apart from the large swing handled at the end of run.
constexpr Int MAXIMUM_PASSES = 8;
constexpr Real NO_FREE_SHARE = 1e-6;      // the minima take the blended share
constexpr Real SAME_TEMPERATURE = 0.001;  // candidates closer than this (deg C) are alike
constexpr Real LARGE_SWING = 0.1;         // a reversing change of F1 this large is not let stand

struct Mixture {
  Real temperature;
  Real elevation;
};

// Finds the first class's share F1 by repeated substitution: shares set the outlet flows, flows
// the temperatures drawn, and these the next F1. The working shares live in the record s, where
// apply_caps writes them and mixture reads them back. The class lists, their minima and maxima and
// the nonblended outlets' shares must be in s before run is called.
class Division {
 public:
  Division(Model& model, SELECTIVE1MERO& s, Int j, Int branch, const ClassBounds& b)
      : model_(model), s_(s), j_(j), branch_(branch), b_(b), A_(1.0 - b.nonblended) {}

  void run() {
    const Real m1 = s_.FIRST_PRIORITY_MINIMUM_SUM;
    const Real m2 = s_.SECOND_PRIORITY_MINIMUM_SUM;
    // X is the share left to divide once both classes have their minima. With A = 0.9, m1 = 0.2
    // and m2 = 0.1 it is 0.6, and the first guess for F1 is 0.2 + 0.3 = 0.5 unless the class
    // maximum is lower.
    const Real X = A_ - m1 - m2;
    if (std::fabs(X) <= NO_FREE_SHARE) {  // 1
      give_minima();
      return;
    }
    if (b_.nonblended + b_.first_maximum + b_.second_maximum < 1.0) warn_maxima();  // 3
    const Int n1 = s_.FIRST_PRIORITY_OUTLET_COUNT;
    const Int n2 = s_.SECOND_PRIORITY_OUTLET_COUNT;
    if (n1 == 0 && n2 == 0) return;
    Int c = 1;
    apply_caps(std::min(m1 + 0.5 * X, b_.first_maximum), c);  // 4
    const bool choosing = !s_.GROUP_EVEN_SPLIT(j_) && n2 >= 2;
    Int highest = 1;  // 5
    Int lowest = 1;
    if (choosing) {
      for (Int k = 2; k <= n2; ++k) {
        const Real e = second_outlet(k).elevation();
        if (e > second_outlet(highest).elevation()) highest = k;
        if (e < second_outlet(lowest).elevation()) lowest = k;
      }
    }
    // Worked out once, because the passes write shares only through the two class lists. A group
    // target of 12 with a nonblended share of 0.2 at 16 leaves (12 - 3.2) / 0.8 = 11 for the
    // blended part.
    const Real target =  // 6
        blended_part_target(s_.GROUP_TARGET_TEMPERATURE(j_), b_.nonblended, nonblended_temperature());
    Real F1 = s_.FIRST_PRIORITY_FRACTION;
    Real F1p = F1;
    Real F1pp = F1;
    for (Int pass = 1; pass <= MAXIMUM_PASSES; ++pass) {  // 7
      // The last two shares are kept besides the current one, since a reversal can only be told
      // from three values in a row.
      F1pp = F1p;
      F1p = F1;
      const Mixture first = mixture(s_.FIRST_PRIORITY_OUTLET_COUNT, s_.FIRST_PRIORITY_OUTLETS, F1);
      Mixture second{};
      if (choosing) {
        // The trials inside leave the second class at the shares of the last outlet tried, so
        // apply_caps below has to spread again with the c returned here.
        c = choose_second_outlet(first.temperature, target, highest, lowest);
        second = {s_.SECOND_PRIORITY_OUTLET_TEMPERATURE(c), s_.SECOND_PRIORITY_OUTLET_ELEVATION(c)};
      } else {
        second = mixture(n2, s_.SECOND_PRIORITY_OUTLETS, s_.SECOND_PRIORITY_FRACTION);
      }
      const Real F1n = next_first_class_share({first.temperature, first.elevation, b_.p1},
                                              {second.temperature, second.elevation, b_.p2}, target, A_, m1, m2);
      apply_caps(F1n, c);
      // The share is read back because the caps may have changed F1n; convergence is judged on
      // what the outlets were given.
      F1 = s_.FIRST_PRIORITY_FRACTION;
      // Without a release each outlet is taken at its layer temperature whatever its share, so one
      // pass is enough.
      if (std::fabs(F1p - F1) < s_.BLENDING_FRACTION_TOLERANCE || b_.release == 0.0) return;
    }
    static const io::Format message("(A,F0.3,A,F0.4,A,F0.4,A,F0.4)");  // 8
    write_warning(model_, message.record({"Flow fraction calculations not converging at day ", model_.global.JDAY,
                                          "  Current: ", F1, " Last: ", F1p, " Next-to-last: ", F1pp}));
    // The product is positive when F1p is a peak or a trough: 0.3, 0.7, 0.4 gives 0.3 * 0.4 > 0, a
    // swing that is replaced. A steady drift such as 0.3, 0.5, 0.7 gives a negative product and is
    // kept.
    if (std::fabs(F1p - F1) >= LARGE_SWING && (F1p - F1) * (F1p - F1pp) > 0.0) {
      apply_caps(b_.p1 < b_.p2 ? A_ - m2 : m1 + (A_ - m1 - m2) * 0.5, c);
    }
  }

 private:
  GroupOutlet first_outlet(Int i) const {
    return GroupOutlet(model_, s_, j_, s_.FIRST_PRIORITY_OUTLETS(i), branch_);
  }
  GroupOutlet second_outlet(Int i) const {
    return GroupOutlet(model_, s_, j_, s_.SECOND_PRIORITY_OUTLETS(i), branch_);
  }

  // Sets the outlet shares alone; the two class fractions in s and the outlet flows are not
  // touched on this path.
  void give_minima() {
    for (Int i = 1; i <= s_.FIRST_PRIORITY_OUTLET_COUNT; ++i)
      first_outlet(i).share() = s_.FIRST_PRIORITY_MINIMUM_FRACTION(i);
    for (Int i = 1; i <= s_.SECOND_PRIORITY_OUTLET_COUNT; ++i)
      second_outlet(i).share() = s_.SECOND_PRIORITY_MINIMUM_FRACTION(i);
  }

  void warn_maxima() {
    static const io::Format format("(A,A,I0,A,F0.3)");
    const bool structure = s_.GROUP_KIND(j_) == SELECTIVE_STRUCTURE_KIND;
    const char* kind = structure ? "criteria for structures in group " : "criteria for withdrawals in group ";
    write_warning(model_, format.record({"Warning-- Total release flow rate may be decreased to comply with maximum flow ",
                                         kind, j_, " at day ", model_.global.JDAY}));
  }

  // F1 = min(F1n, M1) and F2 = A - F1, the second class at most M2 (the
  // first then taking the rest up to M1); both spread over their outlets.
  void apply_caps(Real F1n, Int& c) {
    // With A = 1, F1n = 0.2 and maxima 0.7 and 0.6, F2 starts at 0.8, its excess of 0.2 moves
    // over, and the result is 0.4 and 0.6. If the first maximum were 0.3, the result would be 0.3
    // and 0.6, and 0.1 of the release would go to neither class.
    Real F1 = std::min(F1n, b_.first_maximum);
    Real F2 = A_ - F1;
    if (F2 > b_.second_maximum) {
      F1 = std::min(F1 + (F2 - b_.second_maximum), b_.first_maximum);
      F2 = b_.second_maximum;
    }
    s_.FIRST_PRIORITY_FRACTION = F1;
    s_.SECOND_PRIORITY_FRACTION = F2;
    SPREAD_RELEASE_OVER_OUTLETS_EVENLY(s_, j_, branch_, c);
  }

  // The class at share F: flow-weighted temperature and elevation of its
  // outlets at their shares, plain means without a share.
  Mixture mixture(Int count, const Array<Int, 1>& positions, Real F) const {
    Mixture m{0.0, 0.0};
    // An empty class returns zeros here, before a zero count could become the divisor.
    if (count == 0) return m;
    for (Int i = 1; i <= count; ++i) {
      const GroupOutlet o(model_, s_, j_, positions(i), branch_);
      // This also stores the outlet's flow in the model and moves the current-position indices,
      // although the method is const.
      const Real t = o.temperature_at_share(b_.release);
      const Real w = F > 0.0 ? o.share() : 1.0;
      m.temperature += w * t;
      m.elevation += w * o.elevation();
    }
    const Real d = F > 0.0 ? F : static_cast<Real>(count);
    m.temperature /= d;
    m.elevation /= d;
    return m;
  }

  Real nonblended_temperature() const {
    // The zero is a placeholder: blended_part_target ignores the temperature when there is no
    // nonblended share.
    if (!(b_.nonblended > 0.0)) return 0.0;
    Real sum = 0.0;
    for (Int i = 1; i <= b_.nonblended_count; ++i) {
      const GroupOutlet o(model_, s_, j_, s_.NONBLENDED_OUTLETS(i), branch_);
      sum += o.share() * o.temperature_at_share(b_.release);
    }
    return sum / b_.nonblended;
  }

  // The second-class outlet that takes its class's free share: each one's
  // class mixture is tried; a first class too warm takes the coldest, too
  // cold the warmest (the lowest or highest outlet when they are alike),
  // one near the target the first.
  Int choose_second_outlet(Real t1, Real target, Int highest, Int lowest) {
    const Int n2 = s_.SECOND_PRIORITY_OUTLET_COUNT;
    const Real F2 = s_.SECOND_PRIORITY_FRACTION;
    auto& candidate = s_.SECOND_PRIORITY_OUTLET_TEMPERATURE;
    for (Int k = 1; k <= n2; ++k) {
      const GroupOutlet o = second_outlet(k);
      // Without a class share a trial spread would tell the outlets nothing apart, so each is
      // judged by the water of its own layer.
      if (F2 == 0.0) {
        candidate(k) = model_.main.T2(s_.GROUP_OUTLET_LAYER(s_.SECOND_PRIORITY_OUTLETS(k)), o.column());
        s_.SECOND_PRIORITY_OUTLET_ELEVATION(k) = o.elevation();
      } else {
        // The spread takes its position by reference, hence the copy of k. It rewrites the second
        // class alone, so the first class's shares survive the trials.
        Int chosen = k;
        SPREAD_RELEASE_OVER_OUTLETS(s_, j_, branch_, chosen);
        const Mixture m = mixture(n2, s_.SECOND_PRIORITY_OUTLETS, F2);
        candidate(k) = m.temperature;
        s_.SECOND_PRIORITY_OUTLET_ELEVATION(k) = m.elevation;
      }
    }
    Int kmax = 1;
    Int kmin = 1;
    for (Int k = 2; k <= n2; ++k) {
      if (candidate(k) > candidate(kmax)) kmax = k;
      if (candidate(k) < candidate(kmin)) kmin = k;
    }
    // When the choice hardly changes the temperature, the outlets' levels decide instead.
    const bool alike = candidate(kmax) - candidate(kmin) <= SAME_TEMPERATURE;
    if (t1 - SAME_TEMPERATURE > target) return alike ? lowest : kmin;
    if (target > t1 + SAME_TEMPERATURE) return alike ? highest : kmax;
    return 1;
  }

  Model& model_;
  SELECTIVE1MERO& s_;
  Int j_;
  Int branch_;
  ClassBounds b_;
  // Share of the group's release open to the two classes, what the nonblended outlets leave of 1.
  Real A_;
};

}  // namespace

void divide_between_classes(Model& model, SELECTIVE1MERO& s, Int j, Int branch, const ClassBounds& bounds) {
  Division(model, s, j, branch, bounds).run();
}

}  // namespace q5
