// Field and line layout shared by the readers of cards #119-#237.
//
// A data line ignores columns 1-8 (a label) and holds 8-column fields from
// column 9: field n stands in columns 8n+1 to 8n+8. Names of constituents,
// derived constituents and fluxes are taken from columns 1-8 instead.
// A card of one line per item still holds one (skipped) line when it has no
// items; a row of values starts on a new line, fills `per_line` fields a line
// and still takes one line when it has no values.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "io/card_reader.hpp"
#include "state/array.hpp"
#include "state/text.hpp"

namespace q5::cards {

// First column of data field n (1-based).
constexpr int field_column(int n) { return 1 + 8 * n; }
// The name that some cards hold in the columns other cards ignore.
constexpr int NAME_COLUMN = 1;
constexpr int FIELD_WIDTH = 8;
constexpr int VALUES_PER_LINE = 9;

// Names card `card` in every later message and skips its two heading lines.
void begin_card(io::CardReader& cards, int card);
// Names card `card`, which has no heading lines of its own.
void continue_card(io::CardReader& cards, int card);

// Fields of the line read last.
Real real_at(const io::CardReader& cards, int field, int implied_decimals = 0);
Word word_at(const io::CardReader& cards, int field);
// An integer field; a point, a letter or another character is an input error
// that names the field by `name` as well as by its columns.
Int integer_at(const io::CardReader& cards, int field, const char* name);

// A row of `count` values from column 9 on a new line, continued on further
// lines of the same layout.
std::vector<Real> real_row(io::CardReader& cards, int count, int per_line = VALUES_PER_LINE);
std::vector<Word> word_row(io::CardReader& cards, int count, int per_line = VALUES_PER_LINE);
// The same row continued from field 1 of the line read last (after a name in
// columns 1-8): the first line holds up to nine values, further lines as above.
std::vector<Word> word_row_after_name(io::CardReader& cards, int count);

// Reads one data line for each item 1..count and hands its number to
// `read_item`; with no item the card's one line is read and skipped.
template <class ReadItem>
void read_item_lines(io::CardReader& cards, int count, ReadItem&& read_item) {
  if (count <= 0) {
    cards.next_line();
    return;
  }
  for (int item = 1; item <= count; ++item) {
    cards.next_line();
    read_item(item);
  }
}

// Card `card` (two heading lines, then one line per item 1..count) whose
// fields 1, 2, ... are reals that go to targets[0](item), targets[1](item), ...
void read_real_columns(io::CardReader& cards, int card, int count,
                       std::initializer_list<const Span<Real, 1>*> targets);

// A table of one row per group: card `first_card` holds the two heading lines
// and the row of group 1, card `first_card` + 1 the rows of groups 2..groups
// without heading lines, so it takes no line at all with one group.
template <class ReadRow>
void read_group_rows(io::CardReader& cards, int first_card, int groups, ReadRow&& read_row) {
  begin_card(cards, first_card);
  read_row(1);
  continue_card(cards, first_card + 1);
  for (int group = 2; group <= groups; ++group) read_row(group);
}

}  // namespace q5::cards
