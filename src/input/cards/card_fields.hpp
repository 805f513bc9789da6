// Field layout, list storage and count checks shared by the readers of the
// control-file cards.
//
// A data line ignores columns 1-8 (a label) and holds 8-column fields from
// column 9: field n stands in columns 8n+1 to 8n+8 (field 10, columns 81-88,
// on the pipe, gate and pump lines). Names of constituents, derived
// constituents and fluxes are taken from columns 1-8 instead. A card of one
// line per item still holds one (ignored) line when it has no items; a list
// starts on a new line, fills `per_line` fields a line (nine unless a card
// says otherwise) and still takes one line when it has no values.
//
// Every count that indexes an array is checked when its card is read: a count
// beyond the extent it fills would write past the end of that array.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "io/card_reader.hpp"
#include "core/array.hpp"
#include "core/text.hpp"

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
Int int_at(const io::CardReader& cards, int field);
Real real_at(const io::CardReader& cards, int field, int implied_decimals = 0);
Word word_at(const io::CardReader& cards, int field);
// An integer field; a point, a letter or another character is an input error
// that names the field by `name` as well as by its columns.
Int integer_at(const io::CardReader& cards, int field, const char* name);

// A coefficient that is a divisor: a value of 0 or less is an input error
// naming field `field` (`name`) of item `group` of kind `kind` and its
// columns, with `expected` as what was wanted.
void check_positive(const io::CardReader& cards, int field, const char* name, const char* kind, int group, Real value,
                    const char* expected);

// A coefficient whose sign no structure gives (a discharge coefficient, a
// pipe's roughness or loss coefficient): a negative value is an input error
// naming field `field` (`name`) of item `item` of kind `kind` and its columns.
void check_not_negative(const io::CardReader& cards, int field, const char* name, const char* kind, int item,
                        Real value, const char* expected);

// A share of the short wave (absorbed at the surface, kept at the bottom):
// a value outside 0..1 would create or destroy heat. The error names field
// `field` (`name`) of item `item` of kind `kind` and its columns.
void check_fraction(const io::CardReader& cards, int field, const char* name, const char* kind, int item, Real value);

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

// A row of `count` values from column 9 on a new line, continued on further
// lines of the same layout.
std::vector<Real> real_row(io::CardReader& cards, int count, int per_line = VALUES_PER_LINE);
std::vector<Word> word_row(io::CardReader& cards, int count, int per_line = VALUES_PER_LINE);
// The same row continued from field 1 of the line read last (after a name in
// columns 1-8): the first line holds up to nine values, further lines as above.
std::vector<Word> word_row_after_name(io::CardReader& cards, int count);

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
// Every interval of a frequency list is above 0 days.
void check_positive_frequencies(const io::CardReader& cards, const std::string& item,
                                const std::vector<double>& frequencies);
// A list of days (a schedule or output dates, read last, nine a line from
// column 9) in time order: a day before the one listed before it would never
// be reached, as the schedules look one entry ahead. Equal days are allowed.
// The error names the value's line and columns.
void check_dates_in_order(const io::CardReader& cards, const std::string& item, const std::vector<double>& days);
// count <= limit, where `limit_name` says which extent bounds it.
void check_count_at_most(const io::CardReader& cards, const std::string& item, int count, int limit,
                         const std::string& limit_name);
// Every value of a segment list lies in first..SEGMENT_COUNT (first is 1, or 0
// where 0 means that the flow leaves the grid).
void check_segments(const io::CardReader& cards, const std::string& item, const std::vector<int>& segments,
                    int segment_count, int first = 1);
void check_segment(const io::CardReader& cards, const std::string& item, int segment, int segment_count,
                   int first = 1);
// Every segment of an output list lies in a branch, US(jb)..DS(jb) of one of
// branches 1..branch_count: the writers look up its water body and surface
// layer, which a segment outside every branch does not have.
void check_segments_in_branches(const io::CardReader& cards, const std::string& item,
                                const std::vector<int>& segments, const Span<Int, 1>& us, const Span<Int, 1>& ds,
                                int branch_count);
// A depth -k of an output location names layer k, which must lie in the grid
// (1..layer_count); 0 or more is a depth below the surface.
void check_location_depths(const io::CardReader& cards, const std::string& item, const std::vector<double>& depths,
                           int layer_count);

// A limb of a temperature rate multiplier (two temperatures and the
// multipliers there) must give a finite multiplier at every temperature:
// distinct temperatures and multipliers strictly between 0 and 1. Otherwise
// every rate it scales would turn infinite or NaN without a word, so the card
// is refused, naming `item` ("rising limb of algal group 2").
void check_rate_curve(const io::CardReader& cards, const std::string& item, Real ta, Real tb, Real ka, Real kb);
// The same for the curves of items 1..count of arrays read by one card.
void check_rate_curves(const io::CardReader& cards, const char* kind, int count, const Span<Real, 1>& ta,
                       const Span<Real, 1>& tb, const Span<Real, 1>& ka, const Span<Real, 1>& kb);

// The temperature rate multiplier of the groups of one kind: the rising limb
// T1, T2 (deg C) with the multipliers K1, K2 there, the falling limb T3, T4
// with K3, K4.
struct RateCurveArrays {
  const Span<Real, 1>& T1;
  const Span<Real, 1>& T2;
  const Span<Real, 1>& T3;
  const Span<Real, 1>& T4;
  const Span<Real, 1>& K1;
  const Span<Real, 1>& K2;
  const Span<Real, 1>& K3;
  const Span<Real, 1>& K4;
};

// Card `card`: two heading lines, then one line per group 1..count with
// T1..T4 then K1..K4 in fields 1-8. Groups 1..checked (those whose rates the
// kinetics will scale) have both limbs checked as their line is read, named
// "rising limb of <kind> n" and "falling limb of <kind> n".
void read_rate_curve_card(io::CardReader& cards, int card, int count, const RateCurveArrays& curve, const char* kind,
                          int checked);

// Cards first_card .. first_card + 5: three tables of one row per group
// 1..groups over the water bodies (read_group_rows), holding the group's
// switch word, its output word and its initial value in each water body.
void read_group_water_body_tables(io::CardReader& cards, int first_card, int groups, int water_bodies,
                                  const Span<Word, 2>& switch_word, const Span<Word, 2>& output_word,
                                  const Span<Real, 2>& initial);

// The item names of a message: "NAME of water body 2", "NAME of branch 3".
std::string of_item(const std::string& name, const char* kind, int index);

}  // namespace q5::cards
