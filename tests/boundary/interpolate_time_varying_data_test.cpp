// Interpolation between the records of the boundary series: linear series
// reproduced exactly at any day (before the first record, between records,
// after several records passed in one advance), series left stepwise, the
// shorter arc of the wind direction, and the guards against a zero interval
// and against extrapolating the light extinction past its next record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "boundary/boundary_fixture.hpp"
#include "boundary/interpolate_time_varying_data.hpp"
#include "boundary/interpolate_time_varying_data_weight.hpp"
#include "boundary/time_varying_data.hpp"
#include "boundary/update_time_varying_data.hpp"

namespace q5 {
namespace {

using testing::BoundaryCase;
using testing::BoundaryCounts;
using testing::fixed_line;
using testing::write_series;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// A series whose records lie on the line a + b x day, with `values` values
// a record (profiles: a + k + b x day in layer k = 2, 3, ...).
std::vector<std::string> linear_records(const std::vector<double>& days, double a, double b, int values = 1) {
  std::vector<std::string> lines;
  for (double d : days) {
    std::string line = testing::field8(number(d));
    for (int j = 0; j < values; ++j) line += testing::field8(number(a + (values > 1 ? j + 2 : 0) + b * d));
    lines.push_back(line);
  }
  return lines;
}

// Meteorology records: air temperature a + b x day, wind direction per record.
void write_meteorology(const std::vector<double>& days, double a, double b, const std::vector<double>& directions) {
  std::vector<std::string> lines;
  for (std::size_t j = 0; j < days.size(); ++j) {
    const double d = days[j];
    lines.push_back(fixed_line({number(d), number(a + b * d), "5.0", "3.0", number(directions[j]), "4"}));
  }
  write_series("met.npt", lines);
}

struct InterpolationCase : BoundaryCase {
  explicit InterpolationCase(BoundaryCounts counts = BoundaryCounts{1, 0, 0, 0, 0, 1}) : BoundaryCase(counts) {
    model.logicc.METEOROLOGY_INTERPOLATION_ON(1) = true;
  }
  void start(Real jday) {
    model.global.JDAY = jday;
    TIME_VARYING_DATA(model);
    UPDATE_TIME_VARYING_DATA(model, model.global.NEXT_UPDATE_DAY);
  }
  // One pass of the time loop: the advance when due, then the interpolation.
  void pass(Real jday) {
    auto& g = model.global;
    g.JDAY = jday;
    if (g.JDAY >= g.NEXT_UPDATE_DAY) UPDATE_TIME_VARYING_DATA(model, g.NEXT_UPDATE_DAY);
    INTERPOLATE_TIME_VARYING_DATA(model);
  }
};

TEST(InterpolateTimeVaryingData, ALinearSeriesIsReproducedAtEveryDay) {
  InterpolationCase c;
  auto& n = c.model.namesc;
  auto& flags = c.model.logicc;
  // Each file has its own record days, so each has its own weight.
  write_meteorology({1.0, 3.0, 8.0, 50.0}, 10.0, 1.0, {1.0, 1.0, 1.0, 1.0});
  n.TRIBUTARY_FILE_NAME(1) = "tq.npt";
  n.TRIBUTARY_TEMPERATURE_FILE_NAME(1) = "tt.npt";
  write_series("tq.npt", linear_records({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2.0, 0.5));
  write_series("tt.npt", linear_records({1.0, 2.5, 4.0, 7.0, 12.0}, 3.0, 2.0));
  flags.TRIBUTARY_INTERPOLATION_ON(1) = true;
  flags.UPSTREAM_EXTERNAL_HEAD(1) = true;
  flags.HEAD_INTERPOLATION_ON(1) = true;
  n.UPSTREAM_HEAD_ELEVATION_FILE_NAME(1) = "ush.npt";
  n.UPSTREAM_HEAD_TEMPERATURE_FILE_NAME(1) = "ust.npt";
  write_series("ush.npt", linear_records({1.0, 2.0, 6.0, 20.0}, 100.0, 0.1));
  write_series("ust.npt", linear_records({1.0, 4.0, 5.0, 20.0}, 5.0, 0.25, 4));  // layers 2..5

  c.start(0.5);
  const auto& st = c.model.structures;
  const auto& t = c.model.tvdc;
  // 0.5 lies before every first record (extrapolated); 4.75 passes three flow records in one advance.
  for (const Real jday : {0.5, 1.0, 1.7, 2.0, 4.75, 4.9, 9.99}) {
    c.pass(jday);
    SCOPED_TRACE("JDAY " + std::to_string(jday));
    EXPECT_NEAR(st.QTR(1), 2.0 + 0.5 * jday, 1e-12);
    EXPECT_NEAR(st.TTR(1), 3.0 + 2.0 * jday, 1e-12);
    EXPECT_NEAR(c.model.surfhe.TAIR(1), 10.0 + jday, 1e-12);
    EXPECT_NEAR(t.ELUH(1), 100.0 + 0.1 * jday, 1e-12);
    for (Int k = 2; k <= 5; ++k) EXPECT_NEAR(t.UPSTREAM_HEAD_TEMPERATURE(k, 1), 5.0 + k + 0.25 * jday, 1e-12) << k;
  }
}

TEST(InterpolateTimeVaryingData, ASeriesWithItsOptionOffStepsAtItsRecords) {
  InterpolationCase c;
  write_meteorology({1.0, 3.0, 50.0}, 10.0, 1.0, {1.0, 1.0, 1.0});
  c.model.namesc.TRIBUTARY_FILE_NAME(1) = "tq.npt";
  c.model.namesc.TRIBUTARY_TEMPERATURE_FILE_NAME(1) = "tt.npt";
  write_series("tq.npt", linear_records({1, 2, 3, 60}, 2.0, 0.5));
  write_series("tt.npt", linear_records({1, 60}, 3.0, 0.0));
  c.start(1.0);
  c.pass(1.9);
  EXPECT_DOUBLE_EQ(c.model.structures.QTR(1), 2.5);
  EXPECT_NEAR(c.model.surfhe.TAIR(1), 11.9, 1e-12);  // the meteorology is interpolated meanwhile
  c.pass(2.0);
  EXPECT_DOUBLE_EQ(c.model.structures.QTR(1), 3.0);
}

TEST(InterpolateWindDirection, TheDirectionTurnsAlongTheShorterArc) {
  struct Case {
    double current, next, expected;
  };
  const Case cases[] = {
      {6.0, 0.2, 3.1 + PI},   // through north, not back across south
      {0.2, 6.0, 3.1 + PI},   // the same arc the other way
      {1.0, 2.0, 1.5},        // no wrap
      {-0.5, 0.5, 0.0},       // negative directions are kept
  };
  for (const auto& k : cases) {
    EXPECT_NEAR(boundary::interpolated_wind_direction(0.5, k.current, k.next), k.expected, 1e-12)
        << k.current << " -> " << k.next;
  }
  EXPECT_NEAR(boundary::reduced_wind_direction(7.0), 7.0 - 2.0 * PI, 1e-12);
  EXPECT_NEAR(boundary::reduced_wind_direction(4.0 * PI + 1.0), 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(boundary::reduced_wind_direction(2.0 * PI), 2.0 * PI);
  EXPECT_DOUBLE_EQ(boundary::reduced_wind_direction(-7.0), -7.0);
  // A direction far beyond a turn's precision is reduced without looping for ever.
  const Real huge = boundary::reduced_wind_direction(1.0e300);
  EXPECT_GE(huge, 0.0);
  EXPECT_LE(huge, 2.0 * PI);
}

TEST(InterpolateWindDirection, TheStoredDirectionsAreReducedAndPhiFollowsTheShortArc) {
  InterpolationCase c(BoundaryCounts{});
  write_meteorology({1.0, 2.0, 50.0}, 10.0, 0.0, {6.0, 0.2, 7.0});
  c.start(1.0);
  c.pass(1.5);
  EXPECT_NEAR(c.model.surfhe.PHI(1), 3.1 + PI, 1e-12);
  c.pass(2.0);  // record 3 (7.0 rad) is now the next record, and is stored reduced
  EXPECT_NEAR(c.model.time_varying_data.METEOROLOGY.NEXT(Meteorology::WIND_DIRECTION, 1), 7.0 - 2.0 * PI, 1e-12);
  EXPECT_NEAR(c.model.surfhe.PHI(1), 0.2, 1e-12);
}

TEST(InterpolationWeight, WeightsOfTheCurrentRecord) {
  struct Case {
    double jday, last, next, weight;
  };
  const Case cases[] = {
      {1.0, 1.0, 3.0, 1.0},   // at the current record's day
      {2.5, 1.0, 3.0, 0.25},
      {0.0, 1.0, 3.0, 1.5},   // before the first record: extrapolation
      {1.0, 2.0, 2.0, 0.0},   // two records on the same day: the next record
  };
  for (const auto& k : cases) EXPECT_DOUBLE_EQ(boundary::record_weight(k.jday, k.last, k.next), k.weight);
  EXPECT_DOUBLE_EQ(boundary::extinction_weight(2.5, 1.0, 3.0), 0.25);
  EXPECT_DOUBLE_EQ(boundary::extinction_weight(0.0, 1.0, 3.0), 1.5);  // as every series before its first record
  EXPECT_DOUBLE_EQ(boundary::extinction_weight(4.0, 1.0, 3.0), 0.0);  // past the next record: no extrapolation
}

TEST(InterpolationGuards, TwoFirstRecordsOnOneDayGiveTheNextRecordNotANan) {
  InterpolationCase c;
  write_meteorology({1.0, 3.0, 50.0}, 10.0, 1.0, {1.0, 1.0, 1.0});
  c.model.namesc.TRIBUTARY_FILE_NAME(1) = "tq.npt";
  c.model.namesc.TRIBUTARY_TEMPERATURE_FILE_NAME(1) = "tt.npt";
  write_series("tq.npt", {fixed_line({"1.0", "4.0"}), fixed_line({"1.0", "6.0"}), fixed_line({"9.0", "8.0"})});
  write_series("tt.npt", linear_records({1, 60}, 3.0, 0.0));
  c.model.logicc.TRIBUTARY_INTERPOLATION_ON(1) = true;
  c.start(0.5);
  c.pass(0.5);
  EXPECT_DOUBLE_EQ(c.model.structures.QTR(1), 6.0);
  c.pass(5.0);  // both day-1 records passed: between 6.0 (day 1) and 8.0 (day 9)
  EXPECT_DOUBLE_EQ(c.model.structures.QTR(1), 7.0);
}

TEST(InterpolationGuards, LightExtinctionIsHeldAtItsNextRecordUntilTheAdvanceReachesIt) {
  InterpolationCase c(BoundaryCounts{});
  auto& flags = c.model.logicc;
  flags.EXTINCTION_FROM_FILE(1) = true;
  flags.EXTINCTION_INTERPOLATION_ON(1) = true;
  c.model.namesc.LIGHT_EXTINCTION_FILE_NAME(1) = "ext.npt";
  write_series("ext.npt", {"header line 4", fixed_line({"1.0", "0.50"}), fixed_line({"2.0", "0.20"}),
                           fixed_line({"90.0", "0.20"})});
  write_meteorology({1.0, 5.0, 50.0}, 10.0, 1.0, {1.0, 1.0, 1.0});
  c.start(1.0);
  const auto& extinction = c.model.surfhe.WATER_EXTINCTION;
  c.pass(1.5);
  EXPECT_NEAR(extinction(1), 0.35, 1e-12);
  c.pass(3.0);  // no advance before day 5: unguarded the value would run on to -0.1
  EXPECT_EQ(c.model.global.NEXT_UPDATE_DAY, 5.0);
  EXPECT_NEAR(extinction(1), 0.20, 1e-12);
  c.pass(5.0);
  EXPECT_NEAR(extinction(1), 0.20, 1e-12);
}

}  // namespace
}  // namespace q5
