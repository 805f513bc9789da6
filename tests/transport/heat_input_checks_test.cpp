// Input that the heat budget refuses at set-up: a water body's position
// outside the ranges the sun's path needs, and a fixed shade factor above 1.
// (Non-finite numbers in the meteorology are refused by the number reader.)
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "boundary/opening_pass.hpp"
#include "io/input_error.hpp"
#include "support/temp_dir.hpp"
#include "transport/channel_fixture.hpp"
#include "transport/surface_heat/position_checks.hpp"

namespace q5 {
namespace {

using testing::Channel;
using testing::Scheme;

TEST(HeatInputChecks, WaterBodyPositionOutsideItsRangeIsAnInputError) {
  struct Case {
    Real latitude, longitude;
    const char* field;
    const char* found;
  };
  for (const Case& c : {Case{90.5, 10.0, "latitude", "90.5"}, Case{-91.0, 10.0, "latitude", "-91.0"},
                        Case{45.0, 361.0, "longitude", "361.0"}, Case{45.0, -200.0, "longitude", "-200.0"}}) {
    SCOPED_TRACE(c.field);
    Channel ch(3, 2, Scheme::quickest);
    ch.model.geomc.LATITUDE(1) = c.latitude;
    ch.model.geomc.LONGITUDE(1) = c.longitude;
    try {
      check_water_body_positions(ch.model);
      ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().file, "q5_con.npt");
      EXPECT_EQ(e.info().place, "card #13");
      EXPECT_EQ(e.info().field, std::string("water body 1 ") + c.field);
      EXPECT_EQ(e.info().found, c.found);
    }
  }
  Channel ch(3, 2, Scheme::quickest);
  for (Real latitude : {-90.0, 0.0, 90.0}) {
    for (Real longitude : {-180.0, 122.8, 360.0}) {
      ch.model.geomc.LATITUDE(1) = latitude;
      ch.model.geomc.LONGITUDE(1) = longitude;
      EXPECT_NO_THROW(check_water_body_positions(ch.model));
    }
  }
}

// A fixed-form shade file of the channel's five segments, the first value of
// segment 3 as given.
void write_shade_file(const std::string& third) {
  std::ofstream out("shade.npt");
  out << "shade\nheader 2\nheader 3\n";
  for (int i = 1; i <= 5; ++i) {
    std::string line = "       " + std::to_string(i);
    const std::string first = i == 3 ? third : "    1.00";
    line += first;
    for (int j = 2; j <= 29; ++j) line += "    0.00";
    out << line << "\n";
  }
}

TEST(HeatInputChecks, FixedShadeAboveOneIsAnInputErrorNamingFileAndLine) {
  testing::TempDir dir;
  Channel ch(3, 2, Scheme::quickest);
  ch.model.namesc.SHADE_FILE_NAME = "shade.npt";
  write_shade_file("    1.50");
  try {
    boundary::open_shade_file(ch.model);
    ADD_FAILURE() << "accepted";
  } catch (const InputError& e) {
    EXPECT_NE(e.info().file.find("shade.npt"), std::string::npos);
    EXPECT_EQ(e.info().line, 6);  // three header lines, then segments 1 .. 3
    EXPECT_EQ(e.info().found, "1.5");
  }
}

TEST(HeatInputChecks, ShadeFactorsOfZeroToOneAndComputedShadeAreAccepted) {
  testing::TempDir dir;
  for (const char* value : {"    0.00", "    1.00", "   -1.00"}) {
    Channel ch(3, 2, Scheme::quickest);
    ch.model.namesc.SHADE_FILE_NAME = "shade.npt";
    write_shade_file(value);
    EXPECT_NO_THROW(boundary::open_shade_file(ch.model)) << value;
    ch.model.units.close_all();
  }
}

}  // namespace
}  // namespace q5
