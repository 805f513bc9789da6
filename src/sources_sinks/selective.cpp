/*
 * Runs the selective withdrawal control for the current day: flow splits first, then output, then
 * tower control. Splits and towers each have a control word and a next update day; the latter
 * moves on by one interval after an update.
 */
#include "sources_sinks/selective.hpp"

#include "state/model.hpp"
#include "sources_sinks/selective_files.hpp"
#include "sources_sinks/selective_split.hpp"
#include "sources_sinks/selective_tower_control.hpp"
#include "sources_sinks/selective_towers.hpp"

namespace q5 {

namespace {

const Word ON("      ON");

}  // namespace

void SELECTIVE(Model& model) {
  const Real jday = model.global.JDAY;
  auto& s = model.selective1;
  if (s.SPLIT_CONTROL_WORD == ON) {                        // 2.1
    pull_split_update_forward(model, s);
    if (jday >= s.NEXT_SPLIT_UPDATE_DAY) {
      update_splits(model, s);
      s.NEXT_SPLIT_UPDATE_DAY += s.TOWER_UPDATE_INTERVAL;
    }
    // Applied on every call, not only when the splits have just been updated.
    apply_splits(model, s);
  }
  write_selective_output(model, s);                        // 2.2
  if (s.TOWER_CONTROL_WORD == ON && jday >= s.NEXT_TOWER_UPDATE_DAY) {  // 2.3
    advance_dynamic_targets(model, s);
    control_towers(model, s);
    s.NEXT_TOWER_UPDATE_DAY += s.TOWER_UPDATE_INTERVAL;
  }
}

void DEALLOCATE_SELECTIVE(Model& model) {
  model.selective1.for_each_array([](auto& array) {
    // Arrays that were never created are passed over.
    if (array.created()) array.release();
  });
}

}  // namespace q5
