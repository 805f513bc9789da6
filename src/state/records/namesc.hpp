// NAMESC: names and texts: constituent, derived-constituent and flux names, output descriptions.
//
// Every array is created once by the control-input reader from the dimension
// counts (create_shared_arrays) and released at the end of the run
// (release_shared_arrays); for_each_array lists them all for both.
#pragma once

#include "core/array.hpp"
#include "core/text.hpp"

namespace q5 {

struct NAMESC {
  // file names, text of 72 characters (WATER_BODY_COUNT)
  Array<Line72, 1> BATHYMETRY_FILE_NAME{"BATHYMETRY_FILE_NAME"};                  // bathymetry file of the water body (card #206)
  Array<Line72, 1> METEOROLOGY_FILE_NAME{"METEOROLOGY_FILE_NAME"};                // meteorology file (card #207)
  Array<Line72, 1> LIGHT_EXTINCTION_FILE_NAME{"LIGHT_EXTINCTION_FILE_NAME"};      // light-extinction file, read when extinction input is on (card #208)
  Array<Line72, 1> VERTICAL_PROFILE_FILE_NAME{"VERTICAL_PROFILE_FILE_NAME"};      // vertical-profile initial-condition file (card #209)
  Array<Line72, 1> LONGITUDINAL_PROFILE_FILE_NAME{"LONGITUDINAL_PROFILE_FILE_NAME"};  // longitudinal-profile initial-condition file (card #210)
  Array<Line72, 1> SNAPSHOT_FILE_NAME{"SNAPSHOT_FILE_NAME"};                      // snapshot output file (card #230)
  Array<Line72, 1> PROFILE_FILE_NAME{"PROFILE_FILE_NAME"};                        // profile output file (card #231)
  Array<Line72, 1> VECTOR_FILE_NAME{"VECTOR_FILE_NAME"};                          // vector-plot output file
  Array<Line72, 1> CONTOUR_FILE_NAME{"CONTOUR_FILE_NAME"};                        // contour output file (card #233)
  Array<Line72, 1> SPREADSHEET_FILE_NAME{"SPREADSHEET_FILE_NAME"};                // spreadsheet output file (card #234)
  Array<Line72, 1> FLUX_FILE_NAME{"FLUX_FILE_NAME"};                              // kinetic-flux output file (card #235)

  // single file names, text of 72 characters (cards #201-#205, #236, #237)
  Line72 RESTART_IN_FILE_NAME;    // restart file read at start-up when restart input is on (card #201)
  Line72 WITHDRAWAL_FILE_NAME;    // withdrawal flows (card #202)
  Line72 GATE_FILE_NAME;          // gate settings (card #203)
  Line72 WIND_SHELTER_FILE_NAME;  // wind-sheltering coefficient per segment over time (card #204)
  Line72 SHADE_FILE_NAME;         // shade and topographic shading per segment (card #205)
  Line72 TIME_SERIES_FILE_NAME;   // base name of the time-series outputs (card #236)
  Line72 IGNORED_FILE_NAME;       // read and kept; no part of the model uses it (card #237)

  // per constituent (CONSTITUENT_COUNT)
  Array<Word, 1> CONSTITUENT_CONTROL_NAME{"CONSTITUENT_CONTROL_NAME"};            // name of the constituent as written in the first field of its line on card #120
  Array<Word, 1> CONSTITUENT_SWITCH{"CONSTITUENT_SWITCH"};                        // second field of that line: "      ON" simulates the constituent
  Array<Text<43>, 1> CONSTITUENT_NAMES{"CONSTITUENT_NAMES"};                      // name and units of the constituent, separated by a comma, from "graph.npt"
  Array<Real, 1> CONSTITUENT_OUTPUT_MULTIPLIERS{"CONSTITUENT_OUTPUT_MULTIPLIERS"};  // first number of the constituent's "graph.npt" line
  Array<Real, 1> CONSTITUENT_GRAPH_SECOND_VALUE{"CONSTITUENT_GRAPH_SECOND_VALUE"};  // second number of the constituent's "graph.npt" line
  Array<Real, 1> CONSTITUENT_GRAPH_THIRD_VALUE{"CONSTITUENT_GRAPH_THIRD_VALUE"};  // third number of that line
  Array<Word, 1> CONSTITUENT_PLOT_WORD{"CONSTITUENT_PLOT_WORD"};                  // last field of that line (a plot switch)
  Array<Text<19>, 1> CONSTITUENT_SHORT_NAMES{"CONSTITUENT_SHORT_NAMES"};          // the part of CONSTITUENT_NAMES before the comma, at most 19 characters
  Array<Text<43>, 1> CONSTITUENT_COLUMN_NAMES{"CONSTITUENT_COLUMN_NAMES"};        // CONSTITUENT_SHORT_NAMES with each blank inside the name replaced by "_"
  Array<Text<6>, 1> CONSTITUENT_NAME_PIECE{"CONSTITUENT_NAME_PIECE"};             // the units text cut from CONSTITUENT_NAMES after its comma
  Array<Text<6>, 1> CONSTITUENT_UNITS{"CONSTITUENT_UNITS"};                       // units of the constituent: CONSTITUENT_NAME_PIECE, or "g/m^3" when that begins with "mg"
  Array<Text<4>, 1> CONSTITUENT_MASS_UNITS{"CONSTITUENT_MASS_UNITS"};             // mass unit printed after the constituent's mass balance in the snapshot

  // per hydrodynamic output quantity (HYDRO_OUTPUT_COUNT) and per derived constituent
  Array<Real, 1> HYDRO_GRAPH_SECOND_VALUE{"HYDRO_GRAPH_SECOND_VALUE"};      // (HYDRO_OUTPUT_COUNT) second number of the quantity's "graph.npt" line
  Array<Real, 1> HYDRO_GRAPH_THIRD_VALUE{"HYDRO_GRAPH_THIRD_VALUE"};        // (HYDRO_OUTPUT_COUNT) third number of that line
  Array<Word, 1> HYDRO_PLOT_WORD{"HYDRO_PLOT_WORD"};                        // (HYDRO_OUTPUT_COUNT) last field of that line (a plot switch)
  Array<Real, 1> DERIVED_GRAPH_SECOND_VALUE{"DERIVED_GRAPH_SECOND_VALUE"};  // (DERIVED_CONSTITUENT_COUNT) second number of the derived constituent's "graph.npt" line
  Array<Real, 1> DERIVED_GRAPH_THIRD_VALUE{"DERIVED_GRAPH_THIRD_VALUE"};    // (DERIVED_CONSTITUENT_COUNT) third number of that line
  Array<Word, 1> DERIVED_PLOT_WORD{"DERIVED_PLOT_WORD"};                    // (DERIVED_CONSTITUENT_COUNT) last field of that line (a plot switch)

  // per branch: head boundaries and boundary files (BRANCH_COUNT)
  Array<Line72, 1> INFLOW_FILE_NAME{"INFLOW_FILE_NAME"};                          // name of the branch's upstream inflow file (day and flow, m3/s)
  Array<Line72, 1> INFLOW_TEMPERATURE_FILE_NAME{"INFLOW_TEMPERATURE_FILE_NAME"};  // name of the branch's inflow temperature file
  Array<Line72, 1> INFLOW_CONCENTRATION_FILE_NAME{"INFLOW_CONCENTRATION_FILE_NAME"};  // name of the branch's inflow concentration file
  Array<Line72, 1> OUTFLOW_FILE_NAME{"OUTFLOW_FILE_NAME"};                        // name of the branch's structure outflow file (one flow per outlet structure of the branch)
  Array<Line72, 1> DISTRIBUTED_TRIBUTARY_FILE_NAME{"DISTRIBUTED_TRIBUTARY_FILE_NAME"};  // name of the branch's distributed-tributary flow file
  Array<Line72, 1> DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME{"DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME"};  // name of the distributed-tributary temperature file
  Array<Line72, 1> DISTRIBUTED_TRIBUTARY_CONCENTRATION_FILE_NAME{"DISTRIBUTED_TRIBUTARY_CONCENTRATION_FILE_NAME"};  // name of the distributed-tributary concentration file
  Array<Line72, 1> PRECIPITATION_FILE_NAME{"PRECIPITATION_FILE_NAME"};            // name of the branch's precipitation file (rate, m/s)
  Array<Line72, 1> PRECIPITATION_TEMPERATURE_FILE_NAME{"PRECIPITATION_TEMPERATURE_FILE_NAME"};  // name of the precipitation temperature file
  Array<Line72, 1> PRECIPITATION_CONCENTRATION_FILE_NAME{"PRECIPITATION_CONCENTRATION_FILE_NAME"};  // name of the precipitation concentration file
  Array<Line72, 1> UPSTREAM_HEAD_ELEVATION_FILE_NAME{"UPSTREAM_HEAD_ELEVATION_FILE_NAME"};  // name of the external upstream head elevation file (into ELUH)
  Array<Line72, 1> UPSTREAM_HEAD_TEMPERATURE_FILE_NAME{"UPSTREAM_HEAD_TEMPERATURE_FILE_NAME"};  // name of the external upstream head temperature-profile file
  Array<Line72, 1> UPSTREAM_HEAD_CONCENTRATION_FILE_NAME{"UPSTREAM_HEAD_CONCENTRATION_FILE_NAME"};  // name of the external upstream head concentration-profile file
  Array<Line72, 1> DOWNSTREAM_HEAD_ELEVATION_FILE_NAME{"DOWNSTREAM_HEAD_ELEVATION_FILE_NAME"};  // name of the external downstream head elevation file (into ELDH)
  Array<Line72, 1> DOWNSTREAM_HEAD_TEMPERATURE_FILE_NAME{"DOWNSTREAM_HEAD_TEMPERATURE_FILE_NAME"};  // name of the external downstream head temperature-profile file
  Array<Line72, 1> DOWNSTREAM_HEAD_CONCENTRATION_FILE_NAME{"DOWNSTREAM_HEAD_CONCENTRATION_FILE_NAME"};  // name of the external downstream head concentration-profile file

  // per segment (SEGMENT_COUNT): grid and water surface
  Array<Word, 1> SPREADSHEET_SEGMENT_LABELS{"SPREADSHEET_SEGMENT_LABELS"};  // column label of each spreadsheet-output segment, built by the output initialisation

  // per hydrodynamic output quantity (HYDRO_OUTPUT_COUNT)
  Array<Text<43>, 1> HYDRO_OUTPUT_NAMES{"HYDRO_OUTPUT_NAMES"};          // name of the quantity, with its unit after a comma
  Array<Real, 1> HYDRO_OUTPUT_MULTIPLIERS{"HYDRO_OUTPUT_MULTIPLIERS"};  // factor applied to the quantity in the output tables

  // per derived constituent (DERIVED_CONSTITUENT_COUNT, 24 entries)
  Array<Text<43>, 1> DERIVED_CONSTITUENT_NAMES{"DERIVED_CONSTITUENT_NAMES"};  // (DERIVED_CONSTITUENT_COUNT) name and unit of the derived constituent, separated by a comma
  Array<Real, 1> DERIVED_OUTPUT_MULTIPLIERS{"DERIVED_OUTPUT_MULTIPLIERS"};    // (DERIVED_CONSTITUENT_COUNT) output factor of the derived constituent
  Array<Text<43>, 1> DERIVED_COLUMN_NAMES{"DERIVED_COLUMN_NAMES"};            // (DERIVED_CONSTITUENT_COUNT) the derived constituent's name up to its comma with blanks replaced by "_"
  Array<Word, 1> DERIVED_CONSTITUENT_LABELS{"DERIVED_CONSTITUENT_LABELS"};    // (DERIVED_CONSTITUENT_COUNT) short name of the derived constituent
  Array<Int, 2> DERIVED_OUTPUT_LIST{"DERIVED_OUTPUT_LIST"};                   // (DERIVED_CONSTITUENT_COUNT, WATER_BODY_COUNT) numbers of the derived constituents switched on for output in each water body

  // per kinetic flux (KINETIC_FLUX_COUNT, 139 entries)
  Array<Text<45>, 1> KINETIC_FLUX_LABELS{"KINETIC_FLUX_LABELS"};       // (KINETIC_FLUX_COUNT) descriptive label of the flux with its unit, written by the one-time set-up for all 139 fluxes
  Array<Word, 1> KINETIC_FLUX_SHORT_NAME{"KINETIC_FLUX_SHORT_NAME"};   // (KINETIC_FLUX_COUNT) short column name of the flux: all entries are set to blanks
  Array<Int, 2> KINETIC_FLUX_ACTIVE_LIST{"KINETIC_FLUX_ACTIVE_LIST"};  // (KINETIC_FLUX_COUNT, WATER_BODY_COUNT) numbers of the fluxes switched on for the water body, packed from entry 1

  // per tributary (TRIBUTARY_COUNT): file names
  Array<Line72, 1> TRIBUTARY_FILE_NAME{"TRIBUTARY_FILE_NAME"};                    // name of the tributary's flow file
  Array<Line72, 1> TRIBUTARY_TEMPERATURE_FILE_NAME{"TRIBUTARY_TEMPERATURE_FILE_NAME"};  // name of the tributary's temperature file
  Array<Line72, 1> TRIBUTARY_CONCENTRATION_FILE_NAME{"TRIBUTARY_CONCENTRATION_FILE_NAME"};  // name of the tributary's concentration file

  template <class F>
  void for_each_array(F&& f) {
    f(BATHYMETRY_FILE_NAME);
    f(METEOROLOGY_FILE_NAME);
    f(LIGHT_EXTINCTION_FILE_NAME);
    f(VERTICAL_PROFILE_FILE_NAME);
    f(LONGITUDINAL_PROFILE_FILE_NAME);
    f(SNAPSHOT_FILE_NAME);
    f(PROFILE_FILE_NAME);
    f(VECTOR_FILE_NAME);
    f(CONTOUR_FILE_NAME);
    f(SPREADSHEET_FILE_NAME);
    f(FLUX_FILE_NAME);
    f(CONSTITUENT_CONTROL_NAME);
    f(CONSTITUENT_SWITCH);
    f(CONSTITUENT_NAMES);
    f(CONSTITUENT_OUTPUT_MULTIPLIERS);
    f(CONSTITUENT_GRAPH_SECOND_VALUE);
    f(CONSTITUENT_GRAPH_THIRD_VALUE);
    f(CONSTITUENT_PLOT_WORD);
    f(CONSTITUENT_SHORT_NAMES);
    f(CONSTITUENT_COLUMN_NAMES);
    f(CONSTITUENT_NAME_PIECE);
    f(CONSTITUENT_UNITS);
    f(CONSTITUENT_MASS_UNITS);
    f(HYDRO_GRAPH_SECOND_VALUE);
    f(HYDRO_GRAPH_THIRD_VALUE);
    f(HYDRO_PLOT_WORD);
    f(DERIVED_GRAPH_SECOND_VALUE);
    f(DERIVED_GRAPH_THIRD_VALUE);
    f(DERIVED_PLOT_WORD);
    f(INFLOW_FILE_NAME);
    f(INFLOW_TEMPERATURE_FILE_NAME);
    f(INFLOW_CONCENTRATION_FILE_NAME);
    f(OUTFLOW_FILE_NAME);
    f(DISTRIBUTED_TRIBUTARY_FILE_NAME);
    f(DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME);
    f(DISTRIBUTED_TRIBUTARY_CONCENTRATION_FILE_NAME);
    f(PRECIPITATION_FILE_NAME);
    f(PRECIPITATION_TEMPERATURE_FILE_NAME);
    f(PRECIPITATION_CONCENTRATION_FILE_NAME);
    f(UPSTREAM_HEAD_ELEVATION_FILE_NAME);
    f(UPSTREAM_HEAD_TEMPERATURE_FILE_NAME);
    f(UPSTREAM_HEAD_CONCENTRATION_FILE_NAME);
    f(DOWNSTREAM_HEAD_ELEVATION_FILE_NAME);
    f(DOWNSTREAM_HEAD_TEMPERATURE_FILE_NAME);
    f(DOWNSTREAM_HEAD_CONCENTRATION_FILE_NAME);
    f(SPREADSHEET_SEGMENT_LABELS);
    f(HYDRO_OUTPUT_NAMES);
    f(HYDRO_OUTPUT_MULTIPLIERS);
    f(DERIVED_CONSTITUENT_NAMES);
    f(DERIVED_OUTPUT_MULTIPLIERS);
    f(DERIVED_COLUMN_NAMES);
    f(DERIVED_CONSTITUENT_LABELS);
    f(DERIVED_OUTPUT_LIST);
    f(KINETIC_FLUX_LABELS);
    f(KINETIC_FLUX_SHORT_NAME);
    f(KINETIC_FLUX_ACTIVE_LIST);
    f(TRIBUTARY_FILE_NAME);
    f(TRIBUTARY_TEMPERATURE_FILE_NAME);
    f(TRIBUTARY_CONCENTRATION_FILE_NAME);
  }
};

}  // namespace q5
