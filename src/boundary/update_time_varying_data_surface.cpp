// Advance of the series not tied to a branch: wind sheltering, meteorology
// and light extinction of each water body, withdrawals and tributaries.
#include <vector>

#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "boundary/update_time_varying_data_steps.hpp"
#include "state/model.hpp"

namespace q5::boundary {

// Wind-sheltering coefficient (-) per segment, stepwise; it does not limit
// the next update day.
void advance_wind_sheltering(Model& model) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& sheltering = model.surfhe.WIND_SHELTERING;
  advance_while_due(
      g.JDAY, s.NEXT_WIND_SHELTER_DAY,
      [&] {
        for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) sheltering(i) = s.NEXT_WIND_SHELTERING(i);
      },
      [&] { read_wind_shelter_record(model, advance_place()); });
}

// Dew point, wind speed (m/s), wind direction (rad), air temperature (deg C),
// cloud cover (0-10) and, when read, net solar radiation (W/m2) of water body jw.
void advance_meteorology(Model& model, Int jw, Real& next_update_day) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& surface = model.surfhe;
  const bool with_solar = model.logicc.SOLAR_RADIATION_FROM_FILE(jw);
  advance_while_due(
      g.JDAY, s.NEXT_METEOROLOGY_DAY(jw),
      [&] {
        surface.TDEW(jw) = s.LAST_DEW_POINT(jw) = s.NEXT_DEW_POINT(jw);
        surface.WIND_SPEED(jw) = s.LAST_WIND_SPEED(jw) = s.NEXT_WIND_SPEED(jw);
        surface.PHI(jw) = s.LAST_WIND_DIRECTION(jw) = s.NEXT_WIND_DIRECTION(jw);
        surface.TAIR(jw) = s.LAST_AIR_TEMPERATURE(jw) = s.NEXT_AIR_TEMPERATURE(jw);
        surface.CLOUD(jw) = s.LAST_CLOUD_COVER(jw) = s.NEXT_CLOUD_COVER(jw);
        if (with_solar) surface.SRON(jw) = s.LAST_SOLAR_RADIATION(jw) = s.NEXT_SOLAR_RADIATION(jw);
        s.LAST_METEOROLOGY_DAY(jw) = s.NEXT_METEOROLOGY_DAY(jw);
      },
      [&] { read_meteorology_record(model, jw, s.NEXT_METEOROLOGY_DAY(jw), advance_place()); });
  lower_update_day(next_update_day, s.NEXT_METEOROLOGY_DAY(jw));
}

// Light extinction of the water (1/m) of water body jw, when read from a
// file; it does not limit the next update day.
void advance_light_extinction(Model& model, Int jw) {
  if (!model.logicc.EXTINCTION_FROM_FILE(jw)) return;
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& extinction = model.surfhe.WATER_EXTINCTION;
  advance_while_due(
      g.JDAY, s.NEXT_LIGHT_EXTINCTION_DAY(jw),
      [&] {
        extinction(jw) = s.LAST_WATER_EXTINCTION(jw) = s.NEXT_WATER_EXTINCTION(jw);
        s.LAST_LIGHT_EXTINCTION_DAY(jw) = s.NEXT_LIGHT_EXTINCTION_DAY(jw);
      },
      [&] {
        Real* value[] = {&s.NEXT_WATER_EXTINCTION(jw)};
        read_series_record(model, s.LIGHT_EXTINCTION_FILE_UNIT(jw), s.LIGHT_EXTINCTION_COMMA_FORM(jw),
                           RecordLayout::TwoField, s.NEXT_LIGHT_EXTINCTION_DAY(jw), value, advance_place());
      });
}

// Flows (m3/s) of the withdrawals, one file for all, into the first
// WITHDRAWAL_COUNT slots of QWD.
void advance_withdrawals(Model& model, Real& next_update_day) {
  const auto& g = model.global;
  if (g.WITHDRAWAL_COUNT <= 0) return;
  auto& s = model.time_varying_data;
  auto& QWD = model.structures.QWD;
  advance_while_due(
      g.JDAY, s.NEXT_WITHDRAWAL_DAY,
      [&] {
        for (Int j = 1; j <= g.WITHDRAWAL_COUNT; ++j) QWD(j) = s.LAST_WITHDRAWAL_FLOW(j) = s.NEXT_WITHDRAWAL_FLOW(j);
        s.LAST_WITHDRAWAL_DAY = s.NEXT_WITHDRAWAL_DAY;
      },
      [&] {
        std::vector<Real*> targets;
        targets.reserve(static_cast<std::size_t>(g.WITHDRAWAL_COUNT));
        for (Int j = 1; j <= g.WITHDRAWAL_COUNT; ++j) targets.push_back(&s.NEXT_WITHDRAWAL_FLOW(j));
        read_series_record(model, s.WITHDRAWAL_FILE_UNIT, s.WITHDRAWAL_COMMA_FORM, RecordLayout::Continued,
                           s.NEXT_WITHDRAWAL_DAY, targets, advance_place());
      });
  lower_update_day(next_update_day, s.NEXT_WITHDRAWAL_DAY);
}

// Flow (m3/s), temperature (deg C) and listed concentrations (g/m3) of every
// tributary; a concentration record holding a pH is converted as it is read,
// with the tributary's temperature record already advanced.
void advance_tributaries(Model& model, Real& next_update_day) {
  const auto& g = model.global;
  if (!model.logicc.TRIBUTARIES_PRESENT) return;
  auto& s = model.time_varying_data;
  auto& QTR = model.structures.QTR;
  auto& TTR = model.structures.TTR;
  auto& CTR = model.structures.CTR;
  const auto& list = model.tvdc.TRIBUTARY_CONSTITUENT_LIST;
  const auto& listed = model.structures.TRIBUTARY_CONSTITUENT_COUNT;

  for (Int jt = 1; jt <= g.TRIBUTARY_COUNT; ++jt) {
    advance_while_due(
        g.JDAY, s.NEXT_TRIBUTARY_FLOW_DAY(jt),
        [&] {
          QTR(jt) = s.LAST_TRIBUTARY_FLOW(jt) = s.NEXT_TRIBUTARY_FLOW(jt);
          s.LAST_TRIBUTARY_FLOW_DAY(jt) = s.NEXT_TRIBUTARY_FLOW_DAY(jt);
        },
        [&] {
          Real* value[] = {&s.NEXT_TRIBUTARY_FLOW(jt)};
          read_series_record(model, s.TRIBUTARY_FLOW_FILE_UNIT(jt), s.TRIBUTARY_FLOW_COMMA_FORM(jt),
                             RecordLayout::TwoField, s.NEXT_TRIBUTARY_FLOW_DAY(jt), value, advance_place());
        });
    lower_update_day(next_update_day, s.NEXT_TRIBUTARY_FLOW_DAY(jt));

    advance_while_due(
        g.JDAY, s.NEXT_TRIBUTARY_TEMPERATURE_DAY(jt),
        [&] {
          TTR(jt) = s.LAST_TRIBUTARY_TEMPERATURE(jt) = s.NEXT_TRIBUTARY_TEMPERATURE(jt);
          s.LAST_TRIBUTARY_TEMPERATURE_DAY(jt) = s.NEXT_TRIBUTARY_TEMPERATURE_DAY(jt);
        },
        [&] {
          Real* value[] = {&s.NEXT_TRIBUTARY_TEMPERATURE(jt)};
          read_series_record(model, s.TRIBUTARY_TEMPERATURE_FILE_UNIT(jt), s.TRIBUTARY_TEMPERATURE_COMMA_FORM(jt),
                             RecordLayout::TwoField, s.NEXT_TRIBUTARY_TEMPERATURE_DAY(jt), value, advance_place());
        });
    lower_update_day(next_update_day, s.NEXT_TRIBUTARY_TEMPERATURE_DAY(jt));

    if (!s.TRIBUTARY_CONCENTRATION_ON(jt)) continue;
    advance_while_due(
        g.JDAY, s.NEXT_TRIBUTARY_CONCENTRATION_DAY(jt),
        [&] {
          for (Int j = 1; j <= listed(jt); ++j) {
            const Int jc = list(j, jt);
            CTR(jc, jt) = s.LAST_TRIBUTARY_CONCENTRATION(jc, jt) = s.NEXT_TRIBUTARY_CONCENTRATION(jc, jt);
          }
          s.LAST_TRIBUTARY_CONCENTRATION_DAY(jt) = s.NEXT_TRIBUTARY_CONCENTRATION_DAY(jt);
        },
        [&] { read_tributary_concentration_record(model, jt, s.NEXT_TRIBUTARY_CONCENTRATION_DAY(jt), advance_place()); });
    lower_update_day(next_update_day, s.NEXT_TRIBUTARY_CONCENTRATION_DAY(jt));
  }
}

}  // namespace q5::boundary
