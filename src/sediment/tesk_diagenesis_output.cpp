/*
 * Writes the results of the diagenesis and bubble calculations for the current JDAY as text tables
 * with one value per segment. TESK_WRITE_DIAGENESIS_OUTPUT is the driver: one switch gates the
 * state files and the bubble files, a second one the organic groups. Values reach the TeskRows
 * writers as small lambdas that map an index i to a number, so the same row code serves state
 * slots, gases and layers. The code only reads teskvars, and it picks each file by its unit number
 * without opening any.
 */
#include <string>

#include "io/format.hpp"
#include "sediment/tesk_output.hpp"
#include "sediment/tesk_output_rows.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Slots of the diagenesis state row that are printed.
constexpr Int kSulfateSlot = 25;
// Each slot is the second index of DIAGENESIS_STATE, so a wrong number still compiles and prints
// another quantity under the same title.
constexpr Int kSodSlot = 26;
constexpr Int kCsodSlot = 27;
constexpr Int kNsodSlot = 28;
constexpr Int kPocSlot = 29;
constexpr Int kPonSlot = 30;
// Does not follow on from the POC and PON slots 29 and 30, so the three cannot be run through as a
// range.
constexpr Int kPopSlot = 47;
constexpr Real kMillimetresPerMetre = 1000.0;

// The texts of the gas headers; "\xB3" is the single byte of the superscript three.
constexpr const char* kGasConcentrationTitles[TESKVARS::BUBBLE_GAS_COUNT] = {
    "H2S Concentration (gm/m\xB3)", "CH4  Concentration (gm/m\xB3)", "NH3  Concentration (gm/m\xB3)",
    "CO2  Concentration (gm/m\xB3)"};
// Title n - 1 stands over gas n, so the order here has to stay that of the gas index in the
// arrays: H2S is 1 and CH4 is 2, as the share(1) and share(2) calls below rely on.
constexpr const char* kGasReleaseTitles[TESKVARS::BUBBLE_GAS_COUNT] = {
    "H2S Release(gm/s)", "CH4 Release (gm/s)", "NH3 Release (gm/s)", "CO2 Release (gm/s)"};

// A block of a diagenesis block file: time line, segment row, title, values.
void state_block(io::TextFile& file, const TeskRows& rows, Real jday, const char* title,
                 const std::function<Real(Int)>& value) {
  TeskRows::time_line(file, jday, "F8.2");
  rows.segment_row(file, "I10");
  file.write_line(title);
  rows.value_row(file, "F10.4", value);
}

// Step list C, items 1-7.
void write_diagenesis_files(Model& model, const TeskRows& rows) {
  const auto& t = model.teskvars;
  const Real jday = model.global.JDAY;
  auto& units = model.units;
  // The inner lambda holds s by value because it outlives the call that made it; a reference to
  // the parameter would dangle by the time a row is written.
  const auto slot = [&](Int s) { return [&t, s](Int i) { return t.DIAGENESIS_STATE(i, s); }; };
  auto& sod = units.text(TESKVARS::DIAGENESIS_SOD_FILE_UNIT);
  state_block(sod, rows, jday, "SOD (gO2/m2/d)", slot(kSodSlot));
  state_block(sod, rows, jday, "CSOD (gO2/m2/d)", slot(kCsodSlot));
  state_block(sod, rows, jday, "NSOD (gO2/m2/d)", slot(kNsodSlot));
  // SOD goes out a second time here, through day_row, which is handed the day itself; no separate
  // time line or segment row is written for these four files.
  rows.day_row(units.text(TESKVARS::SOD_FILE_UNIT), jday, "F10.4", slot(kSodSlot));
  rows.day_row(units.text(TESKVARS::POC_SEDIMENTS_FILE_UNIT), jday, "F10.1", slot(kPocSlot));
  rows.day_row(units.text(TESKVARS::PON_SEDIMENTS_FILE_UNIT), jday, "F10.2", slot(kPonSlot));
  rows.day_row(units.text(TESKVARS::POP_SEDIMENTS_FILE_UNIT), jday, "F10.3", slot(kPopSlot));
  auto& constituents = units.text(TESKVARS::DIAGENESIS_CONSTITUENT_FILE_UNIT);
  state_block(constituents, rows, jday, "POC (mg/l)", slot(kPocSlot));
  state_block(constituents, rows, jday, "PON (mg/l)", slot(kPonSlot));
  state_block(constituents, rows, jday, "SO4 (mg/l)", slot(kSulfateSlot));
  // H1 has an array of its own, not a state slot, hence the separate lambda.
  state_block(units.text(TESKVARS::DIAGENESIS_AEROBIC_LAYER_FILE_UNIT), rows, jday, "H1 (m)",
              [&t](Int i) { return t.AEROBIC_LAYER_DEPTH(i); });
}

// Step list C, item 9: both sediment layers of every organic group.
void write_organic_groups(Model& model, const TeskRows& rows) {
  const auto& t = model.teskvars;
  auto& file = model.units.text(TESKVARS::GENERIC_BOD_FILE_UNIT);
  const std::string rule(21, '#');
  // The three items feed A, F8.2 and A in that order; the quoted texts between them take no item.
  io::write_formatted(file, "(A,' JDAY = ',F8.2,' ',A)", {rule, model.global.JDAY, rule});
  rows.segment_row(file, "I10");
  static constexpr const char* kLayerTitles[2] = {"Aerobic Layer", "Anaerobic Layer"};
  // Layers are the outer loop: with two groups the file shows groups 1 and 2 under the aerobic
  // title, then both again under the anaerobic one.
  for (Int layer = 1; layer <= 2; ++layer) {
    file.write_line(kLayerTitles[layer - 1]);
    for (Int g = 1; g <= t.ORGANIC_GROUP_COUNT; ++g) {
      io::write_formatted(file, "(A)", {t.ORGANIC_GROUP_NAME(g)});
      rows.value_row(file, "F10.4",
                     [&t, g, layer](Int i) { return t.SEDIMENT_ORGANIC_GROUP_CONCENTRATION(g, i, layer); });
    }
  }
}

}  // namespace

void TESK_WRITE_DIAGENESIS_OUTPUT(Model& model) {
  const auto& t = model.teskvars;
  const TeskRows rows(model.global.SEGMENT_COUNT);
  if (t.DIAGENESIS_OUTPUT_ON) {
    write_diagenesis_files(model, rows);  // 1-7
    TESK_WRITE_BUBBLES_OUTPUT(model);     // 8
  }
  // Stands outside the block above, so the groups are written even when DIAGENESIS_OUTPUT_ON is
  // false.
  if (t.SEDIMENT_ORGANIC_GROUPS_ON) write_organic_groups(model, rows);  // 9
}

// Does not test DIAGENESIS_OUTPUT_ON itself; the caller does. It builds its own TeskRows and takes
// the day from the model, so it needs nothing prepared by the diagenesis files.
void TESK_WRITE_BUBBLES_OUTPUT(Model& model) {
  const auto& t = model.teskvars;
  const Real jday = model.global.JDAY;
  auto& units = model.units;
  const TeskRows rows(model.global.SEGMENT_COUNT);
  constexpr Int gases = TESKVARS::BUBBLE_GAS_COUNT;

  auto& bubbles = units.text(TESKVARS::BUBBLES_FILE_UNIT);  // 1
  io::write_formatted(bubbles, "(A,'  JDAY = ',F8.2)", {std::string(24, '*'), jday});
  rows.segment_row(bubbles, "I10");
  bubbles.write_line("Radius (mm)");
  rows.value_row(bubbles, "F10.4", [&t](Int i) { return kMillimetresPerMetre * t.SEDIMENT_BUBBLE_RADIUS(i); });
  // The closing parenthesis also ends the hex escape; a hex digit placed right after \xB3 would be
  // absorbed into it.
  bubbles.write_line("Cg (gm/m\xB3)");
  rows.value_row(bubbles, "F10.1", [&t](Int i) { return t.SEDIMENT_BUBBLE_CG(i); });
  bubbles.write_line("C0 (gm/m\xB3)");
  rows.value_row(bubbles, "F10.1", [&t](Int i) { return t.SEDIMENT_BUBBLE_C0(i); });
  bubbles.write_line("Ct (gm/m\xB3)");
  rows.value_row(bubbles, "F10.1", [&t](Int i) { return t.SEDIMENT_BUBBLE_CT(i); });
  bubbles.write_line("Crack Open");
  // " NO" carries a leading blank to match the three characters of "YES". The view stays valid
  // after the lambda returns because both texts are string literals.
  rows.text_row(bubbles, [&t](Int i) { return std::string_view(t.SEDIMENT_CRACK_OPEN(i) ? "YES" : " NO"); });

  auto& gas = units.text(TESKVARS::SEDIMENT_GAS_FILE_UNIT);  // 2
  // The title is a quoted literal inside the format, so the day is the only item.
  io::write_formatted(gas, "('Gas concentration (gm/m\xB3) at JDAY = ',F8.2)", {jday});
  rows.segment_row(gas, "I10");
  for (Int n = 1; n <= gases; ++n) {
    gas.write_line(kGasConcentrationTitles[n - 1]);
    rows.value_row(gas, "F10.3", [&t, n](Int i) { return t.SEDIMENT_GAS_CONTENT(n, i); });
  }

  const auto share = [&t](Int n) { return [&t, n](Int i) { return t.SEDIMENT_GAS_PHASE_SHARE(n, i); }; };
  rows.day_row(units.text(TESKVARS::CH4_SEDIMENTS_FILE_UNIT), jday, "F10.2", share(2));  // 3
  rows.day_row(units.text(TESKVARS::H2S_SEDIMENTS_FILE_UNIT), jday, "F10.2", share(1));  // 4

  auto& dissolved = units.text(TESKVARS::SEDIMENT_DISSOLVED_GAS_FILE_UNIT);  // 5
  for (Int n = 1; n <= gases; ++n) {
    dissolved.write_line(kGasConcentrationTitles[n - 1]);
    rows.value_row(dissolved, "F10.3", share(n));
  }

  auto& release = units.text(TESKVARS::BUBBLES_ATMOSPHERE_RELEASE_FILE_UNIT);  // 6
  io::write_formatted(release, "('Gas Release to Atmosphere at JDAY = ',F8.2)", {jday});
  rows.segment_row(release, "I10");
  for (Int n = 1; n <= gases; ++n) {
    release.write_line(kGasReleaseTitles[n - 1]);
    // The segment comes first and the gas second here, the reverse of SEDIMENT_GAS_CONTENT and
    // SEDIMENT_GAS_PHASE_SHARE.
    rows.value_row(release, "F10.3", [&t, n](Int i) { return t.BUBBLE_GAS_RELEASE_RATE(i, n); });
  }
}

}  // namespace q5
