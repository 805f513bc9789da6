// One surface-layer change of one branch, after the water body's surface
// layer KT has moved: the layer above the old surface layer becomes the new
// surface layer (add), or the old surface layer merges into the layer below
// (removal). Water, heat, constituents, sediment compartments, epiphyton and
// macrophytes of the old surface cell of every column are divided between
// the two cells or moved into the one that stays, so the branch keeps them
// all; velocities, face areas, turbulence and head-boundary layer fluxes
// follow. Work on JW, KT (already the new surface layer) and the branch jb.
#pragma once

namespace q5 {
class Model;
}

namespace q5::layers {

// Add: steps over the columns CUS(jb)-1..DS(jb)+1, the macrophyte columns,
// the faces, the vertical velocity at the bottom of the new surface cell, the
// head boundaries, the dispersion and the turbulence of the new cells.
void add_surface_layer_to_branch(Model& model, int jb);

// Removal: the same walk, merging the old surface cell (KT-1) into KT and
// emptying it.
void remove_surface_layer_from_branch(Model& model, int jb);

}  // namespace q5::layers
