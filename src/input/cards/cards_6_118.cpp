#include "input/cards/cards_6_118.hpp"

#include <string>

#include "io/card_reader.hpp"
#include "io/input_error.hpp"
#include "input/cards/card_groups_6_118.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The data line of card #5: three heading lines and ten title lines, then two
// heading lines and one data line for each of cards #2-#5.
constexpr int CARD_5_LINE = 3 + 10 + 4 * 3;

// Every schedule needs at least its first entry (the first time step of the
// run is entry 1 of the time-step schedule).
void check_date_list_capacity(const Model& model, const io::CardReader& cards) {
  const int capacity = model.global.DATE_LIST_CAPACITY;
  if (capacity >= 1) return;
  InputErrorInfo info;
  info.file = cards.file_name();
  info.line = CARD_5_LINE;
  info.place = "card #5";
  info.field = "DATE_LIST_CAPACITY (columns 9-16)";
  info.expected = "a capacity of 1 or more";
  info.found = std::to_string(capacity);
  throw InputError(info);
}

}  // namespace

void read_cards_6_118(Model& model) {
  io::CardReader cards(model.units.text(model.global.CONTROL_FILE_UNIT));
  check_date_list_capacity(model, cards);
  read_run_time_cards(model, cards);
  read_water_body_cards(model, cards);
  read_branch_outlet_cards(model, cards);
  read_pipe_gate_pump_cards(model, cards);
  read_weir_withdrawal_tributary_cards(model, cards);
  read_water_body_output_cards(model, cards);
  read_whole_run_output_cards(model, cards);
}

}  // namespace q5
