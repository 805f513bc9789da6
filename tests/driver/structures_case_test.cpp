// A generated case of two branches joined by a spillway, a gate, a pipe and
// a pump (support/structures_case.hpp) run through the whole program: it
// ends normally, every structure carries water from branch 1 to branch 2,
// and over every step the water of each branch changes by the step times its
// inflows less its outflows, structure flows included, to round-off. With
// the exchange of heat with the air off, the temperature is a conservative
// tracer, and under the case's ULTIMATE scheme it stays within its sources
// (22 deg C over 10 deg C at the start and a 10 deg C inflow) in every cell and step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "boundary/interpolate_time_varying_data.hpp"
#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/support/branch_water.hpp"
#include "output/balances.hpp"
#include "state/model.hpp"
#include "driver/support/example_case.hpp"
#include "support/control_file_writer.hpp"
#include "support/structures_case.hpp"
#include "support/temp_dir.hpp"
#include "support/two_branch_grid.hpp"

namespace q5 {
namespace {

using testing::branch_net_inflow;
using testing::branch_volume;

TEST(StructuresCase, TwoBranchesJoinedByEveryKindOfStructureRunToANormalEndAndBalance) {
  testing::TempDir dir;
  testing::write_structures_case(std::string(Q5_SOURCE_DIR) + "/example");

  double before[3] = {}, flows[3] = {};
  int steps = 0, unbalanced = 0;
  double worst[3] = {};
  double least_spillway = 1e30, least_gate = 1e30, least_pipe = 1e30, least_pump = 1e30;
  StepCalls calls = landed_step_calls();
  calls.interpolate_boundary_data = [&](Model& m) {  // the head of each pass
    INTERPOLATE_TIME_VARYING_DATA(m);
    for (int jb = 1; jb <= 2; ++jb) before[jb] = branch_volume(m, jb);
  };
  calls.balances = [&](Model& m) {  // the accepted step, before the update
    for (int jb = 1; jb <= 2; ++jb) flows[jb] = branch_net_inflow(m, jb) * m.global.DLT;
    const auto& st = m.structures;
    least_spillway = std::min(least_spillway, st.SPILLWAY_DISCHARGE(1));
    least_gate = std::min(least_gate, st.GATE_DISCHARGE(1));
    least_pipe = std::min(least_pipe, st.PIPE_DISCHARGE(1));
    least_pump = std::min(least_pump, st.PUMP_DISCHARGE(1));
    BALANCES(m);
  };
  const auto periodic_output = calls.periodic_output;
  calls.periodic_output = [&](Model& m) {  // after the update
    periodic_output(m);
    ++steps;
    for (int jb = 1; jb <= 2; ++jb) {
      const double error = branch_volume(m, jb) - before[jb] - flows[jb];
      worst[jb] = std::max(worst[jb], std::fabs(error));
      if (std::fabs(error) > 1e-12 * before[jb]) ++unbalanced;
    }
  };
  std::ostringstream console;
  ASSERT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_TRUE(std::regex_search(console.str(), std::regex("\nNormal termination at \\d\\d:\\d\\d:\\d\\d on \\d\\d/\\d\\d/\\d\\d\n$")))
      << console.str();
  EXPECT_FALSE(std::filesystem::exists("q5.err"));
  EXPECT_EQ(steps, 2 * 144);  // two days of 600 s steps
  EXPECT_EQ(unbalanced, 0) << "largest errors " << worst[1] << " and " << worst[2] << " m3";
  // every structure carries water forward on every step
  EXPECT_GT(least_spillway, 0.0);
  EXPECT_GT(least_gate, 0.0);
  EXPECT_GT(least_pipe, 0.0);
  EXPECT_GT(least_pump, 0.0);
}

// The data line of card `card` of "q5_con.npt" (two heading lines, the first
// "Card <n> ...").
int card_data_line(int card) {
  std::istringstream in(testing::read_text_file("q5_con.npt"));
  const std::string heading = "Card " + std::to_string(card) + " ";
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    if (line.rfind(heading, 0) == 0) return n + 2;
  }
  return 0;
}

// A negative discharge coefficient would turn the structure's outflow into an
// inflow (a negative spillway coefficient poured 7.7e7 m3 into a reservoir in
// ten days); a negative roughness or loss coefficient has no meaning. Each is
// refused, naming the card, field and structure.
TEST(StructuresCase, ANegativeDischargeCoefficientIsRefusedNamingItsField) {
  struct Case {
    int card;
    int field;
    const char* name;
    const char* kind;
    const char* expected;
  };
  const Case cases[] = {
      {39, 4, "SPILLWAY_FREE_FLOW_COEFFICIENT", "spillway", "a discharge coefficient of 0 or more"},
      {39, 6, "SPILLWAY_SUBMERGED_FLOW_COEFFICIENT", "spillway", "a discharge coefficient of 0 or more"},
      {43, 4, "GATE_FREE_FLOW_COEFFICIENT", "gate", "a discharge coefficient of 0 or more"},
      {43, 7, "GATE_SUBMERGED_FLOW_COEFFICIENT", "gate", "a discharge coefficient of 0 or more"},
      {44, 1, "GATE_WEIR_FREE_FLOW_COEFFICIENT", "gate", "a discharge coefficient of 0 or more"},
      {44, 3, "GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT", "gate", "a discharge coefficient of 0 or more"},
      {36, 7, "PIPE_ROUGHNESS", "pipe", "a Manning roughness of 0 or more"},
      {36, 8, "PIPE_MINOR_LOSS", "pipe", "a minor-loss coefficient of 0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    testing::write_structures_case(std::string(Q5_SOURCE_DIR) + "/example");
    const int line = card_data_line(c.card);
    ASSERT_GT(line, 0);
    const int first = 1 + 8 * c.field;
    testing::set_columns("q5_con.npt", line, first, "    -1.0");
    EXPECT_EQ(testing::run_program_process(), EXIT_INPUT_ERROR);
    const std::string console = testing::read_text_file("console.txt");
    const std::string message = "Input error in file \"q5_con.npt\", line " + std::to_string(line) + ", card #" +
                                std::to_string(c.card) + ", field " + std::to_string(c.field) + " (" + c.name +
                                ") of " + c.kind + " 1, columns " + std::to_string(first) + "-" +
                                std::to_string(first + 7) + ": expected " + c.expected + ", found -1.0";
    EXPECT_NE(console.find(message), std::string::npos) << console;
  }
}

TEST(StructuresCase, UltimateKeepsAConservativeTracerWithinItsSourcesThroughEveryStructure) {
  testing::TempDir dir;
  testing::write_structures_case(std::string(Q5_SOURCE_DIR) + "/example", {.end_day = 126.0});
  const std::string control = testing::read_text_file("q5_con.npt");
  ASSERT_NE(control.find("body 1  ULTIMATE"), std::string::npos);
  testing::replace_once("q5_con.npt", "body 1        ON      ON      ON      ON", "body 1        ON      ON      ON     OFF");
  // Stratified: 22 deg C in the top four layers, 10 below, and a 10 deg C inflow.
  constexpr double COLD = 10.0, WARM = 22.0;  // deg C
  testing::replace_once("q5_con.npt", "body 1    10.000   0.000   FRESH", "body 1    -1.000   0.000   FRESH");
  testing::write_text_file("vertical_profile_1.npt",
                           "$ initial temperature\n$\n$\nT, 22, 22, 22, 22, 10, 10, 10, 10, 10, 10, 10, 10, 10\n");
  testing::write_text_file("inflow_temperature_branch_1.npt",
                           testing::constant_series("inflow temperature (C)", testing::real_field(COLD)));
  double lowest = 1e30, highest = -1e30;
  int steps = 0;
  StepCalls calls = landed_step_calls();
  const auto periodic_output = calls.periodic_output;
  calls.periodic_output = [&](Model& m) {  // after the update
    periodic_output(m);
    ++steps;
    const auto& geomc = m.geomc;
    const int kt = geomc.WATER_BODY_SURFACE_LAYER(1);
    for (int jb = 1; jb <= 2; ++jb)
      for (int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i)
        for (int k = kt; k <= geomc.KB(i); ++k) {
          lowest = std::min(lowest, m.main.T2(k, i));
          highest = std::max(highest, m.main.T2(k, i));
        }
  };
  std::ostringstream console;
  ASSERT_EQ(run_program(console, calls), EXIT_NORMAL) << console.str();
  EXPECT_EQ(steps, 5 * 144);
  EXPECT_GE(lowest, COLD * (1.0 - 1e-9));
  EXPECT_LE(highest, WARM * (1.0 + 1e-9));
}

}  // namespace
}  // namespace q5
