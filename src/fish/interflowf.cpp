/*
 * Computes both velocity components and their rates of change at the plot grid nodes. INTERFLOWF
 * gets a velocity pair for each node from the cubic or the averaging routine, lets the null
 * profiles replace it if they are switched on, and differences it against the pair stored by the
 * call before. The stored pairs and their day carry over between calls, so they must be updated
 * together and only after the rates are taken.
 */
#include "fish/fish_files.hpp"
#include "fish/node_fields.hpp"
#include "fish/node_walk.hpp"
#include "fish/null_field.hpp"
#include "io/free_form.hpp"

namespace q5 {

namespace {

constexpr Real SECONDS_PER_DAY = 86400.0;
// A point a ten-thousandth of a height or length from the node, paired with
// one a little nearer, makes the cubic flat at a boundary.
constexpr Real NEAR = 10000.0;
constexpr Real NEARER = 10001.0;

// The cubic through (c1, f1) .. (c4, f4) in Newton's divided-difference form,
// at coordinate 0.
Real cubic_at_zero(const Real c[4], const Real v[4]) {
  // The coordinate differences are divisors, so no two points may coincide; cubic_velocity passes
  // its points in rising order.
  const Real d12 = (v[1] - v[0]) / (c[1] - c[0]);
  const Real d23 = (v[2] - v[1]) / (c[2] - c[1]);
  const Real d34 = (v[3] - v[2]) / (c[3] - c[2]);
  const Real d123 = (d23 - d12) / (c[2] - c[0]);
  const Real d234 = (d34 - d23) / (c[3] - c[1]);
  const Real d1234 = (d234 - d123) / (c[3] - c[0]);
  return v[0] + d12 * (0.0 - c[0]) + d123 * (0.0 - c[0]) * (0.0 - c[1]) +
         d1234 * (0.0 - c[0]) * (0.0 - c[1]) * (0.0 - c[2]);
}

struct NodeVelocity {
  Real u, w;
};

// The cubic of both velocities at node (j, l): u along the column of face
// l-1 (depth positive down), w along row j (the bottom of layer j-1,
// distance positive downstream).
NodeVelocity cubic_velocity(const Span<Real, 2>& U, const Span<Real, 2>& W, const Array<Real, 1>& DLX,
                            const Array<Real, 2>& LH, Int jw, Int kt, Int kb, Int us, Int ds, Int j, Int l) {
  if (j < kt) return {0.0, 0.0};  // above the surface
  const auto H = [&](Int k) { return LH(k, jw); };
  const auto u = [&](Int k) { return U(k, l - 1); };
  Real z[4], fu[4];
  // With a single layer above the node, its velocity is used twice, at the surface and at its
  // centre, which keeps u constant up to the surface.
  if (kt < j && j - 1 == kt) {
    z[0] = -H(j - 1), fu[0] = u(j - 1);
    z[1] = -H(j - 1) / 2, fu[1] = u(j - 1);
  } else if (kt < j - 1) {
    z[0] = -H(j - 1) - H(j - 2) / 2, fu[0] = u(j - 2);
    z[1] = -H(j - 1) / 2, fu[1] = u(j - 1);
  } else {
    // At the surface row both upper points carry the velocity of layer j itself, so the node value
    // stays close to u(j).
    z[0] = -H(j) / NEAR, fu[0] = u(j);
    z[1] = -H(j) / NEARER, fu[1] = u(j);
  }
  if (kb < j) {
    // Under the last layer two zeros lie almost on the node and pull u to about 0 at the bed. With
    // H(j-1) = 1 they sit at about 0.00009999 and 0.0001; equal distances would divide by zero.
    z[2] = H(j - 1) / NEARER, fu[2] = 0.0;
    z[3] = H(j - 1) / NEAR, fu[3] = 0.0;
  } else if (j < kb) {
    z[2] = H(j) / 2, fu[2] = u(j);
    z[3] = H(j) + H(j + 1) / 2, fu[3] = u(j + 1);
  } else {
    // In the last layer the fourth point is the bed, one full height below the node, where u is 0.
    z[2] = H(j) / 2, fu[2] = u(j);
    z[3] = H(j), fu[3] = 0.0;
  }
  const auto w = [&](Int i) { return W(j - 1, i); };
  Real x[4], fw[4];
  // One cell upstream of the node: the outer point is the upstream end of the branch, with w set
  // to 0 there.
  if (l - 1 == us) {
    x[0] = -DLX(l - 1), fw[0] = 0.0;
    x[1] = -DLX(l - 1) / 2, fw[1] = w(l - 1);
  } else if (l - 1 > us) {
    x[0] = -DLX(l - 1) - DLX(l - 2) / 2, fw[0] = w(l - 2);
    x[1] = -DLX(l - 1) / 2, fw[1] = w(l - 1);
  } else {
    // At the upstream end itself the two zeros next to the node hold w near 0; the ds + 1 case
    // below does the same at the downstream end.
    x[0] = -DLX(l) / NEAR, fw[0] = 0.0;
    x[1] = -DLX(l) / NEARER, fw[1] = 0.0;
  }
  if (l == ds + 1) {
    x[2] = DLX(l - 1) / NEARER, fw[2] = 0.0;
    x[3] = DLX(l - 1) / NEAR, fw[3] = 0.0;
  } else if (l < ds) {
    x[2] = DLX(l) / 2, fw[2] = w(l);
    x[3] = DLX(l) + DLX(l + 1) / 2, fw[3] = w(l + 1);
  } else {
    x[2] = DLX(l) / 2, fw[2] = w(l);
    x[3] = DLX(l), fw[3] = 0.0;
  }
  return {cubic_at_zero(z, fu), cubic_at_zero(x, fw)};
}

// The averaging alternative: linear between the two nearest faces or cell
// bottoms, with weights from the half heights and half lengths.
NodeVelocity averaged_velocity(const Span<Real, 2>& U, const Span<Real, 2>& W, const Array<Real, 1>& DLX,
                               const Array<Real, 2>& LH, Int jw, Int kt, Int kb, Int us, Int ds, Int j, Int l) {
  if (j < kt) return {0.0, 0.0};
  // The surface row and the row under the last layer have a layer on one side only, so u is copied
  // from that layer and w is 0. Unlike the cubic, u does not drop to 0 at the bed.
  if (j == kt) return {U(j, l - 1), 0.0};
  if (j == kb + 1) return {U(j - 1, l - 1), 0.0};
  const Real h_above = LH(j - 1, jw) / 2, h_below = LH(j, jw) / 2;
  // Each face counts by the half height of the other layer: with heights 1 above and 3 below, the
  // upper face gets 1.5/2 = 0.75.
  const Real u = (U(j - 1, l - 1) * h_below + U(j, l - 1) * h_above) / (h_above + h_below);
  Real w;
  if (l == us) {
    w = W(j - 1, l);
  } else if (l == ds + 1) {
    w = W(j - 1, l - 1);
  } else {
    w = (W(j - 1, l - 1) * DLX(l) / 2 + W(j - 1, l) * DLX(l - 1) / 2) / (DLX(l - 1) / 2 + DLX(l) / 2);
  }
  return {u, w};
}

}  // namespace

void INTERFLOWF(Model& model) {
  auto& f = model.fishy;
  const auto& g = model.global;
  const auto& geo = model.geomc;
  const auto& U = model.main.U;
  const auto& W = model.main.VERTICAL_VELOCITY;
  const auto& KB = geo.KB;
  const auto& DLX = geo.DLX;
  const auto& H = geo.LAYER_HEIGHT;
  const auto& list = f.PLOT_NODE_LIST;
  auto& NV = f.NODE_VELOCITY;
  auto& previous = f.NODE_VELOCITY_PREVIOUS;
  if (g.LAYER_COUNT < 2) return;
  const NullProfile u_profile = null_u_profile(model);
  const NullProfile w_profile = null_w_profile(model);
  const Real dt = (g.JDAY - f.PREVIOUS_NODE_VELOCITY_DAY) * SECONDS_PER_DAY;
  // The first call has no earlier velocities to compare with, and a repeated call on the same day
  // would divide by zero; the rates are 0 in both cases.
  const bool rates = !f.FIRST_CALL && dt != 0.0;
  for_each_plot_node(model, [&](Int jw, Int jb, Int j, Int l, Int m) {
    if (list(m, 4) != l || list(m, 3) != j) {
      stop_fish_in_debug_file(
          model, {"ERROR: Nodes not matching up for Flowfield Interpolation", io::free_form_line({"WB=", jw, "JB=", jb}),
                  io::free_form_line({"NN=", m, "kk=", list(m, 3), "ii=", list(m, 4), "k=", j, "i=", l})});
    }
    const Int kt = geo.WATER_BODY_SURFACE_LAYER(jw);
    const Int us = geo.US(jb), ds = geo.DS(jb);
    NodeVelocity v = f.NODE_VELOCITY_ALTERNATIVE ? averaged_velocity(U, W, DLX, H, jw, kt, KB(l), us, ds, j, l)
                                                 : cubic_velocity(U, W, DLX, H, jw, kt, KB(l), us, ds, j, l);
    // The replacement comes before the rates and the stored copy, so both follow the null field
    // and not the interpolated one.
    if (f.NULL_HYDRODYNAMIC_FIELD) {
      if (f.FIRST_CALL) f.NULL_HYDRO_REFERENCE_LAYER = kt;
      const Real K = f.NULL_HYDRO_REFERENCE_LAYER;
      v.u = null_profile_value(u_profile, f.NULL_U_MODE, f.NULL_HYDRO_LINEAR, j, l, K, us, ds + 1, v.u);
      v.w = null_profile_value(w_profile, f.NULL_W_MODE, f.NULL_HYDRO_LINEAR, j, l, K, us, ds + 1, v.w);
    }
    NV(j, l, 1) = v.u;
    NV(j, l, 2) = v.w;
    // The rates must be taken before previous is overwritten below, or they would come out as 0.
    NV(j, l, 3) = rates ? (v.u - previous(j, l, 1)) / dt : 0.0;
    NV(j, l, 4) = rates ? (v.w - previous(j, l, 2)) / dt : 0.0;
    previous(j, l, 1) = v.u;
    previous(j, l, 2) = v.w;
  });
  // Set after dt has been computed from the old day; it dates the velocities now held in previous.
  f.PREVIOUS_NODE_VELOCITY_DAY = g.JDAY;
}

}  // namespace q5
