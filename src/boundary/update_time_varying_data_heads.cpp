// Advance of the external head series of a branch: water-surface elevation
// (m), temperature profile (deg C) and concentration profiles (g/m3) at the
// upstream end, then at the downstream end. The records cover layers 2..KB of
// the head segment; the copies run over layers 2..LAYER_COUNT-1, so layers
// below KB keep what the store holds there.
#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "boundary/update_time_varying_data_steps.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
// The store and the values in force of one end of a branch.
struct HeadAdvance {
  HeadEnd end;
  const Array<Logical, 1>& present;
  const Array<Int, 1>& elevation_unit;
  Array<Real, 1>& next_elevation_day;
  Array<Real, 1>& last_elevation_day;
  Array<Real, 1>& next_elevation;
  Array<Real, 1>& last_elevation;
  Array<Real, 1>& next_temperature_day;
  Array<Real, 1>& last_temperature_day;
  Array<Real, 2>& next_temperature;
  Array<Real, 2>& last_temperature;
  Array<Real, 1>& next_concentration_day;
  Array<Real, 1>& last_concentration_day;
  Array<Real, 3>& next_concentration;
  Array<Real, 3>& last_concentration;
  Array<Real, 1>& elevation;      // ELUH or ELDH
  Array<Real, 2>& temperature;    // in force
  Array<Real, 3>& concentration;  // in force
};

HeadAdvance head_advance(Model& model, HeadEnd end) {
  auto& s = model.time_varying_data;
  auto& t = model.tvdc;
  const auto& flags = model.logicc;
  if (end == HeadEnd::Upstream) {
    return {end, flags.UPSTREAM_EXTERNAL_HEAD, s.UPSTREAM_HEAD_ELEVATION_FILE_UNIT,
            s.NEXT_UPSTREAM_HEAD_ELEVATION_DAY, s.LAST_UPSTREAM_HEAD_ELEVATION_DAY, s.NEXT_UPSTREAM_HEAD_ELEVATION,
            s.LAST_UPSTREAM_HEAD_ELEVATION, s.NEXT_UPSTREAM_HEAD_TEMPERATURE_DAY, s.LAST_UPSTREAM_HEAD_TEMPERATURE_DAY,
            s.NEXT_UPSTREAM_HEAD_TEMPERATURE, s.LAST_UPSTREAM_HEAD_TEMPERATURE,
            s.NEXT_UPSTREAM_HEAD_CONCENTRATION_DAY, s.LAST_UPSTREAM_HEAD_CONCENTRATION_DAY,
            s.NEXT_UPSTREAM_HEAD_CONCENTRATION, s.LAST_UPSTREAM_HEAD_CONCENTRATION, t.ELUH,
            t.UPSTREAM_HEAD_TEMPERATURE, t.UPSTREAM_HEAD_CONCENTRATION};
  }
  return {end, flags.DOWNSTREAM_EXTERNAL_HEAD, s.DOWNSTREAM_HEAD_ELEVATION_FILE_UNIT,
          s.NEXT_DOWNSTREAM_HEAD_ELEVATION_DAY, s.LAST_DOWNSTREAM_HEAD_ELEVATION_DAY, s.NEXT_DOWNSTREAM_HEAD_ELEVATION,
          s.LAST_DOWNSTREAM_HEAD_ELEVATION, s.NEXT_DOWNSTREAM_HEAD_TEMPERATURE_DAY,
          s.LAST_DOWNSTREAM_HEAD_TEMPERATURE_DAY, s.NEXT_DOWNSTREAM_HEAD_TEMPERATURE,
          s.LAST_DOWNSTREAM_HEAD_TEMPERATURE, s.NEXT_DOWNSTREAM_HEAD_CONCENTRATION_DAY,
          s.LAST_DOWNSTREAM_HEAD_CONCENTRATION_DAY, s.NEXT_DOWNSTREAM_HEAD_CONCENTRATION,
          s.LAST_DOWNSTREAM_HEAD_CONCENTRATION, t.ELDH, t.DOWNSTREAM_HEAD_TEMPERATURE,
          t.DOWNSTREAM_HEAD_CONCENTRATION};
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
