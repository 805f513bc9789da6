/*
 * Reads control-file cards #11 to #22, the settings held per water body and per branch, into the
 * arrays of the model. The cards are taken in ascending order through one shared reader, so each
 * reading step starts where the one before it stopped. The counts of segments, branches and water
 * bodies are only read here, and must already stand in the model because they set how many lines
 * each card has. The branch and water-body ranges are checked as soon as cards #12 and #13 are in,
 * and a bad range ends the reading with an input error. The last step relies on that check when it
 * uses the ranges as loop bounds to spread a water-body value over segments.
 */
#include <string>
#include <vector>

#include "io/card_reader.hpp"
#include "io/input_error.hpp"
#include "input/cards/card_fields.hpp"
#include "input/cards/card_groups_6_118.hpp"
#include "state/model.hpp"

namespace q5 {

using namespace cards;

namespace {

// Smallest aerodynamic roughness height of the water surface (m), taken when
// card #21 gives 0 or less: the log-law wind profile needs a positive height.
constexpr Real MINIMUM_WIND_ROUGHNESS_HEIGHT = 0.001;

// The line comes from the caller because the reader has already moved on to the end of card #13
// when the topology is checked. Its current position would point at the wrong line for a faulty
// branch.
[[noreturn]] void topology_error(const io::CardReader& cards, int line, const std::string& place,
                                 const std::string& field, const std::string& expected, const std::string& found) {
  InputErrorInfo info;
  info.file = cards.file_name();
  info.line = line;
  info.place = place;
  info.field = field;
  info.expected = expected;
  info.found = found;
  throw InputError(info);
}

// The grid that the bathymetry fills per segment: every branch has a boundary
// segment before US and after DS inside 1..SEGMENT_COUNT, and every water
// body a non-empty range of existing branches. Checked before any per-segment
// array is written from these numbers. `branch_lines` and `water_body_lines`
// are the lines of cards #12 and #13 that gave each item.
void check_branch_topology(const Model& model, const io::CardReader& cards, const std::vector<int>& branch_lines,
                           const std::vector<int>& water_body_lines) {
  const GLOBAL& g = model.global;
  const GEOMC& geomc = model.geomc;
  const auto& US = geomc.US;
  const auto& DS = geomc.DS;
  const auto& first_branch = geomc.WATER_BODY_FIRST_BRANCH;
  const auto& last_branch = geomc.WATER_BODY_LAST_BRANCH;
  for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    // With SEGMENT_COUNT = 10 a branch may run from 2 to 9: segment 1 is left before it and
    // segment 10 after it. US equal to DS is accepted as a branch of one segment. A grid of fewer
    // than 3 segments can hold no branch at all.
    const bool fits = 2 <= US(jb) && US(jb) <= DS(jb) && DS(jb) <= g.SEGMENT_COUNT - 1;
    if (!fits) {
      // Branches count from 1 and the vector of lines from 0, so branch jb has its line at jb - 1.
      topology_error(cards, branch_lines[jb - 1], "card #12", "branch " + std::to_string(jb) + " (US, DS)",
                     "2 <= US <= DS <= SEGMENT_COUNT - 1 = " + std::to_string(g.SEGMENT_COUNT - 1),
                     "US = " + std::to_string(US(jb)) + ", DS = " + std::to_string(DS(jb)));
    }
  }
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    // Equal first and last numbers mean a water body of one branch. With BRANCH_COUNT = 4, the
    // range 3 to 4 passes, while 4 to 3 and 4 to 5 are refused.
    const bool fits = 1 <= first_branch(jw) && first_branch(jw) <= last_branch(jw) && last_branch(jw) <= g.BRANCH_COUNT;
    if (!fits) {
      topology_error(cards, water_body_lines[jw - 1], "card #13",
                     "water body " + std::to_string(jw) + " (first and last branch)",
                     "1 <= first branch <= last branch <= BRANCH_COUNT = " + std::to_string(g.BRANCH_COUNT),
                     std::to_string(first_branch(jw)) + " to " + std::to_string(last_branch(jw)));
    }
  }
}

// Cards #11-#13: time-step limits, branch segments and connections, position
// and branch range of each water body.
void read_grid_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  LOGICC& logicc = model.logicc;
  GEOMC& geomc = model.geomc;

  begin_card(cards, 11);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    // Field numbers count the eight-column fields after the name columns 1-8: field 1 is columns
    // 9-16, field 2 is 17-24 and field 3 is 25-32.
    logicc.VISCOUS_LIMIT_WORD(jw) = word_at(cards, 1);
    logicc.CELERITY_LIMIT_WORD(jw) = word_at(cards, 2);
    logicc.SURFACE_CHANGE_CHECK(jw) = word_at(cards, 3);
  });

  std::vector<int> branch_lines;
  begin_card(cards, 12);
  read_item_lines(cards, g.BRANCH_COUNT, [&](int jb) {
    // Noted while the reader still stands on the line of this branch. The topology check looks up
    // entry jb - 1, so there must be exactly one entry per branch, in branch order.
    branch_lines.push_back(cards.line_number());
    geomc.US(jb) = int_at(cards, 1);
    geomc.DS(jb) = int_at(cards, 2);
    geomc.UPSTREAM_HEAD_SEGMENT(jb) = int_at(cards, 3);
    geomc.DOWNSTREAM_HEAD_SEGMENT(jb) = int_at(cards, 4);
    geomc.BRANCH_UPSTREAM_INFLOW_CODE(jb) = int_at(cards, 5);
    geomc.BRANCH_DOWNSTREAM_OUTFLOW_CODE(jb) = int_at(cards, 6);
    geomc.MINIMUM_ACTIVE_LAYERS(jb) = int_at(cards, 7);
    geomc.BRANCH_SLOPE(jb) = real_at(cards, 8);
    geomc.BRANCH_HYDRAULIC_SLOPE(jb) = real_at(cards, 9);
  });

  std::vector<int> water_body_lines;
  begin_card(cards, 13);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    water_body_lines.push_back(cards.line_number());
    geomc.LATITUDE(jw) = real_at(cards, 1);
    geomc.LONGITUDE(jw) = real_at(cards, 2);
    geomc.WATER_BODY_BOTTOM_ELEVATION(jw) = real_at(cards, 3);
    geomc.WATER_BODY_FIRST_BRANCH(jw) = int_at(cards, 4);
    geomc.WATER_BODY_LAST_BRANCH(jw) = int_at(cards, 5);
    geomc.WATER_BODY_REFERENCE_BRANCH(jw) = int_at(cards, 6);
  });
  // This has to wait for card #13, since it needs both sets of ranges, and has to come before
  // anything loops over US..DS or over the branches of a water body.
  check_branch_topology(model, cards, branch_lines, water_body_lines);
}

// Cards #14-#17: initial state, balances and switches of each water body,
// interpolation of each branch's boundary series.
void read_state_and_switch_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  LOGICC& logicc = model.logicc;
  TVDC& tvdc = model.tvdc;

  begin_card(cards, 14);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    model.trans.INITIAL_TEMPERATURE(jw) = real_at(cards, 1);
    model.surfhe.INITIAL_ICE_THICKNESS(jw) = real_at(cards, 2);
    logicc.WATER_TYPE_WORD(jw) = word_at(cards, 3);
    model.geomc.LAYER_SHAPE_WORD(jw) = word_at(cards, 4);
  });

  begin_card(cards, 15);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    logicc.VOLUME_BALANCE_WORD(jw) = word_at(cards, 1);
    logicc.ENERGY_BALANCE_WORD(jw) = word_at(cards, 2);
    logicc.MASS_BALANCE_WORD(jw) = word_at(cards, 3);
    logicc.INFLOW_DENSITY_PLACEMENT_WORD(jw) = word_at(cards, 4);
    logicc.EVAPORATION_WORD(jw) = word_at(cards, 5);
    logicc.PRECIPITATION_WORD(jw) = word_at(cards, 6);
  });

  begin_card(cards, 16);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    logicc.WIND_ACTIVE_WORD(jw) = word_at(cards, 1);
    logicc.INFLOW_ACTIVE_WORD(jw) = word_at(cards, 2);
    logicc.OUTFLOW_ACTIVE_WORD(jw) = word_at(cards, 3);
    logicc.HEAT_EXCHANGE_ACTIVE_WORD(jw) = word_at(cards, 4);
  });

  begin_card(cards, 17);
  // One line per branch here, unlike cards #14 to #16, which have one per water body.
  read_item_lines(cards, g.BRANCH_COUNT, [&](int jb) {
    tvdc.INFLOW_INTERPOLATION_WORD(jb) = word_at(cards, 1);
    tvdc.DISTRIBUTED_TRIBUTARY_INTERPOLATION_WORD(jb) = word_at(cards, 2);
    tvdc.HEAD_INTERPOLATION_WORD(jb) = word_at(cards, 3);
  });
}

// Cards #18-#22: heat exchange, ice, transport, mixing and friction, vertical
// turbulence of each water body.
void read_physics_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  SURFHE& surfhe = model.surfhe;
  TRANS& trans = model.trans;
  EDDY& eddy = model.eddy;

  begin_card(cards, 18);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    surfhe.HEAT_EXCHANGE_METHOD_WORD(jw) = word_at(cards, 1);
    surfhe.SOLAR_INPUT_WORD(jw) = word_at(cards, 2);
    surfhe.EVAPORATION_FORMULA_WORD(jw) = word_at(cards, 3);
    surfhe.METEOROLOGY_INTERPOLATION_WORD(jw) = word_at(cards, 4);
    surfhe.FETCH_WORD(jw) = word_at(cards, 5);
    surfhe.WIND_FUNCTION_CONSTANT(jw) = real_at(cards, 6);
    surfhe.WIND_FUNCTION_COEFFICIENT(jw) = real_at(cards, 7);
    surfhe.WIND_FUNCTION_EXPONENT(jw) = real_at(cards, 8);
    surfhe.WIND_MEASUREMENT_HEIGHT(jw) = real_at(cards, 9);
  });

  begin_card(cards, 19);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    surfhe.ICE_OPTION_WORD(jw) = word_at(cards, 1);
    surfhe.ICE_DETAIL_WORD(jw) = word_at(cards, 2);
    surfhe.ICE_ALBEDO(jw) = real_at(cards, 3);
    surfhe.ICE_WATER_HEAT_COEFFICIENT(jw) = real_at(cards, 4);
    surfhe.ICE_SURFACE_ABSORBED_FRACTION(jw) = real_at(cards, 5);
    surfhe.ICE_SOLAR_EXTINCTION(jw) = real_at(cards, 6);
    // Field 7 holds the fifth number of the line: fields 1 and 2 are words, and the numbers start
    // at field 3.
    surfhe.ICE_CARD_FIFTH_VALUE(jw) = real_at(cards, 7);
    surfhe.ICE_THRESHOLD_TEMPERATURE(jw) = real_at(cards, 8);
  });

  begin_card(cards, 20);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    trans.TRANSPORT_SCHEME_WORD(jw) = word_at(cards, 1);
    trans.VERTICAL_IMPLICIT_WEIGHT(jw) = real_at(cards, 2);
  });

  begin_card(cards, 21);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    eddy.LONGITUDINAL_EDDY_VISCOSITY(jw) = real_at(cards, 1);
    trans.LONGITUDINAL_DIFFUSIVITY_INPUT(jw) = real_at(cards, 2);
    surfhe.SEDIMENT_HEAT_EXCHANGE_COEFFICIENT(jw) = real_at(cards, 3);
    surfhe.DEEP_SEDIMENT_TEMPERATURE(jw) = real_at(cards, 4);
    model.main.LATERAL_INFLOW_SHEAR_COEFFICIENT(jw) = real_at(cards, 5);
    surfhe.BOTTOM_SOLAR_ABSORPTION(jw) = real_at(cards, 6);
    // Checked inside the line callback, while the reader is still on the line that gave the value.
    // The 6 must stay equal to the field number read just above.
    check_fraction(cards, 6, "BOTTOM_SOLAR_ABSORPTION", "water body", jw, surfhe.BOTTOM_SOLAR_ABSORPTION(jw));
    model.geomc.FRICTION_TYPE_WORD(jw) = word_at(cards, 7);
    // Stored as read, even when 0 or negative; apply_water_body_defaults replaces such values once
    // card #22 is in.
    surfhe.WIND_ROUGHNESS_HEIGHT(jw) = real_at(cards, 8);
  });

  begin_card(cards, 22);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    eddy.EDDY_VISCOSITY_OPTION(jw) = word_at(cards, 1);
    eddy.VERTICAL_VISCOSITY_SOLUTION_WORD(jw) = word_at(cards, 2);
    eddy.MAXIMUM_EDDY_VISCOSITY(jw) = real_at(cards, 3);
    eddy.TKEBC(jw) = int_at(cards, 4);
    // One value per water body; the per-segment array is filled from it in
    // apply_water_body_defaults.
    eddy.WALL_ROUGHNESS_INPUT(jw) = real_at(cards, 5);
    eddy.TKE1_LENGTH_COEFFICIENT(jw) = real_at(cards, 6);
    eddy.TKE1_ROUGHNESS_COEFFICIENT(jw) = real_at(cards, 7);
    eddy.TKE1_PRODUCTION_COEFFICIENT(jw) = real_at(cards, 8);
    eddy.TKE_SOLUTION_OPTION(jw) = word_at(cards, 9);
  });
}

// After card #22: a roughness height of 0 or less (m) becomes the smallest
// one, and the wall-function roughness of the water body goes to every
// computational segment US..DS of its branches (boundary segments keep theirs).
void apply_water_body_defaults(Model& model) {
  const GLOBAL& g = model.global;
  const auto& US = model.geomc.US;
  const auto& DS = model.geomc.DS;
  auto& z0 = model.surfhe.WIND_ROUGHNESS_HEIGHT;
  const auto& wall_input = model.eddy.WALL_ROUGHNESS_INPUT;
  auto& wall = model.eddy.WALL_ROUGHNESS_PARAMETER;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    // Only 0 and negative heights are replaced: -1 becomes 0.001, but 0.0005 stays as given
    // although it is below the constant.
    if (z0(jw) <= 0.0) z0(jw) = MINIMUM_WIND_ROUGHNESS_HEIGHT;
    for (int jb = model.geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= model.geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      // The segment index is used without a test of its own, because check_branch_topology has
      // already kept US..DS within 2..SEGMENT_COUNT - 1. For a water body with branches 2..5 and
      // 8..11, entries 2 to 5 and 8 to 11 get its value, and 6 and 7 are left untouched.
      for (int i = US(jb); i <= DS(jb); ++i) wall(i) = wall_input(jw);
    }
  }
}

}  // namespace

void read_water_body_cards(Model& model, io::CardReader& cards) {
  read_grid_cards(model, cards);
  read_state_and_switch_cards(model, cards);
  read_physics_cards(model, cards);
  // Comes last because it needs the ranges from cards #12 and #13, the roughness height from card
  // #21 and the wall roughness from card #22.
  apply_water_body_defaults(model);
}

}  // namespace q5
