#include "mixing/k_epsilon.hpp"

#include <algorithm>
#include <cmath>

#include "core/tridiag.hpp"
#include "mixing/friction_factor.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real C1 = 1.44;                  // production coefficient of the epsilon equation
constexpr Real C2 = 1.92;                  // dissipation coefficient of the epsilon equation
constexpr Real C_MU = 0.09;                // viscosity = C_mu k^2 / epsilon
constexpr Real PRANDTL_K = 1.0;            // turbulent Prandtl number of k
constexpr Real PRANDTL_EPSILON = 1.3;      // turbulent Prandtl number of epsilon
constexpr Real AIR_DENSITY = 1.25;         // kg/m3
constexpr Real K_FLOOR = 1.25e-7;          // m2/s2
constexpr Real EPSILON_FLOOR = 1.0e-9;     // m2/s3
constexpr Real VISCOSITY_FLOOR = 1.4e-6;   // m2/s
constexpr Real DIFFUSIVITY_FLOOR = 1.4e-7;  // m2/s
constexpr Real DIFFUSIVITY_RATIO = 0.14;
constexpr Real K_BOUNDARY = 3.33;          // k = 3.33 u*^2 at a wall
constexpr Real EPSILON_BOUNDARY = 5.0;     // epsilon = 5 u*^3 / h at a wall
constexpr Real SIDE_WALL = 10.0;           // side-wall production of epsilon: 10 F^1.25 U^4 / (B/2)^2
constexpr Real REFERENCE_DENSITY = 1000.0;  // kg/m3 of the buoyancy term

constexpr int K_PLANE = 1;
constexpr int EPSILON_PLANE = 2;

// Velocity at the upstream face of segment i; the first segment of the grid
// has no face upstream and takes its own.
Real upstream_face_velocity(const Model& model, int k, int i) { return model.main.U(k, i > 1 ? i - 1 : i); }

// Speed at the centre of cell (k,i): the mean of its two faces (m/s).
Real centre_speed(const Model& model, int k, int i) {
  return std::fabs(0.5 * (model.main.U(k, i) + upstream_face_velocity(model, k, i)));
}

// Friction factor of the surface layer and of an interior layer k, with the
// hydraulic radius of the new surface geometry and of the full layer.
Real surface_friction_factor(const Model& model, int jw, int kt, int i) {
  const auto& B = model.geomc.LAYER_WIDTH;
  const int kti = model.geomc.KTI(i);
  const Real radius = model.geomc.LAYER_AREA_NEW(kt, i) /
                      (B(kti, i) - B(kt + 1, i) + 2.0 * model.geomc.CENTRE_DISTANCE_NEW(kt, i));
  return mixing::friction_factor(model, jw, i, radius);
}
Real layer_friction_factor(const Model& model, int jw, int k, int i) {
  const auto& B = model.geomc.LAYER_WIDTH;
  const Real radius = model.geomc.LAYER_AREA_FULL(k, i) / (B(k, i) - B(k + 1, i) + 2.0 * model.geomc.LAYER_HEIGHT(k, jw));
  return mixing::friction_factor(model, jw, i, radius);
}

// Implicit vertical diffusion of plane m of column i over rows kt..kb, the
// end rows held at their values, with the viscosity of the previous step.
void diffuse(Model& model, int m, Real prandtl, int kt, int kb, int i) {
  const auto& A1 = model.geomc.LAYER_AREA_NEW;
  const auto& D1 = model.geomc.CENTRE_DISTANCE_NEW;
  const auto& BB = model.geomc.LAYER_BOTTOM_WIDTH;
  const auto& AZ = model.main.VERTICAL_EDDY_VISCOSITY;
  const Real dlt = model.global.DLT;
  auto& v = model.tridiag_v;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  const auto lower = column(v.VERTICAL_SYSTEM_LOWER, i);
  const auto diagonal = column(v.VERTICAL_SYSTEM_DIAGONAL, i);
  const auto upper = column(v.VERTICAL_SYSTEM_UPPER, i);
  const auto rhs = column(v.VERTICAL_SYSTEM_RHS, i);

  for (int k = kt; k <= kb; ++k) {
    const bool end_row = k == kt || k == kb;
    lower(k) = end_row ? 0.0 : -(dlt / A1(k, i)) * BB(k - 1, i) * AZ(k - 1, i) / (prandtl * D1(k - 1, i));
    upper(k) = end_row ? 0.0 : -(dlt / A1(k, i)) * BB(k, i) * AZ(k, i) / (prandtl * D1(k, i));
    diagonal(k) = 1.0 - lower(k) - upper(k);
    rhs(k) = TKE(k, i, m);
  }
  TRIDIAG(lower, diagonal, upper, rhs, kt, kb, [&](int k) -> Real& { return TKE(k, i, m); }, model.tridiag_v.TRIDIAG_PIVOT,
          model.tridiag_v.TRIDIAG_REDUCED_RHS);
}

}  // namespace

void CALCULATE_AZ_TKE(Model& model) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int i = g.SEGMENT_INDEX;
  const int kt = g.KT;
  const int kb = model.geomc.KB(i);
  const Real dlt = g.DLT;
  const auto& U = model.main.U;
  const auto& RHO = model.main.WATER_DENSITY;
  const auto& H = model.geomc.LAYER_HEIGHT;
  const auto& H1 = model.geomc.H1;
  const auto& B = model.geomc.LAYER_WIDTH;
  auto& AZ = model.main.VERTICAL_EDDY_VISCOSITY;
  auto& DZ = model.trans.CELL_VERTICAL_DIFFUSIVITY;
  auto& NU = model.eddy.FACE_EDDY_VISCOSITY;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;

  // 1-4: surface values from the wind and the friction of the surface layer
  const Real w10 = model.surfhe.WIND_SPEED_10M(i);
  const Real us = std::sqrt(model.surfhe.WIND_DRAG_COEFFICIENT(i) * AIR_DENSITY * w10 * w10 / RHO(kt, i));
  Real friction = surface_friction_factor(model, jw, kt, i);
  const Real ub = centre_speed(model, kt, i) * std::sqrt(friction);
  const Real area_ratio = model.geomc.LAYER_AREA(kt, i) / model.geomc.LAYER_AREA_NEW(kt, i);
  TKE(kt, i, K_PLANE) = K_BOUNDARY * (us * us + ub * ub) * area_ratio;
  TKE(kt, i, EPSILON_PLANE) = EPSILON_BOUNDARY * (us * us * us + ub * ub * ub) / H1(kt, i) * area_ratio;

  // 5: explicit sources of the interior, each layer from its own old values
  for (int k = kt + 1; k <= kb - 1; ++k) {
    const Real buoyancy = std::max(0.0, GRAVITY * AZ(k, i) * (RHO(k + 1, i) - RHO(k, i)) / (REFERENCE_DENSITY * H(k, jw)));
    const Real dudz = 0.5 * (U(k, i) + upstream_face_velocity(model, k, i) - U(k + 1, i) - upstream_face_velocity(model, k + 1, i)) /
                      (0.5 * H(k, jw) + 0.5 * H(k + 1, jw));
    const Real shear_production = AZ(k, i) * dudz * dudz;
    friction = layer_friction_factor(model, jw, k, i);
    const Real speed = centre_speed(model, k, i);
    const Real half_width = 0.5 * B(k, i);
    const Real speed2 = speed * speed;
    const Real friction_power = friction * std::sqrt(std::sqrt(friction));  // F^1.25
    const Real wall_epsilon = SIDE_WALL * friction_power * speed2 * speed2 / (half_width * half_width);
    const Real wall_k = friction / half_width * speed * speed * speed;
    const Real k_old = TKE(k, i, K_PLANE);
    const Real e_old = TKE(k, i, EPSILON_PLANE);
    TKE(k, i, K_PLANE) = k_old + dlt * (shear_production - e_old + wall_k - buoyancy);
    TKE(k, i, EPSILON_PLANE) = e_old + dlt * (C1 * (e_old / k_old) * shear_production - C2 * e_old * e_old / k_old + wall_epsilon);
  }

  // 6: bottom values, half from the bed friction and half carried
  const Real ubb = std::sqrt(friction) * centre_speed(model, kb, i);
  TKE(kb, i, K_PLANE) = 0.5 * (K_BOUNDARY * ubb * ubb + TKE(kb, i, K_PLANE));
  TKE(kb, i, EPSILON_PLANE) = 0.5 * (EPSILON_BOUNDARY * ubb * ubb * ubb / H(kb, jw) + TKE(kb, i, EPSILON_PLANE));

  // 7: implicit vertical diffusion of k, then of epsilon
  diffuse(model, K_PLANE, PRANDTL_K, kt, kb, i);
  diffuse(model, EPSILON_PLANE, PRANDTL_EPSILON, kt, kb, i);

  // 8-10: floors, cell viscosities, interface viscosities and diffusivities
  for (int k = kt; k <= kb; ++k) {
    if (TKE(k, i, K_PLANE) <= K_FLOOR) TKE(k, i, K_PLANE) = K_FLOOR;
    if (TKE(k, i, EPSILON_PLANE) <= EPSILON_FLOOR) TKE(k, i, EPSILON_PLANE) = EPSILON_FLOOR;
    NU(k, i) = C_MU * TKE(k, i, K_PLANE) * TKE(k, i, K_PLANE) / TKE(k, i, EPSILON_PLANE);
  }
  const Real maximum = model.eddy.MAXIMUM_EDDY_VISCOSITY(jw);
  for (int k = kt; k <= kb - 1; ++k) {
    AZ(k, i) = std::min(maximum, std::max(VISCOSITY_FLOOR, 0.5 * (NU(k, i) + NU(k + 1, i))));
    DZ(k, i) = std::max(DIFFUSIVITY_FLOOR, DIFFUSIVITY_RATIO * AZ(k, i));
  }
  AZ(kb, i) = VISCOSITY_FLOOR;
  NU(kb, i) = VISCOSITY_FLOOR;
}

}  // namespace q5
