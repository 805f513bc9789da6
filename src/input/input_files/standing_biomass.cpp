/*
 * Fills the labile and refractory arrays from fixed-column lines by running one block reader twice
 * over the same open file. The reader keeps its position between the calls, so the second block
 * starts right after the first one's last water body. A missing file ends the work before any unit
 * is used.
 */
#include "input/input_files/standing_biomass.hpp"

#include <string>

#include "io/card_reader.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// One line per water body: word, output word, initial amount, decay rate.
void read_stock(io::CardReader& cards, Int water_bodies, const std::string& stock, Array<Word, 1>& word,
                Array<Word, 1>& output_word, Array<Real, 1>& initial, Array<Real, 1>& decay_rate) {
  // Set before the header lines are skipped, so a failure there names the stock without a water
  // body.
  cards.set_place(stock + " stock");
  cards.skip_lines(2);
  for (Int jw = 1; jw <= water_bodies; ++jw) {
    cards.set_place(stock + " stock, water body " + std::to_string(jw));
    cards.next_line();
    // Fields start eight columns apart: 9, 17, 25 and 33.
    word(jw) = cards.word_field(9);
    output_word(jw) = cards.word_field(17);
    initial(jw) = cards.real_field(25);
    decay_rate(jw) = cards.real_field(33);
  }
}

}  // namespace

void read_standing_biomass_file(Model& model) {
  static const std::string file_name = "q5_turven.npt";
  auto& g = model.global;
  auto& k = model.kinetic;

  k.STANDING_BIOMASS_FILE_PRESENT = false;
  k.STANDING_BIOMASS_FILE_PRESENT = io::Units::exists(file_name);
  if (!k.STANDING_BIOMASS_FILE_PRESENT) return;

  // Closed again before the next unit is handed out: the counter stays.
  const int unit = g.NEXT_FILE_UNIT;
  io::CardReader cards(model.units.open_text(unit, file_name, io::Status::Old));
  read_stock(cards, g.WATER_BODY_COUNT, "labile", k.LABILE_BIOMASS_WORD, k.LABILE_BIOMASS_OUTPUT_WORD,
             k.INITIAL_LABILE_BIOMASS, k.LABILE_STANDING_BIOMASS_DECAY_RATE);
  read_stock(cards, g.WATER_BODY_COUNT, "refractory", k.REFRACTORY_BIOMASS_WORD, k.REFRACTORY_BIOMASS_OUTPUT_WORD,
             k.INITIAL_REFRACTORY_BIOMASS, k.REFRACTORY_STANDING_BIOMASS_DECAY_RATE);
  model.units.close(unit);
}

}  // namespace q5
