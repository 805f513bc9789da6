// The phosphorus and nitrogen budget of the mass-balance file with the
// sediment diagenesis on: a generated reservoir of still water whose algae
// and organic matter settle onto beds that take up and release phosphate,
// ammonium and nitrate. The water's phosphorus and nitrogen change, step by
// step and from the first row of "massbal.opt" to its last, by what the
// columns book: the loads, the sediment release and, less, the flux to the
// sediments, which holds what settles and the diagenesis' net exchange with
// the water. The water is counted at the end of the step, as the loads are
// booked. What no column holds is switched off: the decay of the bank cells'
// first-order sediment and the zero-order sediment demand (whose release is
// booked only at the kinetic-flux output), the water's denitrification and
// the banks' nitrate uptake, and evaporation. The budget then closes to
// round-off, against the 1.7 kg of phosphorus and 112 kg of nitrogen of the
// exchange that no column held, and the 3.4 g and 0.44 kg left while the
// water was counted from the derived totals, a step behind the loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/step_calls.hpp"
#include "driver/support/example_case.hpp"
#include "output/balances.hpp"
#include "output/water_nutrients.hpp"
#include "sediment/typical_sediment.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr int kSegments = 16;

// The sediment card's line: decay rate (field 4) 0 and no decay-rate update
// (field 9).
void without_sediment_decay() {
  std::string text = testing::read_text_file("q5_con.npt");
  const std::string heading = "HEAD    #197 line 2 of 2\n";
  const std::size_t card = text.find(heading);
  ASSERT_NE(card, std::string::npos);
  const std::size_t line = card + heading.size();
  const auto field = [&](int f) { return line + 8 * static_cast<std::size_t>(f); };
  ASSERT_EQ(text.substr(field(1), 8), "      ON");
  text.replace(field(4), 8, "   0.000");
  text.replace(field(9), 8, "     OFF");
  std::ofstream("q5_con.npt", std::ios::binary | std::ios::trunc) << text;
}

// No zero-order sediment oxygen demand (card #199: its release would be
// booked only at the kinetic-flux output), and still water: no inflow and no
// outflow through the dam.
void without_sediment_demand_and_flows() {
  std::string text = testing::read_text_file("q5_con.npt");
  const std::string heading = "HEAD    #199 line 2 of 2\n";
  const std::size_t card = text.find(heading);
  ASSERT_NE(card, std::string::npos);
  for (std::size_t at = text.find("0.5000", card); at < text.find("HEAD    #200", card); at = text.find("0.5000", at)) {
    text.replace(at, 6, "0.0000");
  }
  std::ofstream("q5_con.npt", std::ios::binary | std::ios::trunc) << text;
  // Nor the water's denitrification and the bank sediment's nitrate uptake
  // (card #186), nitrogen that leaves the water in no column.
  const std::string nitrate = "HEAD    #186 line 2 of 2\n          0.0300  0.0010  0.3700\n";
  ASSERT_NE(text.find(nitrate), std::string::npos);
  text.replace(text.find(nitrate), nitrate.size(), "HEAD    #186 line 2 of 2\n          0.0000  0.0000  0.0000\n");
  std::ofstream("q5_con.npt", std::ios::binary | std::ios::trunc) << text;
  for (const char* name : {"inflow_branch_1.npt", "outflow_branch_1.npt"}) {
    std::istringstream in(testing::read_text_file(name));
    std::string still;
    int n = 0;
    for (std::string line; std::getline(in, line); ++n) still += (n < 3 ? line : line.substr(0, 8) + "    0.00") + "\n";
    std::ofstream(name, std::ios::binary | std::ios::trunc) << still;
  }
}

// Phosphorus and nitrogen of water body 1's water (kg), counted as the
// inventory counts them, and less what its columns have booked since the start.
struct Unbooked {
  Real p = 0.0, n = 0.0;
};

Unbooked unbooked(const Model& m) {
  const auto& kn = m.kinetic;
  const auto& geomc = m.geomc;
  Unbooked b;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(1); jb <= geomc.WATER_BODY_LAST_BRANCH(1); ++jb) {
    for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      for (Int k = kt; k <= geomc.KB(i); ++k) {
        const CellNutrients x = water_nutrients(m, 1, k, i);
        b.p += x.phosphorus * geomc.CELL_VOLUME(k, i) / 1000.0;
        b.n += x.nitrogen * geomc.CELL_VOLUME(k, i) / 1000.0;
      }
    }
  }
  b.p -= kn.TributaryTP(1) + kn.DistributedTributaryTP(1) + kn.PrecipitationTP(1) + kn.InflowTP(1) - kn.OutflowTP(1) -
         kn.WithdrawalTP(1) + kn.SED_SOD_P_RELEASE(1) - kn.PFluxtoSediments(1);
  b.n -= kn.TributaryTN(1) + kn.DistributedTributaryTN(1) + kn.PrecipitationTN(1) + kn.InflowTN(1) - kn.OutflowTN(1) -
         kn.WithdrawalTN(1) + kn.SED_SOD_N_RELEASE(1) - kn.NFluxtoSediments(1);
  return b;
}

TEST(DiagenesisMassBalanceRun, TheWatersPhosphorusAndNitrogenChangeByWhatTheColumnsBook) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                                     {.segments = kSegments,
                                      .layers = 15,
                                      .oxygen_and_algae = true,
                                      .algal_groups = 1,
                                      .sediment = true,
                                      .inorganic_nutrients = true,
                                      .extra_generics = 3,
                                      .carbonate_ph = true,
                                      .organic_matter = true});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 124.000");
  testing::replace_once("q5_con.npt", "body 1       OFF       1     OFF", "body 1        ON       1     OFF");  // contours
  // No evaporation: the transport of the evaporating surface cells leaves
  // 1e-7 of the water's nutrients over the run that no flux of the books is
  // for (1.2 g of nitrogen and 0.08 g of phosphorus here).
  testing::replace_once("q5_con.npt", "body 1        ON      ON      ON     OFF      ON     OFF",
                        "body 1        ON      ON      ON     OFF     OFF     OFF");
  ASSERT_NO_FATAL_FAILURE(without_sediment_decay());
  ASSERT_NO_FATAL_FAILURE(without_sediment_demand_and_flows());
  testing::typical_sediment(kSegments).write();  // sulfide, methane and sulfate in generic constituents 2-4

  // At every step and over the run the water's content changes by what was
  // booked, to round-off (the unbooked rest wanders within 1.5e-10 of the
  // content over the run, up and down, and ends anywhere in that range;
  // without the diagenesis' exchange in the flux to the sediments up to 0.5
  // kg of nitrogen a step were left unbooked).
  Real worst_p = 0.0, worst_n = 0.0;
  Unbooked first, last;
  int steps = 0;
  StepCalls calls = landed_step_calls();
  calls.balances = [&](Model& m) {
    BALANCES(m);
    const Unbooked b = unbooked(m);
    if (steps > 0) {
      worst_p = std::max(worst_p, std::abs(b.p - last.p));
      worst_n = std::max(worst_n, std::abs(b.n - last.n));
    } else {
      first = b;
    }
    last = b;
    ++steps;
  };
  std::ostringstream console;
  ASSERT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_GT(steps, 100);
  EXPECT_LT(worst_p, 5e-7) << worst_p;  // kg
  EXPECT_LT(worst_n, 5e-6) << worst_n;
  EXPECT_LT(std::abs(last.p - first.p), 5e-7) << last.p - first.p;
  EXPECT_LT(std::abs(last.n - first.n), 5e-6) << last.n - first.n;

  // The rows of "massbal.opt" close in the same way: from the first row to
  // the last, the water's change against the booked columns.
  std::istringstream rows(testing::read_text_file("massbal.opt"));
  std::string line;
  std::getline(rows, line);
  std::vector<std::vector<Real>> values;
  for (; std::getline(rows, line);) {
    std::vector<Real> v;
    for (const auto& field : testing::comma_fields(line)) {
      if (!field.empty() && field.find_first_not_of(' ') != std::string::npos) v.push_back(std::stod(field));
    }
    ASSERT_GE(v.size(), 24u) << line;
    values.push_back(v);
  }
  ASSERT_GE(values.size(), 3u);
  // Columns (from 0): 2 TP-Waterbody, 5-10 the phosphorus loads, 11 the
  // release, 12 the flux to the sediments; 13 TN-Waterbody, 16-21, 22, 23.
  const auto left = [&](const std::vector<Real>& a, const std::vector<Real>& b, int water) {
    const auto loads = [water](const std::vector<Real>& v) {
      // Tributary + distributed tributary + precipitation + inflow - outflow
      // - withdrawal + release - flux to the sediments.
      return v[water + 4] + v[water + 5] + v[water + 7] + v[water + 8] - v[water + 3] - v[water + 6] + v[water + 9] -
             v[water + 10];
    };
    return (b[water] - a[water]) - (loads(b) - loads(a));
  };
  // What is left is within the rows' eight printed digits (0.005 g of
  // phosphorus and 0.2 g of nitrogen here; 3.4 g and 0.44 kg while the water
  // was counted a step behind the loads).
  const Real p_left = left(values.front(), values.back(), 2), n_left = left(values.front(), values.back(), 13);
  EXPECT_LT(std::abs(p_left), 1.5e-7 * values.back()[2]) << p_left;
  EXPECT_LT(std::abs(n_left), 1.5e-7 * values.back()[13]) << n_left;
  EXPECT_GT(std::abs(values.back()[12] - values.front()[12]), 1.0);  // kilograms exchanged
}

}  // namespace
}  // namespace q5
