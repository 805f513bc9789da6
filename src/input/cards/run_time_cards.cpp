#include <algorithm>
#include <string>
#include <vector>

#include "io/card_reader.hpp"
#include "io/free_form.hpp"
#include "input/cards/card_fields.hpp"
#include "input/cards/card_groups_6_118.hpp"
#include "input/list_value_fault.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5 {

using namespace cards;

namespace {

std::string value_text(Real v) { return io::free_form_line({v}).substr(1); }

// A schedule list whose every value must be above zero (and, for the
// fraction, at most `largest`): a largest step of 0 would stall the time
// loop, a fraction of 0 would give steps of no length, and a fraction above 1
// asks for a step longer than the stable one, which the step rule then
// rejects for ever.
std::vector<Real> positive_list(io::CardReader& cards, int n, const std::string& name, Real largest = 0.0) {
  const std::vector<Real> values = cards.real_list(n);
  const bool bounded = largest > 0.0;
  for (int k = 1; k <= n; ++k) {
    const Real v = values[static_cast<std::size_t>(k - 1)];
    if (!(v > 0.0) || (bounded && v > largest)) {
      fail_at_list_value(cards, io::ListLayout{}, k, n, name,
                         bounded ? "a value above 0 and at most " + value_text(largest) : "a value above 0",
                         value_text(v));
    }
  }
  return values;
}

}  // namespace

// Cards #6-#10: the simulated period (Julian days) and the schedule of the
// largest time step (s) and of the fraction of the stable step used, each
// entry applying from its day on. The values are stored as read; refused are
// an end day before the start day, a schedule without an entry, a smallest
// step not above 0 or above every largest step, schedule days out of order, a
// largest step not above 0 and a fraction not above 0 or above 1.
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
  // A run ends once its day reaches the end day: an end day before the start
  // would end it before its first step, as if it had run.
  if (g.END_DAY < g.START_DAY) {
    cards.fail("field 2 (END_DAY), columns 17-24",
               "an end day not before the start day " + value_text(g.START_DAY) + " (field 1, START_DAY)",
               value_text(g.END_DAY));
  }

  begin_card(cards, 7);
  cards.next_line();
  const int card_7_line = cards.line_number();
  main.TIMESTEP_SCHEDULE_COUNT = int_at(cards, 1);
  g.DLTMIN = real_at(cards, 2);
  main.TIMESTEP_INTERPOLATION = word_at(cards, 3);
  // The smallest step ends the shortening of a rejected step: without one
  // above 0 the step can shrink for ever.
  if (!(g.DLTMIN > 0.0)) {
    cards.fail("field 2 (DLTMIN), columns 17-24", "a smallest time step above 0 (s)", value_text(g.DLTMIN));
  }
  // The first entry gives the first step of the run: the schedule needs one.
  if (main.TIMESTEP_SCHEDULE_COUNT < 1) {
    cards.fail("field 1 (TIMESTEP_SCHEDULE_COUNT)", "at least 1 schedule entry",
               std::to_string(main.TIMESTEP_SCHEDULE_COUNT));
  }
  check_date_count(cards, "TIMESTEP_SCHEDULE_COUNT", main.TIMESTEP_SCHEDULE_COUNT, g.DATE_LIST_CAPACITY);
  const int n = list_length(main.TIMESTEP_SCHEDULE_COUNT);

  days.fill(0.0);
  begin_card(cards, 8);
  const std::vector<Real> schedule_days = cards.real_list(n);
  check_dates_in_order(cards, "TIMESTEP_SCHEDULE_DAYS", schedule_days);
  store(days, schedule_days);
  begin_card(cards, 9);
  const std::vector<Real> largest_steps = positive_list(cards, n, "TIMESTEP_SCHEDULE_MAXIMUM_DLT");
  store(maximum_dlt, largest_steps);
  // A smallest step above every largest step leaves the step rule nothing
  // between them to choose.
  const Real largest_step = *std::max_element(largest_steps.begin(), largest_steps.end());
  if (g.DLTMIN > largest_step) {
    InputErrorInfo info;
    info.file = cards.file_name();
    info.line = card_7_line;
    info.place = "card #7";
    info.field = "field 2 (DLTMIN), columns 17-24";
    info.expected = "a smallest time step not above the largest step of the schedule, " + value_text(largest_step) +
                    " (card #9)";
    info.found = value_text(g.DLTMIN);
    throw InputError(info);
  }
  begin_card(cards, 10);
  store(fraction, positive_list(cards, n, "TIMESTEP_SCHEDULE_FRACTION", 1.0));
}

}  // namespace q5
