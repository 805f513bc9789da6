#include "io/card_reader.hpp"
#include "input/cards/card_fields.hpp"
#include "input/cards/card_groups_6_118.hpp"
#include "state/model.hpp"

namespace q5 {

using namespace cards;

namespace {

// A header card of its own, then one list per branch of that branch's outlet
// count of values into column JB of `table`, each list on a new line.
template <class T, class ReadList>
void read_per_branch_lists(Model& model, io::CardReader& cards, int header_card, const Span<T, 2>& table,
                           ReadList&& read_list) {
  const auto& outlets = model.structures.BRANCH_OUTLET_COUNT;
  begin_card(cards, header_card);
  cards.set_place("card #" + std::to_string(header_card + 1));
  for (int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) store_column(table, jb, read_list(list_length(outlets(jb))));
}

}  // namespace

// Cards #23-#35: the outlet structures at the downstream end of each branch:
// count and elevation option, then per structure the interpolation word, the
// layer limits of the withdrawal zone, the sink type, the centre-line
// elevation (m) and the width (m). Stored as read; the set-up copies them
// into the outlet tables.
void read_branch_outlet_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  STRUCTURES& s = model.structures;

  begin_card(cards, 23);
  read_item_lines(cards, g.BRANCH_COUNT, [&](int jb) {
    s.BRANCH_OUTLET_COUNT(jb) = int_at(cards, 1);
    s.DYNAMIC_STRUCTURE_ELEVATION_OPTION(jb) = word_at(cards, 2);
    check_count_at_most(cards, of_item("BRANCH_OUTLET_COUNT", "branch", jb), s.BRANCH_OUTLET_COUNT(jb),
                        g.STRUCTURE_COUNT, "STRUCTURE_COUNT");
  });

  const auto words = [&](int n) { return cards.word_list(n); };
  const auto ints = [&](int n) { return cards.int_list(n); };
  const auto reals = [&](int n) { return cards.real_list(n); };
  read_per_branch_lists(model, cards, 24, s.STRUCTURE_INTERPOLATION_WORD, words);
  read_per_branch_lists(model, cards, 26, s.STRUCTURE_TOP_LAYER_INPUT, ints);
  read_per_branch_lists(model, cards, 28, s.STRUCTURE_BOTTOM_LAYER_INPUT, ints);
  read_per_branch_lists(model, cards, 30, s.STRUCTURE_SINK_TYPE_INPUT, words);
  read_per_branch_lists(model, cards, 32, s.STRUCTURE_ELEVATION_INPUT, reals);
  read_per_branch_lists(model, cards, 34, s.STRUCTURE_WIDTH_INPUT, reals);
}

}  // namespace q5
