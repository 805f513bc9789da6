// The window constituent held in the bottom cells: placed there at
// start-up, taken away when the window that opened the layer ends and put
// back with the saved values when the next window begins; its column moves
// down with a layer added under a sunken bed.
#include "sediment/tesk_bed_model.hpp"
#include "sediment/tesk_processes.hpp"
#include "sediment/tesk_segment_loop.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The bottom value of the window constituent in the three concentration
// arrays, segment by segment.
template <class Value>
void set_bottom_values(Model& model, Value&& value) {
  auto& kin = model.kinetic;
  const auto& KB = model.geomc.KB;
  const Int c = model.teskvars.FFT_CONSTITUENT_INDEX;
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    const Real x = value(i);
    kin.CONCENTRATION_NEW(KB(i), i, c) = kin.CONCENTRATION(KB(i), i, c) = kin.CONCENTRATION_NONNEGATIVE(KB(i), i, c) = x;
  });
}

}  // namespace

void TESKFFTLAYERCODE(Model& model) {
  auto& t = model.teskvars;
  const Real jday = model.global.JDAY;
  if (t.TESK_FFT_LAYER_FIRST_CALL) {  // 1. the layer from start-up, opened by window 1
    t.TESK_FFT_LAYER_FIRST_CALL = false;
    t.TESK_FFT_LAYER_ACTIVE = true;
    set_bottom_values(model, [&](Int) { return t.FFT_LAYER_CONCENTRATION; });
    return;
  }
  if (!t.TESK_FFT_LAYER_ACTIVE) {  // 2. the first window strictly around the day opens it
    for (Int w = 1; w <= t.FFT_WINDOW_COUNT; ++w) {
      if (!(jday > t.FFT_WINDOW_START_DAY(w) && jday < t.FFT_WINDOW_END_DAY(w))) continue;
      t.TESK_FFT_LAYER_ACTIVE = true;
      set_bottom_values(model, [&](Int i) { return t.FFT_SAVED_BOTTOM_CONCENTRATION(i); });
      t.FFT_WINDOW_INDEX = w;
      break;
    }
  }
  // 3. Only the window that opened it closes it (none without windows).
  const bool listed = 1 <= t.FFT_WINDOW_INDEX && t.FFT_WINDOW_INDEX <= t.FFT_WINDOW_COUNT;
  if (t.TESK_FFT_LAYER_ACTIVE && listed && jday > t.FFT_WINDOW_END_DAY(t.FFT_WINDOW_INDEX)) {
    t.TESK_FFT_LAYER_ACTIVE = false;
    const auto& C = model.kinetic.CONCENTRATION_NEW;
    const auto& KB = model.geomc.KB;
    const Int c = t.FFT_CONSTITUENT_INDEX;
    for_each_tesk_segment(model, FirstSegment::CUS,
                          [&](Int, Int i) { t.FFT_SAVED_BOTTOM_CONCENTRATION(i) = C(KB(i), i, c); });
    set_bottom_values(model, [](Int) { return 0.0; });
  }
}

void TESK_FFT_LAYER_SHIFT_ENTRY(Model& model) {
  auto& t = model.teskvars;
  auto& kin = model.kinetic;
  const auto& KB = model.geomc.KB;
  const Int c = t.FFT_CONSTITUENT_INDEX;
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    if (!t.BED_LAYER_ADDED(i)) return;
    const Int kt = model.global.KT;
    for (auto* C : {&kin.CONCENTRATION_NEW, &kin.CONCENTRATION, &kin.CONCENTRATION_NONNEGATIVE}) {
      for (Int k = KB(i) - 1; k >= kt; --k) (*C)(k + 1, i, c) = (*C)(k, i, c);  // 1
      (*C)(kt, i, c) = 0.0;                                                      // 2
    }
  });
}

}  // namespace q5
