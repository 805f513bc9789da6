// MAIN: state of the main program and its time loop.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

// Columns of WATER_BODY_OUTPUT_UNITS: snapshot, profile, vector plot, contour,
// spreadsheet, kinetic flux, kinetic-flux spreadsheet.
inline constexpr Int WATER_BODY_OUTPUT_KIND_COUNT = 7;

struct MAIN {
  // per layer, segment and hydrodynamic output quantity (LAYER_COUNT, SEGMENT_COUNT, HYDRO_OUTPUT_COUNT)
  Array<Real, 3> HYDRO_OUTPUT_FIELDS{"HYDRO_OUTPUT_FIELDS"};  // the 15 hydrodynamic output quantities of each cell in one array

  // transport, friction and longitudinal mixing (control cards #20 and #21) (WATER_BODY_COUNT)
  Array<Real, 1> LATERAL_INFLOW_SHEAR_COEFFICIENT{"LATERAL_INFLOW_SHEAR_COEFFICIENT"};  // coefficient of the shear stress of lateral inflows (card #21)

  // output schedule state (WATER_BODY_COUNT)
  Array<Real, 1> NEXT_SNAPSHOT_OUTPUT_DAY{"NEXT_SNAPSHOT_OUTPUT_DAY"};           // day of the next snapshot (first date at set-up, then advanced by the current frequency)
  Array<Real, 1> NEXT_SCREEN_OUTPUT_DAY{"NEXT_SCREEN_OUTPUT_DAY"};               // day of the next screen summary
  Array<Real, 1> NEXT_PROFILE_OUTPUT_DAY{"NEXT_PROFILE_OUTPUT_DAY"};             // day of the next profile
  Array<Real, 1> NEXT_SPREADSHEET_OUTPUT_DAY{"NEXT_SPREADSHEET_OUTPUT_DAY"};     // day of the next spreadsheet output
  Array<Real, 1> NEXT_VECTOR_OUTPUT_DAY{"NEXT_VECTOR_OUTPUT_DAY"};               // day of the next vector-plot output
  Array<Real, 1> NEXT_CONTOUR_OUTPUT_DAY{"NEXT_CONTOUR_OUTPUT_DAY"};             // day of the next contour output
  Array<Real, 1> NEXT_FLUX_OUTPUT_DAY{"NEXT_FLUX_OUTPUT_DAY"};                   // day of the next kinetic-flux output
  Array<Int, 1> SNAPSHOT_OUTPUT_DATE_INDEX{"SNAPSHOT_OUTPUT_DATE_INDEX"};        // current position in the snapshot date list (1 at a fresh start)
  Array<Int, 1> SCREEN_OUTPUT_DATE_INDEX{"SCREEN_OUTPUT_DATE_INDEX"};            // current position in the screen date list
  Array<Int, 1> PROFILE_OUTPUT_DATE_INDEX{"PROFILE_OUTPUT_DATE_INDEX"};          // current position in the profile date list
  Array<Int, 1> SPREADSHEET_OUTPUT_DATE_INDEX{"SPREADSHEET_OUTPUT_DATE_INDEX"};  // current position in the spreadsheet date list
  Array<Int, 1> VECTOR_OUTPUT_DATE_INDEX{"VECTOR_OUTPUT_DATE_INDEX"};            // current position in the vector-plot date list
  Array<Int, 1> CONTOUR_OUTPUT_DATE_INDEX{"CONTOUR_OUTPUT_DATE_INDEX"};          // current position in the contour date list
  Array<Int, 1> FLUX_OUTPUT_DATE_INDEX{"FLUX_OUTPUT_DATE_INDEX"};                // current position in the kinetic-flux date list
  Array<Int, 1> PROFILE_OUTPUT_COUNT{"PROFILE_OUTPUT_COUNT"};                    // number of profiles written so far
  Int PLANNED_PROFILE_COUNT = 0;  // profile dates of the run, counted for the heading of the profile file being headed
  Array<Int, 1> CONTOUR_TECPLOT_OUTPUT_COUNT{"CONTOUR_TECPLOT_OUTPUT_COUNT"};    // number of Tecplot-layout contour outputs written so far
  Array<Real, 1> FLUX_ACCUMULATION_TIME{"FLUX_ACCUMULATION_TIME"};               // seconds accumulated since the last kinetic-flux output: DLT is added every step
  Array<Int, 1> KINETIC_FLUX_ACTIVE_COUNT{"KINETIC_FLUX_ACTIVE_COUNT"};          // number of kinetic fluxes switched on for the water body
  Array<Int, 1> DERIVED_OUTPUT_COUNT{"DERIVED_OUTPUT_COUNT"};                    // number of derived constituents switched on for the water body

  // output file units (WATER_BODY_COUNT, 7)
  Array<Int, 2> WATER_BODY_OUTPUT_UNITS{"WATER_BODY_OUTPUT_UNITS"};  // file units of the seven per-water-body output files
  // output unit tables created when the output units are handed out (after the bathymetry)
  Array<Int, 1> TIME_SERIES_OUTPUT_UNITS{"TIME_SERIES_OUTPUT_UNITS"};  // (TIME_SERIES_LOCATION_COUNT) unit of each time-series file
  Array<Int, 2> WITHDRAWAL_OUTPUT_UNITS{"WITHDRAWAL_OUTPUT_UNITS"};    // (WITHDRAWAL_OUTPUT_SEGMENT_COUNT, 4) flow, temperature, concentration, derived files of each segment
  Array<Int, 2> OUTLET_OUTPUT_UNITS{"OUTLET_OUTPUT_UNITS"};            // (outlets drawing from a withdrawal-output segment, 4) the same per outlet, filled by the output set-up

  // input file units, handed out three per water body from the unit counter that starts at 40 (WATER_BODY_COUNT)
  Array<Int, 1> BATHYMETRY_FILE_UNIT{"BATHYMETRY_FILE_UNIT"};            // unit on which the bathymetry file of the water body is opened and read
  Array<Int, 1> VERTICAL_PROFILE_UNIT{"VERTICAL_PROFILE_UNIT"};          // unit of the vertical-profile initial-condition file, opened and read by the initial conditions
  Array<Int, 1> LONGITUDINAL_PROFILE_UNIT{"LONGITUDINAL_PROFILE_UNIT"};  // unit of the longitudinal-profile initial-condition file

  // surface, bottom and snapshot bookkeeping (WATER_BODY_COUNT)
  Array<Int, 1> SNAPSHOT_MAX_BOTTOM_LAYER{"SNAPSHOT_MAX_BOTTOM_LAYER"};           // deepest bottom layer among the water body's snapshot segments
  Array<Int, 1> SNAPSHOT_FIRST_ACTIVE_POSITION{"SNAPSHOT_FIRST_ACTIVE_POSITION"};  // position in the snapshot segment list after the last inactive segment (1 when there is none)
  Array<Int, 1> SNAPSHOT_INACTIVE_COUNT{"SNAPSHOT_INACTIVE_COUNT"};               // number of inactive segments in the snapshot segment list

  // balances: the volume error and the two energies are recomputed by the balances (WATER_BODY_COUNT)
  Array<Real, 1> VOLUME_ERROR_PERCENT{"VOLUME_ERROR_PERCENT"};  // percent volume error of the water body from the spatially and temporally integrated volumes
  Array<Real, 1> ESR{"ESR"};                                    // spatially integrated energy of the water body (sum over its branches)
  Array<Real, 1> ETR{"ETR"};                                    // temporally integrated energy of the water body (sum over its branches)

  // per branch: volume and heat accumulators of the balances (BRANCH_COUNT)
  Array<Real, 1> VOLIN{"VOLIN"};                                            // cumulative upstream inflow volume of the branch (m3)
  Array<Real, 1> VOLOUT{"VOLOUT"};                                          // cumulative structure outflow volume of the branch (m3), from the per-layer outflows QOUT
  Array<Real, 1> VOLWD{"VOLWD"};                                            // cumulative lateral withdrawal volume of the branch (m3)
  Array<Real, 1> VOLTRB{"VOLTRB"};                                          // cumulative tributary inflow volume of the branch (m3)
  Array<Real, 1> VOLDT{"VOLDT"};                                            // cumulative distributed-tributary inflow volume of the branch (m3)
  Array<Real, 1> VOLPR{"VOLPR"};                                            // cumulative precipitation volume of the branch (m3)
  Array<Real, 1> VOLEV{"VOLEV"};                                            // cumulative evaporation volume of the branch (m3)
  Array<Real, 1> VOLICE{"VOLICE"};                                          // cumulative volume exchanged with the ice cover (m3)
  Array<Real, 1> UPSTREAM_HEAD_VOLUME{"UPSTREAM_HEAD_VOLUME"};              // cumulative volume through an upstream head boundary (m3)
  Array<Real, 1> DOWNSTREAM_HEAD_VOLUME{"DOWNSTREAM_HEAD_VOLUME"};          // cumulative volume through a downstream head boundary (m3)
  Array<Real, 1> VOLSBR{"VOLSBR"};                                          // spatially integrated volume change of the branch (m3)
  Array<Real, 1> VOLTBR{"VOLTBR"};                                          // temporally integrated volume of the branch (m3)
  Array<Real, 1> BRANCH_VOLUME_CHANGE{"BRANCH_VOLUME_CHANGE"};              // volume change of the branch during the current step (m3)
  Array<Real, 1> INFLOW_HEAT{"INFLOW_HEAT"};                                // cumulative heat of the upstream inflow: flow x temperature x step (m3 x deg C)
  Array<Real, 1> OUTFLOW_HEAT{"OUTFLOW_HEAT"};                              // cumulative heat leaving through the outlet structures (m3 x deg C)
  Array<Real, 1> WITHDRAWAL_HEAT{"WITHDRAWAL_HEAT"};                        // cumulative heat removed by lateral withdrawals (m3 x deg C)
  Array<Real, 1> TRIBUTARY_HEAT{"TRIBUTARY_HEAT"};                          // cumulative heat of tributary inflows (m3 x deg C)
  Array<Real, 1> DISTRIBUTED_TRIBUTARY_HEAT{"DISTRIBUTED_TRIBUTARY_HEAT"};  // cumulative heat of the distributed tributary (m3 x deg C)
  Array<Real, 1> PRECIPITATION_HEAT{"PRECIPITATION_HEAT"};                  // cumulative heat of precipitation (m3 x deg C)
  Array<Real, 1> EVAPORATION_HEAT{"EVAPORATION_HEAT"};                      // cumulative heat removed with evaporated water (m3 x deg C)
  Array<Real, 1> UPSTREAM_HEAD_HEAT{"UPSTREAM_HEAD_HEAT"};                  // cumulative heat through an upstream head boundary (m3 x deg C)
  Array<Real, 1> DOWNSTREAM_HEAD_HEAT{"DOWNSTREAM_HEAD_HEAT"};              // cumulative heat through a downstream head boundary (m3 x deg C)

  // per water body (WATER_BODY_COUNT)
  Array<Real, 1> VOLSR{"VOLSR"};  // spatial volume change of the water body (m3)
  Array<Real, 1> VOLTR{"VOLTR"};  // temporal volume change of the water body (m3): sum of VOLTBR over its branches

  // per segment: water-surface solution (SEGMENT_COUNT)
  Array<Real, 1> Q{"Q"};                                                    // flow through the downstream face of the segment (m3/s)
  Array<Real, 1> QC{"QC"};                                                  // face flow as used in the continuity (water-surface) solution (m3/s)
  Array<Real, 1> SAVED_CONTINUITY_FLOW{"SAVED_CONTINUITY_FLOW"};            // copy of QC kept for repeating a rejected step (m3/s)
  Array<Real, 1> QERR{"QERR"};                                              // continuity error of the segment
  Array<Real, 1> SEGMENT_LATERAL_FLOW{"SEGMENT_LATERAL_FLOW"};              // sum of the cell source flows CELL_SOURCE_FLOW over the segment's active layers (m3/s)
  Array<Real, 1> FACE_AREA_OVER_DENSITY_SUM{"FACE_AREA_OVER_DENSITY_SUM"};  // for the face between segment I and I+1
  Array<Real, 1> FACE_EXPLICIT_MOMENTUM_SUM{"FACE_EXPLICIT_MOMENTUM_SUM"};  // for face I: sum over the active layers of the explicit momentum terms
  Array<Real, 1> SURFACE_SYSTEM_LOWER{"SURFACE_SYSTEM_LOWER"};              // lower diagonal (coefficient of Z(I-1)) of the implicit water-surface equation of segment I
  Array<Real, 1> SURFACE_SYSTEM_DIAGONAL{"SURFACE_SYSTEM_DIAGONAL"};        // main diagonal of the water-surface equation
  Array<Real, 1> SURFACE_SYSTEM_UPPER{"SURFACE_SYSTEM_UPPER"};              // upper diagonal (coefficient of Z(I+1))
  Array<Real, 1> SURFACE_SYSTEM_RHS{"SURFACE_SYSTEM_RHS"};                  // right-hand side of the water-surface equation
  Array<Real, 1> SURFACE_SYSTEM_PIVOT{"SURFACE_SYSTEM_PIVOT"};              // forward-eliminated diagonal of the tridiagonal sweep
  Array<Real, 1> SURFACE_SYSTEM_REDUCED_RHS{"SURFACE_SYSTEM_REDUCED_RHS"};  // forward-eliminated right-hand side of the tridiagonal sweep

  // per segment and water body (SEGMENT_COUNT, WATER_BODY_COUNT)
  Array<Int, 2> SNAPSHOT_SEGMENTS{"SNAPSHOT_SEGMENTS"};                      // segments shown in the water body's snapshot listing
  Array<Int, 2> PROFILE_OUTPUT_SEGMENTS{"PROFILE_OUTPUT_SEGMENTS"};          // segments at which profiles are written
  Array<Int, 2> SPREADSHEET_OUTPUT_SEGMENTS{"SPREADSHEET_OUTPUT_SEGMENTS"};  // segments written to the spreadsheet file
  Array<Int, 2> SNAPSHOT_INACTIVE_POSITIONS{"SNAPSHOT_INACTIVE_POSITIONS"};  // positions in SNAPSHOT_SEGMENTS whose segment lies upstream of the current first active segment

  // schedule counts, indices and next days of the whole-run outputs
  Int TIMESTEP_SCHEDULE_COUNT = 0;          // entries of the time-step schedule
  Int TIMESTEP_SCHEDULE_INDEX = 0;          // current entry of the time-step schedule
  Word TIMESTEP_INTERPOLATION;              // "      ON": maximum step and step fraction vary linearly between schedule entries (card #7)
  Int TIME_SERIES_DATE_COUNT = 0;           // time-series output dates
  Int TIME_SERIES_OUTPUT_DATE_INDEX = 0;    // current time-series date entry
  Real NEXT_TIME_SERIES_OUTPUT_DAY = 0.0;   // day of the next time-series output
  Int WITHDRAWAL_OUTPUT_DATE_COUNT = 0;     // withdrawal output dates
  Int WITHDRAWAL_OUTPUT_DATE_INDEX = 0;     // current withdrawal output date entry
  Real NEXT_WITHDRAWAL_OUTPUT_DAY = 0.0;    // day of the next withdrawal output

  // time-series locations and withdrawal-output segments (cards #107-#115); the
  // arrays are created by those cards with max(count, 1) entries
  Int TIME_SERIES_LOCATION_COUNT = 0;       // time-series locations
  Int WITHDRAWAL_OUTPUT_SEGMENT_COUNT = 0;  // segments whose outflows are written
  Array<Int, 1> TIME_SERIES_OUTPUT_SEGMENTS{"TIME_SERIES_OUTPUT_SEGMENTS"};  // segment of each time-series location
  Array<Real, 1> TIME_SERIES_OUTPUT_DEPTHS{"TIME_SERIES_OUTPUT_DEPTHS"};     // depth below the water surface of each location (m); -k names layer k
  Array<Int, 1> WITHDRAWAL_OUTPUT_SEGMENTS{"WITHDRAWAL_OUTPUT_SEGMENTS"};    // segments of the withdrawal output, in control-file order

  // schedules (DATE_LIST_CAPACITY)
  Array<Real, 1> TIMESTEP_SCHEDULE_DAYS{"TIMESTEP_SCHEDULE_DAYS"};                // days from which a new maximum time step and step fraction apply
  Array<Real, 1> TIMESTEP_SCHEDULE_MAXIMUM_DLT{"TIMESTEP_SCHEDULE_MAXIMUM_DLT"};  // maximum time step of each schedule entry (s)
  Array<Real, 1> TIMESTEP_SCHEDULE_FRACTION{"TIMESTEP_SCHEDULE_FRACTION"};        // fraction of the stable time step used from each schedule entry on
  Array<Real, 1> TIME_SERIES_OUTPUT_DATES{"TIME_SERIES_OUTPUT_DATES"};            // days of time-series output
  Array<Real, 1> TIME_SERIES_OUTPUT_FREQUENCY{"TIME_SERIES_OUTPUT_FREQUENCY"};    // time-series output interval (days) per date entry
  Array<Real, 1> WITHDRAWAL_OUTPUT_DATES{"WITHDRAWAL_OUTPUT_DATES"};              // days of withdrawal output
  Array<Real, 1> WITHDRAWAL_OUTPUT_FREQUENCY{"WITHDRAWAL_OUTPUT_FREQUENCY"};      // withdrawal-output interval (days) per date entry

  // schedules per water body (DATE_LIST_CAPACITY, WATER_BODY_COUNT)
  Array<Real, 2> SNAPSHOT_OUTPUT_DATES{"SNAPSHOT_OUTPUT_DATES"};                // days of snapshot output
  Array<Real, 2> SNAPSHOT_OUTPUT_FREQUENCY{"SNAPSHOT_OUTPUT_FREQUENCY"};        // snapshot interval (days) per date entry
  Array<Real, 2> SCREEN_OUTPUT_DATES{"SCREEN_OUTPUT_DATES"};                    // days of console output
  Array<Real, 2> SCREEN_OUTPUT_FREQUENCY{"SCREEN_OUTPUT_FREQUENCY"};            // console-output interval (days) per date entry
  Array<Real, 2> PROFILE_OUTPUT_DATES{"PROFILE_OUTPUT_DATES"};                  // days of profile output
  Array<Real, 2> PROFILE_OUTPUT_FREQUENCY{"PROFILE_OUTPUT_FREQUENCY"};          // profile interval (days) per date entry
  Array<Real, 2> SPREADSHEET_OUTPUT_DATES{"SPREADSHEET_OUTPUT_DATES"};          // days of spreadsheet output
  Array<Real, 2> SPREADSHEET_OUTPUT_FREQUENCY{"SPREADSHEET_OUTPUT_FREQUENCY"};  // spreadsheet interval (days) per date entry
  Array<Real, 2> VECTOR_OUTPUT_DATES{"VECTOR_OUTPUT_DATES"};                    // days of vector-plot output
  Array<Real, 2> VECTOR_OUTPUT_FREQUENCY{"VECTOR_OUTPUT_FREQUENCY"};            // vector-plot interval (days) per date entry
  Array<Real, 2> CONTOUR_OUTPUT_DATES{"CONTOUR_OUTPUT_DATES"};                  // days of contour output (also the timing of the flow and mass balance files)
  Array<Real, 2> CONTOUR_OUTPUT_FREQUENCY{"CONTOUR_OUTPUT_FREQUENCY"};          // contour interval (days) per date entry
  Array<Real, 2> FLUX_OUTPUT_DATES{"FLUX_OUTPUT_DATES"};                        // days of kinetic-flux output
  Array<Real, 2> FLUX_OUTPUT_FREQUENCY{"FLUX_OUTPUT_FREQUENCY"};                // kinetic-flux interval (days) per date entry

  // per cell: hydrodynamics (LAYER_COUNT, SEGMENT_COUNT)
  Array<Real, 2> SU{"SU"};                                                        // copy of the longitudinal velocity U taken before each step attempt and restored when the step
  Array<Real, 2> SAVED_VERTICAL_VELOCITY{"SAVED_VERTICAL_VELOCITY"};              // copy of the vertical velocity kept for repeating a rejected step
  Array<Real, 2> SAVED_VERTICAL_EDDY_VISCOSITY{"SAVED_VERTICAL_EDDY_VISCOSITY"};  // copy of the vertical eddy viscosity kept for repeating a rejected step
  Array<Real, 2> CELL_SOURCE_FLOW{"CELL_SOURCE_FLOW"};                            // flow entering the cell from tributaries, withdrawals and structures (m3/s)
  Array<Real, 2> CELL_THROUGHFLOW{"CELL_THROUGHFLOW"};                            // half the sum of the absolute flows through all faces of the cell (m3/s)
  Array<Real, 2> HYDROSTATIC_PRESSURE{"HYDROSTATIC_PRESSURE"};                    // pressure accumulated downward: P(K) = P(K-1) + density x gravity x thickness x cosine of the
  Array<Real, 2> BRANCH_INFLOW_MOMENTUM{"BRANCH_INFLOW_MOMENTUM"};                // along-channel momentum of branch flow joining the segment at a junction
  Array<Real, 2> LATERAL_INFLOW_MOMENTUM{"LATERAL_INFLOW_MOMENTUM"};              // cross-channel and tributary inflow per cell, rebuilt every step
  Array<Real, 2> LATERAL_INFLOW_SHEAR{"LATERAL_INFLOW_SHEAR"};                    // shear stress of lateral inflow = density x the water body's lateral-inflow shear coefficient x
  Array<Real, 2> WIND_SHEAR_DEPTH_DECAY{"WIND_SHEAR_DEPTH_DECAY"};                // fraction of the surface wind stress acting at layer K

  // per layer and water body (LAYER_COUNT, WATER_BODY_COUNT)
  Array<Real, 2> TEMPERATURE_VERTICAL_PROFILE{"TEMPERATURE_VERTICAL_PROFILE"};    // initial temperature per layer read from the water body's vertical-profile file
  Array<Real, 2> SEDIMENT_VERTICAL_PROFILE{"SEDIMENT_VERTICAL_PROFILE"};          // initial first-order sediment per layer from the vertical-profile file
  Array<Real, 2> LABILE_BIOMASS_VERTICAL_PROFILE{"LABILE_BIOMASS_VERTICAL_PROFILE"};  // initial labile standing biomass per layer from the vertical-profile file
  Array<Real, 2> REFRACTORY_BIOMASS_VERTICAL_PROFILE{"REFRACTORY_BIOMASS_VERTICAL_PROFILE"};  // initial refractory standing biomass per layer from the vertical-profile file

  // three-dimensional arrays
  Array<Real, 3> CONSTITUENT_VERTICAL_PROFILE{"CONSTITUENT_VERTICAL_PROFILE"};  // (LAYER_COUNT, CONSTITUENT_COUNT, WATER_BODY_COUNT) initial concentrations per layer from the vertical-profile file
  Array<Real, 3> EPIPHYTON_VERTICAL_PROFILE{"EPIPHYTON_VERTICAL_PROFILE"};      // (LAYER_COUNT, WATER_BODY_COUNT, EPIPHYTON_GROUP_COUNT) initial epiphyton per layer from the vertical-profile file

  // --- Named views (associated once by associate_named_views, never re-associated) ---
  // hydrodynamic fields, one slot of HYDRO_OUTPUT_FIELDS each (layer, segment)
  View<Real, 2> LIMITING_CELL_COUNT{"LIMITING_CELL_COUNT"};  // slot 1: number of time steps that this cell limited
  View<Real, 2> U{"U"};  // slot 2: longitudinal velocity (m/s)
  View<Real, 2> VERTICAL_VELOCITY{"VERTICAL_VELOCITY"};  // slot 3: vertical velocity at the cell bottom (m/s)
  View<Real, 2> T2{"T2"};  // slot 4: temperature in force at the start of the step (deg C); T1 holds the new level during an attempt
  View<Real, 2> WATER_DENSITY{"WATER_DENSITY"};  // slot 5: density (kg/m3)
  View<Real, 2> VERTICAL_EDDY_VISCOSITY{"VERTICAL_EDDY_VISCOSITY"};  // slot 6: vertical eddy viscosity at the cell bottom (m2/s)
  View<Real, 2> VERTICAL_SHEAR_SQUARED{"VERTICAL_SHEAR_SQUARED"};  // slot 7: squared vertical shear of the velocity (1/s2)
  View<Real, 2> INTERNAL_SHEAR_STRESS{"INTERNAL_SHEAR_STRESS"};  // slot 8: shear stress between layers
  View<Real, 2> BOTTOM_SHEAR_STRESS{"BOTTOM_SHEAR_STRESS"};  // slot 9: bottom friction shear stress
  View<Real, 2> MOMENTUM_ADVECTION_TERM{"MOMENTUM_ADVECTION_TERM"};  // slot 10: longitudinal advection of momentum
  View<Real, 2> MOMENTUM_DIFFUSION_TERM{"MOMENTUM_DIFFUSION_TERM"};  // slot 11: longitudinal diffusion of momentum
  View<Real, 2> PRESSURE_GRADIENT_TERM_A{"PRESSURE_GRADIENT_TERM_A"};  // slot 12: horizontal pressure-gradient term before the water-surface solution
  View<Real, 2> VERTICAL_MOMENTUM_ADVECTION_TERM{"VERTICAL_MOMENTUM_ADVECTION_TERM"};  // slot 13: vertical advection of momentum
  View<Real, 2> PRESSURE_GRADIENT_TERM_B{"PRESSURE_GRADIENT_TERM_B"};  // slot 14: horizontal pressure-gradient term after the water-surface solution
  View<Real, 2> CHANNEL_SLOPE_GRAVITY_TERM{"CHANNEL_SLOPE_GRAVITY_TERM"};  // slot 15: gravity term of the channel slope
  // output-file units, one column of WATER_BODY_OUTPUT_UNITS each (water body)
  View<Int, 1> SNAPSHOT_OUTPUT_UNIT{"SNAPSHOT_OUTPUT_UNIT"};  // column 1: snapshot listing
  View<Int, 1> PROFILE_OUTPUT_UNIT{"PROFILE_OUTPUT_UNIT"};  // column 2: profile file
  View<Int, 1> VECTOR_OUTPUT_UNIT{"VECTOR_OUTPUT_UNIT"};  // column 3: vector-plot file
  View<Int, 1> CONTOUR_OUTPUT_UNIT{"CONTOUR_OUTPUT_UNIT"};  // column 4: contour file
  View<Int, 1> SPREADSHEET_OUTPUT_UNIT{"SPREADSHEET_OUTPUT_UNIT"};  // column 5: spreadsheet file
  View<Int, 1> FLUX_OUTPUT_UNIT{"FLUX_OUTPUT_UNIT"};  // column 6: kinetic-flux table
  View<Int, 1> FLUX_CSV_OUTPUT_UNIT{"FLUX_CSV_OUTPUT_UNIT"};  // column 7: comma-separated kinetic-flux file

  template <class F>
  void for_each_array(F&& f) {
    f(HYDRO_OUTPUT_FIELDS);
    f(LATERAL_INFLOW_SHEAR_COEFFICIENT);
    f(NEXT_SNAPSHOT_OUTPUT_DAY);
    f(NEXT_SCREEN_OUTPUT_DAY);
    f(NEXT_PROFILE_OUTPUT_DAY);
    f(NEXT_SPREADSHEET_OUTPUT_DAY);
    f(NEXT_VECTOR_OUTPUT_DAY);
    f(NEXT_CONTOUR_OUTPUT_DAY);
    f(NEXT_FLUX_OUTPUT_DAY);
    f(SNAPSHOT_OUTPUT_DATE_INDEX);
    f(SCREEN_OUTPUT_DATE_INDEX);
    f(PROFILE_OUTPUT_DATE_INDEX);
    f(SPREADSHEET_OUTPUT_DATE_INDEX);
    f(VECTOR_OUTPUT_DATE_INDEX);
    f(CONTOUR_OUTPUT_DATE_INDEX);
    f(FLUX_OUTPUT_DATE_INDEX);
    f(PROFILE_OUTPUT_COUNT);
    f(CONTOUR_TECPLOT_OUTPUT_COUNT);
    f(FLUX_ACCUMULATION_TIME);
    f(KINETIC_FLUX_ACTIVE_COUNT);
    f(DERIVED_OUTPUT_COUNT);
    f(WATER_BODY_OUTPUT_UNITS);
    f(TIME_SERIES_OUTPUT_UNITS);
    f(WITHDRAWAL_OUTPUT_UNITS);
    f(OUTLET_OUTPUT_UNITS);
    f(BATHYMETRY_FILE_UNIT);
    f(VERTICAL_PROFILE_UNIT);
    f(LONGITUDINAL_PROFILE_UNIT);
    f(SNAPSHOT_MAX_BOTTOM_LAYER);
    f(SNAPSHOT_FIRST_ACTIVE_POSITION);
    f(SNAPSHOT_INACTIVE_COUNT);
    f(VOLUME_ERROR_PERCENT);
    f(ESR);
    f(ETR);
    f(VOLIN);
    f(VOLOUT);
    f(VOLWD);
    f(VOLTRB);
    f(VOLDT);
    f(VOLPR);
    f(VOLEV);
    f(VOLICE);
    f(UPSTREAM_HEAD_VOLUME);
    f(DOWNSTREAM_HEAD_VOLUME);
    f(VOLSBR);
    f(VOLTBR);
    f(BRANCH_VOLUME_CHANGE);
    f(INFLOW_HEAT);
    f(OUTFLOW_HEAT);
    f(WITHDRAWAL_HEAT);
    f(TRIBUTARY_HEAT);
    f(DISTRIBUTED_TRIBUTARY_HEAT);
    f(PRECIPITATION_HEAT);
    f(EVAPORATION_HEAT);
    f(UPSTREAM_HEAD_HEAT);
    f(DOWNSTREAM_HEAD_HEAT);
    f(VOLSR);
    f(VOLTR);
    f(Q);
    f(QC);
    f(SAVED_CONTINUITY_FLOW);
    f(QERR);
    f(SEGMENT_LATERAL_FLOW);
    f(FACE_AREA_OVER_DENSITY_SUM);
    f(FACE_EXPLICIT_MOMENTUM_SUM);
    f(SURFACE_SYSTEM_LOWER);
    f(SURFACE_SYSTEM_DIAGONAL);
    f(SURFACE_SYSTEM_UPPER);
    f(SURFACE_SYSTEM_RHS);
    f(SURFACE_SYSTEM_PIVOT);
    f(SURFACE_SYSTEM_REDUCED_RHS);
    f(SNAPSHOT_SEGMENTS);
    f(PROFILE_OUTPUT_SEGMENTS);
    f(SPREADSHEET_OUTPUT_SEGMENTS);
    f(SNAPSHOT_INACTIVE_POSITIONS);
    f(TIMESTEP_SCHEDULE_DAYS);
    f(TIME_SERIES_OUTPUT_SEGMENTS);
    f(TIME_SERIES_OUTPUT_DEPTHS);
    f(WITHDRAWAL_OUTPUT_SEGMENTS);
    f(TIMESTEP_SCHEDULE_MAXIMUM_DLT);
    f(TIMESTEP_SCHEDULE_FRACTION);
    f(TIME_SERIES_OUTPUT_DATES);
    f(TIME_SERIES_OUTPUT_FREQUENCY);
    f(WITHDRAWAL_OUTPUT_DATES);
    f(WITHDRAWAL_OUTPUT_FREQUENCY);
    f(SNAPSHOT_OUTPUT_DATES);
    f(SNAPSHOT_OUTPUT_FREQUENCY);
    f(SCREEN_OUTPUT_DATES);
    f(SCREEN_OUTPUT_FREQUENCY);
    f(PROFILE_OUTPUT_DATES);
    f(PROFILE_OUTPUT_FREQUENCY);
    f(SPREADSHEET_OUTPUT_DATES);
    f(SPREADSHEET_OUTPUT_FREQUENCY);
    f(VECTOR_OUTPUT_DATES);
    f(VECTOR_OUTPUT_FREQUENCY);
    f(CONTOUR_OUTPUT_DATES);
    f(CONTOUR_OUTPUT_FREQUENCY);
    f(FLUX_OUTPUT_DATES);
    f(FLUX_OUTPUT_FREQUENCY);
    f(SU);
    f(SAVED_VERTICAL_VELOCITY);
    f(SAVED_VERTICAL_EDDY_VISCOSITY);
    f(CELL_SOURCE_FLOW);
    f(CELL_THROUGHFLOW);
    f(HYDROSTATIC_PRESSURE);
    f(BRANCH_INFLOW_MOMENTUM);
    f(LATERAL_INFLOW_MOMENTUM);
    f(LATERAL_INFLOW_SHEAR);
    f(WIND_SHEAR_DEPTH_DECAY);
    f(TEMPERATURE_VERTICAL_PROFILE);
    f(SEDIMENT_VERTICAL_PROFILE);
    f(LABILE_BIOMASS_VERTICAL_PROFILE);
    f(REFRACTORY_BIOMASS_VERTICAL_PROFILE);
    f(CONSTITUENT_VERTICAL_PROFILE);
    f(EPIPHYTON_VERTICAL_PROFILE);
  }
};

}  // namespace q5
