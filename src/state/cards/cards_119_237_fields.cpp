/*
 * Reads single fields, columns of reals and rows of values through the card reader, using one
 * 8-column layout. begin_card or continue_card sets the card named in messages before lines are
 * read, and read_real_columns builds on begin_card and real_at to fill several arrays in step.
 */
#include "state/cards/cards_119_237_fields.hpp"

#include "io/input_error.hpp"

namespace q5::cards {

void begin_card(io::CardReader& cards, int card) {
  continue_card(cards, card);
  cards.skip_lines(2);
}

void continue_card(io::CardReader& cards, int card) { cards.set_place("card #" + std::to_string(card)); }

Real real_at(const io::CardReader& cards, int field, int implied_decimals) {
  return cards.real_field(field_column(field), FIELD_WIDTH, implied_decimals);
}

Word word_at(const io::CardReader& cards, int field) { return cards.word_field(field_column(field)); }

Int integer_at(const io::CardReader& cards, int field, const char* name) {
  try {
    return cards.int_field(field_column(field), FIELD_WIDTH);
  } catch (const InputError& e) {
    InputErrorInfo info = e.info();
    info.field = "field " + std::to_string(field) + " (" + name + "), " + info.field;
    throw InputError(info);
  }
}

void read_real_columns(io::CardReader& cards, int card, int count,
                       std::initializer_list<const Span<Real, 1>*> targets) {
  begin_card(cards, card);
  read_item_lines(cards, count, [&](int item) {
    // The field number restarts at 1 on each line, so the order of targets must match the order of
    // fields.
    int field = 1;
    for (const Span<Real, 1>* target : targets) (*target)(item) = real_at(cards, field++);
  });
}

std::vector<Real> real_row(io::CardReader& cards, int count, int per_line) {
  io::ListLayout layout;
  layout.fields_per_line = per_line;
  return cards.real_list(count, layout);
}

std::vector<Word> word_row(io::CardReader& cards, int count, int per_line) {
  io::ListLayout layout;
  layout.fields_per_line = per_line;
  return cards.word_list(count, layout);
}

std::vector<Word> word_row_after_name(io::CardReader& cards, int count) {
  io::ListLayout layout;
  // Without this the list would start on a new line and miss the values beside the name.
  layout.start_on_current_line = true;
  return cards.word_list(count, layout);
}

}  // namespace q5::cards
