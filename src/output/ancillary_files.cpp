/*
 * Writes two text files for each ancillary location: its segment layer by layer, and the segment's
 * averaged constituents. write_ancillary_headings has to run first, since it checks the locations
 * and opens the files on the units that write_ancillary_rows later writes to. A data row is
 * collected as a vector of items, and its format is built from the number of zooplankton or active
 * constituents, so format, row and heading have to change together. Scaled concentrations, weights
 * and means are held in arrays of the model's global record.
 */
#include "output/ancillary_files.hpp"

#include <algorithm>
#include <vector>

#include "io/format.hpp"
#include "io/input_error.hpp"
#include "output/output_files.hpp"

namespace q5 {

namespace {

// Slots of DERIVED_CONSTITUENT_VALUES that the constituent file shows.
constexpr Int kTotalPhosphorusSlot = 12;
constexpr Int kPhSlot = 20;
// At most the six layers KT..KT+5 enter the means.
constexpr Int kMeanLayersBelowSurface = 5;

// The text from the first dot on is dropped before the number is added: with n = 3, "con.a.opt"
// becomes "con_3.opt".
std::string numbered_name(std::string_view base_name, Int n) {
  return std::string(Line72(base_before_first_dot(base_name) + "_" + name_number(n) + ".opt").trimmed());
}

// A repeated group of a row format, left out when the count is 0.
std::string repeated(Int count, const char* group) {
  // The leading comma belongs to the group, so a group left out leaves no empty place in the
  // format. A count below 0 is treated like 0.
  return count > 0 ? "," + name_number(count) + group : std::string();
}

void write_layer_rows(Model& model, Int n, Int i, Int kt) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& gdayc = model.gdayc;
  const auto& C2 = model.kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& multiplier = model.namesc.CONSTITUENT_OUTPUT_MULTIPLIERS;
  auto& scaled = g.ANC_SCALED_CONCENTRATION;

  const Int nz = g.ZOOPLANKTON_CONSTITUENT_LAST - g.ZOOPLANKTON_CONSTITUENT_FIRST + 1;
  // Takes 11 + nz items in the order in which the row is filled: five before the zooplankton, nz
  // for them, six after. An item added to the row needs its descriptor at the same place here.
  const io::Format format("(F8.2,',',I8,',',3F8.2,','" + repeated(nz, "(F8.3,',')") +
                          ",I8,',',2(F8.2,','),A,',',I0,',',I0)");
  io::TextFile& file = model.units.text(g.ANC_LAYER_FILE_UNITS(n));
  for (Int k = kt; k <= geomc.SAVED_BOTTOM_LAYER(i); ++k) {
    std::vector<io::Item> row = {g.JDAY, i, geomc.DEPTH_TO_LAYER_CENTRE(k, i), model.trans.T1(k, i),
                                 model.kinetic.EXT(k, i)};
    for (Int m = g.ZOOPLANKTON_CONSTITUENT_FIRST; m <= g.ZOOPLANKTON_CONSTITUENT_LAST; ++m) {
      // The scaled value is kept in the shared array as well as put in the row; C2 itself stays
      // unscaled.
      scaled(k, i, m) = C2(k, i, m) * multiplier(m);
      row.emplace_back(scaled(k, i, m));
    }
    for (io::Item item : {io::Item(k), io::Item(geomc.LAYER_AREA_FULL(k, i)), io::Item(geomc.LAYER_TOP_ELEVATION(k, i)),
                          io::Item(gdayc.GDAY), io::Item(gdayc.DAY_OF_MONTH), io::Item(gdayc.CALENDAR_YEAR)}) {
      row.push_back(item);
    }
    format.write(file, row);
  }
}

void write_constituent_row(Model& model, Int n, Int i, Int kt) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& kinetic = model.kinetic;
  const auto& C2 = kinetic.CONCENTRATION_NONNEGATIVE;
  const auto& multiplier = model.namesc.CONSTITUENT_OUTPUT_MULTIPLIERS;
  const auto& LAYER_AREA_FULL = geomc.LAYER_AREA_FULL;
  auto& weight = g.ANC_SEGMENT_WEIGHT;
  auto& mean = g.ANC_SEGMENT_MEAN_CONCENTRATION;

  const Int na = kinetic.ACTIVE_CONSTITUENT_COUNT;
  // With kt = 3 and KB = 20 the means cover layers 3 to 8; with KB = 5 they end at the bottom
  // layer, after layers 3 to 5.
  const Int kl = std::min(kt + kMeanLayersBelowSurface, geomc.KB(i));
  weight(i) = 0.0;
  // Columns 1 to na hold the active constituents, na + 1 pH and na + 2 total phosphorus, the order
  // of the heading. They are cleared because the layer loop adds to them.
  for (Int j = 1; j <= na + 2; ++j) mean(i, j) = 0.0;
  for (Int k = kt; k <= kl; ++k) {
    const Real w = LAYER_AREA_FULL(k, i);
    weight(i) += w;
    for (Int j = 1; j <= na; ++j) {
      const Int c = kinetic.ACTIVE_CONSTITUENT_LIST(j);
      mean(i, j) += w * C2(k, i, c) * multiplier(c);
    }
    mean(i, na + 1) += w * kinetic.DERIVED_CONSTITUENT_VALUES(k, i, kPhSlot);
    mean(i, na + 2) += w * kinetic.DERIVED_CONSTITUENT_VALUES(k, i, kTotalPhosphorusSlot);
  }
  // A column without layers has no weight: its means are written as 0.
  if (weight(i) > 0.0) {
    // Turns the sums of area times value into means: areas 10 and 30 with values 2 and 4 give (20
    // + 120) / 40 = 3.5.
    for (Int j = 1; j <= na + 2; ++j) mean(i, j) /= weight(i);
  }
  std::vector<io::Item> row = {g.JDAY};
  for (Int j = 1; j <= na + 2; ++j) row.emplace_back(mean(i, j));
  const io::Format format("(F10.3,','" + repeated(na, "(F9.3,',')") + ",2(F9.3,','))");
  format.write(model.units.text(g.ANC_CONSTITUENT_FILE_UNITS(n)), row);
  weight.fill(0.0);
}

// The locations of "Q5_con_anc.npt" are read before the branches are known:
// a segment that lies in no branch has no water body to write from, so the
// run is refused here, before any step.
}  // namespace

void check_ancillary_locations(const Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  for (Int n = 1; n <= g.ANC_LOCATION_COUNT; ++n) {
    const Int i = g.CSV_OUTPUT_SEGMENT(n);
    bool in_branch = false;
    // Both end segments count as inside, and the search stops at the first branch that holds the
    // segment.
    for (Int jb = 1; jb <= g.BRANCH_COUNT && !in_branch; ++jb) in_branch = geomc.US(jb) <= i && i <= geomc.DS(jb);
    if (in_branch) continue;
    InputErrorInfo info;
    info.file = "Q5_con_anc.npt";
    info.place = "the output locations";
    info.field = "CSV_OUTPUT_SEGMENT value " + std::to_string(n);
    info.expected = "a segment of a branch (from US to DS of one of the BRANCH_COUNT = " + std::to_string(g.BRANCH_COUNT) +
                    " branches)";
    info.found = std::to_string(i);
    throw InputError(info);
  }
}

std::string ancillary_layer_file_name(const Model& model, Int n) {
  return numbered_name(model.global.ANC_LAYER_FILE_NAME.trimmed(), n);
}

std::string ancillary_constituent_file_name(const Model& model, Int n) {
  return numbered_name(model.global.ANC_CONSTITUENT_FILE_NAME.trimmed(), n);
}

std::vector<std::string> ancillary_layer_heading(const Model& model) {
  const auto& g = model.global;
  // Twelve 8-character names without separators; unfilled entries are blank.
  static const Word blank;
  std::vector<io::Item> layer_columns;
  for (Int j = 1; j <= g.ANC_LAYER_COLUMN_NAMES.extent(1); ++j) layer_columns.emplace_back(g.ANC_LAYER_COLUMN_NAMES(j));
  while (layer_columns.size() < 12) layer_columns.emplace_back(blank);
  static const io::Format layer_heading("(12A8)");
  return layer_heading.records(layer_columns);
}

std::vector<std::string> ancillary_constituent_heading(const Model& model) {
  const auto& kinetic = model.kinetic;
  std::vector<io::Item> constituent_columns = {"jday"};
  for (Int j = 1; j <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++j) {
    constituent_columns.emplace_back(model.namesc.CONSTITUENT_CONTROL_NAME(kinetic.ACTIVE_CONSTITUENT_LIST(j)));
  }
  constituent_columns.emplace_back("pH");
  constituent_columns.emplace_back("TP");
  // A new line starts after 50 names; with jday, pH and TP that leaves room for 47 constituents on
  // a single line.
  static const io::Format constituent_heading("(50(A10,','))");
  return constituent_heading.records(constituent_columns);
}

void write_ancillary_headings(Model& model) {
  const auto& g = model.global;
  // Comes first so that a bad location throws before this function has opened a file.
  check_ancillary_locations(model);
  const auto layer_heading = ancillary_layer_heading(model);
  for (Int n = 1; n <= g.ANC_LOCATION_COUNT; ++n) {
    write_lines(open_output_file(model, g.ANC_LAYER_FILE_UNITS(n), ancillary_layer_file_name(model, n)), layer_heading);
  }
  const auto constituent_heading = ancillary_constituent_heading(model);
  for (Int n = 1; n <= g.ANC_LOCATION_COUNT; ++n) {
    write_lines(open_output_file(model, g.ANC_CONSTITUENT_FILE_UNITS(n), ancillary_constituent_file_name(model, n)),
                constituent_heading);
  }
}

void write_ancillary_rows(Model& model) {
  auto& g = model.global;
  for (Int n = 1; n <= g.ANC_LOCATION_COUNT; ++n) {
    const Int i = g.CSV_OUTPUT_SEGMENT(n);
    const Int jw = water_body_of_segment(model, i, true);
    if (jw == 0) continue;  // refused at input; never reached
    // Both writers start at this layer but end differently: the layer rows run to
    // SAVED_BOTTOM_LAYER, the means at most to KB.
    const Int kt = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
    write_layer_rows(model, n, i, kt);
    write_constituent_row(model, n, i, kt);
  }
}

}  // namespace q5
