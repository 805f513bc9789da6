/*
 * Runs the selective withdrawal for one call: blending groups share out their release among
 * outlets, and towers are controlled after them. Outlet shares are recomputed only when the next
 * update day is reached, but the flows of open groups are set from the shares on each call.
 * Restoring the free outlets comes first, because it can also bring the next blending update
 * forward. The schedule, targets and control flags persist in the model's selective record between
 * calls.
 */
#include "sources_sinks/selective_mero.hpp"

#include "sources_sinks/selective_fields.hpp"
#include "sources_sinks/selective_files.hpp"
#include "sources_sinks/selective_mero_group.hpp"
#include "sources_sinks/selective_tower_control.hpp"
#include "sources_sinks/selective_towers.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

bool known_kind(const Word& kind) { return kind == SELECTIVE_STRUCTURE_KIND || kind == SELECTIVE_WITHDRAWAL_KIND; }

void mark_under_control(SELECTIVE1MERO& s, const Word& kind, Int outlet, Int branch) {
  // A structure is told apart by number and branch, a withdrawal by its number alone; other kinds
  // mark nothing.
  if (kind == SELECTIVE_STRUCTURE_KIND) s.STRUCTURE_UNDER_CONTROL(outlet, branch) = true;
  else if (kind == SELECTIVE_WITHDRAWAL_KIND) s.WITHDRAWAL_UNDER_CONTROL(outlet) = true;
}

// Stage 1: which outlets an open group or tower controls; every other outlet
// back at its elevation at set-up. A group starting before the next
// computation brings the computation forward to its start.
void restore_free_outlets(Model& model, SELECTIVE1MERO& s) {
  const auto& g = model.global;
  auto& st = model.structures;
  // The flags are rebuilt from nothing on each call, so an outlet whose window has closed loses
  // its mark and gets its saved elevation back below.
  s.STRUCTURE_UNDER_CONTROL.fill(false);
  s.WITHDRAWAL_UNDER_CONTROL.fill(false);
  if (s.BLENDING_CONTROL_WORD == SELECTIVE_ON) {
    for (Int j = 1; j <= s.BLENDING_GROUP_COUNT; ++j) {
      const Real start = s.GROUP_START_DAY(j);
      // With the next update at 120 and a start at 100.5, the update moves to 100.5 while
      // window_day still gives 100.2. Once the start has passed, the test fails and the schedule
      // is left alone. This stands before the window test, since the group is not open yet.
      if (start < s.NEXT_BLENDING_UPDATE_DAY && window_day(model, s.GROUP_YEARLY_WORD(j)) <= start) {
        s.NEXT_BLENDING_UPDATE_DAY = start;
      }
      if (!group_window_open(model, s, j)) continue;
      for (Int n = 1; n <= s.GROUP_OUTLET_COUNT(j); ++n)
        mark_under_control(s, s.GROUP_KIND(j), s.GROUP_OUTLETS(j, n), s.GROUP_BRANCH(j));
    }
  }
  if (s.TOWER_CONTROL_WORD == SELECTIVE_ON) {
    for (Int t = 1; t <= s.TOWER_COUNT; ++t) {
      if (window_open(model, s.TOWER_YEARLY_WORD(t), s.TOWER_START_DAY(t), s.TOWER_END_DAY(t)))
        mark_under_control(s, s.TOWER_KIND(t), s.TOWER_OUTLET(t), s.TOWER_BRANCH(t));
    }
  }
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb)
    for (Int js = 1; js <= g.STRUCTURE_COUNT; ++js)
      if (!s.STRUCTURE_UNDER_CONTROL(js, jb)) st.STRUCTURE_ELEVATION(js, jb) = s.SAVED_STRUCTURE_ELEVATION(js, jb);
  for (Int jwd = 1; jwd <= g.WITHDRAWAL_COUNT; ++jwd)
    if (!s.WITHDRAWAL_UNDER_CONTROL(jwd)) st.WITHDRAWAL_ELEVATION(jwd) = s.SAVED_WITHDRAWAL_ELEVATION(jwd);
}

// Stage 2a: each dynamic group takes every pending target whose day has come.
void advance_group_targets(Model& model, SELECTIVE1MERO& s) {
  const Real jday = model.global.JDAY;
  for (Int j = 1; j <= s.BLENDING_GROUP_COUNT; ++j) {
    if (s.GROUP_DYNAMIC_WORD(j) != SELECTIVE_ON) continue;
    // With pending days 100, 101 and 105 and JDAY 102, the targets of 100 and 101 are taken in
    // turn and 105 stays pending. The target is copied before the read replaces it, and the loop
    // ends only when a read brings a later day.
    while (s.GROUP_DYNAMIC_NEXT_DAY(j) <= jday) {
      s.GROUP_TARGET_TEMPERATURE(j) = s.GROUP_DYNAMIC_NEXT_TEMPERATURE(j);
      read_dynamic_target_record(model, s.GROUP_DYNAMIC_UNIT(j), s.GROUP_DYNAMIC_NEXT_DAY(j),
                                 s.GROUP_DYNAMIC_NEXT_TEMPERATURE(j));
    }
  }
}

}  // namespace

void SELECTIVEMERO(Model& model) {
  const Real jday = model.global.JDAY;
  auto& s = model.selective1mero;
  restore_free_outlets(model, s);                                           // 1
  const bool blending = s.BLENDING_CONTROL_WORD == SELECTIVE_ON;
  if (blending && s.NEXT_BLENDING_UPDATE_DAY <= jday) {                     // 2
    advance_group_targets(model, s);
    for (Int j = 1; j <= s.BLENDING_GROUP_COUNT; ++j)
      if (known_kind(s.GROUP_KIND(j))) blend_group(model, s, j);
    // The interval is added to the scheduled day and not to JDAY, so a late step does not shift
    // the rhythm: due at 100 with interval 0.5 and run at 100.3, the next is 100.5.
    s.NEXT_BLENDING_UPDATE_DAY += s.BLENDING_UPDATE_INTERVAL;
  }
  if (blending) {                                                           // 3
    for (Int j = 1; j <= s.BLENDING_GROUP_COUNT; ++j) {
      if (!known_kind(s.GROUP_KIND(j)) || !group_window_open(model, s, j)) continue;
      set_group_flows(model, s, j, group_release(model, s, j), true);
    }
  }
  write_selective_output(model, s);                                         // 4
  if (s.TOWER_CONTROL_WORD == SELECTIVE_ON && s.NEXT_TOWER_UPDATE_DAY <= jday) {  // 5
    advance_dynamic_targets(model, s);
    control_blended_towers(model, s);
    s.NEXT_TOWER_UPDATE_DAY += s.TOWER_UPDATE_INTERVAL;
  }
}

}  // namespace q5
