// Spreading a blending group's class shares over its outlets: minimum
// shares first, the rest evenly or to the chosen outlet, and what the caps
// cut off handed on to the outlets with room.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "sources_sinks/selective_mero_spread.hpp"
#include "state/records/selective1mero.hpp"

namespace q5 {
namespace {

// Runs the two spreading routines on a record filled by hand and compares the fractions they leave
// in it with values worked out on paper. A ClassInput holds one class's minima, caps and share;
// Group::set copies two of them into the record, the routine writes its result into the same
// record, and Group::fraction reads it back. The record is all that links these steps, so set must
// run before the spreading call. The minimum and maximum lists of a class must be equally long.
struct ClassInput {
  std::vector<double> minimum, maximum;
  double share = 0.0;
};

// A structure group of branch 2 over structures 1..n of a 5 x 3 table (or
// withdrawals 1..n of 5), the first class taking outlets 1..n1 and the
// second the next n2.
struct Group {
  SELECTIVE1MERO s;
  explicit Group(const char* kind, bool even) {
    s.BLENDING_GROUP_COUNT = 1;
    s.GROUP_KIND.create(1);
    s.GROUP_KIND(1) = kind;
    s.GROUP_EVEN_SPLIT.create(1);
    s.GROUP_EVEN_SPLIT(1) = even;
    s.GROUP_OUTLETS.create(1, GROUP_OUTLET_COLUMNS);
    // Positions 1 to 5 map to themselves, so a position in the group and an outlet number are the
    // same here; later columns repeat 5 to stay inside the five-row tables.
    for (Int n = 1; n <= GROUP_OUTLET_COLUMNS; ++n) s.GROUP_OUTLETS(1, n) = n <= 5 ? n : 5;
    for (auto* a : {&s.FIRST_PRIORITY_OUTLETS, &s.SECOND_PRIORITY_OUTLETS}) a->create(GROUP_OUTLET_COLUMNS);
    for (auto* a : {&s.FIRST_PRIORITY_MINIMUM_FRACTION, &s.FIRST_PRIORITY_MAXIMUM_FRACTION,
                    &s.SECOND_PRIORITY_MINIMUM_FRACTION, &s.SECOND_PRIORITY_MAXIMUM_FRACTION})
      a->create(GROUP_OUTLET_COLUMNS);
    s.STRUCTURE_FLOW_FRACTION.create(5, 3);
    s.WITHDRAWAL_FLOW_FRACTION.create(5);
    // No spread result is negative, so an entry still at -1 was not written.
    s.STRUCTURE_FLOW_FRACTION.fill(-1.0);
    s.WITHDRAWAL_FLOW_FRACTION.fill(-1.0);
  }
  void set(const ClassInput& first, const ClassInput& second) {
    const auto n1 = static_cast<Int>(first.minimum.size());
    const auto n2 = static_cast<Int>(second.minimum.size());
    s.FIRST_PRIORITY_OUTLET_COUNT = n1;
    s.SECOND_PRIORITY_OUTLET_COUNT = n2;
    s.FIRST_PRIORITY_FRACTION = first.share;
    s.SECOND_PRIORITY_FRACTION = second.share;
    s.FIRST_PRIORITY_MINIMUM_SUM = 0.0;
    s.SECOND_PRIORITY_MINIMUM_SUM = 0.0;
    for (Int i = 1; i <= n1; ++i) {
      s.FIRST_PRIORITY_OUTLETS(i) = i;
      s.FIRST_PRIORITY_MINIMUM_FRACTION(i) = first.minimum[static_cast<std::size_t>(i - 1)];
      s.FIRST_PRIORITY_MAXIMUM_FRACTION(i) = first.maximum[static_cast<std::size_t>(i - 1)];
      s.FIRST_PRIORITY_MINIMUM_SUM += s.FIRST_PRIORITY_MINIMUM_FRACTION(i);
    }
    for (Int i = 1; i <= n2; ++i) {
      // The second class is numbered on from the first: with n1 = 2 its position 2 is outlet 4.
      s.SECOND_PRIORITY_OUTLETS(i) = n1 + i;
      s.SECOND_PRIORITY_MINIMUM_FRACTION(i) = second.minimum[static_cast<std::size_t>(i - 1)];
      s.SECOND_PRIORITY_MAXIMUM_FRACTION(i) = second.maximum[static_cast<std::size_t>(i - 1)];
      s.SECOND_PRIORITY_MINIMUM_SUM += s.SECOND_PRIORITY_MINIMUM_FRACTION(i);
    }
  }
  double fraction(Int outlet) {
    return s.GROUP_KIND(1) == Word("      ST") ? s.STRUCTURE_FLOW_FRACTION(outlet, 2) : s.WITHDRAWAL_FLOW_FRACTION(outlet);
  }
};

TEST(SpreadRelease, MinimaThenTheRestThenWhatTheCapsCutOff) {
  struct Case {
    const char* what;
    bool even;
    ClassInput first, second;
    bool evenly;  // the first class too
    Int chosen;
    std::vector<double> fractions;  // outlets 1..n1+n2
  };
  // In the third case the minima take 0.15 of 0.9 and outlet 2 gets the other 0.75 on top of its
  // 0.05; the cap cuts 0.8 to 0.5, and the 0.3 left gives outlets 1 and 3 another 0.15 each. In
  // the last case the first class reaches 0.3 each, outlet 2 is cut to 0.2 and outlet 1 takes the
  // 0.1.
  const std::vector<Case> cases = {
      {"even, nothing capped", true, {}, {{0.1, 0.1, 0.1}, {1, 1, 1}, 0.9}, false, 1, {0.3, 0.3, 0.3}},
      {"even, one capped", true, {}, {{0, 0}, {0.2, 1}, 1.0}, false, 1, {0.2, 0.8}},
      {"chosen 2, capped, handed on", false, {}, {{0.05, 0.05, 0.05}, {0.5, 0.5, 0.5}, 0.9}, false, 2,
       {0.2, 0.5, 0.2}},
      {"all capped at once: the excess is dropped", true, {}, {{0, 0}, {0.2, 0.3}, 1.0}, false, 1, {0.2, 0.3}},
      {"one outlet without even split", false, {}, {{0.1}, {1}, 0.7}, false, 1, {0.7}},
      {"first class evenly, second chosen", false, {{0.1, 0.1}, {1, 0.2}, 0.6}, {{0, 0}, {1, 1}, 0.4}, true, 2,
       {0.4, 0.2, 0.0, 0.4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* kind : {"      ST", "      WD"}) {
      SCOPED_TRACE(kind);
      Group g(kind, c.even);
      g.set(c.first, c.second);
      // The routines can change the position they are given, as the next test shows, so each run
      // gets its own copy.
      Int chosen = c.chosen;
      if (c.evenly) SPREAD_RELEASE_OVER_OUTLETS_EVENLY(g.s, 1, 2, chosen);
      else SPREAD_RELEASE_OVER_OUTLETS(g.s, 1, 2, chosen);
      for (std::size_t i = 0; i < c.fractions.size(); ++i)
        EXPECT_NEAR(g.fraction(static_cast<Int>(i + 1)), c.fractions[i], 1e-12) << "outlet " << i + 1;
    }
  }
}

TEST(SpreadRelease, TheChosenPositionZeroStandsForOneAndOnlyTheBranchColumnIsWritten) {
  for (const bool evenly : {false, true}) {
    Group g("      ST", false);
    // With no first class and no minima, the whole share must land on the chosen outlet.
    g.set({}, {{0, 0}, {1, 1}, 1.0});
    Int chosen = 0;
    if (evenly) SPREAD_RELEASE_OVER_OUTLETS_EVENLY(g.s, 1, 2, chosen);
    else SPREAD_RELEASE_OVER_OUTLETS(g.s, 1, 2, chosen);
    EXPECT_EQ(chosen, 1);
    EXPECT_DOUBLE_EQ(g.fraction(1), 1.0);
    EXPECT_DOUBLE_EQ(g.fraction(2), 0.0);
    for (Int jb : {1, 3})
      for (Int js = 1; js <= 5; ++js) EXPECT_EQ(g.s.STRUCTURE_FLOW_FRACTION(js, jb), -1.0);
    for (Int js = 3; js <= 5; ++js) EXPECT_EQ(g.s.STRUCTURE_FLOW_FRACTION(js, 2), -1.0);
  }
}

TEST(SpreadRelease, AChosenPositionOutsideTheClassIsAFault) {
  Group g("      WD", false);
  g.set({}, {{0, 0}, {1, 1}, 1.0});
  // The class has two outlets, though the fraction table has room for five.
  Int chosen = 3;
  EXPECT_THROW(SPREAD_RELEASE_OVER_OUTLETS(g.s, 1, 2, chosen), std::logic_error);
}

}  // namespace
}  // namespace q5
