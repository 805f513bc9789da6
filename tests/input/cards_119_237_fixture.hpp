// Test fixture of cards #119-#237: a model sized from the dimensions of a
// ControlFile and a control file that holds only these cards.
#pragma once

#include <string>

#include "io/units.hpp"
#include "input/cards/cards_119_237.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "support/control_file_writer.hpp"

namespace q5::testing {

// Sets the counts of cards #2-#5 from `d`, lays out the constituents and
// creates every shared array, as the control input does before card #6.
inline void size_model(Model& m, const Dimensions& d) {
  auto& g = m.global;
  g.WATER_BODY_COUNT = d.water_bodies, g.BRANCH_COUNT = d.branches, g.SEGMENT_COUNT = d.segments;
  g.LAYER_COUNT = d.layers, g.TRIBUTARY_COUNT = d.tributaries, g.STRUCTURE_COUNT = d.structures;
  g.INTERNAL_WEIR_COUNT = d.internal_weirs, g.WITHDRAWAL_COUNT = d.withdrawals, g.GATE_COUNT = d.gates;
  g.SPILLWAY_COUNT = d.spillways, g.PIPE_COUNT = d.pipes, g.PUMP_COUNT = d.pumps;
  g.GENERIC_CONSTITUENT_COUNT = d.generics, g.SUSPENDED_SOLIDS_COUNT = d.suspended_solids;
  g.ALGAL_GROUP_COUNT = d.algae, g.EPIPHYTON_GROUP_COUNT = d.epiphyton, g.CBOD_GROUP_COUNT = d.cbod;
  g.MACROPHYTE_GROUP_COUNT = d.macrophytes, g.ZOOPLANKTON_GROUP_COUNT = d.zooplankton;
  g.DATE_LIST_CAPACITY = d.date_capacity;
  lay_out_constituents(m);
  create_shared_arrays(m);
}

// The text of cards #119-#237 alone.
inline std::string cards_119_237_text(const ControlFile& control) {
  CardText out;
  write_cards_119_237(out, control);
  return out.str();
}

// Writes `text` as "q5_con.npt" in the working directory, opens it on the
// control-file unit and reads cards #119-#237 from its first line.
inline void read_cards_from(Model& m, const std::string& text) {
  write_text_file("q5_con.npt", text);
  m.units.open_text(m.global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  read_cards_119_237(m);
}

}  // namespace q5::testing
