// The steps of INITCOND for one water body, in the order it runs them. They
// are separate only to keep each short; each relies on all earlier steps.
//
// "For each segment" means: each branch of the water body, first to last, and
// each active segment CUS .. DS of it; "for each cell" adds the layers
// KT .. KB(I) of the segment.
#pragma once

#include <optional>
#include <string>

#include "init/initial_profiles.hpp"
#include "core/array.hpp"

namespace q5 {

class Model;

namespace initial_conditions {

// The water body in hand and its open longitudinal-profile file.
struct WaterBodyPass {
  Model& model;
  int jw = 0;
  int kt = 0;  // WATER_BODY_SURFACE_LAYER(jw)
  std::optional<ProfileFile> longitudinal;

  // The open longitudinal-profile file; a selection of it without the file
  // open is a fault of the caller.
  ProfileFile& longitudinal_file();

  // Calls f(i) for each segment of the water body, in order.
  template <class F>
  void for_each_segment(F&& f) const;
};

// An initial value that takes part in the run must select a source: a value
// strictly between -1 and 0 selects none and is refused (InputError naming
// the quantity and the water body).
void require_source(const WaterBodyPass& pass, const std::string& quantity, Real value, bool uniform, bool vertical,
                    bool longitudinal);

// The vertical-profile file holds no standing-biomass profile: a stock that
// is on with the value -1 is refused before any file is opened.
void refuse_standing_biomass_profiles(const WaterBodyPass& pass);

void set_temperature(WaterBodyPass& pass);                   // step 4
void set_constituents(WaterBodyPass& pass);                  // step 5
void set_inorganic_carbon_from_ph(WaterBodyPass& pass);      // step 6
void set_epiphyton(WaterBodyPass& pass);                     // step 7
void read_macrophyte_profiles(WaterBodyPass& pass);          // step 8
void set_sediment(WaterBodyPass& pass);                      // step 9
void set_sediment_nutrients(WaterBodyPass& pass);            // step 10
void apply_sediment_multiplier(WaterBodyPass& pass);         // step 11
void set_standing_biomass(WaterBodyPass& pass);              // step 12
void set_macrophyte_columns(WaterBodyPass& pass);            // step 13
void sum_branches_and_start_mixing(WaterBodyPass& pass);     // step 14
void set_longitudinal_dispersion(WaterBodyPass& pass);       // step 15
void set_pressure_factor(Model& model);                      // step 17, after the last water body

// The first macrophyte column of segment i: KTI(i) when its surface layer is
// deep enough to carry one, else KTI(i) + 1.
int macrophyte_first_column(const Model& model, int i);

}  // namespace initial_conditions
}  // namespace q5

#include "state/model.hpp"

namespace q5::initial_conditions {

template <class F>
void WaterBodyPass::for_each_segment(F&& f) const {
  const auto& geomc = model.geomc;
  for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) f(i);
  }
}

}  // namespace q5::initial_conditions
