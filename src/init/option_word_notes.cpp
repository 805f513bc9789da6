/*
 * Compares the choice words of the control cards with the words their fields list and hands those
 * that match none to warn_unlisted_words, with the default they select. Each Choice constant
 * describes one field, note tests one word against it, and per_item gathers the findings of one
 * item so that they stay together under one card label. The run, water-body, structure and
 * constituent steps run one after another in ascending card order. The option words are only read
 * here; turning them into flags is the work of option_flags.cpp.
 */
#include "init/option_word_notes.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

const char* const CONTROL_FILE = "q5_con.npt";

// ON, OFF and DOWN repeat the spellings that set_option_flags matches, leading blanks included. A
// keyword changed there but not here would be noted as selecting the default although it sets its
// flag.
constexpr std::string_view ON = "      ON";
constexpr std::string_view OFF = "     OFF";
constexpr std::string_view DOWN = "    DOWN";
constexpr std::string_view BY_DENSITY = " DENSITY";
constexpr std::string_view BETWEEN_ELEVATIONS = " SPECIFY";

// A choice field: its name in the line, its listed words, and what any other
// word selects.
struct Choice {
  const char* field;
  // Refers to an array that lives as long as the Choice only because the constants below are
  // initialized directly with braces. A list assigned to a Choice later would point to an array
  // that is already gone.
  std::initializer_list<std::string_view> listed;
  const char* selects;
};

const Choice SELECTIVE_MODE{"selective-withdrawal word", {ON, "    MERO", OFF}, "no selective withdrawal is used"};
const Choice STEP_INTERPOLATION{"step interpolation word", {ON, OFF},
                                "the largest step and the step fraction change in steps at the schedule days"};
// Only "    TRAP" has an effect on the layer shape, so a word that tries to name the default, such
// as "    RECT", is unlisted too and gets a line saying that the layers are rectangular.
const Choice LAYER_SHAPE{"layer shape word", {"    TRAP"}, "the layers are rectangular"};
// NO_WIND is set by OFF alone. ON is listed as well because it names the default openly and needs
// no note, while "      on" matches neither and is noted as leaving the wind on. The inflow,
// outflow and heat exchange words below follow the same pattern.
const Choice WIND{"wind word", {OFF, ON}, "the wind stays on"};
const Choice INFLOW{"inflow word", {OFF, ON}, "the inflows stay on"};
const Choice OUTFLOW{"outflow word", {OFF, ON}, "the outflows stay on"};
const Choice HEAT_EXCHANGE{"heat exchange word", {OFF, ON}, "the surface heat exchange stays on"};
const Choice HEAT_METHOD{"heat exchange method word", {"    TERM"}, "the equilibrium-temperature method is used"};
const Choice TRANSPORT{"transport scheme word", {"  UPWIND", "ULTIMATE"}, "the QUICKEST scheme without limiter is used"};
const Choice FRICTION{"friction type word", {"    MANN"}, "the friction values are Chezy coefficients"};
const Choice CLOSURE{"closure word",
                     {"     TKE", "    TKE1", "    NICK", "     RNG", "   PARAB", "     Q5N"},
                     "the default mixing length is used"};
const Choice TKE_SOLUTION{"k-epsilon solution word", {"     IMP"}, "k and epsilon are updated explicitly"};
const Choice SINK_TYPE{"sink type word", {"   POINT"}, "a line sink is used"};
const Choice POSITION{"position word", {DOWN}, "a lateral withdrawal from its upstream segment is used"};
const Choice PLACEMENT{"placement word", {BY_DENSITY, BETWEEN_ELEVATIONS}, "the whole water column receives the flow"};
const Choice CONSTITUENT{"switch", {ON, OFF}, "the constituent is not simulated"};
const Choice INORGANIC_CARBON{"switch", {ON, "      PH", OFF}, "the constituent is not simulated"};
const Choice GATE_SERIES{"series meaning word", {"    FLOW", "     ZGT"}, "the gate series gives the gate opening"};

// Appends an entry only for an unlisted word, so an empty list means that nothing was found. The
// text in of extends the field name where one item holds several words of the same field, as in
// "sink type word of outlet 2".
void note(std::vector<UnlistedWord>& found, const Word& word, const Choice& choice, const std::string& of = "") {
  if (unlisted_word(word, choice.listed)) found.push_back({choice.field + of, word, choice.selects});
}

// One line per item n = 1..count of a card: the unlisted words that
// words_of(n, found) gathers.
template <class F>
void per_item(Model& model, const std::string& card, const char* kind, int count, F words_of) {
  // The list is new for each item, which keeps the words of one water body out of the line of the
  // next. The label for item 2 of card #14 becomes "card #14, water body 2", and a count of 0
  // makes no call at all.
  for (int n = 1; n <= count; ++n) {
    std::vector<UnlistedWord> found;
    words_of(n, found);
    warn_unlisted_words(model, CONTROL_FILE, card + ", " + kind + " " + std::to_string(n), found);
  }
}

void note_run_cards(Model& model) {
  const auto& g = model.global;
  std::vector<UnlistedWord> found;
  note(found, g.SELECTIVE_WITHDRAWAL_MODE, SELECTIVE_MODE);
  warn_unlisted_words(model, CONTROL_FILE, "card #5", found);
  // The list is reused for card #7; without clearing it, an unlisted word of card #5 would be
  // reported again there.
  found.clear();
  note(found, model.main.TIMESTEP_INTERPOLATION, STEP_INTERPOLATION);
  warn_unlisted_words(model, CONTROL_FILE, "card #7", found);
}

void note_water_body_cards(Model& model) {
  const int bodies = model.global.WATER_BODY_COUNT;
  const auto& geomc = model.geomc;
  const auto& l = model.logicc;
  per_item(model, "card #14", "water body", bodies,
           [&](int jw, auto& found) { note(found, geomc.LAYER_SHAPE_WORD(jw), LAYER_SHAPE); });
  // Four words of one card share a list, so a water body with several unlisted words here is
  // handled by a single call.
  per_item(model, "card #16", "water body", bodies, [&](int jw, auto& found) {
    note(found, l.WIND_ACTIVE_WORD(jw), WIND);
    note(found, l.INFLOW_ACTIVE_WORD(jw), INFLOW);
    note(found, l.OUTFLOW_ACTIVE_WORD(jw), OUTFLOW);
    note(found, l.HEAT_EXCHANGE_ACTIVE_WORD(jw), HEAT_EXCHANGE);
  });
  per_item(model, "card #18", "water body", bodies,
           [&](int jw, auto& found) { note(found, model.surfhe.HEAT_EXCHANGE_METHOD_WORD(jw), HEAT_METHOD); });
  per_item(model, "card #20", "water body", bodies,
           [&](int jw, auto& found) { note(found, model.trans.TRANSPORT_SCHEME_WORD(jw), TRANSPORT); });
  per_item(model, "card #21", "water body", bodies,
           [&](int jw, auto& found) { note(found, geomc.FRICTION_TYPE_WORD(jw), FRICTION); });
  per_item(model, "card #22", "water body", bodies, [&](int jw, auto& found) {
    note(found, model.eddy.EDDY_VISCOSITY_OPTION(jw), CLOSURE);
    note(found, model.eddy.TKE_SOLUTION_OPTION(jw), TKE_SOLUTION);
  });
}

void note_structure_cards(Model& model) {
  const auto& g = model.global;
  const auto& st = model.structures;
  per_item(model, "cards #30-31", "branch", g.BRANCH_COUNT, [&](int jb, auto& found) {
    // A branch without outlets leaves the list empty. The outlet number goes into the field name
    // because the label names only the branch.
    for (int js = 1; js <= st.BRANCH_OUTLET_COUNT(jb); ++js)
      note(found, st.STRUCTURE_SINK_TYPE_INPUT(js, jb), SINK_TYPE, " of outlet " + std::to_string(js));
  });
  // the structures' own cards, then the cards of the sides that receive their flow
  struct Kind {
    const char* name;
    int count;
    int card;
    // A reference into the model's structure tables, as are the pointers in sides, so a Kind is
    // usable only while those tables exist.
    const Array<Word, 1>& position;
    std::vector<std::pair<int, const Array<Word, 1>*>> sides;
  };
  // Each row gives the card of the position words and then one card per receiving side. The pump
  // has a single placement card, the other kinds have an upstream and a downstream one.
  const Kind kinds[] = {
      {"pipe", g.PIPE_COUNT, 36, st.PIPE_POSITION_WORD,
       {{37, &st.PIPE_UPSTREAM_INFLOW_PLACEMENT}, {38, &st.PIPE_DOWNSTREAM_INFLOW_PLACEMENT}}},
      {"spillway", g.SPILLWAY_COUNT, 39, st.SPILLWAY_POSITION_WORD,
       {{40, &st.SPILLWAY_UPSTREAM_INFLOW_PLACEMENT}, {41, &st.SPILLWAY_DOWNSTREAM_INFLOW_PLACEMENT}}},
      {"gate", g.GATE_COUNT, 43, st.GATE_POSITION_WORD,
       {{45, &st.GATE_UPSTREAM_INFLOW_PLACEMENT}, {46, &st.GATE_DOWNSTREAM_INFLOW_PLACEMENT}}},
      {"pump", g.PUMP_COUNT, 48, st.PUMP_POSITION_WORD, {{49, &st.PUMP_INFLOW_PLACEMENT}}},
  };
  for (const Kind& kind : kinds) {
    per_item(model, "card #" + std::to_string(kind.card), kind.name, kind.count,
             [&](int n, auto& found) { note(found, kind.position(n), POSITION); });
    // Gates are recognized by their card number, so this test must follow a change of the 43 in
    // the table. Handling card #44 here puts it between the position card #43 and the placement
    // cards #45 and #46.
    if (kind.card == 43)
      per_item(model, "card #44", kind.name, kind.count,
               [&](int n, auto& found) { note(found, st.GATE_SCHEDULE_TYPE(n), GATE_SERIES); });
    for (const auto& [card, placement] : kind.sides)
      per_item(model, "card #" + std::to_string(card), kind.name, kind.count,
               [&](int n, auto& found) { note(found, (*placement)(n), PLACEMENT); });
  }
  per_item(model, "card #58", "tributary", g.TRIBUTARY_COUNT,
           [&](int jt, auto& found) { note(found, st.TRIBUTARY_PLACEMENT_WORD(jt), PLACEMENT); });
}

// Card #120: "      PH" is a switch of the inorganic carbon only.
void note_constituent_card(Model& model) {
  const auto& g = model.global;
  const auto& n = model.namesc;
  for (int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    std::vector<UnlistedWord> found;
    note(found, n.CONSTITUENT_SWITCH(jc), jc == g.TIC_CONSTITUENT_INDEX ? INORGANIC_CARBON : CONSTITUENT);
    std::string name(n.CONSTITUENT_CONTROL_NAME(jc).trimmed());
    // For a name of blanks only, the search returns npos and erase empties the string, so the
    // label ends in "()" rather than failing.
    name.erase(0, name.find_first_not_of(' '));  // names stand right-justified in their field
    warn_unlisted_words(model, CONTROL_FILE, "card #120, constituent " + std::to_string(jc) + " (" + name + ")", found);
  }
}

}  // namespace

void note_unlisted_option_words(Model& model) {
  note_run_cards(model);
  note_water_body_cards(model);
  note_structure_cards(model);
  note_constituent_card(model);
}

}  // namespace q5
