// TRANSPORT_CONSTITUENT: advection, diffusion and the implicit vertical solve
// of constituent CONSTITUENT_INDEX in branch BRANCH_INDEX of water body JW
// (KT, UPSTREAM_SEGMENT = CUS, DOWNSTREAM_SEGMENT = DS set), into
// CONCENTRATION_NEW over KT .. KB(I) of every segment with KB(I) >= KT.
//
// Per cell, with A the start-of-step area, A_new the new one:
//   rhs = ( C A / dt + (F_h(I) BHR1(I) - F_h(I-1) BHR1(I-1)) / DLX
//           + s (F_v(K) b(K) - F_v(K-1) b(K-1)) + S / DLX ) dt / A_new
//         + dt KINETIC_SOURCE_SINK
// with s = 1 - theta, or 1 under the ULTIMATE scheme, whose vertical flux
// leaves out the share theta that the column solve carries at the upwind
// cell's new value.
// The kinetic rate is per unit volume of the new cell, so it comes after the
// division. The fluxes use the transport multipliers and the vertical system
// that the temperature step of the same step left, its columns already
// factorised (VERTICAL_SYSTEM_PIVOT, _ROW_FACTOR): every constituent mixes as
// heat does. Negative concentrations are transported and kept as they are;
// the first below -1e-9 of each constituent in the run is a line in "q5.wrn"
// naming the cell and day.
//
// A column whose new concentration is not finite is a fatal error of the run:
// a line in "q5.err" names the constituent, water body, segment, layer, day
// and the cell's kinetic and external source, END_MESSAGE is set and the
// column keeps the concentrations of the start of the step. Returns false then.
#pragma once

namespace q5 {

class Model;

bool TRANSPORT_CONSTITUENT(Model& model);

}  // namespace q5
