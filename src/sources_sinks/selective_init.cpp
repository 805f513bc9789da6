/*
 * Sets up the plain selective withdrawal in a fixed order: outlet files, input, volume files,
 * starting ports, dynamic targets, split shares and, on a restart, the schedules. Later steps rely
 * on earlier ones: the volume files need the unit after the outlet files and the
 * critical-temperature count, and the ports need the tower tables.
 */
#include "io/card_reader.hpp"
#include "state/model.hpp"
#include "sources_sinks/selective.hpp"
#include "sources_sinks/selective_files.hpp"
#include "sources_sinks/selective_input.hpp"
#include "sources_sinks/selective_towers.hpp"

namespace q5 {

namespace {

const Word STRUCTURE_KIND("      ST");
const Word WITHDRAWAL_KIND("      WD");
const Word ON("      ON");

// Steps 3-10: "q5_selective.npt", read on NEXT_FILE_UNIT and closed.
void read_selective_file(Model& model, SELECTIVE1& s) {
  const Int unit = model.global.NEXT_FILE_UNIT;
  io::CardReader cards(model.units.open_text(unit, "q5_selective.npt", io::Status::Old));
  // The sections are read in sequence from one reader, so these three calls must keep the order of
  // the file.
  read_selective_tower_sections(model, cards, s);
  s.NEXT_SPLIT_UPDATE_DAY = model.global.START_DAY;
  read_selective_split_sections(model, cards, s);
  read_critical_temperatures(model, cards, s, PLAIN_CRITICAL_VALUES_PER_LINE);
  model.units.close(unit);
}

// Before a split's first update with a release, its outlets share half each.
void start_split_shares(SELECTIVE1& s) {
  for (Int k = 1; k <= s.SPLIT_COUNT; ++k) {
    for (Int n = 1; n <= 2; ++n) {
      const Int outlet = s.SPLIT_OUTLETS_BY_ELEVATION(k, n);
      // The fraction arrays are created by the tower sections, even with no towers, so the shares
      // can be set only after the file is read. Splits of other kinds get none.
      if (s.SPLIT_KIND(k) == STRUCTURE_KIND) s.STRUCTURE_FLOW_FRACTION(outlet, s.SPLIT_BRANCH(k)) = 0.5;
      if (s.SPLIT_KIND(k) == WITHDRAWAL_KIND) s.WITHDRAWAL_FLOW_FRACTION(outlet) = 0.5;
    }
  }
}

}  // namespace

void SELECTIVEINIT(Model& model) {
  auto& g = model.global;
  auto& st = model.structures;
  auto& s = model.selective1;
  st.STRUCTURE_OUTFLOW_TEMPERATURE.fill(0.0);                                        // 1
  st.WITHDRAWAL_OUTFLOW_TEMPERATURE.fill(0.0);
  const Int first_volume_unit = open_selective_outlet_files(model);                  // 2
  read_selective_file(model, s);                                                     // 3-10
  open_selective_volume_files(model, first_volume_unit, PLAIN_VOLUME_FILES, s.CRITICAL_TEMPERATURE_COUNT);  // 11, 12
  if (s.TOWER_CONTROL_WORD == ON) choose_starting_ports(model, s, true);             // 13
  open_dynamic_target_files(model, s);                                               // 14
  start_split_shares(s);
  // The reader has set all three days to START_DAY, so they can be moved on only now. The split
  // day uses the tower interval, as it has none of its own.
  if (g.RESTART_IN) {
    resume_schedule(s.NEXT_SELECTIVE_OUTPUT_DAY, s.SELECTIVE_OUTPUT_INTERVAL, g.JDAY);
    resume_schedule(s.NEXT_TOWER_UPDATE_DAY, s.TOWER_UPDATE_INTERVAL, g.JDAY);
    resume_schedule(s.NEXT_SPLIT_UPDATE_DAY, s.TOWER_UPDATE_INTERVAL, g.JDAY);
  }
}

}  // namespace q5
