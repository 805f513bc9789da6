// The old surface layer KT-1 of every column of a branch merged into KT.
// H below is LAYER_HEIGHT(., JW).
#include "layers/layer_grid.hpp"
#include "layers/surface_layer_change.hpp"
#include "state/grid_area.hpp"
#include "state/model.hpp"

namespace q5::layers {
namespace {

// Geometry, velocity, heat, constituents, fluxes and epiphyton of column i.
void merge_column(Model& model, int i) {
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
  const auto& BHR1 = geo.BHR1;
  const auto& BHRC = geo.FACE_AREA_FULL;  // CONTINUITY_FACE_AREA
  auto& Z = geo.Z;
  auto& H1 = geo.H1;
  auto& AVH1 = geo.CENTRE_DISTANCE_NEW;  // CENTRE_DISTANCE_PREVIOUS
  auto& BH1 = geo.LAYER_AREA_NEW;        // LAYER_AREA_PREVIOUS
  auto& VOL = geo.CELL_VOLUME;
  auto& BI = geo.SURFACE_WIDTH;
  auto& U = model.main.U;
  auto& T1 = model.trans.T1;
  auto& C1 = kin.CONCENTRATION_NEW;
  auto& C1S = kin.CONCENTRATION_NONNEGATIVE;
  auto& CSSB = kin.CONSTITUENT_SOURCE_SINK;
  auto& CSSK = kin.KINETIC_SOURCE_SINK;
  auto& KF = kin.KINETIC_FLUX;
  auto& KFS = kin.KINETIC_FLUX_CELL_SUMS;
  auto& EPD = kin.EPIPHYTON_AREAL_BIOMASS;  // EPIPHYTON_AREAL_DENSITY
  auto& EPM = kin.EPIPHYTON_CELL_MASS;      // EPIPHYTON_MASS
  auto& EPC = kin.EPIPHYTON_CONCENTRATION;

  H1(kt - 1, i) = H(kt - 1, jw);
  // Z counts downward from the top of the surface layer, which now lies one layer lower. With both
  // layers 1 m high and Z = 0.7, Z becomes -0.3 and the new surface cell is 1.3 m thick: its own
  // metre and the 0.3 m left above it.
  Z(i) -= H(kt - 1, jw);
  H1(kt, i) = H(kt, jw) - Z(i);
  BI(kt, i) = B(geo.KTI(i), i);
  BI(kt - 1, i) = B(kt - 1, i);
  AVH1(kt - 1, i) = 0.5 * (H(kt, jw) + H(kt - 1, jw));
  AVH1(kt, i) = 0.5 * (H1(kt + 1, i) + H1(kt, i));

  // The column had only the old surface layer: everything moves down.
  const bool one_layer = geo.KB(i) < kt;
  if (model.logicc.TRAPEZOIDAL_LAYERS(jw)) {
    g.SEGMENT_INDEX = i;
    Real area = 0.0, width = 0.0;
    // The area comes from the width profile between the water surface and the bottom of KT, not
    // from adding two cells; it needs the Z already shifted above.
    GRID_AREA1(model, EL(kt, i) - Z(i), EL(kt + 1, i), area, width);
    BH1(kt, i) = area;
    BI(kt, i) = width;  // the next water-surface solution works from it
    // Two trapezoids of half the layer height each, meeting at the middle width: with H = 2, B =
    // 10 and edge widths 12 and 8 the area is 0.25 x 2 x (20 + 12 + 8) = 20.
    BH1(kt - 1, i) = 0.25 * H(kt - 1, jw) * (2.0 * B(kt - 1, i) + BB(kt - 2, i) + BB(kt - 1, i));
  } else if (one_layer) {
    BH1(kt, i) = BH1(kt - 1, i);
  } else {
    // The sum has to come first: the next line overwrites the wet area of the old surface cell
    // with the area of its full layer.
    BH1(kt, i) += BH1(kt - 1, i);
    BH1(kt - 1, i) = H(kt - 1, jw) * B(kt - 1, i);
  }
  VOL(kt, i) = BH1(kt, i) * DLX(i);
  VOL(kt - 1, i) = BH1(kt - 1, i) * DLX(i);
  geo.SURFACE_LAYER_MEAN_WIDTH(i) = ratio_or(BH1(kt, i), H1(kt, i), B(kt, i));

  if (one_layer) {
    // KT lay below the bottom of this column and brings no water of its own, so the values are
    // copied, not mixed.
    U(kt, i) = U(kt - 1, i);
    T1(kt, i) = T1(kt - 1, i);
    for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
      const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
      C1(kt, i, jc) = C1(kt - 1, i, jc);
      CSSK(kt, i, jc) = CSSK(kt - 1, i, jc);
    }
  } else {
    // Face flows add; cell contents mix by the areas the two cells bring.
    const Real faces = BHR1(kt - 1, i) + BHRC(kt, i);
    // The weights are the face areas from before the merge; BHR1 is renewed only after every
    // column is done. 0.2 m/s through 3 m2 above and 0.1 m/s through 6 m2 below give 1.2 / 9 =
    // 0.133 m/s.
    U(kt, i) = ratio_or(U(kt - 1, i) * BHR1(kt - 1, i) + U(kt, i) * BHRC(kt, i), faces, U(kt, i));
    const Real af = geo.LAYER_AREA_FULL(kt, i);
    // The water from below counts with the full area of layer KT and the rest of the merged area
    // goes to the water from above, so the weights always add up to the new area. With area 10,
    // full area 8 and temperatures 20 above and 15 below, the mixture is (2 x 20 + 8 x 15) / 10 =
    // 16.
    const Real ao = BH1(kt, i) - af;
    const Real area = BH1(kt, i);
    auto mix = [&](Real above, Real below) { return ratio_or(ao * above + af * below, area, below); };
    T1(kt, i) = mix(T1(kt - 1, i), T1(kt, i));
    for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
      const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
      C1(kt, i, jc) = mix(C1(kt - 1, i, jc), C1(kt, i, jc));
      CSSK(kt, i, jc) = mix(CSSK(kt - 1, i, jc), CSSK(kt, i, jc));
    }
  }
  for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
    const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
    // Unlike the concentrations and CSSK, these sources add without weights, so that none of the
    // old cell's share is lost.
    CSSB(kt, i, jc) += CSSB(kt - 1, i, jc);
  }
  for (int n = 1; n <= model.main.KINETIC_FLUX_ACTIVE_COUNT(jw); ++n) {
    const int jf = model.namesc.KINETIC_FLUX_ACTIVE_LIST(n, jw);
    KF(kt, i, jf) = KF(kt - 1, i, jf);
    KFS(kt, i, jf) = KFS(kt - 1, i, jf);
  }
  for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
    const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
    // Cleared only here, because the copies, mixtures and sums above still read the KT-1 values.
    C1(kt - 1, i, jc) = C1S(kt - 1, i, jc) = CSSB(kt - 1, i, jc) = CSSK(kt - 1, i, jc) = 0.0;
  }
  for (int n = 1; n <= model.main.KINETIC_FLUX_ACTIVE_COUNT(jw); ++n) {
    const int jf = model.namesc.KINETIC_FLUX_ACTIVE_LIST(n, jw);
    KF(kt - 1, i, jf) = KFS(kt - 1, i, jf) = 0.0;
  }

  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    // The saved bottom decides, not KB: an earlier pass may have lowered KB to a placeholder cell
    // beneath the bed, which has no epiphyton to add to.
    if (geo.SAVED_BOTTOM_LAYER(i) < kt) {
      EPM(kt, i, je) = EPM(kt - 1, i, je);
      EPD(kt, i, je) = EPD(kt - 1, i, je);
      EPC(kt, i, je) = EPC(kt - 1, i, je);
    } else {
      EPM(kt, i, je) += EPM(kt - 1, i, je);
      // The bed strip exposed between the two widths plus both side walls, times the length:
      // widths 12 and 10, thickness 1.5 and length 100 give (2 + 3) x 100 = 500 m2. The mass is
      // conserved; areal density and concentration are derived from it again.
      const Real wetted = (BI(kt, i) - BI(kt + 1, i) + 2.0 * H1(kt, i)) * DLX(i);
      EPD(kt, i, je) = ratio_or(EPM(kt, i, je), wetted, 0.0);
      EPC(kt, i, je) = ratio_or(EPM(kt, i, je), VOL(kt, i), 0.0);
    }
    EPM(kt - 1, i, je) = EPD(kt - 1, i, je) = EPC(kt - 1, i, je) = 0.0;
  }
}

// Macrophyte column elements of segment i: the old surface column (KT-1)
// joins the new one (KT).
void merge_macrophyte_column(Model& model, int jb, int i) {
  auto& g = model.global;
  auto& geo = model.geomc;
  auto& mac = model.macrophytec;
  // Without a macrophyte group the column arrays are empty.
  if (g.MACROPHYTE_GROUP_COUNT < 1 || mac.MACROPHYTE_COLUMN_MASS.empty()) return;
  const int jw = g.JW;
  const int kt = g.KT;
  const auto& EL = geo.LAYER_TOP_ELEVATION;
  const auto& STEP = mac.MACROPHYTE_COLUMN_WIDTH;  // LAYER_STEP_WIDTH
  auto& MACT = mac.MACROPHYTE_COLUMN_CONCENTRATION;
  auto& MACM = mac.MACROPHYTE_COLUMN_MASS;
  auto& MACRC = mac.MACROPHYTE_CUMULATIVE_CONCENTRATION;
  auto& MAC = mac.MACROPHYTE_CONCENTRATION;
  const Real dx = geo.DLX(i);
  // Z must already refer to the new surface layer, so merge_column has to have run for this
  // segment.
  const Real elws = EL(kt, i) - geo.Z(i) * geo.BRANCH_SLOPE_COSINE(jb);
  // MACROPHYTE_COLUMN_AT_SURFACE: the surface layer KTI is deep enough to
  // hold its own column element.
  const int first = mac.MACROPHYTE_SURFACE_LAYER_ACTIVE(i) ? geo.KTI(i) : geo.KTI(i) + 1;
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!mac.MACROPHYTE_ON(jw, m)) continue;
    for (int k = first; k <= geo.KB(i); ++k) {
      Real bottom;
      // The first index is the column element, the second the layer. An element above KT stands on
      // the bank and had no part in layer KT, so its mass moves over and its depth ends at its own
      // layer bottom; a deeper one adds to what KT held and reaches down to the bottom of KT.
      if (k < kt) {
        MACM(k, kt, i, m) = MACM(k, kt - 1, i, m);
        bottom = EL(k + 1, i);
      } else {
        MACM(k, kt, i, m) += MACM(k, kt - 1, i, m);
        bottom = EL(kt + 1, i);
      }
      const Real dep = elws - bottom;
      // Mass over the element's water volume: 260 in an element 4 m wide, 1.3 m deep and 50 m long
      // gives a concentration of 1. An element without width or depth gets zero.
      MACT(k, kt, i, m) = STEP(k, i) > 0.0 ? ratio_or(MACM(k, kt, i, m), STEP(k, i) * dep * dx, 0.0) : 0.0;
      MACM(k, kt - 1, i, m) = 0.0;
      MACT(k, kt - 1, i, m) = 0.0;
    }
  }
  if (!MACRC.empty()) {
    for (int k = geo.KTI(i); k <= geo.KB(i); ++k) {
      MACRC(k, kt, i) = 0.0;
      MACRC(k, kt - 1, i) = 0.0;
      for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m)
        if (mac.MACROPHYTE_ON(jw, m)) MACRC(k, kt, i) += MACT(k, kt, i, m);
    }
  }
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    Real mass = 0.0;
    if (mac.MACROPHYTE_ON(jw, m))
      for (int k = geo.KTI(i); k <= geo.KB(i); ++k) mass += MACM(k, kt, i, m);
    // The mean over the whole merged cell, with the area merge_column has just set; a group that
    // is off has no mass and gets zero.
    MAC(kt, i, m) = ratio_or(mass, geo.LAYER_AREA_NEW(kt, i) * dx, 0.0);
    if (mac.MACROPHYTE_ON(jw, m)) MAC(kt - 1, i, m) = 0.0;
  }
}

// What enters or leaves through the head boundary in KT-1 joins KT, so that a sum from KT downward
// keeps the boundary's total. The entries of KT-1 themselves stay as they were.
template <class Flow, class Heat, class Flux>
void join_head_layer(Model& model, Flow& flow, Heat& heat, Flux& flux, int jb) {
  const int kt = model.global.KT;
  flow(kt, jb) += flow(kt - 1, jb);
  heat(kt, jb) += heat(kt - 1, jb);
  const auto& kin = model.kinetic;
  for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
    const int jc = kin.ACTIVE_CONSTITUENT_LIST(n);
    flux(kt, jc, jb) += flux(kt - 1, jc, jb);
  }
}

}  // namespace

// Expects KT to be the new surface layer already and CUS still the old upstream end, as
// removal_pass arranges. The columns merge first, then the faces between them are renewed, then
// the old layer is put to rest and the head-boundary flows follow.
void remove_surface_layer_from_branch(Model& model, int jb) {
  auto& g = model.global;
  auto& geo = model.geomc;
  const int kt = g.KT;
  const int iu = geo.CUS(jb);
  const int id = geo.DS(jb);

  if (g.CONSTITUENTS_ON)
    for (int i = iu - 1; i <= id + 1; ++i) model.kinetic.AEROBIC_FACTOR(kt - 1, i) = 0.0;
  // One segment beyond each end is merged as well, because the faces iu-1 and id interpolate
  // between a boundary segment and its neighbour.
  for (int i = iu - 1; i <= id + 1; ++i) merge_column(model, i);
  for (int i = iu; i <= id; ++i) merge_macrophyte_column(model, jb, i);

  for (int i = iu - 1; i <= id; ++i)
    for (int k = kt - 1; k <= kt; ++k) {
      // A loop of its own, since each face needs the merged cells on both its sides. KT-1 is
      // included because its cells went back to full height.
      geo.FACE_LAYER_THICKNESS(k, i) = face_value(model, geo.H1, k, i);  // FACE_AREA_FIXED
      geo.BHR1(k, i) = face_value(model, geo.LAYER_AREA_NEW, k, i);
    }

  // The old surface layer is above the water now: no motion, no mixing.
  auto& m = model.main;
  auto& TKE = model.eddy.TURBULENCE_K_EPSILON;
  for (int i = iu - 1; i <= id + 1; ++i) {
    const int k = kt - 1;
    // The velocity may be zeroed only after the merge, which weighs it into the one of KT.
    m.U(k, i) = m.VERTICAL_VELOCITY(k, i) = m.SAVED_VERTICAL_VELOCITY(k, i) = 0.0;
    m.HYDROSTATIC_PRESSURE(k, i) = m.VERTICAL_EDDY_VISCOSITY(k, i) = 0.0;
    TKE(k, i, 1) = TKE(k, i, 2) = 0.0;
    model.trans.CELL_VERTICAL_DIFFUSIVITY(k, i) = 0.0;
    m.VERTICAL_MOMENTUM_ADVECTION_TERM(k, i) = 0.0;
    model.trans.VERTICAL_TRANSPORT_FLUX(k, i) = 0.0;
    m.WIND_SHEAR_DEPTH_DECAY(k, i) = 0.0;
  }

  auto& tv = model.tvdc;
  if (model.logicc.UPSTREAM_HEAD_BOUNDARY(jb))
    join_head_layer(model, tv.UPSTREAM_HEAD_LAYER_FLOW, tv.UPSTREAM_HEAD_HEAT_FLUX, tv.UPSTREAM_HEAD_CONSTITUENT_FLUX, jb);
  if (model.logicc.DOWNSTREAM_HEAD_BOUNDARY(jb))
    join_head_layer(model, tv.DOWNSTREAM_HEAD_LAYER_FLOW, tv.DOWNSTREAM_HEAD_HEAT_FLUX, tv.DOWNSTREAM_HEAD_CONSTITUENT_FLUX, jb);
  g.BRANCH_LOOP_FIRST_SEGMENT = geo.US(jb);
}

}  // namespace q5::layers
