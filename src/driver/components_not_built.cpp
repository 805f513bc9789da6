/*
 * Gathers the names of the requested parts that cannot run and, if there are any, joins them into
 * one message and throws RunStop with EXIT_INCOMPLETE; with an empty list the start-up goes on.
 */
#include "driver/components_not_built.hpp"

#include "core/run_stop.hpp"
#include "driver/exit_status.hpp"
#include "sediment/tesk_parts_not_built.hpp"
#include "state/model.hpp"

namespace q5 {

std::vector<std::string> requested_components_not_built(const Model& model) {
  std::vector<std::string> names;
  // Components that change the simulated state.
  for (auto& name : tesk_parts_not_built(model)) names.push_back(std::move(name));
  return names;
}

void refuse_components_not_built(const Model& model) {
  const auto names = requested_components_not_built(model);
  if (names.empty()) return;
  std::string message = "q5: q5_con.npt switches on what this program cannot do yet: ";
  // The separator goes before each name but the first: A and B give "A, B".
  for (std::size_t n = 0; n < names.size(); ++n) message += (n ? ", " : "") + names[n];
  message += "; nothing was simulated";
  throw RunStop(message, EXIT_INCOMPLETE);
}

}  // namespace q5
