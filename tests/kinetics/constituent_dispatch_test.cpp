// The kinetics dispatch over constituent layouts, and the start-up refusal of
// the water-quality parts this build does not compute.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/run_stop.hpp"
#include "kinetics/constituent_kinetics_dispatch.hpp"
#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"

namespace q5 {
namespace {

using Op = KineticOperation;

struct Groups {
  int generic = 0, solids = 0, algae = 0, cbod = 0, zooplankton = 0;
};

std::unique_ptr<Model> laid_out(const Groups& groups) {
  auto model = std::make_unique<Model>();
  auto& g = model->global;
  g.WATER_BODY_COUNT = 1;
  g.BRANCH_COUNT = 1;
  g.SEGMENT_COUNT = 4;
  g.LAYER_COUNT = 4;
  g.STRUCTURE_COUNT = 1;
  g.DATE_LIST_CAPACITY = 1;
  g.GENERIC_CONSTITUENT_COUNT = groups.generic;
  g.SUSPENDED_SOLIDS_COUNT = groups.solids;
  g.ALGAL_GROUP_COUNT = groups.algae;
  g.CBOD_GROUP_COUNT = groups.cbod;
  g.ZOOPLANKTON_GROUP_COUNT = groups.zooplankton;
  lay_out_constituents(*model);
  create_shared_arrays(*model);
  return model;
}

// The calls of constituent c as (operation, group) pairs.
std::vector<std::pair<Op, int>> calls_of(const Model& model, int c) {
  const KineticCalls calls = constituent_kinetic_calls(model, c);
  std::vector<std::pair<Op, int>> out;
  for (int j = 0; j < calls.count; ++j) out.emplace_back(calls.call[j].operation, calls.call[j].group);
  return out;
}

using Calls = std::vector<std::pair<Op, int>>;

TEST(KineticsDispatch, WithoutGroupsEverySingleConstituentCallsItsOwnKinetics) {
  const auto model = laid_out({});
  const auto& g = model->global;
  const std::pair<int, Op> rows[] = {
      {g.PO4_CONSTITUENT_INDEX, Op::PHOSPHATE_KINETICS},
      {g.NH4_CONSTITUENT_INDEX, Op::AMMONIUM_KINETICS},
      {g.NO3_CONSTITUENT_INDEX, Op::NITRATE_KINETICS},
      {g.DSI_CONSTITUENT_INDEX, Op::DISSOLVED_SILICA_KINETICS},
      {g.PBSI_CONSTITUENT_INDEX, Op::PARTICULATE_SILICA_KINETICS},
      {g.FE_CONSTITUENT_INDEX, Op::IRON_KINETICS},
      {g.LDOM_CONSTITUENT_INDEX, Op::LDOM_KINETICS},
      {g.RDOM_CONSTITUENT_INDEX, Op::RDOM_KINETICS},
      {g.LPOM_CONSTITUENT_INDEX, Op::LPOM_KINETICS},
      {g.RPOM_CONSTITUENT_INDEX, Op::RPOM_KINETICS},
      {g.DO_CONSTITUENT_INDEX, Op::DISSOLVED_OXYGEN_KINETICS},
      {g.LDOM_P_CONSTITUENT_INDEX, Op::LDOM_P_KINETICS},
      {g.RDOM_P_CONSTITUENT_INDEX, Op::RDOM_P_KINETICS},
      {g.LPOM_P_CONSTITUENT_INDEX, Op::LPOM_P_KINETICS},
      {g.RPOM_P_CONSTITUENT_INDEX, Op::RPOM_P_KINETICS},
      {g.LDOM_N_CONSTITUENT_INDEX, Op::LDOM_N_KINETICS},
      {g.RDOM_N_CONSTITUENT_INDEX, Op::RDOM_N_KINETICS},
      {g.LPOM_N_CONSTITUENT_INDEX, Op::LPOM_N_KINETICS},
      {g.RPOM_N_CONSTITUENT_INDEX, Op::RPOM_N_KINETICS},
      {g.ALK_CONSTITUENT_INDEX, Op::ALKALINITY_KINETICS},
  };
  for (const auto& [c, op] : rows) EXPECT_EQ(calls_of(*model, c), (Calls{{op, 0}})) << "constituent " << c;
  // Dissolved solids travel conservatively; inorganic carbon reacts in the pH step.
  EXPECT_TRUE(calls_of(*model, 1).empty());
  EXPECT_TRUE(calls_of(*model, g.TIC_CONSTITUENT_INDEX).empty());
  // Every constituent number of the layout calls at most one operation.
  for (int c = 1; c <= g.CONSTITUENT_COUNT; ++c) EXPECT_LE(calls_of(*model, c).size(), 1u) << c;
}

TEST(KineticsDispatch, GroupBlocksPassTheGroupNumber) {
  const auto model = laid_out({.generic = 2, .solids = 2, .algae = 2, .cbod = 2, .zooplankton = 3});
  const auto& g = model->global;
  auto& logicc = model->logicc;
  EXPECT_EQ(calls_of(*model, g.GENERIC_CONSTITUENT_FIRST + 1), (Calls{{Op::GENERIC_CONSTITUENT_KINETICS, 2}}));
  EXPECT_EQ(calls_of(*model, g.SUSPENDED_SOLIDS_CONSTITUENT_FIRST), (Calls{{Op::SUSPENDED_SOLIDS_KINETICS, 1}}));
  // Algae only of a group that is simulated.
  logicc.ALGAL_GROUP_ACTIVE(1) = false;
  logicc.ALGAL_GROUP_ACTIVE(2) = true;
  EXPECT_TRUE(calls_of(*model, g.ALGAE_CONSTITUENT_FIRST).empty());
  EXPECT_EQ(calls_of(*model, g.ALGAE_CONSTITUENT_FIRST + 1), (Calls{{Op::ALGAE_KINETICS, 2}}));
  // CBOD group 1 is off while its phosphorus and nitrogen are on: no kinetics
  // for any of its three; group 2 with all three on calls all three.
  logicc.CBOD_GROUP_ACTIVE(1) = false;
  logicc.CBOD_P_GROUP_ACTIVE(1) = logicc.CBOD_N_GROUP_ACTIVE(1) = true;
  logicc.CBOD_GROUP_ACTIVE(2) = logicc.CBOD_P_GROUP_ACTIVE(2) = logicc.CBOD_N_GROUP_ACTIVE(2) = true;
  for (const int c : {g.CBOD_CONSTITUENT_INDEX(1), g.CBOD_P_CONSTITUENT_INDEX(1), g.CBOD_N_CONSTITUENT_INDEX(1)}) {
    EXPECT_TRUE(calls_of(*model, c).empty()) << c;
  }
  EXPECT_EQ(calls_of(*model, g.CBOD_CONSTITUENT_INDEX(2)), (Calls{{Op::CBOD_KINETICS, 2}}));
  EXPECT_EQ(calls_of(*model, g.CBOD_P_CONSTITUENT_INDEX(2)), (Calls{{Op::CBOD_P_KINETICS, 2}}));
  EXPECT_EQ(calls_of(*model, g.CBOD_N_CONSTITUENT_INDEX(2)), (Calls{{Op::CBOD_N_KINETICS, 2}}));
  // CBOD phosphorus of an active group whose own switch is off.
  logicc.CBOD_P_GROUP_ACTIVE(2) = false;
  EXPECT_TRUE(calls_of(*model, g.CBOD_P_CONSTITUENT_INDEX(2)).empty());
  // Zooplankton: one call per active zooplankton constituent, which treats every group.
  logicc.ZOOPLANKTON_ACTIVE = true;
  for (int c = g.ZOOPLANKTON_CONSTITUENT_FIRST; c <= g.ZOOPLANKTON_CONSTITUENT_LAST; ++c) {
    EXPECT_EQ(calls_of(*model, c), (Calls{{Op::ZOOPLANKTON_KINETICS, 0}})) << c;
  }
  EXPECT_EQ(g.ZOOPLANKTON_CONSTITUENT_LAST - g.ZOOPLANKTON_CONSTITUENT_FIRST + 1, 3);
  logicc.ZOOPLANKTON_ACTIVE = false;
  EXPECT_TRUE(calls_of(*model, g.ZOOPLANKTON_CONSTITUENT_FIRST).empty());
}

}  // namespace
}  // namespace q5
