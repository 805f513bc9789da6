// A new surface layer on top of every column of a branch. H below is
// LAYER_HEIGHT(., JW); the old surface layer is KT+1.
#include "kinetics/kinetic_rates.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"
#include "layers/layer_grid.hpp"
#include "layers/surface_layer_change.hpp"
#include "state/branch_geometry.hpp"
#include "state/grid_area.hpp"
#include "state/model.hpp"

namespace q5::layers {
namespace {

constexpr Real kStartTurbulentEnergy = 1.25e-7;  // m2/s2
constexpr Real kStartDissipation = 1.0e-9;       // m2/s3
constexpr Real kMinimumViscosity = 1.4e-6;       // m2/s

// Geometry, heat, constituents, fluxes and epiphyton of column i.
void split_column(Model& model, int i) {
  auto& g = model.global;
  auto& geo = model.geomc;
  auto& kin = model.kinetic;
  const int jw = g.JW;
  const int kt = g.KT;
  const auto& H = geo.LAYER_HEIGHT;
  const auto& EL = geo.LAYER_TOP_ELEVATION;
  const auto& B = geo.LAYER_WIDTH;
  const auto& BB = geo.LAYER_BOTTOM_WIDTH;
  const auto& DLX = geo.DLX;
  auto& Z = geo.Z;
  auto& H1 = geo.H1;
  auto& H2 = geo.H2;
  auto& AVH1 = geo.CENTRE_DISTANCE_NEW;     // CENTRE_DISTANCE_PREVIOUS
  auto& BH1 = geo.LAYER_AREA_NEW;           // LAYER_AREA_PREVIOUS
  auto& VOL = geo.CELL_VOLUME;
  auto& DEPTHB = geo.DEPTH_TO_LAYER_BOTTOM;
  auto& DEPTHM = geo.DEPTH_TO_LAYER_CENTRE;
  auto& BI = geo.SURFACE_WIDTH;
  auto& T1 = model.trans.T1;
  auto& C1 = kin.CONCENTRATION_NEW;
  auto& CSSK = kin.KINETIC_SOURCE_SINK;
  auto& KF = kin.KINETIC_FLUX;
  auto& KFS = kin.KINETIC_FLUX_CELL_SUMS;
  auto& EPD = kin.EPIPHYTON_AREAL_BIOMASS;  // EPIPHYTON_AREAL_DENSITY
  auto& EPM = kin.EPIPHYTON_CELL_MASS;      // EPIPHYTON_MASS
  auto& EPC = kin.EPIPHYTON_CONCENTRATION;

  Z(i) += H(kt, jw);
  H1(kt, i) = H(kt, jw) - Z(i);
  H1(kt + 1, i) = H(kt + 1, jw);
  H2(kt + 1, i) = H(kt + 1, jw);
  AVH1(kt, i) = 0.5 * (H1(kt, i) + H(kt + 1, jw));
  AVH1(kt + 1, i) = 0.5 * (H(kt + 1, jw) + H1(kt + 2, i));

  const bool trapezoidal = model.logicc.TRAPEZOIDAL_LAYERS(jw);
  Real surface_width = 0.0;  // m, at the water level of sloping sides
  if (trapezoidal) {
    g.SEGMENT_INDEX = i;
    Real area = 0.0;
    GRID_AREA1(model, EL(kt, i) - Z(i), EL(kt + 1, i), area, surface_width);
    BH1(kt, i) = area;
    BH1(kt + 1, i) = 0.25 * H(kt + 1, jw) * (2.0 * B(kt + 1, i) + BB(kt, i) + BB(kt + 1, i));
  } else {
    const Real full = H(kt + 1, jw) * grid::full_layer_width(model, kt + 1, i, kt + 1);
    BH1(kt, i) = BH1(kt + 1, i) - full;  // the wet part above the full layer
    BH1(kt + 1, i) = full;
  }
  VOL(kt, i) = BH1(kt, i) * DLX(i);
  VOL(kt + 1, i) = BH1(kt + 1, i) * DLX(i);
  geo.SURFACE_LAYER_MEAN_WIDTH(i) = ratio_or(BH1(kt, i), H1(kt, i), B(kt, i));
  DEPTHB(kt, i) = H1(kt, i);
  DEPTHM(kt, i) = 0.5 * H1(kt, i);
  for (int k = kt; k <= geo.KB(i); ++k) BI(k, i) = B(k, i);
  // The next water-surface solution works from the width at the surface.
  BI(kt, i) = trapezoidal ? surface_width : B(geo.KTI(i), i);

  T1(kt, i) = T1(kt + 1, i);
  kin.SEDIMENT_CELL_DECAY_RATE(kt, i) = kin.SEDIMENT_CELL_DECAY_RATE(kt + 1, i);
  kin.FIRST_ORDER_SEDIMENT(kt, i) = kin.FIRST_ORDER_SEDIMENT(kt + 1, i);
  kin.FIRST_ORDER_SEDIMENT_N(kt, i) = kin.FIRST_ORDER_SEDIMENT_N(kt + 1, i);
  kin.FIRST_ORDER_SEDIMENT_P(kt, i) = kin.FIRST_ORDER_SEDIMENT_P(kt + 1, i);
  kin.FIRST_ORDER_SEDIMENT_C(kt, i) = kin.FIRST_ORDER_SEDIMENT_C(kt + 1, i);
  for (int k = kt + 1; k <= g.LAYER_COUNT; ++k) {
    DEPTHB(k, i) = DEPTHB(k - 1, i) + H1(k, i);
    DEPTHM(k, i) = DEPTHM(k - 1, i) + 0.5 * (H1(k - 1, i) + H1(k, i));
  }

  for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
    const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
    C1(kt, i, jc) = C1(kt + 1, i, jc);
    CSSK(kt, i, jc) = CSSK(kt + 1, i, jc);
  }
  for (int n = 1; n <= model.main.KINETIC_FLUX_ACTIVE_COUNT(jw); ++n) {
    const int jf = model.namesc.KINETIC_FLUX_ACTIVE_LIST(n, jw);
    KF(kt, i, jf) = KF(kt + 1, i, jf);
    KFS(kt, i, jf) = KFS(kt + 1, i, jf);
    KF(kt + 1, i, jf) = 0.0;
    KFS(kt + 1, i, jf) = 0.0;
  }
  // A bed at or above the new surface layer: the old surface cell was all
  // the column had, and its content now lies in the new cell.
  const bool bed_in_new_layer = geo.SAVED_BOTTOM_LAYER(i) <= kt;
  if (bed_in_new_layer) {
    model.trans.HORIZONTAL_TRANSPORT_FLUX(kt + 1, i) = 0.0;
    for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
      const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
      C1(kt + 1, i, jc) = 0.0;
      CSSK(kt + 1, i, jc) = 0.0;
    }
  }

  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    if (bed_in_new_layer) {
      EPD(kt, i, je) = EPD(kt + 1, i, je);
      EPM(kt, i, je) = EPM(kt + 1, i, je);
      EPC(kt, i, je) = EPC(kt + 1, i, je);
      EPD(kt + 1, i, je) = EPM(kt + 1, i, je) = EPC(kt + 1, i, je) = 0.0;
    } else {
      // The new cell takes its share of the biomass by its wetted sides and
      // exposed bottom.
      EPD(kt, i, je) = EPD(kt + 1, i, je);
      EPM(kt, i, je) = DLX(i) * EPD(kt, i, je) * (2.0 * H1(kt, i) + BI(kt, i) - B(kt + 1, i));
      EPM(kt + 1, i, je) -= EPM(kt, i, je);
      EPC(kt, i, je) = ratio_or(EPM(kt, i, je), VOL(kt, i), 0.0);
      EPC(kt + 1, i, je) = ratio_or(EPM(kt + 1, i, je), VOL(kt + 1, i), 0.0);
    }
  }
}

// Macrophyte column elements of segment i: the new surface column (KT) takes
// the concentrations of the old one (KT+1), with masses over the new depths.
void split_macrophyte_column(Model& model, int jb, int i) {
  auto& g = model.global;
  auto& geo = model.geomc;
  auto& mac = model.macrophytec;
  if (g.MACROPHYTE_GROUP_COUNT < 1 || mac.MACROPHYTE_COLUMN_MASS.empty()) return;
  const int jw = g.JW;
  const int kt = g.KT;
  const auto& EL = geo.LAYER_TOP_ELEVATION;
  const auto& STEP = mac.MACROPHYTE_COLUMN_WIDTH;  // LAYER_STEP_WIDTH
  auto& MACT = mac.MACROPHYTE_COLUMN_CONCENTRATION;
  auto& MACM = mac.MACROPHYTE_COLUMN_MASS;
  const Real dx = geo.DLX(i);
  const Real elws = EL(kt, i) - geo.Z(i) * geo.BRANCH_SLOPE_COSINE(jb);
  for (int k = geo.KTI(i); k <= geo.KB(i); ++k) {
    const Real dep = k >= kt ? elws - EL(kt + 1, i) : elws - EL(k + 1, i);
    if (mac.MACROPHYTES_ACTIVE && !mac.MACROPHYTE_CUMULATIVE_CONCENTRATION.empty())
      mac.MACROPHYTE_CUMULATIVE_CONCENTRATION(k, kt, i) = mac.MACROPHYTE_CUMULATIVE_CONCENTRATION(k, kt + 1, i);
    for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
      if (!mac.MACROPHYTE_ON(jw, m)) continue;
      MACT(k, kt, i, m) = MACT(k, kt + 1, i, m);
      MACM(k, kt, i, m) = dep * MACT(k, kt + 1, i, m) * STEP(k, i) * dx;
    }
  }
  for (int k = kt + 1; k <= geo.KB(i); ++k)
    for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m)
      if (mac.MACROPHYTE_ON(jw, m)) MACM(k, kt + 1, i, m) = MACT(k, kt + 1, i, m) * STEP(k, i) * geo.LAYER_HEIGHT(k, jw) * dx;
}

// The old surface flow, heat and constituent fluxes of a head boundary at
// face f, divided between the two layers by their face areas.
template <class Flow, class Heat, class Flux>
void divide_head_layer(Model& model, Flow& flow, Heat& heat, Flux& flux, int jb, int f) {
  const int kt = model.global.KT;
  const auto& BHR1 = model.geomc.BHR1;
  const Real a1 = BHR1(kt, f), a2 = BHR1(kt + 1, f), s = a1 + a2;
  const Real f1 = ratio_or(a1, s, 0.0), f2 = ratio_or(a2, s, 1.0);
  auto divide = [&](Real& top, Real& below) {
    const Real old = below;
    top = old * f1;
    below = old * f2;
  };
  divide(flow(kt, jb), flow(kt + 1, jb));
  divide(heat(kt, jb), heat(kt + 1, jb));
  const auto& kin = model.kinetic;
  for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
    const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
    divide(flux(kt, jc, jb), flux(kt + 1, jc, jb));
  }
}

}  // namespace

void add_surface_layer_to_branch(Model& model, int jb) {
  auto& g = model.global;
  auto& geo = model.geomc;
  auto& logicc = model.logicc;
  const int kt = g.KT;
  const int iu = geo.CUS(jb);
  const int id = geo.DS(jb);
  auto& U = model.main.U;
  auto& W = model.main.VERTICAL_VELOCITY;
  auto& BHR1 = geo.BHR1;
  const auto& BH1 = geo.LAYER_AREA_NEW;  // LAYER_AREA_PREVIOUS
  const auto& BB = geo.LAYER_BOTTOM_WIDTH;
  const auto& WEIR = model.structures.INTERNAL_WEIR_CELL;

  for (int i = iu - 1; i <= id + 1; ++i) split_column(model, i);
  for (int i = iu; i <= id; ++i) split_macrophyte_column(model, jb, i);

  for (int i = iu - 1; i <= id; ++i) {
    for (int k = kt; k <= kt + 1; ++k) {
      geo.FACE_LAYER_THICKNESS(k, i) = face_value(model, geo.H1, k, i);  // FACE_AREA_FIXED
      BHR1(k, i) = face_value(model, BH1, k, i);
    }
    U(kt, i) = U(kt + 1, i);
  }

  // Continuity of the old surface cell gives the flow through the bottom of
  // the new one; a column of one layer has no such face.
  for (int i = iu; i <= id; ++i) {
    if (geo.ONE_LAYER_SEGMENT(i)) {
      W(kt, i) = 0.0;
      continue;
    }
    const Real share = ratio_or(BH1(kt + 1, i), BH1(kt + 1, i) + BH1(kt, i), 0.0);
    const Real net = W(kt + 1, i) * BB(kt + 1, i) + (BHR1(kt + 1, i) * U(kt + 1, i) - BHR1(kt + 1, i - 1) * U(kt + 1, i - 1)) / geo.DLX(i) -
                     model.main.CELL_SOURCE_FLOW(kt + 1, i) * share / geo.DLX(i);
    W(kt, i) = ratio_or(net, BB(kt, i), 0.0);
  }

  auto& tv = model.tvdc;
  if (logicc.UPSTREAM_HEAD_BOUNDARY(jb))
    divide_head_layer(model, tv.UPSTREAM_HEAD_LAYER_FLOW, tv.UPSTREAM_HEAD_HEAT_FLUX, tv.UPSTREAM_HEAD_CONSTITUENT_FLUX, jb, iu - 1);
  if (logicc.DOWNSTREAM_HEAD_BOUNDARY(jb))
    divide_head_layer(model, tv.DOWNSTREAM_HEAD_LAYER_FLOW, tv.DOWNSTREAM_HEAD_HEAT_FLUX, tv.DOWNSTREAM_HEAD_CONSTITUENT_FLUX, jb, id);

  for (int i = iu; i <= id - 1; ++i)
    model.trans.LONGITUDINAL_DISPERSION(kt, i) = WEIR(kt, i) ? 0.0 : model.trans.LONGITUDINAL_DIFFUSIVITY_INPUT(g.JW);

  g.BRANCH_LOOP_FIRST_SEGMENT = logicc.UPSTREAM_HEAD_BOUNDARY(jb) ? iu - 1 : iu;
  g.BRANCH_LOOP_LAST_SEGMENT = logicc.DOWNSTREAM_HEAD_BOUNDARY(jb) ? id : id - 1;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  auto& AZ = model.main.VERTICAL_EDDY_VISCOSITY;
  auto& SAZ = model.main.SAVED_VERTICAL_EDDY_VISCOSITY;
  for (int i = g.BRANCH_LOOP_FIRST_SEGMENT; i <= g.BRANCH_LOOP_LAST_SEGMENT; ++i) {
    const bool open = !WEIR(kt, i);
    TKE(kt, i, 1) = open ? kStartTurbulentEnergy : 0.0;
    TKE(kt, i, 2) = open ? kStartDissipation : 0.0;
    AZ(kt, i) = open ? kMinimumViscosity : 0.0;
    SAZ(kt, i) = open ? kMinimumViscosity : 0.0;
  }
  if (g.CONSTITUENTS_ON) {
    TEMPERATURE_RATE_MULTIPLIERS(model);
    KINETIC_RATES(model);
  }
}

}  // namespace q5::layers
