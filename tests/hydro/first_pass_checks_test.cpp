/*
 * Spoils one choice at a time in an otherwise acceptable set-up and sees whether the input check
 * of the first pass accepts it or throws. The helpers supply that set-up and turn an InputError
 * into its text, which stays empty when nothing is thrown, so a search for the card number fails
 * if an expected refusal does not come. A refusal must name the card and the water body or branch
 * at fault.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/run_stop.hpp"
#include "hydro/first_pass_checks.hpp"
#include "init/setup_fixture.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5 {
namespace {

// Two water bodies with valid choices: the message of the one change a case makes is checked.
std::unique_ptr<Model> valid_model() {
  auto model = std::make_unique<Model>();
  testing::make_setup_model(*model);
  for (int jw = 1; jw <= 2; ++jw) {
    model->eddy.EDDY_VISCOSITY_OPTION(jw) = "     TKE";
    model->surfhe.WIND_MEASUREMENT_HEIGHT(jw) = 10.0;
    model->surfhe.WIND_ROUGHNESS_HEIGHT(jw) = 0.001;
  }
  return model;
}

std::string input_error_of(const Model& model) {
  try {
    check_first_pass_input(model);
  } catch (const InputError& e) {
    return e.what();
  }
  return "";
}

// Any other word selects the default mixing length: a misspelt, lower-case or
// left-justified word is accepted like the listed ones and blanks.
TEST(FirstPassChecks, EveryClosureWordIsAccepted) {
  for (const char* word :
       {"     TKE", "    NICK", "     RNG", "   PARAB", "     Q5N", "        ", "TKE     ", "    NIKC", "     rng"}) {
    auto model = valid_model();
    model->eddy.EDDY_VISCOSITY_OPTION(2) = word;
    EXPECT_NO_THROW(check_first_pass_input(*model)) << "\"" << word << "\"";
  }
}

TEST(FirstPassChecks, WallFunctionClosureRefusesRoughnessAndLengthItCannotUse) {
  struct Case {
    double roughness, length;
    int tkebc;
    const char* field;  // empty: accepted
  };
  // Zero is the edge of both bounds: a roughness of 0.0 passes and -1.0e-9 is refused, whereas a
  // length of 0.0 is refused when TKEBC is 1 and passes when it is 2 or 3.
  for (const Case& c : {Case{9.535, 0.2, 1, ""}, Case{9.535, 0.0, 2, ""}, Case{30.0, 0.0, 3, ""}, Case{0.0, 0.2, 1, ""},
                        Case{-1.0, 0.2, 3, "log-law roughness parameter"}, Case{-1.0e-9, 0.2, 2, "log-law roughness parameter"},
                        Case{9.535, 0.0, 1, "mixing-length coefficient"}, Case{9.535, -0.1, 1, "mixing-length coefficient"}}) {
    auto model = valid_model();
    auto& e = model->eddy;
    e.EDDY_VISCOSITY_OPTION(2) = "    TKE1";
    e.WALL_ROUGHNESS_INPUT(2) = c.roughness;
    e.TKE1_LENGTH_COEFFICIENT(2) = c.length;
    e.TKEBC(2) = c.tkebc;
    // An accepted case ends here, because the searches below would fail on the empty text that a
    // passing check gives.
    if (*c.field == '\0') {
      EXPECT_NO_THROW(check_first_pass_input(*model)) << c.roughness << " " << c.length;
      continue;
    }
    const std::string message = input_error_of(*model);
    EXPECT_NE(message.find("card #22, water body 2"), std::string::npos) << message;
    EXPECT_NE(message.find(c.field), std::string::npos) << message;
  }
}

TEST(FirstPassChecks, NegativeHydraulicSlopeIsRefusedForClosuresThatTakeItsRoot) {
  for (const char* word : {"     RNG", "   PARAB"}) {
    auto model = valid_model();
    model->eddy.EDDY_VISCOSITY_OPTION(1) = word;
    // The closure is set for water body 1 and the slope for branch 2, so a check that looked at
    // branch 1 alone would miss it.
    model->geomc.BRANCH_HYDRAULIC_SLOPE(2) = -1.0e-4;
    const std::string message = input_error_of(*model);
    EXPECT_NE(message.find("card #12, branch 2"), std::string::npos) << message;
    EXPECT_NE(message.find("-0.0001"), std::string::npos) << message;
  }
  auto model = valid_model();  // the other closures do not use the slope
  model->eddy.EDDY_VISCOSITY_OPTION(1) = "    NICK";
  model->geomc.BRANCH_HYDRAULIC_SLOPE(2) = -1.0e-4;
  EXPECT_NO_THROW(check_first_pass_input(*model));
}

TEST(FirstPassChecks, WindMeasuredAtOrBelowTheRoughnessHeightIsRefused) {
  // The roughness height stays at the 0.001 of valid_model, so the first height equals it:
  // equality is refused as well as anything lower.
  for (double height : {0.001, 0.0005, 0.0}) {
    auto model = valid_model();
    model->surfhe.WIND_MEASUREMENT_HEIGHT(2) = height;
    const std::string message = input_error_of(*model);
    EXPECT_NE(message.find("card #18, water body 2"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace q5
