// The links between water bodies whose layer grids differ: on identical
// grids every link is the identity; on offset grids the flow links pass all
// the water of the branch end, each head-segment layer taking the shares that
// the overlap of the two columns gives, and the flux links hand each
// head-segment layer the heat of every branch-end layer in the shares in
// which it took that layer's water. The oracle is a direct intersection of
// the layer intervals of both columns, not the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"
#include "transport/waterbody_flux.hpp"
#include "transport/waterbody_hydro.hpp"
#include "transport/waterbody_inout.hpp"
#include "transport/waterbody_work.hpp"

namespace q5 {
namespace {

constexpr int L = 14;  // layers
constexpr Real SURFACE = 110.3;
constexpr Real DLT = 60.0;
constexpr Real DX = 100.0;

// One water body's grid: layers of height h over a bed at `bed`, the bottom
// active layer `kb` (0: the lowest above the bed), a branch slope sine.
struct Grid {
  Real h = 1.0;
  Real bed = 100.0;
  int kb = 0;
  Real slope = 0.0;
  Real width = 10.0;
};

// Two water bodies: branch 1 (water body 1) over segments 2..4, branch 2
// (water body 2) over 7..9. Branch 1 ends in a head at segment 8; branch 2
// starts with a head at segment 3.
struct TwoGrids {
  Model model;
  explicit TwoGrids(const Grid& first, const Grid& second) {
    auto& g = model.global;
    g.WATER_BODY_COUNT = 2;
    g.BRANCH_COUNT = 2;
    g.SEGMENT_COUNT = 10;
    g.LAYER_COUNT = L;
    g.STRUCTURE_COUNT = 1;
    g.GENERIC_CONSTITUENT_COUNT = 1;
    g.DATE_LIST_CAPACITY = 1;
    lay_out_constituents(model);
    create_shared_arrays(model);
    associate_named_views(model);
    WATERBODY(model);
    auto& geomc = model.geomc;
    auto& logicc = model.logicc;
    const Grid grids[] = {first, second};
    for (int jw = 1; jw <= 2; ++jw) {
      const Grid& grid = grids[jw - 1];
      const int jb = jw;
      geomc.US(jb) = geomc.CUS(jb) = jw == 1 ? 2 : 7;
      geomc.DS(jb) = jw == 1 ? 4 : 9;
      geomc.WATER_BODY_FIRST_BRANCH(jw) = geomc.WATER_BODY_LAST_BRANCH(jw) = jb;
      geomc.BRANCH_SLOPE_SINE(jb) = grid.slope;
      geomc.BRANCH_SLOPE_COSINE(jb) = std::sqrt(1.0 - grid.slope * grid.slope);
      const Real cosine = geomc.BRANCH_SLOPE_COSINE(jb);
      for (int k = 1; k <= L; ++k) geomc.LAYER_HEIGHT(k, jw) = grid.h;
      int kt = 1;
      for (int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
        auto& EL = geomc.LAYER_TOP_ELEVATION;
        EL(L, i) = grid.bed;
        for (int k = L - 1; k >= 1; --k) EL(k, i) = EL(k + 1, i) + grid.h * cosine;
        while (EL(kt + 1, i) >= SURFACE) ++kt;
        geomc.ELWS(i) = SURFACE;
        geomc.KB(i) = grid.kb > 0 ? grid.kb : L - 1;
        geomc.DLX(i) = DX;
        for (int k = 1; k <= L; ++k) {
          const bool surface = k == kt;
          const Real thickness = surface ? (SURFACE - EL(kt + 1, i)) / cosine : grid.h;
          geomc.LAYER_WIDTH(k, i) = k >= kt ? grid.width : 0.0;  // the grid repeats the bottom width below the bed
          geomc.H1(k, i) = geomc.H2(k, i) = k >= kt ? thickness : 0.0;
          // a trapezoidal surface cell: its area is not its thickness times its width
          geomc.LAYER_AREA(k, i) = k >= kt ? thickness * grid.width * (surface ? 1.7 : 1.0) : 0.0;
          geomc.BHR1(k, i) = geomc.BHR2(k, i) = geomc.LAYER_AREA(k, i);
          geomc.FACE_AREA_FULL(k, i) = grid.h * grid.width;
        }
        geomc.Z(i) = (EL(kt, i) - SURFACE) / cosine;
      }
      geomc.WATER_BODY_SURFACE_LAYER(jw) = kt;
    }
    logicc.DOWNSTREAM_INTERNAL_HEAD(1) = true;
    geomc.DOWNSTREAM_HEAD_BRANCH(1) = 2;
    geomc.DOWNSTREAM_HEAD_SEGMENT(1) = geomc.DOWNSTREAM_HEAD_SEGMENT_CURRENT(1) = 8;
    logicc.UPSTREAM_INTERNAL_HEAD(2) = true;
    geomc.UPSTREAM_HEAD_BRANCH(2) = 1;
    geomc.UPSTREAM_HEAD_SEGMENT(2) = 3;
    geomc.UPSTREAM_HEAD_WATER_BODY(2) = 1;
    g.DLT = DLT;
    model.kinetic.ACTIVE_CONSTITUENT_COUNT = 1;
    model.kinetic.ACTIVE_CONSTITUENT_LIST(1) = 1;
  }

  // The current position of branch jb.
  void at_branch(int jb) {
    auto& g = model.global;
    g.JW = g.BRANCH_INDEX = jb;
    g.KT = model.geomc.WATER_BODY_SURFACE_LAYER(jb);
    g.UPSTREAM_SEGMENT = model.geomc.CUS(jb);
    g.DOWNSTREAM_SEGMENT = model.geomc.DS(jb);
  }
  int kt(int jw) const { return model.geomc.WATER_BODY_SURFACE_LAYER(jw); }
};

// A column of layer intervals at a face: layer k spans (bottom(k), top(k)).
struct Interval {
  Real bottom, top;
};
std::vector<Interval> intervals(const Model& m, int i, int jb, int top_layer, int bottom_layer, Real face) {
  const auto& EL = m.geomc.LAYER_TOP_ELEVATION;
  const Real offset = face * 0.5 * m.geomc.BRANCH_SLOPE_SINE(jb) * m.geomc.DLX(i);
  std::vector<Interval> column(static_cast<std::size_t>(L + 2), Interval{0.0, 0.0});
  for (int k = top_layer; k <= bottom_layer; ++k)
    column[static_cast<std::size_t>(k)] = {EL(k + 1, i) + offset, k == top_layer ? m.geomc.ELWS(i) + offset : EL(k, i) + offset};
  return column;
}
Real overlap(const Interval& a, const Interval& b) {
  return std::max(0.0, std::min(a.top, b.top) - std::max(a.bottom, b.bottom));
}

// What a link of source layers onto receiving layers gives by interval
// intersection: per receiving layer the sum of the shares of rate(k) (a flow,
// or the heat it carries) that lie at its elevations.
std::vector<Real> by_intersection(const std::vector<Interval>& source, int ks, int kbs, std::vector<Interval> receiving,
                                  int kr, int kbr, const std::vector<Real>& rate) {
  // the receiving column starts at the source's surface and its bottom layer
  // reaches down to the source's bottom
  receiving[static_cast<std::size_t>(kr)].top = source[static_cast<std::size_t>(ks)].top;
  auto& bottom = receiving[static_cast<std::size_t>(kbr)].bottom;
  bottom = std::min(bottom, source[static_cast<std::size_t>(kbs)].bottom);
  std::vector<Real> placed(static_cast<std::size_t>(L + 2), 0.0);
  for (int p = kr; p <= kbr; ++p) {
    for (int k = ks; k <= kbs; ++k) {
      const auto& s = source[static_cast<std::size_t>(k)];
      placed[static_cast<std::size_t>(p)] +=
          rate[static_cast<std::size_t>(k)] * overlap(s, receiving[static_cast<std::size_t>(p)]) / (s.top - s.bottom);
    }
  }
  return placed;
}

struct Row {
  const char* name;
  Grid source, receiving;
  Real sign;  // of the branch-end flows
};

// Receiving layers of 0.5, 1 (offset) and 1.5 source layers; horizontal and
// sloping branches; both signs of flow; the source deeper than the receiving
// column and the reverse.
const Row ROWS[] = {
    {"half_layers", {1.0, 100.0}, {0.5, 103.75}, 1.0},
    {"offset_equal_layers", {1.0, 100.0}, {1.0, 100.25}, 1.0},
    {"layer_and_a_half", {1.0, 100.0}, {1.5, 99.4}, 1.0},
    {"reservoir_from_river", {0.5, 104.25}, {1.0, 100.0}, 1.0},
    {"sloping_branch", {1.0, 100.0, 0, 0.002}, {1.5, 99.4}, 1.0},
    {"negative_flow", {1.0, 100.0}, {1.5, 99.4}, -1.0},
    {"sloping_negative_flow", {0.5, 104.25, 0, 0.004}, {1.0, 100.0}, -1.0},
    {"source_deeper", {1.0, 100.0, 12}, {1.0, 100.25, 7}, 1.0},
    {"receiving_deeper", {1.0, 100.0, 6}, {0.5, 100.25}, 1.0},
};

class DownstreamLink : public ::testing::TestWithParam<Row> {};

// Each branch-end layer's heat of the last step, at its own temperature; the
// hydrodynamics of the step move the branch end's surface after the flow
// link has placed the water, and the heat still goes where the water went.
TEST_P(DownstreamLink, PassesAllTheWaterAndEachLayersHeatWithIt) {
  const Row& row = GetParam();
  TwoGrids t(row.source, row.receiving);
  Model& m = t.model;
  auto& tv = m.tvdc;
  const int kt = t.kt(1), kb = m.geomc.KB(4);
  std::vector<Real> Q(static_cast<std::size_t>(L + 2), 0.0), heat = Q;
  Real total = 0.0, total_heat = 0.0;
  for (int k = kt; k <= kb; ++k) {
    const auto n = static_cast<std::size_t>(k);
    Q[n] = row.sign * (1.0 + 0.1 * k);
    heat[n] = Q[n] * (10.0 + k);
    tv.DOWNSTREAM_HEAD_LAYER_VOLUME(k, 1) = Q[n] * DLT;
    tv.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, 1) = heat[n] * DLT;
    total += Q[n];
    total_heat += heat[n];
  }
  t.at_branch(1);
  WATERBODY_LINK_INOUT_1(m);
  const auto source = intervals(m, 4, 1, kt, kb, -1.0);
  m.geomc.ELWS(4) -= 0.07;  // the step's new surface
  WATERBODY_DOWNSTREAM_LINK_FLUX(m, HeatTransportColumn(tv.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT, 1),
                                 m.trans.HEAT_SOURCE_SINK);
  EXPECT_EQ(m.global.SEARCH_INDEX, 2);

  const auto receiving = intervals(m, 8, 2, t.kt(2), m.geomc.KB(8), 0.0);
  const auto flows = by_intersection(source, kt, kb, receiving, t.kt(2), m.geomc.KB(8), Q);
  const auto heats = by_intersection(source, kt, kb, receiving, t.kt(2), m.geomc.KB(8), heat);
  Real received = 0.0, received_heat = 0.0;
  for (int p = t.kt(2); p <= m.geomc.KB(8); ++p) {
    const Real flow = m.waterbody_work.DOWNSTREAM_LINK_LAYER_FLOW(p, 8);
    received += flow;
    received_heat += m.trans.HEAT_SOURCE_SINK(p, 8);
    EXPECT_NEAR(flow, flows[static_cast<std::size_t>(p)], 1e-12) << "layer " << p;
    EXPECT_DOUBLE_EQ(m.main.CELL_SOURCE_FLOW(p, 8), flow) << "layer " << p;
    EXPECT_NEAR(m.trans.HEAT_SOURCE_SINK(p, 8), heats[static_cast<std::size_t>(p)], 1e-10) << "layer " << p;
  }
  EXPECT_NEAR(received, total, 1e-12);
  EXPECT_NEAR(received_heat, total_heat, 1e-10);
}

INSTANTIATE_TEST_SUITE_P(OffsetGrids, DownstreamLink, ::testing::ValuesIn(ROWS),
                         [](const auto& info) { return std::string(info.param.name); });

class UpstreamLink : public ::testing::TestWithParam<Row> {};

// The same table at the upstream end: branch 2 draws from segment 3 of water
// body 1; a positive flow leaves the head segment with its heat.
TEST_P(UpstreamLink, TakesAllTheWaterFromTheHeadSegmentAndEachLayersHeatWithIt) {
  const Row& row = GetParam();
  TwoGrids t(row.receiving, row.source);
  Model& m = t.model;
  auto& tv = m.tvdc;
  const int kt = t.kt(2), kb = m.geomc.KB(7);
  std::vector<Real> Q(static_cast<std::size_t>(L + 2), 0.0), heat = Q;
  Real total = 0.0, total_heat = 0.0;
  for (int k = kt; k <= kb; ++k) {
    const auto n = static_cast<std::size_t>(k);
    Q[n] = row.sign * (1.0 + 0.1 * k);
    heat[n] = Q[n] * (30.0 + k);
    tv.UPSTREAM_HEAD_LAYER_VOLUME(k, 2) = Q[n] * DLT;
    tv.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, 2) = heat[n] * DLT;
    total += Q[n];
    total_heat += heat[n];
  }
  t.at_branch(2);
  WATERBODY_LINK_INOUT_2(m);
  const auto source = intervals(m, 7, 2, kt, kb, 1.0);
  m.geomc.ELWS(7) += 0.05;  // the step's new surface
  WATERBODY_UPSTREAM_LINK_FLUX(m, HeatTransportColumn(tv.UPSTREAM_HEAD_HEAT_TRANSPORT_DLT, 2),
                               m.trans.HEAT_SOURCE_SINK);
  EXPECT_EQ(m.global.SEARCH_INDEX, 1);

  const auto receiving = intervals(m, 3, 1, t.kt(1), m.geomc.KB(3), 0.0);
  const auto flows = by_intersection(source, kt, kb, receiving, t.kt(1), m.geomc.KB(3), Q);
  const auto heats = by_intersection(source, kt, kb, receiving, t.kt(1), m.geomc.KB(3), heat);
  Real taken = 0.0, taken_heat = 0.0;
  for (int p = t.kt(1); p <= m.geomc.KB(3); ++p) {
    const Real flow = m.waterbody_work.UPSTREAM_LINK_LAYER_FLOW(p, 3);
    taken += flow;
    taken_heat -= m.trans.HEAT_SOURCE_SINK(p, 3);
    EXPECT_NEAR(flow, flows[static_cast<std::size_t>(p)], 1e-12) << "layer " << p;
    EXPECT_DOUBLE_EQ(m.main.CELL_SOURCE_FLOW(p, 3), -flow) << "layer " << p;
    EXPECT_NEAR(m.trans.HEAT_SOURCE_SINK(p, 3), -heats[static_cast<std::size_t>(p)], 1e-10) << "layer " << p;
  }
  EXPECT_NEAR(taken, total, 1e-12);
  EXPECT_NEAR(taken_heat, total_heat, 1e-10);
}

INSTANTIATE_TEST_SUITE_P(OffsetGrids, UpstreamLink, ::testing::ValuesIn(ROWS),
                         [](const auto& info) { return std::string(info.param.name); });

// The layer-and-a-half row by hand: source layers of 1 m over a bed at 100 m
// with the surface 0.7 m below the top of layer 3 (110.3 in 111..110),
// receiving layers of 1.5 m over a bed at 99.4 (layer 6 111.4..109.9, layer 7
// 109.9..108.4).
TEST(DownstreamLink, WeightsOfALayerAndAHalfByHand) {
  TwoGrids t({1.0, 100.0}, {1.5, 99.4});
  Model& m = t.model;
  ASSERT_EQ(t.kt(1), 3);
  ASSERT_EQ(t.kt(2), 6);
  for (int k = 3; k <= 13; ++k) {
    m.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME(k, 1) = 1.0 * DLT;                      // 1 m3/s in every layer
    m.tvdc.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, 1) = 1.0 * (10.0 + k) * DLT;  // at 10 + k deg C
  }
  t.at_branch(1);
  WATERBODY_LINK_INOUT_1(m);
  WATERBODY_DOWNSTREAM_LINK_FLUX(m, HeatTransportColumn(m.tvdc.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT, 1),
                                 m.trans.HEAT_SOURCE_SINK);
  const auto& F = m.waterbody_work.DOWNSTREAM_LINK_LAYER_FLOW;
  const auto& H = m.trans.HEAT_SOURCE_SINK;
  // layer 6: the source's surface layer 3 (110.3..110) whole, then 0.1 m of layer 4
  EXPECT_NEAR(F(6, 8), 1.0 + 0.1, 1e-12);
  EXPECT_NEAR(H(6, 8), 1.0 * 13.0 + 0.1 * 14.0, 1e-12);
  // layer 7: 0.9 m of layer 4 and 0.6 m of layer 5; layer 8 starts in layer 5 at 108.4
  EXPECT_NEAR(F(7, 8), 0.9 + 0.6, 1e-12);
  EXPECT_NEAR(H(7, 8), 0.9 * 14.0 + 0.6 * 15.0, 1e-12);
  EXPECT_NEAR(F(8, 8), 0.4 + 1.0 + 0.1, 1e-12);
  EXPECT_NEAR(H(8, 8), 0.4 * 15.0 + 1.0 * 16.0 + 0.1 * 17.0, 1e-12);
}

// Identical grids, horizontal: every link is the identity.
TEST(IdenticalGrids, EveryLinkIsTheIdentity) {
  TwoGrids t({1.0, 100.0}, {1.0, 100.0});
  Model& m = t.model;
  auto& kin = m.kinetic;
  const int kt = t.kt(1);
  ASSERT_EQ(kt, t.kt(2));
  for (int k = kt; k <= L - 1; ++k) {
    m.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME(k, 1) = (1.0 + k) * DLT;
    m.tvdc.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT(k, 1) = (1.0 + k) * (10.0 + k + 0.04) * DLT;
    m.tvdc.UPSTREAM_HEAD_LAYER_VOLUME(k, 2) = (2.0 + k) * DLT;
    for (int i = 1; i <= 10; ++i) {
      m.main.T2(k, i) = 10.0 + k + 0.01 * i;
      m.trans.T1(k, i) = 20.0 + k + 0.01 * i;
      kin.CONCENTRATION(k, i, 1) = 5.0 + k + 0.01 * i;
      kin.CONCENTRATION_NONNEGATIVE(k, i, 1) = 5.0 + k + 0.01 * i;
      m.main.U(k, i) = 0.1 * k + 0.001 * i;
    }
  }
  t.at_branch(1);
  WATERBODY_LINK_INOUT_1(m);
  WATERBODY_DOWNSTREAM_LINK_FLUX(m, HeatTransportColumn(m.tvdc.DOWNSTREAM_HEAD_HEAT_TRANSPORT_DLT, 1),
                                 m.trans.HEAT_SOURCE_SINK);
  WATERBODY_LINK_HYDRO_3(m);  // cells (k, 5) from segment 8
  t.at_branch(2);
  WATERBODY_LINK_INOUT_2(m);
  WATERBODY_LINK_HYDRO_4(m);  // cells (k, 6) from segment 3
  m.geomc.UPSTREAM_HEAD_SEGMENT(2) = 4;  // as if branch 2 continued branch 1: its face from 4's
  WATERBODY_LINK_HYDRO_5(m);
  for (int k = kt; k <= L - 1; ++k) {
    EXPECT_NEAR(m.waterbody_work.DOWNSTREAM_LINK_LAYER_FLOW(k, 8), 1.0 + k, 1e-12);
    EXPECT_NEAR(m.main.CELL_SOURCE_FLOW(k, 8), 1.0 + k, 1e-12);
    EXPECT_NEAR(m.trans.HEAT_SOURCE_SINK(k, 8), (1.0 + k) * m.main.T2(k, 4), 1e-10);
    EXPECT_NEAR(m.waterbody_work.UPSTREAM_LINK_LAYER_FLOW(k, 3), 2.0 + k, 1e-12);
    EXPECT_NEAR(m.main.CELL_SOURCE_FLOW(k, 3), -(2.0 + k), 1e-12);
    for (const auto& [cell, head] : {std::pair{5, 8}, std::pair{6, 3}}) {
      EXPECT_DOUBLE_EQ(m.main.T2(k, cell), m.main.T2(k, head)) << k << ", " << cell;
      EXPECT_DOUBLE_EQ(m.trans.T1(k, cell), m.trans.T1(k, head)) << k << ", " << cell;
      EXPECT_DOUBLE_EQ(kin.CONCENTRATION(k, cell, 1), kin.CONCENTRATION(k, head, 1));
      EXPECT_DOUBLE_EQ(kin.CONCENTRATION_NEW(k, cell, 1), kin.CONCENTRATION(k, cell, 1));
      EXPECT_DOUBLE_EQ(kin.CONCENTRATION_NONNEGATIVE(k, cell, 1), kin.CONCENTRATION(k, cell, 1));
    }
    EXPECT_NEAR(m.main.U(k, 6), m.main.U(k, 4), 1e-14) << k;
  }
}

// A boundary cell spanning two head-segment layers takes their mean by
// piece height x width; the ghost velocity passes every layer's flow, the
// face's bottom layer taking those of deeper head-segment layers.
TEST(GhostLinks, MeansByHeightAndWidthAndVelocitiesThatKeepTheFlow) {
  TwoGrids t({0.5, 104.25, 0, 0.01}, {1.0, 100.0});
  Model& m = t.model;
  const int kts = t.kt(1), kbu = m.geomc.KB(4);
  Real flow = 0.0;
  for (int k = kts; k <= kbu; ++k) {
    m.main.T2(k, 4) = 10.0 + k;
    m.main.U(k, 4) = 0.05 * k;
    flow += m.main.U(k, 4) * m.geomc.BHR1(k, 4);
  }
  m.geomc.KB(7) = 8;  // the continuing branch's face ends above the river's bed
  m.geomc.UPSTREAM_HEAD_SEGMENT(2) = 4;
  t.at_branch(2);
  WATERBODY_LINK_HYDRO_4(m);
  WATERBODY_LINK_HYDRO_5(m);
  // layer 5 of the reservoir face (110..109 + the face offset of 7 = 0) takes
  // the river's layers between those elevations at the river's downstream face
  const Real offset = -0.5 * 0.01 * DX;
  const auto& EL = m.geomc.LAYER_TOP_ELEVATION;
  Real weighted = 0.0, weights = 0.0;
  for (int k = kts + 1; k <= kbu; ++k) {
    const Real o = overlap({EL(k + 1, 4) + offset, EL(k, 4) + offset}, {EL(6, 7), EL(5, 7)});
    weighted += o * m.geomc.LAYER_WIDTH(k, 4) * m.main.T2(k, 4);
    weights += o * m.geomc.LAYER_WIDTH(k, 4);
  }
  EXPECT_NEAR(m.main.T2(5, 6), weighted / weights, 1e-12);
  Real face = 0.0;
  for (int p = t.kt(2); p <= 8; ++p) face += m.main.U(p, 6) * m.geomc.BHR1(p, 6);
  EXPECT_NEAR(face, flow, 1e-12);
}

// A face deeper than the head segment: the flow links hand the water of its
// layers below the head segment's bed to the head segment's bottom layer, so
// those boundary cells carry the values of the cell above them (the one that
// reaches the bed), not whatever they held before.
TEST(GhostLinks, BoundaryCellsBelowTheHeadSegmentsBedTakeTheValuesAtItsBed) {
  TwoGrids t({0.5, 104.25}, {1.0, 100.0});
  Model& m = t.model;
  auto& kin = m.kinetic;
  for (int k = t.kt(1); k <= m.geomc.KB(3); ++k) {
    m.main.T2(k, 3) = 10.0 + k;
    m.trans.T1(k, 3) = 20.0 + k;
    kin.CONCENTRATION(k, 3, 1) = 5.0 + k;
  }
  for (int k = 1; k <= L; ++k) m.main.T2(k, 6) = m.trans.T1(k, 6) = kin.CONCENTRATION(k, 6, 1) = 99.0;
  t.at_branch(2);
  WATERBODY_LINK_HYDRO_4(m);
  // the river's bed at 104.25 m lies in reservoir layer 9 (104..105 m)
  const int at_bed = 9;
  ASSERT_EQ(m.geomc.KB(7), 13);
  EXPECT_NE(m.main.T2(at_bed, 6), 99.0);
  for (int p = at_bed + 1; p <= m.geomc.KB(7); ++p) {
    EXPECT_DOUBLE_EQ(m.main.T2(p, 6), m.main.T2(at_bed, 6)) << p;
    EXPECT_DOUBLE_EQ(m.trans.T1(p, 6), m.trans.T1(at_bed, 6)) << p;
    EXPECT_DOUBLE_EQ(kin.CONCENTRATION(p, 6, 1), kin.CONCENTRATION(at_bed, 6, 1)) << p;
    EXPECT_DOUBLE_EQ(kin.CONCENTRATION_NEW(p, 6, 1), kin.CONCENTRATION(at_bed, 6, 1)) << p;
    EXPECT_DOUBLE_EQ(kin.CONCENTRATION_NONNEGATIVE(p, 6, 1), kin.CONCENTRATION(at_bed, 6, 1)) << p;
  }
}

// Junction momentum: along the channel only with theta = 0, across it only
// with theta = pi/2, where the lateral terms sum to the joining flow.
TEST(JunctionLinks, TheAngleSplitsTheMomentum) {
  for (const Real angle : {0.0, std::acos(-1.0) / 2.0}) {
    TwoGrids t({0.5, 104.25}, {1.0, 100.0});
    Model& m = t.model;
    Real total = 0.0;
    for (int k = t.kt(1); k <= m.geomc.KB(4); ++k) {
      m.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME(k, 1) = (1.0 + 0.1 * k) * DLT;
      total += 1.0 + 0.1 * k;
      m.main.U(k, 4) = 0.2;
    }
    t.at_branch(2);
    m.global.SEGMENT_INDEX = 8;
    m.global.SEARCH_INDEX = 1;
    m.global.BRANCH_JUNCTION_ANGLE = angle;
    WATERBODY_LINK_HYDRO_1(m);
    Real along = 0.0, across = 0.0;
    for (int p = t.kt(2); p <= m.geomc.KB(8); ++p) {
      along += m.main.BRANCH_INFLOW_MOMENTUM(p, 8);
      across += m.main.LATERAL_INFLOW_MOMENTUM(p, 8);
    }
    if (angle == 0.0) {
      EXPECT_GT(along, 0.0);
      EXPECT_EQ(across, 0.0);
    } else {
      EXPECT_LT(along, 1e-15);
      EXPECT_NEAR(across, total, 1e-12);
    }
  }
}

// A layer of segment I within one layer q of the joining branch takes q's
// velocity with its share f of q's flow: |V(q) / area x Q(q) f| / DLX, the
// share counted once. Source layers of 1 m, receiving layers of 0.5 m:
// receiving layer 11 (105.25..105.75 m) lies in source layer 8 (105..106 m).
TEST(JunctionLinks, ALayerInsideOneJoiningLayerTakesItsShareOfTheFlowOnce) {
  TwoGrids t({1.0, 100.0}, {0.5, 104.25});
  Model& m = t.model;
  for (int k = t.kt(1); k <= m.geomc.KB(4); ++k) {
    m.tvdc.DOWNSTREAM_HEAD_LAYER_VOLUME(k, 1) = (1.0 + 0.1 * k) * DLT;
    m.main.U(k, 4) = 0.2;
  }
  t.at_branch(2);
  m.global.SEGMENT_INDEX = 8;
  m.global.SEARCH_INDEX = 1;
  m.global.BRANCH_JUNCTION_ANGLE = 0.0;
  WATERBODY_LINK_HYDRO_1(m);
  const Real velocity_area = 0.2 * 1.0 * 10.0;  // U x full face area of source layer 8
  const Real share = 0.5 / 1.0;                  // receiving height over source thickness
  const Real flow = (1.0 + 0.1 * 8) * share;
  const Real area = 0.5 * 10.0;  // full face area of receiving layer 11
  EXPECT_NEAR(m.main.BRANCH_INFLOW_MOMENTUM(11, 8), velocity_area / area * flow / DX, 1e-15);
}

}  // namespace
}  // namespace q5
