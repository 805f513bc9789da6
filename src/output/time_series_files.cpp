/*
 * Writes one comma-separated time series file per configured location, each tied to a segment and
 * a depth. The headings step opens the files and writes titles and column names; after that, each
 * call for rows adds at most one line per file. The heading and the row are built separately from
 * the same lists, counts and switches, so their column order has to be changed together. Row
 * values that need their own format pass through text tables shared by all locations, which are
 * refilled before each line is put together.
 */
#include "output/time_series_files.hpp"

#include <cmath>
#include <vector>

#include "io/format.hpp"
#include "output/output_files.hpp"

namespace q5 {

namespace {

// The 17 or 18 quantities after "JDAY" of every row, with the ice column
// after "SHADE" only when some water body computes ice.
constexpr const char* kLeadingColumns[] = {"JDAY", "DLT(s)", "ELWS(m)", "T2(C)", "U(ms-1)", "Q(m3s-1)",
                                           "SRON(Wm-2)", "EXT(m-1)", "DEPTH(m)", "WIDTH(m)", "SHADE"};
// The order matches the seven heat values that write_row adds after the ice column, beginning with
// the volume-weighted column temperature.
constexpr const char* kHeatColumns[] = {"Tvolavg(C)", "NetRad(Wm-2)", "SWSolar(Wm-2)", "LWRad(Wm-2)",
                                        "BackRad(Wm-2)", "EvapF(Wm-2)", "ConducF(Wm-2)"};

// Solar radiation in the file is the net short wave raised by the surface
// albedo of 6 percent.
constexpr Real kSolarAlbedoFactor = 1.06;

}  // namespace

std::vector<std::string> time_series_heading(const Model& model, Int n) {
  const auto& g = model.global;
  const auto& main = model.main;
  const auto& names = model.namesc;
  const auto& logicc = model.logicc;
  const auto& kinetic = model.kinetic;
  const auto& TITLE_LINES = g.TITLE_LINES;

  static const io::Format title("(A)");
  std::vector<std::string> lines;
  for (Int line = 1; line <= 11; ++line) lines.push_back(title.record({TITLE_LINES(line)}));

  // A result below 1 means that no water body was found; the heading then leaves out the sediment,
  // derived and flux columns, which depend on one.
  const Int jw = water_body_of_segment(model, main.TIME_SERIES_OUTPUT_SEGMENTS(n), false);
  std::vector<io::Item> columns;
  for (const char* name : kLeadingColumns) columns.emplace_back(name);
  if (logicc.ANY_ICE_CALCULATION) columns.emplace_back("ICETH(m)");
  for (const char* name : kHeatColumns) columns.emplace_back(name);
  for (Int j = 1; j <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++j) {
    columns.emplace_back(names.CONSTITUENT_CONTROL_NAME(kinetic.ACTIVE_CONSTITUENT_LIST(j)));
  }
  for (Int e = 1; e <= g.EPIPHYTON_GROUP_COUNT; ++e) columns.emplace_back("     EPI");
  for (Int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) columns.emplace_back("     MAC");
  if (jw >= 1 && logicc.SEDIMENT_ON(jw)) {
    for (const char* name : {"     SED", "    SEDP", "    SEDN", "    SEDC"}) columns.emplace_back(name);
  }
  if (jw >= 1) {
    for (Int j = 1; j <= main.DERIVED_OUTPUT_COUNT(jw); ++j) {
      columns.emplace_back(names.DERIVED_CONSTITUENT_LABELS(names.DERIVED_OUTPUT_LIST(j, jw)));
    }
    for (Int j = 1; j <= main.KINETIC_FLUX_ACTIVE_COUNT(jw); ++j) {
      columns.emplace_back(names.KINETIC_FLUX_SHORT_NAME(names.KINETIC_FLUX_ACTIVE_LIST(j, jw)));
    }
  }
  // Grouped by factor, not by algal group: with two groups the order is APLIM, APLIM, ANLIM,
  // ANLIM, ALLIM, ALLIM, as in the rows.
  for (const char* name : {"APLIM", "ANLIM", "ALLIM"}) {
    for (Int a = 1; a <= g.ALGAL_GROUP_COUNT; ++a) columns.emplace_back(name);
  }
  static const io::Format heading("(1000(A,','))");
  // The format may yield more than one record, and each becomes a line of its own after the eleven
  // title lines.
  for (auto& line : heading.records(columns)) lines.push_back(std::move(line));
  return lines;
}

namespace {

// Volume-weighted temperature of the column KT..KB of segment i; 0 for a
// column without layers.
Real column_temperature(const Model& model, Int kt, Int i) {
  // Layers of 100 and 300 volume units at 20 and 12 degrees give (2000 + 3600) / 400 = 14.
  const auto& T1 = model.trans.T1;
  const auto& CELL_VOLUME = model.geomc.CELL_VOLUME;
  Real heat = 0.0;
  Real volume = 0.0;
  for (Int k = kt; k <= model.geomc.KB(i); ++k) {
    heat += T1(k, i) * CELL_VOLUME(k, i);
    volume += CELL_VOLUME(k, i);
  }
  return volume > 0.0 ? heat / volume : 0.0;
}

// Layer of a location: -d names layer d (fraction dropped); a depth d >= 0
// the first layer from KT whose bottom lies deeper than d; 0 when none does.
Int location_layer(const Model& model, Real depth, Int kt, Int i) {
  // A value of -4.7 names layer 4. One between -1 and 0 truncates to 0, which the caller takes as
  // no layer.
  if (depth < 0.0) return static_cast<Int>(std::trunc(-depth));
  const auto& DEPTH_TO_LAYER_BOTTOM = model.geomc.DEPTH_TO_LAYER_BOTTOM;
  for (Int k = kt; k <= model.geomc.KB(i); ++k) {
    // The comparison is strict: with bottoms at 1.0, 2.0 and 3.5 a depth of 2.0 falls in the third
    // layer, not the second.
    if (DEPTH_TO_LAYER_BOTTOM(k, i) > depth) return k;
  }
  return 0;
}

// Finds the water body and layer of location n, formats the values into the shared text tables,
// then assembles and writes the line. Any column added here needs its name at the same place in
// time_series_heading.
void write_row(Model& model, Int n) {
  const auto& g = model.global;
  const auto& main = model.main;
  const auto& names = model.namesc;
  const auto& prec = model.prec;
  const auto& logicc = model.logicc;
  const auto& kinetic = model.kinetic;
  const auto& geomc = model.geomc;
  const auto& surfhe = model.surfhe;
  const auto& macrophytec = model.macrophytec;
  const auto& C2 = kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& CELL_VOLUME = geomc.CELL_VOLUME;

  const Int i = main.TIME_SERIES_OUTPUT_SEGMENTS(n);
  const Int jw = water_body_of_segment(model, i, true);
  if (jw == 0) return;  // refused at input; never reached
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  const Int kb = geomc.KB(i);
  const Real tv = column_temperature(model, kt, i);
  const Int k = location_layer(model, main.TIME_SERIES_OUTPUT_DEPTHS(n), kt, i);
  // A depth below the segment's bottom writes no line at all, so files of different locations can
  // hold different numbers of rows.
  if (k == 0) return;

  static const io::Format f10_3("(F10.3)");
  static const io::Format e10_3("(E10.3)");
  auto& CONSTITUENT_VALUE_TEXT = prec.CONSTITUENT_VALUE_TEXT;
  auto& DERIVED_VALUE_TEXT = prec.DERIVED_VALUE_TEXT;
  auto& FLUX_VALUE_TEXT = prec.FLUX_VALUE_TEXT;
  for (Int j = 1; j <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++j) {
    const Int c = kinetic.ACTIVE_CONSTITUENT_LIST(j);
    // The text is stored under the constituent number c, not the list position j. The row later
    // goes through the same active list, which restores the order of the heading.
    CONSTITUENT_VALUE_TEXT(c) =
        cell_text(prec.CONSTITUENT_OUTPUT_FORMATS(c).trimmed(), C2(k, i, c) * names.CONSTITUENT_OUTPUT_MULTIPLIERS(c));
  }
  for (Int j = 1; j <= main.KINETIC_FLUX_ACTIVE_COUNT(jw); ++j) {
    const Int f = names.KINETIC_FLUX_ACTIVE_LIST(j, jw);
    // A flux of 2.0 in a cell of volume 43200 becomes 86400 / 1000 / 86400 = 0.001. The exponent
    // format keeps digits of such small values that F10.3 would lose.
    FLUX_VALUE_TEXT(f) = cell_text(e10_3, kinetic.KINETIC_FLUX(k, i, f) * CELL_VOLUME(k, i) / 1000.0 / 86400.0);
  }
  // The list alone decides which derived constituents appear, just as in the heading; testing a
  // further switch in only one of the two places would shift the columns.
  for (Int j = 1; j <= main.DERIVED_OUTPUT_COUNT(jw); ++j) {
    const Int d = names.DERIVED_OUTPUT_LIST(j, jw);
    DERIVED_VALUE_TEXT(d) = cell_text(prec.DERIVED_OUTPUT_FORMATS(d).trimmed(),
                                      kinetic.DERIVED_CONSTITUENT_VALUES(k, i, d) * names.DERIVED_OUTPUT_MULTIPLIERS(d));
  }
  for (Int e = 1; e <= g.EPIPHYTON_GROUP_COUNT; ++e) {
    prec.EPIPHYTON_VALUE_TEXT(e) = cell_text(f10_3, kinetic.EPIPHYTON_AREAL_BIOMASS(k, i, e));
  }
  for (Int a = 1; a <= g.ALGAL_GROUP_COUNT; ++a) {
    prec.ALGAL_P_LIMIT_TEXT(a) = cell_text(f10_3, kinetic.APLIM(k, i, a));
    prec.ALGAL_N_LIMIT_TEXT(a) = cell_text(f10_3, kinetic.ANLIM(k, i, a));
    prec.ALGAL_LIGHT_LIMIT_TEXT(a) = cell_text(f10_3, kinetic.ALLIM(k, i, a));
  }
  for (Int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    prec.MACROPHYTE_VALUE_TEXT(m) = cell_text(f10_3, macrophytec.MACROPHYTE_CONCENTRATION(k, i, m));
  }
  // The same switch as in the heading, so the four sediment columns are present in both or in
  // neither.
  const bool sediment = logicc.SEDIMENT_ON(jw);
  Text<10> sediment_text[4];
  if (sediment) {
    sediment_text[0] = cell_text(f10_3, kinetic.FIRST_ORDER_SEDIMENT(k, i));
    sediment_text[1] = cell_text(f10_3, kinetic.FIRST_ORDER_SEDIMENT_P(k, i));
    sediment_text[2] = cell_text(f10_3, kinetic.FIRST_ORDER_SEDIMENT_N(k, i));
    sediment_text[3] = cell_text(f10_3, kinetic.FIRST_ORDER_SEDIMENT_C(k, i));
  }

  // These eleven values stand in the order of kLeadingColumns. Temperature, velocity and
  // extinction are taken at layer k, while depth is that of the bottom layer's lower edge and
  // width that of the surface layer.
  std::vector<io::Item> row = {g.JDAY,
                               g.DLT,
                               geomc.ELWS(i),
                               model.trans.T1(k, i),
                               model.main.U(k, i),
                               main.QC(i),
                               kSolarAlbedoFactor * surfhe.SRON(jw),
                               kinetic.EXT(k, i),
                               geomc.DEPTH_TO_LAYER_BOTTOM(kb, i),
                               geomc.SURFACE_WIDTH(kt, i),
                               model.shadec.SHADE(i)};
  if (logicc.ANY_ICE_CALCULATION) row.emplace_back(surfhe.ICETH(i));
  // Long-wave radiation is held per water body and is indexed by jw; the other heat terms belong
  // to the segment.
  for (Real value : {tv, surfhe.NetRad(i), surfhe.SWSolar(i), surfhe.LWRad(jw), surfhe.BackRad(i), surfhe.EvapF(i),
                     surfhe.ConducF(i)}) {
    row.emplace_back(value);
  }
  for (Int j = 1; j <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++j) {
    row.emplace_back(CONSTITUENT_VALUE_TEXT(kinetic.ACTIVE_CONSTITUENT_LIST(j)));
  }
  for (Int e = 1; e <= g.EPIPHYTON_GROUP_COUNT; ++e) row.emplace_back(prec.EPIPHYTON_VALUE_TEXT(e));
  for (Int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) row.emplace_back(prec.MACROPHYTE_VALUE_TEXT(m));
  if (sediment) {
    for (const auto& text : sediment_text) row.emplace_back(text);
  }
  for (Int j = 1; j <= main.DERIVED_OUTPUT_COUNT(jw); ++j) {
    row.emplace_back(DERIVED_VALUE_TEXT(names.DERIVED_OUTPUT_LIST(j, jw)));
  }
  for (Int j = 1; j <= main.KINETIC_FLUX_ACTIVE_COUNT(jw); ++j) {
    row.emplace_back(FLUX_VALUE_TEXT(names.KINETIC_FLUX_ACTIVE_LIST(j, jw)));
  }
  for (Int a = 1; a <= g.ALGAL_GROUP_COUNT; ++a) row.emplace_back(prec.ALGAL_P_LIMIT_TEXT(a));
  for (Int a = 1; a <= g.ALGAL_GROUP_COUNT; ++a) row.emplace_back(prec.ALGAL_N_LIMIT_TEXT(a));
  for (Int a = 1; a <= g.ALGAL_GROUP_COUNT; ++a) row.emplace_back(prec.ALGAL_LIGHT_LIMIT_TEXT(a));

  // After JDAY come 10 more leading values and 7 heat values, 17 in all, or 18 with ice. The
  // numeric fields must match that count exactly, because the items behind them are text and need
  // the A fields.
  static const io::Format with_ice("(F10.3,',',18(F10.3,','),1000(A,','))");
  static const io::Format without_ice("(F10.3,',',17(F10.3,','),1000(A,','))");
  const io::Format& format = logicc.ANY_ICE_CALCULATION ? with_ice : without_ice;
  format.write(model.units.text(main.TIME_SERIES_OUTPUT_UNITS(n)), row);
}

}  // namespace

// With base "tsr", location 1 and segment 23 the parts join as "tsr_1_seg23.opt". The location
// number keeps files apart when two locations share a segment.
std::string time_series_file_name(const Model& model, Int n) {
  const std::string base = base_before_last_dot(model.namesc.TIME_SERIES_FILE_NAME.trimmed());
  const std::string name = base + "_" + name_number(n) + "_seg" +
                           name_number(model.main.TIME_SERIES_OUTPUT_SEGMENTS(n)) + ".opt";
  return std::string(Line72(name).trimmed());
}

// Has to run before any rows are written, since it opens the units that write_row writes to.
void write_time_series_headings(Model& model) {
  for (Int n = 1; n <= model.main.TIME_SERIES_LOCATION_COUNT; ++n) {
    write_lines(open_output_file(model, model.main.TIME_SERIES_OUTPUT_UNITS(n), time_series_file_name(model, n)),
                time_series_heading(model, n));
  }
}

void write_time_series_rows(Model& model) {
  for (Int n = 1; n <= model.main.TIME_SERIES_LOCATION_COUNT; ++n) write_row(model, n);
}

}  // namespace q5
