/*
 * Fills the pipe, spillway, gate and pump arrays of the shared model from fourteen consecutive
 * cards. Four family readers take their lines in turn from the same card reader, so the calls must
 * follow the card order. Each opens with a main card of segments and hydraulics, whose checks run
 * line by line, and then hands the repeating layouts to two helpers: one for inflow placement and
 * layer limits, one for dissolved-gas options. Those helpers get their target arrays as small
 * bundles of references and write straight into the model.
 */
#include "io/card_reader.hpp"
#include "input/cards/card_fields.hpp"
#include "input/cards/card_groups_6_118.hpp"
#include "state/model.hpp"

namespace q5 {

using namespace cards;

namespace {

// The arrays of one side card: the placement of flow entering the side's
// segment and the layer limits of flow drawn from it.
struct SideArrays {
  // The bundles in the calls below are filled by position, so this member order is part of the
  // contract. The two elevations share a type, as do the two layers; a swapped pair would still
  // compile and exchange top and bottom.
  Array<Word, 1>& placement;
  Array<Real, 1>& top_elevation;     // m
  Array<Real, 1>& bottom_elevation;  // m
  Array<Int, 1>& top_layer;
  Array<Int, 1>& bottom_layer;
};

// The arrays of one gas card: option, equation number, coefficients A, B, C.
struct GasArrays {
  // Also filled by position: a, b and c have the same type, so only the order in the braces keeps
  // each coefficient in its own array.
  Array<Word, 1>& transfer;
  Array<Int, 1>& equation;
  Array<Real, 1>& a;
  Array<Real, 1>& b;
  Array<Real, 1>& c;
};

// Loads one side card, item k going to element k of each array in the bundle. It does no checks of
// its own; elevations and layers are stored as read.
void read_side_card(io::CardReader& cards, int card, int count, const SideArrays& side) {
  begin_card(cards, card);
  // Runs even when count is 0, because a card without items still holds one line to be skipped.
  // Leaving the call out for an empty family would put the following card out of step.
  read_item_lines(cards, count, [&](int k) {
    side.placement(k) = word_at(cards, 1);
    side.top_elevation(k) = real_at(cards, 2);
    side.bottom_elevation(k) = real_at(cards, 3);
    side.top_layer(k) = int_at(cards, 4);
    side.bottom_layer(k) = int_at(cards, 5);
  });
}

// Shared by spillways and gates, the two families that have a gas card. The bundle points into the
// dissolved-gas state, not into the structure arrays that the other cards fill.
void read_gas_card(io::CardReader& cards, int card, int count, const GasArrays& gas) {
  begin_card(cards, card);
  read_item_lines(cards, count, [&](int k) {
    gas.transfer(k) = word_at(cards, 1);
    gas.equation(k) = int_at(cards, 2);
    gas.a(k) = real_at(cards, 3);
    gas.b(k) = real_at(cards, 4);
    gas.c(k) = real_at(cards, 5);
  });
}

// A discharge coefficient of the flow laws Q = c x head^e: a negative one
// turns an outflow into an inflow (0 switches that law off).
constexpr const char* kDischargeCoefficient = "a discharge coefficient of 0 or more";

// Fixes the wording of the expected value, so every flow law is refused in the same terms. With c
// = 10, head 4 and exponent 1.5 the law gives 10 x 8 = 80; c = -10 would give -80, a flow in the
// reverse direction. Exponents do not pass through here.
void check_coefficient(const io::CardReader& cards, int field, const char* name, const char* kind, int k, Real value) {
  check_not_negative(cards, field, name, kind, k, value, kDischargeCoefficient);
}

// The segments a structure joins: it draws from an upstream segment of the
// grid and delivers to a downstream one, or (0) out of the system.
void check_structure_segments(const io::CardReader& cards, const char* prefix, const char* kind, int k, int upstream,
                              int downstream, int segment_count) {
  // The prefix completes the array name for the message: "PIPE" becomes PIPE_UPSTREAM_SEGMENT.
  // Upstream is tested first, so it is the one reported when both segments are wrong.
  check_segment(cards, of_item(std::string(prefix) + "_UPSTREAM_SEGMENT", kind, k), upstream, segment_count);
  // The final 0 lowers the smallest accepted number for this end only. In a grid of 50 segments, a
  // downstream 0 passes and 51 is refused.
  check_segment(cards, of_item(std::string(prefix) + "_DOWNSTREAM_SEGMENT", kind, k), downstream, segment_count, 0);
}

void read_pipe_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  STRUCTURES& s = model.structures;
  begin_card(cards, 36);
  // The checks sit inside the callback so that they run while the reader is still on the line of
  // pipe k, and a failure can be tied to that line. Values are stored before they are tested.
  read_item_lines(cards, g.PIPE_COUNT, [&](int k) {
    s.PIPE_UPSTREAM_SEGMENT(k) = int_at(cards, 1);
    s.PIPE_DOWNSTREAM_SEGMENT(k) = int_at(cards, 2);
    s.PIPE_UPSTREAM_INVERT(k) = real_at(cards, 3);
    s.PIPE_DOWNSTREAM_INVERT(k) = real_at(cards, 4);
    s.PIPE_DIAMETER(k) = real_at(cards, 5);
    s.PIPE_LENGTH(k) = real_at(cards, 6);
    s.PIPE_ROUGHNESS(k) = real_at(cards, 7);
    s.PIPE_MINOR_LOSS(k) = real_at(cards, 8);
    s.PIPE_POSITION_WORD(k) = word_at(cards, 9);
    s.PIPE_DYNAMIC_OPTION(k) = word_at(cards, 10);
    // The field number must stay equal to the one used to read the value above (7 here, 8 for the
    // minor loss), or the message would point at the wrong columns. Zero is accepted for both and
    // means no such loss.
    check_not_negative(cards, 7, "PIPE_ROUGHNESS", "pipe", k, s.PIPE_ROUGHNESS(k), "a Manning roughness of 0 or more");
    check_not_negative(cards, 8, "PIPE_MINOR_LOSS", "pipe", k, s.PIPE_MINOR_LOSS(k),
                       "a minor-loss coefficient of 0 or more");
    check_structure_segments(cards, "PIPE", "pipe", k, s.PIPE_UPSTREAM_SEGMENT(k), s.PIPE_DOWNSTREAM_SEGMENT(k),
                             g.SEGMENT_COUNT);
  });
  // The upstream side comes first, then the downstream side on the next card. Since a pipe
  // normally draws from its upstream segment, the placement on this card concerns flow that runs
  // backwards and enters there.
  read_side_card(cards, 37, g.PIPE_COUNT,
                 {s.PIPE_UPSTREAM_INFLOW_PLACEMENT, s.PIPE_UPSTREAM_INFLOW_TOP_ELEVATION,
                  s.PIPE_UPSTREAM_INFLOW_BOTTOM_ELEVATION, s.PIPE_UPSTREAM_TOP_LAYER, s.PIPE_UPSTREAM_BOTTOM_LAYER});
  read_side_card(cards, 38, g.PIPE_COUNT,
                 {s.PIPE_DOWNSTREAM_INFLOW_PLACEMENT, s.PIPE_DOWNSTREAM_INFLOW_TOP_ELEVATION,
                  s.PIPE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION, s.PIPE_DOWNSTREAM_TOP_LAYER,
                  s.PIPE_DOWNSTREAM_BOTTOM_LAYER});
}

void read_spillway_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  STRUCTURES& s = model.structures;
  TDGAS& tdgas = model.tdgas;
  begin_card(cards, 39);
  // Fields 4 and 5 form the free-flow law and fields 6 and 7 the submerged one, each a coefficient
  // followed by its exponent. Hence the checks below name fields 4 and 6.
  read_item_lines(cards, g.SPILLWAY_COUNT, [&](int k) {
    s.SPILLWAY_UPSTREAM_SEGMENT(k) = int_at(cards, 1);
    s.SPILLWAY_DOWNSTREAM_SEGMENT(k) = int_at(cards, 2);
    s.SPILLWAY_CREST_ELEVATION(k) = real_at(cards, 3);
    s.SPILLWAY_FREE_FLOW_COEFFICIENT(k) = real_at(cards, 4);
    s.SPILLWAY_FREE_FLOW_EXPONENT(k) = real_at(cards, 5);
    s.SPILLWAY_SUBMERGED_FLOW_COEFFICIENT(k) = real_at(cards, 6);
    s.SPILLWAY_SUBMERGED_FLOW_EXPONENT(k) = real_at(cards, 7);
    s.SPILLWAY_POSITION_WORD(k) = word_at(cards, 8);
    check_coefficient(cards, 4, "SPILLWAY_FREE_FLOW_COEFFICIENT", "spillway", k, s.SPILLWAY_FREE_FLOW_COEFFICIENT(k));
    check_coefficient(cards, 6, "SPILLWAY_SUBMERGED_FLOW_COEFFICIENT", "spillway", k,
                      s.SPILLWAY_SUBMERGED_FLOW_COEFFICIENT(k));
    check_structure_segments(cards, "SPILLWAY", "spillway", k, s.SPILLWAY_UPSTREAM_SEGMENT(k), s.SPILLWAY_DOWNSTREAM_SEGMENT(k),
                             g.SEGMENT_COUNT);
  });
  read_side_card(cards, 40, g.SPILLWAY_COUNT,
                 {s.SPILLWAY_UPSTREAM_INFLOW_PLACEMENT, s.SPILLWAY_UPSTREAM_INFLOW_TOP_ELEVATION,
                  s.SPILLWAY_UPSTREAM_INFLOW_BOTTOM_ELEVATION, s.SPILLWAY_UPSTREAM_TOP_LAYER,
                  s.SPILLWAY_UPSTREAM_BOTTOM_LAYER});
  read_side_card(cards, 41, g.SPILLWAY_COUNT,
                 {s.SPILLWAY_DOWNSTREAM_INFLOW_PLACEMENT, s.SPILLWAY_DOWNSTREAM_INFLOW_TOP_ELEVATION,
                  s.SPILLWAY_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION, s.SPILLWAY_DOWNSTREAM_TOP_LAYER,
                  s.SPILLWAY_DOWNSTREAM_BOTTOM_LAYER});
  // The gas card closes the spillway group, after both side cards, and uses the same spillway
  // numbering.
  read_gas_card(cards, 42, g.SPILLWAY_COUNT,
                {tdgas.SPILLWAY_GAS_TRANSFER, tdgas.SPILLWAY_GAS_EQUATION, tdgas.SPILLWAY_GAS_COEFFICIENT_A,
                 tdgas.SPILLWAY_GAS_COEFFICIENT_B, tdgas.SPILLWAY_GAS_COEFFICIENT_C});
}

void read_gate_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  STRUCTURES& s = model.structures;
  TDGAS& tdgas = model.tdgas;
  begin_card(cards, 43);
  // Unlike a spillway, a gate has two exponents per law, one for head and one for opening. That
  // puts three fields in each law and moves the submerged coefficient to field 7.
  read_item_lines(cards, g.GATE_COUNT, [&](int k) {
    s.GATE_UPSTREAM_SEGMENT(k) = int_at(cards, 1);
    s.GATE_DOWNSTREAM_SEGMENT(k) = int_at(cards, 2);
    s.GATE_CREST_ELEVATION(k) = real_at(cards, 3);
    s.GATE_FREE_FLOW_COEFFICIENT(k) = real_at(cards, 4);
    s.GATE_FREE_FLOW_HEAD_EXPONENT(k) = real_at(cards, 5);
    s.GATE_FREE_FLOW_OPENING_EXPONENT(k) = real_at(cards, 6);
    s.GATE_SUBMERGED_FLOW_COEFFICIENT(k) = real_at(cards, 7);
    s.GATE_SUBMERGED_FLOW_HEAD_EXPONENT(k) = real_at(cards, 8);
    s.GATE_SUBMERGED_FLOW_OPENING_EXPONENT(k) = real_at(cards, 9);
    s.GATE_POSITION_WORD(k) = word_at(cards, 10);
    check_coefficient(cards, 4, "GATE_FREE_FLOW_COEFFICIENT", "gate", k, s.GATE_FREE_FLOW_COEFFICIENT(k));
    check_coefficient(cards, 7, "GATE_SUBMERGED_FLOW_COEFFICIENT", "gate", k, s.GATE_SUBMERGED_FLOW_COEFFICIENT(k));
    check_structure_segments(cards, "GATE", "gate", k, s.GATE_UPSTREAM_SEGMENT(k), s.GATE_DOWNSTREAM_SEGMENT(k),
                             g.SEGMENT_COUNT);
  });
  // A second pass over the same gates: all lines of card #43 come before the first line of #44.
  // With 3 gates, gate 2 takes the second line of each card; the two cards are not interleaved.
  begin_card(cards, 44);
  read_item_lines(cards, g.GATE_COUNT, [&](int k) {
    // These weir laws have a head exponent but no opening exponent, so each takes two fields and
    // the coefficients to check are in fields 1 and 3.
    s.GATE_WEIR_FREE_FLOW_COEFFICIENT(k) = real_at(cards, 1);
    s.GATE_WEIR_FREE_FLOW_EXPONENT(k) = real_at(cards, 2);
    s.GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT(k) = real_at(cards, 3);
    s.GATE_WEIR_SUBMERGED_FLOW_EXPONENT(k) = real_at(cards, 4);
    s.GATE_SCHEDULE_TYPE(k) = word_at(cards, 5);
    s.GATE_INTERPOLATION_WORD(k) = word_at(cards, 6);
    check_coefficient(cards, 1, "GATE_WEIR_FREE_FLOW_COEFFICIENT", "gate", k, s.GATE_WEIR_FREE_FLOW_COEFFICIENT(k));
    check_coefficient(cards, 3, "GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT", "gate", k,
                      s.GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT(k));
  });
  read_side_card(cards, 45, g.GATE_COUNT,
                 {s.GATE_UPSTREAM_INFLOW_PLACEMENT, s.GATE_UPSTREAM_INFLOW_TOP_ELEVATION,
                  s.GATE_UPSTREAM_INFLOW_BOTTOM_ELEVATION, s.GATE_UPSTREAM_TOP_LAYER, s.GATE_UPSTREAM_BOTTOM_LAYER});
  read_side_card(cards, 46, g.GATE_COUNT,
                 {s.GATE_DOWNSTREAM_INFLOW_PLACEMENT, s.GATE_DOWNSTREAM_INFLOW_TOP_ELEVATION,
                  s.GATE_DOWNSTREAM_INFLOW_BOTTOM_ELEVATION, s.GATE_DOWNSTREAM_TOP_LAYER,
                  s.GATE_DOWNSTREAM_BOTTOM_LAYER});
  read_gas_card(cards, 47, g.GATE_COUNT,
                {tdgas.GATE_GAS_TRANSFER, tdgas.GATE_GAS_EQUATION, tdgas.GATE_GAS_COEFFICIENT_A,
                 tdgas.GATE_GAS_COEFFICIENT_B, tdgas.GATE_GAS_COEFFICIENT_C});
}

void read_pump_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  STRUCTURES& s = model.structures;
  begin_card(cards, 48);
  // A pump gives its discharge directly in field 8, with no coefficient and exponent, so the
  // segment check is the only one made here. The operating days and the on and off elevations are
  // stored as read.
  read_item_lines(cards, g.PUMP_COUNT, [&](int k) {
    s.PUMP_UPSTREAM_SEGMENT(k) = int_at(cards, 1);
    s.PUMP_DOWNSTREAM_SEGMENT(k) = int_at(cards, 2);
    s.PUMP_ELEVATION(k) = real_at(cards, 3);
    s.PUMP_START_DAY(k) = real_at(cards, 4);
    s.PUMP_END_DAY(k) = real_at(cards, 5);
    s.PUMP_ON_ELEVATION(k) = real_at(cards, 6);
    s.PUMP_OFF_ELEVATION(k) = real_at(cards, 7);
    s.PUMP_DISCHARGE(k) = real_at(cards, 8);
    s.PUMP_POSITION_WORD(k) = word_at(cards, 9);
    s.PUMP_DYNAMIC_OPTION(k) = word_at(cards, 10);
    check_structure_segments(cards, "PUMP", "pump", k, s.PUMP_UPSTREAM_SEGMENT(k), s.PUMP_DOWNSTREAM_SEGMENT(k),
                             g.SEGMENT_COUNT);
  });
  // Pumps have a single side card: one inflow placement and one pair of layer limits per pump,
  // where the other families have a set for each end.
  read_side_card(cards, 49, g.PUMP_COUNT,
                 {s.PUMP_INFLOW_PLACEMENT, s.PUMP_INFLOW_TOP_ELEVATION, s.PUMP_INFLOW_BOTTOM_ELEVATION,
                  s.PUMP_TOP_LAYER, s.PUMP_BOTTOM_LAYER});
}

}  // namespace

// Cards #36-#49: segments, geometry (m), flow coefficients, position and
// placement words, withdrawal-zone layers and dissolved-gas options of every
// pipe, spillway, gate and pump, one line per structure. Values are stored as
// read; the segments are checked against the grid, and a negative discharge,
// roughness or loss coefficient is refused.
void read_pipe_gate_pump_cards(Model& model, io::CardReader& cards) {
  // Each reader must begin where the one before it stopped: pipes end at #38, spillways at #42,
  // gates at #47. All four are called whatever the counts, because an empty family still has its
  // cards in the file.
  read_pipe_cards(model, cards);
  read_spillway_cards(model, cards);
  read_gate_cards(model, cards);
  read_pump_cards(model, cards);
}

}  // namespace q5
