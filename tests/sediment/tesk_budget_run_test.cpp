// Constituent budgets of a whole run with everything that exchanges with the
// water on: the diagenesis and its bubbles (exchanging gas with the water),
// the bed model (its settling onto the bed; its zones do not compact) and a
// dense stand of plants narrowing the grid at every step. Every step the water's content of a conservative tracer and of
// methane equals its start plus the integrated sources the step booked, and
// the methane the bubbles hold changes only by what forms in the beds, what
// they give the water and what they send to the air. A transfer coefficient
// of 0 against 0.01 changes the water's methane, and the tracer the beds
// gain is what the water loses against a run in which nothing settles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/example_case.hpp"
#include "output/balances.hpp"
#include "sediment/typical_sediment.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr int kSegments = 16;
constexpr int kTracer = 2;   // generic constituent 1, settling onto the beds
constexpr int kMethane = 5;  // the sediment's links: sulfide 4, methane 5, sulfate 6
constexpr int kMethaneGas = 2;

// Methane in the bubble groups of the grid (g), slot by slot.
std::vector<Real> bubble_methane(const Model& m) {
  const auto& t = m.teskvars;
  std::vector<Real> mass;
  for (int i = 1; i <= m.global.SEGMENT_COUNT; ++i) {
    for (int j = 1; j <= t.BUBBLE_GROUP_COUNT; ++j) {
      const Real r = t.BUBBLE_GROUP_RADIUS(i, j);
      const bool active = t.BUBBLE_GROUP_ACTIVE(i, j) == 1;
      mass.push_back(active ? t.BUBBLE_GROUP_GAS_CONCENTRATION(i, j, kMethaneGas) * t.BUBBLE_GROUP_BUBBLE_COUNT(i, j) *
                                  r * r * r * 3.14
                            : 0.0);
    }
  }
  return mass;
}

struct Budget {
  int steps = 0;
  Real worst_tracer = 0.0;   // a step's change of content less what it booked, over the content
  Real worst_methane = 0.0;  // the same for the water's methane (over 1 g at least)
  Real worst_bubbles = 0.0;  // bubbles' change less exchange and release, steps without a new group (g)
  Real bubble_turnover = 0.0;  // methane the bubbles gave the water and the air over the run (g)
  Real methane_end = 0.0;      // the water's methane at the end (g)
  Real bed_rise = 0.0;  // settling onto the beds over the run, m summed over the segments
  Real bed_gain = 0.0;  // the tracer the beds gained over the run (g)
  Real tracer_end = 0.0;  // the water's tracer at the end (g)
  Real worst_volume = 0.0;  // the volume balance's temporal less spatial change, over the water's volume
  bool narrowed = false;
};

// `settling_velocity` (m/day) of the tracer onto the beds.
Budget run_budget_case(const std::string& transfer_coefficient, const std::string& settling_velocity = "1e-5") {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                                     {.segments = kSegments,
                                      .layers = 15,
                                      .oxygen_and_algae = true,
                                      .algal_groups = 1,
                                      .inorganic_nutrients = true,
                                      .tracer_and_dissolved_gas = true,
                                      .extra_generics = 5,
                                      .carbonate_ph = true,
                                      .organic_matter = true,
                                      .macrophytes = true});
  testing::replace_once("q5_con.npt", "HEAD    #169 line 2 of 2\n           0.100",
                        "HEAD    #169 line 2 of 2\n        3000.000");  // a dense stand
  auto sediment = testing::typical_sediment(kSegments);
  // Sulfide, methane and sulfate in generic constituents 3-5 (constituents
  // 4-6), turbidity in 8; the tracer settles onto the beds; two
  // consolidation zones at rest (their file names read in 8 columns); the
  // bubbles' exchange with the water.
  const std::vector<std::pair<int, std::string>> bed = {
      {2, "4"},      {3, "5"},         {4, "6"},        {5, "8"},     {10, "2"},    {11, "T"},   {12, "0.5"}, {13, "2"},
      {14, "3 7"},   {15, "6 9"},      {16, "0 0"},     {17, "0 0"}, {18, "'zone1.npt' 'zone2.npt'"},
      {19, "5.0"},   {26, "2650"},     {27, settling_velocity},    {28, "T"},    {31, "F"},   {37, "F"},
      {138, transfer_coefficient}};
  for (const auto& [record, text] : bed) sediment.set(record, text);
  sediment.write();
  std::ofstream("zone1.np") << "$ zone 1 (constant rate)\n$\n    day     rate\n";
  std::ofstream("zone2.np") << "$ zone 2 (constant rate)\n$\n    day     rate\n";

  Budget b;
  std::vector<Real> bubbles_before;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&, water_quality = calls.water_quality](Model& m) {
    bubbles_before = bubble_methane(m);
    water_quality(m);
    const auto& t = m.teskvars;
    const std::vector<Real> after = bubble_methane(m);
    Real change = 0.0;
    bool formed = false;
    for (std::size_t n = 0; n < after.size(); ++n) {
      change += after[n] - bubbles_before[n];
      formed = formed || (bubbles_before[n] == 0.0 && after[n] > 0.0);
    }
    Real exchanged = 0.0, released = 0.0;
    for (int i = 1; i <= m.global.SEGMENT_COUNT; ++i) {
      released += t.BUBBLE_GAS_RELEASE_RATE(i, kMethaneGas) * m.global.DLT;
      for (int k = 1; k <= m.global.LAYER_COUNT; ++k) {
        exchanged += t.BUBBLE_WATER_EXCHANGE_RATE(k, i, kMethaneGas) * m.global.DLT;
      }
    }
    b.bubble_turnover += std::abs(exchanged) + released;
    const Real scale = std::max({1e-12, std::abs(change), exchanged + released});
    if (!formed) b.worst_bubbles = std::max(b.worst_bubbles, std::abs(change + exchanged + released) / scale);
    for (int i = 1; i <= m.global.SEGMENT_COUNT; ++i) {
      for (int k = m.geomc.KTI(i); k <= m.geomc.KB(i); ++k) {
        b.narrowed = b.narrowed || m.geomc.LAYER_WIDTH(k, i) < m.porosityc.INITIAL_LAYER_WIDTH(k, i);
      }
    }
  };
  Real tracer_before = 0.0, methane_before = 0.0;  // content less booked, after the step before
  calls.balances = [&](Model& m) {
    BALANCES(m);
    const auto& kin = m.kinetic;
    const Real tracer = kin.CMBRS(kTracer, 1) - kin.CMBRT(kTracer, 1);
    const Real methane = kin.CMBRS(kMethane, 1) - kin.CMBRT(kMethane, 1);
    b.worst_tracer = std::max(b.worst_tracer, std::abs(tracer - tracer_before) / kin.CMBRS(kTracer, 1));
    b.worst_methane =
        std::max(b.worst_methane, std::abs(methane - methane_before) / std::max(1.0, kin.CMBRS(kMethane, 1)));
    tracer_before = tracer;
    methane_before = methane;
    b.methane_end = kin.CMBRS(kMethane, 1);
    b.tracer_end = kin.CMBRS(kTracer, 1);
    Real volume = 0.0;
    for (int i = m.geomc.CUS(1); i <= m.geomc.DS(1); ++i) {
      for (int k = m.geomc.WATER_BODY_SURFACE_LAYER(1); k <= m.geomc.KB(i); ++k) volume += m.geomc.CELL_VOLUME(k, i);
    }
    b.worst_volume = std::max(b.worst_volume, std::abs(m.main.VOLTR(1) - m.main.VOLSR(1)) / volume);
    b.bed_rise = b.bed_gain = 0.0;
    const auto& t = m.teskvars;
    for (int i = m.geomc.CUS(1); i <= m.geomc.DS(1); ++i) {
      // the zones do not compact and no layer is added: the bed rises by
      // what settles, at the solids' density (g/m3)
      b.bed_rise += t.BOTTOM_LAYER_BED_CHANGE(i);
      b.bed_gain += t.BOTTOM_LAYER_BED_CHANGE(i) * t.SEDIMENT_DENSITY * 1000.0 * t.SEDIMENT_BED_WIDTH(i) * m.geomc.DLX(i);
    }
    ++b.steps;
  };
  std::ostringstream console;
  // The water the narrowing takes at every step is booked by the volume
  // balance, which closes over the month: the run ends normally.
  EXPECT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_TRUE(!std::filesystem::exists("q5.err") || std::filesystem::file_size("q5.err") == 0);
  return b;
}

TEST(TeskBudgetRun, TracerAndMethaneCloseEveryStepWithBubblesBedAndPlants) {
  const Budget b = run_budget_case("0.01");
  ASSERT_GT(b.steps, 50);
  EXPECT_TRUE(b.narrowed);
  EXPECT_GT(b.bed_rise, 0.0);
  EXPECT_GT(b.bubble_turnover, 0.0);
  EXPECT_LT(b.worst_tracer, 1e-10);
  EXPECT_LT(b.worst_methane, 1e-10);
  EXPECT_LT(b.worst_bubbles, 1e-9);
  EXPECT_LT(b.worst_volume, 1e-12) << b.worst_volume;
  // Without the exchange the water keeps less of the beds' methane.
  const Budget without = run_budget_case("0");
  EXPECT_LT(without.worst_methane, 1e-10);
  EXPECT_NE(without.methane_end, b.methane_end);
  // Nothing settling, the water keeps more tracer, though no more than the
  // beds would have gained: its outflow then carries more away.
  const Budget unsettled = run_budget_case("0.01", "0");
  EXPECT_EQ(unsettled.bed_gain, 0.0);
  const Real kept = unsettled.tracer_end - b.tracer_end;
  EXPECT_GT(kept, 0.0);
  EXPECT_LE(kept, b.bed_gain * (1.0 + 1e-9));
}

}  // namespace
}  // namespace q5
