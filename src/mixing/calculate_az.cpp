#include "mixing/calculate_az.hpp"

#include <algorithm>
#include <cmath>

#include "core/layer_column.hpp"
#include "core/run_stop.hpp"
#include "mixing/closure_words.hpp"
#include "mixing/k_epsilon.hpp"
#include "mixing/k_epsilon_wall.hpp"
#include "mixing/richardson_floor.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real VISCOSITY_FLOOR = 1.4e-6;       // m2/s, molecular floor of the eddy viscosity
constexpr Real DIFFUSIVITY_FLOOR = 1.4e-7;     // m2/s, molecular floor of the eddy diffusivity
constexpr Real DIFFUSIVITY_RATIO = 0.14;       // diffusivity over damped viscosity
constexpr Real REFERENCE_DENSITY = 1000.0;     // kg/m3 of the buoyancy term
constexpr Real SHEAR_GUARD = 1.0e-20;          // keeps Ri finite in still water
constexpr Real RICHARDSON_CAP = 10.0;          // largest Ri that damps further
constexpr Real DAMPING_RATE = 1.5;             // f = exp(-1.5 Ri)
// The damping of every interface at or above the Richardson cap, the same
// exponential for all of them, worked out once for the run.
const Real CAPPED_DAMPING = std::exp(-DAMPING_RATE * RICHARDSON_CAP);
constexpr Real VON_KARMAN = 0.41;
constexpr Real RNG_COEFFICIENT = 0.08477;      // of the renormalisation-group excess viscosity
constexpr Real RNG_THRESHOLD = 100.0;          // excess below which the water is molecular
constexpr Real ONE_THIRD = 0.33333333333333;
constexpr Real WARM_WATER = 30.0;              // deg C, above it the second viscosity formula
constexpr Real Q5N_SCALE = 0.4;                // of the Q5N and default viscosities

// Depths of the two columns of a face, measured along the layers (m), and
// the friction velocity of the closures that use one; computed for the
// surface layer and kept for the layers below in the same call.
struct ColumnScales {
  Real depth_here = 0.0;   // SEGMENT_COLUMN_DEPTH, D(I)
  Real depth_next = 0.0;   // NEXT_SEGMENT_COLUMN_DEPTH, D(I+1)
  Real mean_depth = 0.0;   // MEAN_COLUMN_DEPTH, Hm
  Real shear_velocity = 0.0;  // SHEAR_VELOCITY, u* (m/s)
};

// Kinematic viscosity of water (m2/s) at temperature t (deg C).
Real water_viscosity(Real t) {
  return t > WARM_WATER ? std::exp((t + 782.19) / (-57.76)) : std::exp((t + 495.691) / (-37.3877));
}

Real column_depth(const Model& model, int j, Real cosine) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  const auto& H2 = model.geomc.H2;
  const int kb = model.geomc.KB(j);
  return (model.geomc.ELWS(j) - EL(kb, j) + H2(kb, j) * cosine) / cosine;
}

// Friction velocity of the "     RNG" and "   PARAB" closures: from the
// hydraulic slope, or on a horizontal branch from the shear and viscosity of
// the previous step averaged over the interfaces KT-1 .. KBMIN-1.
Real friction_velocity(const Model& model, int i, int kbmin, Real mean_depth) {
  const int kt = model.global.KT;
  const Real slope = model.geomc.BRANCH_HYDRAULIC_SLOPE(model.global.BRANCH_INDEX);
  if (slope != 0.0) return std::sqrt(GRAVITY * mean_depth * slope);
  const auto& S2 = model.main.VERTICAL_SHEAR_SQUARED;
  const auto& AZ = model.main.VERTICAL_EDDY_VISCOSITY;
  const auto& RHO = model.main.WATER_DENSITY;
  Real sum = 0.0;
  for (int l = kt; l <= kbmin; ++l) sum += std::sqrt(std::sqrt(S2(l - 1, i)) * AZ(l - 1, i) / RHO(l, i));
  return sum / (kbmin - kt + 1);
}

// The algebraic closures by their neutral viscosity, told apart once per
// call of CALCULATE_AZ rather than per interface.
enum class NeutralViscosity { nick, parabolic, rng, q5n, other };

NeutralViscosity neutral_viscosity_of(const Word& closure) {
  if (closure == mixing::NICK_WORD) return NeutralViscosity::nick;
  if (closure == mixing::PARAB_WORD) return NeutralViscosity::parabolic;
  if (closure == mixing::RNG_WORD) return NeutralViscosity::rng;
  if (closure == mixing::Q5N_WORD) return NeutralViscosity::q5n;
  return NeutralViscosity::other;  // the default closure
}

ColumnScales column_scales(const Model& model, NeutralViscosity closure, int i, int kbmin) {
  const Real cosine = model.geomc.BRANCH_SLOPE_COSINE(model.global.BRANCH_INDEX);
  ColumnScales c;
  c.depth_here = column_depth(model, i, cosine);
  c.depth_next = column_depth(model, i + 1, cosine);
  c.mean_depth = 0.5 * (c.depth_here + c.depth_next);
  if (closure == NeutralViscosity::rng || closure == NeutralViscosity::parabolic) {
    c.shear_velocity = friction_velocity(model, i, kbmin, c.mean_depth);
  }
  return c;
}

// Mixing-length shape of the depth-scaled closures: 0.14 - 0.08 (1-r)^2 - 0.06 (1-r)^4.
Real length_shape(Real r) {
  const Real s = (1.0 - r) * (1.0 - r);
  return 0.14 - 0.08 * s - 0.06 * s * s;
}

// One segment column of a face along the layers: its layer tops and heights,
// and its bed (the elevation at the top of its bottom layer and that layer's
// height times the slope cosine), bound once per face.
struct SegmentColumn {
  SegmentColumn(const Model& model, int j, Real cosine)
      : EL(model.geomc.LAYER_TOP_ELEVATION, j),
        H2(model.geomc.H2, j),
        bed_elevation(EL(model.geomc.KB(j))),
        bed_layer_height(H2(model.geomc.KB(j)) * cosine) {}

  // Height of the bed below the bottom of layer k, along the layers (m).
  Real height_above_bed(int k, Real cosine) const { return (EL(k + 1) - bed_elevation + bed_layer_height) / cosine; }

  LayerColumn<const Real, 2> EL, H2;
  Real bed_elevation;
  Real bed_layer_height;
};

// What the neutral viscosity of face i reads, bound once per face.
struct FaceInputs {
  FaceInputs(const Model& model, int i)
      : kt(model.global.KT),
        cosine(model.geomc.BRANCH_SLOPE_COSINE(model.global.BRANCH_INDEX)),
        max_layer_height_squared(model.geomc.MAX_LAYER_HEIGHT_SQUARED),
        wind_across(model.surfhe.WIND_SHEAR_CROSS_CHANNEL(i)),
        here(model, i, cosine),
        next(model, i + 1, cosine),
        T2(model.main.T2, i),
        DECAY(model.main.WIND_SHEAR_DEPTH_DECAY, i),
        LATERAL_SHEAR(model.main.LATERAL_INFLOW_SHEAR, i),
        AZ(model.main.VERTICAL_EDDY_VISCOSITY, i) {}

  int kt;
  Real cosine;
  Real max_layer_height_squared;
  Real wind_across;
  SegmentColumn here, next;
  LayerColumn<const Real, 2> T2, DECAY, LATERAL_SHEAR, AZ;
};

// CALCULATE_AZ_MIXING_LENGTH: neutral eddy viscosity nu0 (m2/s) of the
// interface below layer k of the face, of shear squared s2.
template <NeutralViscosity closure>
Real neutral_eddy_viscosity(const FaceInputs& f, const ColumnScales& c, Real s2, int k) {
  // z: height of the interface above the bed, summed over both columns; r:
  // its fraction of the summed depths. The default closure uses neither.
  Real z = 0.0;
  Real r = 0.0;
  if constexpr (closure != NeutralViscosity::other) {
    z = k == f.kt ? (c.depth_here - f.here.H2(k)) + (c.depth_next - f.next.H2(k))
                  : f.here.height_above_bed(k, f.cosine) + f.next.height_above_bed(k, f.cosine);
    r = z / (c.depth_here + c.depth_next);
  }

  if constexpr (closure == NeutralViscosity::nick) {
    const Real l = c.mean_depth * length_shape(r);
    return std::max(VISCOSITY_FLOOR, l * l * std::sqrt(s2));
  } else if constexpr (closure == NeutralViscosity::parabolic) {
    return std::max(VISCOSITY_FLOOR, VON_KARMAN * c.shear_velocity * (0.5 * z) * (1.0 - r));
  } else if constexpr (closure == NeutralViscosity::rng) {
    const Real nu = water_viscosity(f.T2(k));
    const Real x = std::pow(0.5 * z * c.shear_velocity / nu, 3);
    const Real y = std::pow(1.0 - 0.5 * z / c.mean_depth, 3);
    const Real excess = std::max(0.0, RNG_COEFFICIENT * x * y - RNG_THRESHOLD);
    return std::max(VISCOSITY_FLOOR, nu * std::pow(1.0 + excess, ONE_THIRD));
  } else {
    // "     Q5N" and the default: the wind and lateral-inflow shear of the step
    // enter as a shear rate through the viscosity of the previous step.
    Real l2 = f.max_layer_height_squared;
    if constexpr (closure == NeutralViscosity::q5n) {
      const Real l = 0.5 * (c.depth_here + c.depth_next) * length_shape(r);
      l2 = l * l;
    }
    const Real stress = f.wind_across * f.DECAY(k) + f.LATERAL_SHEAR(k);
    const Real rate = stress / (f.AZ(k) + SHEAR_GUARD);
    return Q5N_SCALE * l2 * std::sqrt(rate * rate + s2) + VISCOSITY_FLOOR;
  }
}

template <NeutralViscosity closure>
void algebraic_closure(Model& model) {
  const auto& g = model.global;
  const int i = g.SEGMENT_INDEX;
  const int kt = g.KT;
  const int kbmin = model.geomc.FACE_BOTTOM_LAYER(i);
  if (kbmin - 1 < kt) return;
  // The columns of the face's two segments.
  const LayerColumn<const Real, 2> U(model.main.U, i);
  const LayerColumn<const Real, 2> RHO_here(model.main.WATER_DENSITY, i), RHO_next(model.main.WATER_DENSITY, i + 1);
  const LayerColumn<const Real, 2> AVH_here(model.geomc.CENTRE_DISTANCE, i), AVH_next(model.geomc.CENTRE_DISTANCE, i + 1);
  const LayerColumn<Real, 2> S2(model.main.VERTICAL_SHEAR_SQUARED, i);
  const LayerColumn<Real, 2> AZ(model.main.VERTICAL_EDDY_VISCOSITY, i);
  const LayerColumn<Real, 2> DZ(model.eddy.VERTICAL_EDDY_DIFFUSIVITY, i);
  const Real maximum = model.eddy.MAXIMUM_EDDY_VISCOSITY(g.JW);

  for (int k = kt; k <= kbmin - 1; ++k) {
    const Real shear = (U(k + 1) - U(k)) / (0.5 * (AVH_here(k) + AVH_next(k)));
    S2(k) = shear * shear;
  }
  const ColumnScales scales = column_scales(model, closure, i, kbmin);
  const FaceInputs face(model, i);
  for (int k = kt; k <= kbmin - 1; ++k) {
    const Real nu0 = neutral_eddy_viscosity<closure>(face, scales, S2(k), k);
    const Real gradient =
        (RHO_here(k + 1) - RHO_here(k) + RHO_next(k + 1) - RHO_next(k)) / (AVH_here(k) + AVH_next(k));
    Real ri = GRAVITY * gradient / (REFERENCE_DENSITY * S2(k) + SHEAR_GUARD);
    // the bound is 0 or less unless nu0 exceeds the maximum, so it can only
    // act on unstable water or on a viscosity above the maximum
    if (ri < 0.0 || nu0 > maximum) {
      const Real x = nu0 / maximum;
      if (!mixing::richardson_floor_below(x, ri)) ri = std::max(ri, mixing::RICHARDSON_FLOOR_SCALE * std::log(x));
    }
    const Real f = ri >= RICHARDSON_CAP ? CAPPED_DAMPING : std::exp(-DAMPING_RATE * ri);
    AZ(k) = std::max(VISCOSITY_FLOOR, nu0 * f + VISCOSITY_FLOOR * (1.0 - f));
    DZ(k) = std::max(DIFFUSIVITY_FLOOR, DIFFUSIVITY_RATIO * (nu0 * f + DIFFUSIVITY_FLOOR * (1.0 - f)));
  }
}

}  // namespace

void CALCULATE_AZ(Model& model) {
  const Word& closure = model.eddy.EDDY_VISCOSITY_OPTION(model.global.JW);
  if (closure == mixing::TKE_WORD) {
    CALCULATE_AZ_TKE(model);
    return;
  }
  if (closure == mixing::TKE1_WORD) {
    CALCULATE_AZ_TKE1(model);
    return;
  }
  switch (neutral_viscosity_of(closure)) {
    case NeutralViscosity::nick: algebraic_closure<NeutralViscosity::nick>(model); return;
    case NeutralViscosity::parabolic: algebraic_closure<NeutralViscosity::parabolic>(model); return;
    case NeutralViscosity::rng: algebraic_closure<NeutralViscosity::rng>(model); return;
    case NeutralViscosity::q5n: algebraic_closure<NeutralViscosity::q5n>(model); return;
    case NeutralViscosity::other: algebraic_closure<NeutralViscosity::other>(model); return;
  }
}

}  // namespace q5
