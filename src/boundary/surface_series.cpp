// Opening of the series that act on the water surface and of the
// withdrawals: static shade, wind sheltering, meteorology, light extinction,
// withdrawal flows.
#include <array>
#include <string>
#include <vector>

#include "boundary/opening_pass.hpp"
#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "io/card_reader.hpp"
#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "io/list_reader.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
constexpr int kShadeValueCount = 29;       // values of one segment's shade record
constexpr Real kNetSolarFraction = 0.94;   // share of the measured short-wave radiation that enters the water
constexpr int kExtraExtinctionHeader = 1;  // the fixed light-extinction file has a fourth header line
constexpr int kFieldWidth = 8;             // shade fields after 8 ignored columns
constexpr int kFirstShadeColumn = 9;

// Targets of one segment's shade record, in file order.
std::array<Real*, kShadeValueCount> shade_targets(SHADEC& shade, Int i) {
  std::array<Real*, kShadeValueCount> t{};
  t[0] = &shade.SHADE_FILE_VALUE(i);
  t[1] = &shade.SHADE_LEFT_TOP_ELEVATION(i);
  t[2] = &shade.SHADE_RIGHT_TOP_ELEVATION(i);
  t[3] = &shade.SHADE_LEFT_DISTANCE(i);
  t[4] = &shade.SHADE_RIGHT_DISTANCE(i);
  t[5] = &shade.SHADE_LEFT_DENSITY_SEASON(i);
  t[6] = &shade.SHADE_LEFT_DENSITY(i);
  t[7] = &shade.SHADE_RIGHT_DENSITY_SEASON(i);
  t[8] = &shade.SHADE_RIGHT_DENSITY(i);
  for (Int sector = 1; sector <= SHADE_SECTOR_COUNT; ++sector) t[8 + sector] = &shade.TOPOGRAPHIC_SHADE_ANGLE(i, sector);
  t[27] = &shade.SHADE_SEASON_START_DAY(i);
  t[28] = &shade.SHADE_SEASON_END_DAY(i);
  return t;
}

// Targets of a meteorology record of water body jw: air temperature, dew
// point, wind speed, wind direction, cloud cover and, when read, solar radiation.
std::vector<Real*> meteorology_targets(TimeVaryingData& s, Int jw, bool with_solar) {
  std::vector<Real*> t = {&s.NEXT_AIR_TEMPERATURE(jw), &s.NEXT_DEW_POINT(jw), &s.NEXT_WIND_SPEED(jw),
                          &s.NEXT_WIND_DIRECTION(jw), &s.NEXT_CLOUD_COVER(jw)};
  if (with_solar) t.push_back(&s.NEXT_SOLAR_RADIATION(jw));
  return t;
}

}  // namespace

// One wind-sheltering record, every coefficient checked: it scales the wind
// speed, so a value outside 0..1 would create or reverse wind.
void read_wind_shelter_record(Model& model, const std::string& place) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  std::vector<Real*> targets;
  targets.reserve(static_cast<std::size_t>(g.SEGMENT_COUNT));
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) targets.push_back(&s.NEXT_WIND_SHELTERING(i));
  read_series_record(model, s.WIND_SHELTER_FILE_UNIT, s.WIND_SHELTER_COMMA_FORM, RecordLayout::Continued,
                     s.NEXT_WIND_SHELTER_DAY, targets, place);
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    const Real value = s.NEXT_WIND_SHELTERING(i);
    if (value >= 0.0 && value <= 1.0) continue;
    const auto& file = model.units.text(s.WIND_SHELTER_FILE_UNIT);
    throw InputError({file.name(), file.line_number(), place, "segment " + std::to_string(i),
                      "a wind-sheltering coefficient from 0 to 1", io::free_form_line({value}).substr(1)});
  }
}

// One meteorology record; the solar radiation is scaled to its net share at once.
void read_meteorology_record(Model& model, Int jw, Real& day, const std::string& place) {
  auto& s = model.time_varying_data;
  const bool with_solar = model.logicc.SOLAR_RADIATION_FROM_FILE(jw);
  const auto targets = meteorology_targets(s, jw, with_solar);
  read_series_record(model, s.METEOROLOGY_FILE_UNIT(jw), s.METEOROLOGY_COMMA_FORM(jw), RecordLayout::SingleLine, day,
                     targets, place);
  if (with_solar) s.NEXT_SOLAR_RADIATION(jw) *= kNetSolarFraction;
}

namespace {

void open_light_extinction_series(Model& model, Int jw) {
  auto& s = model.time_varying_data;
  auto& extinction = model.surfhe.WATER_EXTINCTION;
  s.LIGHT_EXTINCTION_FILE_UNIT(jw) =
      open_next_series_file(model, model.namesc.LIGHT_EXTINCTION_FILE_NAME(jw).view(), s.LIGHT_EXTINCTION_COMMA_FORM(jw));
  const Int unit = s.LIGHT_EXTINCTION_FILE_UNIT(jw);
  const bool comma = s.LIGHT_EXTINCTION_COMMA_FORM(jw);
  if (!comma) skip_series_lines(model, unit, kExtraExtinctionHeader, "header line 4");
  Real* value[] = {&s.NEXT_WATER_EXTINCTION(jw)};
  read_series_record(model, unit, comma, RecordLayout::TwoField, s.LAST_LIGHT_EXTINCTION_DAY(jw), value,
                     record_place(1));
  extinction(jw) = s.NEXT_WATER_EXTINCTION(jw);
  s.LAST_WATER_EXTINCTION(jw) = s.NEXT_WATER_EXTINCTION(jw);
  read_series_record(model, unit, comma, RecordLayout::TwoField, s.NEXT_LIGHT_EXTINCTION_DAY(jw), value,
                     record_place(2));
}
}  // namespace

// Shade factor and shading geometry per segment, read completely at once:
// fixed form one line per segment (columns 1-8 ignored, 29 fields from
// column 9), comma form the segment number then the 29 values.
void open_shade_file(Model& model) {
  const auto& g = model.global;
  auto& shade = model.shadec;
  const Int unit = hand_out_unit(model);
  const bool comma = open_series_file(model, unit, model.namesc.SHADE_FILE_NAME.view(), true);
  skip_series_lines(model, unit, 2, "header lines 2 and 3");
  auto& file = model.units.text(unit);
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    const auto targets = shade_targets(shade, i);
    const std::string place = "shade record of segment " + std::to_string(i);
    if (comma) {
      Int segment = 0;
      std::vector<io::ListTarget> list;
      list.reserve(kShadeValueCount + 1);
      list.emplace_back(segment);
      for (Real* target : targets) list.emplace_back(*target);
      io::ListReader reader(file);
      reader.set_place(place);
      reader.read(list);
    } else {
      io::CardReader cards(file);
      cards.set_place(place);
      cards.next_line();
      for (int j = 0; j < kShadeValueCount; ++j) {
        *targets[j] = cards.real_field(kFirstShadeColumn + kFieldWidth * j, kFieldWidth);
      }
    }
    shade.SHADE(i) = shade.SHADE_FILE_VALUE(i);
  }
}

// Wind-sheltering coefficient per segment; it changes in steps, so only the
// next record's day is kept.
void open_wind_shelter_series(Model& model) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& sheltering = model.surfhe.WIND_SHELTERING;
  s.WIND_SHELTER_FILE_UNIT =
      open_next_series_file(model, model.namesc.WIND_SHELTER_FILE_NAME.view(), s.WIND_SHELTER_COMMA_FORM);
  read_wind_shelter_record(model, record_place(1));
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) sheltering(i) = s.NEXT_WIND_SHELTERING(i);
  read_wind_shelter_record(model, record_place(2));
}

// Air temperature (deg C), dew point (deg C), wind speed (m/s), wind
// direction (rad), cloud cover (0-10) and optionally net solar radiation
// (W/m2, 0.94 x the file value) of water body jw.
void open_meteorology_series(Model& model, Int jw) {
  auto& s = model.time_varying_data;
  auto& surface = model.surfhe;
  s.METEOROLOGY_FILE_UNIT(jw) =
      open_next_series_file(model, model.namesc.METEOROLOGY_FILE_NAME(jw).view(), s.METEOROLOGY_COMMA_FORM(jw));
  read_meteorology_record(model, jw, s.LAST_METEOROLOGY_DAY(jw), record_place(1));
  if (model.logicc.SOLAR_RADIATION_FROM_FILE(jw)) {
    surface.SRON(jw) = s.NEXT_SOLAR_RADIATION(jw);
    s.LAST_SOLAR_RADIATION(jw) = s.NEXT_SOLAR_RADIATION(jw);
  }
  surface.TAIR(jw) = s.LAST_AIR_TEMPERATURE(jw) = s.NEXT_AIR_TEMPERATURE(jw);
  surface.TDEW(jw) = s.LAST_DEW_POINT(jw) = s.NEXT_DEW_POINT(jw);
  surface.WIND_SPEED(jw) = s.LAST_WIND_SPEED(jw) = s.NEXT_WIND_SPEED(jw);
  surface.PHI(jw) = s.LAST_WIND_DIRECTION(jw) = s.NEXT_WIND_DIRECTION(jw);
  surface.CLOUD(jw) = s.LAST_CLOUD_COVER(jw) = s.NEXT_CLOUD_COVER(jw);
  read_meteorology_record(model, jw, s.NEXT_METEOROLOGY_DAY(jw), record_place(2));
  if (model.logicc.EXTINCTION_FROM_FILE(jw)) open_light_extinction_series(model, jw);
}

// One flow (m3/s) per withdrawal in one file; the first WITHDRAWAL_COUNT
// slots of QWD, the structure slots after them are left alone.
void open_withdrawal_series(Model& model) {
  const auto& g = model.global;
  if (g.WITHDRAWAL_COUNT < 1) return;
  auto& s = model.time_varying_data;
  auto& QWD = model.structures.QWD;
  s.WITHDRAWAL_FILE_UNIT =
      open_next_series_file(model, model.namesc.WITHDRAWAL_FILE_NAME.view(), s.WITHDRAWAL_COMMA_FORM);
  std::vector<Real*> targets;
  for (Int j = 1; j <= g.WITHDRAWAL_COUNT; ++j) targets.push_back(&s.NEXT_WITHDRAWAL_FLOW(j));
  read_series_record(model, s.WITHDRAWAL_FILE_UNIT, s.WITHDRAWAL_COMMA_FORM, RecordLayout::Continued,
                     s.LAST_WITHDRAWAL_DAY, targets, record_place(1));
  for (Int j = 1; j <= g.WITHDRAWAL_COUNT; ++j) QWD(j) = s.LAST_WITHDRAWAL_FLOW(j) = s.NEXT_WITHDRAWAL_FLOW(j);
  read_series_record(model, s.WITHDRAWAL_FILE_UNIT, s.WITHDRAWAL_COMMA_FORM, RecordLayout::Continued,
                     s.NEXT_WITHDRAWAL_DAY, targets, record_place(2));
}

}  // namespace q5::boundary
