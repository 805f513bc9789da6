// One fish over one sub-step: its row of the fish table into the current-fish
// variables, its senses (from the water column of an active segment), its
// move, the location update, the removal cells, and the row written back.
#include "fish/fish.hpp"
#include "fish/fish_behaviour.hpp"
#include "fish/fish_move.hpp"
#include "fish/fish_random.hpp"
#include "fish/fish_sampling.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real EXIT_REMOVAL_CELL = 3.0;

void load_fish(FISHY& f, Int fn) {
  const auto& row = f.FISHES;
  f.FISH_NUMBER = fn;
  f.FIMP = static_cast<Int>(row(fn, FISH_SEGMENT));
  f.FXLOC = row(fn, FISH_X);
  f.FKMP = static_cast<Int>(row(fn, FISH_LAYER));
  f.FZLOC = row(fn, FISH_Z);
  f.FYLOC = row(fn, FISH_Y);
  f.FNBP = static_cast<Int>(row(fn, FISH_BRANCH));
  f.FSIZE = row(fn, FISH_SIZE);
  f.FAGE = row(fn, FISH_AGE);
  f.FISH_SWIM_VELOCITY_X = row(fn, FISH_VELOCITY_X);
  f.FISH_SWIM_VELOCITY_Y = row(fn, FISH_VELOCITY_Y);
  f.FISH_SWIM_VELOCITY_Z = row(fn, FISH_VELOCITY_Z);
  f.FISH_STATUS = row(fn, FISH_STATE);
  f.HOLDING_GILLNET = row(fn, FISH_HOLDING_NET);
}

// Step 11: columns 1-13; the age grows by the fish step, also once the fish has left.
void store_fish(FISHY& f, Int fn) {
  auto& row = f.FISHES;
  row(fn, FISH_SEGMENT) = f.FIMP;
  row(fn, FISH_X) = f.FXLOC;
  row(fn, FISH_LAYER) = f.FKMP;
  row(fn, FISH_Z) = f.FZLOC;
  row(fn, FISH_Y) = f.FYLOC;
  row(fn, FISH_BRANCH) = f.FNBP;
  row(fn, FISH_SIZE) = f.FSIZE;
  row(fn, FISH_AGE) = f.FAGE + f.NFSFREQ;
  row(fn, FISH_VELOCITY_X) = f.FISH_SWIM_VELOCITY_X;
  row(fn, FISH_VELOCITY_Y) = f.FISH_SWIM_VELOCITY_Y;
  row(fn, FISH_VELOCITY_Z) = f.FISH_SWIM_VELOCITY_Z;
  row(fn, FISH_STATE) = f.FISH_STATUS;
  row(fn, FISH_HOLDING_NET) = f.HOLDING_GILLNET;
}

// Step 3: the sensing distances from one draw, the water body and its surface layer, the facing.
void sense(Model& model) {
  auto& f = model.fishy;
  const Real r = draw_fish_random(f);
  f.SENSE_RANDOM_FACTOR = r;
  f.FRONT_SENSE_DISTANCE = f.FBDYSEARCH * f.FSIZE * r;
  f.BACK_SENSE_DISTANCE = f.BBDYSEARCH * f.FSIZE * r;
  f.UP_SENSE_DISTANCE = f.UBDYSEARCH * f.FSIZE * r;
  f.DOWN_SENSE_DISTANCE = f.DBDYSEARCH * f.FSIZE * r;
  WHATJR(model);
  f.KTWBF = model.geomc.WATER_BODY_SURFACE_LAYER(f.JR);
  f.FISH_DIRECTION = f.FISH_SWIM_VELOCITY_X < 0.0 ? -1 : 1;
}

// Step 9: a fish in a removal cell marks its row with the day and code 3 and
// moves on. A fish that has left, in this sub-step or before, keeps the day
// and the code of how it left: it still lies in the cell it left from, and
// the last segment of the system may well be a removal cell.
void mark_removal_cell(Model& model) {
  auto& f = model.fishy;
  auto& g = model.global;
  if (f.REMOVAL_CELLS_SWITCH != Text<3>(" ON") || f.FISH_STATUS != 0.0) return;
  for (g.SEGMENT_INDEX = 1; g.SEGMENT_INDEX <= f.REMOVAL_CELL_COUNT; ++g.SEGMENT_INDEX) {
    const Int c = g.SEGMENT_INDEX;
    if (f.FIMP == f.REMOVAL_SEGMENT(c) && f.REMOVAL_TOP_LAYER(c) <= f.FKMP && f.FKMP <= f.REMOVAL_BOTTOM_LAYER(c)) {
      f.FISHES(f.FISH_NUMBER, FISH_EXIT_DAY) = g.JDAY;
      f.FISHES(f.FISH_NUMBER, FISH_EXIT_DAYS_FROM_DELAY) = g.JDAY - f.DELAYDATE;
      f.FISHES(f.FISH_NUMBER, FISH_EXIT_CODE) = EXIT_REMOVAL_CELL;
      break;
    }
  }
}

}  // namespace

void move_fish(Model& model, Int fn) {
  auto& f = model.fishy;
  load_fish(f, fn);                   // 1
  if (f.FISH_STATUS == 0.0) {         // 2. a fish that has left is not moved
    sense(model);                     // 3
    return_to_active_segment(model);  // its segment may have fallen dry since its last sub-step
    sample_fish_fields(model);        // 4
    lateral_flow_velocity(model);
    if (f.PARTICLE_ONLY_TRANSPORT) {  // 5
      particle_step(model);
    } else {
      behaviour_step(model);
    }
    if (f.FISH_SUB_STEP == f.NDT) {  // 6. the samplers, on the last sub-step of the call
      if (f.GILLNETS_ON) gillnet_test(model);
      if (f.SURVEYS_ON) survey_test(model);
    }
    if (!f.PARTICLE_ONLY_TRANSPORT && f.SCHOOLING_BEHAVIOR) school_fish(model);  // 7
    update_fish_location(model);  // 8
  }
  mark_removal_cell(model);  // 9, for a fish in the system
  FINDNEWBR(model);          // 10
  store_fish(f, fn);         // 11
}

}  // namespace q5
