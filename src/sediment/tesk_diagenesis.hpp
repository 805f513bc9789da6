// The two-layer sediment diagenesis under every active segment: the driver
// (first-call set-up, the step of the grid, the sources to the bottom cell)
// and the working record of the segment being stepped, which the flux
// solution reads and fills.
//
// Glossary of the working record: layer 1 is the thin aerobic layer at the
// sediment surface, layer 2 the anaerobic layer of thickness H2 below it;
// arrays of two layers are indexed 1 and 2 (element 0 unused), the three
// reactivity classes of organic matter 1..3. Concentrations are per volume of
// sediment layer (g/m3), carbon in oxygen equivalents; fluxes per area of bed
// and day (g/m2/day); rates per day, velocities m/day.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// The parameters of one parameter region (records #72-#113, #118, #163).
struct DiagenesisParameters {
  Real POC_CLASS_FRACTION[4] = {};  // classes 1, 2 and the remainder 3
  Real PON_CLASS_FRACTION[4] = {};
  Real POP_CLASS_FRACTION[4] = {};
  Real PORE_WATER_DIFFUSION_COEFFICIENT = 0.0;  // m2/day
  Real DIAGENESIS_DO_THRESHOLD = 0.0;           // g/m3
  Real NITRIFICATION_VELOCITY_LOW_DO = 0.0;     // m/day
  Real NITRIFICATION_VELOCITY_HIGH_DO = 0.0;
  Real DENITRIFICATION_VELOCITY_1_LOW_DO = 0.0;
  Real DENITRIFICATION_VELOCITY_1_HIGH_DO = 0.0;
  Real DENITRIFICATION_VELOCITY_2 = 0.0;
  Real CH4_OXIDATION_VELOCITY = 0.0;
  Real NITRIFICATION_NH4_HALF_SATURATION = 0.0;  // g N/m3
  Real NITRIFICATION_DO_HALF_SATURATION = 0.0;   // g O2/m3
  Real PORE_WATER_DIFFUSION_THETA = 0.0;
  Real NITRIFICATION_THETA = 0.0;
  Real DENITRIFICATION_THETA = 0.0;
  Real CH4_OXIDATION_THETA = 0.0;
  Real SO4_METHANOGENESIS_THRESHOLD = 0.0;  // g/m3
  Real H2S_OXIDATION_VELOCITY = 0.0;        // m/day
  Real H2S_OXIDATION_THETA = 0.0;
  Real H2S_OXIDATION_DO_CONSTANT = 0.0;     // g O2/m3
  Real PON_DIAGENESIS_RATE[4] = {};  // 1/day, classes 1..3
  Real POC_DIAGENESIS_RATE[4] = {};
  Real POP_DIAGENESIS_RATE[4] = {};
  Real PON_DIAGENESIS_THETA[4] = {};
  Real POC_DIAGENESIS_THETA[4] = {};
  Real POP_DIAGENESIS_THETA[4] = {};
  Int CH4_SOLUTION_OPTION = 0;
  Int RESUSPENSION_METHOD = 0;
};

// One segment's state row, unpacked (slots in brackets).
struct SedimentLayers {
  Real NO3[3] = {};              // [1, 2] g N/m3
  Real NH4[3] = {};              // [3, 4] as solved in the last step
  Real NH4_OLD[3] = {};          // [5, 6] the old values of this step's balance
  Real CH4_1 = 0.0;              // [7] methane of layer 1, g O2-eq/m3
  Real PO4_DISSOLVED[3] = {};    // [8, 9] g P/m3
  Real PO4[3] = {};              // [10, 11] total phosphate
  Real HS_DISSOLVED[3] = {};     // [12, 13] dissolved sulfide, g O2-eq/m3
  Real HS[3] = {};               // [14, 15] total sulfide
  Real POC[4] = {};              // [16-18] classes G1-G3, g O2-eq/m3
  Real PON[4] = {};              // [19-21]
  Real POP[4] = {};              // [22-24]
  Real SO4 = 0.0;                // [25] g/m3
  Real SOD = 0.0;                // [26] g O2/m2/day
  Real CSOD = 0.0;               // [27]
  Real NSOD = 0.0;               // [28]
  Real TIC[3] = {};              // [31, 32] g C/m3
  Real ALK[3] = {};              // [33, 34] g CaCO3/m3
  Real PH[3] = {};               // [35, 36]
  Real FE_II[3] = {};            // [37, 38] g/m3
  Real FEOOH[3] = {};            // [39, 40]
  Real MN_II[3] = {};            // [41, 42]
  Real MNO2[3] = {};             // [43, 44]
  Real T[3] = {};                // [45, 46] deg C
};

// The bottom cell over the segment, negatives as 0 (oxygen at least 1e-10).
struct OverlyingWater {
  Real O2 = 0.0, NH4 = 0.0, NO3 = 0.0, PO4 = 0.0;  // g/m3
  Real CH4 = 0.0, TIC = 0.0, ALK = 0.0, FE_II = 0.0, MN_II = 0.0;
  Real T = 0.0;                     // deg C
  Real depth = 0.0;                 // of the cell's floor below the surface, m
  Real bottom_shear = 0.0;          // bottom shear per unit width of the cell
  Real deep_temperature = 0.0;      // deg C
  Real heat_exchange = 0.0;         // W/m2/K
};

// The sources of the segment to its bottom cell, g/m3/s.
// The organic groups' sources follow, one per group, into the CBOD groups.
constexpr Int kSedimentSourceCount = 17;
struct SedimentSources {
  Real oxygen_uptake = 0.0;  // positive: oxygen taken from the water
  Real NH4 = 0.0, NO3 = 0.0, H2S = 0.0, CH4 = 0.0, SO4 = 0.0;
  Real FE_II = 0.0, MN_II = 0.0, TIC = 0.0, ALK = 0.0, PO4 = 0.0;
  // Resuspended organic matter back in the water (0 without resuspension).
  Real LPOM = 0.0, RPOM = 0.0, LPOM_N = 0.0, RPOM_N = 0.0, LPOM_P = 0.0, RPOM_P = 0.0;
};

struct SedimentSegment {
  Int segment = 0;
  Int water_body = 0;
  Real dt = 0.0;    // days
  Real area = 0.0;  // bed area A, m2
  Real H2 = 0.0;    // active layer thickness, m
  Real hc = 0.0;    // thickness of the bottom cell, m
  Real porosity = 0.0;
  Real solids_density = 0.0;  // kg/m3
  Real particle_mixing_velocity = 0.0;  // vm, m/day
  Real burial_velocity = 0.0;           // vb, m/day
  Real expulsion_rate = 0.0;            // pore water expelled, m3/s
  // Depositional fluxes, g/m2/day (carbon in oxygen equivalents).
  Real carbon_flux = 0.0, nitrogen_flux = 0.0, phosphorus_flux = 0.0;
  Real feooh_input = 0.0, mno2_input = 0.0;
  DiagenesisParameters p;
  SedimentLayers s;
  OverlyingWater w;
  // Resuspension: the solids flux Rs and what it takes from each class,
  // g/m2/day (carbon in oxygen equivalents).
  Real resuspension = 0.0;
  Real POC_RESUSPENDED[4] = {}, PON_RESUSPENDED[4] = {}, POP_RESUSPENDED[4] = {};
  // Results.
  Real H1 = 0.0;  // aerobic layer depth, m
  Int sod_passes = 0;
  SedimentSources out;
};

// TESKSEDIMENTDIAGENESIS (tesk_processes.hpp): one diagenesis step of the
// whole grid, with the set-up on the first call.

// The set-up of the first call: bed widths from layer 2, the region maps
// (the last range naming a segment wins, unlisted segments in region 1), the
// rows from their regions, the output files.
void TESK_DIAGENESIS_SET_UP(Model& model);

// Loads the parameters of region `region`.
void TESK_LOAD_REGION_PARAMETERS_ENTRY(const Model& model, Int region, DiagenesisParameters& p);

// The sources segment i added last to its bottom cell's kinetic rates taken
// back from them, and SEDIMENT_SOURCES_ADDED(i, .) := 0: called before the
// bottom cell changes (a layer added under the bed), so that neither the old
// cell keeps them nor the new one loses them until the rates are recomputed.
void take_back_sediment_sources(Model& model, Int segment);
// The phosphorus and nitrogen (g/m3/s) that segment i's sediment gave its
// bottom cell's water in the last step, as the sources it added there
// (SEDIMENT_SOURCES_ADDED): phosphate and, with resuspension, the labile and
// refractory particulate organic phosphorus; ammonium, nitrate and the
// particulate organic nitrogen. Negative where the sediment takes up more
// than it gives. 0 before the diagenesis has run.
struct SedimentNutrientRelease {
  Real phosphorus = 0.0;
  Real nitrogen = 0.0;
};
SedimentNutrientRelease sediment_nutrient_release(const Model& model, Int segment);

// State row <-> working values (the totals 29, 30, 47 are only written).
void TESK_LOAD_SEGMENT_STATE_ENTRY(const Model& model, Int segment, SedimentLayers& s);
void TESK_STORE_SEGMENT_STATE_ENTRY(Model& model, Int segment, const SedimentLayers& s);

// Steps segment `segment` of water body `jw` (TESK_SEGMENT_INDEX set): fills
// the working record, solves the layers and adds the sources to the bottom
// cell; returns the record with its results.
void TESK_SEGMENT_DIAGENESIS_ENTRY(Model& model, Int jw, Int segment, SedimentSegment& work);

// The two-layer solution of the working record (the flux solution).
void TESK_SEDIMENT_FLUX_SOLVE_ENTRY(Model& model, SedimentSegment& work);

}  // namespace q5
