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
      g.JDAY, s.WIND_SHELTER.NEXT_DAY,
      [&] {
        for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) sheltering(i) = s.WIND_SHELTER.NEXT(i);
      },
      [&] { read_wind_shelter_record(model, advance_place()); });
}

// Dew point, wind speed (m/s), wind direction (rad), air temperature (deg C),
// cloud cover (0-10) and, when read, net solar radiation (W/m2) of water body jw.
void advance_meteorology(Model& model, Int jw, Real& next_update_day) {
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  advance_while_due(
      g.JDAY, s.METEOROLOGY.NEXT_DAY(jw),
      [&] {
        make_meteorology_current(model, jw);
        s.METEOROLOGY.LAST_DAY(jw) = s.METEOROLOGY.NEXT_DAY(jw);
      },
      [&] { read_meteorology_record(model, jw, s.METEOROLOGY.NEXT_DAY(jw), advance_place()); });
  lower_update_day(next_update_day, s.METEOROLOGY.NEXT_DAY(jw));
}

// Light extinction of the water (1/m) of water body jw, when read from a
// file; it does not limit the next update day.
void advance_light_extinction(Model& model, Int jw) {
  if (!model.logicc.EXTINCTION_FROM_FILE(jw)) return;
  const auto& g = model.global;
  auto& s = model.time_varying_data;
  auto& extinction = model.surfhe.WATER_EXTINCTION;
  advance_while_due(
      g.JDAY, s.LIGHT_EXTINCTION.NEXT_DAY(jw),
      [&] {
        extinction(jw) = s.LIGHT_EXTINCTION.LAST(jw) = s.LIGHT_EXTINCTION.NEXT(jw);
        s.LIGHT_EXTINCTION.LAST_DAY(jw) = s.LIGHT_EXTINCTION.NEXT_DAY(jw);
      },
      [&] { read_two_field_record(model, s.LIGHT_EXTINCTION, jw, s.LIGHT_EXTINCTION.NEXT_DAY(jw), advance_place()); });
}

// Flows (m3/s) of the withdrawals, one file for all, into the first
// WITHDRAWAL_COUNT slots of QWD.
void advance_withdrawals(Model& model, Real& next_update_day) {
  const auto& g = model.global;
  if (g.WITHDRAWAL_COUNT <= 0) return;
  auto& s = model.time_varying_data;
  auto& QWD = model.structures.QWD;
  advance_while_due(
      g.JDAY, s.WITHDRAWAL.NEXT_DAY,
      [&] {
        for (Int j = 1; j <= g.WITHDRAWAL_COUNT; ++j) QWD(j) = s.WITHDRAWAL.LAST(j) = s.WITHDRAWAL.NEXT(j);
        s.WITHDRAWAL.LAST_DAY = s.WITHDRAWAL.NEXT_DAY;
      },
      [&] {
        std::vector<Real*> targets;
        targets.reserve(static_cast<std::size_t>(g.WITHDRAWAL_COUNT));
        for (Int j = 1; j <= g.WITHDRAWAL_COUNT; ++j) targets.push_back(&s.WITHDRAWAL.NEXT(j));
        read_series_record(model, s.WITHDRAWAL.FILE_UNIT, s.WITHDRAWAL.COMMA_FORM, RecordLayout::Continued,
                           s.WITHDRAWAL.NEXT_DAY, targets, advance_place());
      });
  lower_update_day(next_update_day, s.WITHDRAWAL.NEXT_DAY);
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
        g.JDAY, s.TRIBUTARY_FLOW.NEXT_DAY(jt),
        [&] {
          QTR(jt) = s.TRIBUTARY_FLOW.LAST(jt) = s.TRIBUTARY_FLOW.NEXT(jt);
          s.TRIBUTARY_FLOW.LAST_DAY(jt) = s.TRIBUTARY_FLOW.NEXT_DAY(jt);
        },
        [&] { read_two_field_record(model, s.TRIBUTARY_FLOW, jt, s.TRIBUTARY_FLOW.NEXT_DAY(jt), advance_place()); });
    lower_update_day(next_update_day, s.TRIBUTARY_FLOW.NEXT_DAY(jt));

    advance_while_due(
        g.JDAY, s.TRIBUTARY_TEMPERATURE.NEXT_DAY(jt),
        [&] {
          TTR(jt) = s.TRIBUTARY_TEMPERATURE.LAST(jt) = s.TRIBUTARY_TEMPERATURE.NEXT(jt);
          s.TRIBUTARY_TEMPERATURE.LAST_DAY(jt) = s.TRIBUTARY_TEMPERATURE.NEXT_DAY(jt);
        },
        [&] {
          read_two_field_record(model, s.TRIBUTARY_TEMPERATURE, jt, s.TRIBUTARY_TEMPERATURE.NEXT_DAY(jt),
                                advance_place());
        });
    lower_update_day(next_update_day, s.TRIBUTARY_TEMPERATURE.NEXT_DAY(jt));

    if (!s.TRIBUTARY_CONCENTRATION_ON(jt)) continue;
    advance_while_due(
        g.JDAY, s.TRIBUTARY_CONCENTRATION.NEXT_DAY(jt),
        [&] {
          for (Int j = 1; j <= listed(jt); ++j) {
            const Int jc = list(j, jt);
            CTR(jc, jt) = s.TRIBUTARY_CONCENTRATION.LAST(jc, jt) = s.TRIBUTARY_CONCENTRATION.NEXT(jc, jt);
          }
          s.TRIBUTARY_CONCENTRATION.LAST_DAY(jt) = s.TRIBUTARY_CONCENTRATION.NEXT_DAY(jt);
        },
        [&] {
          read_tributary_concentration_record(model, jt, s.TRIBUTARY_CONCENTRATION.NEXT_DAY(jt), advance_place());
        });
    lower_update_day(next_update_day, s.TRIBUTARY_CONCENTRATION.NEXT_DAY(jt));
  }
}

}  // namespace q5::boundary
