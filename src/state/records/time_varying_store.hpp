// The boundary-series store: what the time-varying-data component keeps for
// every series file and every item of it between the opening at set-up and
// the release at the end of the run: one record per series (its name, the
// file unit and form of each item, the days and values of the next record and
// of the record in force) and the few lists that say which files exist.
//
// The values in force themselves live in the shared records (QTR, TAIR,
// ELUH, ...), where the rest of the model reads them.
//
// Extents: per water body (WATER_BODY_COUNT), per tributary (TRIBUTARY_COUNT),
// per branch (BRANCH_COUNT), per pump (PUMP_COUNT), constituent rows
// CONSTITUENT_COUNT, structure rows STRUCTURE_COUNT (after the set-up has
// made room for the structure outlets), layers LAYER_COUNT. Days in days,
// flows m3/s, temperatures deg C, concentrations g/m3, elevations m.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/array.hpp"

namespace q5 {

// The record of one series kept as one file per item (per water body,
// tributary, branch or pump); the Part's names of its fields for stem S and
// values V: FILE_UNIT is <S>_FILE_UNIT (unit of the item's open file),
// COMMA_FORM <S>_COMMA_FORM (the file is comma-separated, "$" in column 1 of
// line 1), NEXT_DAY and LAST_DAY NEXT_<S>_DAY and LAST_<S>_DAY (Julian days of
// the next record and of the record in force), NEXT and LAST NEXT_<V> and
// LAST_<V> (the values of the next record and of the record in force, item
// index last). The arrays carry these names. A series that changes in steps
// keeps no values of the record in force: its LAST is empty.
template <int R>
struct ItemSeries {
  ItemSeries(std::string_view stem, std::string_view values)
      : name(stem),
        names_{std::string(stem) + "_FILE_UNIT", std::string(stem) + "_COMMA_FORM",
               "NEXT_" + std::string(stem) + "_DAY", "LAST_" + std::string(stem) + "_DAY",
               "NEXT_" + std::string(values), "LAST_" + std::string(values)} {}
  ItemSeries(const ItemSeries&) = delete;
  ItemSeries& operator=(const ItemSeries&) = delete;

  const std::string name;  // the stem S

 private:
  const std::array<std::string, 6> names_;  // names of the arrays below, in their order

 public:
  Array<Int, 1> FILE_UNIT{names_[0].c_str()};
  Array<Logical, 1> COMMA_FORM{names_[1].c_str()};
  Array<Real, 1> NEXT_DAY{names_[2].c_str()};
  Array<Real, 1> LAST_DAY{names_[3].c_str()};
  Array<Real, R> NEXT{names_[4].c_str()};
  Array<Real, R> LAST{names_[5].c_str()};

  // Creates the arrays for `items` items with values of the given extents
  // (the item extent last); LAST only for an interpolated series.
  template <class... E>
  void create(Int items, bool interpolated, E... value_extents) {
    static_assert(sizeof...(E) == R, "one extent per dimension of the values");
    FILE_UNIT.create(items);
    COMMA_FORM.create(items);
    NEXT_DAY.create(items);
    LAST_DAY.create(items);
    NEXT.create(value_extents...);
    if (interpolated) {
      LAST.create(value_extents...);
    } else {
      LAST.create((static_cast<void>(value_extents), 0)...);
    }
  }

  template <class F>
  void for_each_array(F&& f) {
    f(FILE_UNIT);
    f(COMMA_FORM);
    f(NEXT_DAY);
    f(LAST_DAY);
    f(NEXT);
    f(LAST);
  }
};

// The record of one series kept as one file whose every record holds one
// value per item (per segment, withdrawal, gate or pipe): the unit, form flag
// and days are single values (<S>_FILE_UNIT, <S>_COMMA_FORM, NEXT_<S>_DAY,
// LAST_<S>_DAY), NEXT and LAST (NEXT_<V>, LAST_<V>) hold one value per item.
struct FileSeries {
  FileSeries(std::string_view stem, std::string_view values)
      : name(stem), names_{"NEXT_" + std::string(values), "LAST_" + std::string(values)} {}
  FileSeries(const FileSeries&) = delete;
  FileSeries& operator=(const FileSeries&) = delete;

  const std::string name;  // the stem S

 private:
  const std::array<std::string, 2> names_;

 public:
  Int FILE_UNIT = 0;
  Logical COMMA_FORM = false;
  Real NEXT_DAY = 0.0;
  Real LAST_DAY = 0.0;
  Array<Real, 1> NEXT{names_[0].c_str()};
  Array<Real, 1> LAST{names_[1].c_str()};

  // Creates the values for `items` items (LAST only for an interpolated
  // series) and clears the single values.
  void create(Int items, bool interpolated) {
    FILE_UNIT = 0;
    COMMA_FORM = false;
    NEXT_DAY = 0.0;
    LAST_DAY = 0.0;
    NEXT.create(items);
    LAST.create(interpolated ? items : 0);
  }

  template <class F>
  void for_each_array(F&& f) {
    f(NEXT);
    f(LAST);
  }
};

// Rows of METEOROLOGY.NEXT and .LAST, in the order of a meteorology record:
// air temperature (deg C), dew point (deg C), wind speed (m/s), wind
// direction (rad), cloud cover (0-10), net solar radiation (W/m2, the file
// value x 0.94). NEXT_AIR_TEMPERATURE(jw) of the series tables is
// METEOROLOGY.NEXT(Meteorology::AIR_TEMPERATURE, jw), and so on.
enum class Meteorology : Int {
  AIR_TEMPERATURE = 1,
  DEW_POINT,
  WIND_SPEED,
  WIND_DIRECTION,
  CLOUD_COVER,
  SOLAR_RADIATION,
};
inline constexpr Int METEOROLOGY_VALUE_COUNT = 6;

// Rows of PUMP.NEXT, in the order of a pump record: centre-line, switch-on and
// switch-off elevations (m), discharge (m3/s). NEXT_PUMP_ELEVATION(jp) of the
// series tables is PUMP.NEXT(PumpSetting::ELEVATION, jp), and so on.
enum class PumpSetting : Int {
  ELEVATION = 1,
  ON_ELEVATION,
  OFF_ELEVATION,
  DISCHARGE,
};
inline constexpr Int PUMP_SETTING_COUNT = 4;

struct TimeVaryingData {
  // The series, in the order of the opening pass. After each: the extents of
  // NEXT (and LAST), the item extent last, and the unit of the values.
  FileSeries WIND_SHELTER{"WIND_SHELTER", "WIND_SHELTERING"};  // (SEGMENT_COUNT) -, stepwise
  ItemSeries<2> METEOROLOGY{"METEOROLOGY", "METEOROLOGY"};     // (6, WATER_BODY_COUNT), rows above
  ItemSeries<1> LIGHT_EXTINCTION{"LIGHT_EXTINCTION", "WATER_EXTINCTION"};  // (WATER_BODY_COUNT) 1/m
  FileSeries WITHDRAWAL{"WITHDRAWAL", "WITHDRAWAL_FLOW"};                  // (WITHDRAWAL_COUNT) m3/s

  // per tributary: (TRIBUTARY_COUNT) m3/s, deg C; (CONSTITUENT_COUNT, TRIBUTARY_COUNT) g/m3
  ItemSeries<1> TRIBUTARY_FLOW{"TRIBUTARY_FLOW", "TRIBUTARY_FLOW"};
  ItemSeries<1> TRIBUTARY_TEMPERATURE{"TRIBUTARY_TEMPERATURE", "TRIBUTARY_TEMPERATURE"};
  ItemSeries<2> TRIBUTARY_CONCENTRATION{"TRIBUTARY_CONCENTRATION", "TRIBUTARY_CONCENTRATION"};

  // per branch: flows (BRANCH_COUNT) m3/s, temperatures deg C, concentrations
  // (CONSTITUENT_COUNT, BRANCH_COUNT) g/m3; structure outflows m3/s and the
  // dynamic centre-line elevations ("dynselev"n".npt", stepwise) m
  // (STRUCTURE_COUNT, BRANCH_COUNT); precipitation m/s, stepwise
  ItemSeries<1> INFLOW{"INFLOW", "INFLOW"};
  ItemSeries<1> INFLOW_TEMPERATURE{"INFLOW_TEMPERATURE", "INFLOW_TEMPERATURE"};
  ItemSeries<2> INFLOW_CONCENTRATION{"INFLOW_CONCENTRATION", "INFLOW_CONCENTRATION"};
  ItemSeries<2> OUTFLOW{"OUTFLOW", "STRUCTURE_OUTFLOW"};
  ItemSeries<2> DYNAMIC_ELEVATION{"DYNAMIC_ELEVATION", "STRUCTURE_ELEVATION"};
  ItemSeries<1> PRECIPITATION{"PRECIPITATION", "PRECIPITATION"};
  ItemSeries<1> PRECIPITATION_TEMPERATURE{"PRECIPITATION_TEMPERATURE", "PRECIPITATION_TEMPERATURE"};
  ItemSeries<2> PRECIPITATION_CONCENTRATION{"PRECIPITATION_CONCENTRATION", "PRECIPITATION_CONCENTRATION"};
  ItemSeries<1> DISTRIBUTED_TRIBUTARY_FLOW{"DISTRIBUTED_TRIBUTARY_FLOW", "DISTRIBUTED_TRIBUTARY_FLOW"};
  ItemSeries<1> DISTRIBUTED_TRIBUTARY_TEMPERATURE{"DISTRIBUTED_TRIBUTARY_TEMPERATURE",
                                                  "DISTRIBUTED_TRIBUTARY_TEMPERATURE"};
  ItemSeries<2> DISTRIBUTED_TRIBUTARY_CONCENTRATION{"DISTRIBUTED_TRIBUTARY_CONCENTRATION",
                                                    "DISTRIBUTED_TRIBUTARY_CONCENTRATION"};

  // external heads per branch, always in the fixed-column form (COMMA_FORM
  // stays false): elevation (BRANCH_COUNT) m, temperature profile
  // (LAYER_COUNT, BRANCH_COUNT) deg C, concentration profiles (LAYER_COUNT,
  // CONSTITUENT_COUNT, BRANCH_COUNT) g/m3
  ItemSeries<1> UPSTREAM_HEAD_ELEVATION{"UPSTREAM_HEAD_ELEVATION", "UPSTREAM_HEAD_ELEVATION"};
  ItemSeries<2> UPSTREAM_HEAD_TEMPERATURE{"UPSTREAM_HEAD_TEMPERATURE", "UPSTREAM_HEAD_TEMPERATURE"};
  ItemSeries<3> UPSTREAM_HEAD_CONCENTRATION{"UPSTREAM_HEAD_CONCENTRATION", "UPSTREAM_HEAD_CONCENTRATION"};
  ItemSeries<1> DOWNSTREAM_HEAD_ELEVATION{"DOWNSTREAM_HEAD_ELEVATION", "DOWNSTREAM_HEAD_ELEVATION"};
  ItemSeries<2> DOWNSTREAM_HEAD_TEMPERATURE{"DOWNSTREAM_HEAD_TEMPERATURE", "DOWNSTREAM_HEAD_TEMPERATURE"};
  ItemSeries<3> DOWNSTREAM_HEAD_CONCENTRATION{"DOWNSTREAM_HEAD_CONCENTRATION", "DOWNSTREAM_HEAD_CONCENTRATION"};

  // structure schedules: gates (GATE_COUNT, fixed form; opening m, or crest m
  // for "     ZGT"; the structures keep the record in force in
  // GATE_OPENING_LAST_RECORD and GATE_CREST_LAST_RECORD), pipe flow factors
  // (PIPE_COUNT, fixed form, "dynpipe.npt", stepwise) -, pump settings
  // (4, PUMP_COUNT; "dynpump"n".npt", stepwise), rows above
  FileSeries GATE{"GATE", "GATE_VALUE"};
  FileSeries PIPE{"PIPE", "PIPE_FLOW_FACTOR"};
  ItemSeries<2> PUMP{"PUMP", "PUMP_SETTING"};

  // Applies f to every series record.
  template <class F>
  void for_each_series(F&& f) {
    f(WIND_SHELTER);
    f(METEOROLOGY);
    f(LIGHT_EXTINCTION);
    f(WITHDRAWAL);
    f(TRIBUTARY_FLOW);
    f(TRIBUTARY_TEMPERATURE);
    f(TRIBUTARY_CONCENTRATION);
    f(INFLOW);
    f(INFLOW_TEMPERATURE);
    f(INFLOW_CONCENTRATION);
    f(OUTFLOW);
    f(DYNAMIC_ELEVATION);
    f(PRECIPITATION);
    f(PRECIPITATION_TEMPERATURE);
    f(PRECIPITATION_CONCENTRATION);
    f(DISTRIBUTED_TRIBUTARY_FLOW);
    f(DISTRIBUTED_TRIBUTARY_TEMPERATURE);
    f(DISTRIBUTED_TRIBUTARY_CONCENTRATION);
    f(UPSTREAM_HEAD_ELEVATION);
    f(UPSTREAM_HEAD_TEMPERATURE);
    f(UPSTREAM_HEAD_CONCENTRATION);
    f(DOWNSTREAM_HEAD_ELEVATION);
    f(DOWNSTREAM_HEAD_TEMPERATURE);
    f(DOWNSTREAM_HEAD_CONCENTRATION);
    f(GATE);
    f(PIPE);
    f(PUMP);
  }

  // The structures that each branch's dynamic-elevation file drives
  // (BRANCH_COUNT; STRUCTURE_COUNT, BRANCH_COUNT), in file order.
  Array<Int, 1> DYNAMIC_ELEVATION_STRUCTURE_COUNT{"DYNAMIC_ELEVATION_STRUCTURE_COUNT"};
  Array<Int, 2> DYNAMIC_ELEVATION_STRUCTURES{"DYNAMIC_ELEVATION_STRUCTURES"};
  Int DYNAMIC_PIPES_PRESENT = 0;  // 1 when some pipe's flow factor comes from the file
  // A meteorology file whose short-wave radiation went below 0 (a
  // radiometer's night-time offset) has said so once in "q5.wrn"
  // (WATER_BODY_COUNT).
  Array<Logical, 1> NEGATIVE_SOLAR_NOTED{"NEGATIVE_SOLAR_NOTED"};

  // --- which items have a concentration file (water quality on and a non-empty list) ---
  Array<Logical, 1> TRIBUTARY_CONCENTRATION_ON{"TRIBUTARY_CONCENTRATION_ON"};                          // (TRIBUTARY_COUNT)
  Array<Logical, 1> INFLOW_CONCENTRATION_ON{"INFLOW_CONCENTRATION_ON"};                                // (BRANCH_COUNT)
  Array<Logical, 1> DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON{"DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON"};  // (BRANCH_COUNT)
  Array<Logical, 1> PRECIPITATION_CONCENTRATION_ON{"PRECIPITATION_CONCENTRATION_ON"};                  // (BRANCH_COUNT)

  // --- inorganic carbon from pH: check-file units and the staged inputs of one conversion ---
  Array<Int, 1> TRIBUTARY_TIC_CHECK_UNIT{"TRIBUTARY_TIC_CHECK_UNIT"};                           // (TRIBUTARY_COUNT)
  Array<Int, 1> INFLOW_TIC_CHECK_UNIT{"INFLOW_TIC_CHECK_UNIT"};                                 // (BRANCH_COUNT)
  Array<Int, 1> DISTRIBUTED_TRIBUTARY_TIC_CHECK_UNIT{"DISTRIBUTED_TRIBUTARY_TIC_CHECK_UNIT"};   // (BRANCH_COUNT)
  Array<Int, 1> PRECIPITATION_TIC_CHECK_UNIT{"PRECIPITATION_TIC_CHECK_UNIT"};                   // (BRANCH_COUNT)
  Array<Int, 1> UPSTREAM_HEAD_TIC_CHECK_UNIT{"UPSTREAM_HEAD_TIC_CHECK_UNIT"};                   // (BRANCH_COUNT)
  Array<Int, 1> DOWNSTREAM_HEAD_TIC_CHECK_UNIT{"DOWNSTREAM_HEAD_TIC_CHECK_UNIT"};               // (BRANCH_COUNT)
  Real TIC_INPUT_TEMPERATURE = 0.0;       // deg C
  Real TIC_INPUT_DISSOLVED_SOLIDS = 0.0;  // g/m3 (salinity in salt water)
  Real TIC_INPUT_PH = 0.0;                // -
  Real TIC_INPUT_ALKALINITY = 0.0;        // g/m3 as CaCO3
  Real TIC_INPUT_NH4 = 0.0;               // g N/m3
  Real TIC_INPUT_PO4 = 0.0;               // g P/m3
  Real TIC_INPUT_DOM = 0.0;               // g/m3, labile + refractory
  Real TIC_INPUT_POM = 0.0;               // g/m3, labile + refractory
  // Check files opened so far, by file name: items whose concentration files
  // share a stem write to one check file instead of overwriting each other.
  std::map<std::string, Int> tic_check_units;

  template <class F>
  void for_each_array(F&& f) {
    for_each_series([&f](auto& series) { series.for_each_array(f); });
    f(DYNAMIC_ELEVATION_STRUCTURE_COUNT);
    f(DYNAMIC_ELEVATION_STRUCTURES);
    f(NEGATIVE_SOLAR_NOTED);
    f(TRIBUTARY_CONCENTRATION_ON);
    f(INFLOW_CONCENTRATION_ON);
    f(DISTRIBUTED_TRIBUTARY_CONCENTRATION_ON);
    f(PRECIPITATION_CONCENTRATION_ON);
    f(TRIBUTARY_TIC_CHECK_UNIT);
    f(INFLOW_TIC_CHECK_UNIT);
    f(DISTRIBUTED_TRIBUTARY_TIC_CHECK_UNIT);
    f(PRECIPITATION_TIC_CHECK_UNIT);
    f(UPSTREAM_HEAD_TIC_CHECK_UNIT);
    f(DOWNSTREAM_HEAD_TIC_CHECK_UNIT);
  }
};

}  // namespace q5
