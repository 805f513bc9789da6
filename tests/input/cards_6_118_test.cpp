// Cards #6-#118 read from files that the test writer produces: every card's
// lines are consumed in order (the file ends right after card #118 and the
// sentinel of every card lands in its array), the defaults applied after card
// #22, and the checks of counts, segments and branch topology.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "io/card_reader.hpp"
#include "io/input_error.hpp"
#include "input/cards/cards_6_118.hpp"
#include "state/constituent_layout.hpp"
#include "input/dimension_cards.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"
#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::ControlFile;
using testing::sentinel_int;
using testing::sentinel_real;
using testing::sentinel_word;

// Writes cards #1-#118 only, then reads them as the control input does.
std::unique_ptr<Model> read_file(const ControlFile& control) {
  // Returns the filled model with its control-file unit still open, placed wherever the reading
  // stopped; at_end_of_control_file relies on that position. An InputError from a refused card
  // passes through to the caller, and the tests of refused input catch it there.
  testing::CardText text;
  testing::write_dimension_cards(text, control.dims);
  // The writers append to one text, so the calls must run in card order: the dimension cards
  // first, then #6-#118. Both take their counts from the same ControlFile, which keeps the lists
  // written in step with the counts the reader has been told to expect.
  testing::write_cards_6_118(text, control);
  testing::write_text_file("q5_con.npt", text.str());
  auto m = std::make_unique<Model>();
  m->units.open_text(m->global.CONTROL_FILE_UNIT, "q5_con.npt", io::Status::Old);
  // From here the order matters. The dimension cards set the counts in the model, the constituent
  // layout and the shared arrays are sized from those counts, and read_cards_6_118 stores into the
  // arrays, so it has to come last. It carries on from the line where the dimension cards ended,
  // on the same unit.
  read_title_and_dimension_cards(*m);
  lay_out_constituents(*m);
  create_shared_arrays(*m);
  associate_named_views(*m);
  read_cards_6_118(*m);
  return m;
}

bool at_end_of_control_file(Model& m) {
  // A second reader over the same unit continues after the last line consumed, not at the top of
  // the file. A line still left means that some card took too few lines, which comparing stored
  // values alone may not show when the shortfall is in the last card.
  io::CardReader cards(m.units.text(m.global.CONTROL_FILE_UNIT));
  return !cards.try_next_line();
}

// Which number is the item depends on the card. For a card with one line per item it is the water
// body, branch or structure. For a list that belongs to nobody in particular the item is 1 and the
// position is the field, as in w(53, 1, k). Card #65 has the output quantity as item and the water
// body as field.
std::string w(int card, int item, int field) { return sentinel_word(card, item, field); }

// One field of a one-line-per-item card: item k of `array` holds the
// sentinel of (card, k, field).
template <class T>
struct ItemField {
  // A reference, so that building the tables below copies no array. The model has to outlive the
  // ItemField, which holds here because the tables are temporaries that last just for the call to
  // expect_item_fields.
  const Array<T, 1>& array;
  int card;
  int field;
};

// Reals, integers and words come in separate lists because each type has its own sentinel
// function. A count of 0 checks nothing, so callers pass the dimension as it stands, with no test
// for absent pipes, gates or pumps.
void expect_item_fields(int count, std::initializer_list<ItemField<Real>> reals,
                        std::initializer_list<ItemField<Int>> ints, std::initializer_list<ItemField<Word>> words) {
  for (int k = 1; k <= count; ++k) {
    // The item number k goes into the expected value as well as the index. For {ge.LATITUDE, 13,
    // 1} and k = 2, LATITUDE(2) must equal sentinel_real(13, 2, 1), so a reader that mixes up
    // items is compared with the wrong item's sentinel. The array name and k in the message tell
    // which entry failed.
    for (const auto& f : reals) EXPECT_EQ(f.array(k), sentinel_real(f.card, k, f.field)) << f.array.name() << " " << k;
    for (const auto& f : ints) EXPECT_EQ(f.array(k), sentinel_int(f.card, k, f.field)) << f.array.name() << " " << k;
    for (const auto& f : words) EXPECT_TRUE(f.array(k) == sentinel_word(f.card, k, f.field)) << f.array.name() << " " << k;
  }
}

// Every field of the one-line-per-item cards that is stored as read, by the
// column the card gives it (the segments, counts, branch ranges and
// roughness values are checked on their own).
void expect_item_card_fields(const Model& m, const ControlFile& control) {
  const auto& d = control.dims;
  const auto& lo = m.logicc;
  const auto& ge = m.geomc;
  const auto& sf = m.surfhe;
  const auto& ed = m.eddy;
  const auto& tr = m.trans;
  const auto& tv = m.tvdc;
  const auto& st = m.structures;
  const auto& gas = m.tdgas;
  // An entry is {array, card, field}, and the order of entries within a list has no effect. When a
  // card gains or moves a field, the numbers here must follow the card's columns. Fields 4 and 5
  // of card #13 are left out, as is field 6 of card #21, which the loop after this call compares.
  expect_item_fields(d.water_bodies,
                     {{ge.LATITUDE, 13, 1}, {ge.LONGITUDE, 13, 2}, {ge.WATER_BODY_BOTTOM_ELEVATION, 13, 3},
                      {tr.INITIAL_TEMPERATURE, 14, 1}, {sf.INITIAL_ICE_THICKNESS, 14, 2},
                      {sf.WIND_FUNCTION_CONSTANT, 18, 6}, {sf.WIND_FUNCTION_COEFFICIENT, 18, 7},
                      {sf.WIND_FUNCTION_EXPONENT, 18, 8}, {sf.WIND_MEASUREMENT_HEIGHT, 18, 9},
                      {sf.ICE_ALBEDO, 19, 3}, {sf.ICE_WATER_HEAT_COEFFICIENT, 19, 4},
                      {sf.ICE_SURFACE_ABSORBED_FRACTION, 19, 5}, {sf.ICE_SOLAR_EXTINCTION, 19, 6},
                      {sf.ICE_CARD_FIFTH_VALUE, 19, 7}, {sf.ICE_THRESHOLD_TEMPERATURE, 19, 8},
                      {tr.VERTICAL_IMPLICIT_WEIGHT, 20, 2}, {ed.LONGITUDINAL_EDDY_VISCOSITY, 21, 1},
                      {tr.LONGITUDINAL_DIFFUSIVITY_INPUT, 21, 2}, {sf.SEDIMENT_HEAT_EXCHANGE_COEFFICIENT, 21, 3},
                      {sf.DEEP_SEDIMENT_TEMPERATURE, 21, 4}, {m.main.LATERAL_INFLOW_SHEAR_COEFFICIENT, 21, 5},
                      {ed.MAXIMUM_EDDY_VISCOSITY, 22, 3},
                      {ed.TKE1_LENGTH_COEFFICIENT, 22, 6}, {ed.TKE1_ROUGHNESS_COEFFICIENT, 22, 7},
                      {ed.TKE1_PRODUCTION_COEFFICIENT, 22, 8}},
                     {{ge.WATER_BODY_REFERENCE_BRANCH, 13, 6}, {ed.TKEBC, 22, 4}},
                     {{lo.VISCOUS_LIMIT_WORD, 11, 1}, {lo.CELERITY_LIMIT_WORD, 11, 2}, {lo.SURFACE_CHANGE_CHECK, 11, 3},
                      {lo.WATER_TYPE_WORD, 14, 3}, {ge.LAYER_SHAPE_WORD, 14, 4}, {lo.VOLUME_BALANCE_WORD, 15, 1},
                      {lo.ENERGY_BALANCE_WORD, 15, 2}, {lo.MASS_BALANCE_WORD, 15, 3},
                      {lo.INFLOW_DENSITY_PLACEMENT_WORD, 15, 4}, {lo.EVAPORATION_WORD, 15, 5},
                      {lo.PRECIPITATION_WORD, 15, 6}, {lo.WIND_ACTIVE_WORD, 16, 1}, {lo.INFLOW_ACTIVE_WORD, 16, 2},
                      {lo.OUTFLOW_ACTIVE_WORD, 16, 3}, {lo.HEAT_EXCHANGE_ACTIVE_WORD, 16, 4},
                      {sf.HEAT_EXCHANGE_METHOD_WORD, 18, 1}, {sf.SOLAR_INPUT_WORD, 18, 2},
                      {sf.EVAPORATION_FORMULA_WORD, 18, 3}, {sf.METEOROLOGY_INTERPOLATION_WORD, 18, 4},
                      {sf.FETCH_WORD, 18, 5}, {sf.ICE_OPTION_WORD, 19, 1}, {sf.ICE_DETAIL_WORD, 19, 2},
                      {tr.TRANSPORT_SCHEME_WORD, 20, 1}, {ge.FRICTION_TYPE_WORD, 21, 7},
                      {ed.EDDY_VISCOSITY_OPTION, 22, 1}, {ed.VERTICAL_VISCOSITY_SOLUTION_WORD, 22, 2},
                      {ed.TKE_SOLUTION_OPTION, 22, 9}});
  for (int jw = 1; jw <= d.water_bodies; ++jw) {
    // This field is written with sentinel_fraction instead of sentinel_real, so it cannot join the
    // list of reals above, where expect_item_fields would compare it with the wrong value.
    EXPECT_EQ(sf.BOTTOM_SOLAR_ABSORPTION(jw), testing::sentinel_fraction(21, jw, 6)) << jw;
  }
  // The list starts at field 5 of card #12 and field 2 of card #23. The branch ends and the outlet
  // count hold real topology instead of sentinels, and expect_sentinels compares them with the
  // branch layout.
  expect_item_fields(d.branches, {{ge.BRANCH_SLOPE, 12, 8}, {ge.BRANCH_HYDRAULIC_SLOPE, 12, 9}},
                     {{ge.BRANCH_UPSTREAM_INFLOW_CODE, 12, 5}, {ge.BRANCH_DOWNSTREAM_OUTFLOW_CODE, 12, 6},
                      {ge.MINIMUM_ACTIVE_LAYERS, 12, 7}},
                     {{tv.INFLOW_INTERPOLATION_WORD, 17, 1}, {tv.DISTRIBUTED_TRIBUTARY_INTERPOLATION_WORD, 17, 2},
                      {tv.HEAD_INTERPOLATION_WORD, 17, 3}, {st.DYNAMIC_STRUCTURE_ELEVATION_OPTION, 23, 2},
                      {m.tvdc.DISTRIBUTED_TRIBUTARY_WORD, 63, 1}});
  // Fields 1 and 2 of card #36 are not listed; expect_sentinels compares the upstream segment with
  // structure_segment. Field f sits in columns 8f+1 to 8f+8, so field 3 is in columns 25-32 and
  // the dynamic option, field 10, in columns 81-88.
  expect_item_fields(d.pipes,
                     {{st.PIPE_UPSTREAM_INVERT, 36, 3}, {st.PIPE_DOWNSTREAM_INVERT, 36, 4}, {st.PIPE_DIAMETER, 36, 5},
                      {st.PIPE_LENGTH, 36, 6}, {st.PIPE_ROUGHNESS, 36, 7}, {st.PIPE_MINOR_LOSS, 36, 8},
                      {st.PIPE_UPSTREAM_INFLOW_TOP_ELEVATION, 37, 2}, {st.PIPE_UPSTREAM_INFLOW_BOTTOM_ELEVATION, 37, 3},
                      {st.PIPE_DOWNSTREAM_INFLOW_TOP_ELEVATION, 38, 2},
                      {st.PIPE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION, 38, 3}},
                     {{st.PIPE_UPSTREAM_TOP_LAYER, 37, 4}, {st.PIPE_UPSTREAM_BOTTOM_LAYER, 37, 5},
                      {st.PIPE_DOWNSTREAM_TOP_LAYER, 38, 4}, {st.PIPE_DOWNSTREAM_BOTTOM_LAYER, 38, 5}},
                     {{st.PIPE_POSITION_WORD, 36, 9}, {st.PIPE_DYNAMIC_OPTION, 36, 10},
                      {st.PIPE_UPSTREAM_INFLOW_PLACEMENT, 37, 1}, {st.PIPE_DOWNSTREAM_INFLOW_PLACEMENT, 38, 1}});
  // Four cards describe one spillway: #39 the hydraulics, #40 and #41 the upstream and downstream
  // placement, #42 the gas transfer. The gas fields live in m.tdgas and the others in
  // m.structures, so an entry must name the right owner as well as the right column.
  expect_item_fields(d.spillways,
                     {{st.SPILLWAY_CREST_ELEVATION, 39, 3}, {st.SPILLWAY_FREE_FLOW_COEFFICIENT, 39, 4},
                      {st.SPILLWAY_FREE_FLOW_EXPONENT, 39, 5}, {st.SPILLWAY_SUBMERGED_FLOW_COEFFICIENT, 39, 6},
                      {st.SPILLWAY_SUBMERGED_FLOW_EXPONENT, 39, 7}, {st.SPILLWAY_UPSTREAM_INFLOW_TOP_ELEVATION, 40, 2},
                      {st.SPILLWAY_UPSTREAM_INFLOW_BOTTOM_ELEVATION, 40, 3},
                      {st.SPILLWAY_DOWNSTREAM_INFLOW_TOP_ELEVATION, 41, 2},
                      {st.SPILLWAY_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION, 41, 3}, {gas.SPILLWAY_GAS_COEFFICIENT_A, 42, 3},
                      {gas.SPILLWAY_GAS_COEFFICIENT_B, 42, 4}, {gas.SPILLWAY_GAS_COEFFICIENT_C, 42, 5}},
                     {{st.SPILLWAY_UPSTREAM_TOP_LAYER, 40, 4}, {st.SPILLWAY_UPSTREAM_BOTTOM_LAYER, 40, 5},
                      {st.SPILLWAY_DOWNSTREAM_TOP_LAYER, 41, 4}, {st.SPILLWAY_DOWNSTREAM_BOTTOM_LAYER, 41, 5},
                      {gas.SPILLWAY_GAS_EQUATION, 42, 2}},
                     {{st.SPILLWAY_POSITION_WORD, 39, 8}, {st.SPILLWAY_UPSTREAM_INFLOW_PLACEMENT, 40, 1},
                      {st.SPILLWAY_DOWNSTREAM_INFLOW_PLACEMENT, 41, 1}, {gas.SPILLWAY_GAS_TRANSFER, 42, 1}});
  // Gates spread over five cards, #43-#47. Card #44 mixes types on one line: fields 1-4 are reals
  // for weir flow, and fields 5 and 6 are the schedule and interpolation words, so its entries are
  // split between the first and the third list.
  expect_item_fields(d.gates,
                     {{st.GATE_CREST_ELEVATION, 43, 3}, {st.GATE_FREE_FLOW_COEFFICIENT, 43, 4},
                      {st.GATE_FREE_FLOW_HEAD_EXPONENT, 43, 5}, {st.GATE_FREE_FLOW_OPENING_EXPONENT, 43, 6},
                      {st.GATE_SUBMERGED_FLOW_COEFFICIENT, 43, 7}, {st.GATE_SUBMERGED_FLOW_HEAD_EXPONENT, 43, 8},
                      {st.GATE_SUBMERGED_FLOW_OPENING_EXPONENT, 43, 9}, {st.GATE_WEIR_FREE_FLOW_COEFFICIENT, 44, 1},
                      {st.GATE_WEIR_FREE_FLOW_EXPONENT, 44, 2}, {st.GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT, 44, 3},
                      {st.GATE_WEIR_SUBMERGED_FLOW_EXPONENT, 44, 4}, {st.GATE_UPSTREAM_INFLOW_TOP_ELEVATION, 45, 2},
                      {st.GATE_UPSTREAM_INFLOW_BOTTOM_ELEVATION, 45, 3},
                      {st.GATE_DOWNSTREAM_INFLOW_TOP_ELEVATION, 46, 2},
                      {st.GATE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION, 46, 3}, {gas.GATE_GAS_COEFFICIENT_A, 47, 3},
                      {gas.GATE_GAS_COEFFICIENT_B, 47, 4}, {gas.GATE_GAS_COEFFICIENT_C, 47, 5}},
                     {{st.GATE_UPSTREAM_TOP_LAYER, 45, 4}, {st.GATE_UPSTREAM_BOTTOM_LAYER, 45, 5},
                      {st.GATE_DOWNSTREAM_TOP_LAYER, 46, 4}, {st.GATE_DOWNSTREAM_BOTTOM_LAYER, 46, 5},
                      {gas.GATE_GAS_EQUATION, 47, 2}},
                     {{st.GATE_POSITION_WORD, 43, 10}, {st.GATE_SCHEDULE_TYPE, 44, 5}, {st.GATE_INTERPOLATION_WORD, 44, 6},
                      {st.GATE_UPSTREAM_INFLOW_PLACEMENT, 45, 1}, {st.GATE_DOWNSTREAM_INFLOW_PLACEMENT, 46, 1},
                      {gas.GATE_GAS_TRANSFER, 47, 1}});
  expect_item_fields(d.pumps,
                     {{st.PUMP_ELEVATION, 48, 3}, {st.PUMP_START_DAY, 48, 4}, {st.PUMP_END_DAY, 48, 5},
                      {st.PUMP_ON_ELEVATION, 48, 6}, {st.PUMP_OFF_ELEVATION, 48, 7}, {st.PUMP_DISCHARGE, 48, 8},
                      {st.PUMP_INFLOW_TOP_ELEVATION, 49, 2}, {st.PUMP_INFLOW_BOTTOM_ELEVATION, 49, 3}},
                     {{st.PUMP_TOP_LAYER, 49, 4}, {st.PUMP_BOTTOM_LAYER, 49, 5}},
                     {{st.PUMP_POSITION_WORD, 48, 9}, {st.PUMP_DYNAMIC_OPTION, 48, 10},
                      {st.PUMP_INFLOW_PLACEMENT, 49, 1}});
}

// Every stored field of every card against its sentinel.
void expect_sentinels(const Model& m, const ControlFile& control) {
  const GLOBAL& g = m.global;
  const auto& d = control.dims;
  const auto& c = control.cards_6_118;
  const auto& lo = m.logicc;
  const auto& ge = m.geomc;
  const auto& sf = m.surfhe;
  const auto& ed = m.eddy;
  const auto& st = m.structures;
  const auto& mn = m.main;
  // The scalars of the first cards are compared with the values in the ControlFile, not with
  // sentinels. The reader acts on several of them: the number of time steps, for one, decides how
  // many schedule values follow and is itself checked against a range.
  EXPECT_EQ(g.START_DAY, c.start_day);
  EXPECT_EQ(g.END_DAY, c.end_day);
  EXPECT_EQ(m.gdayc.CALENDAR_YEAR, c.calendar_year);
  EXPECT_EQ(mn.TIMESTEP_SCHEDULE_COUNT, c.timestep_count);
  EXPECT_EQ(g.DLTMIN, c.dltmin);
  EXPECT_TRUE(mn.TIMESTEP_INTERPOLATION == c.timestep_interpolation);
  for (int k = 1; k <= c.timestep_count; ++k) {
    // The schedule has ordered values instead of sentinels: days that rise by one from the start
    // day and largest steps of 100, 200 and so on. With ten entries the last is start_day + 9 with
    // a step of 1000.0. This holds for cases that leave maximum_steps and fractions unset, as
    // those in ALIGNMENT_CASES do.
    EXPECT_EQ(mn.TIMESTEP_SCHEDULE_DAYS(k), c.start_day + k - 1);
    EXPECT_EQ(mn.TIMESTEP_SCHEDULE_MAXIMUM_DLT(k), 100.0 * k);
    EXPECT_EQ(mn.TIMESTEP_SCHEDULE_FRACTION(k), 0.9);
  }
  for (int jw = 1; jw <= d.water_bodies; ++jw) {
    SCOPED_TRACE("water body " + std::to_string(jw));
    EXPECT_TRUE(lo.SURFACE_CHANGE_CHECK(jw) == w(11, jw, 3));
    EXPECT_EQ(ge.WATER_BODY_REFERENCE_BRANCH(jw), sentinel_int(13, jw, 6));
    EXPECT_EQ(ge.LATITUDE(jw), sentinel_real(13, jw, 1));
    EXPECT_EQ(m.trans.INITIAL_TEMPERATURE(jw), sentinel_real(14, jw, 1));
    EXPECT_TRUE(ge.LAYER_SHAPE_WORD(jw) == w(14, jw, 4));
    EXPECT_TRUE(lo.PRECIPITATION_WORD(jw) == w(15, jw, 6));
    EXPECT_TRUE(lo.HEAT_EXCHANGE_ACTIVE_WORD(jw) == w(16, jw, 4));
    EXPECT_EQ(sf.WIND_MEASUREMENT_HEIGHT(jw), sentinel_real(18, jw, 9));
    EXPECT_EQ(sf.ICE_THRESHOLD_TEMPERATURE(jw), sentinel_real(19, jw, 8));
    EXPECT_EQ(m.trans.VERTICAL_IMPLICIT_WEIGHT(jw), sentinel_real(20, jw, 2));
    EXPECT_TRUE(ge.FRICTION_TYPE_WORD(jw) == w(21, jw, 7));
    EXPECT_EQ(mn.LATERAL_INFLOW_SHEAR_COEFFICIENT(jw), sentinel_real(21, jw, 5));
    EXPECT_EQ(ed.TKEBC(jw), sentinel_int(22, jw, 4));
    EXPECT_TRUE(ed.TKE_SOLUTION_OPTION(jw) == w(22, jw, 9));
    // Here the output quantity j is the item and the water body is the field, the reverse of the
    // surrounding checks. One list therefore runs across the water bodies, and with ten of them it
    // needs a second line.
    for (int j = 1; j <= 15; ++j) EXPECT_TRUE(lo.HYDRO_OUTPUT_WORD(j, jw) == w(65, j, jw)) << j;
    EXPECT_TRUE(lo.SNAPSHOT_OUTPUT_WORD(jw) == w(66, jw, 1));
    EXPECT_TRUE(lo.FLUX_OUTPUT_WORD(jw) == w(102, jw, 1));
    EXPECT_TRUE(lo.CONTOUR_TECPLOT_WORD(jw) == w(97, jw, 3));
    // A case may list counts for the leading water bodies alone; those past the end of the vector
    // have a count of 0. With {3, 11} and two water bodies, jw = 2 gives counts[1] = 11. A
    // negative count is returned unchanged, and the loops that use it must cope with that.
    const auto dates = [&](const std::vector<int>& counts) {
      return jw <= static_cast<int>(counts.size()) ? counts[jw - 1] : 0;
    };
    // The count is expected exactly as the file gives it, so -3 stays -3 in the model and is not
    // raised to 0. The loop below then runs zero times.
    EXPECT_EQ(lo.SNAPSHOT_DATE_COUNT(jw), dates(c.snapshot_dates));
    for (int n = 1; n <= dates(c.snapshot_dates); ++n) {
      EXPECT_EQ(mn.SNAPSHOT_OUTPUT_DATES(n, jw), sentinel_real(68, jw, n));
      EXPECT_EQ(mn.SNAPSHOT_OUTPUT_FREQUENCY(n, jw), sentinel_real(70, jw, n));
    }
    // The lower limit of 0 keeps the index valid for negative counts: -3 gives a start of 1, where
    // -3 + 1 = -2 would lie before the first entry of a 1-based array. A count of 11 with a
    // capacity of 15 checks entries 12 to 15.
    for (int n = std::max(dates(c.snapshot_dates), 0) + 1; n <= g.DATE_LIST_CAPACITY; ++n) {
      EXPECT_EQ(mn.SNAPSHOT_OUTPUT_DATES(n, jw), 0.0);  // entries beyond the count stay zero
    }
    for (int n = 1; n <= dates(c.flux_dates); ++n) EXPECT_EQ(mn.FLUX_OUTPUT_FREQUENCY(n, jw), sentinel_real(106, jw, n));
    for (int n = 1; n <= dates(c.screen_dates); ++n) EXPECT_EQ(mn.SCREEN_OUTPUT_DATES(n, jw), sentinel_real(75, jw, n));
    // Segment lists are compared just for the water bodies the case names. Their values must be
    // real segments inside a branch, since the reader refuses others, so they come from the case
    // and not from a sentinel.
    if (jw <= static_cast<int>(c.snapshot_segments.size())) {
      const auto& segs = c.snapshot_segments[jw - 1];
      EXPECT_EQ(lo.SNAPSHOT_SEGMENT_COUNT(jw), static_cast<int>(segs.size()));
      for (std::size_t n = 0; n < segs.size(); ++n) EXPECT_EQ(mn.SNAPSHOT_SEGMENTS(static_cast<int>(n) + 1, jw), segs[n]);
    }
  }
  // The result must have an entry for each branch even when the case lists none: the case of ten
  // water bodies sets ten branches and no layout, and the loop still reads branches[9]. The vector
  // counts from 0 and the model's branches from 1, hence the jb - 1.
  const auto branches = testing::branch_layouts(c, d.branches, d.segments);
  for (int jb = 1; jb <= d.branches; ++jb) {
    SCOPED_TRACE("branch " + std::to_string(jb));
    EXPECT_EQ(ge.US(jb), branches[jb - 1].us);
    EXPECT_EQ(ge.DS(jb), branches[jb - 1].ds);
    EXPECT_EQ(ge.BRANCH_HYDRAULIC_SLOPE(jb), sentinel_real(12, jb, 9));
    EXPECT_EQ(ge.MINIMUM_ACTIVE_LAYERS(jb), sentinel_int(12, jb, 7));
    EXPECT_TRUE(m.tvdc.HEAD_INTERPOLATION_WORD(jb) == w(17, jb, 3));
    EXPECT_EQ(st.BRANCH_OUTLET_COUNT(jb), branches[jb - 1].outlets);
    EXPECT_TRUE(st.DYNAMIC_STRUCTURE_ELEVATION_OPTION(jb) == w(23, jb, 2));
    // Six list cards, #25 to #35 in steps of two, hold one value per outlet, with the branch as
    // item and the outlet as field. A branch with 0 or -1 outlets skips the loop; the cards that
    // follow must still be found in their places, which the later checks depend on.
    for (int js = 1; js <= branches[jb - 1].outlets; ++js) {
      EXPECT_TRUE(st.STRUCTURE_INTERPOLATION_WORD(js, jb) == w(25, jb, js));
      EXPECT_EQ(st.STRUCTURE_TOP_LAYER_INPUT(js, jb), sentinel_int(27, jb, js));
      EXPECT_EQ(st.STRUCTURE_BOTTOM_LAYER_INPUT(js, jb), sentinel_int(29, jb, js));
      EXPECT_TRUE(st.STRUCTURE_SINK_TYPE_INPUT(js, jb) == w(31, jb, js));
      EXPECT_EQ(st.STRUCTURE_ELEVATION_INPUT(js, jb), sentinel_real(33, jb, js));
      EXPECT_EQ(st.STRUCTURE_WIDTH_INPUT(js, jb), sentinel_real(35, jb, js));
    }
    EXPECT_TRUE(m.tvdc.DISTRIBUTED_TRIBUTARY_WORD(jb) == w(63, jb, 1));
  }
  // One segment serves the pipes, weirs and tributaries alike. The fields that name a segment
  // cannot take a sentinel, because the reader checks such numbers against the grid, as the
  // refused case for card #60 shows.
  const int seg = c.structure_segment;
  for (int k = 1; k <= d.pipes; ++k) {
    EXPECT_EQ(st.PIPE_UPSTREAM_SEGMENT(k), seg);
    EXPECT_EQ(st.PIPE_MINOR_LOSS(k), sentinel_real(36, k, 8));
    EXPECT_TRUE(st.PIPE_DYNAMIC_OPTION(k) == w(36, k, 10));  // column 81-88
    EXPECT_EQ(st.PIPE_UPSTREAM_BOTTOM_LAYER(k), sentinel_int(37, k, 5));
    EXPECT_TRUE(st.PIPE_DOWNSTREAM_INFLOW_PLACEMENT(k) == w(38, k, 1));
  }
  for (int k = 1; k <= d.spillways; ++k) {
    EXPECT_TRUE(st.SPILLWAY_POSITION_WORD(k) == w(39, k, 8));
    EXPECT_EQ(st.SPILLWAY_UPSTREAM_INFLOW_TOP_ELEVATION(k), sentinel_real(40, k, 2));
    EXPECT_EQ(st.SPILLWAY_DOWNSTREAM_TOP_LAYER(k), sentinel_int(41, k, 4));
    EXPECT_EQ(m.tdgas.SPILLWAY_GAS_COEFFICIENT_C(k), sentinel_real(42, k, 5));
  }
  for (int k = 1; k <= d.gates; ++k) {
    EXPECT_EQ(st.GATE_SUBMERGED_FLOW_OPENING_EXPONENT(k), sentinel_real(43, k, 9));
    EXPECT_TRUE(st.GATE_POSITION_WORD(k) == w(43, k, 10));
    EXPECT_TRUE(st.GATE_INTERPOLATION_WORD(k) == w(44, k, 6));
    EXPECT_EQ(st.GATE_UPSTREAM_INFLOW_BOTTOM_ELEVATION(k), sentinel_real(45, k, 3));
    EXPECT_EQ(st.GATE_DOWNSTREAM_BOTTOM_LAYER(k), sentinel_int(46, k, 5));
    EXPECT_EQ(m.tdgas.GATE_GAS_EQUATION(k), sentinel_int(47, k, 2));
  }
  for (int k = 1; k <= d.pumps; ++k) {
    EXPECT_EQ(st.PUMP_DISCHARGE(k), sentinel_real(48, k, 8));
    EXPECT_TRUE(st.PUMP_DYNAMIC_OPTION(k) == w(48, k, 10));
    EXPECT_EQ(st.PUMP_TOP_LAYER(k), sentinel_int(49, k, 4));
  }
  for (int k = 1; k <= d.internal_weirs; ++k) {
    EXPECT_EQ(st.INTERNAL_WEIR_SEGMENT(k), seg);
    // From the weirs to the tributaries a card is a single list over the structures, so the item
    // is fixed at 1 and k moves into the field position. For weir 1 the expected value is
    // sentinel_real(52, 1, 1).
    EXPECT_EQ(st.INTERNAL_WEIR_BOTTOM_INPUT(k), sentinel_real(52, 1, k));
  }
  for (int k = 1; k <= d.withdrawals; ++k) {
    EXPECT_TRUE(st.WITHDRAWAL_INTERPOLATION_WORD(k) == w(53, 1, k));
    EXPECT_EQ(st.WITHDRAWAL_ELEVATION(k), sentinel_real(55, 1, k));
    EXPECT_EQ(st.WITHDRAWAL_BOTTOM_LAYER(k), sentinel_int(57, 1, k));
  }
  for (int k = 1; k <= d.tributaries; ++k) {
    EXPECT_TRUE(st.TRIBUTARY_PLACEMENT_WORD(k) == w(58, 1, k));
    EXPECT_TRUE(st.TRIBUTARY_INTERPOLATION_WORD(k) == w(59, 1, k));
    EXPECT_EQ(st.ITR(k), seg);
    EXPECT_EQ(st.TRIBUTARY_BOTTOM_ELEVATION(k), sentinel_real(62, 1, k));
  }
  // The structure slots after the tributaries keep blank placement words.
  for (int k = d.tributaries + 1; k <= g.TRIBUTARY_TOTAL_COUNT; ++k) EXPECT_TRUE(st.TRIBUTARY_PLACEMENT_WORD(k).blank());

  EXPECT_TRUE(lo.TIME_SERIES_OUTPUT_WORD == w(107, 1, 1));
  EXPECT_EQ(mn.TIME_SERIES_DATE_COUNT, c.time_series_dates);
  for (int n = 1; n <= c.time_series_dates; ++n) EXPECT_EQ(mn.TIME_SERIES_OUTPUT_FREQUENCY(n), sentinel_real(109, 1, n));
  EXPECT_EQ(mn.TIME_SERIES_LOCATION_COUNT, static_cast<int>(c.time_series_locations.size()));
  // The arrays keep one entry even when no location is asked for, so an empty list gives an extent
  // of 1 and a count of 0. Loops must therefore run to TIME_SERIES_LOCATION_COUNT, not to the
  // extent. The explicit <int> is needed because size() is unsigned and std::max takes one type.
  EXPECT_EQ(mn.TIME_SERIES_OUTPUT_SEGMENTS.extent(1), std::max<int>(1, c.time_series_locations.size()));
  for (std::size_t n = 0; n < c.time_series_locations.size(); ++n) {
    EXPECT_EQ(mn.TIME_SERIES_OUTPUT_SEGMENTS(static_cast<int>(n) + 1), c.time_series_locations[n].first);
    // Depths are expected as written, sign included: the location {8, -3.0} must still hold -3.0
    // after reading. A negative value names a layer, so the reader checks it against the grid
    // without converting the stored number.
    EXPECT_EQ(mn.TIME_SERIES_OUTPUT_DEPTHS(static_cast<int>(n) + 1), c.time_series_locations[n].second);
  }
  EXPECT_TRUE(lo.WITHDRAWAL_OUTPUT_WORD == w(112, 1, 1));
  for (int n = 1; n <= c.withdrawal_output_dates; ++n) EXPECT_EQ(mn.WITHDRAWAL_OUTPUT_DATES(n), sentinel_real(113, 1, n));
  const int m_segments = static_cast<int>(c.withdrawal_output_segments.size());
  EXPECT_EQ(mn.WITHDRAWAL_OUTPUT_SEGMENT_COUNT, m_segments);
  // These arrays depend on a count from card #112 as well as on the constituents. With no
  // withdrawal-output segment the second extent is still 1, and with the segments {4, 10, 3} it is
  // 3.
  EXPECT_EQ(m.selwc.WITHDRAWAL_SEGMENT_CONCENTRATIONS.extent(1), g.CONSTITUENT_COUNT);
  EXPECT_EQ(m.selwc.WITHDRAWAL_SEGMENT_CONCENTRATIONS.extent(2), std::max(1, m_segments));
  EXPECT_EQ(m.selwc.WITHDRAWAL_SEGMENT_DERIVED.extent(2), std::max(1, m_segments));
  for (int n = 1; n <= m_segments; ++n) EXPECT_EQ(mn.WITHDRAWAL_OUTPUT_SEGMENTS(n), c.withdrawal_output_segments[n - 1]);
  EXPECT_TRUE(lo.RESTART_OUTPUT_WORD == w(116, 1, 1));
  EXPECT_TRUE(m.rstart.RESTART_IN_OPTION == c.restart_in);
  for (int n = 1; n <= c.restart_dates; ++n) EXPECT_EQ(m.rstart.RESTART_OUTPUT_FREQUENCY(n), sentinel_real(118, 1, n));
}

struct AlignmentCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything. What a setup
  // needs has to be written in it or taken from the ControlFile it receives, which starts with the
  // default values for each case.
  void (*configure)(ControlFile&);
};

const AlignmentCase ALIGNMENT_CASES[] = {
    {"one water body, every count 0", [](ControlFile&) {}},
    {"two water bodies, three branches with 2, 0 and 11 outlets",
     [](ControlFile& s) {
       // The branches leave segments 1, 7-8, 15-16 and 23-24 outside, since a branch may not use
       // the first or last segment of the grid. Eleven outlets equal the structure count of 11 and
       // are accepted; the limit is passed only from 12 on. Water body 2 owns branches 2 and 3.
       s.dims.water_bodies = 2, s.dims.branches = 3, s.dims.segments = 24, s.dims.structures = 11;
       s.cards_6_118.branches = {{2, 6, 2}, {9, 14, 0}, {17, 22, 11}};
       s.cards_6_118.water_body_branches = {{1, 1}, {2, 3}};
       s.cards_6_118.snapshot_segments = {{2, 3}, {9, 10, 11}};
     }},
    {"pipes, spillways, gates, pumps, weirs, withdrawals and twelve tributaries",
     [](ControlFile& s) {
       s.dims.pipes = 2, s.dims.spillways = 3, s.dims.gates = 2, s.dims.pumps = 1;
       s.dims.internal_weirs = 1, s.dims.withdrawals = 2, s.dims.tributaries = 12;
     }},
    {"ten or more dates: lists continue on a second line",
     [](ControlFile& s) {
       // A capacity of 15 allows at most 14 dates, the number the second flux list uses, because
       // one entry must stay free. The nine withdrawal-output dates stay under the ten at which a
       // list continues, so one file has lists of both kinds.
       s.dims.water_bodies = 2, s.dims.branches = 2, s.dims.segments = 12, s.dims.date_capacity = 15;
       s.cards_6_118.timestep_count = 10;
       s.cards_6_118.snapshot_dates = {3, 11};
       s.cards_6_118.screen_dates = {10, 1};
       s.cards_6_118.flux_dates = {0, 14};
       s.cards_6_118.time_series_dates = 12;
       s.cards_6_118.time_series_locations = {{2, 3.0}, {8, -3.0}};
       s.cards_6_118.withdrawal_output_dates = 9;
       s.cards_6_118.withdrawal_output_segments = {4, 10, 3};
       s.cards_6_118.restart_dates = 10;
       s.cards_6_118.restart_in = "      ON";
     }},
    {"ten water bodies: the hydrodynamic switch lists continue on a second line",
     [](ControlFile& s) {
       s.dims.water_bodies = 10, s.dims.branches = 10, s.dims.segments = 40;
       // Nine zeros and then a 2 put the sole screen dates in the last water body, so the reader
       // has to pass nine empty lists before it meets one with values.
       s.cards_6_118.screen_dates = {0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
     }},
    {"negative counts read no values",
     [](ControlFile& s) {
       // No negative number of time steps appears here, since card #7 refuses it. The outlet,
       // snapshot, time-series and restart counts may be negative: they are stored as read, and a
       // reader that took a different number of lines for them would be out of step at the next
       // card or at the end of the file.
       s.cards_6_118.branches = {{2, 4, -1}};
       s.cards_6_118.snapshot_dates = {-3};
       s.cards_6_118.time_series_dates = -1;
       s.cards_6_118.restart_dates = -4;
     }},
};

TEST(Cards6to118, EveryCardIsReadInOrderAndLandsInItsArrays) {
  for (const auto& c : ALIGNMENT_CASES) {
    SCOPED_TRACE(c.name);
    // Declared ahead of the model and so destroyed after it. The model's control-file unit is
    // still in use for the end check at the bottom of the loop.
    testing::TempDir dir;
    ControlFile control;
    c.configure(control);
    auto m = read_file(control);
    expect_sentinels(*m, control);
    expect_item_card_fields(*m, control);
    // Comes after the value checks because it tries to read one more line. A false result with
    // correct values points to lines left over behind the last card.
    EXPECT_TRUE(at_end_of_control_file(*m)) << "card #118 was not the last line read";
  }
}

TEST(Cards6to118, RoughnessDefaultsAfterCard22) {
  testing::TempDir dir;
  ControlFile control;
  control.dims.water_bodies = 3, control.dims.branches = 4, control.dims.segments = 26;
  // Water body 2 holds branches 2 and 3 with segments 5-10 and 13-20.
  control.cards_6_118.branches = {{2, 2, 0}, {5, 10, 0}, {13, 20, 0}, {23, 24, 0}};
  control.cards_6_118.water_body_branches = {{1, 1}, {2, 3}, {4, 4}};
  control.cards_6_118.wind_roughness = {0.0, -1.0, 0.02};
  control.cards_6_118.wall_roughness = {0.1, 0.2, 0.3};
  auto m = read_file(control);
  const auto& z0 = m->surfhe.WIND_ROUGHNESS_HEIGHT;
  // A wind roughness height of zero or less is replaced by 0.001, so both 0.0 and -1.0 give 0.001,
  // while the positive 0.02 of water body 3 is kept.
  EXPECT_EQ(z0(1), 0.001);
  EXPECT_EQ(z0(2), 0.001);
  EXPECT_EQ(z0(3), 0.02);
  const auto& wall = m->eddy.WALL_ROUGHNESS_PARAMETER;
  // The card has one wall roughness per water body and the model stores it per segment, copied to
  // the segments from US to DS of each branch. Segments 11 and 12 lie between the two branches of
  // water body 2 and must stay 0, so filling from its first to its last segment in one run would
  // fail here.
  for (int i = 1; i <= 26; ++i) {
    double expected = 0.0;  // boundary segments are not touched
    if (i == 2) expected = 0.1;
    if ((i >= 5 && i <= 10) || (i >= 13 && i <= 20)) expected = 0.2;
    if (i >= 23 && i <= 24) expected = 0.3;
    EXPECT_EQ(wall(i), expected) << "segment " << i;
  }
}

struct RefusedCase {
  const char* name;
  void (*configure)(ControlFile&);
  // The place must match exactly, while item and found need only occur somewhere in the message. A
  // new entry should therefore use text specific enough to tell the intended refusal from another
  // on the same card.
  const char* place;
  const char* item;   // in the message
  const char* found;  // the value found
};

// The entries rely on the defaults of ControlFile: a date capacity of 20 and a grid of five
// segments with one branch. A count of 20 is refused because the lists need a spare entry, so 19
// is the largest allowed. Segment 6 lies outside the grid, while 1 and 5 are inside it but in no
// branch. A depth of -0.5 names layer 0 and is refused as well.
const RefusedCase REFUSED_CASES[] = {
    {"time-step count equal to the capacity", [](ControlFile& s) { s.cards_6_118.timestep_count = 20; }, "card #7",
     "TIMESTEP_SCHEDULE_COUNT", "found 20"},
    {"time-step count above the capacity", [](ControlFile& s) { s.cards_6_118.timestep_count = 23; }, "card #7",
     "TIMESTEP_SCHEDULE_COUNT", "found 23"},
    {"no time-step schedule entry", [](ControlFile& s) { s.cards_6_118.timestep_count = 0; }, "card #7",
     "field 1 (TIMESTEP_SCHEDULE_COUNT)", "found 0"},
    {"negative time-step count", [](ControlFile& s) { s.cards_6_118.timestep_count = -2; }, "card #7",
     "field 1 (TIMESTEP_SCHEDULE_COUNT)", "found -2"},
    {"largest step of 0", [](ControlFile& s) {
       // The first step is valid, so the message must name the second. Value 2 stands in columns
       // 17-24, because the first eight columns of a line hold no value.
       s.cards_6_118.timestep_count = 2, s.cards_6_118.maximum_steps = {600.0, 0.0};
     }, "card #9", "value 2 of 2 (TIMESTEP_SCHEDULE_MAXIMUM_DLT), columns 17-24", "found 0.0"},
    {"negative largest step", [](ControlFile& s) { s.cards_6_118.maximum_steps = {-60.0}; }, "card #9",
     "value 1 of 1 (TIMESTEP_SCHEDULE_MAXIMUM_DLT), columns 9-16", "found -60.0"},
    {"step fraction of 0", [](ControlFile& s) { s.cards_6_118.fractions = {0.0}; }, "card #10",
     "value 1 of 1 (TIMESTEP_SCHEDULE_FRACTION)", "found 0.0"},
    {"capacity below 1", [](ControlFile& s) { s.dims.date_capacity = 0, s.cards_6_118.timestep_count = 0; },
     "card #5", "DATE_LIST_CAPACITY", "found 0"},
    {"snapshot dates of water body 2", [](ControlFile& s) {
       s.dims.water_bodies = 2, s.dims.branches = 2, s.dims.segments = 12;
       // Water body 1 has an acceptable count of 1, so the error must come from the second line of
       // the card and name water body 2.
       s.cards_6_118.snapshot_dates = {1, 21};
     }, "card #66", "SNAPSHOT_DATE_COUNT of water body 2", "found 21"},
    {"flux dates", [](ControlFile& s) { s.cards_6_118.flux_dates = {20}; }, "card #102", "FLUX_DATE_COUNT of water body 1",
     "found 20"},
    {"time-series dates", [](ControlFile& s) { s.cards_6_118.time_series_dates = 20; }, "card #107",
     "TIME_SERIES_DATE_COUNT", "found 20"},
    {"withdrawal-output dates", [](ControlFile& s) { s.cards_6_118.withdrawal_output_dates = 30; }, "card #112",
     "WITHDRAWAL_OUTPUT_DATE_COUNT", "found 30"},
    {"restart dates", [](ControlFile& s) { s.cards_6_118.restart_dates = 20; }, "card #116", "RESTART_DATE_COUNT",
     "found 20"},
    {"snapshot segments above SEGMENT_COUNT",
     [](ControlFile& s) { s.cards_6_118.snapshot_segments = {{2, 3, 4, 2, 3, 4}}; }, "card #66",
     "SNAPSHOT_SEGMENT_COUNT of water body 1", "found 6"},
    {"profile segments above SEGMENT_COUNT",
     [](ControlFile& s) { s.cards_6_118.profile_segments = {{2, 3, 4, 2, 3, 4}}; }, "card #78",
     "PROFILE_SEGMENT_COUNT of water body 1", "found 6"},
    {"spreadsheet segments above SEGMENT_COUNT",
     [](ControlFile& s) { s.cards_6_118.spreadsheet_segments = {{2, 3, 4, 2, 3, 4}}; }, "card #85",
     "SPREADSHEET_SEGMENT_COUNT of water body 1", "found 6"},
    {"outlets above STRUCTURE_COUNT", [](ControlFile& s) {
       s.dims.structures = 2;
       // Three outlets against a structure count of 2. Unlike the date lists, outlets need no
       // spare entry, and a branch with exactly 2 would pass.
       s.cards_6_118.branches = {{2, 4, 3}};
     }, "card #23", "BRANCH_OUTLET_COUNT of branch 1", "found 3"},
    {"snapshot segment outside the grid", [](ControlFile& s) { s.cards_6_118.snapshot_segments = {{2, 6}}; },
     "card #72", "SNAPSHOT_SEGMENTS of water body 1 value 2", "found 6"},
    {"time-series segment 0", [](ControlFile& s) { s.cards_6_118.time_series_locations = {{0, 1.0}}; }, "card #110",
     "TIME_SERIES_OUTPUT_SEGMENTS value 1", "found 0"},
    {"time-series segment in no branch", [](ControlFile& s) { s.cards_6_118.time_series_locations = {{3, 1.0}, {5, 1.0}}; },
     "card #110", "TIME_SERIES_OUTPUT_SEGMENTS value 2", "found 5"},
    {"time-series layer below the grid", [](ControlFile& s) { s.cards_6_118.time_series_locations = {{3, -7.0}}; },
     "card #111", "TIME_SERIES_OUTPUT_DEPTHS value 1", "-7.0"},
    {"time-series layer 0", [](ControlFile& s) { s.cards_6_118.time_series_locations = {{3, -0.5}}; }, "card #111",
     "TIME_SERIES_OUTPUT_DEPTHS value 1", "-0.5"},
    {"snapshot segment in no branch", [](ControlFile& s) { s.cards_6_118.snapshot_segments = {{2, 1}}; }, "card #72",
     "SNAPSHOT_SEGMENTS of water body 1 value 2", "found 1"},
    {"withdrawal-output segments above SEGMENT_COUNT",
     [](ControlFile& s) { s.cards_6_118.withdrawal_output_segments = {2, 3, 4, 2, 3, 4}; }, "card #112",
     "WITHDRAWAL_OUTPUT_SEGMENT_COUNT", "found 6"},
    {"withdrawal-output segment outside the grid",
     [](ControlFile& s) { s.cards_6_118.withdrawal_output_segments = {3, 9}; }, "card #115",
     "WITHDRAWAL_OUTPUT_SEGMENTS value 2", "found 9"},
    {"withdrawal-output segment listed twice",
     [](ControlFile& s) { s.cards_6_118.withdrawal_output_segments = {3, 4, 3}; }, "card #115",
     "WITHDRAWAL_OUTPUT_SEGMENTS value 3", "segment 3 again"},
    {"withdrawal-output segment in no water body",
     [](ControlFile& s) { s.cards_6_118.withdrawal_output_segments = {3, 1}; }, "card #115",
     "WITHDRAWAL_OUTPUT_SEGMENTS value 2", "found 1"},
    {"tributary segment outside the grid", [](ControlFile& s) {
       // At least one tributary is needed, or card #60 would have no segment to check. Segment 7
       // is beyond the five of the default grid.
       s.dims.tributaries = 1;
       s.cards_6_118.structure_segment = 7;
     }, "card #60", "ITR value 1", "found 7"},
    {"branch starting at the first segment", [](ControlFile& s) { s.cards_6_118.branches = {{1, 3, 0}}; },
     "card #12", "branch 1", "US = 1, DS = 3"},
    {"branch ending at the last segment", [](ControlFile& s) { s.cards_6_118.branches = {{2, 5, 0}}; }, "card #12",
     "branch 1", "US = 2, DS = 5"},
    {"branch running backwards", [](ControlFile& s) { s.cards_6_118.branches = {{4, 3, 0}}; }, "card #12",
     "branch 1", "US = 4, DS = 3"},
    {"water body beyond the branches", [](ControlFile& s) { s.cards_6_118.water_body_branches = {{1, 2}}; },
     "card #13", "water body 1", "1 to 2"},
    {"water body with no branch", [](ControlFile& s) { s.cards_6_118.water_body_branches = {{0, 1}}; }, "card #13",
     "water body 1", "0 to 1"},
};

TEST(Cards6to118, CountsSegmentsAndTopologyOutsideTheGridAreInputErrors) {
  for (const auto& c : REFUSED_CASES) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    ControlFile control;
    c.configure(control);
    try {
      read_file(control);
      // ADD_FAILURE records the failure and lets the loop go on to the next case, where FAIL would
      // leave the test. An exception of another type is not caught here and ends the test with the
      // remaining cases not run.
      ADD_FAILURE() << "accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().place, c.place);
      EXPECT_NE(std::string(e.what()).find(c.item), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.found), std::string::npos) << e.what();
      // The line number is checked just for being set;
      // RefusedScheduleValueNamesItsOwnLineAndColumns compares an exact one.
      EXPECT_GT(e.info().line, 0);
    }
  }
}

// A refused value on the continuation line of its list is named by its own
// line and columns: card #9 of eleven entries has its data on lines 38-39.
TEST(Cards6to118, RefusedScheduleValueNamesItsOwnLineAndColumns) {
  testing::TempDir dir;
  ControlFile control;
  // Eleven entries need a capacity of at least 12, or card #7 would refuse the count before card
  // #9 is reached.
  control.dims.date_capacity = 15;
  control.cards_6_118.timestep_count = 11;
  control.cards_6_118.maximum_steps = std::vector<double>(11, 300.0);
  control.cards_6_118.maximum_steps[10] = 0.0;
  try {
    read_file(control);
    FAIL() << "a largest step of 0 was accepted";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().file, "q5_con.npt");
    EXPECT_EQ(e.info().line, 39);
    EXPECT_EQ(e.info().place, "card #9");
    EXPECT_EQ(e.info().field, "value 11 of 11 (TIMESTEP_SCHEDULE_MAXIMUM_DLT), columns 17-24");
  }
}

TEST(Cards6to118, AFullDateListBelowTheCapacityIsAccepted) {
  testing::TempDir dir;
  ControlFile control;
  // Three entries are the most a capacity of 4 accepts; a fourth would equal the capacity and be
  // refused.
  control.dims.date_capacity = 4;
  control.cards_6_118.timestep_count = 3;
  control.cards_6_118.restart_dates = 3;
  auto m = read_file(control);
  EXPECT_EQ(m->main.TIMESTEP_SCHEDULE_DAYS(3), control.cards_6_118.start_day + 2);
  EXPECT_EQ(m->main.TIMESTEP_SCHEDULE_DAYS(4), 0.0);  // the spare entry the schedules look at
  // The restart list keeps its last entry at zero in the same way, although its count of 3 is also
  // the largest allowed.
  EXPECT_EQ(m->rstart.RESTART_OUTPUT_DATES(4), 0.0);
}

}  // namespace
}  // namespace q5
