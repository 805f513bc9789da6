// H(k) below is LAYER_HEIGHT(k, JW), EL(k, i) LAYER_TOP_ELEVATION, B(k, i)
// LAYER_WIDTH, cos the cosine of the branch slope.
#include "layers/drained_segments.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "layers/layer_grid.hpp"
#include "state/branch_geometry.hpp"
#include "state/grid_area.hpp"
#include "state/model.hpp"

namespace q5::layers {
namespace {

constexpr int kNewtonSteps = 60;
constexpr Real kAreaTolerance = 1e-14;  // share of the surface-cell area

// Content of the cells of the removed segments: water (m3), heat (deg C m3),
// and per active constituent n its mass (g), its kinetic source of the step
// (g/s) and its external source (g/s).
struct Drained {
  Real volume = 0.0, heat = 0.0;
  std::vector<Real> mass, kinetic, external;
};

Drained gather(const Model& model, int jb, int u) {
  const auto& geo = model.geomc;
  const auto& kin = model.kinetic;
  const int kt = model.global.KT;
  const int constituents = kin.ACTIVE_CONSTITUENT_COUNT;
  Drained d;
  d.mass.assign(static_cast<std::size_t>(constituents), 0.0);
  d.kinetic = d.external = d.mass;
  for (int i = geo.CUS(jb); i <= u - 1; ++i) {
    for (int k = kt; k <= std::max(geo.KB(i), kt); ++k) {
      const Real volume = geo.LAYER_AREA_NEW(k, i) * geo.DLX(i);
      d.volume += volume;
      d.heat += model.trans.T1(k, i) * volume;
      for (int n = 1; n <= constituents; ++n) {
        const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
        const auto at = static_cast<std::size_t>(n - 1);
        d.mass[at] += kin.CONCENTRATION_NEW(k, i, jc) * volume;
        d.kinetic[at] += kin.KINETIC_SOURCE_SINK(k, i, jc) * volume;
        d.external[at] += kin.CONSTITUENT_SOURCE_SINK(k, i, jc);
      }
    }
  }
  return d;
}

// Rectangular layers: the surface of segment i moves from layer KTI(i),
// up or down, until its surface cell has the area `area` - the water in the
// surface-holding layer o above its bottom and the full layers o+1..KT below
// it, as the surface geometry of the hydrodynamic step counts them. Sets
// Z(i), KTI(i) and SURFACE_WIDTH(KT, i).
void set_rectangular_surface(Model& model, int jb, int i, Real area) {
  auto& geo = model.geomc;
  const int jw = model.global.JW;
  const int kt = model.global.KT;
  const auto& EL = geo.LAYER_TOP_ELEVATION;
  const auto& B = geo.LAYER_WIDTH;
  const Real cosine = geo.BRANCH_SLOPE_COSINE(jb);
  int o = std::min(geo.KTI(i), kt);
  Real full = 0.0;  // m2 of the full layers o+1..KT
  for (int k = o + 1; k <= kt; ++k) full += grid::full_layer_width(model, k, i, kt) * geo.LAYER_HEIGHT(k, jw);
  const auto surface_in = [&](int layer) { return EL(layer + 1, i) + ratio_or((area - full) * cosine, B(layer, i), 0.0); };
  Real surface = surface_in(o);
  bool moved = false;
  while (surface > EL(o, i) && o > 2) {
    full += grid::full_layer_width(model, o, i, kt) * geo.LAYER_HEIGHT(o, jw);
    --o;
    surface = surface_in(o);
    moved = true;
  }
  while (surface < EL(o + 1, i) && o < kt) {
    ++o;
    full -= grid::full_layer_width(model, o, i, kt) * geo.LAYER_HEIGHT(o, jw);
    surface = surface_in(o);
    moved = true;
  }
  if (moved && model.macrophytec.MACROPHYTES_ACTIVE) model.macrophytec.MACROPHYTE_SURFACE_LAYER_ACTIVE(i) = false;
  geo.Z(i) = (EL(kt, i) - surface) / cosine;
  geo.KTI(i) = o;
  geo.SURFACE_WIDTH(kt, i) = B(o, i);
}

// Trapezoidal layers: the surface elevation e of segment i at which the
// width profile holds the area `area` between e and the bottom of layer KT,
// by Newton steps on the area with the surface width as its slope. Sets
// Z(i), KTI(i) (the layer holding the surface) and SURFACE_WIDTH(KT, i).
void set_trapezoidal_surface(Model& model, int i, Real area) {
  auto& g = model.global;
  auto& geo = model.geomc;
  const int kt = g.KT;
  const auto& EL = geo.LAYER_TOP_ELEVATION;
  g.SEGMENT_INDEX = i;
  Real surface = EL(kt, i) - geo.Z(i);
  Real held = 0.0, width = 0.0;
  GRID_AREA1(model, surface, EL(kt + 1, i), held, width);
  for (int n = 0; n < kNewtonSteps && width > 0.0 && std::fabs(area - held) > kAreaTolerance * area; ++n) {
    surface += (area - held) / width;
    GRID_AREA1(model, surface, EL(kt + 1, i), held, width);
  }
  geo.Z(i) = EL(kt, i) - surface;
  geo.SURFACE_WIDTH(kt, i) = width;
  geo.KTI(i) = 2;
  for (int k = 2; k <= geo.KB(i); ++k)
    if (surface >= EL(k, i)) {
      geo.KTI(i) = k - 1;
      break;
    }
}

// The surface-cell geometry of segment i of branch jb at its new level,
// the cell holding `area` (its faces apart).
void set_raised_surface_cell(Model& model, int jb, int i, Real area) {
  auto& geo = model.geomc;
  const int jw = model.global.JW;
  const int kt = model.global.KT;
  auto& H1 = geo.H1;
  auto& BH1 = geo.LAYER_AREA_NEW;  // LAYER_AREA_PREVIOUS
  BH1(kt, i) = area;
  geo.CELL_VOLUME(kt, i) = area * geo.DLX(i);
  H1(kt, i) = geo.LAYER_HEIGHT(kt, jw) - geo.Z(i);
  geo.CENTRE_DISTANCE_NEW(kt, i) = 0.5 * (H1(kt, i) + H1(kt + 1, i));
  geo.SURFACE_LAYER_MEAN_WIDTH(i) = ratio_or(area, H1(kt, i), geo.LAYER_WIDTH(kt, i));
  geo.ELWS(i) = geo.LAYER_TOP_ELEVATION(kt, i) - geo.Z(i) * geo.BRANCH_SLOPE_COSINE(jb);
  geo.DEPTH_TO_LAYER_BOTTOM(kt, i) = H1(kt, i);
  geo.DEPTH_TO_LAYER_CENTRE(kt, i) = 0.5 * H1(kt, i);
  for (int k = kt + 1; k <= geo.KB(i); ++k) {
    geo.DEPTH_TO_LAYER_BOTTOM(k, i) = geo.DEPTH_TO_LAYER_BOTTOM(k - 1, i) + H1(k, i);
    geo.DEPTH_TO_LAYER_CENTRE(k, i) = geo.DEPTH_TO_LAYER_CENTRE(k - 1, i) + 0.5 * (H1(k - 1, i) + H1(k, i));
  }
}

// The surface cells KT of the segments u..DS(jb) take the areas `areas`
// (m2, from u on): the new levels, then the cells and faces at them.
void set_surface_areas(Model& model, int jb, int u, const std::vector<Real>& areas) {
  auto& g = model.global;
  auto& geo = model.geomc;
  const int kt = g.KT;
  const int ds = geo.DS(jb);
  for (int i = u; i <= ds; ++i) {
    const Real area = areas[static_cast<std::size_t>(i - u)];
    if (model.logicc.TRAPEZOIDAL_LAYERS(g.JW))
      set_trapezoidal_surface(model, i, area);
    else
      set_rectangular_surface(model, jb, i, area);
  }
  for (int i = u; i <= ds; ++i) set_raised_surface_cell(model, jb, i, areas[static_cast<std::size_t>(i - u)]);
  for (int i = u; i <= ds; ++i) {
    geo.FACE_LAYER_THICKNESS(kt, i) = face_value(model, geo.H1, kt, i);  // FACE_AREA_FIXED
    geo.BHR1(kt, i) = face_value(model, geo.LAYER_AREA_NEW, kt, i);
  }
}

// Each segment's share (of u..DS(jb)) in the surface area of the branch's
// segments u..DS: SURFACE_WIDTH(KT) x DLX over their sum; empty where the
// branch has no surface.
std::vector<Real> surface_shares(const Model& model, int jb, int u) {
  const auto& geo = model.geomc;
  const int kt = model.global.KT;
  const int ds = geo.DS(jb);
  Real surface_area = 0.0;  // m2
  for (int i = u; i <= ds; ++i) surface_area += geo.SURFACE_WIDTH(kt, i) * geo.DLX(i);
  if (!(surface_area > 0.0)) return {};
  std::vector<Real> shares(static_cast<std::size_t>(ds - u + 1));
  for (int i = u; i <= ds; ++i) shares[static_cast<std::size_t>(i - u)] = geo.SURFACE_WIDTH(kt, i) * geo.DLX(i) / surface_area;
  return shares;
}

}  // namespace

void spread_drained_segments(Model& model, int jb, int u) {
  auto& g = model.global;
  auto& geo = model.geomc;
  auto& kin = model.kinetic;
  const int kt = g.KT;
  const int ds = geo.DS(jb);
  const Drained drained = gather(model, jb, u);
  if (!(drained.volume > 0.0)) return;

  // Each remaining segment takes the share of its surface area: the branch's
  // surface rises by the drained volume over that area.
  auto& BH1 = geo.LAYER_AREA_NEW;  // LAYER_AREA_PREVIOUS
  const std::vector<Real> shares = surface_shares(model, jb, u);
  if (shares.empty()) return;
  auto& T1 = model.trans.T1;
  std::vector<Real> areas(static_cast<std::size_t>(ds - u + 1));
  for (int i = u; i <= ds; ++i) {
    const Real share = shares[static_cast<std::size_t>(i - u)];
    const Real held = BH1(kt, i) * geo.DLX(i);  // m3 before
    const Real added = drained.volume * share;
    const Real volume = held + added;
    auto mix = [&](Real value, Real content) { return (value * held + content * share) / volume; };
    T1(kt, i) = mix(T1(kt, i), drained.heat);
    for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
      const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
      const auto at = static_cast<std::size_t>(n - 1);
      kin.CONCENTRATION_NEW(kt, i, jc) = mix(kin.CONCENTRATION_NEW(kt, i, jc), drained.mass[at]);
      kin.KINETIC_SOURCE_SINK(kt, i, jc) = mix(kin.KINETIC_SOURCE_SINK(kt, i, jc), drained.kinetic[at]);
    }
    areas[static_cast<std::size_t>(i - u)] = volume / geo.DLX(i);
  }
  for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n)
    kin.CMBRT(kin.ACTIVE_CONSTITUENT_LIST(n), jb) += drained.external[static_cast<std::size_t>(n - 1)] * g.DLT;

  set_surface_areas(model, jb, u, areas);
}

SurfaceWater surface_water(const Model& model, int jb) {
  const auto& geo = model.geomc;
  const auto& kin = model.kinetic;
  const int kt = model.global.KT;
  const int cus = geo.CUS(jb);
  SurfaceWater w;
  w.concentrations.assign(static_cast<std::size_t>(kin.ACTIVE_CONSTITUENT_COUNT), 0.0);
  const std::vector<Real> shares = surface_shares(model, jb, cus);
  for (int i = cus; i <= geo.DS(jb) && !shares.empty(); ++i) {
    const Real share = shares[static_cast<std::size_t>(i - cus)];
    w.temperature += share * model.trans.T1(kt, i);
    for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n)
      w.concentrations[static_cast<std::size_t>(n - 1)] +=
          share * kin.CONCENTRATION_NEW(kt, i, kin.ACTIVE_CONSTITUENT_LIST(n));
  }
  return w;
}

void take_water_over_branch_surface(Model& model, int jb, int u, Real volume) {
  auto& geo = model.geomc;
  const int kt = model.global.KT;
  if (!(volume > 0.0)) return;
  const std::vector<Real> shares = surface_shares(model, jb, u);
  if (shares.empty()) return;
  std::vector<Real> areas(shares.size());
  for (int i = u; i <= geo.DS(jb); ++i) {
    const auto at = static_cast<std::size_t>(i - u);
    areas[at] = geo.LAYER_AREA_NEW(kt, i) - volume * shares[at] / geo.DLX(i);
  }
  set_surface_areas(model, jb, u, areas);
}

}  // namespace q5::layers
