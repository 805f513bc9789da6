// The phosphorus and nitrogen budget on the set-up fixture (water body 1:
// branches 1 and 2, water body 2: branch 3): which constituents count in
// total phosphorus and nitrogen, every flow term against hand values, the
// sign rules of negative lateral flows, and the three switches.
#include <gtest/gtest.h>

#include "init/setup_fixture.hpp"
#include "kinetics/kinetics_work.hpp"
#include "kinetics/nutrient_budget.hpp"
#include "kinetics/nutrient_totals.hpp"
#include "kinetics/wqconstituents.hpp"

namespace q5 {
namespace {

constexpr Real DLT = 100.0;

struct Budget : ::testing::Test {
  Model model;
  KINETIC& kn = model.kinetic;
  void SetUp() override {
    testing::make_setup_model(model, {.tributaries = 2, .withdrawals = 1});
    KINETICS(model);
    auto& g = model.global;
    g.CONSTITUENTS_ON = true;
    g.DLT = DLT;
    for (int jb = 1; jb <= 3; ++jb) model.geomc.CUS(jb) = model.geomc.US(jb);
    model.geomc.WATER_BODY_SURFACE_LAYER(1) = model.geomc.WATER_BODY_SURFACE_LAYER(2) = 2;
    model.geomc.KB.fill(4);
    for (int j = 1; j <= 2; ++j) {
      kn.ALGAE_P_FRACTION(j) = 0.01 * j, kn.ALGAE_N_FRACTION(j) = 0.1 * j;
      model.zooplanktonc.ZOOPLANKTON_P_FRACTION(j) = 0.1 * j;
      model.zooplanktonc.ZOOPLANKTON_N_FRACTION(j) = 0.05;
    }
    // A negative lateral flow carries the cell as the constituent sources
    // take it (CONCENTRATION_NEW), the outlets the start of the step.
    kn.CONCENTRATION_NEW.fill(1.0);
    kn.CONCENTRATION_NONNEGATIVE.fill(7.0);
    kn.CONCENTRATION.fill(2.0);
    model.structures.CTR.fill(3.0);
    model.tvdc.CDT.fill(4.0);
    model.tvdc.PRECIPITATION_CONCENTRATION.fill(5.0);
    model.tvdc.CIN.fill(6.0);
    // Every bearer counts: the organic pools simulated, the groups active.
    for (const int pool : {g.LDOM_P_CONSTITUENT_INDEX, g.RDOM_P_CONSTITUENT_INDEX, g.LPOM_P_CONSTITUENT_INDEX,
                           g.RPOM_P_CONSTITUENT_INDEX, g.LDOM_N_CONSTITUENT_INDEX, g.RDOM_N_CONSTITUENT_INDEX,
                           g.LPOM_N_CONSTITUENT_INDEX, g.RPOM_N_CONSTITUENT_INDEX}) {
      model.namesc.CONSTITUENT_SWITCH(pool) = "      ON";
    }
    for (int j = 1; j <= 2; ++j) model.logicc.ALGAL_GROUP_ACTIVE(j) = model.logicc.CBOD_GROUP_ACTIVE(j) = true;
    model.logicc.ZOOPLANKTON_ACTIVE = true;
  }
  void at_branch(int jw, int jb) {
    auto& g = model.global;
    g.JW = jw, g.BRANCH_INDEX = jb, g.KT = 2;
    g.UPSTREAM_SEGMENT = model.geomc.CUS(jb), g.DOWNSTREAM_SEGMENT = model.geomc.DS(jb);
  }
  // Tributary slot jt of branch 1 at segment itr, layers top..bottom.
  void tributary(int jt, int itr, Real q, int top, int bottom, std::initializer_list<Real> fractions) {
    auto& st = model.structures;
    model.logicc.TRIBUTARIES_PRESENT = true;
    st.TRIBUTARY_COUNT_THIS_STEP = std::max(st.TRIBUTARY_COUNT_THIS_STEP, jt);
    st.TRIBUTARY_BRANCH(jt) = 1, st.ITR(jt) = itr, st.QTR(jt) = q;
    st.TRIBUTARY_TOP_LAYER(jt) = top, st.TRIBUTARY_BOTTOM_LAYER(jt) = bottom;
    int k = top;
    for (const Real f : fractions) st.TRIBUTARY_LAYER_FRACTION(k++, jt) = f;
  }
  static constexpr Real TP_OF_ONES = 5.0 + 0.03 + 0.3 + 2.0;  // 5 P constituents, contents of the groups, 2 CBOD-P
  static constexpr Real TN_OF_ONES = 6.0 + 0.3 + 0.1 + 2.0;
  // kg of total phosphorus and nitrogen carried by a flow q of uniform concentration c.
  static Real tp(Real q, Real c) { return DLT * q * c * TP_OF_ONES / 1000.0; }
  static Real tn(Real q, Real c) { return DLT * q * c * TN_OF_ONES / 1000.0; }
};

// Each constituent alone: what it adds to total phosphorus and nitrogen.
TEST_F(Budget, TotalsCountEveryPhosphorusAndNitrogenBearerOfAllGroupsOnce) {
  const auto& g = model.global;
  for (int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    SCOPED_TRACE(jc);
    Real p = 0.0, n = 0.0;
    for (const int c : {g.PO4_CONSTITUENT_INDEX, g.LDOM_P_CONSTITUENT_INDEX, g.RDOM_P_CONSTITUENT_INDEX,
                        g.LPOM_P_CONSTITUENT_INDEX, g.RPOM_P_CONSTITUENT_INDEX})
      if (jc == c) p = 1.0;
    for (const int c : {g.NH4_CONSTITUENT_INDEX, g.NO3_CONSTITUENT_INDEX, g.LDOM_N_CONSTITUENT_INDEX,
                        g.RDOM_N_CONSTITUENT_INDEX, g.LPOM_N_CONSTITUENT_INDEX, g.RPOM_N_CONSTITUENT_INDEX})
      if (jc == c) n = 1.0;
    for (int j = 1; j <= 2; ++j) {
      if (jc == g.ALGAE_CONSTITUENT_FIRST + j - 1) p = 0.01 * j, n = 0.1 * j;
      if (jc == g.ZOOPLANKTON_CONSTITUENT_FIRST + j - 1) p = 0.1 * j, n = 0.05;
      if (jc == g.CBOD_P_CONSTITUENT_INDEX(j)) p = 1.0;
      if (jc == g.CBOD_N_CONSTITUENT_INDEX(j)) n = 1.0;
    }
    const NutrientTotals t = nutrient_totals(model, 1, [jc](int c) { return c == jc ? 1.0 : 0.0; });
    EXPECT_DOUBLE_EQ(t.phosphorus, p);
    EXPECT_DOUBLE_EQ(t.nitrogen, n);
  }
}

// With the pools off the organic matter counts at the water body's fixed
// contents, each water body its own, as the inventory counts it.
TEST_F(Budget, OrganicMatterWithoutItsPoolsCountsAtTheWaterBodysFixedContents) {
  const auto& g = model.global;
  for (int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) model.namesc.CONSTITUENT_SWITCH(jc) = "     OFF";
  kn.ORGANIC_MATTER_P_FRACTION(1) = 0.005, kn.ORGANIC_MATTER_N_FRACTION(1) = 0.08;
  kn.ORGANIC_MATTER_P_FRACTION(2) = 0.002, kn.ORGANIC_MATTER_N_FRACTION(2) = 0.05;
  for (const int jc : {g.LDOM_CONSTITUENT_INDEX, g.RDOM_CONSTITUENT_INDEX, g.LPOM_CONSTITUENT_INDEX,
                       g.RPOM_CONSTITUENT_INDEX}) {
    SCOPED_TRACE(jc);
    const auto alone = [jc](int c) { return c == jc ? 2.0 : 0.0; };
    EXPECT_DOUBLE_EQ(nutrient_totals(model, 1, alone).phosphorus, 0.01);
    EXPECT_DOUBLE_EQ(nutrient_totals(model, 1, alone).nitrogen, 0.16);
    EXPECT_DOUBLE_EQ(nutrient_totals(model, 2, alone).phosphorus, 0.004);
    EXPECT_DOUBLE_EQ(nutrient_totals(model, 2, alone).nitrogen, 0.1);
  }
  // the pools, not simulated, count nothing
  const auto pools = [&](int c) { return c >= g.LDOM_P_CONSTITUENT_INDEX && c <= g.RPOM_N_CONSTITUENT_INDEX ? 1.0 : 0.0; };
  EXPECT_EQ(nutrient_totals(model, 1, pools).phosphorus, 0.0);
}

TEST_F(Budget, EveryFlowTermAgainstHandValues) {
  auto& l = model.logicc;
  auto& st = model.structures;
  auto& tv = model.tvdc;
  tributary(1, 3, 2.0, 2, 3, {0.25, 0.75});
  tributary(2, 1, -1.0, 2, 2, {1.0});  // placed at the current upstream segment
  l.DISTRIBUTED_TRIBUTARY_ON(1) = true;
  tv.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW(2) = 0.5;
  tv.SEGMENT_DISTRIBUTED_TRIBUTARY_FLOW(3) = -0.2;
  l.WITHDRAWALS_PRESENT = true;
  st.WITHDRAWAL_COUNT_THIS_STEP = 1;
  st.QWD(1) = 1.0, st.WITHDRAWAL_BRANCH(1) = 1, st.WITHDRAWAL_SEGMENT(1) = 4;
  st.WITHDRAWAL_ZONE_TOP(1) = 3, st.WITHDRAWAL_ZONE_BOTTOM(1) = 4;
  st.QSW(3, 1) = 0.4, st.QSW(4, 1) = 0.6;
  l.PRECIPITATION_ON(1) = true;
  for (int i = 2; i <= 5; ++i) tv.SEGMENT_PRECIPITATION_FLOW(i) = 0.01;
  l.UPSTREAM_INFLOW(1) = true;
  tv.QIN(1) = 3.0;
  tv.BRANCH_INFLOW_LAYER_FRACTION(2, 1) = 0.2, tv.BRANCH_INFLOW_LAYER_FRACTION(3, 1) = 0.3;
  tv.BRANCH_INFLOW_LAYER_FRACTION(4, 1) = 0.5;
  l.STRUCTURE_OUTFLOW_ON(1) = true;
  for (int k = 2; k <= 4; ++k) st.QOUT(k, 1) = 1.0;
  at_branch(1, 1);
  ACCUMULATE_NUTRIENT_BUDGET(model);

  EXPECT_NEAR(kn.TributaryTP(1), tp(2.0, 3.0), 1e-12);
  EXPECT_NEAR(kn.TributaryTN(1), tn(2.0, 3.0), 1e-12);
  EXPECT_NEAR(kn.DistributedTributaryTP(1), tp(0.5, 4.0), 1e-12);
  EXPECT_NEAR(kn.DistributedTributaryTN(1), tn(0.5, 4.0), 1e-12);
  EXPECT_NEAR(kn.WithdrawalTP(1), tp(1.0, 2.0), 1e-12);  // previous-level concentrations
  EXPECT_NEAR(kn.WithdrawalTN(1), tn(1.0, 2.0), 1e-12);
  EXPECT_NEAR(kn.PrecipitationTP(1), tp(0.04, 5.0), 1e-12);
  EXPECT_NEAR(kn.PrecipitationTN(1), tn(0.04, 5.0), 1e-12);
  EXPECT_NEAR(kn.InflowTP(1), tp(3.0, 6.0), 1e-12);
  EXPECT_NEAR(kn.InflowTN(1), tn(3.0, 6.0), 1e-12);
  // Negative tributary and distributed tributary (cell values, non-negative
  // copy) and the outlets (previous level), all as positive outflow.
  EXPECT_NEAR(kn.OutflowTP(1), tp(1.0, 1.0) + tp(0.2, 1.0) + tp(3.0, 2.0), 1e-12);
  EXPECT_NEAR(kn.OutflowTN(1), tn(1.0, 1.0) + tn(0.2, 1.0) + tn(3.0, 2.0), 1e-12);
  for (const auto* sum : {&kn.TributaryTP, &kn.OutflowTP, &kn.InflowTN, &kn.WithdrawalTN}) EXPECT_EQ((*sum)(2), 0.0);

  // A withdrawal from a cell holding negative phosphate takes that part off.
  const Real before = kn.WithdrawalTP(1);
  l.TRIBUTARIES_PRESENT = l.DISTRIBUTED_TRIBUTARY_ON(1) = l.PRECIPITATION_ON(1) = false;
  l.UPSTREAM_INFLOW(1) = l.STRUCTURE_OUTFLOW_ON(1) = false;
  kn.CONCENTRATION(3, 4, model.global.PO4_CONSTITUENT_INDEX) = -2.0;
  ACCUMULATE_NUTRIENT_BUDGET(model);
  EXPECT_NEAR(kn.WithdrawalTP(1) - before, tp(1.0, 2.0) - DLT * 0.4 * 4.0 / 1000.0, 1e-12);
}

TEST_F(Budget, NegativeTributaryRaisesOnlyTheOutflowOfItsWaterBody) {
  tributary(1, 4, -0.5, 2, 3, {0.5, 0.5});
  at_branch(1, 1);
  ACCUMULATE_NUTRIENT_BUDGET(model);
  EXPECT_NEAR(kn.OutflowTP(1), tp(0.5, 1.0), 1e-12);
  EXPECT_NEAR(kn.OutflowTN(1), tn(0.5, 1.0), 1e-12);
  for (const auto* sum : {&kn.TributaryTP, &kn.TributaryTN, &kn.DistributedTributaryTP, &kn.WithdrawalTP,
                          &kn.PrecipitationTP, &kn.InflowTP, &kn.InflowTN}) {
    EXPECT_EQ((*sum)(1), 0.0);
  }
  EXPECT_EQ(kn.OutflowTP(2), 0.0);
  EXPECT_EQ(kn.OutflowTN(2), 0.0);
}

TEST_F(Budget, AnUpstreamInflowThatContinuesAnotherBranchIsInternal) {
  model.logicc.UPSTREAM_INFLOW(2) = model.logicc.UPSTREAM_JOINS_BRANCH_END(2) = true;
  model.geomc.UPSTREAM_HEAD_BRANCH(2) = 1;  // in the same water body
  model.tvdc.QIN(2) = 3.0;
  model.tvdc.BRANCH_INFLOW_LAYER_FRACTION(2, 2) = 1.0;
  at_branch(1, 2);
  ACCUMULATE_NUTRIENT_BUDGET(model);
  EXPECT_EQ(kn.InflowTP(1), 0.0);
  EXPECT_EQ(kn.InflowTN(1), 0.0);
}

// The water-quality step keeps the budget only with the mass balance,
// contour output and derived constituents all on.
TEST_F(Budget, TheStepKeepsTheBudgetOnlyWithAllThreeSwitches) {
  auto& l = model.logicc;
  tributary(1, 3, 2.0, 2, 2, {1.0});
  l.KINETICS_UPDATE_DUE = false;
  kn.ACTIVE_CONSTITUENT_COUNT = 0;
  Logical* switches[] = {&l.MASS_BALANCE_ON(1), &l.CONTOUR_OUTPUT_ON(1), &l.DERIVED_CONSTITUENTS_ON};
  for (int off = 0; off < 3; ++off) {
    for (int s = 0; s < 3; ++s) *switches[s] = s != off;
    WQCONSTITUENTS(model);
    EXPECT_EQ(kn.TributaryTP(1), 0.0) << "switch " << off << " off";
  }
  for (Logical* s : switches) *s = true;
  WQCONSTITUENTS(model);
  WQCONSTITUENTS(model);
  EXPECT_NEAR(kn.TributaryTP(1), 2.0 * tp(2.0, 3.0), 1e-12);
}

}  // namespace
}  // namespace q5
