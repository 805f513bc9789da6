// Opening of the series that act on the water surface and of the
// withdrawals: static shade, wind sheltering, meteorology, light extinction,
// withdrawal flows.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "boundary/opening_pass.hpp"
#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "boundary/update_time_varying_data_steps.hpp"
#include "io/card_reader.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "io/text_file.hpp"
#include "io/list_reader.hpp"
#include "state/diagnostics.hpp"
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

// Values of a meteorology record: the solar radiation, when read, is the last.
Int meteorology_value_count(bool with_solar) {
  return with_solar ? METEOROLOGY_VALUE_COUNT : METEOROLOGY_VALUE_COUNT - 1;
}

// Targets of a meteorology record of water body jw: air temperature, dew
// point, wind speed, wind direction, cloud cover and, when read, solar radiation.
std::vector<Real*> meteorology_targets(ItemSeries<2>& met, Int jw, bool with_solar) {
  std::vector<Real*> t;
  for (Int value = 1; value <= meteorology_value_count(with_solar); ++value) t.push_back(&met.NEXT(value, jw));
  return t;
}

}  // namespace

// One wind-sheltering record, every coefficient checked: it scales the wind
// speed, so a negative value would reverse the wind. Above 1 is possible (the
// weather station more sheltered than the water) and is kept.
void read_wind_shelter_record(Model& model, const std::string& place) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  std::vector<Real*> targets;
  targets.reserve(static_cast<std::size_t>(g.SEGMENT_COUNT));
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) targets.push_back(&s.WIND_SHELTER.NEXT(i));
  read_series_record(model, s.WIND_SHELTER.FILE_UNIT, s.WIND_SHELTER.COMMA_FORM, RecordLayout::Continued,
                     s.WIND_SHELTER.NEXT_DAY, targets, place);
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    const Real value = s.WIND_SHELTER.NEXT(i);
    if (value >= 0.0) continue;
    const auto& file = model.units.text(s.WIND_SHELTER.FILE_UNIT);
    throw InputError({file.name(), file.line_number(), place, "segment " + std::to_string(i),
                      "a wind-sheltering coefficient of 0 or more", io::free_form_line({value}).substr(1)});
  }
}

namespace {
constexpr Real kClearSky = 0.0;                 // cloud cover is read on a scale of tenths:
constexpr Real kOvercast = 10.0;                // 0 clear to 10 overcast
constexpr Real kLowestAirTemperature = -100.0;  // deg C, beyond the coldest air ever measured
constexpr Real kHighestAirTemperature = 100.0;  // deg C, beyond the hottest
constexpr Real kHighestWindSpeed = 100.0;       // m/s, beyond the strongest gust measured
// W/m2: a radiometer reads a few W/m2 below 0 at night; the sun gives at
// most about 1,360 W/m2 above the atmosphere.
constexpr Real kLowestSolarRadiation = -100.0;
constexpr Real kHighestSolarRadiation = 1500.0;

bool possible_temperature(Real t) { return t >= kLowestAirTemperature && t <= kHighestAirTemperature; }
}  // namespace

MeteorologyFault meteorology_fault(Real air, Real dew, Real wind, Real cloud, std::optional<Real> solar) {
  if (!possible_temperature(air)) {
    return {"air temperature (value 1)", "an air temperature from -100 to 100 (C)", air};
  }
  if (!possible_temperature(dew)) return {"dew point (value 2)", "a dew point from -100 to 100 (C)", dew};
  if (!(wind >= 0.0 && wind <= kHighestWindSpeed)) {
    return {"wind speed (value 3)", "a wind speed from 0 to 100 (m/s)", wind};
  }
  if (!(cloud >= kClearSky && cloud <= kOvercast)) return {"cloud cover (value 5)", "a cloud cover from 0 to 10", cloud};
  if (solar && !(*solar >= kLowestSolarRadiation && *solar <= kHighestSolarRadiation)) {
    return {"short-wave radiation (value 6)", "a short-wave radiation from -100 to 1500 (W/m2)", *solar};
  }
  return {};
}

namespace {

// The name of a record read at the set-up ("record 2") or during the run
// ("record of day 121.125").
std::string record_name(const std::string& place, Real day) {
  return place == advance_place() ? io::Format("(A,F0.3)").record({"record of day ", day}) : place;
}

// The values of a meteorology record that no weather gives; each would turn
// the surface heat exchange into NaN or into a wrong run.
void check_meteorology_values(Model& model, Int jw, Real day, const std::string& place) {
  const auto& met = model.time_varying_data.METEOROLOGY;
  std::optional<Real> solar;
  if (model.logicc.SOLAR_RADIATION_FROM_FILE(jw)) solar = met.NEXT(Meteorology::SOLAR_RADIATION, jw);
  const MeteorologyFault fault =
      meteorology_fault(met.NEXT(Meteorology::AIR_TEMPERATURE, jw), met.NEXT(Meteorology::DEW_POINT, jw),
                        met.NEXT(Meteorology::WIND_SPEED, jw), met.NEXT(Meteorology::CLOUD_COVER, jw), solar);
  if (fault.value == nullptr) return;
  const auto& file = model.units.text(met.FILE_UNIT(jw));
  throw InputError({file.name(), file.line_number(), record_name(place, day), fault.value, fault.expected,
                    io::free_form_line({fault.found}).substr(1)});
}

// A radiometer reads a little below 0 at night; the value is used as read
// (it takes a few W/m2 of heat), and the first one of a file is noted.
void note_negative_solar_radiation(Model& model, Int jw, Real day, const std::string& place) {
  auto& s = model.time_varying_data;
  const Real solar = s.METEOROLOGY.NEXT(Meteorology::SOLAR_RADIATION, jw);
  if (!(solar < 0.0) || s.NEGATIVE_SOLAR_NOTED(jw)) return;
  s.NEGATIVE_SOLAR_NOTED(jw) = true;
  const auto& file = model.units.text(s.METEOROLOGY.FILE_UNIT(jw));
  static const io::Format line("(A,A,A,I0,A,A,A,A,A)");
  write_warning(model, line.record({"Series file \"", file.name(), "\", line ", file.line_number(), ", ",
                                    record_name(place, day), ", short-wave radiation (value 6): ",
                                    io::free_form_line({solar}).substr(1),
                                    " W/m2, below 0, is used as read; later values below 0 of this file are not "
                                    "reported"}));
}

}  // namespace

// One meteorology record, its values checked; the solar radiation is scaled
// to its net share at once.
void read_meteorology_record(Model& model, Int jw, Real& day, const std::string& place) {
  auto& met = model.time_varying_data.METEOROLOGY;
  const bool with_solar = model.logicc.SOLAR_RADIATION_FROM_FILE(jw);
  const auto targets = meteorology_targets(met, jw, with_solar);
  read_series_record(model, met.FILE_UNIT(jw), met.COMMA_FORM(jw), RecordLayout::SingleLine, day, targets, place);
  check_meteorology_values(model, jw, day, place);
  if (!with_solar) return;
  note_negative_solar_radiation(model, jw, day, place);
  met.NEXT(Meteorology::SOLAR_RADIATION, jw) *= kNetSolarFraction;
}

void make_meteorology_current(Model& model, Int jw) {
  auto& met = model.time_varying_data.METEOROLOGY;
  auto& surface = model.surfhe;
  const bool with_solar = model.logicc.SOLAR_RADIATION_FROM_FILE(jw);
  for (Int value = 1; value <= meteorology_value_count(with_solar); ++value) met.LAST(value, jw) = met.NEXT(value, jw);
  surface.TAIR(jw) = met.LAST(Meteorology::AIR_TEMPERATURE, jw);
  surface.TDEW(jw) = met.LAST(Meteorology::DEW_POINT, jw);
  surface.WIND_SPEED(jw) = met.LAST(Meteorology::WIND_SPEED, jw);
  surface.PHI(jw) = met.LAST(Meteorology::WIND_DIRECTION, jw);
  surface.CLOUD(jw) = met.LAST(Meteorology::CLOUD_COVER, jw);
  if (with_solar) surface.SRON(jw) = met.LAST(Meteorology::SOLAR_RADIATION, jw);
}

namespace {

void open_light_extinction_series(Model& model, Int jw) {
  auto& s = model.time_varying_data;
  auto& extinction = model.surfhe.WATER_EXTINCTION;
  s.LIGHT_EXTINCTION.FILE_UNIT(jw) = open_next_series_file(model, model.namesc.LIGHT_EXTINCTION_FILE_NAME(jw).view(),
                                                           s.LIGHT_EXTINCTION.COMMA_FORM(jw));
  const Int unit = s.LIGHT_EXTINCTION.FILE_UNIT(jw);
  const bool comma = s.LIGHT_EXTINCTION.COMMA_FORM(jw);
  if (!comma) skip_series_lines(model, unit, kExtraExtinctionHeader, "header line 4");
  Real* value[] = {&s.LIGHT_EXTINCTION.NEXT(jw)};
  read_series_record(model, unit, comma, RecordLayout::TwoField, s.LIGHT_EXTINCTION.LAST_DAY(jw), value,
                     record_place(1));
  extinction(jw) = s.LIGHT_EXTINCTION.NEXT(jw);
  s.LIGHT_EXTINCTION.LAST(jw) = s.LIGHT_EXTINCTION.NEXT(jw);
  read_series_record(model, unit, comma, RecordLayout::TwoField, s.LIGHT_EXTINCTION.NEXT_DAY(jw), value,
                     record_place(2));
}
// A fixed shade factor is the share of the short wave that reaches the water:
// 0 to 1. A negative first value asks for the shade to be computed.
void check_fixed_shade(const io::TextFile& file, const std::string& place, Real value) {
  if (value <= 1.0) return;
  InputErrorInfo info;
  info.file = file.name();
  info.line = file.line_number();
  info.place = place;
  info.field = "shade factor (first value)";
  info.expected = "a fixed shade factor of 0 to 1, or a negative value for computed shade";
  info.found = io::free_form_line({value}).substr(1);
  throw InputError(info);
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
    check_fixed_shade(file, place, shade.SHADE_FILE_VALUE(i));
    shade.SHADE(i) = shade.SHADE_FILE_VALUE(i);
  }
}

// Wind-sheltering coefficient per segment; it changes in steps, so only the
// next record's day is kept.
void open_wind_shelter_series(Model& model) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& sheltering = model.surfhe.WIND_SHELTERING;
  s.WIND_SHELTER.FILE_UNIT =
      open_next_series_file(model, model.namesc.WIND_SHELTER_FILE_NAME.view(), s.WIND_SHELTER.COMMA_FORM);
  read_wind_shelter_record(model, record_place(1));
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) sheltering(i) = s.WIND_SHELTER.NEXT(i);
  read_wind_shelter_record(model, record_place(2));
}

// Air temperature (deg C), dew point (deg C), wind speed (m/s), wind
// direction (rad), cloud cover (0-10) and optionally net solar radiation
// (W/m2, 0.94 x the file value) of water body jw.
void open_meteorology_series(Model& model, Int jw) {
  auto& s = model.time_varying_data;
  s.METEOROLOGY.FILE_UNIT(jw) =
      open_next_series_file(model, model.namesc.METEOROLOGY_FILE_NAME(jw).view(), s.METEOROLOGY.COMMA_FORM(jw));
  read_meteorology_record(model, jw, s.METEOROLOGY.LAST_DAY(jw), record_place(1));
  make_meteorology_current(model, jw);
  read_meteorology_record(model, jw, s.METEOROLOGY.NEXT_DAY(jw), record_place(2));
  if (model.logicc.EXTINCTION_FROM_FILE(jw)) open_light_extinction_series(model, jw);
}

// One flow (m3/s) per withdrawal in one file; the first WITHDRAWAL_COUNT
// slots of QWD, the structure slots after them are left alone.
void open_withdrawal_series(Model& model) {
  const auto& g = model.global;
  if (g.WITHDRAWAL_COUNT < 1) return;
  auto& s = model.time_varying_data;
  auto& QWD = model.structures.QWD;
  s.WITHDRAWAL.FILE_UNIT =
      open_next_series_file(model, model.namesc.WITHDRAWAL_FILE_NAME.view(), s.WITHDRAWAL.COMMA_FORM);
  std::vector<Real*> targets;
  for (Int j = 1; j <= g.WITHDRAWAL_COUNT; ++j) targets.push_back(&s.WITHDRAWAL.NEXT(j));
  read_series_record(model, s.WITHDRAWAL.FILE_UNIT, s.WITHDRAWAL.COMMA_FORM, RecordLayout::Continued,
                     s.WITHDRAWAL.LAST_DAY, targets, record_place(1));
  for (Int j = 1; j <= g.WITHDRAWAL_COUNT; ++j) QWD(j) = s.WITHDRAWAL.LAST(j) = s.WITHDRAWAL.NEXT(j);
  read_series_record(model, s.WITHDRAWAL.FILE_UNIT, s.WITHDRAWAL.COMMA_FORM, RecordLayout::Continued,
                     s.WITHDRAWAL.NEXT_DAY, targets, record_place(2));
}

}  // namespace q5::boundary
