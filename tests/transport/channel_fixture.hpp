// A rectangular channel built by hand for the transport and heat tests: one
// water body, one branch of `n` computational segments (2..n+1, boundary
// segments 1 and n+2) and `m` layers (2..m+1, boundary layers 1 and m+2), all
// cells `dx` long, `h` thick and `width` wide. The surface is at the top of
// layer 2 and does not move, so the old and the new geometry are the same.
// Velocities and heat sources are set by each test; the bed and the water
// surface are closed faces.
#pragma once

#include <cmath>

#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"
#include "transport/geometric_transport_coefficients.hpp"
#include "transport/transport_work.hpp"

namespace q5::testing {

enum class Scheme { upwind, quickest, ultimate };

struct Channel {
  int n, m;
  Real dx, h, width;
  Model model;

  Channel(int segments, int layers, Scheme scheme, Real dx_ = 100.0, Real h_ = 1.0, Real width_ = 10.0,
          int tributaries = 0, int withdrawals = 0, int algal_groups = 0, int cbod_groups = 0)
      : n(segments), m(layers), dx(dx_), h(h_), width(width_) {
    auto& g = model.global;
    g.WATER_BODY_COUNT = 1;
    g.BRANCH_COUNT = 1;
    g.SEGMENT_COUNT = n + 2;
    g.LAYER_COUNT = m + 2;
    g.STRUCTURE_COUNT = 1;
    g.GENERIC_CONSTITUENT_COUNT = 1;
    g.DATE_LIST_CAPACITY = 1;
    g.TRIBUTARY_COUNT = tributaries;
    g.WITHDRAWAL_COUNT = withdrawals;
    g.ALGAL_GROUP_COUNT = algal_groups;
    g.CBOD_GROUP_COUNT = cbod_groups;
    lay_out_constituents(model);
    create_shared_arrays(model);
    associate_named_views(model);
    TRANSPORT(model);

    auto& geomc = model.geomc;
    geomc.US(1) = 2;
    geomc.DS(1) = n + 1;
    geomc.CUS(1) = 2;
    geomc.WATER_BODY_FIRST_BRANCH(1) = 1;
    geomc.WATER_BODY_LAST_BRANCH(1) = 1;
    geomc.WATER_BODY_SURFACE_LAYER(1) = 2;
    for (int k = 1; k <= m + 2; ++k) geomc.LAYER_HEIGHT(k, 1) = h;
    for (int i = 1; i <= n + 2; ++i) {
      geomc.DLX(i) = dx;
      geomc.SEGMENT_CENTRE_DISTANCE(i) = dx;
      geomc.KB(i) = m + 1;
      geomc.KTI(i) = 2;
      geomc.ELWS(i) = 100.0;
      for (int k = 1; k <= m + 2; ++k) {
        const bool water = 2 <= k && k <= m + 1;
        geomc.H1(k, i) = geomc.H2(k, i) = h;
        geomc.CENTRE_DISTANCE(k, i) = geomc.CENTRE_DISTANCE_NEW(k, i) = h;
        geomc.LAYER_WIDTH(k, i) = geomc.SURFACE_WIDTH(k, i) = water ? width : 0.0;
        // Closed surface (the face above layer 2) and bed (the bottom of layer m+1).
        geomc.LAYER_BOTTOM_WIDTH(k, i) = 2 <= k && k <= m ? width : 0.0;
        geomc.BHR1(k, i) = geomc.BHR2(k, i) = water ? h * width : 0.0;
        geomc.LAYER_AREA(k, i) = geomc.LAYER_AREA_NEW(k, i) = water ? h * width : 0.0;
        geomc.DEPTH_TO_LAYER_BOTTOM(k, i) = (k - 1) * h;
      }
    }
    auto& logicc = model.logicc;
    logicc.UPWIND_TRANSPORT(1) = scheme == Scheme::upwind;
    logicc.ULTIMATE_LIMITER(1) = scheme == Scheme::ultimate;
    logicc.NO_HEAT_EXCHANGE(1) = true;
    g.JW = 1;
    GEOMETRIC_TRANSPORT_COEFFICIENTS(model);
    model.trans.VERTICAL_IMPLICIT_WEIGHT(1) = 0.5;
    model.surfhe.WATER_DENSITY_SPECIFIC_HEAT = 1000.0 * 4186.0;
    model.surfhe.ICE_DENSITY_SPECIFIC_HEAT = 916.0 * 4186.0;
    model.surfhe.ICE_DENSITY_LATENT_HEAT = 916.0 * 333507.0;
    g.DLT = 100.0;
    g.JDAY = 100.0;
  }

  int first() const { return 2; }
  int last() const { return n + 1; }
  int top() const { return 2; }
  int bottom() const { return m + 1; }

  void fill_temperature(Real t) {
    model.main.T2.fill(t);
    model.trans.T1.fill(t);
  }

  // Heat content of the active cells (deg C m3) in the new geometry, T1.
  Real heat_content_new() const {
    Real sum = 0.0;
    for (int i = first(); i <= last(); ++i)
      for (int k = top(); k <= bottom(); ++k) sum += model.trans.T1(k, i) * model.geomc.LAYER_AREA_NEW(k, i) * dx;
    return sum;
  }
  Real heat_content_old() const {
    Real sum = 0.0;
    for (int i = first(); i <= last(); ++i)
      for (int k = top(); k <= bottom(); ++k) sum += model.main.T2(k, i) * model.geomc.LAYER_AREA(k, i) * dx;
    return sum;
  }

  // A water surface `depth` m below the top of layer 2 in every segment: the
  // surface layer is thinner than the others.
  void lower_surface(Real depth) {
    auto& geomc = model.geomc;
    const Real t = h - depth;
    for (int i = 1; i <= n + 2; ++i) {
      geomc.H1(2, i) = geomc.H2(2, i) = t;
      geomc.LAYER_AREA(2, i) = geomc.LAYER_AREA_NEW(2, i) = geomc.BHR1(2, i) = geomc.BHR2(2, i) = t * width;
      geomc.CENTRE_DISTANCE(2, i) = geomc.CENTRE_DISTANCE_NEW(2, i) = 0.5 * (t + h);
      geomc.ELWS(i) = 100.0 - depth;
      for (int k = 2; k <= m + 2; ++k) geomc.DEPTH_TO_LAYER_BOTTOM(k, i) = t + (k - 2) * h;
    }
  }

  // A steady recirculation inside the channel from a stream function that
  // vanishes on the closed boundary: volume is conserved in every cell.
  // `amplitude` is the largest volume flux (m3/s).
  void set_recirculation(Real amplitude) {
    auto psi = [&](int kf, int i) { return amplitude * std::sin(PI * (kf - 1) / m) * std::sin(PI * (i - 1) / n); };
    auto& U = model.main.U;
    auto& W = model.main.VERTICAL_VELOCITY;
    for (int i = 1; i <= n + 1; ++i) {
      for (int k = top(); k <= bottom(); ++k) U(k, i) += (psi(k - 1, i) - psi(k, i)) / model.geomc.BHR1(k, i);
    }
    for (int i = first(); i <= last(); ++i) {
      for (int kf = top(); kf <= bottom() - 1; ++kf) W(kf, i) += (psi(kf, i) - psi(kf, i - 1)) / (dx * width);
    }
  }

  // A uniform through-flow u (m/s) entering as the branch inflow at t_in and
  // leaving through the outlet structures at the downstream end.
  void set_through_flow(Real u, Real t_in) {
    auto& U = model.main.U;
    for (int i = 1; i <= n + 2; ++i)
      for (int k = top(); k <= bottom(); ++k) U(k, i) += u;
    auto& tv = model.tvdc;
    model.logicc.UPSTREAM_INFLOW(1) = true;
    model.logicc.STRUCTURE_OUTFLOW_ON(1) = true;
    const auto& BHR1 = model.geomc.BHR1;
    Real area = 0.0;
    for (int k = top(); k <= bottom(); ++k) area += BHR1(k, last());
    tv.QIN(1) = u * area;
    tv.TIN(1) = t_in;
    for (int k = top(); k <= bottom(); ++k) {
      tv.BRANCH_INFLOW_LAYER_FRACTION(k, 1) = BHR1(k, last()) / area;
      model.structures.QOUT(k, 1) = u * BHR1(k, last());
    }
  }

  // The end-of-step update of the temperature: T1 becomes T2, the sources clear.
  void end_step() {
    auto& T1 = model.trans.T1;
    auto& T2 = model.main.T2;
    for (int i = 1; i <= n + 2; ++i)
      for (int k = 1; k <= m + 2; ++k) {
        if (2 <= i && i <= n + 1 && top() <= k && k <= bottom()) T2(k, i) = T1(k, i);
        model.trans.HEAT_SOURCE_SINK(k, i) = 0.0;
      }
  }
};

}  // namespace q5::testing
