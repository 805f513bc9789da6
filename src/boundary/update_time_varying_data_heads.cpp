// Advance of the external head series of a branch: water-surface elevation
// (m), temperature profile (deg C) and concentration profiles (g/m3) at the
// upstream end, then at the downstream end. The records cover layers 2..KB of
// the head segment; the copies run over layers 2..LAYER_COUNT-1, so layers
// below KB keep what the store holds there.
#include "boundary/head_end_binding.hpp"
#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "boundary/update_time_varying_data_steps.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
void advance_head(Model& model, HeadEnd end, const HeadEndBinding& h, Int jw, Int jb, Real& next_update_day) {
  const auto& g = model.global;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const Int active_count = model.kinetic.ACTIVE_CONSTITUENT_COUNT;
  const Int kmx = g.LAYER_COUNT;

  advance_while_due(
      g.JDAY, h.elevation_series.NEXT_DAY(jb),
      [&] {
        h.elevation(jb) = h.elevation_series.LAST(jb) = h.elevation_series.NEXT(jb);
        h.elevation_series.LAST_DAY(jb) = h.elevation_series.NEXT_DAY(jb);
      },
      [&] {
        Real* value[] = {&h.elevation_series.NEXT(jb)};
        read_series_record(model, h.elevation_series.FILE_UNIT(jb), false, RecordLayout::TwoField,
                           h.elevation_series.NEXT_DAY(jb), value, advance_place());
      });
  lower_update_day(next_update_day, h.elevation_series.NEXT_DAY(jb));

  advance_while_due(
      g.JDAY, h.temperature_series.NEXT_DAY(jb),
      [&] {
        for (Int k = 2; k <= kmx - 1; ++k)
          h.temperature(k, jb) = h.temperature_series.LAST(k, jb) = h.temperature_series.NEXT(k, jb);
        h.temperature_series.LAST_DAY(jb) = h.temperature_series.NEXT_DAY(jb);
      },
      [&] { read_head_temperature_record(model, end, jb, h.temperature_series.NEXT_DAY(jb), advance_place()); });
  lower_update_day(next_update_day, h.temperature_series.NEXT_DAY(jb));

  if (!g.CONSTITUENTS_ON) return;
  advance_while_due(
      g.JDAY, h.concentration_series.NEXT_DAY(jb),
      [&] {
        for (Int j = 1; j <= active_count; ++j) {
          const Int jc = active(j);
          for (Int k = 2; k <= kmx - 1; ++k) {
            h.concentration(k, jc, jb) = h.concentration_series.LAST(k, jc, jb) =
                h.concentration_series.NEXT(k, jc, jb);
          }
        }
        h.concentration_series.LAST_DAY(jb) = h.concentration_series.NEXT_DAY(jb);
      },
      [&] {
        read_head_concentration_record(model, end, jw, jb, h.concentration_series.NEXT_DAY(jb), advance_place());
      });
  lower_update_day(next_update_day, h.concentration_series.NEXT_DAY(jb));
}
}  // namespace

void advance_heads(Model& model, Int jw, Int jb, Real& next_update_day) {
  for (const HeadEnd end : {HeadEnd::Upstream, HeadEnd::Downstream}) {
    const HeadEndBinding h = head_end_binding(model, end);
    if (h.present(jb)) advance_head(model, end, h, jw, jb, next_update_day);
  }
}

}  // namespace q5::boundary
