/*
 * Places card numbers in messages, turns field numbers into columns, and stops on counts or
 * segment numbers that exceed their arrays. A reader calls begin_card before it reads a card's
 * data lines; the field functions then look only at the line read last. The checks keep no state
 * and report through cards.fail.
 */
#include "state/cards/card_fields_6_118.hpp"

namespace q5::control_cards {

void begin_card(io::CardReader& cards, int card) {
  // The card is named before its headings are skipped, so a failure in those two lines already
  // carries this number.
  cards.set_place("card #" + std::to_string(card));
  cards.skip_lines(2);
}

Int int_at(const io::CardReader& cards, int field) { return cards.int_field(field_column(field)); }
Real real_at(const io::CardReader& cards, int field) { return cards.real_field(field_column(field)); }
Word word_at(const io::CardReader& cards, int field) { return cards.word_field(field_column(field)); }

void check_date_count(const io::CardReader& cards, const std::string& item, int count, int capacity) {
  // Equality fails too: with a capacity of 100, 99 dates pass and 100 do not.
  if (count >= capacity) {
    cards.fail(item, "a date count below DATE_LIST_CAPACITY = " + std::to_string(capacity) +
                         " of card #5 (every date list keeps one entry beyond its last date)",
               std::to_string(count));
  }
}

void check_count_at_most(const io::CardReader& cards, const std::string& item, int count, int limit,
                         const std::string& limit_name) {
  // The limit itself passes, as does a negative count.
  if (count > limit) {
    cards.fail(item, "a count of at most " + limit_name + " = " + std::to_string(limit), std::to_string(count));
  }
}

void check_segment(const io::CardReader& cards, const std::string& item, int segment, int segment_count,
                   int first) {
  if (segment < first || segment > segment_count) {
    cards.fail(item, "a segment number from " + std::to_string(first) + " to SEGMENT_COUNT = " +
                         std::to_string(segment_count),
               std::to_string(segment));
  }
}

void check_segments(const io::CardReader& cards, const std::string& item, const std::vector<int>& segments,
                    int segment_count, int first) {
  for (std::size_t n = 0; n < segments.size(); ++n) {
    // Values are numbered from 1 in the message, and an empty list passes.
    check_segment(cards, item + " value " + std::to_string(n + 1), segments[n], segment_count, first);
  }
}

std::string of_item(const std::string& name, const char* kind, int index) {
  return name + " of " + kind + " " + std::to_string(index);
}

}  // namespace q5::control_cards
