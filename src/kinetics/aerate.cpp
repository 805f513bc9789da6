/*
 * Sets up and releases the aeration record; between the two, the existing AERATION_CELL_MULTIPLIER
 * is what tells the oxygen source, diffusivity and output steps to act.
 */
#include "kinetics/aerate.hpp"

#include "kinetics/aerate_input.hpp"
#include "kinetics/aerate_output.hpp"
#include "state/model.hpp"

namespace q5 {

bool aeration_active(const Model& model) {
  return model.global.AERATION_SWITCH == "      ON" && model.logicc.DISSOLVED_OXYGEN_ON;
}

void AERATE(Model& model) {
  auto& a = model.aeration_work;
  const auto& g = model.global;
  a.AERATION_CELL_MULTIPLIER.create(g.LAYER_COUNT, g.SEGMENT_COUNT);
  a.AERATION_CELL_MULTIPLIER.fill(1.0);
  // Reading comes first: it supplies the output file's name and count, and closes the unit the
  // output file then takes.
  read_aeration_input(model);
  open_aeration_output(model);
}

void DEALLOCATE_AERATE(Model& model) {
  auto& a = model.aeration_work;
  a.for_each_array([](auto& array) {
    if (array.created()) array.release();
  });
  a.AERATION_INPUT_COUNT = 0;
  model.units.close(AerationWork::AERATION_FILE_UNIT);
}

}  // namespace q5
