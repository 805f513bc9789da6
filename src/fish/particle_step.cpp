// The step of a passive particle over one fish sub-step: carried by the
// water's velocity at the particle (FISHHV(5), FISHVV(5)) and the lateral
// outflow of its cell, sinking with its own velocity and, below a depth, the
// depth velocity, and a random walk whose spread along the flow and across
// it follows the longitudinal dispersion and the vertical diffusivity.
#include <cmath>

#include "fish/fish_move.hpp"
#include "fish/fish_random.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real SECONDS_PER_DAY = 86400.0;
constexpr Real LN_ONE_THOUSANDTH = -6.907755278982137;  // the depth factor is 0.999 at the upper depth
constexpr Real AT_REST = 1e-9;                          // (m/s) no random walk in still water
// Stand-ins for dispersion values the random walk cannot use (m2/s).
constexpr Real DISPERSION_STAND_IN = 1.0;            // for a longitudinal dispersion of 0 or less
constexpr Real DIFFUSIVITY_CEILING = 10.0;           // above it (unstable water) the diffusivity is taken as
constexpr Real DIFFUSIVITY_UNSTABLE_STAND_IN = 5.0;  // this
constexpr Real DIFFUSIVITY_STAND_IN = 0.2;           // for a vertical diffusivity of 0 or less

Real usable_dispersion(Real d) { return d > 0.0 ? d : DISPERSION_STAND_IN; }
Real usable_diffusivity(Real v) {
  if (v > DIFFUSIVITY_CEILING) v = DIFFUSIVITY_UNSTABLE_STAND_IN;
  return v <= 0.0 ? DIFFUSIVITY_STAND_IN : v;
}

// |step| at most `limit`, keeping its sign.
Real capped(Real step, Real limit) { return std::abs(step) > limit ? std::copysign(limit, step) : step; }

}  // namespace

void particle_step(Model& model) {
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  const auto& DX = model.trans.LONGITUDINAL_DISPERSION;
  const auto& DZ = model.trans.CELL_VERTICAL_DIFFUSIVITY;
  const Int k = f.FKMP, i = f.FIMP;
  const Real dt = f.NFSFREQ * SECONDS_PER_DAY;  // (s)
  const Real u = f.FISHHV(5), w = f.FISHVV(5);
  // 1.
  f.PREVIOUS_FXLOC = f.FXLOC, f.PREVIOUS_FYLOC = f.FYLOC, f.PREVIOUS_FZLOC = f.FZLOC;
  // 2. advection
  const Real x = f.FXLOC + u * dt;
  const Real y = f.FYLOC + f.LATERAL_FLOW_VELOCITY * dt;
  Real z = f.FZLOC + (f.PARTICLE_VERTICAL_VELOCITY + w) * dt;
  // 3. the depth velocity, growing from the upper depth to its full value at the lower
  if (f.DEPTH_VELOCITY_SWITCH == Text<3>(" ON")) {
    const Real depth = geo.DEPTH_TO_LAYER_CENTRE(k, i);
    const Real upper = f.DEPTH_VELOCITY_UPPER_DEPTH, lower = f.DEPTH_VELOCITY_LOWER_DEPTH;
    if (upper <= depth && depth <= lower) {
      z += (1.0 - std::exp(LN_ONE_THOUSANDTH * (depth - lower) / (upper - lower))) * f.DEPTH_VELOCITY * dt;
    } else if (depth > lower) {
      z += f.DEPTH_VELOCITY * dt;
    }
  }
  // 4. the random walk, along and across the flow; its time under the root is in days
  Real dx = 0.0, dz = 0.0;
  const Real speed = std::sqrt(u * u + w * w);
  if (speed > AT_REST) {
    const Real dispersion =
        (usable_dispersion(DX(k, i)) + usable_dispersion(DX(k, i - 1))) / 2.0 * f.HORIZONTAL_DISPERSION_MULTIPLIER;
    const Real above = k > f.KTWBF ? DZ(k - 1, i) : DZ(k, i);
    const Real diffusivity =
        (usable_diffusivity(DZ(k, i)) + usable_diffusivity(above)) / 2.0 * f.VERTICAL_DISPERSION_MULTIPLIER;
    const Real r1 = draw_signed_fish_random(f);
    const Real r2 = draw_signed_fish_random(f);
    dz = std::sqrt(6.0 * diffusivity * f.NFSFREQ) * (r1 * w / speed + r2 * u / speed);
    dx = std::sqrt(6.0 * dispersion * f.NFSFREQ) * (r1 * u / speed - r2 * w / speed);
    dz = capped(dz, geo.LAYER_HEIGHT(k, f.JR));
    dx = capped(dx, geo.DLX(i));
  }
  // 5.
  f.FXLOC = x + dx;
  f.FYLOC = y;
  f.FZLOC = z + dz;
}

}  // namespace q5
