// The phosphorus and nitrogen settled into the first-order sediment, as the
// mass balance counts them, against what the sediment of the cells gained:
// a generated reservoir with one settling algal group and the first-order
// sediment, whose decay, burial and exchange down the slope are off, so
// that settling is all that fills it. At every step the cumulative flux to
// the sediment grows by the gain of the sediment's content over the cells of
// the water body (concentration change x cell volume), and the
// "massbal.opt" rows print it with the sediment's inventory.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/step_calls.hpp"
#include "driver/support/example_case.hpp"
#include "kinetics/wqconstituents.hpp"
#include "output/balances.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// The sediment card's line: decay rate (field 4) 0 and no decay-rate update
// (field 9); exchange down the slope (5) and burial (8) are 0 already.
void without_sediment_decay() {
  std::string text = testing::read_text_file("q5_con.npt");
  const std::string heading = "HEAD    #197 line 2 of 2\n";
  const std::size_t card = text.find(heading);
  ASSERT_NE(card, std::string::npos);
  const std::size_t line = card + heading.size();
  const auto field = [&](int f) { return line + 8 * static_cast<std::size_t>(f); };
  ASSERT_EQ(text.substr(field(1), 8), "      ON");  // computed
  ASSERT_EQ(std::stod(text.substr(field(5), 8)), 0.0);  // down the slope
  ASSERT_EQ(std::stod(text.substr(field(8), 8)), 0.0);  // burial
  text.replace(field(4), 8, "   0.000");
  text.replace(field(9), 8, "     OFF");
  std::ofstream("q5_con.npt", std::ios::binary | std::ios::trunc) << text;
}

// The values of a cell field, kept to compare with later ones.
struct CellCopy {
  std::vector<Real> values;
  Int layers = 0;
  void take(const Model& m, const Array<Real, 2>& field) {
    layers = m.global.LAYER_COUNT;
    values.assign(static_cast<std::size_t>(layers * m.global.SEGMENT_COUNT), 0.0);
    for (Int i = 1; i <= m.global.SEGMENT_COUNT; ++i) {
      for (Int k = 1; k <= layers; ++k) values[index(k, i)] = field(k, i);
    }
  }
  std::size_t index(Int k, Int i) const { return static_cast<std::size_t>((i - 1) * layers + (k - 1)); }
};

// What a sediment field gained since `before` over the cells of water body
// 1, each change times the cell's volume (kg).
Real gain(const Model& m, const Array<Real, 2>& field, const CellCopy& before) {
  const auto& geomc = m.geomc;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
  Real sum = 0.0;
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(1); jb <= geomc.WATER_BODY_LAST_BRANCH(1); ++jb) {
    for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      for (Int k = kt; k <= geomc.KB(i); ++k) {
        sum += (field(k, i) - before.values[before.index(k, i)]) * geomc.CELL_VOLUME(k, i) / 1000.0;
      }
    }
  }
  return sum;
}

TEST(SedimentFluxBalanceRun, TheFluxToTheSedimentIsWhatTheSedimentGained) {
  testing::TempDir dir;
  testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", ".",
                                     testing::ScaledCase{.segments = 16, .layers = 15, .oxygen_and_algae = true,
                                                         .algal_groups = 1, .sediment = true});
  testing::replace_once("q5_con.npt", "period   121.000 152.000", "period   121.000 124.000");
  testing::replace_once("q5_con.npt", "body 1       OFF       1     OFF", "body 1        ON       1     OFF");  // contours
  testing::replace_once("q5_con.npt", "%DO          OFF", "%DO           ON");  // a derived output
  ASSERT_NO_FATAL_FAILURE(without_sediment_decay());
  CellCopy p_before, n_before;
  Int kt_before = 0, cus_before = 0;
  int steps = 0;
  Real p_settled = 0.0;
  StepCalls calls = landed_step_calls();
  calls.water_quality = [&](Model& m) {
    p_before.take(m, m.kinetic.FIRST_ORDER_SEDIMENT_P);
    n_before.take(m, m.kinetic.FIRST_ORDER_SEDIMENT_N);
    kt_before = m.geomc.WATER_BODY_SURFACE_LAYER(1);
    cus_before = m.geomc.CUS(1);
    WQCONSTITUENTS(m);
  };
  calls.balances = [&](Model& m) {
    auto& kin = m.kinetic;
    const Real p_flux = kin.PFluxtoSediments(1), n_flux = kin.NFluxtoSediments(1);
    BALANCES(m);
    // Steps that moved the surface layer or the upstream segment carry
    // sediment between cells; they are not compared.
    if (m.geomc.WATER_BODY_SURFACE_LAYER(1) != kt_before || m.geomc.CUS(1) != cus_before) return;
    const Real p_gain = gain(m, kin.FIRST_ORDER_SEDIMENT_P, p_before);
    const Real n_gain = gain(m, kin.FIRST_ORDER_SEDIMENT_N, n_before);
    EXPECT_NEAR(kin.PFluxtoSediments(1) - p_flux, p_gain, 1e-9 * std::abs(p_gain) + 1e-15) << m.global.JDAY;
    EXPECT_NEAR(kin.NFluxtoSediments(1) - n_flux, n_gain, 1e-9 * std::abs(n_gain) + 1e-15) << m.global.JDAY;
    p_settled += p_gain;
    ++steps;
  };
  std::ostringstream console;
  ASSERT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_GT(steps, 100);
  EXPECT_GT(p_settled, 0.0);  // the algae settled

  // The rows print the flux to the sediment as it grows.
  std::stringstream rows(testing::read_text_file("massbal.opt"));
  std::string line;
  std::getline(rows, line);
  ASSERT_EQ(testing::comma_fields(line)[12], "PFluxtoSediments(kg)");
  int written = 0;
  Real previous_flux = -1.0;
  for (; std::getline(rows, line); ++written) {
    const auto v = testing::comma_fields(line);
    ASSERT_GE(v.size(), 24u) << line;
    const Real flux = std::stod(v[12]);
    EXPECT_GT(flux, previous_flux) << line;
    previous_flux = flux;
  }
  EXPECT_GE(written, 3);
}

}  // namespace
}  // namespace q5
