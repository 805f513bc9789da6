// Creation and release of the transport component's work arrays (the record
// is TransportWork in state/records/transport_work.hpp).
#pragma once

#include "state/records/transport_work.hpp"

namespace q5 {

class Model;

// TRANSPORT: creates every work array from LAYER_COUNT, SEGMENT_COUNT and
// WATER_BODY_COUNT (a count below 1 gives an empty extent), all 0 but
// LAYER_SOLAR_TRANSMISSION (1, the exp of its exponents' 0), and sets to
// zero the shared vertical systems (VERTICAL_SYSTEM_UPPER, _LOWER, _DIAGONAL,
// _RHS) and transport fluxes (VERTICAL_TRANSPORT_FLUX, HORIZONTAL_TRANSPORT_FLUX).
// Precondition: those six shared arrays exist; called once.
void TRANSPORT(Model& model);

// DEALLOCATE_TRANSPORT: releases every work array and the shared
// VERTICAL_SPACING_RATIO, VERTICAL_CURVATURE_WEIGHT_ABOVE, _CENTRE, _BELOW and
// the four VERTICAL_SYSTEM arrays.
void DEALLOCATE_TRANSPORT(Model& model);

}  // namespace q5
