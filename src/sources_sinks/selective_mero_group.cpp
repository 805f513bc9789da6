/*
 * Turns one group's release into a flow for each of its outlets, by finding each outlet's share of
 * the release and multiplying it out. blend_group decides whether a computation is due and hands
 * the release to GroupComputation, whose steps pass results on through its members and through the
 * shares and elevations of the outlets. The class lists refer to arrays in SELECTIVE1MERO that are
 * not kept per group, so their contents hold only within one computation. group_release has to
 * read the flows before set_group_flows overwrites them, and the latter records what it wrote so
 * that the next call can tell its own flows from new ones.
 */
#include "sources_sinks/selective_mero_group.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "io/format.hpp"
#include "sources_sinks/selective_mero_outlets.hpp"
#include "sources_sinks/selective_towers.hpp"
#include "state/diagnostics.hpp"

namespace q5 {

namespace {

constexpr Int NO_PRIORITY = -999;     // no usable outlet of such a priority
constexpr Int NONBLENDED = -1;        // priority of an outlet that keeps its own flow
constexpr Real UNSET_SHARES = 0.001;  // shares summing to less have never been set
// An outlet whose share is this close to its maximum counts as full when a surplus is spread, so
// rounding residue is not handed out again.
constexpr Real NEGLIGIBLE_ROOM = 1e-5;

// The branch whose tables and columns a group uses: a structure group's own,
// a withdrawal group's the branch that holds its first outlet's segment.
Int group_branch(const Model& model, const SELECTIVE1MERO& s, Int j) {
  if (s.GROUP_KIND(j) == SELECTIVE_STRUCTURE_KIND) return s.GROUP_BRANCH(j);
  return branch_of_segment(model, model.structures.WITHDRAWAL_SEGMENT(s.GROUP_OUTLETS(j, 1)));
}

// For group 2 on day 45.5 this gives "2 at day 45.500", which the warnings append to the word
// "group".
std::string at_day(const Model& model, Int j) {
  static const io::Format format("(I0,A,F0.3)");
  return format.record({j, " at day ", model.global.JDAY});
}

// One class of a group being prepared: positions, bounds and their sums.
struct ClassList {
  // The count, the lists and the minimum sum are references into SELECTIVE1MERO, so a change here
  // is a change there. The maximum sum is a plain member, which is why decide passes it on
  // separately in ClassBounds.
  Int& count;
  Array<Int, 1>& positions;
  Array<Real, 1>& minimum;
  Array<Real, 1>& maximum;
  Real& minimum_sum;
  Real maximum_sum = 0.0;

  // Old entries stay in the arrays and only those up to count are valid. Whatever is still needed
  // must be copied before the list is cleared and refilled.
  void clear() {
    count = 0;
    minimum_sum = 0.0;
    maximum_sum = 0.0;
  }
  void append(Int n, Real min_share, Real max_share) {
    ++count;
    positions(count) = n;
    minimum(count) = min_share;
    maximum(count) = max_share;
    minimum_sum += min_share;
    maximum_sum += max_share;
  }
};

// An object serves a single run: unusable_ and nonblended_flow_ start at 0, are only added to and
// are not reset by run, so a second run would count the same outlets twice.
class GroupComputation {
 public:
  GroupComputation(Model& model, SELECTIVE1MERO& s, Int j, Real release)
      : model_(model),
        s_(s),
        j_(j),
        count_(s.GROUP_OUTLET_COUNT(j)),
        branch_(group_branch(model, s, j)),
        Q_(release),
        first_{s.FIRST_PRIORITY_OUTLET_COUNT, s.FIRST_PRIORITY_OUTLETS, s.FIRST_PRIORITY_MINIMUM_FRACTION,
               s.FIRST_PRIORITY_MAXIMUM_FRACTION, s.FIRST_PRIORITY_MINIMUM_SUM},
        second_{s.SECOND_PRIORITY_OUTLET_COUNT, s.SECOND_PRIORITY_OUTLETS, s.SECOND_PRIORITY_MINIMUM_FRACTION,
                s.SECOND_PRIORITY_MAXIMUM_FRACTION, s.SECOND_PRIORITY_MINIMUM_SUM} {}

  // The order matters: usability must be known before priorities are chosen, the priorities before
  // the classes are listed, and NB_ before the minima are fitted. When fit_minima returns false
  // both classes are empty, so there is nothing to reshape. The flows are set last, also after an
  // early return of decide, so outlets left at share 0 are shut.
  void run() {
    auto& g = model_.global;
    g.GENERIC_LOOP_INDEX = j_;
    g.BRANCH_INDEX = branch_;
    g.JW = water_body_of_branch(model_, branch_);
    g.KT = model_.geomc.WATER_BODY_SURFACE_LAYER(g.JW);
    place_outlets();
    choose_priorities();
    share_nonblended();
    list_classes();
    if (fit_minima()) reshape_classes();
    decide();
    set_group_flows(model_, s_, j_, Q_, false);
  }

 private:
  GroupOutlet outlet(Int n) const { return GroupOutlet(model_, s_, j_, n, branch_); }

  // Elevation, usability and layer of every outlet; every share to 0.
  void place_outlets() {
    const auto& geomc = model_.geomc;
    const Int kt = model_.global.KT;
    for (Int n = 1; n <= GROUP_OUTLET_COLUMNS; ++n) s_.GROUP_OUTLET_UNUSABLE(j_, n) = false;
    for (Int n = 1; n <= count_; ++n) {
      const GroupOutlet o = outlet(n);
      const Int i = o.column();
      // With a slope sine of 0.001 and a segment 1000 long, half is 0.5, so a surface at 200 gives
      // a face level of 199.5.
      const Real half = geomc.BRANCH_SLOPE_SINE(branch_) * geomc.DLX(i) * 0.5;
      const Real face = geomc.ELWS(i) - half;
      Real e = o.saved_elevation();
      if (s_.GROUP_OUTLET_TYPE(j_, n) == OutletTypeWord("FLOAT")) {
        e = face - s_.GROUP_FLOAT_DEPTH(j_, n);
      } else if (e > face) {
        // A fixed outlet lowered to the face level has a head of 0, so any positive minimum head
        // makes it unusable in the test below.
        if (s_.GROUP_DRY_OUTLET_WORD(j_) == SELECTIVE_OFF) mark_unusable(n);
        else e = face;
      }
      o.elevation() = e;
      // An outlet already marked is not tested again: marking it twice would raise unusable_ twice
      // and spoil its comparison with count_ in decide.
      if (!s_.GROUP_OUTLET_UNUSABLE(j_, n)) {
        const Real head = face - e;
        const Real min_head = s_.GROUP_MINIMUM_HEAD(j_, n);
        const Real max_head = s_.GROUP_MAXIMUM_HEAD(j_, n);
        if ((min_head > 0.0 && head < min_head) || (max_head > 0.0 && head > max_head)) mark_unusable(n);
      }
      // Stops at the first layer whose lowered top is below e, so the layer before it holds the
      // outlet. With lowered tops 10, 9 and 8 in layers 2, 3 and 4, an e of 8.5 stops at 4 and
      // yields 3. An e below the lowest top runs to KB + 1 and yields KB.
      Int k = kt;
      while (k <= geomc.KB(i) && !(geomc.LAYER_TOP_ELEVATION(k, i) - half < e)) ++k;
      // the layer holding e; an outlet above the surface layer's top draws from it
      s_.GROUP_OUTLET_LAYER(n) = std::max(kt, std::min(k - 1, geomc.KB(i)));
      o.share() = 0.0;
    }
  }

  void mark_unusable(Int n) {
    s_.GROUP_OUTLET_UNUSABLE(j_, n) = true;
    ++unusable_;
  }

  bool usable(Int n) const { return !s_.GROUP_OUTLET_UNUSABLE(j_, n); }

  // The two smallest priorities of 0 or more among the usable outlets.
  void choose_priorities() {
    // Usable outlets of priorities 2, 0, 5 and -1 give p1_ = 0 and p2_ = 2. Because unusable
    // outlets are passed over, the next priority moves up when the outlets of a better one fall
    // dry.
    p1_ = NO_PRIORITY;
    p2_ = NO_PRIORITY;
    for (Int n = 1; n <= count_; ++n) {
      const Int p = s_.GROUP_PRIORITY(j_, n);
      if (usable(n) && p >= 0 && (p1_ == NO_PRIORITY || p < p1_)) p1_ = p;
    }
    // Needs the final p1_, hence a second pass. With a single distinct priority p2_ stays
    // NO_PRIORITY and the second class stays empty.
    for (Int n = 1; n <= count_; ++n) {
      const Int p = s_.GROUP_PRIORITY(j_, n);
      if (usable(n) && p > p1_ && p1_ != NO_PRIORITY && (p2_ == NO_PRIORITY || p < p2_)) p2_ = p;
    }
  }

  // The nonblended outlets keep their own flow, at most their maximum.
  void share_nonblended() {
    nonblended_count_ = 0;
    for (Int n = 1; n <= count_; ++n) {
      if (!usable(n) || s_.GROUP_PRIORITY(j_, n) != NONBLENDED) continue;
      // Entered in the list even without a release, so that decide still recognises a group made
      // up of nonblended outlets alone.
      s_.NONBLENDED_OUTLETS(++nonblended_count_) = n;
      const GroupOutlet o = outlet(n);
      if (!(Q_ > 0.0)) continue;  // no release: passed over, share 0
      const Real cap = s_.GROUP_MAXIMUM_FLOW(j_, n);
      // The outlet's present flow is still the one from before this computation, since
      // set_group_flows runs last. A maximum of 0 means no limit.
      const Real flow = cap > 0.0 && cap < o.flow() ? cap : o.flow();
      o.share() = flow / Q_;
      nonblended_flow_ += flow;
    }
    NB_ = Q_ > 0.0 ? nonblended_flow_ / Q_ : 0.0;
  }

  // The class lists with each outlet's share bounds.
  void list_classes() {
    first_.clear();
    second_.clear();
    for (Int n = 1; n <= count_; ++n) {
      if (!usable(n)) continue;
      const Int p = s_.GROUP_PRIORITY(j_, n);
      // The test for negative values also keeps a priority equal to NO_PRIORITY from matching an
      // unset p1_ or p2_.
      if (p < 0 || (p != p1_ && p != p2_)) continue;
      const Real cap = s_.GROUP_MAXIMUM_FLOW(j_, n);
      const Real max_share = (Q_ <= 0.0 || cap <= 0.0) ? 1.0 : std::min(1.0, cap / Q_);
      const Real min_flow = s_.GROUP_MINIMUM_FLOW(j_, n);
      // A minimum of 0 or more is a share of the release, a negative one a flow: with a release of
      // 20, 0.3 stays 0.3 while -5 becomes 0.25. Limiting it to the maximum share keeps the two
      // bounds in order, so a maximum flow wins over a larger minimum.
      Real min_share = min_flow;
      if (min_flow < 0.0) min_share = Q_ <= 0.0 ? 0.0 : std::min(1.0, std::fabs(min_flow) / Q_);
      min_share = std::min(min_share, max_share);
      (p == p1_ ? first_ : second_).append(n, min_share, max_share);
    }
  }

  static void scale_minima(ClassList& c, Real room) {
    // The sum is above 0 at both calls, because the minima are scaled only when room is positive
    // and the sum exceeds it.
    const Real scale = room / c.minimum_sum;
    for (Int i = 1; i <= c.count; ++i) c.minimum(i) *= scale;
    c.minimum_sum = room;
  }

  // Minima beyond what the nonblended outlets leave are scaled down, or
  // their class dropped; false when the first class was dropped.
  bool fit_minima() {
    // The second class gives way first. With NB_ 0.3 and minimum sums 0.4 and 0.6, the first class
    // keeps 0.4 and the second's minima are halved to fit the remaining 0.3.
    if (second_.count > 0 && NB_ + first_.minimum_sum + second_.minimum_sum > 1.0) {
      if (NB_ + first_.minimum_sum < 1.0) scale_minima(second_, 1.0 - NB_ - first_.minimum_sum);
      else second_.clear();
    }
    if (first_.count > 0 && NB_ + first_.minimum_sum > 1.0) {
      if (NB_ >= 1.0) {
        first_.clear();
        return false;
      }
      scale_minima(first_, 1.0 - NB_);
    }
    return true;
  }

  void reshape_classes() {
    // The outlet listed earlier in the group becomes the first class. p2_ takes the value of p1_
    // because both outlets come from the same priority.
    if (first_.count == 2 && second_.count == 0) {  // two classes of one
      const Int n1 = first_.positions(1), n2 = first_.positions(2);
      const Real min1 = first_.minimum(1), max1 = first_.maximum(1);
      const Real min2 = first_.minimum(2), max2 = first_.maximum(2);
      first_.clear();
      first_.append(n1, min1, max1);
      second_.append(n2, min2, max2);
      p2_ = p1_;
    } else if (first_.count >= 3 && second_.count == 0) {
      split_single_class();
    }
  }

  // A single class of three or more: its highest and lowest outlets stay
  // blended, the middle ones get their minima, a spread of what the two
  // cannot take, or their maxima.
  void split_single_class() {
    const Int n = first_.count;
    // The highest and the lowest by current elevation, the earlier entry
    // winning a tie. When every outlet stands at one elevation the two would
    // be the same outlet, blended against itself; the last entry then takes
    // the lowest place, so that two distinct outlets share the release.
    Int hi = 1;
    Int lo = 1;
    for (Int i = 2; i <= n; ++i) {
      const Real e = outlet(first_.positions(i)).elevation();
      if (e > outlet(first_.positions(hi)).elevation()) hi = i;
      if (e < outlet(first_.positions(lo)).elevation()) lo = i;
    }
    if (lo == hi) lo = n;
    const Real A = 1.0 - NB_;
    // The share left for the two end outlets if each middle one gets just its minimum.
    const Real avail = A - first_.minimum_sum + first_.minimum(hi) + first_.minimum(lo);
    const Real ends_maximum = first_.maximum(hi) + first_.maximum(lo);
    Real middle[GROUP_OUTLET_COLUMNS + 1] = {};
    for (Int i = 1; i <= n; ++i) middle[i] = first_.minimum(i);
    const auto is_middle = [&](Int i) { return i != hi && i != lo; };
    if (avail <= ends_maximum) {
      // each middle outlet keeps its minimum
    } else if (A <= first_.maximum_sum) {
      // Spreads what the ends cannot take evenly over the middle outlets, repeating as some fill
      // up. With a surplus of 0.6 and two middle outlets of minimum 0 and maxima 0.2 and 0.6, the
      // first pass offers 0.3 each: one stops at 0.2, the other takes 0.3. The 0.1 left goes to
      // the second outlet in the next pass, which ends at 0.4.
      Real x = avail - ends_maximum;
      Int c = n - 2;
      for (Int pass = 1; pass <= n; ++pass) {
        if (!(c > 0 && x > 0.0)) continue;
        const Real each = x / static_cast<Real>(c);
        for (Int i = 1; i <= n; ++i) {
          if (!is_middle(i) || !(first_.maximum(i) - middle[i] > NEGLIGIBLE_ROOM)) continue;
          if (middle[i] + each > first_.maximum(i)) {
            x -= first_.maximum(i) - middle[i];
            middle[i] = first_.maximum(i);
            --c;
          } else {
            middle[i] += each;
            x -= each;
          }
        }
      }
    } else {
      write_warning(model_, "Warning-- Maximum flows for outlets exceeded for group " + at_day(model_, j_));
      for (Int i = 1; i <= n; ++i) middle[i] = first_.maximum(i);
    }
    // Copied out because the clear and append below overwrite the first entry of the list.
    const Int hi_n = first_.positions(hi);
    const Int lo_n = first_.positions(lo);
    const Real hi_min = first_.minimum(hi), hi_max = first_.maximum(hi);
    const Real lo_min = first_.minimum(lo), lo_max = first_.maximum(lo);
    // From here on the middle outlets count as nonblended: their shares are fixed and enter NB_,
    // so that only the rest is divided between the two ends.
    for (Int i = 1; i <= n; ++i) {
      if (!is_middle(i)) continue;
      const Int pos = first_.positions(i);
      s_.NONBLENDED_OUTLETS(++nonblended_count_) = pos;
      outlet(pos).share() = middle[i];
      NB_ += middle[i];
      nonblended_flow_ += middle[i] * Q_;
    }
    first_.clear();
    first_.append(hi_n, hi_min, hi_max);
    second_.append(lo_n, lo_min, lo_max);
    p2_ = p1_;
  }

  void decide() {
    if (unusable_ == count_) {
      write_warning(model_, "Warning-- All outlets dry or unusable for group " + at_day(model_, j_));
      return;
    }
    if (nonblended_count_ == count_) {
      write_warning(model_, "Warning-- Only nonblended outlets present in group " + at_day(model_, j_));
      return;
    }
    const Real A = 1.0 - NB_;
    // A lone blended outlet takes all that the nonblended ones leave, unless its maximum is lower.
    // With a release of 20, 5 of it nonblended and a maximum of 10, it gets share 0.5 instead of
    // 0.75, and the group releases 15.
    if (first_.count == 1 && second_.count == 0) {
      const Int n = first_.positions(1);
      const GroupOutlet o = outlet(n);
      const Real cap = s_.GROUP_MAXIMUM_FLOW(j_, n);
      if (cap > 0.0 && cap < Q_ - nonblended_flow_) {
        o.share() = cap / Q_;
        static const io::Format i0("(I0)");
        const bool structure = s_.GROUP_KIND(j_) == SELECTIVE_STRUCTURE_KIND;
        write_warning(model_, std::string("Warning-- Total release flow rate decreased to comply with maximum flow ") +
                                  (structure ? "criterion for structure " : "criterion for withdrawal ") +
                                  i0.record({o.number()}) + " in group " + at_day(model_, j_));
      } else {
        o.share() = A;
      }
      return;
    }
    divide_between_classes(model_, s_, j_, branch_,
                           ClassBounds{NB_, nonblended_count_, Q_, first_.maximum_sum, second_.maximum_sum, p1_, p2_});
  }

  Model& model_;
  SELECTIVE1MERO& s_;
  Int j_;
  Int count_;
  Int branch_;
  Real Q_;
  ClassList first_;
  ClassList second_;
  Int unusable_ = 0;
  Int nonblended_count_ = 0;
  Int p1_ = NO_PRIORITY;
  Int p2_ = NO_PRIORITY;
  Real NB_ = 0.0;
  Real nonblended_flow_ = 0.0;
};

}  // namespace

bool group_window_open(const Model& model, const SELECTIVE1MERO& s, Int j) {
  return window_open(model, s.GROUP_YEARLY_WORD(j), s.GROUP_START_DAY(j), s.GROUP_END_DAY(j));
}

Real group_release(const Model& model, SELECTIVE1MERO& s, Int j) {
  const bool structure = s.GROUP_KIND(j) == SELECTIVE_STRUCTURE_KIND;
  const auto& st = model.structures;
  Real sum = 0.0;
  bool rewritten = false;
  for (Int n = 1; n <= s.GROUP_OUTLET_COUNT(j); ++n) {
    const Int o = s.GROUP_OUTLETS(j, n);
    const Real flow = structure ? st.QSTR(o, s.GROUP_BRANCH(j)) : st.QWD(o);
    sum += flow;
    // An exact comparison works because set_group_flows stores the very value it gives the outlet.
    // One differing flow is enough for the sum of all of them to become the new release.
    if (flow != s.GROUP_LAST_SET_FLOW(j, n)) rewritten = true;
  }
  if (rewritten) s.GROUP_SCHEDULED_RELEASE(j) = sum;
  return s.GROUP_SCHEDULED_RELEASE(j);
}

void set_group_flows(Model& model, SELECTIVE1MERO& s, Int j, Real release, bool capped) {
  const Int branch = s.GROUP_KIND(j) == SELECTIVE_STRUCTURE_KIND ? s.GROUP_BRANCH(j) : 0;
  for (Int n = 1; n <= s.GROUP_OUTLET_COUNT(j); ++n) {
    const GroupOutlet o(model, s, j, n, branch);
    Real flow = release * o.share();
    const Real cap = s.GROUP_MAXIMUM_FLOW(j, n);
    // Needed when old shares meet a new release: a share of 0.5 worked out for 20 with a maximum
    // of 10 would give 15 at a release of 30. The share itself is left as it was.
    if (capped && cap > 0.0) flow = std::min(flow, cap);
    o.flow() = flow;
    s.GROUP_LAST_SET_FLOW(j, n) = flow;
  }
}

void blend_group(Model& model, SELECTIVE1MERO& s, Int j) {
  if (!group_window_open(model, s, j)) return;
  // Called before the tests below, so that a rewritten release is stored even when no computation
  // follows.
  const Real Q = group_release(model, s, j);
  const bool structure = s.GROUP_KIND(j) == SELECTIVE_STRUCTURE_KIND;
  Real shares = 0.0;
  for (Int n = 1; n <= s.GROUP_OUTLET_COUNT(j); ++n) {
    const Int o = s.GROUP_OUTLETS(j, n);
    shares += structure ? s.STRUCTURE_FLOW_FRACTION(o, s.GROUP_BRANCH(j)) : s.WITHDRAWAL_FLOW_FRACTION(o);
  }
  // With a start on day 100 and an interval of 0.5, this holds until day 100.5, so the group is
  // computed then even with no release.
  const bool starting = window_day(model, s.GROUP_YEARLY_WORD(j)) < s.GROUP_START_DAY(j) + s.BLENDING_UPDATE_INTERVAL;
  if (!(Q > 0.0 || shares < UNSET_SHARES || starting)) return;
  GroupComputation(model, s, j, Q).run();
}

}  // namespace q5
