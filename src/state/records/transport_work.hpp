// The transport component's private work state: the geometric interpolation
// coefficients of the QUICKEST and ULTIMATE schemes (filled when the grid
// changes) and the per-step multipliers (filled by the temperature step and
// reused by every transported field of that step).
//
// Glossary: (L,S) arrays hold at (K,I) the value of the face between segments
// I and I+1 in layer K (horizontal) or of the bottom face of cell (K,I)
// (vertical); the extra index 2 is the flow direction d (1 toward the higher
// index, 2 otherwise); positions 1..3 are the three cells of the stencil, 2
// the upwind cell. Lengths in m.
#pragma once

#include "core/array.hpp"

namespace q5 {

// The factors of one face's stencil in HORIZONTAL_FACE_GEOMETRY (positions
// 1..3 of the stencil, 2 upwind): the linear weights of the downwind and
// upwind cells, the upwind length squared (m2), the curvature factors R (m2),
// the Courant-term factors Q (m2) and the gradient factors G (1/m).
enum HorizontalFaceFactor : int {
  FACE_DOWNWIND_WEIGHT = 1,
  FACE_UPWIND_WEIGHT,
  FACE_UPWIND_LENGTH_SQUARED,
  FACE_CURVATURE_1,
  FACE_CURVATURE_2,
  FACE_CURVATURE_3,
  FACE_COURANT_1,
  FACE_COURANT_2,
  FACE_COURANT_3,
  FACE_GRADIENT_1,
  FACE_GRADIENT_2,
  FACE_GRADIENT_3,
  HORIZONTAL_FACE_FACTORS = FACE_GRADIENT_3
};

// The four stencils of a segment's faces: open and closed, per flow direction.
constexpr int HORIZONTAL_FACE_VARIANTS = 4;

// The variant of a face's stencil in flow direction d (1 or 2) from its
// HORIZONTAL_CLOSED_STENCIL code.
inline int horizontal_face_variant(Int closed_code, int d) {
  return d == 1 ? 1 + (closed_code & 1) : 3 + (closed_code >> 1);
}

struct TransportWork {
  // The field being transported (layer, segment): the caller points it at the
  // temperature or at one constituent's slice before the flux operations. It
  // shows another array's elements and owns none.
  Span<Real, 2> TRANSPORTED_FIELD{"TRANSPORTED_FIELD"};

  // --- Horizontal geometry of the faces ---
  // The centre spacing of face (K,I), the same in every layer.
  Array<Real, 2> HORIZONTAL_CENTRE_SPACING{"HORIZONTAL_CENTRE_SPACING"};  // (L,S) m
  // A face's interpolation factors depend on its layer only through whether
  // the far cell of its stencil is closed (below a neighbour's bed or behind a
  // weir), so each segment holds them once per flow direction and closure,
  // side by side: HORIZONTAL_FACE_GEOMETRY(factor, variant, I), the variant
  // from horizontal_face_variant. HORIZONTAL_CLOSED_STENCIL(K,I) says which
  // stencils of face (K,I) are closed: 1 for direction 1, plus 2 for direction 2.
  Array<Real, 3> HORIZONTAL_FACE_GEOMETRY{"HORIZONTAL_FACE_GEOMETRY"};    // (factor,4,S)
  Array<Int, 2> HORIZONTAL_CLOSED_STENCIL{"HORIZONTAL_CLOSED_STENCIL"};  // (L,S) -

  // --- ULTIMATE segment weights (S), limiter water bodies only ---
  Array<Real, 1> HORIZONTAL_SPACING_RATIO{"HORIZONTAL_SPACING_RATIO"};                          // -
  Array<Real, 1> HORIZONTAL_CURVATURE_WEIGHT_UPSTREAM{"HORIZONTAL_CURVATURE_WEIGHT_UPSTREAM"};  // -
  Array<Real, 1> HORIZONTAL_CURVATURE_WEIGHT_CENTRE{"HORIZONTAL_CURVATURE_WEIGHT_CENTRE"};      // -
  Array<Real, 1> HORIZONTAL_CURVATURE_WEIGHT_DOWNSTREAM{"HORIZONTAL_CURVATURE_WEIGHT_DOWNSTREAM"};  // -

  // --- Vertical geometry per water body: (L,W) and (L,2,W) ---
  Array<Real, 2> VERTICAL_CENTRE_SPACING{"VERTICAL_CENTRE_SPACING"};              // (L,W) m
  Array<Real, 3> VERTICAL_UPWIND_HEIGHT_SQUARED{"VERTICAL_UPWIND_HEIGHT_SQUARED"};  // (L,2,W) m2
  Array<Real, 3> VERTICAL_DOWNWIND_WEIGHT{"VERTICAL_DOWNWIND_WEIGHT"};            // (L,2,W) -
  Array<Real, 3> VERTICAL_UPWIND_WEIGHT{"VERTICAL_UPWIND_WEIGHT"};                // (L,2,W) -
  Array<Real, 3> VERTICAL_CURVATURE_FACTOR_1{"VERTICAL_CURVATURE_FACTOR_1"};      // (L,2,W) m2, R1
  Array<Real, 3> VERTICAL_CURVATURE_FACTOR_2{"VERTICAL_CURVATURE_FACTOR_2"};      // (L,2,W) m2, R2
  Array<Real, 3> VERTICAL_CURVATURE_FACTOR_3{"VERTICAL_CURVATURE_FACTOR_3"};      // (L,2,W) m2, R3
  Array<Real, 3> VERTICAL_QUICKEST_COURANT_FACTOR_1{"VERTICAL_QUICKEST_COURANT_FACTOR_1"};  // (L,2,W) m2, Q1
  Array<Real, 3> VERTICAL_QUICKEST_COURANT_FACTOR_2{"VERTICAL_QUICKEST_COURANT_FACTOR_2"};  // (L,2,W) m2, Q2
  Array<Real, 3> VERTICAL_QUICKEST_COURANT_FACTOR_3{"VERTICAL_QUICKEST_COURANT_FACTOR_3"};  // (L,2,W) m2, Q3

  // --- Horizontal per-step multipliers (L,S) ---
  Array<Real, 2> HORIZONTAL_DIFFUSION_MULTIPLIER_1{"HORIZONTAL_DIFFUSION_MULTIPLIER_1"};  // m/s, D1
  Array<Real, 2> HORIZONTAL_DIFFUSION_MULTIPLIER_2{"HORIZONTAL_DIFFUSION_MULTIPLIER_2"};  // m/s, D2
  Array<Real, 2> HORIZONTAL_DIFFUSION_MULTIPLIER_3{"HORIZONTAL_DIFFUSION_MULTIPLIER_3"};  // m/s, D3
  Array<Real, 2> HORIZONTAL_FACE_MULTIPLIER_1{"HORIZONTAL_FACE_MULTIPLIER_1"};            // -, F1
  Array<Real, 2> HORIZONTAL_FACE_MULTIPLIER_2{"HORIZONTAL_FACE_MULTIPLIER_2"};            // -, F2
  Array<Real, 2> HORIZONTAL_FACE_MULTIPLIER_3{"HORIZONTAL_FACE_MULTIPLIER_3"};            // -, F3

  // --- Horizontal stencils of the step's flow (L,S), set with the multipliers ---
  // Segments whose values in layer K are the stencil positions 1..3 of face
  // (K,I), after the flow direction, the closed upstream neighbours and the
  // weirs; |COUR| of the face for the limiter. Not used by an upwind water body.
  Array<Int, 2> HORIZONTAL_STENCIL_SEGMENT_1{"HORIZONTAL_STENCIL_SEGMENT_1"};      // -
  Array<Int, 2> HORIZONTAL_STENCIL_SEGMENT_2{"HORIZONTAL_STENCIL_SEGMENT_2"};      // -
  Array<Int, 2> HORIZONTAL_STENCIL_SEGMENT_3{"HORIZONTAL_STENCIL_SEGMENT_3"};      // -
  Array<Real, 2> HORIZONTAL_COURANT_MAGNITUDE{"HORIZONTAL_COURANT_MAGNITUDE"};    // -

  // --- The step's outflow of each cell (L,S), limiter water bodies only ---
  // DLT x the water leaving cell (K,I) through all its faces and sinks / its
  // volume: the Courant number of the limiter's bounds of its outflow faces.
  Array<Real, 2> CELL_OUTFLOW_COURANT{"CELL_OUTFLOW_COURANT"};  // -

  // --- Vertical per-step multipliers (L,S) ---
  Array<Real, 2> VERTICAL_FACE_MULTIPLIER_1{"VERTICAL_FACE_MULTIPLIER_1"};                // -, F1
  Array<Real, 2> VERTICAL_FACE_MULTIPLIER_2{"VERTICAL_FACE_MULTIPLIER_2"};                // -, F2
  Array<Real, 2> VERTICAL_FACE_MULTIPLIER_3{"VERTICAL_FACE_MULTIPLIER_3"};                // -, F3
  Array<Real, 2> VERTICAL_CELL_SPACING_RATIO{"VERTICAL_CELL_SPACING_RATIO"};              // -
  Array<Real, 2> VERTICAL_CELL_CURVATURE_WEIGHT_1{"VERTICAL_CELL_CURVATURE_WEIGHT_1"};    // -
  Array<Real, 2> VERTICAL_CELL_CURVATURE_WEIGHT_2{"VERTICAL_CELL_CURVATURE_WEIGHT_2"};    // -
  Array<Real, 2> VERTICAL_CELL_CURVATURE_WEIGHT_3{"VERTICAL_CELL_CURVATURE_WEIGHT_3"};    // -
  // For the limiter of every field of the step, set with the multipliers:
  // 1/r - r of VERTICAL_CELL_SPACING_RATIO, and |COUR| of the faces below the
  // two surface rows (whose spacing the flux operations read as they find it).
  Array<Real, 2> VERTICAL_CELL_SPACING_RATIO_EXCESS{"VERTICAL_CELL_SPACING_RATIO_EXCESS"};  // -
  Array<Real, 2> VERTICAL_COURANT_MAGNITUDE{"VERTICAL_COURANT_MAGNITUDE"};                  // -

  // --- Vertical stencils of the step's flow (L,S), set with the multipliers ---
  // Layers whose values in segment I are the stencil positions 1..3 of the
  // bottom face of cell (K,I). Not used by an upwind water body.
  Array<Int, 2> VERTICAL_STENCIL_LAYER_1{"VERTICAL_STENCIL_LAYER_1"};  // -
  Array<Int, 2> VERTICAL_STENCIL_LAYER_2{"VERTICAL_STENCIL_LAYER_2"};  // -
  Array<Int, 2> VERTICAL_STENCIL_LAYER_3{"VERTICAL_STENCIL_LAYER_3"};  // -

  // --- The step's vertical system, factorised once per column (L,S) ---
  // The temperature step eliminates each column's matrix; every constituent
  // of the step solves its own right-hand side against it.
  Array<Real, 2> VERTICAL_SYSTEM_PIVOT{"VERTICAL_SYSTEM_PIVOT"};                // -, the eliminated diagonal
  Array<Real, 2> VERTICAL_SYSTEM_ROW_FACTOR{"VERTICAL_SYSTEM_ROW_FACTOR"};      // -, lower / pivot of the row above

  // --- Short wave through the layers below the surface (L) ---
  // The transmission exp(-EXT H1) of layer K last worked out by the surface
  // heat budget, with its exponent: the next segment takes it when its own
  // exponent is the same to the bit (below the surface the layers of a
  // reservoir are as thick and as clear in every segment). Start: 0 and 1.
  Array<Real, 1> LAYER_SOLAR_EXPONENT{"LAYER_SOLAR_EXPONENT"};          // -, -EXT(K,I) H1(K,I)
  Array<Real, 1> LAYER_SOLAR_TRANSMISSION{"LAYER_SOLAR_TRANSMISSION"};  // -, exp(LAYER_SOLAR_EXPONENT(K))

  template <class F>
  void for_each_array(F&& f) {
    f(HORIZONTAL_CENTRE_SPACING);
    f(HORIZONTAL_FACE_GEOMETRY);
    f(HORIZONTAL_CLOSED_STENCIL);
    f(HORIZONTAL_SPACING_RATIO);
    f(HORIZONTAL_CURVATURE_WEIGHT_UPSTREAM);
    f(HORIZONTAL_CURVATURE_WEIGHT_CENTRE);
    f(HORIZONTAL_CURVATURE_WEIGHT_DOWNSTREAM);
    f(VERTICAL_CENTRE_SPACING);
    f(VERTICAL_UPWIND_HEIGHT_SQUARED);
    f(VERTICAL_DOWNWIND_WEIGHT);
    f(VERTICAL_UPWIND_WEIGHT);
    f(VERTICAL_CURVATURE_FACTOR_1);
    f(VERTICAL_CURVATURE_FACTOR_2);
    f(VERTICAL_CURVATURE_FACTOR_3);
    f(VERTICAL_QUICKEST_COURANT_FACTOR_1);
    f(VERTICAL_QUICKEST_COURANT_FACTOR_2);
    f(VERTICAL_QUICKEST_COURANT_FACTOR_3);
    f(HORIZONTAL_DIFFUSION_MULTIPLIER_1);
    f(HORIZONTAL_DIFFUSION_MULTIPLIER_2);
    f(HORIZONTAL_DIFFUSION_MULTIPLIER_3);
    f(HORIZONTAL_FACE_MULTIPLIER_1);
    f(HORIZONTAL_FACE_MULTIPLIER_2);
    f(HORIZONTAL_FACE_MULTIPLIER_3);
    f(HORIZONTAL_STENCIL_SEGMENT_1);
    f(HORIZONTAL_STENCIL_SEGMENT_2);
    f(HORIZONTAL_STENCIL_SEGMENT_3);
    f(HORIZONTAL_COURANT_MAGNITUDE);
    f(CELL_OUTFLOW_COURANT);
    f(VERTICAL_FACE_MULTIPLIER_1);
    f(VERTICAL_FACE_MULTIPLIER_2);
    f(VERTICAL_FACE_MULTIPLIER_3);
    f(VERTICAL_CELL_SPACING_RATIO);
    f(VERTICAL_CELL_CURVATURE_WEIGHT_1);
    f(VERTICAL_CELL_CURVATURE_WEIGHT_2);
    f(VERTICAL_CELL_CURVATURE_WEIGHT_3);
    f(VERTICAL_CELL_SPACING_RATIO_EXCESS);
    f(VERTICAL_COURANT_MAGNITUDE);
    f(VERTICAL_STENCIL_LAYER_1);
    f(VERTICAL_STENCIL_LAYER_2);
    f(VERTICAL_STENCIL_LAYER_3);
    f(VERTICAL_SYSTEM_PIVOT);
    f(VERTICAL_SYSTEM_ROW_FACTOR);
    f(LAYER_SOLAR_EXPONENT);
    f(LAYER_SOLAR_TRANSMISSION);
  }
};

}  // namespace q5
