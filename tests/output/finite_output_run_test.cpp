// The finite check of the output times in whole runs and on its own.
//
// A generated reservoir with the sediment diagenesis and its bubbles, a
// snapshot every 6 hours: a value of a sediment file that is not finite, put
// in just before the first snapshot after day 121.3, stops the run with a
// fatal error naming the array, its item and the segment, and the sediment
// files hold no "NaN". On its own: the files of a few locations look at
// their columns only, a file of the grid at the whole grid.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "driver/exit_status.hpp"
#include "driver/program.hpp"
#include "driver/step_calls.hpp"
#include "driver/support/example_case.hpp"
#include "io/units.hpp"
#include "output/finite_output.hpp"
#include "output/output_fixture.hpp"
#include "sediment/typical_sediment.hpp"
#include "state/model.hpp"
#include "support/scaled_example_case.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr int kSegments = 16;
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

TEST(FiniteOutputRun, ANonFiniteValueOfASedimentFileStopsTheRunNamingIt) {
  struct Case {
    const char* name;
    void (*spoil)(Model&);
    const char* expected;
    const char* file;  // the sediment file that would have printed it
  };
  const Case cases[] = {
      {"bubble radius", [](Model& m) { m.teskvars.SEDIMENT_BUBBLE_RADIUS(5) = kNaN; },
       "Non-finite value NaN of SEDIMENT_BUBBLE_RADIUS of segment 5 on day", "TESKBubbles.opt"},
      {"oxygen demand", [](Model& m) { m.teskvars.DIAGENESIS_STATE(6, 26) = kNaN; },
       "Non-finite value NaN of DIAGENESIS_STATE of slot 26 of segment 6 on day", "SOD.opt"},
      {"gas content",
       [](Model& m) { m.teskvars.SEDIMENT_GAS_CONTENT(2, 7) = std::numeric_limits<Real>::infinity(); },
       "Non-finite value Inf of SEDIMENT_GAS_CONTENT of gas 2 of segment 7 on day", "TESKSedimentGas.opt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    testing::write_scaled_example_case(std::string(Q5_SOURCE_DIR) + "/example", dir.path(),
                                       {.segments = kSegments,
                                        .layers = 15,
                                        .oxygen_and_algae = true,
                                        .algal_groups = 1,
                                        .inorganic_nutrients = true,
                                        .extra_generics = 3,
                                        .carbonate_ph = true,
                                        .organic_matter = true});
    testing::replace_once("q5_con.npt", "body 1     7.000", "body 1     0.250");  // a snapshot every 6 hours
    testing::typical_sediment(kSegments).write();
    StepCalls calls = landed_step_calls();
    bool spoiled = false;
    calls.periodic_output = [&, output = calls.periodic_output](Model& m) {
      if (m.global.JDAY >= 121.3 && m.global.JDAY >= m.main.NEXT_SNAPSHOT_OUTPUT_DAY(1)) {
        c.spoil(m);
        spoiled = true;
      }
      output(m);
    };
    std::ostringstream console;
    EXPECT_EQ(run_program(console, calls), EXIT_RUNTIME_ERROR) << console.str();
    EXPECT_TRUE(spoiled);
    EXPECT_NE(testing::read_text_file("q5.err").find(c.expected), std::string::npos)
        << testing::read_text_file("q5.err");
    const std::string printed = testing::read_text_file(c.file);
    EXPECT_FALSE(printed.empty());
    EXPECT_EQ(printed.find("NaN"), std::string::npos);
    EXPECT_EQ(printed.find("Inf"), std::string::npos);
  }
}

// A velocity that is not finite in segment 4: the columns of segments 2 and
// 7 pass, those of 4 and 7 stop the output time naming it, and after a pass
// of the columns the grid still finds it.
TEST(FiniteOutput, TheColumnsOfTheLocationsAreLookedAtAloneTheGridWhole) {
  testing::TempDir dir;
  Model model;
  testing::make_output_model(model);
  model.units.open_text(model.global.ERROR_FILE_UNIT, "q5.err", io::Status::Unknown);
  model.main.U(3, 4) = kNaN;
  Array<Int, 1> segments{"segments"};
  segments.create(2);
  segments(1) = 2;
  segments(2) = 7;
  {
    OutputFieldCheck check(model);
    EXPECT_TRUE(check.columns(segments, 2));
    EXPECT_TRUE(check.levels());
    EXPECT_FALSE(model.global.FATAL_ERROR);
    EXPECT_FALSE(check.grid());
    EXPECT_FALSE(check.columns(segments, 2));  // nothing more of this output time
  }
  segments(1) = 4;
  OutputFieldCheck check(model);
  EXPECT_FALSE(check.columns(segments, 2));
  model.units.close_all();
  EXPECT_EQ(testing::read_text_file("q5.err"),
            " Non-finite value NaN of U in layer 3 of segment 4 on day 123.75\n"
            " Non-finite value NaN of U in layer 3 of segment 4 on day 123.75\n");
}

}  // namespace
}  // namespace q5
