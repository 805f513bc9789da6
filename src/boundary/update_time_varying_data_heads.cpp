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
// The store and the values in force of one end of a branch, with the end and
// the flags of the branches that have an external head there.
struct HeadAdvance : HeadEndBinding {
  HeadEnd end;
  const Array<Logical, 1>& present;
};

HeadAdvance head_advance(Model& model, HeadEnd end) {
  const auto& flags = model.logicc;
  return {head_end_binding(model, end), end,
          end == HeadEnd::Upstream ? flags.UPSTREAM_EXTERNAL_HEAD : flags.DOWNSTREAM_EXTERNAL_HEAD};
}

void advance_head(Model& model, const HeadAdvance& h, Int jw, Int jb, Real& next_update_day) {
  const auto& g = model.global;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const Int active_count = model.kinetic.ACTIVE_CONSTITUENT_COUNT;
  const Int kmx = g.LAYER_COUNT;

  advance_while_due(
      g.JDAY, h.next_elevation_day(jb),
      [&] {
        h.elevation(jb) = h.last_elevation(jb) = h.next_elevation(jb);
        h.last_elevation_day(jb) = h.next_elevation_day(jb);
      },
      [&] {
        Real* value[] = {&h.next_elevation(jb)};
        read_series_record(model, h.elevation_unit(jb), false, RecordLayout::TwoField, h.next_elevation_day(jb),
                           value, advance_place());
      });
  lower_update_day(next_update_day, h.next_elevation_day(jb));

  advance_while_due(
      g.JDAY, h.next_temperature_day(jb),
      [&] {
        for (Int k = 2; k <= kmx - 1; ++k) h.temperature(k, jb) = h.last_temperature(k, jb) = h.next_temperature(k, jb);
        h.last_temperature_day(jb) = h.next_temperature_day(jb);
      },
      [&] { read_head_temperature_record(model, h.end, jb, h.next_temperature_day(jb), advance_place()); });
  lower_update_day(next_update_day, h.next_temperature_day(jb));

  if (!g.CONSTITUENTS_ON) return;
  advance_while_due(
      g.JDAY, h.next_concentration_day(jb),
      [&] {
        for (Int j = 1; j <= active_count; ++j) {
          const Int jc = active(j);
          for (Int k = 2; k <= kmx - 1; ++k) {
            h.concentration(k, jc, jb) = h.last_concentration(k, jc, jb) = h.next_concentration(k, jc, jb);
          }
        }
        h.last_concentration_day(jb) = h.next_concentration_day(jb);
      },
      [&] { read_head_concentration_record(model, h.end, jw, jb, h.next_concentration_day(jb), advance_place()); });
  lower_update_day(next_update_day, h.next_concentration_day(jb));
}
}  // namespace

void advance_heads(Model& model, Int jw, Int jb, Real& next_update_day) {
  for (const HeadEnd end : {HeadEnd::Upstream, HeadEnd::Downstream}) {
    const HeadAdvance h = head_advance(model, end);
    if (h.present(jb)) advance_head(model, h, jw, jb, next_update_day);
  }
}

}  // namespace q5::boundary
