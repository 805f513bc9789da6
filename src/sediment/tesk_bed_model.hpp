// The sediment bed model: every segment's bed (thickness, porosity, width)
// compacts at its consolidation zone's rate; the squeezed pore water is held
// until the bed has sunk far enough for a water layer to fit under the
// bottom cell, and then enters the new bottom cell in five equal parts.
//
//   start-up           TESK_SEDIMENT_MODEL_INIT_ENTRY   tesk_bed_start_up.cpp
//   every attempt      TESK_PORE_WATER_RELEASE_ENTRY    tesk_pore_water_release.cpp
//   water-quality step TESK_BED_CONSOLIDATION_ENTRY     tesk_bed_consolidation.cpp
//   accepted step      TESK_BED_LAYER_UPDATE_ENTRY      tesk_bed_layer_update.cpp
//
// The entries are declared in tesk_processes.hpp; this header holds the
// pieces they share and the pieces the tests check alone.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

// Release steps over which the pore water of one layer addition enters.
inline constexpr Int PORE_WATER_RELEASE_STEP_COUNT = 5;

// One step's compaction of a bed of thickness h (m) and porosity phi, width
// w and length dlx (m), lowered by dz (m). The solids keep their volume, so
// the new porosity is 1 - Vo/Vn (1 - phi) and the water squeezed out is
// phi Vo - phin Vn (m3). A bed that would shrink below its solids volume
// (Vn < (1 - phi) Vo, Vn <= 0 included) reaches its maximum compaction:
// porosity 0, thickness (1 - phi) h, all its pore water phi Vo squeezed.
struct BedCompaction {
  Real thickness = 0.0;  // m
  Real porosity = 0.0;
  Real lowering = 0.0;   // m the bed surface went down
  Real squeezed = 0.0;   // m3 of pore water
  bool maximum = false;  // porosity 0 reached
};
BedCompaction compact_bed(Real h, Real phi, Real dz, Real w, Real dlx);

// TOTAL_SEDIMENT_VOLUME and TOTAL_PORE_WATER_VOLUME (m3) over the segments
// CUS..DS of every branch whose bed is not at its maximum compaction.
void sum_bed_volumes(Model& model);

// The settling loop of the consolidation: the constituent of FFT_COLUMN_WORK
// settles from the bottom cell onto the bed, which rises by the settled
// mass over the sediment density (erosion is not part of it). The water's
// loss is a source of the step in CONSTITUENT_SOURCE_SINK, so that the
// transport of the same step removes it.
void TESK_BED_EROSION_ENTRY(Model& model);

// After a layer addition: the column of the window constituent in every
// segment that received a layer moves down one layer (in CONCENTRATION_NEW,
// CONCENTRATION and CONCENTRATION_NONNEGATIVE); the surface cell gets 0.
void TESK_FFT_LAYER_SHIFT_ENTRY(Model& model);

// The release state of the accepted step (steps done, on, started, part
// per segment, the released volume per branch), taken with the step's saved
// state and put back when an attempt is rejected, so that a repeated
// attempt releases what the rejected one did, once. Preconditions: the
// component is active, its input present and the bed model on.
void save_pore_water_release_state(Model& model);
void restore_pore_water_release_state(Model& model);

}  // namespace q5
