// Bottoms of a sloping branch whose bed lies above the water surface. Such a
// segment keeps KB(I) below its bathymetric bottom SAVED_BOTTOM_LAYER(I); the
// layers between are placeholders of width 1e-6 m that keep it computational.
// When the surface rises a layer the placeholder bottom rises with it; when
// it falls below a bed the bottom is lowered to the new surface layer. Work
// on JW, KT (the new surface layer) and the branch jb.
#pragma once

namespace q5 {
class Model;
}

namespace q5::layers {

// Raise by one layer every placeholder bottom of US(jb)-1..DS(jb)+1, with a
// warning line per segment, then the bookkeeping below (add pass).
void raise_placeholder_bottoms(Model& model, int jb);

// Lower to KT every bottom of US(jb)-1..DS(jb)+1 that lies above KT, with a
// warning line per segment, then the bookkeeping below (removal pass).
void lower_dry_bottoms(Model& model, int jb);

// After a bottom moved: the face bottoms, the wet part of surface cells above
// placeholders, zero velocities below the face bottoms (add pass only), and
// the flow of a face beside a moved bottom put back to the flow QC of the
// water-surface solution.
void sloping_bottom_bookkeeping(Model& model, int jb, bool add_pass);

// The first segment of branch jb that has at least MINIMUM_ACTIVE_LAYERS(jb)
// layers KT..KB, with every segment after it: the segment after the last one
// of US..DS that is too shallow (DS+1 when DS itself is), else US.
int new_upstream_segment(const Model& model, int jb);

}  // namespace q5::layers
