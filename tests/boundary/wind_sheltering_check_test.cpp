/*
 * Checks how wind-sheltering coefficients are validated as the program reads them. Each test
 * writes a small series file, then opens it through TIME_VARYING_DATA. A refused value surfaces as
 * an InputError whose text must give its place, while an accepted one must reach the model
 * unchanged. The last test also advances the day, so the check is exercised on a later read as
 * well as at opening.
 */
#include <gtest/gtest.h>

#include <string>

#include "boundary/boundary_fixture.hpp"
#include "boundary/time_varying_data.hpp"
#include "boundary/update_time_varying_data.hpp"
#include "io/input_error.hpp"

namespace q5 {
namespace {

using testing::fixed_line;
using testing::write_series;

std::string error_of_opening(testing::BoundaryCase& c) {
  try {
    TIME_VARYING_DATA(c.model);
  } catch (const InputError& e) {
    return e.what();
  }
  // An empty result means that no InputError was raised; an exception of another type passes
  // through and fails the test.
  return "";
}

TEST(WindShelteringCheck, NegativeCoefficientIsRefusedNamingFileLineAndSegment) {
  for (const char* bad : {"-0.1", "-1"}) {
    testing::BoundaryCase c;
    write_series("wind_sheltering.npt", {fixed_line({"1.0", "1", "1", "1", "1", "1"}), fixed_line({"400.0", "0.8", "0.8", bad, "0.8", "0.8"})});
    const std::string message = error_of_opening(c);
    EXPECT_NE(message.find("\"wind_sheltering.npt\", line 5, record 2, segment 3"), std::string::npos) << message;
    EXPECT_NE(message.find("a wind-sheltering coefficient of 0 or more"), std::string::npos) << message;
  }
}

// A station more sheltered than the water gives coefficients above 1.
TEST(WindShelteringCheck, ZeroAndCoefficientsAboveOneAreAcceptedAsRead) {
  testing::BoundaryCase c;
  write_series("wind_sheltering.npt", {fixed_line({"1.0", "0", "1", "0.5", "1.3", "0"}), fixed_line({"400.0", "1", "1", "1", "1", "1"})});
  EXPECT_EQ(error_of_opening(c), "");
  // Record 2 holds only ones, so 0.0 and 1.3 can come only from record 1.
  EXPECT_EQ(c.model.surfhe.WIND_SHELTERING(1), 0.0);
  EXPECT_EQ(c.model.surfhe.WIND_SHELTERING(2), 1.0);
  EXPECT_EQ(c.model.surfhe.WIND_SHELTERING(4), 1.3);
}

TEST(WindShelteringCheck, ARecordReadLaterInTheRunIsCheckedToo) {
  testing::BoundaryCase c;
  write_series("wind_sheltering.npt", {fixed_line({"1.0", "1", "1", "1", "1", "1"}), fixed_line({"2.0", "1", "1", "1", "1", "1"}),
                           fixed_line({"3.0", "1", "1", "1", "1", "-7"})});
  c.model.global.JDAY = 1.0;
  // Outside the try block on purpose: opening must succeed although the third record is bad.
  TIME_VARYING_DATA(c.model);
  c.model.global.JDAY = 2.0;
  try {
    UPDATE_TIME_VARYING_DATA(c.model, c.model.global.NEXT_UPDATE_DAY);
    FAIL() << "no input error";
  } catch (const InputError& e) {
    EXPECT_NE(std::string(e.what()).find("line 6"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("segment 5"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace q5
