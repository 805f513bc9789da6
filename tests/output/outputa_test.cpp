#include "output/outputa.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "io/units.hpp"
#include "output/output_fixture.hpp"
#include "output/outputinit.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

// Date lists of 5 entries: one date, then days beyond the end of the run.
template <class Span1>
void one_date(Span1& dates, Span1& frequencies, Real date, Real frequency) {
  dates.fill(1000.0);
  frequencies.fill(frequency);
  dates(1) = date;
}

TEST(PeriodicOutput, DueKindsWriteAndAdvanceKindsSwitchedOffStayPut) {
  testing::TempDir dir;
  Model model;
  testing::make_output_model(model);
  auto& main = model.main;
  auto& logicc = model.logicc;
  logicc.TIME_SERIES_OUTPUT_ON = true;  // no locations: "wl.opt" alone
  one_date(main.TIME_SERIES_OUTPUT_DATES, main.TIME_SERIES_OUTPUT_FREQUENCY, 123.0, 0.5);
  main.TIME_SERIES_OUTPUT_DATE_INDEX = 1;
  main.NEXT_TIME_SERIES_OUTPUT_DAY = 123.0;
  logicc.PROFILE_OUTPUT_ON(2) = true;
  model.namesc.PROFILE_FILE_NAME(2) = "profile_2.opt";
  main.PROFILE_OUTPUT_UNIT(2) = 44;
  for (Int jw = 1; jw <= 2; ++jw) {
    main.PROFILE_OUTPUT_DATE_INDEX(jw) = 1;
    main.NEXT_PROFILE_OUTPUT_DAY(jw) = 123.0;
    for (Int j = 1; j <= 5; ++j) {
      main.PROFILE_OUTPUT_DATES(j, jw) = j == 1 ? 123.0 : 1000.0;
      main.PROFILE_OUTPUT_FREQUENCY(j, jw) = 1.0;
    }
  }
  OUTPUTINIT(model);

  OUTPUTA(model);  // due: the next day moves from 123.0 to 123.5
  OUTPUTA(model);  // still due at 123.75: one interval per call, to 124.0
  OUTPUTA(model);  // not due
  EXPECT_DOUBLE_EQ(main.NEXT_TIME_SERIES_OUTPUT_DAY, 124.0);
  EXPECT_EQ(main.PROFILE_OUTPUT_COUNT(2), 1);
  EXPECT_DOUBLE_EQ(main.NEXT_PROFILE_OUTPUT_DAY(2), 124.0);
  EXPECT_EQ(main.PROFILE_OUTPUT_COUNT(1), 0);
  EXPECT_DOUBLE_EQ(main.NEXT_PROFILE_OUTPUT_DAY(1), 123.0);
  model.units.close_all();
  const std::string levels = testing::read_text_file("wl.opt");
  EXPECT_EQ(std::count(levels.begin(), levels.end(), '\n'), 3);
}

// A value that is not finite in what a due file writes: that file and the
// later ones of the output time are not written, and the run has a fatal
// error naming the array, the cell and the day; with every value finite the
// output goes on. "wl.opt" (due first) writes the water levels only, so a
// velocity or k-epsilon that is not finite stops the profile file (a file of
// the grid) after it.
TEST(PeriodicOutput, ANonFiniteValueOfADueFileIsAFatalErrorAndNothingMoreIsWritten) {
  struct Case {
    const char* name;
    void (*spoil)(Model&);
    const char* expected;
    bool levels_written;
  };
  const Case cases[] = {
      {"finite", [](Model&) {}, "", true},
      {"velocity", [](Model& m) { m.main.U(3, 4) = std::numeric_limits<Real>::quiet_NaN(); },
       " Non-finite value NaN of U in layer 3 of segment 4 on day 123.75\n", true},
      {"surface", [](Model& m) { m.geomc.ELWS(5) = std::numeric_limits<Real>::infinity(); },
       " Non-finite value Inf of ELWS of segment 5 on day 123.75\n", false},
      {"k-epsilon",
       [](Model& m) {
         m.eddy.TURBULENCE_K_EPSILON.fill(1.0e-6);
         m.eddy.TURBULENCE_K_EPSILON(5, 3, 2) = std::numeric_limits<Real>::quiet_NaN();
       },
       " Non-finite value NaN of TURBULENCE_K_EPSILON of plane 2 in layer 5 of segment 3 on day 123.75\n", true},
      {"outside the active cells", [](Model& m) { m.main.U(1, 4) = std::numeric_limits<Real>::quiet_NaN(); }, "",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    Model model;
    testing::make_output_model(model);
    model.units.open_text(model.global.ERROR_FILE_UNIT, "q5.err", io::Status::Unknown);
    auto& main = model.main;
    model.logicc.TIME_SERIES_OUTPUT_ON = true;  // no locations: "wl.opt" alone
    one_date(main.TIME_SERIES_OUTPUT_DATES, main.TIME_SERIES_OUTPUT_FREQUENCY, 123.0, 0.5);
    main.TIME_SERIES_OUTPUT_DATE_INDEX = 1;
    main.NEXT_TIME_SERIES_OUTPUT_DAY = 123.0;
    model.logicc.PROFILE_OUTPUT_ON(2) = true;
    model.namesc.PROFILE_FILE_NAME(2) = "profile_2.opt";
    main.PROFILE_OUTPUT_UNIT(2) = 44;
    main.PROFILE_OUTPUT_DATE_INDEX(2) = 1;
    main.NEXT_PROFILE_OUTPUT_DAY(2) = 123.0;
    for (Int j = 1; j <= 5; ++j) {
      main.PROFILE_OUTPUT_DATES(j, 2) = j == 1 ? 123.0 : 1000.0;
      main.PROFILE_OUTPUT_FREQUENCY(j, 2) = 1.0;
    }
    OUTPUTINIT(model);
    model.units.flush_all();
    const std::string heading = testing::read_text_file("wl.opt");
    c.spoil(model);
    OUTPUTA(model);
    const bool finite = *c.expected == '\0';
    EXPECT_EQ(model.global.FATAL_ERROR, !finite);
    EXPECT_EQ(main.PROFILE_OUTPUT_COUNT(2), finite ? 1 : 0);
    model.units.close_all();
    EXPECT_EQ(testing::read_text_file("q5.err"), c.expected);
    const std::string levels = testing::read_text_file("wl.opt");
    EXPECT_EQ(std::count(levels.begin(), levels.end(), '\n'),
              std::count(heading.begin(), heading.end(), '\n') + (c.levels_written ? 1 : 0));
  }
}

}  // namespace
}  // namespace q5
