#include "io/card_reader.hpp"
#include "input/cards/card_fields.hpp"
#include "input/cards/card_groups_6_118.hpp"
#include "state/model.hpp"

namespace q5 {

using namespace cards;

// Cards #50-#63: internal weirs (segment and blocked layer range), lateral
// withdrawals (interpolation, segment, centre-line elevation in m, layer
// limits), tributaries (placement, interpolation, segment, " SPECIFY" range in
// m) and the distributed-tributary word of each branch. Each card is one list
// of one value per item. The lists fill entries 1..count; the slots beyond
// belong to the gates, spillways, pipes and pumps, whose placement words are
// blank (they place their flow by their own words). The segments are checked
// against the grid.
void read_weir_withdrawal_tributary_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  STRUCTURES& s = model.structures;
  const int weirs = list_length(g.INTERNAL_WEIR_COUNT);
  const int withdrawals = list_length(g.WITHDRAWAL_COUNT);
  const int tributaries = list_length(g.TRIBUTARY_COUNT);

  begin_card(cards, 50);
  const auto weir_segments = cards.int_list(weirs);
  check_segments(cards, "INTERNAL_WEIR_SEGMENT", weir_segments, g.SEGMENT_COUNT);
  store(s.INTERNAL_WEIR_SEGMENT, weir_segments);
  begin_card(cards, 51);
  store(s.INTERNAL_WEIR_TOP_INPUT, cards.real_list(weirs));
  begin_card(cards, 52);
  store(s.INTERNAL_WEIR_BOTTOM_INPUT, cards.real_list(weirs));

  begin_card(cards, 53);
  store(s.WITHDRAWAL_INTERPOLATION_WORD, cards.word_list(withdrawals));
  begin_card(cards, 54);
  const auto withdrawal_segments = cards.int_list(withdrawals);
  check_segments(cards, "WITHDRAWAL_SEGMENT", withdrawal_segments, g.SEGMENT_COUNT);
  store(s.WITHDRAWAL_SEGMENT, withdrawal_segments);
  begin_card(cards, 55);
  store(s.WITHDRAWAL_ELEVATION, cards.real_list(withdrawals));
  begin_card(cards, 56);
  store(s.WITHDRAWAL_TOP_LAYER, cards.int_list(withdrawals));
  begin_card(cards, 57);
  store(s.WITHDRAWAL_BOTTOM_LAYER, cards.int_list(withdrawals));

  s.TRIBUTARY_PLACEMENT_WORD.fill(Word());
  begin_card(cards, 58);
  store(s.TRIBUTARY_PLACEMENT_WORD, cards.word_list(tributaries));
  begin_card(cards, 59);
  store(s.TRIBUTARY_INTERPOLATION_WORD, cards.word_list(tributaries));
  begin_card(cards, 60);
  const auto tributary_segments = cards.int_list(tributaries);
  check_segments(cards, "ITR", tributary_segments, g.SEGMENT_COUNT);
  store(s.ITR, tributary_segments);
  begin_card(cards, 61);
  store(s.TRIBUTARY_TOP_ELEVATION, cards.real_list(tributaries));
  begin_card(cards, 62);
  store(s.TRIBUTARY_BOTTOM_ELEVATION, cards.real_list(tributaries));

  auto& distributed = model.tvdc.DISTRIBUTED_TRIBUTARY_WORD;
  begin_card(cards, 63);
  read_item_lines(cards, g.BRANCH_COUNT, [&](int jb) { distributed(jb) = word_at(cards, 1); });
}

}  // namespace q5
