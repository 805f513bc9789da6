// GEOMC: grid geometry: layer elevations, widths, areas, volumes, branch links and slopes.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
//
// Time levels: names ending in 1 or NEW (H1, BHR1, LAYER_AREA_NEW, CENTRE_DISTANCE_NEW)
// hold the new time level, names ending in 2 and the plain names (H2, BHR2, LAYER_AREA,
// CENTRE_DISTANCE) the level at the start of the step.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct GEOMC {
  // grid extremes and active cells found by the grid set-up
  Real MAX_LAYER_HEIGHT = 0.0;      // thickest layer (m)
  Real MIN_LAYER_HEIGHT = 0.0;      // thinnest layer (m)
  Real MAX_SEGMENT_LENGTH = 0.0;    // longest segment (m)
  Real MIN_SEGMENT_LENGTH = 0.0;    // shortest segment (m)
  Real MAX_LAYER_HEIGHT_SQUARED = 0.0;  // square of the thickest layer (m2), the mixing-length scale of the default closure
  Int ACTIVE_CELL_COUNT = 0;        // cells taking part in the computation
  Int MINIMUM_ACTIVE_CELLS = 0;     // fewest active cells over the run so far
  Int MAXIMUM_ACTIVE_CELLS = 0;     // most active cells over the run so far

  // per segment (SEGMENT_COUNT)
  Array<Real, 1> SEGMENT_DISTANCE{"SEGMENT_DISTANCE"};     // distance of each segment centre along its branch (m)
  Array<Int, 1> SAVED_BOTTOM_LAYER{"SAVED_BOTTOM_LAYER"};  // copy of the bottom active layer KB of each segment

  // branch range, datum and location (control card #13) (WATER_BODY_COUNT)
  Array<Real, 1> LATITUDE{"LATITUDE"};                                        // latitude of the water body (degrees)
  Array<Real, 1> LONGITUDE{"LONGITUDE"};                                      // longitude of the water body (degrees)
  Array<Real, 1> WATER_BODY_BOTTOM_ELEVATION{"WATER_BODY_BOTTOM_ELEVATION"};  // bottom elevation of the water body (m)
  Array<Int, 1> WATER_BODY_FIRST_BRANCH{"WATER_BODY_FIRST_BRANCH"};           // first branch of the water body
  Array<Int, 1> WATER_BODY_LAST_BRANCH{"WATER_BODY_LAST_BRANCH"};             // last branch of the water body
  Array<Int, 1> WATER_BODY_REFERENCE_BRANCH{"WATER_BODY_REFERENCE_BRANCH"};   // branch from whose downstream boundary segment the layer elevations of a sloping water body are

  // initial state and grid form (control card #14) (WATER_BODY_COUNT)
  Array<Word, 1> LAYER_SHAPE_WORD{"LAYER_SHAPE_WORD"};  // "    TRAP" = trapezoidal layer cross-sections

  // transport, friction and longitudinal mixing (control cards #20 and #21) (WATER_BODY_COUNT)
  Array<Word, 1> FRICTION_TYPE_WORD{"FRICTION_TYPE_WORD"};  // "    MANN": bottom friction given as Manning's n

  // derived per-water-body values (not read from a file) (WATER_BODY_COUNT)
  Array<Logical, 1> WATER_BODY_HORIZONTAL{"WATER_BODY_HORIZONTAL"};  // true when every branch of the water body has zero slope

  // surface, bottom and snapshot bookkeeping (WATER_BODY_COUNT)
  Array<Int, 1> WATER_BODY_SURFACE_LAYER{"WATER_BODY_SURFACE_LAYER"};        // surface layer of the water body
  Array<Int, 1> WATER_BODY_MAX_BOTTOM_LAYER{"WATER_BODY_MAX_BOTTOM_LAYER"};  // deepest bottom layer KB over the segments of the water body
  Array<Int, 1> IZMIN{"IZMIN"};                                              // segment with the largest surface deviation of the water body
  Array<Real, 1> WATER_BODY_MAX_DEVIATION{"WATER_BODY_MAX_DEVIATION"};       // largest surface deviation of the water body (m)
  Array<Real, 1> ELKT{"ELKT"};                                               // water-surface elevation of the water body at the downstream segment of its last branch (m)

  // per branch, topology and inflow bookkeeping written by the grid set-up, the set-up and the driver (BRANCH_COUNT)
  Array<Int, 1> RECEIVING_BRANCH{"RECEIVING_BRANCH"};                      // for a branch whose downstream end flows into another branch
  Array<Int, 1> UPSTREAM_HEAD_BRANCH{"UPSTREAM_HEAD_BRANCH"};              // branch that holds the upstream head segment UPSTREAM_HEAD_SEGMENT of the branch
  Array<Int, 1> DOWNSTREAM_HEAD_BRANCH{"DOWNSTREAM_HEAD_BRANCH"};          // branch that holds the downstream head segment DOWNSTREAM_HEAD_SEGMENT of the branch
  Array<Int, 1> UPSTREAM_HEAD_WATER_BODY{"UPSTREAM_HEAD_WATER_BODY"};      // water body that holds UPSTREAM_HEAD_BRANCH, used to reach the other water body's grid
  Array<Int, 1> DOWNSTREAM_HEAD_WATER_BODY{"DOWNSTREAM_HEAD_WATER_BODY"};  // water body that holds DOWNSTREAM_HEAD_BRANCH

  // per branch (BRANCH_COUNT): topology and slope
  Array<Int, 1> US{"US"};                                                         // first computational segment of the branch
  Array<Int, 1> DS{"DS"};                                                         // last computational segment of the branch
  Array<Int, 1> CUS{"CUS"};                                                       // current first active segment of the branch
  Array<Int, 1> UPSTREAM_HEAD_SEGMENT{"UPSTREAM_HEAD_SEGMENT"};                   // head segment of the branch's upstream end
  Array<Int, 1> DOWNSTREAM_HEAD_SEGMENT{"DOWNSTREAM_HEAD_SEGMENT"};               // head segment of the branch's downstream end
  Array<Int, 1> BRANCH_UPSTREAM_INFLOW_CODE{"BRANCH_UPSTREAM_INFLOW_CODE"};       // upstream inflow code of the branch
  Array<Int, 1> BRANCH_DOWNSTREAM_OUTFLOW_CODE{"BRANCH_DOWNSTREAM_OUTFLOW_CODE"};  // downstream outflow code
  Array<Int, 1> MINIMUM_ACTIVE_LAYERS{"MINIMUM_ACTIVE_LAYERS"};                   // minimum number of active layers a segment of the branch must have to be computational
  Array<Int, 1> DOWNSTREAM_HEAD_SEGMENT_CURRENT{"DOWNSTREAM_HEAD_SEGMENT_CURRENT"};  // downstream head segment as currently used
  Array<Real, 1> BRANCH_SLOPE{"BRANCH_SLOPE"};                                    // bottom slope of the branch (m/m)
  Array<Real, 1> BRANCH_HYDRAULIC_SLOPE{"BRANCH_HYDRAULIC_SLOPE"};                // second slope of the branch used by the Manning friction
  Array<Real, 1> BRANCH_ANGLE{"BRANCH_ANGLE"};                                    // arctangent of BRANCH_SLOPE (rad), set by the one-time set-up
  Array<Real, 1> BRANCH_SLOPE_COSINE{"BRANCH_SLOPE_COSINE"};                      // cosine of BRANCH_ANGLE (one-time set-up)
  Array<Real, 1> BRANCH_SLOPE_SINE{"BRANCH_SLOPE_SINE"};                          // sine of BRANCH_ANGLE (one-time set-up)
  Array<Real, 1> BRANCH_HYDRAULIC_ANGLE_SINE{"BRANCH_HYDRAULIC_ANGLE_SINE"};      // sine of the arctangent of BRANCH_HYDRAULIC_SLOPE (one-time set-up)
  Array<Logical, 1> BRANCH_ELEVATION_DONE{"BRANCH_ELEVATION_DONE"};               // work flag of the grid set-up while it propagates layer elevations from branch to branch

  // per segment (SEGMENT_COUNT): grid and water surface
  Array<Real, 1> DLX{"DLX"};                                                      // segment length (m)
  Array<Real, 1> SEGMENT_ORIENTATION{"SEGMENT_ORIENTATION"};                      // orientation of the segment (rad)
  Array<Real, 1> BOTTOM_FRICTION{"BOTTOM_FRICTION"};                              // bottom friction of the segment, Chezy coefficient or Manning's n as MANNING_FRICTION says
  Array<Real, 1> ELWS{"ELWS"};                                                    // water-surface elevation of the segment (m)
  Array<Real, 1> SAVED_WATER_SURFACE_ELEVATION{"SAVED_WATER_SURFACE_ELEVATION"};  // copy of ELWS kept for repeating a rejected step (m)
  Array<Real, 1> INITIAL_WATER_SURFACE_ELEVATION{"INITIAL_WATER_SURFACE_ELEVATION"};  // ELWS as the bathymetry files give it, kept by the restart read, whose levels replace it (m)
  Array<Real, 1> Z{"Z"};                                                          // water-surface deviation from the top of the surface layer (m, positive downward)
  Array<Real, 1> SZ{"SZ"};                                                        // copy of Z taken before each step attempt and restored when the step is repeated with a shorter
  Array<Int, 1> KB{"KB"};                                                         // bottom active layer of the segment: last layer with positive width
  Array<Int, 1> KTI{"KTI"};                                                       // layer that holds the water surface at the segment (at least 2)
  Array<Int, 1> SAVED_SEGMENT_SURFACE_LAYER{"SAVED_SEGMENT_SURFACE_LAYER"};       // copy of KTI kept for repeating a rejected step
  Array<Int, 1> FACE_BOTTOM_LAYER{"FACE_BOTTOM_LAYER"};                           // bottom layer of the face between segment I and I+1
  Array<Int, 1> BOTTOM_RAISED{"BOTTOM_RAISED"};                                   // 1 at segments whose bottom layer the surface-layer adjustment has just raised, 0 elsewhere
  Array<Logical, 1> ONE_LAYER_SEGMENT{"ONE_LAYER_SEGMENT"};                       // the segment has a single active layer (grid set-up, surface-layer adjustment)
  Array<Real, 1> SEGMENT_CENTRE_DISTANCE{"SEGMENT_CENTRE_DISTANCE"};              // distance between the centres of segment I and I+1 (m) (grid set-up)
  Array<Real, 1> DENSITY_GRADIENT_FACTOR{"DENSITY_GRADIENT_FACTOR"};              // 0.5 / (SEGMENT_CENTRE_DISTANCE x 1000) for the computational segments of every branch and for
  Array<Real, 1> SURFACE_LAYER_MEAN_WIDTH{"SURFACE_LAYER_MEAN_WIDTH"};            // mean width of the surface layer = cell area / layer thickness of the surface cell (m)
  Array<Real, 1> SAVED_SURFACE_LAYER_MEAN_WIDTH{"SAVED_SURFACE_LAYER_MEAN_WIDTH"};  // copy of SURFACE_LAYER_MEAN_WIDTH kept for repeating a rejected step
  Array<Real, 1> SAVED_SURFACE_CELL_WIDTH{"SAVED_SURFACE_CELL_WIDTH"};            // copy of SURFACE_WIDTH(KT, I) kept for repeating a rejected step with trapezoidal layers (m)

  // per cell (LAYER_COUNT, SEGMENT_COUNT): geometry
  Array<Real, 2> LAYER_WIDTH{"LAYER_WIDTH"};                                // width of the layer at the segment (m)
  Array<Real, 2> SAVED_LAYER_WIDTH{"SAVED_LAYER_WIDTH"};                    // copy of LAYER_WIDTH made by the grid set-up
  Array<Real, 2> INITIAL_LEVEL_WIDTH{"INITIAL_LEVEL_WIDTH"};                // the bathymetry widths exactly as read (m), restored into LAYER_WIDTH before the grid is rebuilt for new initial levels (not INITIAL_LAYER_WIDTH, the widths as the grid set-up left them)
  Array<Real, 2> LAYER_BOTTOM_WIDTH{"LAYER_BOTTOM_WIDTH"};                  // width at the bottom of the layer (m)
  Array<Real, 2> SURFACE_WIDTH{"SURFACE_WIDTH"};                            // width at the water surface when the surface lies in layer K (m)
  Array<Real, 2> FACE_WIDTH{"FACE_WIDTH"};                                  // layer width at the downstream face of the cell (m) [also called BATHYMETRY_LAYER_WIDTH, BASE_LAYER_WIDTH]
  Array<Real, 2> LAYER_TOP_ELEVATION{"LAYER_TOP_ELEVATION"};                // elevation of the top of the layer at the segment (m)
  Array<Real, 2> H2{"H2"};                                                  // layer thickness at the start of the step (m)
  Array<Real, 2> H1{"H1"};                                                  // layer thickness at the new time level (m)
  Array<Real, 2> LAYER_AREA{"LAYER_AREA"};                                  // cross-sectional area of the cell at the start of the step (m2)
  Array<Real, 2> LAYER_AREA_NEW{"LAYER_AREA_NEW"};                          // cross-sectional area of the cell at the new time level (m2) [also called LAYER_AREA_PREVIOUS]
  Array<Real, 2> LAYER_AREA_FULL{"LAYER_AREA_FULL"};                        // area of the cell when the layer is full (m2), from the bathymetry
  Array<Real, 2> FACE_AREA_FULL{"FACE_AREA_FULL"};                          // full-layer area at the downstream face of the cell (m2) [also called BATHYMETRY_LAYER_AREA, CONTINUITY_FACE_AREA]
  Array<Real, 2> BHR2{"BHR2"};                                              // area of the downstream face of the cell at the start of the step (m2)
  Array<Real, 2> BHR1{"BHR1"};                                              // area of the downstream face of the cell at the new time level (m2)
  Array<Real, 2> FACE_LAYER_THICKNESS{"FACE_LAYER_THICKNESS"};              // layer thickness at the downstream face of the cell (m) [also called FACE_AREA_FIXED]
  Array<Real, 2> SAVED_FACE_LAYER_THICKNESS{"SAVED_FACE_LAYER_THICKNESS"};  // copy of FACE_LAYER_THICKNESS kept for repeating a rejected step [also called SAVED_FACE_AREA_FIXED]
  Array<Real, 2> CENTRE_DISTANCE{"CENTRE_DISTANCE"};                        // distance between the centres of layers K and K+1 at the start of the step (m)
  Array<Real, 2> CENTRE_DISTANCE_NEW{"CENTRE_DISTANCE_NEW"};                // distance between the centres of layers K and K+1 at the new time level (m) [also called CENTRE_DISTANCE_PREVIOUS]
  Array<Real, 2> SAVED_CENTRE_DISTANCE{"SAVED_CENTRE_DISTANCE"};            // copy of CENTRE_DISTANCE kept for repeating a rejected step
  Array<Real, 2> CELL_VOLUME{"CELL_VOLUME"};                                // volume of the cell = DLX(I) x LAYER_AREA(K,I) (m3)
  Array<Real, 2> HEIGHT_ABOVE_BOTTOM{"HEIGHT_ABOVE_BOTTOM"};                // height of the top of layer K above the segment bottom (m)
  Array<Real, 2> DEPTH_TO_LAYER_BOTTOM{"DEPTH_TO_LAYER_BOTTOM"};            // depth from the water surface to the bottom of layer K (m)
  Array<Real, 2> DEPTH_TO_LAYER_CENTRE{"DEPTH_TO_LAYER_CENTRE"};            // depth from the water surface to the centre of layer K (m)

  // per layer and water body (LAYER_COUNT, WATER_BODY_COUNT)
  Array<Real, 2> LAYER_HEIGHT{"LAYER_HEIGHT"};  // thickness of each layer of the water body (m)

  // per segment and branch (SEGMENT_COUNT, BRANCH_COUNT)
  Array<Real, 2> DISTANCE_FROM_UPSTREAM{"DISTANCE_FROM_UPSTREAM"};      // distance along the branch from its upstream end to segment I (m), grid set-up
  Array<Real, 2> DISTANCE_FROM_DOWNSTREAM{"DISTANCE_FROM_DOWNSTREAM"};  // distance along the branch from its downstream end to segment I (m), grid set-up

  template <class F>
  void for_each_array(F&& f) {
    f(SEGMENT_DISTANCE);
    f(SAVED_BOTTOM_LAYER);
    f(LATITUDE);
    f(LONGITUDE);
    f(WATER_BODY_BOTTOM_ELEVATION);
    f(WATER_BODY_FIRST_BRANCH);
    f(WATER_BODY_LAST_BRANCH);
    f(WATER_BODY_REFERENCE_BRANCH);
    f(LAYER_SHAPE_WORD);
    f(FRICTION_TYPE_WORD);
    f(WATER_BODY_HORIZONTAL);
    f(WATER_BODY_SURFACE_LAYER);
    f(WATER_BODY_MAX_BOTTOM_LAYER);
    f(IZMIN);
    f(WATER_BODY_MAX_DEVIATION);
    f(ELKT);
    f(RECEIVING_BRANCH);
    f(UPSTREAM_HEAD_BRANCH);
    f(DOWNSTREAM_HEAD_BRANCH);
    f(UPSTREAM_HEAD_WATER_BODY);
    f(DOWNSTREAM_HEAD_WATER_BODY);
    f(US);
    f(DS);
    f(CUS);
    f(UPSTREAM_HEAD_SEGMENT);
    f(DOWNSTREAM_HEAD_SEGMENT);
    f(BRANCH_UPSTREAM_INFLOW_CODE);
    f(BRANCH_DOWNSTREAM_OUTFLOW_CODE);
    f(MINIMUM_ACTIVE_LAYERS);
    f(DOWNSTREAM_HEAD_SEGMENT_CURRENT);
    f(BRANCH_SLOPE);
    f(BRANCH_HYDRAULIC_SLOPE);
    f(BRANCH_ANGLE);
    f(BRANCH_SLOPE_COSINE);
    f(BRANCH_SLOPE_SINE);
    f(BRANCH_HYDRAULIC_ANGLE_SINE);
    f(BRANCH_ELEVATION_DONE);
    f(DLX);
    f(SEGMENT_ORIENTATION);
    f(BOTTOM_FRICTION);
    f(ELWS);
    f(SAVED_WATER_SURFACE_ELEVATION);
    f(INITIAL_WATER_SURFACE_ELEVATION);
    f(Z);
    f(SZ);
    f(KB);
    f(KTI);
    f(SAVED_SEGMENT_SURFACE_LAYER);
    f(FACE_BOTTOM_LAYER);
    f(BOTTOM_RAISED);
    f(ONE_LAYER_SEGMENT);
    f(SEGMENT_CENTRE_DISTANCE);
    f(DENSITY_GRADIENT_FACTOR);
    f(SURFACE_LAYER_MEAN_WIDTH);
    f(SAVED_SURFACE_LAYER_MEAN_WIDTH);
    f(SAVED_SURFACE_CELL_WIDTH);
    f(LAYER_WIDTH);
    f(SAVED_LAYER_WIDTH);
    f(INITIAL_LEVEL_WIDTH);
    f(LAYER_BOTTOM_WIDTH);
    f(SURFACE_WIDTH);
    f(FACE_WIDTH);
    f(LAYER_TOP_ELEVATION);
    f(H2);
    f(H1);
    f(LAYER_AREA);
    f(LAYER_AREA_NEW);
    f(LAYER_AREA_FULL);
    f(FACE_AREA_FULL);
    f(BHR2);
    f(BHR1);
    f(FACE_LAYER_THICKNESS);
    f(SAVED_FACE_LAYER_THICKNESS);
    f(CENTRE_DISTANCE);
    f(CENTRE_DISTANCE_NEW);
    f(SAVED_CENTRE_DISTANCE);
    f(CELL_VOLUME);
    f(HEIGHT_ABOVE_BOTTOM);
    f(DEPTH_TO_LAYER_BOTTOM);
    f(DEPTH_TO_LAYER_CENTRE);
    f(LAYER_HEIGHT);
    f(DISTANCE_FROM_UPSTREAM);
    f(DISTANCE_FROM_DOWNSTREAM);
  }
};

}  // namespace q5
