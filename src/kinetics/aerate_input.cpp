/*
 * Reads the fixed-column aeration file into the model's aeration record in one forward pass. The
 * count comes before the inputs because it sizes the per-input arrays and decides whether heading
 * and input lines are read at all. Grid indices are checked against the grid as they are read, and
 * each stage names its place to the reader before it reads, for the messages. The unit is closed
 * at the end because the output file is opened on it next.
 */
#include "kinetics/aerate_input.hpp"

#include <string>
#include <string_view>

#include "io/card_reader.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr const char* INPUT_FILE_NAME = "Q5_AERATE.NPT";
constexpr const char* CONTROL_FILE_NAME = "q5_con.npt";
constexpr int FIELD_WIDTH = 8;
constexpr int NAME_COLUMN = 9;
constexpr int NAME_WIDTH = 16;

// Column of field f (1-based) of an input line: the fields start in column 1.
constexpr int field_column(int f) { return 1 + (f - 1) * FIELD_WIDTH; }

// Field 3, for example, is labelled "field 3 (columns 17-24)": it starts at 1 + 2 x 8 = 17 and
// ends 7 columns later.
std::string field_label(int f) {
  return "field " + std::to_string(f) + " (columns " + std::to_string(field_column(f)) + "-" +
         std::to_string(field_column(f) + FIELD_WIDTH - 1) + ")";
}

// A line that ends before the field gives an empty view, since substr throws when it starts past
// the end; a field cut short gives what is there. The view points into `line` and must not outlive
// it.
std::string_view columns_of(const std::string& line, int first, int width) {
  const auto begin = static_cast<std::size_t>(first - 1);
  if (begin >= line.size()) return {};
  return std::string_view(line).substr(begin, static_cast<std::size_t>(width));
}

// A grid index read from field f of the line read last: 1..upper.
int index_field(const io::CardReader& cards, int f, int upper, const char* what) {
  const int value = cards.int_field(field_column(f), FIELD_WIDTH);
  if (value < 1 || value > upper) {
    cards.fail(field_label(f), std::string("a ") + what + " from 1 to " + std::to_string(upper),
               io::quoted_field(columns_of(cards.line(), field_column(f), FIELD_WIDTH)));
  }
  return value;
}

// Line 3: the count and the name of the output file.
void read_count_and_name(io::CardReader& cards, AerationWork& a) {
  cards.set_place("the line of the count and the output file");
  cards.next_line();
  a.AERATION_INPUT_COUNT = cards.int_field(1, FIELD_WIDTH);
  // Checked before the count reaches create_input_arrays; 0 passes, and the loops over the inputs
  // then do nothing.
  if (a.AERATION_INPUT_COUNT < 0) {
    cards.fail("columns 1-8", "a number of aeration inputs of 0 or more",
               io::quoted_field(columns_of(cards.line(), 1, FIELD_WIDTH)));
  }
  const std::string name = cards.text_field(NAME_COLUMN, NAME_WIDTH);
  a.AERATION_OUTPUT_FILE_NAME = name;
  const std::string_view trimmed = a.AERATION_OUTPUT_FILE_NAME.trimmed();
  const std::string name_columns = "columns 9-24 (the output file)";
  if (trimmed.empty()) cards.fail(name_columns, "the name of the aeration output file", "a blank field");
  // A fresh run opens the output file with status Replace, which would empty an input file of that
  // name.
  if (trimmed == INPUT_FILE_NAME || trimmed == CONTROL_FILE_NAME) {
    cards.fail(name_columns, "the name of an output file, not of an input file of the run", io::quoted_field(name));
  }
}

void create_input_arrays(AerationWork& a) {
  const Int n = a.AERATION_INPUT_COUNT;
  a.AERATION_SEGMENT.create(n);
  a.AERATION_TOP_LAYER.create(n);
  a.AERATION_BOTTOM_LAYER.create(n);
  a.AERATION_MASS_RATE.create(n);
  a.AERATION_START_DAY.create(n);
  a.AERATION_END_DAY.create(n);
  a.AERATION_DIFFUSIVITY_MULTIPLIER.create(n);
  a.AERATION_DO_THRESHOLD_1.create(n);
  a.AERATION_DO_THRESHOLD_2.create(n);
  a.AERATION_PROBE_SEGMENT.create(n);
  a.AERATION_PROBE_LAYER.create(n);
  a.AERATION_INSTANT_MASS_RATE.create(n);
  a.AERATION_CUMULATIVE_MASS.create(n);
}

// Input line n: the eleven fields, the grid indices checked against the grid.
void read_input_line(io::CardReader& cards, AerationWork& a, int n, int layers, int segments) {
  cards.set_place("aeration input " + std::to_string(n));
  cards.next_line();
  const auto real = [&](int f) { return cards.real_field(field_column(f), FIELD_WIDTH); };
  // Later steps index the grid arrays with these values directly, so an index outside the grid has
  // to be refused here.
  a.AERATION_SEGMENT(n) = index_field(cards, 1, segments, "segment");
  a.AERATION_TOP_LAYER(n) = index_field(cards, 2, layers, "layer");
  a.AERATION_BOTTOM_LAYER(n) = index_field(cards, 3, layers, "layer");
  a.AERATION_MASS_RATE(n) = real(4);
  a.AERATION_START_DAY(n) = real(5);
  a.AERATION_END_DAY(n) = real(6);
  a.AERATION_DIFFUSIVITY_MULTIPLIER(n) = real(7);
  a.AERATION_DO_THRESHOLD_1(n) = real(8);
  a.AERATION_DO_THRESHOLD_2(n) = real(9);
  a.AERATION_PROBE_SEGMENT(n) = index_field(cards, 10, segments, "segment");
  a.AERATION_PROBE_LAYER(n) = index_field(cards, 11, layers, "layer");
}

}  // namespace

void read_aeration_input(Model& model) {
  auto& a = model.aeration_work;
  const auto& g = model.global;
  io::CardReader cards(model.units.open_text(AerationWork::AERATION_FILE_UNIT, INPUT_FILE_NAME, io::Status::Old));
  cards.set_place("the two title lines");
  cards.skip_lines(2);
  read_count_and_name(cards, a);
  create_input_arrays(a);
  if (a.AERATION_INPUT_COUNT > 0) {
    cards.set_place("the two heading lines of the inputs");
    cards.skip_lines(2);
  }
  for (int n = 1; n <= a.AERATION_INPUT_COUNT; ++n) read_input_line(cards, a, n, g.LAYER_COUNT, g.SEGMENT_COUNT);
  model.units.close(AerationWork::AERATION_FILE_UNIT);
}

}  // namespace q5
