// Opening of the tributary series: flow (m3/s), temperature (deg C) and the
// concentrations (g/m3) of the listed constituents, with inorganic carbon
// computed from pH where the tributary's carbon column holds a pH.
#include <string>

#include "boundary/opening_pass.hpp"
#include "boundary/series_file.hpp"
#include "boundary/series_records.hpp"
#include "boundary/tic_conversion.hpp"
#include "io/input_error.hpp"
#include "state/model.hpp"

namespace q5::boundary {

namespace {
// The first water body whose branch range holds the tributary's branch.
Int tributary_water_body(const Model& model, Int jt) {
  const auto& geom = model.geomc;
  const Int branch = model.structures.TRIBUTARY_BRANCH(jt);
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    if (geom.WATER_BODY_FIRST_BRANCH(jw) <= branch && branch <= geom.WATER_BODY_LAST_BRANCH(jw)) return jw;
  }
  throw InputError({model.namesc.TRIBUTARY_CONCENTRATION_FILE_NAME(jt).str(), 0, "tributary " + std::to_string(jt),
                    "branch of the tributary", "a branch of one of the water bodies",
                    "branch " + std::to_string(branch)});
}

}  // namespace

// Reads one concentration record of tributary jt and converts its pH.
void read_tributary_concentration_record(Model& model, Int jt, Real& day, const std::string& place) {
  auto& s = model.time_varying_data;
  const auto& list = model.tvdc.TRIBUTARY_CONSTITUENT_LIST;
  const auto targets =
      listed_targets(s.TRIBUTARY_CONCENTRATION.NEXT, list, model.structures.TRIBUTARY_CONSTITUENT_COUNT(jt), jt);
  read_series_record(model, s.TRIBUTARY_CONCENTRATION.FILE_UNIT(jt), s.TRIBUTARY_CONCENTRATION.COMMA_FORM(jt),
                     RecordLayout::SingleLine, day, targets, place);
  if (!model.structures.TRIBUTARY_TIC_FROM_PH(jt)) return;
  TicConversion conversion;
  conversion.source = TicSource::Tributary;
  conversion.item = jt;
  conversion.check_unit = s.TRIBUTARY_TIC_CHECK_UNIT(jt);
  conversion.water_body = tributary_water_body(model, jt);
  conversion.alkalinity_switch_on =
      model.tvdc.TRIBUTARY_CONSTITUENT_SWITCH(model.global.ALK_CONSTITUENT_INDEX, jt) == "      ON";
  convert_tic_value(model, conversion, day, s.TRIBUTARY_TEMPERATURE.NEXT(jt),
                    [&s, jt](Int jc) -> Real& { return s.TRIBUTARY_CONCENTRATION.NEXT(jc, jt); });
}

// Per tributary: flow and temperature files (and the concentration file and
// its check file) on consecutive units, first records of all tributaries,
// then the values in force, then the second records.
void open_tributary_series(Model& model) {
  const auto& g = model.global;
  if (!model.logicc.TRIBUTARIES_PRESENT) return;
  auto& s = model.time_varying_data;
  auto& names = model.namesc;
  auto& QTR = model.structures.QTR;
  auto& TTR = model.structures.TTR;
  auto& CTR = model.structures.CTR;

  for (Int jt = 1; jt <= g.TRIBUTARY_COUNT; ++jt) {
    s.TRIBUTARY_FLOW.FILE_UNIT(jt) =
        open_next_series_file(model, names.TRIBUTARY_FILE_NAME(jt).view(), s.TRIBUTARY_FLOW.COMMA_FORM(jt));
    s.TRIBUTARY_TEMPERATURE.FILE_UNIT(jt) = open_next_series_file(
        model, names.TRIBUTARY_TEMPERATURE_FILE_NAME(jt).view(), s.TRIBUTARY_TEMPERATURE.COMMA_FORM(jt));
    read_two_field_record(model, s.TRIBUTARY_FLOW, jt, s.TRIBUTARY_FLOW.LAST_DAY(jt), record_place(1));
    read_two_field_record(model, s.TRIBUTARY_TEMPERATURE, jt, s.TRIBUTARY_TEMPERATURE.LAST_DAY(jt), record_place(1));
    if (s.TRIBUTARY_CONCENTRATION_ON(jt)) {
      s.TRIBUTARY_CONCENTRATION.FILE_UNIT(jt) = open_next_series_file(
          model, names.TRIBUTARY_CONCENTRATION_FILE_NAME(jt).view(), s.TRIBUTARY_CONCENTRATION.COMMA_FORM(jt));
      if (model.structures.TRIBUTARY_TIC_FROM_PH(jt)) {
        s.TRIBUTARY_TIC_CHECK_UNIT(jt) =
            open_tic_check_file(model, names.TRIBUTARY_CONCENTRATION_FILE_NAME(jt).view(), false);
      }
      read_tributary_concentration_record(model, jt, s.TRIBUTARY_CONCENTRATION.LAST_DAY(jt), record_place(1));
    }
  }

  for (Int jt = 1; jt <= g.TRIBUTARY_COUNT; ++jt) {
    QTR(jt) = s.TRIBUTARY_FLOW.LAST(jt) = s.TRIBUTARY_FLOW.NEXT(jt);
    TTR(jt) = s.TRIBUTARY_TEMPERATURE.LAST(jt) = s.TRIBUTARY_TEMPERATURE.NEXT(jt);
    for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
      CTR(jc, jt) = s.TRIBUTARY_CONCENTRATION.LAST(jc, jt) = s.TRIBUTARY_CONCENTRATION.NEXT(jc, jt);
    }
  }

  for (Int jt = 1; jt <= g.TRIBUTARY_COUNT; ++jt) {
    read_two_field_record(model, s.TRIBUTARY_FLOW, jt, s.TRIBUTARY_FLOW.NEXT_DAY(jt), record_place(2));
    read_two_field_record(model, s.TRIBUTARY_TEMPERATURE, jt, s.TRIBUTARY_TEMPERATURE.NEXT_DAY(jt), record_place(2));
    if (s.TRIBUTARY_CONCENTRATION_ON(jt)) {
      read_tributary_concentration_record(model, jt, s.TRIBUTARY_CONCENTRATION.NEXT_DAY(jt), record_place(2));
    }
  }
}

}  // namespace q5::boundary
