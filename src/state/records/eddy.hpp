// EDDY: vertical eddy viscosity and the turbulence closures.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

// Planes of TURBULENCE_K_EPSILON: 1 turbulent kinetic energy, 2 its dissipation rate,
// 3 unused by the closures. The restart file holds planes 1 and 2 only.
inline constexpr Int TURBULENCE_PLANE_COUNT = 3;

struct EDDY {
  // per layer, segment and plane (LAYER_COUNT, SEGMENT_COUNT, 3)
  Array<Real, 3> TURBULENCE_K_EPSILON{"TURBULENCE_K_EPSILON"};  // plane 1 turbulent kinetic energy, plane 2 its dissipation rate, per cell

  // per layer and segment (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> FACE_EDDY_VISCOSITY{"FACE_EDDY_VISCOSITY"};              // vertical eddy viscosity of the k-epsilon closures moved to the segment face
  Array<Real, 2> VERTICAL_EDDY_DIFFUSIVITY{"VERTICAL_EDDY_DIFFUSIVITY"};  // vertical eddy diffusivity of each cell (m2/s)

  // per segment (SEGMENT_COUNT)
  Array<Real, 1> BOTTOM_SHEAR_VELOCITY{"BOTTOM_SHEAR_VELOCITY"};        // bottom friction velocity of each segment from the wall function of the k-epsilon closure (m/s)
  Array<Real, 1> WALL_ROUGHNESS_PARAMETER{"WALL_ROUGHNESS_PARAMETER"};  // roughness parameter of the logarithmic wall law of each segment

  // transport, friction and longitudinal mixing (control cards #20 and #21) (WATER_BODY_COUNT)
  Array<Real, 1> LONGITUDINAL_EDDY_VISCOSITY{"LONGITUDINAL_EDDY_VISCOSITY"};  // longitudinal eddy viscosity (m2/s) (card #21)

  // vertical mixing (control card #22) (WATER_BODY_COUNT)
  Array<Word, 1> EDDY_VISCOSITY_OPTION{"EDDY_VISCOSITY_OPTION"};                  // vertical-turbulence closure: "     TKE", "    TKE1", "    NICK", "     RNG", "   PARAB"
  Array<Word, 1> VERTICAL_VISCOSITY_SOLUTION_WORD{"VERTICAL_VISCOSITY_SOLUTION_WORD"};  // "     IMP": vertical eddy viscosity treated implicitly in the momentum solution
  Array<Real, 1> MAXIMUM_EDDY_VISCOSITY{"MAXIMUM_EDDY_VISCOSITY"};                // maximum vertical eddy viscosity (m2/s)
  Array<Int, 1> TKEBC{"TKEBC"};                                                   // boundary-condition option of the "    TKE1" closure, 1, 2 or 3
  Array<Real, 1> WALL_ROUGHNESS_INPUT{"WALL_ROUGHNESS_INPUT"};                    // log-law roughness parameter
  Array<Real, 1> TKE1_LENGTH_COEFFICIENT{"TKE1_LENGTH_COEFFICIENT"};              // coefficient of the depth term of the mixing length of the "    TKE1" closure
  Array<Real, 1> TKE1_ROUGHNESS_COEFFICIENT{"TKE1_ROUGHNESS_COEFFICIENT"};        // roughness coefficient of the "    TKE1" wall function
  Array<Real, 1> TKE1_PRODUCTION_COEFFICIENT{"TKE1_PRODUCTION_COEFFICIENT"};      // coefficient of the wall production terms of the "    TKE1" closure
  Array<Word, 1> TKE_SOLUTION_OPTION{"TKE_SOLUTION_OPTION"};                      // "     IMP": k and epsilon are updated implicitly

  // derived per-water-body values (not read from a file) (WATER_BODY_COUNT)
  Array<Logical, 1> TKE_WALL_PRODUCTION_ON{"TKE_WALL_PRODUCTION_ON"};          // TKE1_PRODUCTION_COEFFICIENT > 0
  Array<Logical, 1> TKE1_COMPUTED_ROUGHNESS{"TKE1_COMPUTED_ROUGHNESS"};        // TKE1_ROUGHNESS_COEFFICIENT > 0
  Array<Int, 1> EDDY_VISCOSITY_FIRST_SEGMENT{"EDDY_VISCOSITY_FIRST_SEGMENT"};  // first segment of the range over which the driver calls the vertical-mixing closure for the
  Array<Int, 1> EDDY_VISCOSITY_LAST_SEGMENT{"EDDY_VISCOSITY_LAST_SEGMENT"};    // last segment of that range (one more at a downstream head boundary)

  template <class F>
  void for_each_array(F&& f) {
    f(TURBULENCE_K_EPSILON);
    f(FACE_EDDY_VISCOSITY);
    f(VERTICAL_EDDY_DIFFUSIVITY);
    f(BOTTOM_SHEAR_VELOCITY);
    f(WALL_ROUGHNESS_PARAMETER);
    f(LONGITUDINAL_EDDY_VISCOSITY);
    f(EDDY_VISCOSITY_OPTION);
    f(VERTICAL_VISCOSITY_SOLUTION_WORD);
    f(MAXIMUM_EDDY_VISCOSITY);
    f(TKEBC);
    f(WALL_ROUGHNESS_INPUT);
    f(TKE1_LENGTH_COEFFICIENT);
    f(TKE1_ROUGHNESS_COEFFICIENT);
    f(TKE1_PRODUCTION_COEFFICIENT);
    f(TKE_SOLUTION_OPTION);
    f(TKE_WALL_PRODUCTION_ON);
    f(TKE1_COMPUTED_ROUGHNESS);
    f(EDDY_VISCOSITY_FIRST_SEGMENT);
    f(EDDY_VISCOSITY_LAST_SEGMENT);
  }
};

}  // namespace q5
