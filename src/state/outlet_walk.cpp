/*
 * Counts outlets by running the shared walk with an empty visitor.
 */
#include "state/outlet_walk.hpp"

namespace q5 {

Int count_outlets_of_listed_segments(const Model& model) {
  return for_each_withdrawal_outlet(model, [](const WithdrawalOutlet&) {});
}

}  // namespace q5
