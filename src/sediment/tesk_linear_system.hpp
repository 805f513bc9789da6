// The 2x2 layer systems of the two-layer sediment: one mass balance per
// layer, a11 x1 + a12 x2 = b1 and a21 x1 + a22 x2 = b2, solved by Cramer's
// rule. A singular system means parameters that leave a layer without any
// exchange or loss; the run stops at once after reporting the matrix.
#pragma once

#include <iosfwd>

#include "core/array.hpp"

namespace q5 {

struct LayerPair {
  Real x1 = 0.0;  // layer 1 (aerobic)
  Real x2 = 0.0;  // layer 2 (anaerobic)
};

// Determinant a11 a22 - a12 a21; x1 = (a22 b1 - a12 b2) / det,
// x2 = (a11 b2 - a21 b1) / det. A determinant of exactly 0 writes the matrix
// report to `console` twice and the error line twice, then stops the run
// (RunStop, "Please review the sediment diagensis parameters", exit 4,
// nothing written to the error file).
LayerPair LIN_SYS(Real a11, Real a12, Real a21, Real a22, Real b1, Real b2, std::ostream& console);
LayerPair LIN_SYS(Real a11, Real a12, Real a21, Real a22, Real b1, Real b2);  // to the console

// The split of an amount of a gas in the pore water at `kelvin` between its
// gas phase and its dissolved part, with a = R T / H: gas = amount / (1 + a),
// dissolved = a amount / (1 + a). Written as H / (H + R T) so that a Henry
// constant of 0 keeps the whole amount dissolved.
struct GasSplit {
  Real gas = 0.0;
  Real dissolved = 0.0;
};
GasSplit TESKDISGASPHASEDISTRIBUTION(Real amount, Real kelvin, Real henry_constant);

}  // namespace q5
