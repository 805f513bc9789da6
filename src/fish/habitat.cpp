#include "fish/habitat.hpp"

#include "fish/habitat_files.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The first call of the run, fresh or restarted: the description file, then
// new files or the earlier run's files cut back to this call's day.
void set_up_habitat(Model& model) {
  auto& h = model.habitat_work;
  read_habitat_description(model);
  bool sediment = false;
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) sediment = sediment || model.logicc.SEDIMENT_ON(jw);
  h.HABITAT_SEDIMENT_FILE_ON = model.logicc.DISSOLVED_OXYGEN_ON && sediment;
  if (model.global.RESTART_IN) {
    reopen_habitat_files(model);
  } else {
    create_habitat_files(model);
  }
  h.HABITAT_SET_UP = true;
}

}  // namespace

void release_habitat_arrays(Model& model) {
  model.habitat_work.for_each_array([](auto& array) {
    if (array.created()) array.release();
  });
}

void FISHHABITAT(Model& model, Int state) {
  auto& h = model.habitat_work;
  if (state == HABITAT_FINAL_CALL) {
    if (!h.HABITAT_SET_UP) return;
    close_habitat_files(model);
    release_habitat_arrays(model);
    h.HABITAT_SET_UP = false;
    return;
  }
  if (!h.HABITAT_SET_UP) set_up_habitat(model);
  habitat_volumes(model);
  write_habitat_volume_records(model);
  if (model.logicc.DISSOLVED_OXYGEN_ON) {
    habitat_water_quality_means(model);
    segment_sediment_content(model);
    write_habitat_quality_records(model);
  }
  flush_habitat_files(model);
}

}  // namespace q5
