// Test support for the profile, spreadsheet, contour, kinetic-flux and
// vector-plot writers: the output fixture (output_fixture.hpp) with water
// quality on, two active constituents and one derived constituent, filled
// with values that print exactly.
//
// Water body 1 (branches 1 and 2, KT = 2): constituents 1 ("CONST1",
// multiplier 1) and 3 ("CONST3", multiplier 2) shown, derived constituent 2
// ("DERIV2", multiplier 10) listed. Segment 8 reaches down to layer 3 only,
// every other segment to layer 5. Cell values:
//   T2(k, i) = 10 + k + i / 100 deg C, T1 the same;
//   constituent 1 = k + i / 10, constituent 3 = 100 k + i (g/m3);
//   derived 2 = k / 2 + i;  U(k, i) = k / 10 + i / 1000 m/s;
//   VERTICAL_VELOCITY(k, i) = -(k + i) / 10000 m/s; WATER_DENSITY 1000 + k.
// JDAY 123.75; Z = 0.25 m everywhere.
#pragma once

#include <string>

#include "output/output_fixture.hpp"

namespace q5::testing {

inline constexpr Int kFirstShown = 1;
inline constexpr Int kSecondShown = 3;
inline constexpr Int kDerivedShown = 2;
inline constexpr Int kShallowSegment = 8;

inline void make_plot_model(Model& model, const SetupCounts& counts = {}) {
  make_output_model(model, counts);
  auto& g = model.global;
  auto& kinetic = model.kinetic;
  auto& names = model.namesc;
  auto& logicc = model.logicc;
  auto& main = model.main;
  g.CONSTITUENTS_ON = true;
  g.DEGREE_SYMBOL = std::string("\xF8") + "C";
  kinetic.ACTIVE_CONSTITUENT_COUNT = 2;
  kinetic.ACTIVE_CONSTITUENT_LIST(1) = kFirstShown;
  kinetic.ACTIVE_CONSTITUENT_LIST(2) = kSecondShown;
  for (Int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    names.CONSTITUENT_OUTPUT_MULTIPLIERS(jc) = 1.0;
    for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) logicc.CONSTITUENT_OUTPUT_WORD(jc, jw) = "     OFF";
  }
  for (Int jd = 1; jd <= g.DERIVED_CONSTITUENT_COUNT; ++jd) {
    names.DERIVED_OUTPUT_MULTIPLIERS(jd) = 1.0;
    for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) logicc.DERIVED_OUTPUT_WORD(jd, jw) = "     OFF";
  }
  names.CONSTITUENT_CONTROL_NAME(kFirstShown) = "CONST1  ";
  names.CONSTITUENT_CONTROL_NAME(kSecondShown) = "CONST3  ";
  names.CONSTITUENT_NAMES(kFirstShown) = "First constituent, g/m3";
  names.CONSTITUENT_NAMES(kSecondShown) = "Third constituent, g/m3";
  names.CONSTITUENT_SHORT_NAMES(kFirstShown) = "First constituent";
  names.CONSTITUENT_SHORT_NAMES(kSecondShown) = "Third constituent";
  names.CONSTITUENT_COLUMN_NAMES(kFirstShown) = "First_constituent";
  names.CONSTITUENT_COLUMN_NAMES(kSecondShown) = "Third_constituent";
  names.CONSTITUENT_UNITS(kFirstShown) = "g/m3";
  names.CONSTITUENT_UNITS(kSecondShown) = "mg/l";
  names.CONSTITUENT_OUTPUT_MULTIPLIERS(kSecondShown) = 2.0;
  names.DERIVED_CONSTITUENT_NAMES(kDerivedShown) = "Second derived, g/m3";
  names.DERIVED_COLUMN_NAMES(kDerivedShown) = "Second_derived";
  names.DERIVED_CONSTITUENT_LABELS(kDerivedShown) = "DERIV2  ";
  names.DERIVED_OUTPUT_MULTIPLIERS(kDerivedShown) = 10.0;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    logicc.CONSTITUENT_OUTPUT_WORD(kFirstShown, jw) = "      ON";
    logicc.CONSTITUENT_OUTPUT_WORD(kSecondShown, jw) = "      ON";
    logicc.CONSTITUENT_OUTPUT_ON(kFirstShown, jw) = true;
    logicc.CONSTITUENT_OUTPUT_ON(kSecondShown, jw) = true;
    logicc.DERIVED_OUTPUT_WORD(kDerivedShown, jw) = "      ON";
    logicc.DERIVED_OUTPUT_ON(kDerivedShown, jw) = true;
    main.DERIVED_OUTPUT_COUNT(jw) = 1;
    names.DERIVED_OUTPUT_LIST(1, jw) = kDerivedShown;
  }
  model.geomc.KB(kShallowSegment) = 3;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (Int k = 1; k <= g.LAYER_COUNT; ++k) model.geomc.LAYER_HEIGHT(k, jw) = 1.0;
    model.geomc.WATER_BODY_MAX_BOTTOM_LAYER(jw) = 5;
  }

  auto& C = kinetic.CONCENTRATION_NONNEGATIVE;
  auto& D = kinetic.DERIVED_CONSTITUENT_VALUES;
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    for (Int k = 1; k <= g.LAYER_COUNT; ++k) {
      main.T2(k, i) = 10.0 + k + i / 100.0;
      model.trans.T1(k, i) = main.T2(k, i);
      C(k, i, kFirstShown) = k + i / 10.0;
      C(k, i, kSecondShown) = 100.0 * k + i;
      D(k, i, kDerivedShown) = k / 2.0 + i;
      main.U(k, i) = k / 10.0 + i / 1000.0;
      main.VERTICAL_VELOCITY(k, i) = -(k + i) / 10000.0;
      main.WATER_DENSITY(k, i) = 1000.0 + k;
      model.geomc.BHR1(k, i) = 10.0 * k;
    }
    main.QC(i) = i;
  }
}

// Lines of a text, without their ends.
inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace q5::testing
