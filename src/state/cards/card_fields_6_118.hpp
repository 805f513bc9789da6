// Field layout, list storage and count checks shared by the readers of cards
// #6-#118 of the control file.
//
// A data line ignores columns 1-8 (a label) and holds 8-column fields from
// column 9: field n stands in columns 8n+1 to 8n+8 (field 10, columns 81-88,
// on the pipe, gate and pump lines). A card of one line per item still holds
// one (ignored) line when it has no items; a list starts on a new line, holds
// nine values a line and still takes one line when it has no values.
//
// Every count that indexes an array is checked when its card is read: a count
// beyond the extent it fills would write past the end of that array.
#pragma once

#include <string>
#include <vector>

#include "io/card_reader.hpp"
#include "state/array.hpp"
#include "state/text.hpp"

namespace q5::control_cards {

// First column of data field n (1-based).
constexpr int field_column(int n) { return 1 + 8 * n; }

// Names card `card` in every later message and skips its two heading lines.
void begin_card(io::CardReader& cards, int card);

// Fields of the line read last.
Int int_at(const io::CardReader& cards, int field);
Real real_at(const io::CardReader& cards, int field);
Word word_at(const io::CardReader& cards, int field);

// The number of values a count asks a list to read: a negative count reads
// none, as 0.
inline int list_length(int count) { return count < 0 ? 0 : count; }

// Reads one data line for each item 1..count and hands its number to
// `read_item`; with no item the card's one line is read and ignored.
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

// Entries 1..n of a list, or of column `column` of a table, from the values read.
template <class T, class V>
void store(const Span<T, 1>& target, const std::vector<V>& values) {
  for (std::size_t n = 0; n < values.size(); ++n) target(static_cast<int>(n) + 1) = static_cast<T>(values[n]);
}
template <class T, class V>
void store_column(const Span<T, 2>& target, int column, const std::vector<V>& values) {
  for (std::size_t n = 0; n < values.size(); ++n) target(static_cast<int>(n) + 1, column) = static_cast<T>(values[n]);
}

// Count checks; each failure is a q5::InputError naming the file, the line
// read last, the card and `item` ("SNAPSHOT_DATE_COUNT of water body 2") with
// the count found.
//
// A date count must stay below DATE_LIST_CAPACITY: the schedules look one
// entry beyond the current one, so every list keeps one entry past its last
// date (the set-up fills it with a day after the end of the run).
void check_date_count(const io::CardReader& cards, const std::string& item, int count, int capacity);
// count <= limit, where `limit_name` says which extent bounds it.
void check_count_at_most(const io::CardReader& cards, const std::string& item, int count, int limit,
                         const std::string& limit_name);
// Every value of a segment list lies in first..SEGMENT_COUNT (first is 1, or 0
// where 0 means that the flow leaves the grid).
void check_segments(const io::CardReader& cards, const std::string& item, const std::vector<int>& segments,
                    int segment_count, int first = 1);
void check_segment(const io::CardReader& cards, const std::string& item, int segment, int segment_count,
                   int first = 1);

// The item names of a message: "NAME of water body 2", "NAME of branch 3".
std::string of_item(const std::string& name, const char* kind, int index);

}  // namespace q5::control_cards
