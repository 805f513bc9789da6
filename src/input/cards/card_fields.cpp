/*
 * Turns fixed columns of control-file lines into values and refuses values that later code cannot
 * use. A card reader starts a card with begin_card or continue_card, advances line by line, and
 * picks fields with the `_at` functions or whole lists with the row functions. The checks then
 * test those values and report through the same CardReader, whose current place and line go into
 * the message. A check therefore has to run before the reader moves on to another line or card.
 */
#include "input/cards/card_fields.hpp"

#include <cmath>

#include "input/list_value_fault.hpp"
#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "state/rate_multipliers.hpp"

namespace q5::cards {

// The card is named before its headings are skipped, so a file that ends inside the headings is
// reported against this card and not the previous one.
void begin_card(io::CardReader& cards, int card) {
  continue_card(cards, card);
  cards.skip_lines(2);
}

void continue_card(io::CardReader& cards, int card) { cards.set_place("card #" + std::to_string(card)); }

// The columns in the message follow from the field number: field 3 starts at 1 + 8 * 3 = 25 and is
// reported as columns 25-32. `group` and `field` serve only the message, so they must match the
// place the value was read from.
void check_positive(const io::CardReader& cards, int field, const char* name, const char* kind, int group, Real value,
                    const char* expected) {
  // Written as a test for the good case, so a NaN, which fails every comparison, is refused along
  // with 0 and negative values.
  if (value > 0.0) return;
  const int first = field_column(field);
  cards.fail("field " + std::to_string(field) + " (" + name + ") of " + kind + " " + std::to_string(group) +
                 ", columns " + std::to_string(first) + "-" + std::to_string(first + FIELD_WIDTH - 1),
             expected, io::free_form_line({value}));
}

void check_not_negative(const io::CardReader& cards, int field, const char* name, const char* kind, int item,
                        Real value, const char* expected) {
  // Zero passes here, unlike in check_positive; a NaN does not.
  if (value >= 0.0) return;
  const int first = field_column(field);
  // substr(1) drops the first character of the formatted line, so that the value stands alone in
  // the message.
  cards.fail("field " + std::to_string(field) + " (" + name + ") of " + kind + " " + std::to_string(item) +
                 ", columns " + std::to_string(first) + "-" + std::to_string(first + FIELD_WIDTH - 1),
             expected, io::free_form_line({value}).substr(1));
}

void check_fraction(const io::CardReader& cards, int field, const char* name, const char* kind, int item, Real value) {
  // Both ends are allowed: 0 and 1 pass, 1.01 and NaN are refused.
  if (value >= 0.0 && value <= 1.0) return;
  const int first = field_column(field);
  cards.fail("field " + std::to_string(field) + " (" + name + ") of " + kind + " " + std::to_string(item) +
                 ", columns " + std::to_string(first) + "-" + std::to_string(first + FIELD_WIDTH - 1),
             "a fraction from 0 to 1", io::free_form_line({value}).substr(1));
}

Real real_at(const io::CardReader& cards, int field, int implied_decimals) {
  return cards.real_field(field_column(field), FIELD_WIDTH, implied_decimals);
}

Word word_at(const io::CardReader& cards, int field) { return cards.word_field(field_column(field)); }

// The reader knows only columns, so its error is caught, the field number and name are put in
// front of its field text, and a new InputError is thrown with the rest of the information
// unchanged.
Int integer_at(const io::CardReader& cards, int field, const char* name) {
  try {
    return cards.int_field(field_column(field), FIELD_WIDTH);
  } catch (const InputError& e) {
    InputErrorInfo info = e.info();
    info.field = "field " + std::to_string(field) + " (" + name + "), " + info.field;
    throw InputError(info);
  }
}

// The order of `targets` is the order of the fields: with three targets, item 2 fills entry 2 of
// each from fields 1, 2 and 3 of the second data line. Each target must hold at least `count`
// entries, as nothing is checked here.
void read_real_columns(io::CardReader& cards, int card, int count,
                       std::initializer_list<const Span<Real, 1>*> targets) {
  begin_card(cards, card);
  read_item_lines(cards, count, [&](int item) {
    // Restarts for each line, since the lambda runs once per item.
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

// Starting on the current line keeps the values that share a line with the name; a new line would
// skip them.
std::vector<Word> word_row_after_name(io::CardReader& cards, int count) {
  io::ListLayout layout;
  layout.start_on_current_line = true;
  return cards.word_list(count, layout);
}

Int int_at(const io::CardReader& cards, int field) { return cards.int_field(field_column(field)); }

// Equality is refused too: with a capacity of 10, 9 dates pass and 10 fail, which leaves entry 10
// for the one past the last date.
void check_date_count(const io::CardReader& cards, const std::string& item, int count, int capacity) {
  if (count >= capacity) {
    cards.fail(item, "a date count below DATE_LIST_CAPACITY = " + std::to_string(capacity) +
                         " of card #5 (every date list keeps one entry beyond its last date)",
               std::to_string(count));
  }
}

void check_positive_frequencies(const io::CardReader& cards, const std::string& item,
                                const std::vector<double>& frequencies) {
  for (std::size_t n = 0; n < frequencies.size(); ++n) {
    if (!(frequencies[n] > 0.0)) {
      cards.fail(item + " value " + std::to_string(n + 1), "an output interval above 0 days",
                 io::free_form_line({frequencies[n]}).substr(1));
    }
  }
}

// Compares neighbours with k as the 1-based position of the later one: for days 10, 5 the loop
// stops at k = 2 and reports 5 against 10. Lists of zero or one day pass.
void check_dates_in_order(const io::CardReader& cards, const std::string& item, const std::vector<double>& days) {
  const int n = static_cast<int>(days.size());
  for (int k = 2; k <= n; ++k) {
    const Real before = days[static_cast<std::size_t>(k - 2)];
    const Real day = days[static_cast<std::size_t>(k - 1)];
    if (day < before) {
      // The default layout is used to locate value k, so the list must have been read with that
      // layout and be the last thing read.
      fail_at_list_value(cards, io::ListLayout{}, k, n, item,
                         "a day not before " + io::free_form_line({before}).substr(1) + ", the day listed before it",
                         io::free_form_line({day}).substr(1));
    }
  }
}

// A count equal to the limit passes, and so does a negative one, which list_length later turns
// into an empty list.
void check_count_at_most(const io::CardReader& cards, const std::string& item, int count, int limit,
                         const std::string& limit_name) {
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

// Positions in the message are 1-based, so the first bad entry of the vector, index 0, is reported
// as value 1.
void check_segments(const io::CardReader& cards, const std::string& item, const std::vector<int>& segments,
                    int segment_count, int first) {
  for (std::size_t n = 0; n < segments.size(); ++n) {
    check_segment(cards, item + " value " + std::to_string(n + 1), segments[n], segment_count, first);
  }
}

// With branches 2..10 and 13..20, segment 11 is refused although it lies inside the grid, a case
// check_segment lets through. Both ends of a branch count as inside.
void check_segments_in_branches(const io::CardReader& cards, const std::string& item,
                                const std::vector<int>& segments, const Span<Int, 1>& us, const Span<Int, 1>& ds,
                                int branch_count) {
  for (std::size_t n = 0; n < segments.size(); ++n) {
    bool in_branch = false;
    for (int jb = 1; jb <= branch_count && !in_branch; ++jb) in_branch = us(jb) <= segments[n] && segments[n] <= ds(jb);
    if (!in_branch) {
      cards.fail(item + " value " + std::to_string(n + 1),
                 "a segment of a branch (from US to DS of one of the BRANCH_COUNT = " + std::to_string(branch_count) +
                     " branches)",
                 std::to_string(segments[n]));
    }
  }
}

// The fraction of a negative depth is cut off before the range test: with 30 layers, -2.7 counts
// as layer 2 and -30.9 as layer 30, while -0.5 becomes layer 0 and is refused.
void check_location_depths(const io::CardReader& cards, const std::string& item, const std::vector<double>& depths,
                           int layer_count) {
  for (std::size_t n = 0; n < depths.size(); ++n) {
    if (depths[n] >= 0.0) continue;
    const double layer = std::trunc(-depths[n]);
    if (layer < 1.0 || layer > layer_count) {
      cards.fail(item + " value " + std::to_string(n + 1),
                 "a depth of 0 m or more, or -k for a layer k from 1 to LAYER_COUNT = " + std::to_string(layer_count),
                 io::free_form_line({depths[n]}));
    }
  }
}

// The four values are shown together because a limb can fail through a pair, such as two equal
// temperatures, and not through one field.
void check_rate_curve(const io::CardReader& cards, const std::string& item, Real ta, Real tb, Real ka, Real kb) {
  if (rate_curve_is_defined(ta, tb, ka, kb)) return;
  cards.fail(item, "distinct temperatures and rate multipliers strictly between 0 and 1",
             "temperatures and multipliers" + io::free_form_line({ta, tb, ka, kb}));
}

void check_rate_curves(const io::CardReader& cards, const char* kind, int count, const Span<Real, 1>& ta,
                       const Span<Real, 1>& tb, const Span<Real, 1>& ka, const Span<Real, 1>& kb) {
  for (int item = 1; item <= count; ++item) {
    check_rate_curve(cards, of_item("rate multiplier curve", kind, item), ta(item), tb(item), ka(item), kb(item));
  }
}

// The field order is fixed: temperatures in 1-4, multipliers in 5-8. Values are stored before they
// are checked.
void read_rate_curve_card(io::CardReader& cards, int card, int count, const RateCurveArrays& curve, const char* kind,
                          int checked) {
  begin_card(cards, card);
  read_item_lines(cards, count, [&](int item) {
    curve.T1(item) = real_at(cards, 1);
    curve.T2(item) = real_at(cards, 2);
    curve.T3(item) = real_at(cards, 3);
    curve.T4(item) = real_at(cards, 4);
    curve.K1(item) = real_at(cards, 5);
    curve.K2(item) = real_at(cards, 6);
    curve.K3(item) = real_at(cards, 7);
    curve.K4(item) = real_at(cards, 8);
    // Leaves only the lambda, so groups beyond `checked` still have their line read and stored,
    // and the card ends at the right line.
    if (item > checked) return;
    check_rate_curve(cards, of_item("rising limb", kind, item), curve.T1(item), curve.T2(item), curve.K1(item),
                     curve.K2(item));
    check_rate_curve(cards, of_item("falling limb", kind, item), curve.T3(item), curve.T4(item), curve.K3(item),
                     curve.K4(item));
  });
}

// Each table takes two card numbers, hence the steps of 2: from card 50 they are 50-51, 52-53 and
// 54-55. The calls must stay in file order. The group is the column and the water body the row in
// each array.
void read_group_water_body_tables(io::CardReader& cards, int first_card, int groups, int water_bodies,
                                  const Span<Word, 2>& switch_word, const Span<Word, 2>& output_word,
                                  const Span<Real, 2>& initial) {
  read_group_rows(cards, first_card, groups,
                  [&](int group) { store_column(switch_word, group, word_row(cards, water_bodies)); });
  read_group_rows(cards, first_card + 2, groups,
                  [&](int group) { store_column(output_word, group, word_row(cards, water_bodies)); });
  read_group_rows(cards, first_card + 4, groups,
                  [&](int group) { store_column(initial, group, real_row(cards, water_bodies)); });
}

std::string of_item(const std::string& name, const char* kind, int index) {
  return name + " of " + kind + " " + std::to_string(index);
}

}  // namespace q5::cards
