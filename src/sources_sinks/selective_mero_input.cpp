/*
 * Reads the control file of the blended selective withdrawal into SELECTIVE1MERO, normalises its
 * values and checks that groups and towers do not claim the same outlet at once. The tower
 * sections come first because their count limits the number of groups, then the blending sections
 * in file order, then the critical temperatures. Group lines must be complete before the lists
 * that follow, since each list takes its length from the group's outlet count. The final check is
 * a separate call, made once both towers and groups are filled in.
 */
#include "sources_sinks/selective_mero_input.hpp"

#include <algorithm>
#include <string>

#include "sources_sinks/selective_fields.hpp"
#include "sources_sinks/selective_input.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The default stands in for a tolerance of 0 or less, and larger inputs are cut to the upper
// limit.
constexpr Real DEFAULT_FRACTION_TOLERANCE = 0.005;
constexpr Real LARGEST_FRACTION_TOLERANCE = 0.1;

// Needs the group count, and must run before the first group line is stored. Tables of outlets
// have one row per group and GROUP_OUTLET_COLUMNS columns, whatever the number of outlets in use.
void create_group_arrays(const Model& model, SELECTIVE1MERO& s) {
  const auto& g = model.global;
  const Int G = s.BLENDING_GROUP_COUNT;
  const Int L = GROUP_OUTLET_COLUMNS;
  s.GROUP_KIND.create(G);
  s.GROUP_BRANCH.create(G);
  s.GROUP_YEARLY_WORD.create(G);
  s.GROUP_START_DAY.create(G);
  s.GROUP_END_DAY.create(G);
  s.GROUP_TARGET_TEMPERATURE.create(G);
  s.GROUP_DYNAMIC_WORD.create(G);
  s.GROUP_DRY_OUTLET_WORD.create(G);
  s.GROUP_OUTLET_COUNT.create(G);
  s.GROUP_EVEN_SPLIT.create(G);
  s.GROUP_DYNAMIC_UNIT.create(G);
  s.GROUP_DYNAMIC_NEXT_DAY.create(G);
  s.GROUP_DYNAMIC_NEXT_TEMPERATURE.create(G);
  s.GROUP_SCHEDULED_RELEASE.create(G);
  s.GROUP_OUTLETS.create(G, L);
  s.GROUP_FLOAT_DEPTH.create(G, L);
  s.GROUP_OUTLET_TYPE.create(G, L);
  s.GROUP_MINIMUM_FLOW.create(G, L);
  s.GROUP_PRIORITY.create(G, L);
  s.GROUP_MINIMUM_HEAD.create(G, L);
  s.GROUP_MAXIMUM_HEAD.create(G, L);
  s.GROUP_MAXIMUM_FLOW.create(G, L);
  s.GROUP_OUTLET_UNUSABLE.create(G, L);
  s.GROUP_LAST_SET_FLOW.create(G, L);
  // From here to the outlet temperatures and elevations of the second class there is no group
  // dimension: these are work lists refilled for whichever group is being computed.
  s.GROUP_OUTLET_LAYER.create(L);
  s.NONBLENDED_OUTLETS.create(L);
  s.FIRST_PRIORITY_OUTLETS.create(L);
  s.SECOND_PRIORITY_OUTLETS.create(L);
  s.FIRST_PRIORITY_MINIMUM_FRACTION.create(L);
  s.FIRST_PRIORITY_MAXIMUM_FRACTION.create(L);
  s.SECOND_PRIORITY_MINIMUM_FRACTION.create(L);
  s.SECOND_PRIORITY_MAXIMUM_FRACTION.create(L);
  s.SECOND_PRIORITY_OUTLET_TEMPERATURE.create(L);
  s.SECOND_PRIORITY_OUTLET_ELEVATION.create(L);
  s.SAVED_STRUCTURE_ELEVATION.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
  s.SAVED_WITHDRAWAL_ELEVATION.create(g.WITHDRAWAL_COUNT);
  s.STRUCTURE_UNDER_CONTROL.create(g.STRUCTURE_COUNT, g.BRANCH_COUNT);
  s.WITHDRAWAL_UNDER_CONTROL.create(g.WITHDRAWAL_COUNT);
}

// Group line k. With blending on, a count outside 2..10 is the model's own
// error and ends the reading (false).
bool read_group_line(Model& model, io::CardReader& cards, SELECTIVE1MERO& s, Int k) {
  // The fields are taken by column number, so the order of the columns is part of the file format.
  // The outlet count read here governs how many fields are taken from each later list line of this
  // group.
  cards.next_line();
  s.GROUP_KIND(k) = cards.word_field(selective_column(1));
  s.GROUP_BRANCH(k) = cards.int_field(selective_column(2));
  s.GROUP_YEARLY_WORD(k) = cards.word_field(selective_column(3));
  s.GROUP_START_DAY(k) = cards.real_field(selective_column(4));
  s.GROUP_END_DAY(k) = cards.real_field(selective_column(5));
  s.GROUP_TARGET_TEMPERATURE(k) = cards.real_field(selective_column(6));
  s.GROUP_DYNAMIC_WORD(k) = cards.word_field(selective_column(7));
  s.GROUP_DRY_OUTLET_WORD(k) = cards.word_field(selective_column(8));
  const Int count = cards.int_field(selective_column(9));
  s.GROUP_OUTLET_COUNT(k) = count;
  // With blending off, a count of 0 or 1 is accepted and only the range check below applies, so an
  // unused group line does not end the reading.
  if (s.BLENDING_CONTROL_WORD == SELECTIVE_ON) {
    if (count < 2) {
      write_error(model, "ERROR-- Less than two outlets specified for blending group " + std::to_string(k));
      return false;
    }
    if (count > GROUP_OUTLET_COLUMNS) {
      write_error(model, "ERROR-- More than ten outlets specified for blending group " + std::to_string(k));
      return false;
    }
  }
  check_selective_range(cards, 9, "GROUP_OUTLET_COUNT", count, 0, GROUP_OUTLET_COLUMNS, "an outlet count");
  s.GROUP_EVEN_SPLIT(k) = cards.word_field(selective_column(10)) == SELECTIVE_ON;
  // The branch matters only to a structure group. It is checked here because read_outlet_line uses
  // it as an index to find how many structures the branch has.
  if (s.GROUP_KIND(k) == SELECTIVE_STRUCTURE_KIND) {
    check_selective_range(cards, 2, "GROUP_BRANCH", s.GROUP_BRANCH(k), 1, model.global.BRANCH_COUNT,
                          "a branch number");
  }
  return true;
}

// The outlet-number line of group k: each number within the group's table.
void read_outlet_line(const Model& model, io::CardReader& cards, SELECTIVE1MERO& s, Int k) {
  // Numbers are checked against the table they point into: a structure group counts within its own
  // branch, a withdrawal group over the whole model. Number 3 is therefore valid for a branch with
  // three structures and out of range for one with two.
  cards.next_line();
  for (Int n = 1; n <= s.GROUP_OUTLET_COUNT(k); ++n) {
    const Int outlet = cards.int_field(selective_column(static_cast<int>(n)));
    s.GROUP_OUTLETS(k, n) = outlet;
    const int field = static_cast<int>(n);
    if (s.GROUP_KIND(k) == SELECTIVE_STRUCTURE_KIND) {
      const Int jb = s.GROUP_BRANCH(k);
      check_selective_range(cards, field, "GROUP_OUTLETS", outlet, 1, model.structures.BRANCH_OUTLET_COUNT(jb),
                            "an outlet structure of branch " + std::to_string(jb));
    } else if (s.GROUP_KIND(k) == SELECTIVE_WITHDRAWAL_KIND) {
      check_selective_range(cards, field, "GROUP_OUTLETS", outlet, 1, model.global.WITHDRAWAL_COUNT,
                            "a withdrawal number");
    }
  }
}

// Reads a section with one line per group into a table. The reader passed in fixes the field type,
// so real and integer lists share this loop. A line is consumed for each group even if it has no
// outlets, which keeps the later groups aligned with their lines.
template <class T, class Read>
void read_group_list(io::CardReader& cards, SELECTIVE1MERO& s, const char* place, Array<T, 2>& list, Read read) {
  begin_selective_section(cards, place);
  for (Int k = 1; k <= s.BLENDING_GROUP_COUNT; ++k) {
    cards.next_line();
    for (Int n = 1; n <= s.GROUP_OUTLET_COUNT(k); ++n) list(k, n) = read(cards, selective_column(static_cast<int>(n)));
  }
}

// Named functions with the signature that read_group_list expects for its reader.
Real real_at(const io::CardReader& cards, int col) { return cards.real_field(col); }
Int int_at(const io::CardReader& cards, int col) { return cards.int_field(col); }

// Whether two windows [start, end) overlap: each starts before the other ends.
bool overlap(Real start_a, Real end_a, Real start_b, Real end_b) { return start_a < end_b && start_b < end_a; }

// Whether two outlet entries name the same table: equal kinds, withdrawals,
// or structures of one branch.
bool same_outlet_table(const Word& kind_a, Int branch_a, const Word& kind_b, Int branch_b) {
  // Outlet numbers can be compared only within one table: structure 2 of branch 1 and structure 2
  // of branch 3 are different outlets, while withdrawal 2 is the same one whatever the branch
  // fields say.
  if (!(kind_a == kind_b)) return false;
  return kind_a == SELECTIVE_WITHDRAWAL_KIND || (kind_a == SELECTIVE_STRUCTURE_KIND && branch_a == branch_b);
}

std::string number(Int n) { return std::to_string(n); }

const std::string ERROR_HEAD = "q5_selective.npt MERO ERROR-- ";
const std::string WARNING_HEAD = "q5_selective.npt MERO WARNING-- ";

}  // namespace

// The sections are read in the order in which they stand in the file, so a call cannot be moved
// without changing the format. Returns false at the first bad group line, leaving the lists after
// it unread.
bool read_blending_sections(Model& model, io::CardReader& cards, SELECTIVE1MERO& s) {
  begin_selective_section(cards, "the blending control");
  cards.next_line();
  s.BLENDING_CONTROL_WORD = cards.word_field(selective_column(1));
  s.BLENDING_GROUP_COUNT = selective_count_at(cards, 2, "BLENDING_GROUP_COUNT");
  s.BLENDING_UPDATE_INTERVAL = cards.real_field(selective_column(3));
  s.BLENDING_FRACTION_TOLERANCE = cards.real_field(selective_column(4));
  // Makes the first blending computation due at the start of the run.
  s.NEXT_BLENDING_UPDATE_DAY = model.global.START_DAY;
  // Group k uses the base plus the tower count plus k as its unit. With k at this limit the sum is
  // one below the first output unit, so the two ranges cannot meet.
  const Int unit_room = SELECTIVE_FIRST_OUTPUT_UNIT - SELECTIVE_DYNAMIC_UNIT_BASE - 1 - s.TOWER_COUNT;
  check_selective_range(cards, 2, "BLENDING_GROUP_COUNT", s.BLENDING_GROUP_COUNT, 0, unit_room,
                        "a group count whose dynamic-file units 1010.. (after the towers') stay below 1950");
  // The arrays take their size from the group count, so this follows its range check.
  create_group_arrays(model, s);

  begin_selective_section(cards, "the blending group lines");
  for (Int k = 1; k <= s.BLENDING_GROUP_COUNT; ++k)
    if (!read_group_line(model, cards, s, k)) return false;

  begin_selective_section(cards, "the group outlet lists");
  // A loop of its own because the file holds all group lines first and the outlet lines after
  // them.
  for (Int k = 1; k <= s.BLENDING_GROUP_COUNT; ++k) read_outlet_line(model, cards, s, k);
  read_group_list(cards, s, "the group float depths", s.GROUP_FLOAT_DEPTH, real_at);
  read_group_list(cards, s, "the group minimum flows", s.GROUP_MINIMUM_FLOW, real_at);
  read_group_list(cards, s, "the group priorities", s.GROUP_PRIORITY, int_at);
  read_group_list(cards, s, "the group minimum heads", s.GROUP_MINIMUM_HEAD, real_at);
  read_group_list(cards, s, "the group maximum heads", s.GROUP_MAXIMUM_HEAD, real_at);
  read_group_list(cards, s, "the group maximum flows", s.GROUP_MAXIMUM_FLOW, real_at);
  return true;
}

// The steps build on one another: towers before groups, groups before the adjustment of their
// values, and critical temperatures last. The file is closed on both ways out.
bool read_blended_selective_file(Model& model, SELECTIVE1MERO& s) {
  const auto& st = model.structures;
  const Int unit = model.global.NEXT_FILE_UNIT;
  io::CardReader cards(model.units.open_text(unit, "q5_selective.npt", io::Status::Old));
  read_selective_tower_sections(model, cards, s);
  if (!read_blending_sections(model, cards, s)) {
    // After a bad group line the critical temperature section is not reached, so its arrays are
    // created with no entries per water body.
    s.CRITICAL_TEMPERATURE.create(model.global.WATER_BODY_COUNT, 0);
    s.CRITICAL_TEMPERATURE_VOLUME.create(model.global.WATER_BODY_COUNT, 0);
    model.units.close(unit);
    return false;
  }
  // Copies the elevations before any computation moves an outlet. place_outlets overwrites the
  // working elevation, so without the copy a fixed outlet lowered once with the water surface
  // could not return to its own level.
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb)
    for (Int js = 1; js <= model.global.STRUCTURE_COUNT; ++js)
      s.SAVED_STRUCTURE_ELEVATION(js, jb) = st.STRUCTURE_ELEVATION(js, jb);
  for (Int jwd = 1; jwd <= model.global.WITHDRAWAL_COUNT; ++jwd)
    s.SAVED_WITHDRAWAL_ELEVATION(jwd) = st.WITHDRAWAL_ELEVATION(jwd);
  adjust_blending_values(s);
  read_critical_temperatures(model, cards, s, BLENDED_CRITICAL_VALUES_PER_LINE);
  model.units.close(unit);
  return true;
}

// Afterwards 0 stands for "no limit" in both head limits and in the maximum flow, which the tests
// for values above 0 in GroupComputation rely on. It has to run after all group lists are read.
void adjust_blending_values(SELECTIVE1MERO& s) {
  for (Int k = 1; k <= s.BLENDING_GROUP_COUNT; ++k) {
    for (Int n = 1; n <= s.GROUP_OUTLET_COUNT(k); ++n) {
      // A depth of 0 or less means a fixed outlet, so there is no separate field for the type in
      // the file.
      s.GROUP_OUTLET_TYPE(k, n) = s.GROUP_FLOAT_DEPTH(k, n) > 0.0 ? "FLOAT" : "FIXED";
      // Only the upper side is limited: 1.5 becomes 1, the whole release, while -5 stays as it is,
      // because a negative entry is a minimum flow and not a share.
      s.GROUP_MINIMUM_FLOW(k, n) = std::min(1.0, s.GROUP_MINIMUM_FLOW(k, n));
      s.GROUP_MINIMUM_HEAD(k, n) = std::max(0.0, s.GROUP_MINIMUM_HEAD(k, n));
      s.GROUP_MAXIMUM_HEAD(k, n) = std::max(0.0, s.GROUP_MAXIMUM_HEAD(k, n));
      s.GROUP_MAXIMUM_FLOW(k, n) = std::max(0.0, s.GROUP_MAXIMUM_FLOW(k, n));
    }
  }
  // An input of 0 becomes 0.005, and one of 0.3 becomes 0.1.
  if (s.BLENDING_FRACTION_TOLERANCE <= 0.0) s.BLENDING_FRACTION_TOLERANCE = DEFAULT_FRACTION_TOLERANCE;
  s.BLENDING_FRACTION_TOLERANCE = std::min(s.BLENDING_FRACTION_TOLERANCE, LARGEST_FRACTION_TOLERANCE);
}

// Goes on after each finding, so one run reports all conflicts it can see. It expects values
// already adjusted: negative head limits have become 0 by then and count as absent.
void check_blending_configuration(Model& model, const SELECTIVE1MERO& s) {
  const Int G = s.BLENDING_GROUP_COUNT;
  const Int T = s.TOWER_COUNT;
  const bool towers_on = s.TOWER_CONTROL_WORD == SELECTIVE_ON;
  if (s.BLENDING_CONTROL_WORD == SELECTIVE_ON) {
    // 1. an outlet listed twice in one group
    for (Int k = 1; k <= G; ++k)
      for (Int m = 1; m <= s.GROUP_OUTLET_COUNT(k) - 1; ++m)
        for (Int n = m + 1; n <= s.GROUP_OUTLET_COUNT(k); ++n)
          if (s.GROUP_OUTLETS(k, m) == s.GROUP_OUTLETS(k, n))
            write_error(model, ERROR_HEAD + "Duplicate split outlet numbers in group " + number(k));
    // 2. an outlet in two groups at once
    for (Int k = 1; k <= G - 1; ++k) {
      for (Int l = k + 1; l <= G; ++l) {
        // Windows exclude their end day, so one group ending on day 200 and another starting on
        // day 200 may share an outlet.
        if (!overlap(s.GROUP_START_DAY(k), s.GROUP_END_DAY(k), s.GROUP_START_DAY(l), s.GROUP_END_DAY(l))) continue;
        if (!same_outlet_table(s.GROUP_KIND(k), s.GROUP_BRANCH(k), s.GROUP_KIND(l), s.GROUP_BRANCH(l))) continue;
        for (Int m = 1; m <= s.GROUP_OUTLET_COUNT(k); ++m)
          for (Int n = 1; n <= s.GROUP_OUTLET_COUNT(l); ++n)
            if (s.GROUP_OUTLETS(k, m) == s.GROUP_OUTLETS(l, n))
              write_error(model, ERROR_HEAD + "Split outlet number " + number(s.GROUP_OUTLETS(k, m)) +
                                     " used in more than one group at a time.");
      }
    }
    // 3. priorities and head limits of each outlet
    for (Int k = 1; k <= G; ++k) {
      for (Int n = 1; n <= s.GROUP_OUTLET_COUNT(k); ++n) {
        const std::string outlet = number(s.GROUP_OUTLETS(k, n));
        const std::string group = number(k);
        if (s.GROUP_PRIORITY(k, n) < -1)
          write_error(model, ERROR_HEAD + "Priority input for outlet " + outlet + " in group " + group +
                                 " is less than -1.");
        // Both limits must be set for a conflict: a minimum of 5 with a maximum of 3 leaves no
        // head that meets both, whereas a maximum of 0 is no limit.
        const Real min_head = s.GROUP_MINIMUM_HEAD(k, n);
        const Real max_head = s.GROUP_MAXIMUM_HEAD(k, n);
        if (min_head > 0.0 && max_head > 0.0 && min_head > max_head)
          write_warning(model, WARNING_HEAD + "Minimum and maximum head constraints for outlet " + outlet +
                                   " in group " + group + " are such that the outlet cannot ever be used.");
        const Real depth = s.GROUP_FLOAT_DEPTH(k, n);
        // A floating outlet stays its float depth below the face level, so its head always equals
        // that depth. A depth of 2 can never meet a minimum head of 3, at any water level.
        if (depth > 0.0 && min_head > 0.0 && depth < min_head)
          write_warning(model, WARNING_HEAD + "Depth of floating outlet " + outlet + " in group " + group +
                                   " is shallower than the minimum head constraint.  To honor the head "
                                   "constraint, no flow is possible for that outlet.");
      }
    }
    // 4. an outlet in a group and a tower at once
    if (towers_on) {
      for (Int k = 1; k <= G; ++k) {
        for (Int j = 1; j <= T; ++j) {
          // A tower has a single outlet, so one loop over the group's outlets is enough once
          // window and table agree.
          if (!overlap(s.GROUP_START_DAY(k), s.GROUP_END_DAY(k), s.TOWER_START_DAY(j), s.TOWER_END_DAY(j))) continue;
          if (!same_outlet_table(s.GROUP_KIND(k), s.GROUP_BRANCH(k), s.TOWER_KIND(j), s.TOWER_BRANCH(j))) continue;
          for (Int n = 1; n <= s.GROUP_OUTLET_COUNT(k); ++n)
            if (s.GROUP_OUTLETS(k, n) == s.TOWER_OUTLET(j))
              write_error(model, ERROR_HEAD + "Outlet number " + number(s.TOWER_OUTLET(j)) +
                                     " used in tower and blending group at same time.");
        }
      }
    }
  }
  // B. a tower outlet used twice in overlapping windows
  if (towers_on && T >= 2) {
    // Independent of the blending control, so towers are checked against each other even when no
    // group is active. Starting l after j visits each pair once and never compares a tower with
    // itself.
    for (Int j = 1; j <= T - 1; ++j)
      for (Int l = j + 1; l <= T; ++l)
        if (overlap(s.TOWER_START_DAY(j), s.TOWER_END_DAY(j), s.TOWER_START_DAY(l), s.TOWER_END_DAY(l)) &&
            same_outlet_table(s.TOWER_KIND(j), s.TOWER_BRANCH(j), s.TOWER_KIND(l), s.TOWER_BRANCH(l)) &&
            s.TOWER_OUTLET(j) == s.TOWER_OUTLET(l))
          write_error(model, ERROR_HEAD + "Tower outlet number " + number(s.TOWER_OUTLET(j)) +
                                 " used more than once for overlapping dates.");
  }
}

}  // namespace q5
