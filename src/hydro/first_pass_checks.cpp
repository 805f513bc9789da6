/*
 * Stops a run at set-up when a closure choice or a water body's wind heights would not work in the
 * first pass, closures first, and the first bad water body ends the check.
 */
#include "hydro/first_pass_checks.hpp"

#include <cmath>
#include <string>

#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "mixing/closure_checks.hpp"
#include "state/model.hpp"

namespace q5 {

void check_first_pass_input(const Model& model) {
  check_closure_choices(model);
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    const Real height = model.surfhe.WIND_MEASUREMENT_HEIGHT(jw);
    const Real z0 = model.surfhe.WIND_ROUGHNESS_HEIGHT(jw);
    // Equal heights fail too, since ln(1) = 0, and a NaN on either side makes the test false and
    // so throws.
    if (std::isfinite(height) && height > z0) continue;
    throw InputError({"q5_con.npt", 0, "card #18, water body " + std::to_string(jw), "wind measurement height",
                      "a height (m) above the roughness height of the water surface, " +
                          io::free_form_line({z0}).substr(1) + " m (card #21)",
                      io::free_form_line({height}).substr(1)});
  }
}

}  // namespace q5
