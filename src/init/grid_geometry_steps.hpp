// The steps of INITGEOM, in the order it runs them. Each step works on every
// water body (or branch) in turn and relies on all earlier steps; they are
// separate only to keep each one short and readable, and are not meant to be
// called on their own outside the grid set-up.
#pragma once

#include "core/array.hpp"

namespace q5 {

class Model;

namespace grid {

// Step 1-2: layer-top elevations LAYER_TOP_ELEVATION of every segment, end
// segments included; step 3: the layer-height extremes.
void set_layer_elevations(Model& model);
void find_layer_height_extremes(Model& model);

// Step 4: surface layer, surface deviation and bottom layer of every segment,
// the restatement of the deviation to the water body's surface layer, ELKT.
void find_surface_and_bottom_layers(Model& model);

// Step 5: branch links, junction bottoms, end-segment lengths, face bottom
// layers, centre distances and segment-length extremes.
void link_branches(Model& model);

// Step 6-8: completed widths, widths of junction end segments, saved copies.
void complete_widths(Model& model);
void set_junction_widths(Model& model);
void save_widths(Model& model);

// Step 9: lowered bottoms, current upstream segments, bottom widths, areas,
// bed widths, surface layer, downstream faces, volumes and depths.
void build_branch_geometry(Model& model);

// Step 10: the new-level copies.
void copy_time_levels(Model& model);

// Step 11: DOWNSTREAM_HEAD_SEGMENT_CURRENT.
void set_downstream_heads_in_use(Model& model);

// Step 12-13: active cells, distances along the branches, snapshot bottom.
void count_active_cells(Model& model);
void find_snapshot_bottom_layers(Model& model);

// The first branch, in branch order, whose segments US..DS hold the segment;
// 0 when none does.
int branch_holding(const Model& model, int segment);

// The first water body whose branches include the branch; 0 when none does.
int water_body_of(const Model& model, int branch);

// The branch holding a positive head segment of branch jb; throws InputError
// naming the branch, its end and the segment when no branch holds it.
int head_branch(const Model& model, int jb, int segment, const char* end);

}  // namespace grid
}  // namespace q5
