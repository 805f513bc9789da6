#include "mixing/k_epsilon_wall.hpp"

#include <cmath>

#include "io/free_form.hpp"
#include "mixing/closure_words.hpp"
#include "mixing/k_epsilon_column.hpp"
#include "mixing/wall_function.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using namespace mixing;

constexpr Real VON_KARMAN = 0.41;
constexpr Real WALL_RADIUS_EXPONENT = 0.333;  // of the hydraulic radius in the Manning factor
constexpr Real STRONG_WIND_RATIO = 0.3;       // wind fixes k when us^2 > 0.3 k(KT)
constexpr Real WIND_K_BOUNDARY = 3.33333;     // k(KT) = 3.33333 us^2 under a strong wind
constexpr int DEFAULT_TKEBC = 3;

// Friction factor of the column: Chezy g / C^2 (0 for C = 0), or Manning
// g n^2 / R^0.333 with the hydraulic radius of the surface layer.
Real column_friction_factor(const Model& model, int jw, int kt, int i) {
  const Real coefficient = model.geomc.BOTTOM_FRICTION(i);
  if (!model.logicc.MANNING_FRICTION(jw)) return coefficient == 0.0 ? 0.0 : GRAVITY / (coefficient * coefficient);
  const auto& B = model.geomc.LAYER_WIDTH;
  const Real radius = model.geomc.LAYER_AREA_NEW(kt, i) /
                      (B(model.geomc.KTI(i), i) - B(kt + 1, i) + 2.0 * model.geomc.CENTRE_DISTANCE_NEW(kt, i));
  return GRAVITY * coefficient * coefficient / std::pow(radius, WALL_RADIUS_EXPONENT);
}

// Step 2: floor values upstream of the first segment of the range, and a copy
// of the column downstream of the last.
void fill_ghost_columns(Model& model, int kt, int kb, int i) {
  const auto& e = model.eddy;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  const int jw = model.global.JW;
  if (i == e.EDDY_VISCOSITY_FIRST_SEGMENT(jw) && i > 1) {
    for (int k = kt; k <= kb; ++k) {
      TKE(k, i - 1, K_PLANE) = KE_K_FLOOR;
      TKE(k, i - 1, EPSILON_PLANE) = KE_EPSILON_FLOOR;
    }
  }
  if (i == e.EDDY_VISCOSITY_LAST_SEGMENT(jw) - 1) {
    for (int k = kt; k <= kb; ++k) {
      TKE(k, i + 1, K_PLANE) = TKE(k, i, K_PLANE);
      TKE(k, i + 1, EPSILON_PLANE) = TKE(k, i, EPSILON_PLANE);
    }
  }
}

// Step 3: explicit upwind advection and the sources of the interior layers
// (their sinks at the new level), in place and downward: column i-1 and the
// layer above are already advanced.
void advance_interior(Model& model, int jw, int kt, int kb, int i, Real friction) {
  const auto& U = model.main.U;
  const auto& W = model.main.VERTICAL_VELOCITY;
  const auto& A1 = model.geomc.LAYER_AREA_NEW;
  const auto& H2 = model.geomc.H2;
  const auto& D2 = model.geomc.CENTRE_DISTANCE;
  const auto& B = model.geomc.LAYER_WIDTH;
  const auto& BX = model.geomc.FACE_WIDTH;
  const auto& BB = model.geomc.LAYER_BOTTOM_WIDTH;
  const Real dlx = model.geomc.DLX(i);
  const Real dlt = model.global.DLT;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  const bool wall_production = model.eddy.TKE_WALL_PRODUCTION_ON(jw);
  const Real wall_coefficient = model.eddy.TKE1_PRODUCTION_COEFFICIENT(jw);
  const bool vertical_explicit = !(model.eddy.TKE_SOLUTION_OPTION(jw) == IMPLICIT_TKE_WORD);
  const int up = i > 1 ? i - 1 : i;
  const Real friction_power = friction * std::sqrt(std::sqrt(friction));  // F^1.25

  for (int k = kt + 1; k <= kb - 1; ++k) {
    const Real buoyancy = buoyancy_sink(model, jw, k, i);
    const Real production = shear_production(model, jw, k, i);
    Real wall_k = 0.0, wall_epsilon = 0.0;
    if (wall_production) {
      const Real speed = centre_speed(model, k, i);
      const Real half_width = 0.5 * B(k, i);
      const Real speed2 = speed * speed;
      wall_epsilon = wall_coefficient * friction_power * speed2 * speed2 / (half_width * half_width);
      wall_k = friction / half_width * speed2 * speed;
    }
    // upwind values at the downstream and upstream faces, at the bottom and top faces
    const auto horizontal = [&](int m) {
      const Real down = U(k, i) >= 0.0 ? TKE(k, i, m) : TKE(k, i + 1, m);
      const Real upstream = U(k, up) >= 0.0 ? TKE(k, up, m) : TKE(k, i, m);
      return dlt / (dlx * A1(k, i)) * (U(k, i) * BX(k, i) * H2(k, i) * down - U(k, up) * BX(k, up) * H2(k, up) * upstream);
    };
    const auto vertical = [&](int m) {
      if (!vertical_explicit) return 0.0;
      const Real bottom = W(k, i) >= 0.0 ? TKE(k, i, m) : TKE(k + 1, i, m);
      const Real top = W(k - 1, i) >= 0.0 ? TKE(k - 1, i, m) : TKE(k, i, m);
      return dlt / (A1(k, i) * H2(k, i)) * (W(k, i) * BB(k, i) * D2(k, i) * bottom - W(k - 1, i) * BB(k - 1, i) * D2(k - 1, i) * top);
    };
    const Real k_old = TKE(k, i, K_PLANE);
    const Real e_old = TKE(k, i, EPSILON_PLANE);
    const TurbulenceStep next =
        turbulence_sources_step(k_old, e_old, k_old - horizontal(K_PLANE) - vertical(K_PLANE),
                                e_old - horizontal(EPSILON_PLANE) - vertical(EPSILON_PLANE), dlt, production, buoyancy,
                                wall_k, wall_epsilon);
    TKE(k, i, K_PLANE) = next.k;
    TKE(k, i, EPSILON_PLANE) = next.epsilon;
  }
}

// Mean depth of the columns i and i+1 (m) below the surface elevation `surface(j)`.
template <class Surface>
Real mean_depth(const Model& model, int i, Surface surface) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& H2 = model.geomc.H2;
  const Real cosine = model.geomc.BRANCH_SLOPE_COSINE(model.global.BRANCH_INDEX);
  Real sum = 0.0;
  for (int j = i; j <= i + 1; ++j) {
    const int kb = model.geomc.KB(j);
    sum += (surface(j) - EL(kb, j) + H2(kb, j) * cosine) / cosine;
  }
  return 0.5 * sum;
}

// The surface condition in use: an unknown one is warned about once and
// becomes condition 3 for the rest of the run.
int surface_condition(Model& model, int jw) {
  auto& tkebc = model.eddy.TKEBC(jw);
  if (tkebc < 1 || tkebc > 3) {
    write_warning(model, io::free_form_line({"UNKNOWN TKEBC OPTION CHECK Q5_CON.NPT"}));
    write_warning(model, io::free_form_line({"Setting TKE calculation to TKEBC(JW)=3"}));
    tkebc = DEFAULT_TKEBC;
  }
  return tkebc;
}

// The surface k that the epsilon of conditions 1 and 2 takes to the power
// 1.5: advection out of a cell can leave its k below zero, where the power
// has no value; k is taken at the floor that step 6 holds it to.
Real floored_k(Real k) { return k > KE_K_FLOOR ? k : KE_K_FLOOR; }

// Steps 4-5: the surface condition and the vertical solves of k and epsilon.
void solve_column(Model& model, int jw, int kt, int kb, int i, Real friction) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  const bool implicit = model.eddy.TKE_SOLUTION_OPTION(jw) == IMPLICIT_TKE_WORD;
  const Real us = wind_friction_velocity(model, kt, i);
  const Real us2 = us * us;
  const Real area_ratio = geomc.LAYER_AREA(kt, i) / geomc.LAYER_AREA_NEW(kt, i);
  const Real length_coefficient = model.eddy.TKE1_LENGTH_COEFFICIENT(jw);
  const auto solve_k = [&](SurfaceRow row) { solve_vertical(model, K_PLANE, KE_PRANDTL_K, kt, kb, i, row, implicit); };

  switch (surface_condition(model, jw)) {
    case 1: {
      const Real depth = mean_depth(model, i, [&](int j) { return geomc.ELWS(j); });
      solve_k(SurfaceRow::zero_gradient);
      TKE(kt, i, EPSILON_PLANE) = std::pow(floored_k(TKE(kt, i, K_PLANE)), 1.5) / (length_coefficient * depth) * area_ratio;
      break;
    }
    case 2: {
      const Real cosine = geomc.BRANCH_SLOPE_COSINE(g.BRANCH_INDEX);
      const Real depth = mean_depth(model, i, [&](int j) { return geomc.LAYER_TOP_ELEVATION(kt, j) - geomc.Z(j) * cosine; });
      for (int k = kt + 1; k <= kb - 1; ++k) TKE(k, i, K_COPY_PLANE) = TKE(k, i, K_PLANE);
      solve_k(SurfaceRow::zero_gradient);
      const bool strong_wind = us2 > STRONG_WIND_RATIO * TKE(kt, i, K_PLANE);
      if (strong_wind) {
        for (int k = kt + 1; k <= kb - 1; ++k) TKE(k, i, K_PLANE) = TKE(k, i, K_COPY_PLANE);
        TKE(kt, i, K_PLANE) = WIND_K_BOUNDARY * us2 * area_ratio;
        solve_k(SurfaceRow::fixed_value);
      }
      const Real k_surface = STRONG_WIND_RATIO * floored_k(TKE(kt, i, K_PLANE));
      TKE(kt, i, EPSILON_PLANE) = std::pow(k_surface, 1.5) /
                                  ((0.5 * geomc.H2(kt, i) + length_coefficient * depth * (1.0 - us2 / k_surface)) * VON_KARMAN) *
                                  area_ratio;
      break;
    }
    default: {  // 3: wind and surface-layer friction, as "     TKE"
      const Real ub = std::sqrt(friction) * centre_speed(model, kt, i);
      TKE(kt, i, K_PLANE) = KE_K_BOUNDARY * (us2 + ub * ub) * area_ratio;
      TKE(kt, i, EPSILON_PLANE) = KE_EPSILON_BOUNDARY * (us2 * us + ub * ub * ub) / geomc.H1(kt, i) * area_ratio;
      solve_k(SurfaceRow::fixed_value);
      break;
    }
  }
  solve_vertical(model, EPSILON_PLANE, KE_PRANDTL_EPSILON, kt, kb, i, SurfaceRow::fixed_value, implicit);
}

}  // namespace

void CALCULATE_AZ_TKE1(Model& model) {
  const auto& g = model.global;
  const int jw = g.JW;
  const int i = g.SEGMENT_INDEX;
  const int kt = g.KT;
  const int kb = model.geomc.KB(i);

  // 1: bottom values from the log law, and the bed friction that agrees with it
  WALLFUNCTION(model);
  CALCFRIC(model);
  fill_ghost_columns(model, kt, kb, i);  // 2
  const Real friction = column_friction_factor(model, jw, kt, i);
  advance_interior(model, jw, kt, kb, i, friction);  // 3
  solve_column(model, jw, kt, kb, i, friction);      // 4-5
  finish_k_epsilon_column(model, jw, kt, kb, i);     // 6
}

}  // namespace q5
