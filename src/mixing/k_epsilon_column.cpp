/*
 * Computes the source terms, the implicit vertical solve and the closing viscosity step for one
 * segment column. The sources and both solves read the interface viscosity, and the last step
 * overwrites it from the new k and epsilon. That step must therefore come after both solves, or
 * epsilon would diffuse with another viscosity than k did.
 */
#include "mixing/k_epsilon_column.hpp"

#include <algorithm>
#include <cmath>

#include "core/tridiag.hpp"

namespace q5::mixing {

namespace {

constexpr Real C_MU = 0.09;                 // viscosity = C_mu k^2 / epsilon
constexpr Real DIFFUSIVITY_FLOOR = 1.4e-7;  // m2/s
constexpr Real DIFFUSIVITY_RATIO = 0.14;

}  // namespace

Real centre_speed(const Model& model, int k, int i) {
  // The absolute value is taken after averaging, so opposed face velocities cancel: 0.2 and -0.2
  // m/s give 0.
  return std::fabs(0.5 * (model.main.U(k, i) + upstream_face_velocity(model, k, i)));
}

Real wind_friction_velocity(const Model& model, int kt, int i) {
  const Real w10 = model.surfhe.WIND_SPEED_10M(i);
  return std::sqrt(model.surfhe.WIND_DRAG_COEFFICIENT(i) * KE_AIR_DENSITY * w10 * w10 / model.main.WATER_DENSITY(kt, i));
}

Real buoyancy_sink(const Model& model, int jw, int k, int i) {
  const auto& RHO = model.main.WATER_DENSITY;
  // Positive only where layer k+1 is denser than layer k; k+1 must exist, so k stops at kb - 1.
  return std::max(0.0, GRAVITY * model.main.VERTICAL_EDDY_VISCOSITY(k, i) * (RHO(k + 1, i) - RHO(k, i)) /
                           (KE_REFERENCE_DENSITY * model.geomc.LAYER_HEIGHT(k, jw)));
}

Real shear_production(const Model& model, int jw, int k, int i) {
  const auto& U = model.main.U;
  const auto& H = model.geomc.LAYER_HEIGHT;
  const Real dudz = 0.5 * (U(k, i) + upstream_face_velocity(model, k, i) - U(k + 1, i) - upstream_face_velocity(model, k + 1, i)) /
                    (0.5 * H(k, jw) + 0.5 * H(k + 1, jw));
  return model.main.VERTICAL_EDDY_VISCOSITY(k, i) * dudz * dudz;
}

void solve_vertical(Model& model, int m, Real prandtl, int kt, int kb, int i, SurfaceRow surface,
                    bool implicit_advection) {
  const auto& A1 = model.geomc.LAYER_AREA_NEW;
  const auto& D1 = model.geomc.CENTRE_DISTANCE_NEW;
  const auto& BB = model.geomc.LAYER_BOTTOM_WIDTH;
  const auto& AZ = model.main.VERTICAL_EDDY_VISCOSITY;
  const auto& W = model.main.VERTICAL_VELOCITY;
  const Real dlt = model.global.DLT;
  auto& v = model.tridiag_v;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  const auto lower = column(v.VERTICAL_SYSTEM_LOWER, i);
  const auto diagonal = column(v.VERTICAL_SYSTEM_DIAGONAL, i);
  const auto upper = column(v.VERTICAL_SYSTEM_UPPER, i);
  const auto rhs = column(v.VERTICAL_SYSTEM_RHS, i);

  for (int k = kt; k <= kb; ++k) {
    // The old values are the right-hand side, so a fixed surface value must be in the plane before
    // the call.
    rhs(k) = TKE(k, i, m);
    if (k == kb || (k == kt && surface == SurfaceRow::fixed_value)) {
      lower(k) = 0.0;
      upper(k) = 0.0;
      diagonal(k) = 1.0;
    } else if (k == kt) {  // zero gradient: v(kt) = v(kt+1)
      lower(k) = 0.0;
      upper(k) = -1.0;
      diagonal(k) = 1.0;
      // Drops the old surface value; the row reads v(kt) - v(kt+1) = 0.
      rhs(k) = 0.0;
    } else {
      const Real q = dlt / A1(k, i);
      const Real conductance_above = BB(k - 1, i) * AZ(k - 1, i) / (prandtl * D1(k - 1, i));
      const Real conductance_below = BB(k, i) * AZ(k, i) / (prandtl * D1(k, i));
      if (implicit_advection) {
        const Real flux_above = 0.5 * W(k - 1, i) * BB(k - 1, i);
        const Real flux_below = 0.5 * W(k, i) * BB(k, i);
        // Positive W points towards larger k; the 0.5 in each flux comes from averaging the two
        // cells at a face.
        lower(k) = -q * (conductance_above + flux_above);
        upper(k) = -q * (conductance_below - flux_below);
        diagonal(k) = 1.0 + q * (conductance_above + conductance_below + flux_below - flux_above);
      } else {
        lower(k) = -q * conductance_above;
        upper(k) = -q * conductance_below;
        // The row sums to 1, so diffusion leaves a uniform column unchanged: off-diagonals -0.2
        // and -0.3 give a diagonal of 1.5.
        diagonal(k) = 1.0 - lower(k) - upper(k);
      }
    }
  }
  TRIDIAG(lower, diagonal, upper, rhs, kt, kb, [&](int k) -> Real& { return TKE(k, i, m); }, v.TRIDIAG_PIVOT,
          v.TRIDIAG_REDUCED_RHS);
}

void finish_k_epsilon_column(Model& model, int jw, int kt, int kb, int i) {
  auto& AZ = model.main.VERTICAL_EDDY_VISCOSITY;
  auto& DZ = model.trans.CELL_VERTICAL_DIFFUSIVITY;
  auto& NU = model.eddy.FACE_EDDY_VISCOSITY;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  for (int k = kt; k <= kb; ++k) {
    // Both floors precede the division, which keeps epsilon above zero; at both floors the
    // viscosity is about 1.406e-6.
    if (TKE(k, i, K_PLANE) <= KE_K_FLOOR) TKE(k, i, K_PLANE) = KE_K_FLOOR;
    if (TKE(k, i, EPSILON_PLANE) <= KE_EPSILON_FLOOR) TKE(k, i, EPSILON_PLANE) = KE_EPSILON_FLOOR;
    NU(k, i) = C_MU * TKE(k, i, K_PLANE) * TKE(k, i, K_PLANE) / TKE(k, i, EPSILON_PLANE);
  }
  const Real maximum = model.eddy.MAXIMUM_EDDY_VISCOSITY(jw);
  for (int k = kt; k <= kb - 1; ++k) {
    // The maximum is applied last and wins over the floor. Cells of 2e-6 and 4e-6 give 3e-6, and a
    // diffusivity of 4.2e-7.
    AZ(k, i) = std::min(maximum, std::max(KE_VISCOSITY_FLOOR, 0.5 * (NU(k, i) + NU(k + 1, i))));
    DZ(k, i) = std::max(DIFFUSIVITY_FLOOR, DIFFUSIVITY_RATIO * AZ(k, i));
  }
  AZ(kb, i) = KE_VISCOSITY_FLOOR;
  // Set after the loop because the interface at kb - 1 averages in the bottom cell's k-epsilon
  // viscosity.
  NU(kb, i) = KE_VISCOSITY_FLOOR;
}

}  // namespace q5::mixing
