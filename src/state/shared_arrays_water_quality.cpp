// Creation of the shared arrays of water-quality rates, limitation factors, fluxes,
// turbulence and the segment and layer work arrays.
//
// One straight sequence in table order: each extent is a dimension count (or a
// derived count) of GLOBAL, a count below 1 gives an empty array, and no array
// receives a value here (every element starts value-initialised).
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/shared_arrays_steps.hpp"
#include "state/views/view_steps.hpp"

namespace q5 {

void create_water_quality_arrays(Model& model) {
  const GLOBAL& g = model.global;
  auto& kinetic = model.kinetic;
  auto& main = model.main;
  auto& eddy = model.eddy;
  auto& geomc = model.geomc;
  auto& surfhe = model.surfhe;
  auto& shadec = model.shadec;
  auto& tridiag_v = model.tridiag_v;

  kinetic.KINETIC_SOURCE_SINK.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.CONSTITUENT_COUNT);
  kinetic.CONCENTRATION_NEW.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.CONSTITUENT_COUNT);
  kinetic.CONCENTRATION_NONNEGATIVE.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.CONSTITUENT_COUNT);
  kinetic.DERIVED_CONSTITUENT_VALUES.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.DERIVED_CONSTITUENT_COUNT);
  main.HYDRO_OUTPUT_FIELDS.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.HYDRO_OUTPUT_COUNT);
  kinetic.ALLIM.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.ALGAL_GROUP_COUNT);
  kinetic.APLIM.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.ALGAL_GROUP_COUNT);
  kinetic.ANLIM.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.ALGAL_GROUP_COUNT);
  kinetic.ALGAL_SILICA_LIMITATION.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.ALGAL_GROUP_COUNT);
  kinetic.EPIPHYTON_LIGHT_LIMITATION.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.EPIPHYTON_GROUP_COUNT);
  kinetic.EPIPHYTON_PHOSPHORUS_LIMITATION.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.EPIPHYTON_GROUP_COUNT);
  kinetic.EPIPHYTON_NITROGEN_LIMITATION.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.EPIPHYTON_GROUP_COUNT);
  kinetic.EPIPHYTON_SILICA_LIMITATION.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.EPIPHYTON_GROUP_COUNT);
  kinetic.CBOD_DECAY_RATE.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.CBOD_GROUP_COUNT);
  kinetic.ALGAE_PROCESS_RATES.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.ALGAL_GROUP_COUNT, PROCESS_RATE_COUNT);
  kinetic.EPIPHYTON_PROCESS_RATES.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.EPIPHYTON_GROUP_COUNT, PROCESS_RATE_COUNT);
  eddy.TURBULENCE_K_EPSILON.create(g.LAYER_COUNT, g.SEGMENT_COUNT, TURBULENCE_PLANE_COUNT);
  eddy.FACE_EDDY_VISCOSITY.create(g.LAYER_COUNT, g.SEGMENT_COUNT);
  eddy.VERTICAL_EDDY_DIFFUSIVITY.create(g.LAYER_COUNT, g.SEGMENT_COUNT);
  kinetic.KINETIC_FLUX_WATER_BODY_SUM.create(g.WATER_BODY_COUNT, g.KINETIC_FLUX_COUNT);
  geomc.SEGMENT_DISTANCE.create(g.SEGMENT_COUNT);
  surfhe.WIND_SHELTERING.create(g.SEGMENT_COUNT);
  surfhe.WIND_SPEED_2M.create(g.SEGMENT_COUNT);
  surfhe.CSHE.create(g.SEGMENT_COUNT);
  eddy.BOTTOM_SHEAR_VELOCITY.create(g.SEGMENT_COUNT);
  eddy.WALL_ROUGHNESS_PARAMETER.create(g.SEGMENT_COUNT);
  geomc.SAVED_BOTTOM_LAYER.create(g.SEGMENT_COUNT);
  shadec.DYNAMIC_SHADE.create(g.SEGMENT_COUNT);
  tridiag_v.TRIDIAG_PIVOT.create(g.LAYER_COUNT);
  tridiag_v.TRIDIAG_REDUCED_RHS.create(g.LAYER_COUNT);
}

void create_kinetic_flux_arrays(Model& model) {
  const GLOBAL& g = model.global;
  auto& kinetic = model.kinetic;
  // Without water quality no cell has a flux: the arrays keep their 139 slots,
  // so that every flux view has its slot, but no layer and no segment.
  const Int layers = g.CONSTITUENTS_ON ? g.LAYER_COUNT : 0;
  const Int segments = g.CONSTITUENTS_ON ? g.SEGMENT_COUNT : 0;
  kinetic.KINETIC_FLUX.create(layers, segments, g.KINETIC_FLUX_COUNT);
  kinetic.KINETIC_FLUX_CELL_SUMS.create(layers, segments, g.KINETIC_FLUX_COUNT);
  associate_kinetic_flux_views(model);
}

}  // namespace q5
