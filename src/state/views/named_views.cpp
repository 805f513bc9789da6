/*
 * Hands the model to the constituent, field and zeroing steps in turn.
 */
#include "state/views/named_views.hpp"

#include "state/views/view_steps.hpp"

namespace q5 {

void associate_named_views(Model& model) {
  associate_constituent_views(model);
  associate_field_views(model);
  zero_initial_arrays(model);
}

}  // namespace q5
