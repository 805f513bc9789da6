// The seven card groups of cards #119-#237, read in this order by
// read_cards_119_237; each reads its cards from the line after the previous
// group's last line.
#pragma once

namespace q5 {
class Model;
namespace io {
class CardReader;
}

// #119-#126: master water-quality switch, update interval, constituent names
// and switches, derived-constituent and kinetic-flux tables.
void read_wq_switch_cards(Model& model, io::CardReader& cards);
// #127-#138: initial concentrations, output words, inflow constituent switches.
void read_initial_concentration_cards(Model& model, io::CardReader& cards);
// #139-#144: light extinction, generic constituents, suspended solids.
void read_light_generic_solids_cards(Model& model, io::CardReader& cards);
// #145-#157: algal and epiphyton coefficients.
void read_algae_epiphyton_cards(Model& model, io::CardReader& cards);
// #158-#176: zooplankton and macrophyte coefficients.
void read_zooplankton_macrophyte_cards(Model& model, io::CardReader& cards);
// #177-#200: organic matter, CBOD, nutrients, oxygen, sediment, reaeration.
void read_organic_nutrient_oxygen_cards(Model& model, io::CardReader& cards);
// #201-#237: file names.
void read_file_name_cards(Model& model, io::CardReader& cards);

}  // namespace q5
