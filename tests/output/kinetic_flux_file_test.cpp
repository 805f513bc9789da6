#include "output/kinetic_flux_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "io/format.hpp"
#include "kinetics/kinetic_flux_sums.hpp"
#include "output/outputa.hpp"
#include "output/outputinit.hpp"
#include "output/plot_output_fixture.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr Int kFluxUnit = 75;
constexpr Int kFluxCsvUnit = 76;
constexpr Int kPo4Decay = 12, kPo4Sod = 13, kNh4Decay = 25, kNh4Sod = 26;

std::string padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// Kinetic-flux output of water body 1 with the given active fluxes, due at
// every step, half a day after the last one; the snapshot list holds
// segments 3 (layers 2-5) and 8 (layers 2-3).
void make_flux_model(Model& model, std::initializer_list<Int> fluxes) {
  testing::make_plot_model(model);
  auto& main = model.main;
  auto& names = model.namesc;
  auto& kinetic = model.kinetic;
  model.logicc.FLUX_OUTPUT_ON(1) = true;
  model.logicc.FLUX_TITLE_PENDING = true;
  for (Int d = 1; d <= model.global.DATE_LIST_CAPACITY; ++d) main.FLUX_OUTPUT_DATES(d, 1) = 1000.0;
  main.FLUX_OUTPUT_FREQUENCY(1, 1) = 0.01;
  main.FLUX_OUTPUT_DATE_INDEX(1) = 1;
  main.FLUX_OUTPUT_UNIT(1) = kFluxUnit;
  main.FLUX_CSV_OUTPUT_UNIT(1) = kFluxCsvUnit;
  names.FLUX_FILE_NAME(1) = "kflux_table_1.opt";
  main.KINETIC_FLUX_ACTIVE_COUNT(1) = static_cast<Int>(fluxes.size());
  Int n = 0;
  for (const Int f : fluxes) names.KINETIC_FLUX_ACTIVE_LIST(++n, 1) = f;
  for (Int f = 1; f <= model.global.KINETIC_FLUX_COUNT; ++f) {
    names.KINETIC_FLUX_SHORT_NAME(f) = "FLUX" + std::to_string(f);
    names.KINETIC_FLUX_LABELS(f) = "Flux number " + std::to_string(f) + ", kg/day";
  }
  model.logicc.SNAPSHOT_SEGMENT_COUNT(1) = 2;
  main.SNAPSHOT_SEGMENTS(1, 1) = 3;
  main.SNAPSHOT_SEGMENTS(2, 1) = 8;
  main.SNAPSHOT_MAX_BOTTOM_LAYER(1) = 5;
  main.FLUX_ACCUMULATION_TIME(1) = 43200.0;
  kinetic.FLUX_INDEX_PO4_SEDIMENT_DECAY = kPo4Decay;
  kinetic.FLUX_INDEX_PO4_SOD_RELEASE = kPo4Sod;
  kinetic.FLUX_INDEX_NH4_SEDIMENT_DECAY = kNh4Decay;
  kinetic.FLUX_INDEX_NH4_SOD_RELEASE = kNh4Sod;
}

TEST(KineticFluxFile, TableAndRateOfOneFluxMatchTheirBytes) {
  testing::TempDir dir;
  Model model;
  make_flux_model(model, {kPo4Sod});
  OUTPUTINIT(model);
  // 2.5 kg moved through one cell in half a day: 5 kg/day for the water body.
  model.kinetic.KINETIC_FLUX_CELL_SUMS(2, 3, kPo4Sod) = 2500.0;
  OUTPUTA(model);
  model.units.close_all();

  std::string expected = "\n";
  for (int line = 1; line <= 11; ++line) expected += padded("Title " + std::to_string(line), 72) + "\n";
  expected += "\nNew date    123.750     April 3, 2026   Julian Date = 123 days 18.00 hours           " +
              padded("Flux number 13, kg/day", 45) + "\n\n";
  expected += "            3         8\n";
  expected += "  2 0.250E+01 0.000E+00\n";
  expected += "  3 0.000E+00 0.000E+00\n";
  expected += "  4 0.000E+00          \n";
  expected += "  5 0.000E+00          \n";
  EXPECT_EQ(testing::read_text_file("kflux_table_1.opt"), expected);
  EXPECT_EQ(testing::read_text_file("kflux_jw1.opt"),
            "JDAY,  ELTM,FLUX13  ,\n"
            "   123.750,   0.500,  0.5000E+01,\n");
  EXPECT_FALSE(model.logicc.FLUX_TITLE_PENDING);  // 4 + 14, then 4 + 11 more lines: 33
}

TEST(KineticFluxFile, ATableStartsAPageOnceTheLineCountPassesSeventyTwo) {
  testing::TempDir dir;
  Model model;
  make_flux_model(model, {1, 2, 3, 4, 5, 6});
  model.logicc.FLUX_TITLE_PENDING = false;
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.units.close_all();
  // Each table adds (LAYER_COUNT - KT) + 11 = 15 lines: 75 after the fifth, so the sixth is paged.
  const auto lines = testing::lines_of(testing::read_text_file("kflux_table_1.opt"));
  std::vector<std::size_t> titles, dates;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].rfind("Title 1 ", 0) == 0) titles.push_back(n);
    if (lines[n].rfind("New date ", 0) == 0) dates.push_back(n);
  }
  ASSERT_EQ(dates.size(), 6U);
  ASSERT_EQ(titles.size(), 1U);
  EXPECT_GT(titles[0], dates[4]);
  EXPECT_LT(titles[0], dates[5]);
  EXPECT_EQ(lines.size(), 6U * 8 + 12);  // per table: blank, date, blank, heading, 4 rows; the blank and 11 titles
  // The next output starts its count afresh and finds no title pending (15 lines).
  EXPECT_FALSE(model.logicc.FLUX_TITLE_PENDING);
}

TEST(KineticFluxFile, WithoutAnActiveFluxOnlyTheRateRowAndTheIntervalIsCleared) {
  testing::TempDir dir;
  Model model;
  make_flux_model(model, {});
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.units.close_all();
  EXPECT_EQ(testing::read_text_file("kflux_table_1.opt"), "");
  EXPECT_EQ(testing::read_text_file("kflux_jw1.opt"), "JDAY,  ELTM,\n   123.750,   0.500,\n");
  EXPECT_EQ(model.main.FLUX_ACCUMULATION_TIME(1), 0.0);
}

TEST(KineticFluxFile, ClearingTouchesOnlyTheActiveFluxesOfTheWaterBodyAndBooksNoSedimentRelease) {
  testing::TempDir dir;
  Model model;
  make_flux_model(model, {kPo4Decay, kPo4Sod, kNh4Decay, kNh4Sod});
  auto& kinetic = model.kinetic;
  auto& SUMS = kinetic.KINETIC_FLUX_CELL_SUMS;
  model.logicc.DERIVED_CONSTITUENTS_ON = true;
  OUTPUTINIT(model);
  const auto fill = [&] {
    for (const Int f : {kPo4Decay, kPo4Sod, kNh4Decay, kNh4Sod, 40}) {
      for (const Int i : {3, 8, 13}) {
        SUMS(2, i, f) = 1000.0;  // 1 kg in one cell of each branch
        kinetic.KINETIC_FLUX(2, i, f) = 1.0;
      }
    }
  };
  fill();
  OUTPUTA(model);  // the budget books the release every step, never the flux output
  EXPECT_EQ(kinetic.SED_SOD_P_RELEASE(1), 0.0);
  EXPECT_EQ(kinetic.SED_SOD_N_RELEASE(1), 0.0);
  // Water body 1's active fluxes are cleared; water body 2's cells and flux 40 keep theirs.
  EXPECT_EQ(SUMS(2, 3, kPo4Sod), 0.0);
  EXPECT_EQ(SUMS(2, 8, kNh4Decay), 0.0);
  EXPECT_EQ(kinetic.KINETIC_FLUX(2, 8, kNh4Decay), 1.0);  // the rates stay for the kinetics
  EXPECT_EQ(SUMS(2, 13, kPo4Sod), 1000.0);
  EXPECT_EQ(SUMS(2, 3, 40), 1000.0);
  EXPECT_EQ(kinetic.KINETIC_FLUX_WATER_BODY_SUM(1, kPo4Sod), 0.0);
  model.units.flush_all();
  const auto csv = testing::lines_of(testing::read_text_file("kflux_jw1.opt"));
  ASSERT_EQ(csv.size(), 2U);
  // Two cells of 1 kg each in half a day: 4 kg/day per flux.
  EXPECT_EQ(csv[1], "   123.750,   0.500,  0.4000E+01,  0.4000E+01,  0.4000E+01,  0.4000E+01,");

  model.logicc.CONTOUR_OUTPUT_ON(1) = true;
  model.main.CONTOUR_OUTPUT_UNIT(1) = 77;
  model.units.open_text(77, "contour_1.opt", io::Status::Unknown);
  model.main.NEXT_CONTOUR_OUTPUT_DAY(1) = 2000.0;
  for (Int d = 1; d <= model.global.DATE_LIST_CAPACITY; ++d) model.main.CONTOUR_OUTPUT_DATES(d, 1) = 2000.0;
  fill();
  model.main.FLUX_ACCUMULATION_TIME(1) = 43200.0;
  OUTPUTA(model);  // with the contour output on too
  EXPECT_EQ(kinetic.SED_SOD_P_RELEASE(1), 0.0);
  EXPECT_EQ(kinetic.SED_SOD_N_RELEASE(1), 0.0);
  model.units.close_all();
}

// A rate held from one kinetics update over three steps of 60 s, then an
// output, then two more steps before the next update: the output reports the
// rate integrated over its interval, leaves the rate in place and the two
// steps after it add it to the next interval's sums.
TEST(KineticFluxFile, EachSumIsItsRateIntegratedOverTheIntervalAndTheRatesStay) {
  testing::TempDir dir;
  Model model;
  make_flux_model(model, {kPo4Sod});
  OUTPUTINIT(model);
  auto& g = model.global;
  auto& kinetic = model.kinetic;
  g.JW = 1;
  g.KT = model.geomc.WATER_BODY_SURFACE_LAYER(1);
  g.DLT = 60.0;
  constexpr Real rate = 2.0e-3;  // g/m3/s
  kinetic.KINETIC_FLUX(2, 3, kPo4Sod) = rate;
  const Real volume = model.geomc.CELL_VOLUME(2, 3);
  ASSERT_GT(volume, 0.0);
  for (int step = 1; step <= 3; ++step) KINETIC_FLUX_SUMS(model);
  EXPECT_DOUBLE_EQ(kinetic.KINETIC_FLUX_CELL_SUMS(2, 3, kPo4Sod), 3 * 60.0 * rate * volume);
  model.main.FLUX_ACCUMULATION_TIME(1) = 180.0;
  OUTPUTA(model);
  model.units.flush_all();
  const auto csv = testing::lines_of(testing::read_text_file("kflux_jw1.opt"));
  ASSERT_EQ(csv.size(), 2U);
  // The average rate of the interval in kg/day: the rate times the volume.
  const Real kg_per_day = rate * volume * 86400.0 / 1000.0;
  EXPECT_EQ(csv[1], "   123.750,   0.002," + io::Format("(E12.4,',')").record({kg_per_day}));
  EXPECT_EQ(kinetic.KINETIC_FLUX(2, 3, kPo4Sod), rate);
  EXPECT_EQ(kinetic.KINETIC_FLUX_CELL_SUMS(2, 3, kPo4Sod), 0.0);
  for (int step = 1; step <= 2; ++step) KINETIC_FLUX_SUMS(model);
  EXPECT_DOUBLE_EQ(kinetic.KINETIC_FLUX_CELL_SUMS(2, 3, kPo4Sod), 2 * 60.0 * rate * volume);
  model.units.close_all();
}

}  // namespace
}  // namespace q5
