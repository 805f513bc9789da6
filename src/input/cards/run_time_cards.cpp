#include <string>
#include <vector>

#include "io/card_reader.hpp"
#include "io/free_form.hpp"
#include "input/cards/card_fields.hpp"
#include "input/cards/card_groups_6_118.hpp"
#include "input/list_value_fault.hpp"
#include "state/model.hpp"

namespace q5 {

using namespace cards;

namespace {

// A schedule list whose every value must be above zero: a largest step of 0
// would stall the time loop, a fraction of 0 would give steps of no length.
std::vector<Real> positive_list(io::CardReader& cards, int n, const std::string& name) {
  const std::vector<Real> values = cards.real_list(n);
  for (int k = 1; k <= n; ++k) {
    const Real v = values[static_cast<std::size_t>(k - 1)];
    if (!(v > 0.0)) {
      fail_at_list_value(cards, io::ListLayout{}, k, n, name, "a value above 0", io::free_form_line({v}).substr(1));
    }
  }
  return values;
}

}  // namespace

// Cards #6-#10: the simulated period (Julian days) and the schedule of the
// largest time step (s) and of the fraction of the stable step used, each
// entry applying from its day on. The values are stored as read; a schedule
// without an entry and a largest step or fraction not above 0 are refused.
void read_run_time_cards(Model& model, io::CardReader& cards) {
  GLOBAL& g = model.global;
  MAIN& main = model.main;
  auto& days = main.TIMESTEP_SCHEDULE_DAYS;
  auto& maximum_dlt = main.TIMESTEP_SCHEDULE_MAXIMUM_DLT;
  auto& fraction = main.TIMESTEP_SCHEDULE_FRACTION;

  begin_card(cards, 6);
  cards.next_line();
  g.START_DAY = real_at(cards, 1);
  g.END_DAY = real_at(cards, 2);
  model.gdayc.CALENDAR_YEAR = int_at(cards, 3);

  begin_card(cards, 7);
  cards.next_line();
  main.TIMESTEP_SCHEDULE_COUNT = int_at(cards, 1);
  g.DLTMIN = real_at(cards, 2);
  main.TIMESTEP_INTERPOLATION = word_at(cards, 3);
  // The first entry gives the first step of the run: the schedule needs one.
  if (main.TIMESTEP_SCHEDULE_COUNT < 1) {
    cards.fail("field 1 (TIMESTEP_SCHEDULE_COUNT)", "at least 1 schedule entry",
               std::to_string(main.TIMESTEP_SCHEDULE_COUNT));
  }
  check_date_count(cards, "TIMESTEP_SCHEDULE_COUNT", main.TIMESTEP_SCHEDULE_COUNT, g.DATE_LIST_CAPACITY);
  const int n = list_length(main.TIMESTEP_SCHEDULE_COUNT);

  days.fill(0.0);
  begin_card(cards, 8);
  store(days, cards.real_list(n));
  begin_card(cards, 9);
  store(maximum_dlt, positive_list(cards, n, "TIMESTEP_SCHEDULE_MAXIMUM_DLT"));
  begin_card(cards, 10);
  store(fraction, positive_list(cards, n, "TIMESTEP_SCHEDULE_FRACTION"));
}

}  // namespace q5
