// Creation of the shared arrays of macrophyte groups, macrophyte columns and porosity.
//
// One straight sequence in table order: each extent is a dimension count (or a
// derived count) of GLOBAL, a count below 1 gives an empty array, and no array
// receives a value here (every element starts value-initialised). The only
// test is whether a macrophyte group exists, for the column arrays.
#include "state/model.hpp"
#include "state/shared_arrays_steps.hpp"

namespace q5 {

// Sizes the macrophyte store and the porosity store together, going from options per water body,
// through coefficients per group, to arrays per cell and per column, and ending with surface and
// branch volumes. The dimensions in model.global must be final before the call, because the
// extents are taken from them once. Most group extents use MACROPHYTE_GROUP_DIM, but three flag
// tables and the test for the column arrays use MACROPHYTE_GROUP_COUNT, so the two must not be
// swapped. Cell porosity is also given its starting value here.
void create_macrophyte_arrays(Model& model) {
  const GLOBAL& g = model.global;
  auto& macrophytec = model.macrophytec;
  auto& porosityc = model.porosityc;

  // Options and switches are indexed by water body first and group second, so one group can be set
  // differently in each water body.
  macrophytec.MACROPHYTE_CALCULATION_OPTION.create(g.WATER_BODY_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_OUTPUT_OPTION.create(g.WATER_BODY_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.INITIAL_MACROPHYTE.create(g.WATER_BODY_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_ON.create(g.WATER_BODY_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_OUTPUT_ON.create(g.WATER_BODY_COUNT, g.MACROPHYTE_GROUP_DIM);
  // These three tables take MACROPHYTE_GROUP_COUNT, unlike the five above. Where the two numbers
  // differ, an index that fits the tables above may not fit these, so loops over them must stop at
  // the count.
  macrophytec.INITIAL_MACROPHYTE_UNIFORM.create(g.WATER_BODY_COUNT, g.MACROPHYTE_GROUP_COUNT);
  macrophytec.INITIAL_MACROPHYTE_VERTICAL.create(g.WATER_BODY_COUNT, g.MACROPHYTE_GROUP_COUNT);
  macrophytec.INITIAL_MACROPHYTE_LONGITUDINAL.create(g.WATER_BODY_COUNT, g.MACROPHYTE_GROUP_COUNT);
  // From here the coefficients have the group as their only index: one value serves every water
  // body in which the group is present.
  macrophytec.MACROPHYTE_MAX_GROWTH_RATE.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_MAX_RESPIRATION_RATE.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_MAX_MORTALITY_RATE.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_LIGHT_SATURATION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_P_HALF_SATURATION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_N_HALF_SATURATION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_CO2_HALF_SATURATION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_POM_FRACTION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_LABILE_POM_FRACTION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_SEDIMENT_P_UPTAKE_FRACTION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_SEDIMENT_N_UPTAKE_FRACTION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_UPWARD_GROWTH_THRESHOLD.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_MAXIMUM_CONCENTRATION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_DRAG_COEFFICIENT.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_TISSUE_DENSITY.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_AREA_BIOMASS_RATIO.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_AREA_FACTOR.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_TEMPERATURE_T1.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_TEMPERATURE_T2.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_TEMPERATURE_T3.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_TEMPERATURE_T4.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_TEMPERATURE_K1.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_TEMPERATURE_K2.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_TEMPERATURE_K3.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_TEMPERATURE_K4.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_P_FRACTION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_N_FRACTION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_C_FRACTION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_LIGHT_EXTINCTION.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_OXYGEN_RESPIRATION_RATIO.create(g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_OXYGEN_PRODUCTION_RATIO.create(g.MACROPHYTE_GROUP_DIM);
  // Kept in the porosity store although it is a per-group value like the coefficients above, and
  // sized the same way so that one group index serves both stores.
  porosityc.MACROPHYTE_FRONTAL_AREA.create(g.MACROPHYTE_GROUP_DIM);
  // Cell arrays are indexed by layer, segment and group, in that order. With 50 layers, 100
  // segments and a group dimension of 2, each holds 10,000 elements. They are sized without regard
  // to the column test further down.
  macrophytec.MACROPHYTE_CONCENTRATION.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  // The previous concentration has the same shape as the current one, so the two can be matched
  // element by element; change their extents together.
  macrophytec.MACROPHYTE_CONCENTRATION_PREVIOUS.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_RISING_TEMPERATURE_FACTOR.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_FALLING_TEMPERATURE_FACTOR.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_TEMPERATURE_FACTOR.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_RESPIRATION_RATE.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_MORTALITY_RATE.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_LIMITATION_FACTOR_1.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_LIMITATION_FACTOR_2.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACROPHYTE_LIMITATION_FACTOR_3.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  porosityc.MACROPHYTE_VOLUME.create(g.LAYER_COUNT, g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  // The column arrays grow with the square of the layer count: they take their
  // extents only when a macrophyte group exists, and without one they are empty
  // in every dimension, so that every loop over them is empty and any access
  // is caught by the bounds checks. The restart file still carries the column
  // records at their full extents (see MACROPHYTEC).
  const bool columns = g.MACROPHYTE_GROUP_COUNT > 0;
  // The test reads the group count, not the group dimension, so a dimension above zero does not
  // create columns by itself. With 50 layers, 100 segments, a count of 1 and a dimension of 2 the
  // extents are 50, 100 and 2; with a count of 0 all three are 0.
  const Int column_layers = columns ? g.LAYER_COUNT : 0;
  const Int column_segments = columns ? g.SEGMENT_COUNT : 0;
  const Int column_groups = columns ? g.MACROPHYTE_GROUP_DIM : 0;
  // Two layer indexes come first, then segment and group. At 50 layers, 100 segments and a group
  // dimension of 2, one array holds 50 x 50 x 100 x 2 = 500,000 elements, and eight arrays of this
  // shape are created, 4,000,000 elements in all.
  macrophytec.MACROPHYTE_COLUMN_CONCENTRATION.create(column_layers, column_layers, column_segments, column_groups);
  macrophytec.MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS.create(column_layers, column_layers, column_segments,
                                                             column_groups);
  macrophytec.MACROPHYTE_COLUMN_MASS.create(column_layers, column_layers, column_segments, column_groups);
  macrophytec.MACROPHYTE_COLUMN_MASS_PREVIOUS.create(column_layers, column_layers, column_segments, column_groups);
  macrophytec.MACROPHYTE_GROWTH_RATE.create(column_layers, column_layers, column_segments, column_groups);
  macrophytec.MACROPHYTE_SOURCE_SINK.create(column_layers, column_layers, column_segments, column_groups);
  macrophytec.MACROPHYTE_COLUMN_LIMITATION.create(column_layers, column_layers, column_segments, column_groups);
  macrophytec.MACROPHYTE_CELL_TEXT.create(column_layers, column_layers, column_segments, column_groups);
  // These two have no group index, so one value stands for a column cell whatever the number of
  // groups. They still use the guarded extents and are empty when there is no group.
  macrophytec.MACROPHYTE_CUMULATIVE_CONCENTRATION.create(column_layers, column_layers, column_segments);
  macrophytec.MACROPHYTE_COLUMN_EXTINCTION.create(column_layers, column_layers, column_segments);
  // Uses the full layer count, not the guarded one, so it exists even without a group. Having no
  // segment or group index it stays small: 50 layers give 2,500 elements.
  macrophytec.MACROPHYTE_COLUMN_TEXT.create(g.LAYER_COUNT, g.LAYER_COUNT);
  // The width has a single layer index and is also created without a group, so code that reads it
  // need not test for one.
  macrophytec.MACROPHYTE_COLUMN_WIDTH.create(g.LAYER_COUNT, g.SEGMENT_COUNT);
  porosityc.INITIAL_LAYER_WIDTH.create(g.LAYER_COUNT, g.SEGMENT_COUNT);
  porosityc.POROSITY_CELL_VOLUME.create(g.LAYER_COUNT, g.SEGMENT_COUNT);
  porosityc.CELL_POROSITY.create(g.LAYER_COUNT, g.SEGMENT_COUNT);
  // The fill must come after the create, since it sets the elements that the create has made.
  // Without it the porosity would keep its value-initialised zero, which means no water in the
  // cell instead of a cell full of water.
  porosityc.CELL_POROSITY.fill(1.0);  // all water until the plants first narrow the grid
  macrophytec.MACROPHYTE_SURFACE_LAYER_ACTIVE.create(g.SEGMENT_COUNT);
  porosityc.SURFACE_CELL_VOLUME.create(g.SEGMENT_COUNT);
  porosityc.STEP_START_SURFACE_AREA.create(g.SEGMENT_COUNT);
  // The narrowing volumes are held per branch, while the surface arrays just above are held per
  // segment.
  porosityc.BRANCH_NARROWING_VOLUME.create(g.BRANCH_COUNT);
  porosityc.PENDING_NARROWING_VOLUME.create(g.BRANCH_COUNT);
  porosityc.MACROPHYTE_SURFACE_VOLUME.create(g.SEGMENT_COUNT, g.MACROPHYTE_GROUP_DIM);
  // Both tables are indexed by branch and then group, not by water body as the option tables at
  // the top are.
  macrophytec.MACMBRS.create(g.BRANCH_COUNT, g.MACROPHYTE_GROUP_DIM);
  macrophytec.MACMBRT.create(g.BRANCH_COUNT, g.MACROPHYTE_GROUP_DIM);
}

}  // namespace q5
