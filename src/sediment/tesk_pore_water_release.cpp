// The pore water squeezed from a sunken bed enters the new bottom cell in
// five equal parts, as a flow into the cell in every attempt of the
// hydrodynamic step, with the heat of the bed's water.
#include <algorithm>

#include "sediment/tesk_bed_model.hpp"
#include "sediment/tesk_processes.hpp"
#include "sediment/tesk_segment_loop.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Slot of the upper sediment layer's temperature in a diagenesis state row.
constexpr Int kSedimentTemperatureSlot = 45;

// Temperature (deg C) of the water squeezed from the bed of segment i: that
// of its upper sediment layer once the diagenesis has set it, until then the
// bottom water's.
Real pore_water_temperature(const Model& model, Int i) {
  const auto& t = model.teskvars;
  const bool bed_temperature_known = t.DIAGENESIS_STATE.created() && !t.TESK_DIAGENESIS_FIRST_CALL;
  if (bed_temperature_known) return t.DIAGENESIS_STATE(i, kSedimentTemperatureSlot);
  return model.trans.T1(model.geomc.KB(i), i);
}

template <class T, int R>
void copy_whole(const Span<T, R>& from, const Span<T, R>& to) {
  std::copy(from.begin(), from.end(), to.begin());
}

}  // namespace

void TESK_PORE_WATER_RELEASE_ENTRY(Model& model) {
  auto& t = model.teskvars;
  auto& CELL_SOURCE_FLOW = model.main.CELL_SOURCE_FLOW;      // m3/s
  auto& HEAT_SOURCE_SINK = model.trans.HEAT_SOURCE_SINK;     // deg C m3/s
  const auto& KB = model.geomc.KB;
  const Real dlt = model.global.DLT;
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    if (t.PORE_WATER_RELEASE_STEPS(i) >= PORE_WATER_RELEASE_STEP_COUNT) {  // 1
      t.PORE_WATER_RELEASE_ON(i) = false;
      t.PORE_WATER_RELEASE_STEPS(i) = 0;
    }
    if (t.BED_LAYER_ADDED(i)) {  // 2
      t.PORE_WATER_RELEASE_PART(i) = t.PENDING_PORE_WATER_VOLUME(i) / PORE_WATER_RELEASE_STEP_COUNT;
      t.PORE_WATER_RELEASE_ON(i) = true;
      t.PORE_WATER_RELEASE_STARTED(i) = true;
    }
    if (!t.PORE_WATER_RELEASE_ON(i)) return;  // 3
    t.PORE_WATER_RELEASE_STEPS(i) += 1;
    t.BRANCH_PORE_WATER_VOLUME(model.global.BRANCH_INDEX) += t.PORE_WATER_RELEASE_PART(i);
    const Real flow = t.PORE_WATER_RELEASE_PART(i) / dlt;
    CELL_SOURCE_FLOW(KB(i), i) += flow;
    HEAT_SOURCE_SINK(KB(i), i) += flow * pore_water_temperature(model, i);
  });
}

void save_pore_water_release_state(Model& model) {
  auto& t = model.teskvars;
  copy_whole<Int, 1>(t.PORE_WATER_RELEASE_STEPS, t.SAVED_PORE_WATER_RELEASE_STEPS);
  copy_whole<Logical, 1>(t.PORE_WATER_RELEASE_ON, t.SAVED_PORE_WATER_RELEASE_ON);
  copy_whole<Logical, 1>(t.PORE_WATER_RELEASE_STARTED, t.SAVED_PORE_WATER_RELEASE_STARTED);
  copy_whole<Real, 1>(t.PORE_WATER_RELEASE_PART, t.SAVED_PORE_WATER_RELEASE_PART);
  copy_whole<Real, 1>(t.BRANCH_PORE_WATER_VOLUME, t.SAVED_BRANCH_PORE_WATER_VOLUME);
}

void restore_pore_water_release_state(Model& model) {
  auto& t = model.teskvars;
  copy_whole<Int, 1>(t.SAVED_PORE_WATER_RELEASE_STEPS, t.PORE_WATER_RELEASE_STEPS);
  copy_whole<Logical, 1>(t.SAVED_PORE_WATER_RELEASE_ON, t.PORE_WATER_RELEASE_ON);
  copy_whole<Logical, 1>(t.SAVED_PORE_WATER_RELEASE_STARTED, t.PORE_WATER_RELEASE_STARTED);
  copy_whole<Real, 1>(t.SAVED_PORE_WATER_RELEASE_PART, t.PORE_WATER_RELEASE_PART);
  copy_whole<Real, 1>(t.SAVED_BRANCH_PORE_WATER_VOLUME, t.BRANCH_PORE_WATER_VOLUME);
}

}  // namespace q5
