// Cards #127-#138: six tables of one row per constituent, in constituent
// order: initial concentrations and output words per water body, and the
// switches of the concentration files of branch inflows, tributaries,
// distributed tributaries and precipitation.
#include "input/cards/card_groups_119_237.hpp"
#include "input/cards/card_fields.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using cards::begin_card;
using cards::continue_card;

// A table of words: heading card `heading_card`, then on card
// `heading_card` + 1 one row of `columns` words per constituent into
// table(JC, 1..columns). A row with no words still takes its line.
void read_word_table(io::CardReader& cards, int heading_card, int constituents, const Span<Word, 2>& table,
                     int columns) {
  begin_card(cards, heading_card);
  continue_card(cards, heading_card + 1);
  for (int JC = 1; JC <= constituents; ++JC) {
    const auto row = cards::word_row(cards, columns);
    for (int n = 1; n <= columns; ++n) table(JC, n) = row[n - 1];
  }
}

}  // namespace

void read_initial_concentration_cards(Model& model, io::CardReader& cards) {
  const auto& g = model.global;
  const int NCT = g.CONSTITUENT_COUNT;
  const int NWB = g.WATER_BODY_COUNT;
  auto& INITIAL_CONCENTRATION = model.kinetic.INITIAL_CONCENTRATION;  // g/m3 (pH where TIC is given as pH)

  // #127, #128: initial value per water body: 0 or more uniform, exactly -1
  // the vertical profile, below -1 the longitudinal profile.
  begin_card(cards, 127);
  continue_card(cards, 128);
  for (int JC = 1; JC <= NCT; ++JC) {
    const auto row = cards::real_row(cards, NWB);
    for (int JW = 1; JW <= NWB; ++JW) INITIAL_CONCENTRATION(JC, JW) = row[JW - 1];
  }

  read_word_table(cards, 129, NCT, model.logicc.CONSTITUENT_OUTPUT_WORD, NWB);
  read_word_table(cards, 131, NCT, model.tvdc.INFLOW_CONSTITUENT_SWITCH, g.BRANCH_COUNT);
  read_word_table(cards, 133, NCT, model.tvdc.TRIBUTARY_CONSTITUENT_SWITCH, g.TRIBUTARY_COUNT);
  read_word_table(cards, 135, NCT, model.tvdc.DISTRIBUTED_TRIBUTARY_CONSTITUENT_SWITCH, g.BRANCH_COUNT);
  read_word_table(cards, 137, NCT, model.tvdc.PRECIPITATION_CONSTITUENT_SWITCH, g.BRANCH_COUNT);
}

}  // namespace q5
