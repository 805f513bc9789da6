#include "output/tecplot_contour_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/outputa.hpp"
#include "output/outputinit.hpp"
#include "output/plot_readers.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr Int kContourUnit = 74;

// Tecplot contour output of water body jw, due at every step.
void make_tecplot_model(Model& model, Int jw) {
  testing::make_plot_model(model);
  auto& main = model.main;
  model.logicc.CONTOUR_OUTPUT_ON(jw) = true;
  model.logicc.CONTOUR_TECPLOT_WORD(jw) = "      ON";
  for (Int d = 1; d <= model.global.DATE_LIST_CAPACITY; ++d) main.CONTOUR_OUTPUT_DATES(d, jw) = 1000.0;
  main.CONTOUR_OUTPUT_FREQUENCY(1, jw) = 0.01;
  main.CONTOUR_OUTPUT_DATE_INDEX(jw) = 1;
  main.CONTOUR_OUTPUT_UNIT(jw) = kContourUnit;
  model.namesc.CONTOUR_FILE_NAME(jw) = "tecplot.opt";
  model.gdayc.MONTH_NUMBER = 4;
}

// The zones of the contour file after one output of the model.
std::vector<testing::TecplotZone> zones_of_one_output(Model& model) {
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.units.close_all();
  std::string variables;
  return testing::read_tecplot_zones(testing::read_text_file("tecplot.opt"), variables);
}

// One point: its values, each given by its E13.6 text, one blank between.
std::string point(std::initializer_list<const char*> v) {
  std::string line;
  for (const char* x : v) line += (line.empty() ? "" : " ") + std::string(x);
  return line + "\n";
}

TEST(TecplotContourFile, HeadingAndTwoZonesMatchTheirBytes) {
  testing::TempDir dir;
  Model model;
  make_tecplot_model(model, 2);
  model.geomc.CUS(3) = 13;
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.global.JDAY = 124.5;
  OUTPUTA(model);
  model.units.close_all();

  const char* dry = "-0.990000E+02";
  std::string columns;
  // Segment 13: the surface, layers 2-5 and the bottom of layer 5, values as stored, W upward.
  columns += point({" 0.800000E+03", " 0.975000E+01", " 0.213000E+00", " 0.150000E-02", " 0.121300E+02", " 0.100200E+04", " 0.330000E+01", " 0.213000E+03"});
  columns += point({" 0.800000E+03", " 0.925000E+01", " 0.213000E+00", " 0.150000E-02", " 0.121300E+02", " 0.100200E+04", " 0.330000E+01", " 0.213000E+03"});
  columns += point({" 0.800000E+03", " 0.825000E+01", " 0.313000E+00", " 0.160000E-02", " 0.131300E+02", " 0.100300E+04", " 0.430000E+01", " 0.313000E+03"});
  columns += point({" 0.800000E+03", " 0.725000E+01", " 0.413000E+00", " 0.170000E-02", " 0.141300E+02", " 0.100400E+04", " 0.530000E+01", " 0.413000E+03"});
  columns += point({" 0.800000E+03", " 0.625000E+01", " 0.513000E+00", " 0.180000E-02", " 0.151300E+02", " 0.100500E+04", " 0.630000E+01", " 0.513000E+03"});
  columns += point({" 0.800000E+03", " 0.600000E+01", " 0.513000E+00", " 0.180000E-02", " 0.151300E+02", " 0.100500E+04", " 0.630000E+01", " 0.513000E+03"});
  columns += point({" 0.900000E+03", " 0.975000E+01", " 0.214000E+00", " 0.160000E-02", " 0.121400E+02", " 0.100200E+04", " 0.340000E+01", " 0.214000E+03"});
  columns += point({" 0.900000E+03", " 0.925000E+01", " 0.214000E+00", " 0.160000E-02", " 0.121400E+02", " 0.100200E+04", " 0.340000E+01", " 0.214000E+03"});
  columns += point({" 0.900000E+03", " 0.825000E+01", " 0.314000E+00", " 0.170000E-02", " 0.131400E+02", " 0.100300E+04", " 0.440000E+01", " 0.314000E+03"});
  columns += point({" 0.900000E+03", " 0.725000E+01", " 0.414000E+00", " 0.180000E-02", " 0.141400E+02", " 0.100400E+04", " 0.540000E+01", " 0.414000E+03"});
  columns += point({" 0.900000E+03", " 0.625000E+01", " 0.514000E+00", " 0.190000E-02", " 0.151400E+02", " 0.100500E+04", " 0.640000E+01", " 0.514000E+03"});
  columns += point({" 0.900000E+03", " 0.600000E+01", " 0.514000E+00", " 0.190000E-02", " 0.151400E+02", " 0.100500E+04", " 0.640000E+01", " 0.514000E+03"});
  // The boundary segment 15: dry throughout, its layers at the elevations of segment 14.
  columns += point({" 0.100000E+04", " 0.975000E+01", dry, dry, dry, dry, dry, dry});
  columns += point({" 0.100000E+04", " 0.925000E+01", dry, dry, dry, dry, dry, dry});
  columns += point({" 0.100000E+04", " 0.825000E+01", dry, dry, dry, dry, dry, dry});
  columns += point({" 0.100000E+04", " 0.725000E+01", dry, dry, dry, dry, dry, dry});
  columns += point({" 0.100000E+04", " 0.625000E+01", dry, dry, dry, dry, dry, dry});
  columns += point({" 0.100000E+04", " 0.600000E+01", dry, dry, dry, dry, dry, dry});
  EXPECT_EQ(testing::read_text_file("tecplot.opt"),
            " TITLE=\"ORVANTA\"\n"
            "VARIABLES=\"Distance, m\",\"Elevation, m\",\"U\",\"W\",\"T\",\"RHO\" ,\"CONST1  \",\"CONST3  \"\n"
            "ZONE T=\"  123.750\" I=  6 J=  3 F=POINT\n" +
                columns +
                "TEXT X=0.75, y=0.85, H=2.8,ZN=   1, C=BLACK,T= \" 4/ 3/2026\"\n"
                "TEXT X=0.75, y=0.90, H=2.8,ZN=   1, C=BLACK,T= \"Julian Day   123.750\"\n"
                "ZONE T=\"  124.500\" I=  6 J=  3 F=POINT\n" +
                columns +
                "TEXT X=0.75, y=0.85, H=2.8,ZN=   2, C=BLACK,T= \" 4/ 3/2026\"\n"
                "TEXT X=0.75, y=0.90, H=2.8,ZN=   2, C=BLACK,T= \"Julian Day   124.500\"\n");
  EXPECT_EQ(model.main.CONTOUR_TECPLOT_OUTPUT_COUNT(2), 2);
}

// Two branches: I x J points per zone, -99 exactly at the dry points, and the
// coordinates of every point from SEGMENT_DISTANCE and ELWS less the depth,
// taken from the upstream neighbour where the point is dry.
TEST(TecplotContourFile, ReaderFindsEveryPointOfTwoBranches) {
  testing::TempDir dir;
  Model model;
  make_tecplot_model(model, 1);
  auto& geomc = model.geomc;
  geomc.CUS(1) = 3;
  for (Int i = 1; i <= model.global.SEGMENT_COUNT; ++i) geomc.ELWS(i) = 9.0 + i / 10.0;
  const auto zones = zones_of_one_output(model);
  ASSERT_EQ(zones.size(), 1U);
  const auto& z = zones[0];
  EXPECT_EQ(z.points_per_column, 6);  // LAYER_COUNT - KT + 2
  EXPECT_EQ(z.columns, (5 - 3 + 2) + (9 - 7 + 2));
  std::size_t p = 0;
  const std::vector<std::pair<Int, Int>> branches = {{3, 5}, {7, 9}};
  for (const auto& [cus, ds] : branches) {
    for (Int i = cus; i <= ds + 1; ++i) {
      const Int kb = geomc.KB(i);
      std::vector<std::pair<double, bool>> expected;  // elevation, wet
      const bool active = i <= ds;
      expected.push_back({geomc.ELWS(i), active});
      for (Int k = 2; k <= 5; ++k) {
        const bool wet = active && k <= kb;
        const Int at = wet ? i : i - 1;
        expected.push_back({geomc.ELWS(at) - geomc.DEPTH_TO_LAYER_CENTRE(k, at), wet});
        if (k == kb) expected.push_back({geomc.ELWS(at) - geomc.DEPTH_TO_LAYER_BOTTOM(k, at), wet});
      }
      ASSERT_EQ(expected.size(), 6U) << "segment " << i;
      for (const auto& [elevation, wet] : expected) {
        const auto& values = z.points.at(p++);
        ASSERT_EQ(values.size(), 8U);
        EXPECT_NEAR(values[0], geomc.SEGMENT_DISTANCE(i), 5e-7 * geomc.SEGMENT_DISTANCE(i)) << "segment " << i;
        EXPECT_NEAR(values[1], elevation, 5e-6) << "segment " << i;
        for (std::size_t v = 2; v < values.size(); ++v) {
          if (wet) {
            EXPECT_NE(values[v], -99.0) << "segment " << i;
          } else {
            EXPECT_EQ(values[v], -99.0) << "segment " << i;
          }
        }
      }
    }
  }
  EXPECT_EQ(p, z.points.size());
}

// A bottom layer on the last layer of the grid lies outside the layer loop:
// its column still ends with a bottom point, after the last layer of the
// loop, and the zone keeps LAYER_COUNT - KT + 2 points in every column.
TEST(TecplotContourFile, ABottomLayerOnTheLastLayerKeepsTheZoneShape) {
  testing::TempDir dir;
  Model model;
  make_tecplot_model(model, 1);
  auto& geomc = model.geomc;
  geomc.CUS(1) = 3;
  geomc.KB(4) = model.global.LAYER_COUNT;
  const auto zones = zones_of_one_output(model);
  ASSERT_EQ(zones.size(), 1U);
  const auto& z = zones[0];
  EXPECT_EQ(z.points_per_column, 6);
  ASSERT_EQ(z.points.size(), static_cast<std::size_t>(z.columns * z.points_per_column));
  // column of segment 4 (the second of branch 1): its last point lies at the bottom of layer 5, wet
  const auto& bottom = z.points.at(2 * 6 - 1);
  EXPECT_NEAR(bottom[1], geomc.ELWS(4) - geomc.DEPTH_TO_LAYER_BOTTOM(5, 4), 5e-6);
  EXPECT_NE(bottom[2], -99.0);
}

TEST(TecplotContourFile, HabitatAddsAColumnAndTheZoneCounterStartsEveryRunAtZero) {
  testing::TempDir dir;
  Model model;
  make_tecplot_model(model, 2);
  model.global.FISH_HABITAT_SWITCH = "      ON";
  model.bioenergetics.HABITAT(2, 12) = 0.5;
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.units.close_all();
  const auto lines = testing::lines_of(testing::read_text_file("tecplot.opt"));
  EXPECT_EQ(lines.at(1),
            "VARIABLES=\"Distance, m\",\"Elevation, m\",\"U\",\"W\",\"T\",\"RHO\", \"HABITAT\" ,\"CONST1  \",\"CONST3  \"");
  const auto surface = testing::numbers_of(lines.at(3));
  ASSERT_EQ(surface.size(), 9U);
  EXPECT_EQ(surface[6], 0.5);
  EXPECT_EQ(lines.back().substr(0, 35), "TEXT X=0.75, y=0.90, H=2.8,ZN=   1,");
}

}  // namespace
}  // namespace q5
