// TRANS: transport: advection and diffusion work state and interpolation coefficients.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
//
// The four vertical grid weights are released by the transport component's release
// operation; the end-of-run release skips them when they are already gone.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct TRANS {
  // initial state and grid form (control card #14) (WATER_BODY_COUNT)
  Array<Real, 1> INITIAL_TEMPERATURE{"INITIAL_TEMPERATURE"};  // initial temperature (degrees C)

  // transport, friction and longitudinal mixing (control cards #20 and #21) (WATER_BODY_COUNT)
  Array<Word, 1> TRANSPORT_SCHEME_WORD{"TRANSPORT_SCHEME_WORD"};                  // "  UPWIND": upwind differencing
  Array<Real, 1> VERTICAL_IMPLICIT_WEIGHT{"VERTICAL_IMPLICIT_WEIGHT"};            // weight of the implicit part of vertical transport
  Array<Real, 1> LONGITUDINAL_DIFFUSIVITY_INPUT{"LONGITUDINAL_DIFFUSIVITY_INPUT"};  // longitudinal eddy diffusivity (m2/s)

  // per cell: transport and heat (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> T1{"T1"};                                                        // water temperature at the new time level (deg C); becomes T2 at the end of the step
  Array<Real, 2> HEAT_SOURCE_SINK{"HEAT_SOURCE_SINK"};                            // heat source or sink of the cell (deg C x m3/s), accumulated by the heat budget each step
  Array<Real, 2> HORIZONTAL_TRANSPORT_FLUX{"HORIZONTAL_TRANSPORT_FLUX"};          // advective-diffusive flux of the field being transported through the downstream face of the cell
  Array<Real, 2> VERTICAL_TRANSPORT_FLUX{"VERTICAL_TRANSPORT_FLUX"};              // advective flux of the field being transported through the bottom of the cell
  Array<Real, 2> CELL_VERTICAL_DIFFUSIVITY{"CELL_VERTICAL_DIFFUSIVITY"};          // vertical eddy diffusivity at the bottom of the cell used by transport and heat (m2/s)
  Array<Real, 2> QUICKEST_VERTICAL_DIFFUSIVITY{"QUICKEST_VERTICAL_DIFFUSIVITY"};  // the smaller of 0.01 and CELL_VERTICAL_DIFFUSIVITY, taken before the unstable value 1000 is set
  Array<Real, 2> LONGITUDINAL_DISPERSION{"LONGITUDINAL_DISPERSION"};              // longitudinal dispersion coefficient of the cell

  // per layer and water body (LAYER_COUNT, WATER_BODY_COUNT): vertical grid weights
  Array<Real, 2> VERTICAL_SPACING_RATIO{"VERTICAL_SPACING_RATIO"};                // ratio of the distances between the centre of the layer and the centres of the layers above and
  Array<Real, 2> VERTICAL_CURVATURE_WEIGHT_ABOVE{"VERTICAL_CURVATURE_WEIGHT_ABOVE"};  // weight of the layer above in the vertical second difference scaled by the layer thickness
  Array<Real, 2> VERTICAL_CURVATURE_WEIGHT_CENTRE{"VERTICAL_CURVATURE_WEIGHT_CENTRE"};  // weight of the layer itself in that second difference
  Array<Real, 2> VERTICAL_CURVATURE_WEIGHT_BELOW{"VERTICAL_CURVATURE_WEIGHT_BELOW"};  // weight of the layer below

  template <class F>
  void for_each_array(F&& f) {
    f(INITIAL_TEMPERATURE);
    f(TRANSPORT_SCHEME_WORD);
    f(VERTICAL_IMPLICIT_WEIGHT);
    f(LONGITUDINAL_DIFFUSIVITY_INPUT);
    f(T1);
    f(HEAT_SOURCE_SINK);
    f(HORIZONTAL_TRANSPORT_FLUX);
    f(VERTICAL_TRANSPORT_FLUX);
    f(CELL_VERTICAL_DIFFUSIVITY);
    f(QUICKEST_VERTICAL_DIFFUSIVITY);
    f(LONGITUDINAL_DISPERSION);
    f(VERTICAL_SPACING_RATIO);
    f(VERTICAL_CURVATURE_WEIGHT_ABOVE);
    f(VERTICAL_CURVATURE_WEIGHT_CENTRE);
    f(VERTICAL_CURVATURE_WEIGHT_BELOW);
  }
};

}  // namespace q5
