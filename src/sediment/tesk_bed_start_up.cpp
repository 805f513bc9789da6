// The bed model's start-up: bed widths, the consolidation files of every
// zone, the zone of each segment and the first bed totals.
#include "sediment/tesk_bed_model.hpp"
#include "sediment/tesk_consolidation_files.hpp"
#include "sediment/tesk_processes.hpp"
#include "sediment/tesk_segment_loop.hpp"
#include "state/model.hpp"

namespace q5 {

void sum_bed_volumes(Model& model) {
  auto& t = model.teskvars;
  const auto& DLX = model.geomc.DLX;
  t.TOTAL_SEDIMENT_VOLUME = 0.0;
  t.TOTAL_PORE_WATER_VOLUME = 0.0;
  for_each_tesk_segment(model, FirstSegment::CUS, [&](Int, Int i) {
    if (t.BED_MAXIMUM_COMPACTION(i)) return;
    const Real bed = t.SEDIMENT_LAYER_THICKNESS(i) * t.SEDIMENT_BED_WIDTH(i) * DLX(i);  // m3
    t.TOTAL_SEDIMENT_VOLUME += bed * (1.0 - t.BED_POROSITY(i));
    t.TOTAL_PORE_WATER_VOLUME += bed * t.BED_POROSITY(i);
  });
}

void TESK_SEDIMENT_MODEL_INIT_ENTRY(Model& model) {
  auto& t = model.teskvars;
  const auto& B = model.geomc.LAYER_WIDTH;
  // 1. The bed is as wide as the uppermost layer below the top boundary layer.
  for_each_tesk_segment(model, FirstSegment::US, [&](Int, Int i) { t.SEDIMENT_BED_WIDTH(i) = B(2, i); });
  // 2. Every zone's file is opened and its heading skipped, whatever its rate option.
  for (Int n = 1; n <= t.CONSOLIDATION_ZONE_COUNT; ++n) {
    INITIALIZEBEDCONSOLIDATIONFILES(model, CONSOLIDATION_FILE_UNIT_BASE + n, t.CONSOLIDATION_FILE_NAME(n).view());
  }
  // 3. The zone of each segment; a later zone overrides an earlier one.
  for (Int n = 1; n <= t.CONSOLIDATION_ZONE_COUNT; ++n) {
    for (Int i = t.CONSOLIDATION_ZONE_FIRST_SEGMENT(n); i <= t.CONSOLIDATION_ZONE_LAST_SEGMENT(n); ++i) {
      t.CONSOLIDATION_ZONE_OF_SEGMENT(i) = n;
    }
  }
  // 4. Solids and pore water in the beds.
  sum_bed_volumes(model);
}

}  // namespace q5
