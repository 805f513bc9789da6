// The bed model in a whole run with water quality, the diagenesis and the
// bottom-layer windows: beds in two consolidation zones (one at a constant
// rate, one from its file) sink until water layers are added under them,
// the run ends normally, and every step's change of the water the branch
// holds equals its inflows less its outflows, the released pore water among
// them, as does the change of its volume budget.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/branch_water.hpp"
#include "driver/support/example_case.hpp"
#include "output/balances.hpp"
#include "output/outputa.hpp"
#include "sediment/typical_sediment.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr int kSegments = 16;

struct StepRecord {
  double volume_before = 0.0, volume_after = 0.0;
  double flows = 0.0;   // m3 in less m3 out over the step
  double budget = 0.0;  // VOLTBR after the step
  double pore_water = 0.0;
  int layers = 0;  // bottom layers of the branch's segments, summed
};

int bottom_layers(const Model& m) {
  int n = 0;
  for (int i = m.geomc.US(1); i <= m.geomc.DS(1); ++i) n += m.geomc.KB(i);
  return n;
}

TEST(TeskBedRun, SinkingBedsGetWaterLayersAndTheVolumeBalanceClosesEveryStep) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                                     {.segments = kSegments,
                                      .layers = 15,
                                      .oxygen_and_algae = true,
                                      .algal_groups = 1,
                                      .inorganic_nutrients = true,
                                      .wq_update_interval = 2,
                                      .extra_generics = 5,
                                      .carbonate_ph = true,
                                      .organic_matter = true});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 128.000");
  auto sediment = testing::typical_sediment(kSegments);
  // turbidity in generic constituent 5, the window constituent in 6
  const std::vector<std::pair<int, std::string>> bed = {
      {5, "5"},        {10, "6"},         {11, "T"},         {12, "0.5"},  {13, "2"},   {14, "3 7"},
      {15, "6 9"},     {16, "0 1"},       {17, "0.2 0"},     {18, "'zone1.npt' 'zone2.npt'"},
      {19, "5.0"},     {26, "2650"},      {27, "0"},         {28, "T"},    {31, "T"},   {32, "2"},
      {33, "122 125"}, {34, "124 127"},   {35, "5"},         {36, "0.5"},  {37, "T"},   {141, "1"},
      {142, "0"}};
  for (const auto& [record, text] : bed) sediment.set(record, text);
  sediment.write();
  std::ofstream("zone1.np") << "$ zone 1 (constant rate)\n$\n    day     rate\n";
  std::ofstream("zone2.np") << "$ zone 2 compaction (m/day)\nday     rate\n121.0   0.25\n130.0   0.15\n";

  std::vector<StepRecord> records;
  StepRecord current;
  StepCalls calls = landed_step_calls();
  const auto interpolate = calls.interpolate_boundary_data;
  calls.interpolate_boundary_data = [&](Model& m) {  // once per pass, at its head
    interpolate(m);
    current = StepRecord{};
    current.volume_before = testing::branch_volume(m, 1);
  };
  calls.balances = [&](Model& m) {  // after the accepted step's components, before the update
    current.flows = testing::branch_net_inflow(m, 1) * m.global.DLT;
    BALANCES(m);
    current.budget = m.main.VOLTBR(1);
    current.pore_water = m.teskvars.BRANCH_PORE_WATER_VOLUME(1);
  };
  calls.periodic_output = [&](Model& m) {  // after the update
    OUTPUTA(m);
    current.volume_after = testing::branch_volume(m, 1);
    current.layers = bottom_layers(m);
    records.push_back(current);
  };
  std::ostringstream console;
  ASSERT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_NE(console.str().find("Normal termination"), std::string::npos) << console.str();
  ASSERT_GT(records.size(), 100u);

  // Layers were added during the run, and their pore water released.
  EXPECT_GT(records.back().layers, records.front().layers);
  EXPECT_GT(records.back().pore_water, 0.0);
  std::string log = testing::read_text_file("TESKLogFile.opt");
  EXPECT_NE(log.find(" Layer added at Segment Number "), std::string::npos) << log;

  int releasing_steps = 0;
  for (std::size_t n = 0; n < records.size(); ++n) {
    const StepRecord& r = records[n];
    const double round_off = 1e-11 * r.volume_before;
    EXPECT_NEAR(r.volume_after - r.volume_before, r.flows, round_off) << "step " << n;
    if (n > 0) {
      EXPECT_NEAR(r.budget - records[n - 1].budget, r.flows, round_off) << "step " << n;
      if (r.pore_water > records[n - 1].pore_water) ++releasing_steps;
    }
  }
  EXPECT_GE(releasing_steps, 5);
  EXPECT_EQ(testing::read_text_file("q5.wrn").find("VOLUME ERROR"), std::string::npos);
}

}  // namespace
}  // namespace q5
