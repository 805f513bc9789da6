#include "transport/transport_work.hpp"

#include <string>

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Int FLOW_DIRECTIONS = 2;  // d = 1 toward the higher index, 2 otherwise

// A shared array that the set-up zeroes must have been created by the
// control-input reader before; anything else is a fault of the calling order.
void zero_shared(const Array<Real, 2>& shared) {
  if (!shared.created()) {
    throw ArrayError(std::string("array ") + shared.name() + " must exist before the transport set-up");
  }
  shared.fill(0.0);
}

}  // namespace

void TRANSPORT(Model& model) {
  auto& w = model.transport_work;
  const Int L = model.global.LAYER_COUNT;
  const Int S = model.global.SEGMENT_COUNT;
  const Int W = model.global.WATER_BODY_COUNT;

  // Horizontal geometry.
  w.HORIZONTAL_CENTRE_SPACING.create(L, S);
  w.HORIZONTAL_FACE_GEOMETRY.create(HORIZONTAL_FACE_FACTORS, HORIZONTAL_FACE_VARIANTS, S);
  w.HORIZONTAL_CLOSED_STENCIL.create(L, S);

  // ULTIMATE segment weights.
  w.HORIZONTAL_SPACING_RATIO.create(S);
  w.HORIZONTAL_CURVATURE_WEIGHT_UPSTREAM.create(S);
  w.HORIZONTAL_CURVATURE_WEIGHT_CENTRE.create(S);
  w.HORIZONTAL_CURVATURE_WEIGHT_DOWNSTREAM.create(S);

  // Vertical geometry per water body.
  w.VERTICAL_CENTRE_SPACING.create(L, W);
  w.VERTICAL_UPWIND_HEIGHT_SQUARED.create(L, FLOW_DIRECTIONS, W);
  w.VERTICAL_DOWNWIND_WEIGHT.create(L, FLOW_DIRECTIONS, W);
  w.VERTICAL_UPWIND_WEIGHT.create(L, FLOW_DIRECTIONS, W);
  w.VERTICAL_CURVATURE_FACTOR_1.create(L, FLOW_DIRECTIONS, W);
  w.VERTICAL_CURVATURE_FACTOR_2.create(L, FLOW_DIRECTIONS, W);
  w.VERTICAL_CURVATURE_FACTOR_3.create(L, FLOW_DIRECTIONS, W);
  w.VERTICAL_QUICKEST_COURANT_FACTOR_1.create(L, FLOW_DIRECTIONS, W);
  w.VERTICAL_QUICKEST_COURANT_FACTOR_2.create(L, FLOW_DIRECTIONS, W);
  w.VERTICAL_QUICKEST_COURANT_FACTOR_3.create(L, FLOW_DIRECTIONS, W);

  // Per-step multipliers, horizontal and vertical.
  w.HORIZONTAL_DIFFUSION_MULTIPLIER_1.create(L, S);
  w.HORIZONTAL_DIFFUSION_MULTIPLIER_2.create(L, S);
  w.HORIZONTAL_DIFFUSION_MULTIPLIER_3.create(L, S);
  w.HORIZONTAL_FACE_MULTIPLIER_1.create(L, S);
  w.HORIZONTAL_FACE_MULTIPLIER_2.create(L, S);
  w.HORIZONTAL_FACE_MULTIPLIER_3.create(L, S);
  w.HORIZONTAL_STENCIL_SEGMENT_1.create(L, S);
  w.HORIZONTAL_STENCIL_SEGMENT_2.create(L, S);
  w.HORIZONTAL_STENCIL_SEGMENT_3.create(L, S);
  w.HORIZONTAL_COURANT_MAGNITUDE.create(L, S);
  w.CELL_OUTFLOW_COURANT.create(L, S);
  w.VERTICAL_FACE_MULTIPLIER_1.create(L, S);
  w.VERTICAL_FACE_MULTIPLIER_2.create(L, S);
  w.VERTICAL_FACE_MULTIPLIER_3.create(L, S);
  w.VERTICAL_CELL_SPACING_RATIO.create(L, S);
  w.VERTICAL_CELL_CURVATURE_WEIGHT_1.create(L, S);
  w.VERTICAL_CELL_CURVATURE_WEIGHT_2.create(L, S);
  w.VERTICAL_CELL_CURVATURE_WEIGHT_3.create(L, S);
  w.VERTICAL_CELL_SPACING_RATIO_EXCESS.create(L, S);
  w.VERTICAL_COURANT_MAGNITUDE.create(L, S);
  w.VERTICAL_STENCIL_LAYER_1.create(L, S);
  w.VERTICAL_STENCIL_LAYER_2.create(L, S);
  w.VERTICAL_STENCIL_LAYER_3.create(L, S);
  w.VERTICAL_SYSTEM_PIVOT.create(L, S);
  w.VERTICAL_SYSTEM_ROW_FACTOR.create(L, S);
  w.LAYER_SOLAR_EXPONENT.create(L);
  w.LAYER_SOLAR_TRANSMISSION.create(L);

  // Creation gives zeros; the multipliers are zeroed by name as well, since the
  // flux operations may read them before the first temperature step writes them.
  w.HORIZONTAL_DIFFUSION_MULTIPLIER_1.fill(0.0);
  w.HORIZONTAL_DIFFUSION_MULTIPLIER_2.fill(0.0);
  w.HORIZONTAL_DIFFUSION_MULTIPLIER_3.fill(0.0);
  w.HORIZONTAL_FACE_MULTIPLIER_1.fill(0.0);
  w.HORIZONTAL_FACE_MULTIPLIER_2.fill(0.0);
  w.HORIZONTAL_FACE_MULTIPLIER_3.fill(0.0);
  w.VERTICAL_FACE_MULTIPLIER_1.fill(0.0);
  w.VERTICAL_FACE_MULTIPLIER_2.fill(0.0);
  w.VERTICAL_FACE_MULTIPLIER_3.fill(0.0);
  // exp(0) for the exponents of 0 that the layers' transmissions start from.
  w.LAYER_SOLAR_TRANSMISSION.fill(1.0);

  // The shared vertical systems and transport fluxes start at zero.
  zero_shared(model.tridiag_v.VERTICAL_SYSTEM_UPPER);
  zero_shared(model.tridiag_v.VERTICAL_SYSTEM_LOWER);
  zero_shared(model.tridiag_v.VERTICAL_SYSTEM_DIAGONAL);
  zero_shared(model.tridiag_v.VERTICAL_SYSTEM_RHS);
  zero_shared(model.trans.VERTICAL_TRANSPORT_FLUX);
  zero_shared(model.trans.HORIZONTAL_TRANSPORT_FLUX);
}

void DEALLOCATE_TRANSPORT(Model& model) {
  model.transport_work.for_each_array([](auto& array) { array.release(); });
  model.trans.VERTICAL_SPACING_RATIO.release();
  model.trans.VERTICAL_CURVATURE_WEIGHT_ABOVE.release();
  model.trans.VERTICAL_CURVATURE_WEIGHT_CENTRE.release();
  model.trans.VERTICAL_CURVATURE_WEIGHT_BELOW.release();
  model.tridiag_v.VERTICAL_SYSTEM_UPPER.release();
  model.tridiag_v.VERTICAL_SYSTEM_LOWER.release();
  model.tridiag_v.VERTICAL_SYSTEM_DIAGONAL.release();
  model.tridiag_v.VERTICAL_SYSTEM_RHS.release();
}

}  // namespace q5
