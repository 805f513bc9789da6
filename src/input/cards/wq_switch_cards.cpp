// Cards #119-#126: the master water-quality switch and update interval, one
// name and switch per constituent, and the per-water-body output words of the
// derived constituents and the kinetic fluxes.
#include <array>
#include <string>

#include "input/cards/card_groups_119_237.hpp"
#include "input/cards/card_fields.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using cards::begin_card;
using cards::continue_card;

// Derived constituents 1-23 come from the control file; slot 24, the total
// dissolved gas in percent of saturation, is named and switched here.
constexpr int DERIVED_FROM_FILE = 23;
constexpr int TDG_DERIVED_SLOT = 24;
// The flux table of the control file covers the first 73 fluxes, whatever
// the total number of fluxes.
constexpr int FLUXES_FROM_FILE = 73;
// With ten water bodies or more a table group needs continuation lines; the
// control file numbers that form as a card of its own.
constexpr int WATER_BODIES_ON_ONE_LINE = 9;

// Short names of the gas, sediment-diagenesis and metal fluxes 121-139.
constexpr int FIRST_FIXED_FLUX = 121;
constexpr std::array<const char*, 19> FIXED_FLUX_NAMES = {
    "CO2GASX ", "DOH2S   ", "DOCH4   ", "H2SGASX ", "CH4GASX ", "H2SDK   ", "CH4DK   ",
    "SD_C_IN ", "SD_N_IN ", "SD_P_IN ", "DOSEDIA ", "Fe2D    ", "DOFe2   ", "SDINFeOOH",
    "SDINMnO2", "Mn2d    ", "DOMn2   ", "SEDD1   ", "SEDD2   "};

// #119: master word, limiting-factor output word and kinetics update interval.
// The end-of-step update takes the iteration count modulo the interval, so an
// interval below one step is refused here rather than dividing by zero later.
void read_master_switches(Model& model, io::CardReader& cards) {
  auto& g = model.global;
  begin_card(cards, 119);
  cards.next_line();
  g.CONSTITUENTS_WORD = cards::word_at(cards, 1);
  g.LIMITING_FACTOR_OUTPUT_WORD = cards::word_at(cards, 2);
  g.WQ_UPDATE_INTERVAL = cards::integer_at(cards, 3, "WQ_UPDATE_INTERVAL");
  if (g.WQ_UPDATE_INTERVAL < 1) {
    cards.fail("field 3 (WQ_UPDATE_INTERVAL), columns 25-32", "an update interval of at least 1 time step",
               std::to_string(g.WQ_UPDATE_INTERVAL));
  }
}

// #120: one line per constituent, in constituent order: name in columns 1-8,
// switch in columns 9-16.
void read_constituent_names(Model& model, io::CardReader& cards) {
  const auto& g = model.global;
  auto& CONSTITUENT_CONTROL_NAME = model.namesc.CONSTITUENT_CONTROL_NAME;
  auto& CONSTITUENT_SWITCH = model.namesc.CONSTITUENT_SWITCH;
  begin_card(cards, 120);
  for (int JC = 1; JC <= g.CONSTITUENT_COUNT; ++JC) {
    cards.next_line();
    CONSTITUENT_CONTROL_NAME(JC) = cards.word_field(cards::NAME_COLUMN);
    CONSTITUENT_SWITCH(JC) = cards::word_at(cards, 1);
  }
}

// A table of named groups: per group a name in columns 1-8 and one word per
// water body, nine to a line, on as many lines as the water bodies need.
template <class Store>
void read_named_table(io::CardReader& cards, int heading_card, int groups, int water_bodies, Store&& store) {
  begin_card(cards, heading_card);
  const int layout_card = water_bodies > WATER_BODIES_ON_ONE_LINE ? heading_card + 2 : heading_card + 1;
  continue_card(cards, layout_card);
  for (int group = 1; group <= groups; ++group) {
    cards.next_line();
    const Word name = cards.word_field(cards::NAME_COLUMN);
    store(group, name, cards::word_row_after_name(cards, water_bodies));
  }
}

// #121-#123: derived constituents 1-23; slot 24 (" TDG(%) ") is on for every
// water body until the closing step of the control input settles it.
void read_derived_constituents(Model& model, io::CardReader& cards) {
  const int NWB = model.global.WATER_BODY_COUNT;
  auto& DERIVED_CONSTITUENT_LABELS = model.namesc.DERIVED_CONSTITUENT_LABELS;
  auto& DERIVED_OUTPUT_WORD = model.logicc.DERIVED_OUTPUT_WORD;
  read_named_table(cards, 121, DERIVED_FROM_FILE, NWB, [&](int d, const Word& name, const std::vector<Word>& words) {
    DERIVED_CONSTITUENT_LABELS(d) = name;
    for (int JW = 1; JW <= NWB; ++JW) DERIVED_OUTPUT_WORD(d, JW) = words[JW - 1];
  });
  DERIVED_CONSTITUENT_LABELS(TDG_DERIVED_SLOT) = " TDG(%) ";
  for (int JW = 1; JW <= NWB; ++JW) DERIVED_OUTPUT_WORD(TDG_DERIVED_SLOT, JW) = "      ON";
}

// #124-#126: fluxes 1-73 from the file, 74-120 unnamed and off, 121-139 named
// here; the output set-up selects fluxes 121-139 without a word.
void read_kinetic_fluxes(Model& model, io::CardReader& cards) {
  const int NWB = model.global.WATER_BODY_COUNT;
  auto& KINETIC_FLUX_SHORT_NAME = model.namesc.KINETIC_FLUX_SHORT_NAME;
  auto& KINETIC_FLUX_OUTPUT_WORD = model.logicc.KINETIC_FLUX_OUTPUT_WORD;
  KINETIC_FLUX_SHORT_NAME.fill(Word());
  KINETIC_FLUX_OUTPUT_WORD.fill(Word());
  read_named_table(cards, 124, FLUXES_FROM_FILE, NWB, [&](int f, const Word& name, const std::vector<Word>& words) {
    KINETIC_FLUX_SHORT_NAME(f) = name;
    for (int JW = 1; JW <= NWB; ++JW) KINETIC_FLUX_OUTPUT_WORD(f, JW) = words[JW - 1];
  });
  // An eight-character slot keeps the first eight characters of a longer name.
  for (int n = 0; n < static_cast<int>(FIXED_FLUX_NAMES.size()); ++n) {
    KINETIC_FLUX_SHORT_NAME(FIRST_FIXED_FLUX + n) = FIXED_FLUX_NAMES[static_cast<std::size_t>(n)];
  }
}

}  // namespace

void read_wq_switch_cards(Model& model, io::CardReader& cards) {
  read_master_switches(model, cards);
  read_constituent_names(model, cards);
  read_derived_constituents(model, cards);
  read_kinetic_fluxes(model, cards);
}

}  // namespace q5
