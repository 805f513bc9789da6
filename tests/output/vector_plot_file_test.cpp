#include "output/vector_plot_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "output/outputa.hpp"
#include "output/outputinit.hpp"
#include "output/plot_readers.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr Int kVectorUnit = 78;

// Vector output switched on for water body 1, due at every step; one outlet
// at the dam of branch 1, two withdrawals and one tributary.
void make_vector_model(Model& model) {
  testing::SetupCounts counts;
  counts.withdrawals = 2;
  counts.tributaries = 1;
  testing::make_plot_model(model, counts);
  auto& main = model.main;
  auto& s = model.structures;
  model.logicc.VECTOR_OUTPUT_ON(1) = true;
  for (Int d = 1; d <= model.global.DATE_LIST_CAPACITY; ++d) main.VECTOR_OUTPUT_DATES(d, 1) = 1000.0;
  main.VECTOR_OUTPUT_FREQUENCY(1, 1) = 0.01;
  main.VECTOR_OUTPUT_DATE_INDEX(1) = 1;
  main.VECTOR_OUTPUT_UNIT(1) = kVectorUnit;
  model.namesc.VECTOR_FILE_NAME(1) = "vector.opt";
  // Layer tops 12 - k: the outlet at 8.5 m lies in layer 3, the first
  // withdrawal at 7.5 m in layer 4, the second at 9.5 m in layer 2.
  s.STRUCTURE_ELEVATION.create(model.global.STRUCTURE_COUNT, model.global.BRANCH_COUNT);
  s.BRANCH_OUTLET_COUNT(1) = 1;
  s.STRUCTURE_ELEVATION(1, 1) = 8.5;
  s.WITHDRAWAL_SEGMENT(1) = 5;
  s.WITHDRAWAL_ELEVATION(1) = 7.5;
  s.WITHDRAWAL_SEGMENT(2) = 12;
  s.WITHDRAWAL_ELEVATION(2) = 9.5;
  s.ITR(1) = 3;
  auto& geomc = model.geomc;
  for (Int i = 1; i <= model.global.SEGMENT_COUNT; ++i) {
    geomc.SEGMENT_ORIENTATION(i) = 0.1 * i;
    geomc.LAYER_WIDTH(5, i) = i == 13 ? 0.0 : 20.0;  // segment 13 has no width in its bottom layer
  }
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    geomc.UPSTREAM_HEAD_SEGMENT(jb) = 0;
    geomc.DOWNSTREAM_HEAD_SEGMENT(jb) = jb == 1 ? 7 : 0;
  }
  geomc.KTI(4) = 3;
  geomc.DLX(3) = 60.0;
}

TEST(VectorPlotFile, CellTypesOfStructuresWithdrawalsTributariesAndWater) {
  Model model;
  make_vector_model(model);
  auto& type = model.output_work.VECTOR_CELL_TYPE;
  type.create(model.global.LAYER_COUNT, model.global.SEGMENT_COUNT);
  build_vector_cell_types(model);
  struct Case {
    Int k, i, expected;
    const char* why;
  } cases[] = {
      {2, 5, VECTOR_STRUCTURE, "layer 2 down to the outlet's layer"},
      {3, 5, VECTOR_WITHDRAWAL, "the layer above the first whose top reaches 7.5 m replaces the outlet's mark"},
      {4, 5, VECTOR_WATER, "below both"},
      {1, 5, VECTOR_NO_WATER, "layer 1 is no water cell"},
      {6, 5, VECTOR_NO_WATER, "the last layer is never marked"},
      {1, 12, VECTOR_WITHDRAWAL, "a withdrawal in layer 2 marks layer 1"},
      {2, 12, VECTOR_WATER, ""},
      {2, 3, VECTOR_TRIBUTARY, "tributary cells from layer 2 to the bottom"},
      {5, 3, VECTOR_TRIBUTARY, ""},
      {6, 3, VECTOR_NO_WATER, "below the bottom"},
      {4, 8, VECTOR_NO_WATER, "below the bottom of segment 8"},
      {3, 8, VECTOR_WATER, ""},
      {5, 13, VECTOR_NO_WATER, "a cell without width"},
      {2, 1, VECTOR_NO_WATER, "a boundary segment"},
      {2, 6, VECTOR_NO_WATER, "a boundary segment"},
  };
  for (const auto& c : cases) EXPECT_EQ(type(c.k, c.i), c.expected) << "cell " << c.k << "," << c.i << ": " << c.why;
  // A withdrawal above the top of layer 2 marks nothing.
  model.structures.WITHDRAWAL_ELEVATION(2) = 10.5;
  build_vector_cell_types(model);
  EXPECT_EQ(type(1, 12), VECTOR_NO_WATER);
  EXPECT_EQ(type(2, 12), VECTOR_WATER);
}

TEST(VectorPlotFile, HeadingAndRecordsHoldTheirItemsInOrderAndLength) {
  testing::TempDir dir;
  Model model;
  make_vector_model(model);
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  OUTPUTINIT(model);
  EXPECT_FALSE(model.output_work.VECTOR_CELL_TYPE.created());  // made for the heading only
  model.geomc.CUS(1) = 4;
  OUTPUTA(model);
  model.global.JDAY = 124.5;
  model.main.T2(3, 5) = 21.5;
  OUTPUTA(model);
  model.units.close_all();

  const Int nwb = 2, nbr = 3, imx = 15, kmx = 6, nac = 2, sections = 16;
  const std::size_t heading = 824 + 8 * nwb + 8 * imx + 16 * nbr + 4 * kmx * nwb + 8 * kmx * imx + 8 * kmx * sections + 29 * nac;
  const std::size_t record = 4 + 4 * imx + 4 * kmx * imx * (3 + nac);
  testing::ByteReader in(testing::read_text_file("vector.opt"));
  ASSERT_EQ(in.size(), heading + 2 * record);

  EXPECT_EQ(in.real(), 4.0f);
  EXPECT_EQ(in.text(72).substr(0, 8), "Title 1 ");
  for (int line = 2; line <= 11; ++line) in.text(72);
  for (const Int n : {nwb, nbr, imx, kmx, g.CONSTITUENT_COUNT, nac}) EXPECT_EQ(in.integer(), n);
  EXPECT_EQ(in.integer(), 0);  // no time-series output: false
  for (const Int n : {1, 2, 3, 3}) EXPECT_EQ(in.integer(), n);
  for (Int i = 1; i <= imx; ++i) EXPECT_EQ(in.real(), static_cast<float>(geomc.DLX(i)));
  for (Int i = 1; i <= imx; ++i) EXPECT_EQ(in.real(), static_cast<float>(0.1 * i));
  for (const Int n : {2, 7, 12, 5, 9, 14, 0, 0, 0, 7, 0, 0}) EXPECT_EQ(in.integer(), n);
  for (Int n = 1; n <= kmx * nwb; ++n) EXPECT_EQ(in.real(), 1.0f);
  // Widths where the cell type is above 0: layers 2 to KB of the computational segments.
  for (Int i = 1; i <= imx; ++i) {
    for (Int k = 1; k <= kmx; ++k) {
      const bool computational = (2 <= i && i <= 5) || (7 <= i && i <= 9) || (12 <= i && i <= 14);
      const bool marked = (computational && k >= 2 && k <= geomc.KB(i) && !(i == 13 && k == 5)) || (k == 1 && i == 12);
      EXPECT_EQ(in.real(), marked ? 20.0f : 0.0f) << k << "," << i;
    }
  }
  // Distances from the downstream end of each branch's boundary segment,
  // upstream; the same for every layer.
  for (Int k = 1; k <= kmx; ++k) {
    // Segments 6 .. 1; segment 3 is 60 m long. Sums of halves in single precision.
    for (const float d : {50.0f, 150.0f, 250.0f, 330.0f, 410.0f, 510.0f}) EXPECT_EQ(in.real(), d);
    for (const float d : {50.0f, 150.0f, 250.0f, 350.0f, 450.0f}) EXPECT_EQ(in.real(), d);
    for (const float d : {50.0f, 150.0f, 250.0f, 350.0f, 450.0f}) EXPECT_EQ(in.real(), d);
  }
  for (Int k = 1; k <= kmx; ++k) {
    for (Int n = 1; n <= sections; ++n) EXPECT_EQ(in.real(), static_cast<float>(12.0 - k));
  }
  in.text(static_cast<std::size_t>(4 * kmx * imx));  // the cell types, tested above
  EXPECT_EQ(in.integer(), testing::kFirstShown);
  EXPECT_EQ(in.integer(), testing::kSecondShown);
  EXPECT_EQ(in.text(19), "First constituent  ");
  EXPECT_EQ(in.text(19), "Third constituent  ");
  EXPECT_EQ(in.text(6), "g/m3  ");
  EXPECT_EQ(in.text(6), "mg/l  ");
  ASSERT_EQ(in.position(), heading);

  for (const double jday : {123.75, 124.5}) {
    EXPECT_EQ(in.real(), static_cast<float>(jday));
    for (Int i = 1; i <= imx; ++i) {
      // Upstream of the current upstream segment of branch 1 (4), and the
      // upstream boundaries of branches 2 and 3 (segment 6 is also branch
      // 1's downstream boundary; the later branch writes it).
      const bool upstream = i <= 3 || i == 6 || i == 11;
      const float expected = upstream ? -9999.0f : static_cast<float>(geomc.ELWS(i));
      EXPECT_EQ(in.real(), expected) << "surface of segment " << i;
    }
    for (Int i = 1; i <= imx; ++i) {
      for (Int k = 1; k <= kmx; ++k) EXPECT_EQ(in.real(), static_cast<float>(model.main.U(k, i)));
    }
    for (Int i = 1; i <= imx; ++i) {
      for (Int k = 1; k <= kmx; ++k) EXPECT_EQ(in.real(), static_cast<float>(model.main.VERTICAL_VELOCITY(k, i)));
    }
    for (const Int c : {0, testing::kFirstShown, testing::kSecondShown}) {
      for (Int i = 1; i <= imx; ++i) {
        for (Int k = 1; k <= kmx; ++k) {
          const bool in_water = geomc.KTI(i) <= k && k <= geomc.KB(i);
          const bool changed = c == 0 && k == 3 && i == 5 && jday == 123.75;  // before the change of the second day
          const double value = changed ? 13.05 : c == 0 ? model.main.T2(k, i) : model.kinetic.CONCENTRATION_NONNEGATIVE(k, i, c);
          const float expected = in_water ? static_cast<float>(value) : -9999.0f;
          EXPECT_EQ(in.real(), expected) << "field " << c << " cell " << k << "," << i;
        }
      }
    }
  }
}

TEST(VectorPlotFile, OnlyWaterBody1SwitchesItAndWithoutActiveConstituentsRecordsEndAfterTemperature) {
  testing::TempDir dir;
  Model model;
  make_vector_model(model);
  model.logicc.VECTOR_OUTPUT_ON(1) = false;
  model.logicc.VECTOR_OUTPUT_ON(2) = true;
  model.main.VECTOR_OUTPUT_UNIT(2) = kVectorUnit;
  model.namesc.VECTOR_FILE_NAME(2) = "vector_2.opt";
  OUTPUTINIT(model);
  OUTPUTA(model);
  EXPECT_FALSE(model.units.is_open(kVectorUnit));
  EXPECT_TRUE(model.output_work.VECTOR_SURFACE_BUFFER.created());  // made at the first call whatever the switches
  release_vector_plot_buffers(model);
  EXPECT_FALSE(model.output_work.VECTOR_FIELD_BUFFER.created());

  model.logicc.VECTOR_OUTPUT_ON(1) = true;
  model.kinetic.ACTIVE_CONSTITUENT_COUNT = 0;
  OUTPUTINIT(model);
  OUTPUTA(model);
  model.units.close_all();
  const std::size_t heading = 824 + 16 + 120 + 48 + 48 + 720 + 768;
  const std::size_t record = 4 + 60 + 4 * 6 * 15 * 3;
  EXPECT_EQ(testing::read_text_file("vector.opt").size(), heading + record);
}

}  // namespace
}  // namespace q5
