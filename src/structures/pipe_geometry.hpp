// Circular conduit geometry and critical depth.
//
// Depth y is measured from the invert, perpendicular to the axis. A full
// section (y >= D) keeps a narrow slot of width 0.005 D above the crown, so a
// pressurised pipe still has a free surface and the open-channel equations
// cover it. The constants pi = 3.14159265359 and pi/2 = 1.570796326795 are
// the rounded values the section functions have always used.
//
// Depths below the invert are not guarded: the arcsine is undefined there,
// and the callers keep depths positive.
#pragma once

#include "core/array.hpp"

namespace q5 {

// Flow area (m2), top width (m) and wetted perimeter (m) of a circular section
// of diameter d (m) at depth y (m); y equal to d takes the full-pipe values.
Real BAREA(Real y, Real d);
Real TWIDTH(Real y, Real d);
Real WETPER(Real y, Real d);

// Hydraulic radius A/P (m); d/4 for a full section.
Real hydraulic_radius(Real y, Real d);

// Q^2 T / (g A^3) - 1 (g = 9.81) in a pipe of diameter d: zero at the
// critical depth of discharge q, positive below it, negative above it.
Real CDFUNC(Real y, Real q, Real d);

// The critical depth (m) of discharge q (pass its magnitude) in a pipe of
// diameter d, searched from d/1e7 to d with tolerance 0.001 m. A zero
// discharge has none: the search then ends far above the crown.
Real DEPTHCRIT(Real q, Real d);

}  // namespace q5
