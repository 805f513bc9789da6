/*
 * Steps one pipe's depths and velocities forward by building and solving a single 7 by 7 linear
 * system. Even rows hold continuity for the depths and odd rows momentum for the velocities, so
 * the solution vector interleaves both. The work arrays are shared by the pipes and refilled on
 * each call; what belongs to a pipe between calls is its node state in the structures record and
 * its flags. Boundary depths are not unknowns and enter through the right-hand side.
 */
#include "structures/open_channel_solve.hpp"

#include <algorithm>
#include <cmath>

#include "core/lu_solve.hpp"
#include "state/model.hpp"
#include "structures/pipe_geometry.hpp"

namespace q5 {

namespace {

constexpr Real NEW_LEVEL = 0.55;
constexpr Real OLD_LEVEL = 1.0 - NEW_LEVEL;
constexpr Real FOUR_THIRDS = 1.3333333333333333;

}  // namespace

void OPEN_CHANNEL_SOLVE(Model& model, const CurrentPipe& pipe, Real h_up, Real h_down, Real& q, Real dt) {
  auto& w = model.open_channel_work;
  auto& st = model.structures;
  auto& flags = model.pipe_flow_work;
  auto& y = w.PIPE_SOLVER_DEPTH;
  auto& y_old = w.PIPE_SOLVER_DEPTH_OLD;
  auto& v = w.PIPE_SOLVER_VELOCITY;
  auto& v_old = w.PIPE_SOLVER_VELOCITY_OLD;
  auto& v_star = w.PIPE_SOLVER_VELOCITY_EXTRAPOLATED;
  auto& area = w.PIPE_SOLVER_FLOW_AREA;
  auto& width = w.PIPE_SOLVER_TOP_WIDTH;
  auto& radius = w.PIPE_SOLVER_HYDRAULIC_RADIUS;
  auto& b = w.PIPE_SOLVER_RHS;
  auto& a = w.PIPE_SOLVER_MATRIX;
  const int jp = pipe.CURRENT_PIPE;
  const int n = PIPE_NODE_COUNT;
  const Real d = pipe.CURRENT_PIPE_DIAMETER;
  const Real length = pipe.CURRENT_PIPE_LENGTH;
  const Real z_in = pipe.CURRENT_PIPE_UPSTREAM_INVERT;
  const Real z_out = pipe.CURRENT_PIPE_DOWNSTREAM_INVERT;

  // 1. Geometry of the call and the boundary depths.
  const Real dx = length / ((n - 1) * 0.5);
  const Real slope = (z_in - z_out) / length;
  const Real theta = std::asin(slope);
  const Real cos_theta = std::cos(theta);
  const Real sin_theta = std::sin(theta);
  // The level is compared with the bed extended half a spacing beyond the inlet. With z_in 10,
  // slope 0.01, dx 10 and h_up 12 the bed there is 10.05 and the depth about 1.95. If that leaves
  // no water, the depth at the inlet invert itself is used.
  Real x_depth = (h_up - (z_in + slope * dx / 2.0)) * cos_theta;
  if (x_depth <= 0.0) x_depth = h_up - z_in;
  Real y_depth = (h_down - (z_out - slope * dx / 2.0)) * cos_theta;
  if (y_depth <= 0.0) y_depth = h_down - z_out;

  // 2. The straight profile between the boundary depths.
  auto straight = [&](int j) { return x_depth - (x_depth - y_depth) / (length + dx) * cos_theta * (j / 2) * dx; };

  // 3. The state of the pipe.
  if (flags.PIPE_SOLVER_FIRST_CALL(jp) || flags.PIPE_NO_FLOW(jp)) {
    // Storing dt as the previous step makes the extrapolation ratio below 1 and gives it a divisor
    // on the first call.
    st.PIPE_SOLVER_TIME_STEP(jp) = dt;
    // In a level pipe with length 30, dx 10 and boundary depths 2 and 1, the three depths become
    // 1.75, 1.5 and 1.25.
    for (int j = 2; j <= n; j += 2) y(j) = y_old(j) = straight(j);
  }
  if (flags.PIPE_SOLVER_FIRST_CALL(jp)) {
    flags.PIPE_SOLVER_FIRST_CALL(jp) = false;
    for (int k = 1; k <= n; k += 2) v(k) = v_old(k) = 0.0;
  } else {
    // After a spell without flow the depths stay on the straight profile set above, while the
    // velocities still come from the stored node state.
    if (!flags.PIPE_NO_FLOW(jp)) {
      for (int j = 2; j <= n; j += 2) {
        y(j) = st.PIPE_NODE_ELEVATION(j, jp);
        y_old(j) = st.PIPE_NODE_ELEVATION_START(j, jp);
      }
    }
    for (int k = 1; k <= n; k += 2) {
      v(k) = st.PIPE_NODE_VELOCITY(k, jp);
      v_old(k) = st.PIPE_NODE_VELOCITY_START(k, jp);
    }
  }

  // 4. Section coefficients from the current depths.
  auto depth_at = [&](int j) { return j == 0 ? x_depth : (j == n + 1 ? y_depth : y(j)); };
  for (int j = 2; j <= n; j += 2) {
    area(j) = BAREA(y(j), d);
    width(j) = TWIDTH(y(j), d);
  }
  const Real extrapolation = dt / st.PIPE_SOLVER_TIME_STEP(jp);
  const Real c = dt / dx;
  const Real gc = GRAVITY * cos_theta;
  Real velocity_sum = 0.0;
  for (int k = 1; k <= n; k += 2) {
    radius(k) = 0.5 * (hydraulic_radius(depth_at(k - 1), d) + hydraulic_radius(depth_at(k + 1), d));
    // The velocity trend is scaled by the ratio of the two steps: v_old 1.0, v 1.2, a previous
    // step of 10 s and dt of 5 s give 1.3.
    v_star(k) = v(k) + (v(k) - v_old(k)) * extrapolation;
    velocity_sum += v(k);
  }

  // The assembly sets only entries near the diagonal, so whatever the last solve left in the
  // matrix must be cleared first.
  for (int i = 1; i <= n; ++i) {
    b(i) = 0.0;
    for (int j = 1; j <= n; ++j) a(i, j) = 0.0;
  }

  // 5. Continuity at the depth points.
  for (int j = 2; j <= n; j += 2) {
    // Area over top width is the mean depth that turns a velocity difference into a rate of change
    // of depth.
    const Real h = area(j) / width(j);
    const Real vbar_star = 0.5 * (v_star(j - 1) + v_star(j + 1));
    const Real vbar = 0.5 * (v(j - 1) + v(j + 1));
    a(j, j) = 1.0;
    a(j, j - 1) = -NEW_LEVEL * c * h;
    a(j, j + 1) = NEW_LEVEL * c * h;
    if (j > 2) a(j, j - 2) = -NEW_LEVEL * c * vbar_star / 2.0;
    if (j < n - 1) a(j, j + 2) = NEW_LEVEL * c * vbar_star / 2.0;
    b(j) = y(j) - OLD_LEVEL * c * h * (v(j + 1) - v(j - 1)) -
           OLD_LEVEL * c * (vbar / 2.0) * (depth_at(j + 2) - depth_at(j - 2));
    // Points 0 and 8 have no column in the matrix, so their known depths move to the right-hand
    // side with the sign reversed.
    if (j == 2) b(j) += NEW_LEVEL * c * vbar_star / 2.0 * x_depth;
    if (j == n - 1) b(j) -= NEW_LEVEL * c * vbar_star / 2.0 * y_depth;
  }

  // 6. Momentum at the velocity points; advection looks upstream of the flow.
  const bool positive = velocity_sum > 0.0 || (velocity_sum == 0.0 && h_up > h_down);
  // The sign makes the upwind advection term add to the diagonal in either direction, as long as
  // v_star points the same way as the flow.
  const Real s = positive ? 1.0 : -1.0;
  const Real n_manning = pipe.CURRENT_PIPE_ROUGHNESS;
  const Real minor = pipe.CURRENT_PIPE_MINOR_LOSS / (2.0 * length);
  for (int k = 1; k <= n; k += 2) {
    const Real friction = GRAVITY * n_manning * n_manning / std::pow(radius(k), FOUR_THIRDS) + minor;
    // The velocity beyond either end counts as zero, in agreement with the matrix, which has no
    // entry for it.
    const Real v_up = k > 1 ? v(k - 2) : 0.0;
    const Real v_down = k < n ? v(k + 2) : 0.0;
    const Real advection_old = positive ? v(k) * (v(k) - v_up) : v(k) * (v_down - v(k));
    // Friction is linearised as |v_star| times the new velocity, which keeps the row linear and
    // strengthens its diagonal.
    a(k, k) = 1.0 + s * NEW_LEVEL * c * v_star(k) + NEW_LEVEL * dt * friction * std::abs(v_star(k));
    if (k < n) a(k, k + 1) = NEW_LEVEL * c * gc;
    if (k > 1) a(k, k - 1) = -NEW_LEVEL * c * gc;
    if (positive && k > 1) a(k, k - 2) = -NEW_LEVEL * c * v_star(k);
    if (!positive && k < n) a(k, k + 2) = NEW_LEVEL * c * v_star(k);
    b(k) = v(k) - OLD_LEVEL * c * advection_old - OLD_LEVEL * c * gc * (depth_at(k + 1) - depth_at(k - 1)) -
           OLD_LEVEL * dt * friction * v(k) * std::abs(v(k)) + dt * GRAVITY * sin_theta;
    if (k == 1) b(k) += NEW_LEVEL * c * gc * x_depth;
    if (k == n) b(k) -= NEW_LEVEL * c * gc * y_depth;
  }

  // 7. The linear system.
  Real parity = 1.0;
  LUDCMP(a, n, w.PIPE_SOLVER_PIVOT, parity, w.LU_ROW_SCALE);
  // The solution replaces b, so from here b holds the new depths at even and the new velocities at
  // odd indices.
  LUBKSB(a, n, w.PIPE_SOLVER_PIVOT, b);

  // 8. The new level.
  bool dry = false;
  for (int j = 2; j <= n; j += 2) {
    y_old(j) = y(j);
    y(j) = b(j);
    if (y(j) <= 0.0) dry = true;
  }
  if (dry)
    for (int j = 2; j <= n; j += 2) y(j) = straight(j);
  Real discharge = 0.0;
  Real fastest = 0.0;
  for (int k = 1; k <= n; k += 2) {
    v_old(k) = v(k);
    v(k) = b(k);
    // Each velocity is paired with the mean area of its two neighbouring points, so the new
    // depths, reset or not, must be in place before this loop.
    discharge += v(k) * (BAREA(depth_at(k - 1), d) + BAREA(depth_at(k + 1), d)) / 2.0;
    fastest = std::max(fastest, std::abs(v(k)));
  }
  discharge /= (n + 1) / 2;

  // 9. What the next call continues from.
  q = discharge;
  st.PIPE_DISCHARGE_PREVIOUS(jp) = discharge;
  for (int j = 2; j <= n; j += 2) {
    st.PIPE_NODE_ELEVATION(j, jp) = y(j);
    st.PIPE_NODE_ELEVATION_START(j, jp) = y_old(j);
  }
  for (int k = 1; k <= n; k += 2) {
    st.PIPE_NODE_VELOCITY(k, jp) = v(k);
    st.PIPE_NODE_VELOCITY_START(k, jp) = v_old(k);
  }
  flags.PIPE_MAX_NODE_VELOCITY(jp) = fastest;
  st.PIPE_SOLVER_TIME_STEP(jp) = dt;
  // Clearing the flag lets the next call resume from the node depths just stored instead of a
  // fresh straight profile.
  flags.PIPE_NO_FLOW(jp) = false;
}

}  // namespace q5
