#include "mixing/closure_checks.hpp"

#include <string>

#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "mixing/closure_words.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

const char* const CONTROL_FILE = "q5_con.npt";

std::string quoted(const Word& word) { return "\"" + std::string(word.view()) + "\""; }

void check_slopes(const Model& model, int jw, const Word& closure) {
  const auto& geomc = model.geomc;
  for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    const Real slope = geomc.BRANCH_HYDRAULIC_SLOPE(jb);
    if (slope >= 0.0) continue;
    throw InputError({CONTROL_FILE, 0, "card #12, branch " + std::to_string(jb), "hydraulic slope",
                      "a slope of 0 or more, since water body " + std::to_string(jw) + " uses the closure " +
                          quoted(closure) + " (card #22), whose friction velocity is its square root",
                      io::free_form_line({slope}).substr(1)});
  }
}

// Card #22 values that the wall-function closure cannot use: a negative
// log-law roughness parameter, which no bed has (a parameter of 0 leaves the
// log law without a root, and the closure falls back to "     TKE" when the
// bottom water first moves), and a length coefficient it divides by.
void check_wall_function_input(const Model& model, int jw) {
  const auto& e = model.eddy;
  const std::string place = "card #22, water body " + std::to_string(jw);
  if (e.WALL_ROUGHNESS_INPUT(jw) < 0.0) {
    throw InputError({CONTROL_FILE, 0, place, "log-law roughness parameter",
                      "a value of 0 or more, since the closure \"    TKE1\" takes the logarithm of it (9.535 for a smooth bed)",
                      io::free_form_line({e.WALL_ROUGHNESS_INPUT(jw)}).substr(1)});
  }
  if (e.TKEBC(jw) == 1 && e.TKE1_LENGTH_COEFFICIENT(jw) <= 0.0) {
    throw InputError({CONTROL_FILE, 0, place, "mixing-length coefficient of \"    TKE1\"",
                      "a value above 0, since surface condition 1 divides by it",
                      io::free_form_line({e.TKE1_LENGTH_COEFFICIENT(jw)}).substr(1)});
  }
}

}  // namespace

void check_closure_choices(const Model& model) {
  const auto& g = model.global;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    const Word& closure = model.eddy.EDDY_VISCOSITY_OPTION(jw);
    if (closure == mixing::TKE1_WORD) check_wall_function_input(model, jw);
    if (closure == mixing::RNG_WORD || closure == mixing::PARAB_WORD) check_slopes(model, jw, closure);
  }
}

}  // namespace q5
