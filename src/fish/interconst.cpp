/*
 * Interpolates temperature and dissolved oxygen from cell centres to the nodes of the plot grid.
 * INTERCONST walks the nodes, stops the run if the walk and the node list disagree, and passes
 * both fields through node_value with the same geometry. With the null field switched on,
 * null_profile_value then decides what is stored in NODE_WQ.
 */
#include <string>

#include "fish/fish_files.hpp"
#include "fish/node_fields.hpp"
#include "fish/node_walk.hpp"
#include "fish/null_field.hpp"
#include "io/free_form.hpp"

namespace q5 {

namespace {

// The value of a cell-centred field at node (j, l) by steps 1-4.
Real node_value(const Span<Real, 2>& v, const Array<Real, 1>& DLX, const Array<Real, 2>& H, Int jw, Int kt, Int kb,
                Int us, Int ds, Int j, Int l) {
  // The weights are crossed: each value counts by the half length of the other cell, so the nearer
  // centre counts more. With DLX(l-1) = 100 and DLX(l) = 300 the left value gets 150/200 = 0.75.
  const auto horizontal = [&](Int k) {
    return (v(k, l - 1) * DLX(l) / 2 + v(k, l) * DLX(l - 1) / 2) / (DLX(l - 1) / 2 + DLX(l) / 2);
  };
  const auto vertical = [&](Int i) {
    return (v(j - 1, i) * H(j, jw) / 2 + v(j, i) * H(j - 1, jw) / 2) / (H(j - 1, jw) / 2 + H(j, jw) / 2);
  };
  if (j < kt) return 0.0;  // 1. above the surface
  // Only layer kt is read here, as the layer above is not active. At us and ds + 1 one neighbour
  // lies outside the branch, so the inner cell is taken alone.
  if (j == kt) {           // 2. the surface row
    if (l == us) return v(j, l);
    if (l == ds + 1) return v(j, l - 1);
    return horizontal(j);
  }
  if (j == kb + 1) {  // 3. the row under the last layer of the column
    if (l == us) return v(j - 1, l);
    if (l == ds + 1) return v(j - 1, l - 1);
    return horizontal(j - 1);
  }
  if (l == us) return vertical(l);  // 4. inside
  if (l == ds + 1) return vertical(l - 1);
  const Real a = v(j - 1, l - 1), b = v(j - 1, l), c = v(j, l - 1), d = v(j, l);
  const Real X = DLX(l - 1) / 2 + DLX(l) / 2, x = DLX(l - 1) / 2;
  const Real Z = H(j - 1, jw) / 2 + H(j, jw) / 2, z = H(j - 1, jw) / 2;
  // Bilinear between the four surrounding centres; with equal cells x/X and z/Z are 0.5 and the
  // result is (a + b + c + d) / 4.
  return a + (b - a) * x / X + (c - a) * z / Z + (d - c - b + a) * x * z / (X * Z);
}

}  // namespace

void INTERCONST(Model& model) {
  auto& f = model.fishy;
  const auto& g = model.global;
  const auto& geo = model.geomc;
  const auto& T2 = model.main.T2;
  const auto& DO = model.kinetic.DO_CONCENTRATION;
  const auto& KB = geo.KB;
  const auto& DLX = geo.DLX;
  const auto& H = geo.LAYER_HEIGHT;
  const auto& list = f.PLOT_NODE_LIST;
  auto& NODE_WQ = f.NODE_WQ;
  if (g.LAYER_COUNT < 2) return;
  const bool oxygen = DO.size() > 0;  // without dissolved oxygen its nodes stay at 0
  const NullProfile temperature = null_temperature_profile(model);
  const NullProfile oxygen_profile = null_do_profile(model);
  for_each_plot_node(model, [&](Int jw, Int jb, Int j, Int l, Int m) {
    if (list(m, 4) != l || list(m, 3) != j) {
      stop_fish_in_debug_file(
          model, {"ERROR: Nodes not matching up for Constituent Interpolation", io::free_form_line({"JDAY=", g.JDAY}),
                  io::free_form_line({"WB=", jw, "JR=", jb}),
                  io::free_form_line({"NN=", m, "kk=", list(m, 3), "ii=", list(m, 4), "k=", j, "i=", l})});
    }
    const Int kt = geo.WATER_BODY_SURFACE_LAYER(jw);
    const Int us = geo.US(jb), ds = geo.DS(jb);
    Real t = node_value(T2, DLX, H, jw, kt, KB(l), us, ds, j, l);
    Real o = oxygen ? node_value(DO, DLX, H, jw, kt, KB(l), us, ds, j, l) : 0.0;
    if (f.NULL_WQ_FIELD) {
      // Written only while FIRST_CALL holds, so later calls use the stored layer even if the
      // surface layer has moved.
      if (f.FIRST_CALL) f.NULL_REFERENCE_LAYER = kt;
      const Real K = f.NULL_REFERENCE_LAYER;
      t = null_profile_value(temperature, f.NULL_TEMPERATURE_MODE, f.NULL_WQ_LINEAR, j, l, K, us, ds + 1, t);
      o = null_profile_value(oxygen_profile, f.NULL_DO_MODE, f.NULL_WQ_LINEAR, j, l, K, us, ds + 1, o);
    }
    NODE_WQ(j, l, 1) = t;
    NODE_WQ(j, l, 2) = o;
  });
}

}  // namespace q5
