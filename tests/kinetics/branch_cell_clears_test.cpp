// The clears before a kinetics pass: only the cells the pass does not visit
// (above the surface layer, below the bed, a dry segment) are cleared when the
// pass writes the rest; and, through the oxygen and phosphate passes, a slot
// holding values of an earlier step ends with 0 wherever the pass writes
// nothing, exactly as if the whole branch had been cleared first.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "kinetics/branch_cell_clears.hpp"
#include "kinetics/dissolved_oxygen_kinetics.hpp"
#include "kinetics/kinetic_rates.hpp"
#include "kinetics/kinetics_branch_fixture.hpp"
#include "kinetics/phosphate_kinetics.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"

namespace q5 {
namespace {

constexpr Real STALE = 7.0;  // left in a slot by an earlier step

bool visited(const Model& model, int k, int i) {
  const int kt = model.global.KT;
  return model.geomc.KB(i) >= kt && kt <= k && k <= model.geomc.KB(i);
}

TEST(BranchCellClears, EachClearLeavesWhatItShould) {
  Model model;
  testing::make_kinetics_branch(model);
  const auto& g = model.global;
  auto& slot = model.kinetic.DO_ALGAL_PRODUCTION_FLUX;
  const int outside = g.DOWNSTREAM_SEGMENT + 1;  // not in the branch's range
  for (const bool visited_written : {true, false}) {
    SCOPED_TRACE(visited_written ? "unvisited cells" : "every cell");
    slot.fill(STALE);
    clear_before_pass(model, slot, visited_written);
    for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
      for (int k = 1; k <= g.LAYER_COUNT; ++k) {
        const Real expected = visited_written && visited(model, k, i) ? STALE : 0.0;
        EXPECT_EQ(slot(k, i), expected) << "k " << k << " i " << i;
      }
    }
    for (int k = 1; k <= g.LAYER_COUNT; ++k) EXPECT_EQ(slot(k, outside), STALE);
  }
}

// Every slot of the table holds STALE everywhere before the pass; after it,
// a cell the pass does not visit holds 0, a visited cell holds what the pass
// wrote (not STALE, the fixture's rates being non-zero there or cleared).
TEST(BranchCellClears, PassesLeaveNoValueOfAnEarlierStep) {
  Model model;
  testing::make_kinetics_branch(model);
  const auto& g = model.global;
  auto& kn = model.kinetic;
  TEMPERATURE_RATE_MULTIPLIERS(model);
  KINETIC_RATES(model);
  struct Pass {
    const char* name;
    void (*run)(Model&);
    std::vector<Span<Real, 2>*> slots;
  };
  const Pass passes[] = {
      {"oxygen", DISSOLVED_OXYGEN_KINETICS,
       {&kn.DO_ALGAL_PRODUCTION_FLUX, &kn.DO_ALGAL_RESPIRATION_FLUX, &kn.DO_EPIPHYTON_PRODUCTION_FLUX,
        &kn.DO_EPIPHYTON_RESPIRATION_FLUX, &kn.DO_CBOD_UPTAKE_FLUX, &kn.DO_MACROPHYTE_PRODUCTION_FLUX,
        &kn.DO_MACROPHYTE_RESPIRATION_FLUX, &model.zooplanktonc.DO_ZOOPLANKTON_SINK, &kn.DO_H2S_DECAY_FLUX,
        &kn.DO_CH4_DECAY_FLUX, &kn.DO_FE_II_OXIDATION_FLUX, &kn.DO_MN_II_OXIDATION_FLUX}},
      {"phosphate", PHOSPHATE_KINETICS,
       {&kn.PO4_ALGAL_RESPIRATION_FLUX, &kn.PO4_ALGAL_GROWTH_FLUX, &kn.PO4_EPIPHYTON_RESPIRATION_FLUX,
        &kn.PO4_EPIPHYTON_GROWTH_FLUX}},
  };
  for (const Pass& pass : passes) {
    SCOPED_TRACE(pass.name);
    for (Span<Real, 2>* slot : pass.slots) slot->fill(STALE);
    pass.run(model);
    for (std::size_t n = 0; n < pass.slots.size(); ++n) {
      const Span<Real, 2>& slot = *pass.slots[n];
      for (int i = g.UPSTREAM_SEGMENT; i <= g.DOWNSTREAM_SEGMENT; ++i) {
        for (int k = 1; k <= g.LAYER_COUNT; ++k) {
          if (visited(model, k, i)) {
            EXPECT_NE(slot(k, i), STALE) << "slot " << n << " k " << k << " i " << i;
          } else {
            EXPECT_EQ(slot(k, i), 0.0) << "slot " << n << " k " << k << " i " << i;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace q5
