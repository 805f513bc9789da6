// The creation pass of the shared arrays: extents against the counts they are
// sized by, empty-but-existing arrays for zero counts, value-initialised
// contents, the release, and the orderly stop for an unaddressable size.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "state/model.hpp"
#include "core/run_stop.hpp"
#include "state/shared_arrays.hpp"

namespace q5 {
namespace {

// Counts chosen so that no two extents that could be swapped are equal.
void set_distinct_counts(GLOBAL& g) {
  g.WATER_BODY_COUNT = 2;
  g.BRANCH_COUNT = 3;
  g.SEGMENT_COUNT = 13;
  g.LAYER_COUNT = 9;
  g.TRIBUTARY_COUNT = 4;
  g.STRUCTURE_COUNT = 5;
  g.INTERNAL_WEIR_COUNT = 6;
  g.WITHDRAWAL_COUNT = 7;
  g.GATE_COUNT = 1;
  g.SPILLWAY_COUNT = 2;
  g.PIPE_COUNT = 3;
  g.PUMP_COUNT = 1;
  g.GENERIC_CONSTITUENT_COUNT = 2;
  g.SUSPENDED_SOLIDS_COUNT = 3;
  g.ALGAL_GROUP_COUNT = 4;
  g.EPIPHYTON_GROUP_COUNT = 0;
  g.CBOD_GROUP_COUNT = 2;
  g.MACROPHYTE_GROUP_COUNT = 5;
  g.ZOOPLANKTON_GROUP_COUNT = 6;
  g.DATE_LIST_CAPACITY = 12;
  // What the constituent layout derives from these counts.
  g.CONSTITUENT_COUNT = 22 + 2 + 3 + 4 + 0 + 3 * 2 + 5 + 6;  // 48
  g.DERIVED_CONSTITUENT_COUNT = 24;
  g.TRIBUTARY_TOTAL_COUNT = 4 + 1 + 2 + 3 + 1;   // 11
  g.WITHDRAWAL_TOTAL_COUNT = 7 + 1 + 2 + 3 + 1;  // 14
  g.EPIPHYTON_GROUP_DIM = 1;
  g.MACROPHYTE_GROUP_DIM = 5;
  g.ZOOPLANKTON_GROUP_DIM = 6;
}

template <class T, int R>
void expect_extents(const Array<T, R>& array, std::initializer_list<int> expected) {
  ASSERT_TRUE(array.created()) << array.name();
  ASSERT_EQ(static_cast<int>(expected.size()), R) << array.name();
  int dim = 1;
  for (int e : expected) {
    EXPECT_EQ(array.extent(dim), e) << array.name() << " dimension " << dim;
    ++dim;
  }
}

// Calls f on every array of every record that the creation pass fills (the
// sediment component's record is created by that component's reader).
template <class F>
void for_each_record_array(Model& m, F&& f) {
  m.bioenergetics.for_each_array(f);
  m.eddy.for_each_array(f);
  m.envirpmod.for_each_array(f);
  m.geomc.for_each_array(f);
  m.global.for_each_array(f);
  m.initialvelocity.for_each_array(f);
  m.kinetic.for_each_array(f);
  m.logicc.for_each_array(f);
  m.macrophytec.for_each_array(f);
  m.main.for_each_array(f);
  m.namesc.for_each_array(f);
  m.porosityc.for_each_array(f);
  m.prec.for_each_array(f);
  m.rstart.for_each_array(f);
  m.screenc.for_each_array(f);
  m.selwc.for_each_array(f);
  m.shadec.for_each_array(f);
  m.structures.for_each_array(f);
  m.surfhe.for_each_array(f);
  m.tdgas.for_each_array(f);
  m.trans.for_each_array(f);
  m.tridiag_v.for_each_array(f);
  m.tvdc.for_each_array(f);
  m.zooplanktonc.for_each_array(f);
}

// Arrays that the steps filling them create, not the creation pass: the
// outlet tables take their first extent from STRUCTURE_COUNT after the set-up
// has made room for the structures at branch ends; the time-series and
// withdrawal-output tables follow cards #107-#115 and the output unit tables
// the bathymetry; the ancillary, pH-buffering and CBOD tables exist only with
// their file or groups; the title lines come with card #1; the initial-level
// work arrays belong to the driver's initial-level block.
bool created_by_a_later_step(const std::string& name) {
  static const std::set<std::string> kLater = {
      "LATERAL_OUTFLOW_CONCENTRATION", "LATERAL_OUTFLOW_DERIVED", "OUTLET_LAYER_OUTFLOW", "QSTR",
      "STRUCTURE_BOTTOM_LAYER", "STRUCTURE_ELEVATION", "STRUCTURE_OUTFLOW_CONCENTRATION", "STRUCTURE_OUTFLOW_DERIVED",
      "STRUCTURE_OUTFLOW_TEMPERATURE", "STRUCTURE_POINT_SINK", "STRUCTURE_SINK_TYPE", "STRUCTURE_TOP_LAYER",
      "STRUCTURE_WIDTH", "WITHDRAWAL_OUTFLOW_TEMPERATURE",
      "TIME_SERIES_OUTPUT_SEGMENTS", "TIME_SERIES_OUTPUT_DEPTHS", "WITHDRAWAL_OUTPUT_SEGMENTS",
      "WITHDRAWAL_SEGMENT_CONCENTRATIONS", "WITHDRAWAL_SEGMENT_DERIVED",
      "TIME_SERIES_OUTPUT_UNITS", "WITHDRAWAL_OUTPUT_UNITS", "OUTLET_OUTPUT_UNITS",
      "ANC_OUTPUT_DATES", "ANC_OUTPUT_FREQUENCY", "CSV_OUTPUT_SEGMENT", "ANC_LAYER_FILE_UNITS",
      "ANC_CONSTITUENT_FILE_UNITS", "ANC_SCALED_CONCENTRATION", "ANC_SEGMENT_WEIGHT",
      "ANC_SEGMENT_MEAN_CONCENTRATION", "ANC_LAYER_COLUMN_NAMES",
      "OM_BUFFER_GROUP_SITE_DENSITY", "OM_BUFFER_GROUP_PKA", "OM_BUFFER_GROUP_PKA_STD_DEV",
      "OM_BUFFER_SITE_DENSITY", "OM_BUFFER_SITE_PKA", "OM_BUFFER_SITE_WEIGHT",
      "CBOD_CONSTITUENT_INDEX", "CBOD_P_CONSTITUENT_INDEX", "CBOD_N_CONSTITUENT_INDEX", "TITLE_LINES",
      "QSSI", "BRANCH_HEADS_IN_SAME_BRANCH", "INITIAL_ELWS_COPY", "SEGMENT_INITIAL_VELOCITY"};
  return kLater.count(name) != 0;
}

// The kinetic-flux cell arrays wait for the water-quality switch at the end
// of the control input (create_kinetic_flux_arrays).
bool created_with_the_water_quality_switch(const std::string& name) {
  return name == "KINETIC_FLUX" || name == "KINETIC_FLUX_CELL_SUMS";
}

// The environmental-performance arrays wait for that component's set-up
// (its first periodic call, or the restart read).
bool created_by_the_performance_set_up(const std::string& name) { return name.find("CRITERION") != std::string::npos; }

class SharedArrays : public ::testing::Test {
 protected:
  void SetUp() override {
    set_distinct_counts(m->global);
    create_shared_arrays(*m);
  }
  void TearDown() override { release_shared_arrays(*m); }
  std::unique_ptr<Model> m = std::make_unique<Model>();
};

TEST_F(SharedArrays, EveryDeclaredArrayIsCreatedOnceUnderItsOwnName) {
  std::set<std::string> names;
  int count = 0;
  for_each_record_array(*m, [&](auto& array) {
    ++count;
    EXPECT_EQ(array.created(),
              !created_by_a_later_step(array.name()) && !created_with_the_water_quality_switch(array.name()) &&
                  !created_by_the_performance_set_up(array.name()))
        << array.name();
    EXPECT_TRUE(names.insert(array.name()).second) << "two arrays named " << array.name();
  });
  EXPECT_GT(count, 1000);
  // A second creation of any array is a programming fault of the sequence.
  EXPECT_THROW(m->geomc.H1.create(1, 1), ArrayError);
}

TEST_F(SharedArrays, CellAndConstituentArraysFollowTheirCounts) {
  const int L = 9, S = 13, C = 48;
  expect_extents(m->kinetic.KINETIC_SOURCE_SINK, {L, S, C});
  expect_extents(m->kinetic.CONCENTRATION_NEW, {L, S, C});
  expect_extents(m->kinetic.CONCENTRATION, {L, S, C});
  expect_extents(m->kinetic.DERIVED_CONSTITUENT_VALUES, {L, S, 24});
  expect_extents(m->kinetic.KINETIC_FLUX_WATER_BODY_SUM, {2, 139});
  expect_extents(m->kinetic.ALGAE_PROCESS_RATES, {L, S, 4, 5});
  expect_extents(m->kinetic.EPIPHYTON_PROCESS_RATES, {L, S, 0, 5});
  expect_extents(m->kinetic.CBOD_DECAY_RATE, {L, S, 2});
  expect_extents(m->kinetic.EPIPHYTON_AREAL_BIOMASS, {L, S, 1});  // at least one group
  expect_extents(m->kinetic.EPIPHYTON_CELL_MASS, {L, S, 1});
  expect_extents(m->main.EPIPHYTON_VERTICAL_PROFILE, {L, 2, 0});  // the count itself
  expect_extents(m->main.HYDRO_OUTPUT_FIELDS, {L, S, 15});
  // With a macrophyte group the column arrays grow with the square of the layers.
  expect_extents(m->macrophytec.MACROPHYTE_COLUMN_MASS, {L, L, S, 5});
  expect_extents(m->macrophytec.MACROPHYTE_CELL_TEXT, {L, L, S, 5});
  expect_extents(m->macrophytec.MACROPHYTE_CUMULATIVE_CONCENTRATION, {L, L, S});
  expect_extents(m->macrophytec.MACROPHYTE_COLUMN_EXTINCTION, {L, L, S});
  m->global.CONSTITUENTS_ON = true;
  create_kinetic_flux_arrays(*m);
  expect_extents(m->kinetic.KINETIC_FLUX, {L, S, 139});
  expect_extents(m->kinetic.KINETIC_FLUX_CELL_SUMS, {L, S, 139});
  expect_extents(m->main.CONSTITUENT_VERTICAL_PROFILE, {L, C, 2});
  expect_extents(m->tvdc.UPSTREAM_HEAD_CONCENTRATION, {L, C, 3});
  expect_extents(m->eddy.TURBULENCE_K_EPSILON, {L, S, 3});
  expect_extents(m->eddy.WALL_ROUGHNESS_PARAMETER, {S});
}

TEST_F(SharedArrays, GeometryKeepsBothTimeLevels) {
  const int L = 9, S = 13;
  for (const Array<Real, 2>* a : {&m->geomc.H1, &m->geomc.H2, &m->geomc.BHR1, &m->geomc.BHR2,
                                  &m->geomc.LAYER_AREA, &m->geomc.LAYER_AREA_NEW, &m->geomc.CENTRE_DISTANCE,
                                  &m->geomc.CENTRE_DISTANCE_NEW, &m->geomc.FACE_LAYER_THICKNESS,
                                  &m->geomc.LAYER_WIDTH, &m->trans.T1}) {
    expect_extents(*a, {L, S});
  }
  expect_extents(m->geomc.LAYER_HEIGHT, {L, 2});
  expect_extents(m->geomc.DISTANCE_FROM_UPSTREAM, {S, 3});
  expect_extents(m->geomc.US, {3});
  expect_extents(m->geomc.WATER_BODY_FIRST_BRANCH, {2});
  expect_extents(m->tridiag_v.VERTICAL_SYSTEM_RHS, {L, S});
  expect_extents(m->tridiag_v.TRIDIAG_PIVOT, {L});
}

TEST_F(SharedArrays, StructureAndSlotArraysFollowTheirCounts) {
  expect_extents(m->structures.PIPE_NODE_ELEVATION, {19, 3});
  expect_extents(m->structures.PIPE_DISCHARGE_PREVIOUS, {3});
  expect_extents(m->structures.GATE_OPENING, {1});
  expect_extents(m->structures.SPILLWAY_CREST_ELEVATION, {2});
  expect_extents(m->structures.PUMP_DISCHARGE, {1});
  expect_extents(m->structures.INTERNAL_WEIR_SEGMENT, {6});
  expect_extents(m->structures.INTERNAL_WEIR_CELL, {9, 13});
  expect_extents(m->structures.QWD, {14});
  expect_extents(m->structures.QSW, {9, 14});
  expect_extents(m->structures.QTR, {11});
  expect_extents(m->structures.CTR, {48, 11});
  expect_extents(m->structures.TRIBUTARY_LAYER_FRACTION, {9, 11});
  expect_extents(m->structures.STRUCTURE_ELEVATION_INPUT, {5, 3});
  expect_extents(m->structures.QOUT, {9, 3});
  expect_extents(m->tvdc.TRIBUTARY_CONSTITUENT_LIST, {48, 4});  // tributaries only, not the slots
  expect_extents(m->tvdc.INFLOW_FILE_CONCENTRATION, {48, 3});
  expect_extents(m->logicc.WITHDRAWAL_INTERPOLATION_ON, {7});
  expect_extents(m->logicc.TRIBUTARY_INTERPOLATION_ON, {4});
  expect_extents(m->logicc.STRUCTURE_INTERPOLATION_ON, {5, 3});
  expect_extents(m->tdgas.GATE_GAS_EQUATION, {1});
  expect_extents(m->namesc.TRIBUTARY_FILE_NAME, {4});
}

TEST_F(SharedArrays, WaterBodyScheduleAndOutputArraysFollowTheirCounts) {
  expect_extents(m->main.WATER_BODY_OUTPUT_UNITS, {2, 7});
  expect_extents(m->main.SNAPSHOT_OUTPUT_DATES, {12, 2});
  expect_extents(m->main.TIMESTEP_SCHEDULE_DAYS, {12});
  expect_extents(m->main.SNAPSHOT_SEGMENTS, {13, 2});
  expect_extents(m->rstart.RESTART_OUTPUT_DATES, {12});
  // One column per withdrawal-output segment: created by card #112, not here.
  EXPECT_FALSE(m->selwc.WITHDRAWAL_SEGMENT_CONCENTRATIONS.created());
  EXPECT_FALSE(m->selwc.WITHDRAWAL_SEGMENT_DERIVED.created());
  expect_extents(m->namesc.CONSTITUENT_NAMES, {48});
  expect_extents(m->namesc.KINETIC_FLUX_LABELS, {139});
  expect_extents(m->namesc.KINETIC_FLUX_ACTIVE_LIST, {139, 2});
  expect_extents(m->namesc.DERIVED_CONSTITUENT_NAMES, {24});
  expect_extents(m->prec.HYDRO_OUTPUT_FORMATS, {15});
  expect_extents(m->prec.EPIPHYTON_VALUE_TEXT, {1});
  expect_extents(m->prec.CELL_TEXT_TABLE, {9, 13});
  expect_extents(m->logicc.CONSTITUENT_OUTPUT_WORD, {48, 2});
  expect_extents(m->logicc.DERIVED_OUTPUT_ON, {24, 2});
  expect_extents(m->logicc.HYDRO_OUTPUT_WORD, {15, 2});
  expect_extents(m->logicc.EPIPHYTON_GROUP_ACTIVE, {2, 1});
  expect_extents(m->logicc.FRESH_WATER, {2});
  expect_extents(m->logicc.CBOD_N_GROUP_ACTIVE, {2});
  expect_extents(m->surfhe.TAIR, {2});
  expect_extents(m->surfhe.ICE_MELT_FLOW, {13});
  expect_extents(m->surfhe.SURFACE_HEAT, {3});
}

TEST_F(SharedArrays, GroupCoefficientArraysFollowTheirCounts) {
  expect_extents(m->kinetic.ALGAE_MAX_GROWTH_RATE, {4});
  expect_extents(m->kinetic.EPIPHYTON_MAX_GROWTH_RATE, {1});
  expect_extents(m->kinetic.EPIPHYTON_GROUP_WORD, {2, 1});  // water body first, then group
  expect_extents(m->kinetic.GENERIC_EQUILIBRIUM_CONCENTRATION, {2});
  expect_extents(m->kinetic.SUSPENDED_SOLIDS_SETTLING_VELOCITY, {3});
  expect_extents(m->kinetic.CBOD_SETTLING_VELOCITY, {2});
  expect_extents(m->kinetic.EPIPHYTON_OXYGEN_PRODUCTION_RATIO, {1});
  expect_extents(m->zooplanktonc.ZOOPLANKTON_ALGAE_PREFERENCE, {4, 6});
  expect_extents(m->zooplanktonc.ZOOPLANKTON_ALGAE_GRAZING, {9, 13, 4, 6});
  expect_extents(m->zooplanktonc.ZOOPLANKTON_PREDATION, {9, 13, 6, 6});
  expect_extents(m->shadec.TOPOGRAPHIC_SHADE_ANGLE, {13, 18});
  expect_extents(m->trans.VERTICAL_CURVATURE_WEIGHT_ABOVE, {9, 2});
  expect_extents(m->macrophytec.MACROPHYTE_COLUMN_CONCENTRATION, {9, 9, 13, 5});
  expect_extents(m->macrophytec.MACROPHYTE_COLUMN_LIMITATION, {9, 9, 13, 5});
  expect_extents(m->macrophytec.MACROPHYTE_CUMULATIVE_CONCENTRATION, {9, 9, 13});
  expect_extents(m->macrophytec.MACROPHYTE_COLUMN_TEXT, {9, 9});
  expect_extents(m->macrophytec.MACMBRT, {3, 5});
  expect_extents(m->macrophytec.INITIAL_MACROPHYTE_UNIFORM, {2, 5});
  expect_extents(m->macrophytec.MACROPHYTE_COLUMN_WIDTH, {9, 13});
  expect_extents(m->porosityc.CELL_POROSITY, {9, 13});
  expect_extents(m->bioenergetics.HABITAT, {9, 13});
}

TEST_F(SharedArrays, NewArraysHoldZerosFalseAndBlanks) {
  for (Real v : m->kinetic.CONCENTRATION_NEW) EXPECT_EQ(v, 0.0);
  for (Int v : m->geomc.KB) EXPECT_EQ(v, 0);
  for (Logical v : m->logicc.ICE_CALCULATION_ON) EXPECT_FALSE(v);
  for (const Word& w : m->logicc.SNAPSHOT_OUTPUT_WORD) EXPECT_TRUE(w.blank());
  for (const Line72& name : m->namesc.BATHYMETRY_FILE_NAME) EXPECT_TRUE(name.blank());
  for (const Text<43>& name : m->namesc.CONSTITUENT_NAMES) EXPECT_TRUE(name.blank());
}

TEST(SharedArraysZeroCounts, EveryArrayExistsAndOnlyFixedExtentsRemain) {
  auto m = std::make_unique<Model>();
  GLOBAL& g = m->global;
  g.CONSTITUENT_COUNT = 22;  // the layout with every group count 0
  g.DERIVED_CONSTITUENT_COUNT = 24;
  create_shared_arrays(*m);
  int count = 0;
  for_each_record_array(*m, [&](auto& array) {
    ++count;
    EXPECT_EQ(array.created(),
              !created_by_a_later_step(array.name()) && !created_with_the_water_quality_switch(array.name()) &&
                  !created_by_the_performance_set_up(array.name()))
        << array.name();
  });
  EXPECT_GT(count, 1000);

  EXPECT_TRUE(m->kinetic.KINETIC_SOURCE_SINK.empty());
  EXPECT_TRUE(m->geomc.DLX.empty());
  EXPECT_TRUE(m->structures.QTR.empty());
  EXPECT_TRUE(m->kinetic.CBOD_DECAY_COEFFICIENT.empty());
  expect_extents(m->eddy.TURBULENCE_K_EPSILON, {0, 0, 3});
  expect_extents(m->main.WATER_BODY_OUTPUT_UNITS, {0, 7});
  expect_extents(m->structures.PIPE_NODE_VELOCITY, {19, 0});
  expect_extents(m->shadec.TOPOGRAPHIC_SHADE_ANGLE, {0, 18});
  expect_extents(m->namesc.CONSTITUENT_CONTROL_NAME, {22});
  expect_extents(m->namesc.DERIVED_CONSTITUENT_LABELS, {24});
  expect_extents(m->namesc.KINETIC_FLUX_SHORT_NAME, {139});
  expect_extents(m->kinetic.EPIPHYTON_OXYGEN_RESPIRATION_RATIO, {1});
  expect_extents(m->zooplanktonc.ZOOPLANKTON_PREY_PREFERENCE, {1, 1});
  expect_extents(m->zooplanktonc.ZOOPLANKTON_ALGAE_PREFERENCE, {0, 1});
  expect_extents(m->macrophytec.MACROPHYTE_MAX_GROWTH_RATE, {1});
  expect_extents(m->macrophytec.INITIAL_MACROPHYTE_VERTICAL, {0, 0});
  expect_extents(m->prec.MACROPHYTE_VALUE_TEXT, {1});
  expect_extents(m->prec.ALGAL_P_LIMIT_TEXT, {0});
  // No macrophyte group: the column arrays hold nothing in any dimension, the
  // per-cell macrophyte arrays keep their one group slot.
  m->global.LAYER_COUNT = 7;
  m->global.SEGMENT_COUNT = 11;
  m->global.MACROPHYTE_GROUP_DIM = 1;
  release_shared_arrays(*m);
  create_shared_arrays(*m);
  const auto& mc = m->macrophytec;
  for (const auto* column :
       {&mc.MACROPHYTE_COLUMN_CONCENTRATION, &mc.MACROPHYTE_COLUMN_CONCENTRATION_PREVIOUS, &mc.MACROPHYTE_COLUMN_MASS,
        &mc.MACROPHYTE_COLUMN_MASS_PREVIOUS, &mc.MACROPHYTE_GROWTH_RATE, &mc.MACROPHYTE_SOURCE_SINK,
        &mc.MACROPHYTE_COLUMN_LIMITATION}) {
    expect_extents(*column, {0, 0, 0, 0});
  }
  expect_extents(mc.MACROPHYTE_CELL_TEXT, {0, 0, 0, 0});
  expect_extents(mc.MACROPHYTE_CUMULATIVE_CONCENTRATION, {0, 0, 0});
  expect_extents(mc.MACROPHYTE_COLUMN_EXTINCTION, {0, 0, 0});
  expect_extents(mc.MACROPHYTE_CONCENTRATION, {7, 11, 1});
  expect_extents(mc.MACROPHYTE_COLUMN_TEXT, {7, 7});
  // Nor does a run without water quality hold a kinetic flux of any cell.
  m->global.CONSTITUENTS_ON = false;
  create_kinetic_flux_arrays(*m);
  expect_extents(m->kinetic.KINETIC_FLUX, {0, 0, 139});
  expect_extents(m->kinetic.KINETIC_FLUX_CELL_SUMS, {0, 0, 139});
  release_shared_arrays(*m);
}

TEST_F(SharedArrays, ReleaseLeavesNothingAndSkipsArraysAlreadyReleased) {
  // The transport component releases its vertical system arrays itself.
  m->tridiag_v.VERTICAL_SYSTEM_UPPER.release();
  m->trans.VERTICAL_SPACING_RATIO.release();
  // Arrays that later steps create are released with the rest.
  m->selwc.WITHDRAWAL_SEGMENT_CONCENTRATIONS.create(48, 2);
  m->main.TIME_SERIES_OUTPUT_UNITS.create(3);
  m->kinetic.OM_BUFFER_SITE_PKA.create(27);
  m->global.ANC_SEGMENT_WEIGHT.create(13);
  m->initialvelocity.SEGMENT_INITIAL_VELOCITY.create(13);
  release_shared_arrays(*m);
  for_each_record_array(*m, [](auto& array) {
    EXPECT_FALSE(array.created()) << array.name();
    EXPECT_EQ(array.size(), 0) << array.name();
  });
  release_shared_arrays(*m);  // nothing left: a second release does nothing

  // The state can be built again from the same counts.
  create_shared_arrays(*m);
  expect_extents(m->geomc.H1, {9, 13});
}

TEST(SharedArraysFailure, AnUnaddressableSizeStopsTheRunNamingTheArray) {
  auto m = std::make_unique<Model>();
  GLOBAL& g = m->global;
  g.LAYER_COUNT = 2000000000;
  g.SEGMENT_COUNT = 2000000000;
  g.CONSTITUENT_COUNT = 22;
  try {
    create_shared_arrays(*m);
    FAIL() << "creation of a 4e18-element array succeeded";
  } catch (const RunStop& stop) {
    const std::string message = stop.what();
    EXPECT_NE(message.find("KINETIC_SOURCE_SINK"), std::string::npos) << message;
    EXPECT_NE(message.find("LAYER_COUNT = 2000000000"), std::string::npos) << message;
    EXPECT_GE(stop.exit_status(), 1);
  }
  release_shared_arrays(*m);
}

}  // namespace
}  // namespace q5
