#include "input/input_files/output_units.hpp"

#include "state/model.hpp"
#include "state/outlet_walk.hpp"

namespace q5 {

int count_withdrawal_outlets(const Model& model) { return count_outlets_of_listed_segments(model); }

void hand_out_output_units(Model& model) {
  auto& g = model.global;
  auto& m = model.main;
  auto& WATER_BODY_OUTPUT_UNITS = m.WATER_BODY_OUTPUT_UNITS;
  auto& TIME_SERIES_OUTPUT_UNITS = m.TIME_SERIES_OUTPUT_UNITS;
  auto& WITHDRAWAL_OUTPUT_UNITS = m.WITHDRAWAL_OUTPUT_UNITS;
  auto& ANC_LAYER_FILE_UNITS = g.ANC_LAYER_FILE_UNITS;
  auto& ANC_CONSTITUENT_FILE_UNITS = g.ANC_CONSTITUENT_FILE_UNITS;
  constexpr Int files_per_withdrawal_segment = 4;  // flow, temperature, concentrations, derived

  TIME_SERIES_OUTPUT_UNITS.create(m.TIME_SERIES_LOCATION_COUNT);
  WITHDRAWAL_OUTPUT_UNITS.create(m.WITHDRAWAL_OUTPUT_SEGMENT_COUNT, files_per_withdrawal_segment);
  // One row per outlet the withdrawal output writes: the sum of the largest
  // structure count of one branch and the other outlet counts can be short
  // when several branches end at a listed segment, and wasteful otherwise.
  m.OUTLET_OUTPUT_UNITS.create(count_withdrawal_outlets(model), files_per_withdrawal_segment);

  const auto next_unit = [&g] { return g.NEXT_FILE_UNIT++; };
  for (g.GENERIC_LOOP_INDEX = 1; g.GENERIC_LOOP_INDEX <= WATER_BODY_OUTPUT_KIND_COUNT; ++g.GENERIC_LOOP_INDEX) {
    for (g.JW = 1; g.JW <= g.WATER_BODY_COUNT; ++g.JW) WATER_BODY_OUTPUT_UNITS(g.JW, g.GENERIC_LOOP_INDEX) = next_unit();
  }
  for (g.GENERIC_LOOP_INDEX = 1; g.GENERIC_LOOP_INDEX <= m.TIME_SERIES_LOCATION_COUNT; ++g.GENERIC_LOOP_INDEX) {
    TIME_SERIES_OUTPUT_UNITS(g.GENERIC_LOOP_INDEX) = next_unit();
  }
  for (g.JW = 1; g.JW <= m.WITHDRAWAL_OUTPUT_SEGMENT_COUNT; ++g.JW) {
    for (Int file = 1; file <= files_per_withdrawal_segment; ++file) WITHDRAWAL_OUTPUT_UNITS(g.JW, file) = next_unit();
  }
  if (g.ANCILLARY_CONTROL_FILE_EXISTS) {
    for (g.GENERIC_LOOP_INDEX = 1; g.GENERIC_LOOP_INDEX <= g.ANC_LOCATION_COUNT; ++g.GENERIC_LOOP_INDEX) {
      ANC_LAYER_FILE_UNITS(g.GENERIC_LOOP_INDEX) = next_unit();
    }
    for (g.GENERIC_LOOP_INDEX = 1; g.GENERIC_LOOP_INDEX <= g.ANC_LOCATION_COUNT; ++g.GENERIC_LOOP_INDEX) {
      ANC_CONSTITUENT_FILE_UNITS(g.GENERIC_LOOP_INDEX) = next_unit();
    }
  }
}

}  // namespace q5
