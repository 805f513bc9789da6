#include "io/card_reader.hpp"
#include "input/cards/card_fields.hpp"
#include "input/cards/card_groups_6_118.hpp"
#include "state/model.hpp"

namespace q5 {

using namespace cards;

// Cards #6-#10: the simulated period (Julian days) and the schedule of the
// largest time step (s) and of the fraction of the stable step used, each
// entry applying from its day on. The values are stored as read.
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
  check_date_count(cards, "TIMESTEP_SCHEDULE_COUNT", main.TIMESTEP_SCHEDULE_COUNT, g.DATE_LIST_CAPACITY);
  const int n = list_length(main.TIMESTEP_SCHEDULE_COUNT);

  days.fill(0.0);
  begin_card(cards, 8);
  store(days, cards.real_list(n));
  begin_card(cards, 9);
  store(maximum_dlt, cards.real_list(n));
  begin_card(cards, 10);
  store(fraction, cards.real_list(n));
}

}  // namespace q5
