/*
 * Allocates the sediment component's state arrays in three stages and releases them together at
 * the end. Each stage takes its extents from counts held in the model at the time of the call, so
 * the grid size, and for the last stage the bubble and organic group counts, must be set
 * beforehand. The arrays live in the shared TESKVARS state, where the consolidation, layer update
 * and diagenesis code index them by segment, layer, gas or group.
 */
#include "sediment/tesk_arrays.hpp"

#include "sediment/tesk_diagenesis.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {
// Slots of one segment's diagenesis state row.
constexpr Int kDiagenesisStateSlots = 47;
}  // namespace

void create_bed_model_state(Model& model) {
  auto& t = model.teskvars;
  const auto& g = model.global;
  const Int segments = g.SEGMENT_COUNT;
  t.SEDIMENT_LAYER_THICKNESS.create(segments);
  // The initial thickness and porosity must have been read before this call, since the fill copies
  // their present values to every segment.
  t.SEDIMENT_LAYER_THICKNESS.fill(t.INITIAL_SEDIMENT_LAYER_THICKNESS);
  t.BED_POROSITY.create(segments);
  t.BED_POROSITY.fill(t.INITIAL_BED_POROSITY);
  // Negative means the bed has sunk. The layer update adds a water layer once this falls below
  // minus the set fraction of the bottom layer's height: with 0.5 and a 2 m layer, below -1 m.
  t.BOTTOM_LAYER_BED_CHANGE.create(segments);
  t.SEDIMENT_BED_WIDTH.create(segments);
  t.COMPACTION_RATE.create(segments);
  t.PORE_WATER_EXPULSION_RATE.create(segments);
  t.PENDING_PORE_WATER_VOLUME.create(segments);
  t.PORE_WATER_RELEASE_PART.create(segments);
  // Zone 0, the starting value, means no zone: such a segment does not compact.
  t.CONSOLIDATION_ZONE_OF_SEGMENT.create(segments);
  t.BED_LAYER_ADDED.create(segments);
  t.PORE_WATER_RELEASE_STARTED.create(segments);
  t.PORE_WATER_RELEASE_STEPS.create(segments);
  t.PORE_WATER_RELEASE_ON.create(segments);
  t.BED_MAXIMUM_COMPACTION.create(segments);
  // Segment first, then layer, the reverse of the concentration arrays that are copied into and
  // out of it.
  t.FFT_COLUMN_WORK.create(segments, g.LAYER_COUNT);
  t.BRANCH_PORE_WATER_VOLUME.create(g.BRANCH_COUNT);
  // The saved arrays need the same extents as the live ones they mirror, so a change of size above
  // must be repeated here.
  t.SAVED_PORE_WATER_RELEASE_STEPS.create(segments);
  t.SAVED_PORE_WATER_RELEASE_ON.create(segments);
  t.SAVED_PORE_WATER_RELEASE_STARTED.create(segments);
  t.SAVED_PORE_WATER_RELEASE_PART.create(segments);
  t.SAVED_BRANCH_PORE_WATER_VOLUME.create(g.BRANCH_COUNT);
}

void create_window_state(Model& model) { model.teskvars.FFT_SAVED_BOTTOM_CONCENTRATION.create(model.global.SEGMENT_COUNT); }

void create_diagenesis_state(Model& model) {
  auto& t = model.teskvars;
  const auto& g = model.global;
  const Int segments = g.SEGMENT_COUNT;
  // The number of gases is a constant of TESKVARS, while the slot and group counts are values of
  // the run.
  const Int gases = TESKVARS::BUBBLE_GAS_COUNT;
  const Int slots = t.BUBBLE_GROUP_COUNT;
  const Int groups = t.ORGANIC_GROUP_COUNT;
  // Diagenesis.
  t.PARAMETER_REGION_OF_SEGMENT.create(segments);
  t.INITIAL_CONDITION_REGION_OF_SEGMENT.create(segments);
  t.DIAGENESIS_STATE.create(segments, kDiagenesisStateSlots);
  t.AEROBIC_LAYER_DEPTH.create(segments);
  // The layer update also tests whether this array exists before it takes sources back from the
  // old bottom cell.
  t.SEDIMENT_SOURCES_ADDED.create(segments, kSedimentSourceCount + groups);  // the organic groups last
  // Sediment gas and bubbles.
  t.SEDIMENT_GAS_CONTENT.create(gases, segments);
  t.SEDIMENT_GAS_ACCUMULATED.create(gases, segments);
  t.SEDIMENT_GAS_PRODUCTION_RATE.create(gases, segments);
  t.SEDIMENT_GAS_PHASE_SHARE.create(gases, segments);
  t.SEDIMENT_BUBBLE_RADIUS.create(segments);
  t.SEDIMENT_BUBBLE_CG.create(segments);
  t.SEDIMENT_BUBBLE_C0.create(segments);
  t.SEDIMENT_BUBBLE_CT.create(segments);
  t.SEDIMENT_CRACK_OPEN.create(segments);
  t.CRACK_BUBBLE_COUNT.create(segments);
  t.CRACK_RELEASE_VOLUME.create(segments);
  t.BOTTOM_RELEASE_MIXING.create(segments);
  t.BUBBLE_GAS_RELEASE_RATE.create(segments, gases);
  t.BUBBLE_WATER_EXCHANGE_RATE.create(g.LAYER_COUNT, segments, gases);
  t.BUBBLE_GROUP_ACTIVE.create(segments, slots);
  t.BUBBLE_GROUP_BUBBLE_COUNT.create(segments, slots);
  t.BUBBLE_GROUP_RADIUS.create(segments, slots);
  t.BUBBLE_GROUP_LAYER.create(segments, slots);
  t.BUBBLE_GROUP_RISE_VELOCITY.create(segments, slots);
  t.BUBBLE_GROUP_GAS_CONCENTRATION.create(segments, slots, gases);
  t.BUBBLE_GROUP_AT_SURFACE.create(segments, slots);
  t.BUBBLE_GROUP_RELEASE_PER_STEP.create(segments, slots);
  t.BUBBLE_GROUP_RELEASED_MASS.create(segments, slots, gases);
  t.BUBBLE_GROUP_RELEASE_RATE.create(segments, slots, gases);
  // Organic groups.
  t.SEDIMENT_ORGANIC_GROUP_CONCENTRATION.create(groups, segments, 2);
  t.SEDIMENT_ORGANIC_GROUP_DECAY_RATE.create(groups, segments);
  t.SEDIMENT_ORGANIC_GROUP_DECAY_THETA.create(groups, segments);
  t.SEDIMENT_ORGANIC_GROUP_FLUX.create(groups);
  // The main program's copy of the heat sources of an accepted step.
  t.SAVED_HEAT_SOURCE_SINK.create(g.LAYER_COUNT, segments);
}

// Reaches arrays only through for_each_array, so a new array must be part of that enumeration to
// be released here. The created() test lets this run after any subset of the three stages.
void DEALLOCATE_TESK(Model& model) {
  model.teskvars.for_each_array([](auto& array) {
    if (array.created()) array.release();
  });
}

}  // namespace q5
