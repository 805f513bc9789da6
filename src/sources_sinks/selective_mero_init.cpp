/*
 * Sets up the blended selective withdrawal before the first step and frees its arrays at the end.
 * The input file supplies the counts and control words on which the later openings and checks
 * depend, so a failed read ends the set-up at once.
 */
#include "io/card_reader.hpp"
#include "io/format.hpp"
#include "sources_sinks/selective_fields.hpp"
#include "sources_sinks/selective_files.hpp"
#include "sources_sinks/selective_input.hpp"
#include "sources_sinks/selective_mero.hpp"
#include "sources_sinks/selective_mero_input.hpp"
#include "sources_sinks/selective_towers.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Each dynamic group's file: the first record's target at once, the second
// pending.
void open_group_dynamic_files(Model& model, SELECTIVE1MERO& s) {
  static const io::Format i0("(I0)");
  for (Int k = 1; k <= s.BLENDING_GROUP_COUNT; ++k) {
    if (s.GROUP_DYNAMIC_WORD(k) != SELECTIVE_ON) continue;
    // Group units follow those of the towers: with 3 towers, group 2 gets the base plus 5.
    s.GROUP_DYNAMIC_UNIT(k) = SELECTIVE_DYNAMIC_UNIT_BASE + s.TOWER_COUNT + k;
    open_dynamic_target_file(model, s.GROUP_DYNAMIC_UNIT(k), "dynsplit_selective" + i0.record({k}) + ".npt",
                             s.GROUP_TARGET_TEMPERATURE(k), s.GROUP_DYNAMIC_NEXT_DAY(k),
                             s.GROUP_DYNAMIC_NEXT_TEMPERATURE(k));
  }
}

}  // namespace

void SELECTIVEINITMERO(Model& model) {
  auto& g = model.global;
  auto& st = model.structures;
  auto& s = model.selective1mero;
  st.STRUCTURE_OUTFLOW_TEMPERATURE.fill(0.0);
  st.WITHDRAWAL_OUTFLOW_TEMPERATURE.fill(0.0);
  const Int first_volume_unit = open_selective_outlet_files(model);
  if (!read_blended_selective_file(model, s)) return;
  // These files have to wait for the read, which supplies the number of critical temperatures,
  // while their first unit comes from the outlet files opened before it.
  open_selective_volume_files(model, first_volume_unit, BLENDED_VOLUME_FILES, s.CRITICAL_TEMPERATURE_COUNT);
  if (s.TOWER_CONTROL_WORD == SELECTIVE_ON) {
    choose_starting_ports(model, s, false);
    open_dynamic_target_files(model, s);
  }
  if (s.BLENDING_CONTROL_WORD == SELECTIVE_ON) open_group_dynamic_files(model, s);
  check_blending_configuration(model, s);
  if (g.RESTART_IN) {
    // Reading sets the next blending day to the start day of the run, so a restart has to bring
    // the schedules in line with the current day.
    resume_schedule(s.NEXT_SELECTIVE_OUTPUT_DAY, s.SELECTIVE_OUTPUT_INTERVAL, g.JDAY);
    resume_schedule(s.NEXT_TOWER_UPDATE_DAY, s.TOWER_UPDATE_INTERVAL, g.JDAY);
    resume_schedule(s.NEXT_BLENDING_UPDATE_DAY, s.BLENDING_UPDATE_INTERVAL, g.JDAY);
  }
}

void DEALLOCATE_SELECTIVEMERO(Model& model) {
  model.selective1mero.for_each_array([](auto& array) {
    // Arrays that were never created, as after a failed read, are passed over.
    if (array.created()) array.release();
  });
}

}  // namespace q5
