/*
 * Sets the initial state one water body at a time, then the pressure factor for the whole model. A
 * WaterBodyPass carries the model, the water body, its surface layer and, where needed, one open
 * longitudinal-profile file through the steps. The order matters, since later steps read fields
 * that earlier ones fill.
 */
#include "init/initial_conditions.hpp"

#include <stdexcept>
#include <string>

#include "init/initial_conditions_steps.hpp"
#include "init/initial_profiles.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5 {

namespace initial_conditions {

// Dereferencing an empty optional would be undefined, so a step that asks for a file not opened
// gets an exception. It is a logic_error, not an InputError, because the selection flags and the
// file-needed flag then disagree inside the program. The reference holds only until the pass
// resets the file.
ProfileFile& WaterBodyPass::longitudinal_file() {
  if (!longitudinal) {
    throw std::logic_error("longitudinal profile selected for water body " + std::to_string(jw) +
                           " without its file open");
  }
  return *longitudinal;
}

// A value of -0.5 is neither 0 or more, nor -1, nor below -1, so no flag is set and the error
// reports it.
void require_source(const WaterBodyPass& pass, const std::string& quantity, Real value, bool uniform, bool vertical,
                    bool longitudinal) {
  if (uniform || vertical || longitudinal) return;
  throw InputError({"q5_con.npt", 0, "water body " + std::to_string(pass.jw), quantity,
                    "0 or more (uniform), -1 (vertical-profile file) or below -1 (longitudinal-profile file)",
                    std::to_string(value)});
}

}  // namespace initial_conditions

namespace {

using initial_conditions::WaterBodyPass;

// Step 0: the widths as the grid left them, kept for the vegetation.
void copy_layer_widths(Model& model) {
  auto& INITIAL_LAYER_WIDTH = model.porosityc.INITIAL_LAYER_WIDTH;
  const auto& LAYER_WIDTH = model.geomc.LAYER_WIDTH;
  // Bounded by the smaller array, so a size difference cannot cause an overrun.
  for (std::ptrdiff_t n = 0; n < LAYER_WIDTH.size() && n < INITIAL_LAYER_WIDTH.size(); ++n) {
    INITIAL_LAYER_WIDTH.data()[n] = LAYER_WIDTH.data()[n];
  }
}

// Steps 1-16 for one water body.
void set_water_body(Model& model, int jw) {
  using namespace initial_conditions;
  const auto& l = model.logicc;
  WaterBodyPass pass{model, jw, model.geomc.WATER_BODY_SURFACE_LAYER(jw), std::nullopt};
  model.global.JW = jw;
  model.global.KT = pass.kt;

  // Refusal comes before any profile file is read or opened for this water body.
  if (!model.global.RESTART_IN) refuse_standing_biomass_profiles(pass);
  if (l.VERTICAL_PROFILE_NEEDED(jw)) read_vertical_profiles(model, jw);               // step 1
  if (l.LONGITUDINAL_PROFILE_NEEDED(jw)) pass.longitudinal.emplace(open_longitudinal_profiles(model, jw));  // step 2
  if (!model.global.RESTART_IN) {                                                       // step 3
    set_temperature(pass);                                   // step 4
    set_constituents(pass);                                  // step 5
    // Needs steps 4 and 5 finished: it reads the temperature from T2 and finds the pH values where
    // the constituent step put them.
    if (l.TIC_FROM_PH) set_inorganic_carbon_from_ph(pass);   // step 6
    set_epiphyton(pass);                                     // step 7
    read_macrophyte_profiles(pass);                          // step 8
    set_sediment(pass);                                      // step 9
    set_sediment_nutrients(pass);                            // step 10
    apply_sediment_multiplier(pass);                         // step 11
    set_standing_biomass(pass);                              // step 12
    set_macrophyte_columns(pass);                            // step 13
    sum_branches_and_start_mixing(pass);                     // step 14
  }
  // Outside the restart test, so it also runs on a restarted run. The longitudinal file stays open
  // until this last step has used it.
  set_longitudinal_dispersion(pass);  // step 15
  pass.longitudinal.reset();
  close_profile_files(model, jw);  // step 16
}

}  // namespace

void INITCOND(Model& model) {
  copy_layer_widths(model);  // step 0
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) set_water_body(model, jw);
  if (model.global.CONSTITUENTS_ON) initial_conditions::set_pressure_factor(model);  // step 17
}

}  // namespace q5
