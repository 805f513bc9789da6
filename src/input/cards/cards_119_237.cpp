/*
 * Passes one reader through the seven group readers in file order, then closes the unit.
 */
#include "input/cards/cards_119_237.hpp"

#include "io/card_reader.hpp"
#include "input/cards/card_groups_119_237.hpp"
#include "state/model.hpp"

namespace q5 {

void read_cards_119_237(Model& model) {
  const int unit = model.global.CONTROL_FILE_UNIT;
  io::CardReader cards(model.units.text(unit));
  // The groups share the reader's position, so a line too many or too few in one shifts every card
  // after it.
  read_wq_switch_cards(model, cards);
  read_initial_concentration_cards(model, cards);
  read_light_generic_solids_cards(model, cards);
  read_algae_epiphyton_cards(model, cards);
  read_zooplankton_macrophyte_cards(model, cards);
  read_organic_nutrient_oxygen_cards(model, cards);
  read_file_name_cards(model, cards);
  // Lines after card #237 are never read.
  model.units.close(unit);
}

}  // namespace q5
