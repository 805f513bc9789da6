// Moving the upstream end of a branch. H(k) below is LAYER_HEIGHT(k, JW),
// EL(k, i) LAYER_TOP_ELEVATION, B(k, i) LAYER_WIDTH, cos the cosine of the
// branch slope; cus the upstream segment before the move, u after it.
#include <algorithm>

#include "layers/drained_segments.hpp"
#include "layers/layer_grid.hpp"
#include "layers/upstream_segments.hpp"
#include "state/diagnostics.hpp"
#include "state/grid_area.hpp"
#include "state/model.hpp"
#include "transport/surface_heat/shading.hpp"

namespace q5::layers {
namespace {

constexpr Real kStartTurbulentEnergy = 1.25e-7;  // m2/s2
constexpr Real kStartDissipation = 1.0e-9;       // m2/s3
constexpr Real kMinimumViscosity = 1.4e-6;       // m2/s
constexpr Real kProfileMacrophyte = 0.1;         // g/m3, start of a group given as a profile

int water_body_of_branch(const Model& model, int jb) {
  const auto& geo = model.geomc;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw)
    if (geo.WATER_BODY_FIRST_BRANCH(jw) <= jb && jb <= geo.WATER_BODY_LAST_BRANCH(jw)) return jw;
  return 0;
}

// Bottom layer of the new upstream boundary segment u-1 of a branch with a
// head boundary: that of u, limited by the head segment's bed.
void set_boundary_bottom(Model& model, int jb, int u) {
  auto& geo = model.geomc;
  const auto& logicc = model.logicc;
  const auto& EL = geo.LAYER_TOP_ELEVATION;
  auto& KB = geo.KB;
  if (logicc.UPSTREAM_EXTERNAL_HEAD(jb)) {
    KB(u - 1) = KB(u);
  } else if (logicc.UPSTREAM_INTERNAL_HEAD(jb)) {
    const int h = geo.UPSTREAM_HEAD_SEGMENT(jb);
    if (water_body_of_branch(model, geo.UPSTREAM_HEAD_BRANCH(jb)) != model.global.JW) {
      int k_bed = model.global.LAYER_COUNT + 1;
      for (int k = model.global.KT; k <= model.global.LAYER_COUNT; ++k)
        if (EL(k, u) <= EL(KB(h), h)) {
          k_bed = k;
          break;
        }
      KB(u - 1) = std::min(KB(u), k_bed);
    } else {
      KB(u - 1) = std::min(KB(u), KB(h));
    }
  }
}

// Surface-cell geometry of segment i, whose water surface matches that of
// the former first segment cus (steps of the new segments and their
// boundary segment).
void set_surface_geometry(Model& model, int jb, int i, int cus) {
  auto& g = model.global;
  auto& geo = model.geomc;
  const int jw = g.JW;
  const int kt = g.KT;
  const auto& H = geo.LAYER_HEIGHT;
  const auto& EL = geo.LAYER_TOP_ELEVATION;
  const auto& B = geo.LAYER_WIDTH;
  const auto& BB = geo.LAYER_BOTTOM_WIDTH;
  auto& H1 = geo.H1;
  auto& AVH1 = geo.CENTRE_DISTANCE_NEW;  // CENTRE_DISTANCE_PREVIOUS
  auto& FLT = geo.FACE_LAYER_THICKNESS;  // FACE_AREA_FIXED
  auto& BH1 = geo.LAYER_AREA_NEW;        // LAYER_AREA_PREVIOUS
  auto& BI = geo.SURFACE_WIDTH;
  const Real cosine = geo.BRANCH_SLOPE_COSINE(jb);

  geo.KTI(i) = geo.KTI(cus);
  geo.Z(i) = geo.Z(cus);
  H1(kt + 1, i) = H(kt + 1, jw);
  AVH1(kt + 1, i) = 0.5 * (H1(kt + 2, i) + H(kt + 1, jw));
  FLT(kt + 1, i) = face_value(model, H1, kt + 1, i);
  if (model.logicc.TRAPEZOIDAL_LAYERS(jw)) {
    g.SEGMENT_INDEX = i;
    Real area = 0.0, width = 0.0;
    GRID_AREA1(model, EL(kt, i) - geo.Z(cus), EL(kt + 1, i), area, width);
    BH1(kt, i) = area;
    BI(kt, i) = width;
    BH1(kt + 1, i) = 0.25 * H(kt + 1, jw) * (2.0 * B(kt + 1, i) + BB(kt, i) + BB(kt + 1, i));
    H1(kt, i) = H(kt, jw) - geo.Z(i);
  } else {
    const int kti = geo.KTI(i);
    BH1(kt + 1, i) = B(kt + 1, i) * H(kt + 1, jw);
    H1(kt, i) = H(kt, jw) - geo.Z(cus);
    for (int k = kt; k <= geo.KB(i); ++k) BI(k, i) = B(k, i);
    BI(kt, i) = B(kti, i);
    Real a = geo.KB(i) <= kti ? H1(kt, i) * B(kt, i) : (EL(kt, i) - geo.Z(cus) * cosine - EL(kti + 1, i)) * B(kti, i) / cosine;
    for (int k = kti + 1; k <= kt; ++k) a += geo.LAYER_AREA_FULL(k, i);
    BH1(kt, i) = a;
  }
  AVH1(kt, i) = 0.5 * (H1(kt + 1, i) + H1(kt, i));
  FLT(kt, i) = face_value(model, H1, kt, i);
  geo.SURFACE_LAYER_MEAN_WIDTH(i) = ratio_or(BH1(kt, i), H1(kt, i), B(kt, i));
  geo.DEPTH_TO_LAYER_BOTTOM(kt, i) = H1(kt, i);
  geo.DEPTH_TO_LAYER_CENTRE(kt, i) = 0.5 * H1(kt, i);
  for (int k = kt + 1; k <= geo.KB(i); ++k) {
    geo.DEPTH_TO_LAYER_BOTTOM(k, i) = geo.DEPTH_TO_LAYER_BOTTOM(k - 1, i) + H1(k, i);
    geo.DEPTH_TO_LAYER_CENTRE(k, i) = geo.DEPTH_TO_LAYER_CENTRE(k - 1, i) + 0.5 * (H1(k - 1, i) + H1(k, i));
  }
}

// Fresh macrophyte columns of a re-wetted segment i, their masses added to
// the branch budget.
void start_macrophyte_columns(Model& model, int jb, int i) {
  auto& g = model.global;
  auto& geo = model.geomc;
  auto& mac = model.macrophytec;
  if (g.MACROPHYTE_GROUP_COUNT < 1 || mac.MACROPHYTE_COLUMN_MASS.empty()) return;
  const int jw = g.JW;
  const int kt = g.KT;
  const int kb = geo.KB(i);
  if (geo.KTI(i) > kb) return;
  const auto& EL = geo.LAYER_TOP_ELEVATION;
  const auto& STEP = mac.MACROPHYTE_COLUMN_WIDTH;  // LAYER_STEP_WIDTH
  const Real dx = geo.DLX(i);
  const Real elws = EL(kt, i) - geo.Z(i) * geo.BRANCH_SLOPE_COSINE(jb);
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!mac.MACROPHYTE_ON(jw, m)) continue;
    Real conc = 0.0;
    if (mac.INITIAL_MACROPHYTE_UNIFORM(jw, m))
      conc = mac.INITIAL_MACROPHYTE(jw, m);
    else if (mac.INITIAL_MACROPHYTE_VERTICAL(jw, m) || mac.INITIAL_MACROPHYTE_LONGITUDINAL(jw, m))
      conc = kProfileMacrophyte;
    auto start = [&](int k, int j, Real height) {
      mac.MACROPHYTE_COLUMN_CONCENTRATION(k, j, i, m) = conc;
      mac.MACROPHYTE_COLUMN_MASS(k, j, i, m) = conc * STEP(k, i) * height * dx;
      mac.MACMBRT(jb, m) += mac.MACROPHYTE_COLUMN_MASS(k, j, i, m);
    };
    for (int k = geo.KTI(i); k <= kb; ++k) start(k, kt, k < kt ? elws - EL(k + 1, i) : elws - EL(kt + 1, i));
    for (int j = kt + 1; j <= kb; ++j)
      for (int k = j; k <= kb; ++k) start(k, j, geo.LAYER_HEIGHT(k, jw));
  }
}

}  // namespace

void add_upstream_segments(Model& model, int jb, int u) {
  auto& g = model.global;
  auto& geo = model.geomc;
  auto& kin = model.kinetic;
  auto& m = model.main;
  const int jw = g.JW;
  const int kt = g.KT;
  const int cus = geo.CUS(jb);
  if (u >= cus) return;
  static const io::Format notice("(/17X,' Add segments ',I0,' through ',I0)");
  write_snapshot_notice(model, jw, notice, {u, cus - 1});

  for (int i = u - 1; i <= cus - 1; ++i) set_surface_geometry(model, jb, i, cus);
  for (int i = u - 1; i <= cus - 1; ++i)
    for (int k = kt; k <= kt + 1; ++k) geo.BHR1(k, i) = face_value(model, geo.LAYER_AREA_NEW, k, i);
  // The new cells fill with water of the branch's surface: what they hold is
  // taken from the surface of the whole branch, them included, in proportion
  // to its segments' surface areas, the mirror of the spread of segments that
  // fall dry. Water, heat and mass only move within the branch.
  // The first adjustment of a run completes the set-up instead: the segments
  // it wets lie below the initial level, under a surface layer the set-up
  // counts from the first layer top below that level, and their water is the
  // initial water, at the first segment's level and with its profile, its
  // heat and masses entered in the branch budgets.
  const bool initial_water = g.NIT == 0;
  const SurfaceWater fill = initial_water ? SurfaceWater{} : surface_water(model, jb);
  Real filled = 0.0;  // m3

  const auto& WEIR = model.structures.INTERNAL_WEIR_CELL;
  auto& U = m.U;
  auto& T1 = model.trans.T1;
  auto& DX = model.trans.LONGITUDINAL_DISPERSION;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  auto& AZ = m.VERTICAL_EDDY_VISCOSITY;
  auto& SAZ = m.SAVED_VERTICAL_EDDY_VISCOSITY;
  for (int i = u; i <= cus - 1; ++i) {
    model.surfhe.WIND_SPEED_2M(i) = model.surfhe.WIND_SPEED_2M(cus);
    if (model.shadec.DYNAMIC_SHADE(i)) {
      g.SEGMENT_INDEX = i;
      SHADING(model);
    }
    const Real dx = geo.DLX(i);
    for (int k = kt; k <= geo.KB(i); ++k) {
      // A new segment deeper than the former first one takes the values of
      // that segment's deepest cell below its bed.
      const int ks = std::min(k, geo.KB(cus));
      kin.SEDIMENT_CELL_DECAY_RATE(k, i) = kin.SEDIMENT_DECAY_RATE(jw);
      if (WEIR(k, i)) {
        DX(k, i) = 0.0;
        U(k, i) = 0.0;
      } else {
        U(k, i) = U(ks, cus);
        DX(k, i) = model.trans.LONGITUDINAL_DIFFUSIVITY_INPUT(jw);
      }
      const Real t = initial_water ? T1(ks, cus) : fill.temperature;
      T1(k, i) = t;
      m.T2(k, i) = t;
      m.SU(k, i) = U(ks, cus);
      const Real volume = dx * geo.LAYER_AREA_NEW(k, i);
      filled += volume;
      for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
        const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
        const Real c = initial_water ? kin.CONCENTRATION_NEW(ks, cus, jc) : fill.concentrations[static_cast<std::size_t>(n - 1)];
        kin.CONCENTRATION_NEW(k, i, jc) = c;
        kin.CONCENTRATION_NONNEGATIVE(k, i, jc) = c;
        if (initial_water) kin.CMBRT(jc, jb) += c * volume;
      }
      if (initial_water) model.surfhe.BRANCH_HEAT_CONTENT_SUM(jb) += t * volume;
      // The bed comes back bare: epiphyton it carried before it fell dry are
      // gone, and none are made from nothing.
      for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
        kin.EPIPHYTON_AREAL_BIOMASS(k, i, je) = 0.0;
        kin.EPIPHYTON_CELL_MASS(k, i, je) = 0.0;
        kin.EPIPHYTON_CONCENTRATION(k, i, je) = 0.0;
      }
    }
    for (int k = kt; k <= geo.KB(i) - 1; ++k) {
      const int ks = std::min(k, geo.KB(cus));
      AZ(k, i) = AZ(ks, cus);
      TKE(k, i, 1) = TKE(ks, cus, 1);
      if (WEIR(k, i)) {
        AZ(k, i) = SAZ(k, i) = TKE(k, i, 1) = TKE(k, i, 2) = 0.0;
      } else {
        SAZ(k, i) = AZ(ks, cus);
        TKE(k, i, 2) = TKE(ks, cus, 2);
      }
    }
    start_macrophyte_columns(model, jb, i);
  }

  // The former boundary face is now inside the branch.
  for (int k = geo.KB(u); k <= geo.KB(cus); ++k) {
    U(k, cus - 1) = 0.0;
    m.SU(k, cus - 1) = 0.0;
    model.trans.HORIZONTAL_TRANSPORT_FLUX(k, cus) = 0.0;
  }
  geo.CUS(jb) = u;
  g.UPSTREAM_SEGMENT = u;
  if (!initial_water) {
    take_water_over_branch_surface(model, jb, u, filled);
    // the boundary segment at the new first segment's lowered surface
    set_surface_geometry(model, jb, u - 1, u);
    for (int k = kt; k <= kt + 1; ++k) geo.BHR1(k, u - 1) = face_value(model, geo.LAYER_AREA_NEW, k, u - 1);
  }
  set_boundary_bottom(model, jb, u);
  if (model.logicc.UPSTREAM_HEAD_BOUNDARY(jb)) {
    for (int k = kt; k <= geo.KB(u - 1) - 1; ++k) {
      AZ(k, u - 1) = SAZ(k, u - 1) = kMinimumViscosity;
      TKE(k, u - 1, 1) = kStartTurbulentEnergy;
      TKE(k, u - 1, 2) = kStartDissipation;
    }
  }
}

bool remove_upstream_segments(Model& model, int jb, int u) {
  auto& g = model.global;
  auto& geo = model.geomc;
  auto& kin = model.kinetic;
  auto& mac = model.macrophytec;
  auto& m = model.main;
  auto& tr = model.trans;
  const int jw = g.JW;
  const int kt = g.KT;
  const int cus = geo.CUS(jb);

  if (u > geo.DS(jb)) {
    static const io::Format first(
        "('Fatal error - insufficient segments in branch ',I0/'Julian day = ',F0.2,' at iteration ',I0,' with water surface layer = ',I0)");
    static const io::Format second("('Minimum water surface located at segment ',I0,' with bottom layer at ',I0)");
    for (const auto& line : first.records({jb, g.JDAY, g.NIT, kt})) write_error(model, line);
    write_error(model, second.record({geo.IZMIN(jw), geo.KB(geo.IZMIN(jw))}));
    g.END_MESSAGE = "Runtime error - see q5.err";
    g.FATAL_ERROR = true;
    return false;
  }
  if (u <= cus) return true;
  static const io::Format notice("(/17X,' Subtract segments ',I0,' through ',I0)");
  write_snapshot_notice(model, jw, notice, {cus, u - 1});

  // The water, heat and constituents of the removed cells stay in the
  // branch, over its remaining surface; the plants rooted in the removed
  // segments leave the plant budget.
  spread_drained_segments(model, jb, u);
  if (g.MACROPHYTE_GROUP_COUNT > 0 && !mac.MACROPHYTE_COLUMN_MASS.empty()) {
    const auto& MACM = mac.MACROPHYTE_COLUMN_MASS;
    for (int i = cus; i <= u - 1; ++i)
      for (int mg = 1; mg <= g.MACROPHYTE_GROUP_COUNT; ++mg) {
        if (!mac.MACROPHYTE_ON(jw, mg)) continue;
        for (int k = geo.KTI(i); k <= geo.KB(i); ++k) mac.MACMBRT(jb, mg) -= MACM(k, kt, i, mg);
        for (int j = kt + 1; j <= geo.KB(i); ++j)
          for (int k = j; k <= geo.KB(i); ++k) mac.MACMBRT(jb, mg) -= MACM(k, j, i, mg);
      }
  }

  // The removed cells, their former boundary segment and the new one.
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  for (int i = cus - 1; i <= u - 1; ++i) {
    m.FACE_EXPLICIT_MOMENTUM_SUM(i) = 0.0;
    geo.Z(i) = 0.0;
    m.FACE_AREA_OVER_DENSITY_SUM(i) = 0.0;
    for (int k = kt; k <= geo.KB(u); ++k) {
      tr.HORIZONTAL_TRANSPORT_FLUX(k, i) = tr.LONGITUDINAL_DISPERSION(k, i) = 0.0;
      m.VERTICAL_EDDY_VISCOSITY(k, i) = TKE(k, i, 1) = TKE(k, i, 2) = m.SAVED_VERTICAL_EDDY_VISCOSITY(k, i) = 0.0;
      m.U(k, i) = m.SU(k, i) = tr.T1(k, i) = tr.HEAT_SOURCE_SINK(k, i) = m.CELL_SOURCE_FLOW(k, i) = 0.0;
      for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
        const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
        kin.CONCENTRATION_NEW(k, i, jc) = kin.CONCENTRATION_NONNEGATIVE(k, i, jc) = kin.CONCENTRATION(k, i, jc) = 0.0;
        kin.CONSTITUENT_SOURCE_SINK(k, i, jc) = kin.KINETIC_SOURCE_SINK(k, i, jc) = 0.0;
      }
    }
  }

  // The new upstream boundary segment u-1 stands at the surface of u.
  geo.CUS(jb) = u;
  g.UPSTREAM_SEGMENT = u;
  const int b = u - 1;
  const auto& EL = geo.LAYER_TOP_ELEVATION;
  const Real cosine = geo.BRANCH_SLOPE_COSINE(jb);
  geo.Z(b) = (EL(kt, b) - (EL(kt, u) - geo.Z(u) * cosine)) / cosine;
  geo.SZ(b) = geo.Z(u);
  geo.KTI(b) = geo.KTI(u);
  auto& BH1 = geo.LAYER_AREA_NEW;  // LAYER_AREA_PREVIOUS
  geo.H1(kt, b) = geo.LAYER_HEIGHT(kt, jw) - geo.Z(b);
  if (model.logicc.TRAPEZOIDAL_LAYERS(jw)) {
    g.SEGMENT_INDEX = b;
    Real area = 0.0, width = 0.0;
    GRID_AREA1(model, EL(kt, b) - geo.Z(b) * cosine, EL(kt + 1, b), area, width);
    BH1(kt, b) = area;
    geo.SURFACE_WIDTH(kt, b) = width;
  } else {
    const int t = geo.KTI(b);
    geo.SURFACE_WIDTH(kt, b) = geo.LAYER_WIDTH(t, b);
    Real a = kt < geo.KB(b) ? ((EL(kt, b) - EL(t + 1, b)) - geo.Z(b) * cosine) * geo.SAVED_LAYER_WIDTH(t, b) / cosine
                            : geo.SAVED_LAYER_WIDTH(kt, b) * geo.H1(kt, b);
    for (int k = t + 1; k <= kt; ++k) a += geo.LAYER_AREA_FULL(k, b);
    BH1(kt, b) = a;
  }
  geo.BHR1(kt, b) = face_value(model, BH1, kt, b);
  geo.SURFACE_LAYER_MEAN_WIDTH(b) = ratio_or(BH1(kt, b), geo.H1(kt, b), geo.LAYER_WIDTH(kt, b));
  set_boundary_bottom(model, jb, u);
  return true;
}

}  // namespace q5::layers
