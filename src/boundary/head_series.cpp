// Opening of the external head series of a branch end: water-surface
// elevation (m), temperature profile (deg C) and concentration profiles
// (g/m3) over layers 2..KB of the head segment. These files have no comma
// form: three header lines, then fixed-column records.
#include <string>
#include <vector>

#include "boundary/head_end_binding.hpp"
#include "boundary/opening_pass.hpp"
#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "boundary/tic_conversion.hpp"
#include "boundary/update_time_varying_data_steps.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
constexpr int kHeadHeaderLines = 3;

// The store and public values of one end of a branch, with its file names,
// its check-file units, its head segment and the source its pH conversion reports.
struct HeadSeries : HeadEndBinding {
  const Array<Line72, 1>& elevation_file;
  const Array<Line72, 1>& temperature_file;
  const Array<Line72, 1>& concentration_file;
  Array<Int, 1>& check_unit;
  const Array<Int, 1>& head_segment;  // US or DS
  TicSource source;
};

HeadSeries head_of(Model& model, HeadEnd end) {
  auto& s = model.time_varying_data;
  auto& n = model.namesc;
  auto& geom = model.geomc;
  if (end == HeadEnd::Upstream) {
    return {head_end_binding(model, end),
            n.UPSTREAM_HEAD_ELEVATION_FILE_NAME,
            n.UPSTREAM_HEAD_TEMPERATURE_FILE_NAME,
            n.UPSTREAM_HEAD_CONCENTRATION_FILE_NAME,
            s.UPSTREAM_HEAD_TIC_CHECK_UNIT,
            geom.US,
            TicSource::UpstreamHead};
  }
  return {head_end_binding(model, end),
          n.DOWNSTREAM_HEAD_ELEVATION_FILE_NAME,
          n.DOWNSTREAM_HEAD_TEMPERATURE_FILE_NAME,
          n.DOWNSTREAM_HEAD_CONCENTRATION_FILE_NAME,
          s.DOWNSTREAM_HEAD_TIC_CHECK_UNIT,
          geom.DS,
          TicSource::DownstreamHead};
}

// Bottom layer of the branch end's head segment.
Int head_bottom_layer(const Model& model, const HeadSeries& head, Int jb) { return model.geomc.KB(head.head_segment(jb)); }

// A constituent whose name, left-adjusted, is AGE has no block in the head files.
bool is_age_constituent(const Model& model, Int jc) {
  std::string_view name = model.namesc.CONSTITUENT_CONTROL_NAME(jc).trimmed();
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return name == "AGE";
}

void read_head_elevation_record(Model& model, const HeadSeries& head, Int jb, Real& day, int number) {
  Real* value[] = {&head.elevation_series.NEXT(jb)};
  read_series_record(model, head.elevation_series.FILE_UNIT(jb), false, RecordLayout::TwoField, day, value,
                     record_place(number));
}

void open_head_series(Model& model, HeadEnd end, Int jw, Int jb) {
  const auto& g = model.global;
  const bool constituents = g.CONSTITUENTS_ON;
  const auto head = head_of(model, end);

  head.elevation_series.FILE_UNIT(jb) = open_next_fixed_series_file(model, head.elevation_file(jb).view());
  head.temperature_series.FILE_UNIT(jb) = open_next_fixed_series_file(model, head.temperature_file(jb).view());
  skip_series_lines(model, head.elevation_series.FILE_UNIT(jb), kHeadHeaderLines, "header lines 1 to 3");
  read_head_elevation_record(model, head, jb, head.elevation_series.LAST_DAY(jb), 1);
  skip_series_lines(model, head.temperature_series.FILE_UNIT(jb), kHeadHeaderLines, "header lines 1 to 3");
  read_head_temperature_record(model, end, jb, head.temperature_series.LAST_DAY(jb), record_place(1));
  if (constituents) {
    head.concentration_series.FILE_UNIT(jb) = open_next_fixed_series_file(model, head.concentration_file(jb).view());
    skip_series_lines(model, head.concentration_series.FILE_UNIT(jb), kHeadHeaderLines, "header lines 1 to 3");
    if (model.logicc.TIC_FROM_PH) {
      head.check_unit(jb) = open_tic_check_file(model, head.concentration_file(jb).view(), true);
    }
    read_head_concentration_record(model, end, jw, jb, head.concentration_series.LAST_DAY(jb), record_place(1));
  }

  head.elevation(jb) = head.elevation_series.LAST(jb) = head.elevation_series.NEXT(jb);
  for (Int k = 1; k <= g.LAYER_COUNT; ++k) {
    head.temperature(k, jb) = head.temperature_series.LAST(k, jb) = head.temperature_series.NEXT(k, jb);
  }
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    for (Int k = 1; k <= g.LAYER_COUNT; ++k) {
      head.concentration(k, jc, jb) = head.concentration_series.LAST(k, jc, jb) =
          head.concentration_series.NEXT(k, jc, jb);
    }
  }

  read_head_elevation_record(model, head, jb, head.elevation_series.NEXT_DAY(jb), 2);
  read_head_temperature_record(model, end, jb, head.temperature_series.NEXT_DAY(jb), record_place(2));
  if (constituents) {
    read_head_concentration_record(model, end, jw, jb, head.concentration_series.NEXT_DAY(jb), record_place(2));
  }
}
}  // namespace

void read_head_temperature_record(Model& model, HeadEnd end, Int jb, Real& day, const std::string& place) {
  const auto head = head_of(model, end);
  std::vector<Real*> values;
  for (Int k = 2; k <= head_bottom_layer(model, head, jb); ++k) values.push_back(&head.temperature_series.NEXT(k, jb));
  read_series_record(model, head.temperature_series.FILE_UNIT(jb), false, RecordLayout::Continued, day, values, place);
}

void read_head_concentration_record(Model& model, HeadEnd end, Int jw, Int jb, Real& day, const std::string& place) {
  const auto& g = model.global;
  const auto& active = model.kinetic.ACTIVE_CONSTITUENT_LIST;
  const auto head = head_of(model, end);
  const Int kb = head_bottom_layer(model, head, jb);
  bool block_read = false;
  for (Int j = 1; j <= model.kinetic.ACTIVE_CONSTITUENT_COUNT; ++j) {
    const Int jc = active(j);
    if (is_age_constituent(model, jc)) continue;
    std::vector<Real*> values;
    for (Int k = 2; k <= kb; ++k) values.push_back(&head.concentration_series.NEXT(k, jc, jb));
    read_series_record(model, head.concentration_series.FILE_UNIT(jb), false, RecordLayout::Continued, day, values,
                       place + ", block of constituent " + std::to_string(jc));
    block_read = true;
  }
  // Without a constituent that has a block (none active, or only AGE) the
  // file holds no records: the series is never due, instead of being due at
  // day 0 for ever with nothing to read (the advance would never end).
  if (!block_read) {
    day = kNoUpdateDay;
    return;
  }
  if (!model.logicc.TIC_FROM_PH) return;
  TicConversion conversion;
  conversion.source = head.source;
  conversion.item = jb;
  conversion.check_unit = head.check_unit(jb);
  conversion.water_body = jw;
  conversion.alkalinity_switch_on = model.namesc.CONSTITUENT_SWITCH(g.ALK_CONSTITUENT_INDEX) == "      ON";
  auto& next = head.concentration_series.NEXT;
  for (Int k = 2; k <= kb; ++k) {
    convert_tic_value(
        model, conversion, day, head.temperature_series.NEXT(k, jb),
        [&next, k, jb](Int jc) -> Real& { return next(k, jc, jb); }, k);
  }
}

void open_upstream_head_series(Model& model, Int jw, Int jb) {
  if (model.logicc.UPSTREAM_EXTERNAL_HEAD(jb)) open_head_series(model, HeadEnd::Upstream, jw, jb);
}

void open_downstream_head_series(Model& model, Int jw, Int jb) {
  if (model.logicc.DOWNSTREAM_EXTERNAL_HEAD(jb)) open_head_series(model, HeadEnd::Downstream, jw, jb);
}

}  // namespace q5::boundary
