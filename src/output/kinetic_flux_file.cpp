#include "output/kinetic_flux_file.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "io/format.hpp"
#include "output/output_files.hpp"

namespace q5 {

namespace {

constexpr Real SECONDS_PER_DAY = 86400.0;
constexpr Real GRAMS_PER_KILOGRAM = 1000.0;
// Lines a page holds before the next table starts a new one.
constexpr Int PAGE_LINES = 72;

// Calls f(k, i) for every cell of the water body: layers KT .. KB(I) of the
// segments CUS .. DS of each of its branches.
template <class F>
void for_each_cell(const Model& model, Int jw, F&& f) {
  const auto& geomc = model.geomc;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
      for (Int k = kt; k <= geomc.KB(i); ++k) f(k, i);
    }
  }
}

// Step 3 for flux f: its rate over the water body, its cell texts and its table.
void write_flux_table(Model& model, io::TextFile& file, Int jw, Int f, Int& lines) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& gdayc = model.gdayc;
  const auto& main = model.main;
  auto& kinetic = model.kinetic;
  auto& cells = model.prec.SNAPSHOT_CELL_TEXT;
  const auto& SUMS = kinetic.KINETIC_FLUX_CELL_SUMS;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  const Int positions = model.logicc.SNAPSHOT_SEGMENT_COUNT(jw);

  Real rate = 0.0;
  const Real interval = main.FLUX_ACCUMULATION_TIME(jw);
  for_each_cell(model, jw, [&](Int k, Int i) {
    rate += SECONDS_PER_DAY * SUMS(k, i, f) / (GRAMS_PER_KILOGRAM * interval);
  });
  kinetic.KINETIC_FLUX_WATER_BODY_SUM(jw, f) += rate;

  static const io::Format e10_3("(E10.3)");
  for (Int p = 1; p <= positions; ++p) {
    const Int i = main.SNAPSHOT_SEGMENTS(p, jw);
    for (Int k = kt; k <= geomc.KB(i); ++k) cells(k, p) = cell_text(e10_3, SUMS(k, i, f) / GRAMS_PER_KILOGRAM);
  }

  auto& title_pending = model.logicc.FLUX_TITLE_PENDING;
  const bool with_page_heading = title_pending;
  if (with_page_heading) {
    std::vector<io::Item> titles;
    for (Int line = 1; line <= 11; ++line) titles.emplace_back(g.TITLE_LINES(line));
    static const io::Format title_lines("(/,(A72))");
    title_lines.write(file, titles);
  }
  lines = flux_page_line_count(lines, with_page_heading, g.LAYER_COUNT, kt);
  title_pending = flux_page_full(lines);

  const Text<10> month(std::string(gdayc.GDAY.view()) + " ");
  const Int whole_day = static_cast<Int>(std::trunc(g.JDAY));
  const std::string hours_label = " hours           " + model.namesc.KINETIC_FLUX_LABELS(f).str();
  static const io::Format date_line("(/,A,F10.3,1X,3(A,I0),A,F0.2,A,/)");
  date_line.write(file, {"New date ", g.JDAY, month, gdayc.DAY_OF_MONTH, ", ", gdayc.CALENDAR_YEAR,
                         "   Julian Date = ", whole_day, " days ", 24.0 * (g.JDAY - whole_day), hours_label});

  std::vector<io::Item> items;
  for (Int p = 1; p <= positions; ++p) items.emplace_back(main.SNAPSHOT_SEGMENTS(p, jw));
  static const io::Format segment_heading("(3X,2000I10)");
  segment_heading.write(file, items);
  // All cells of a layer stand on its line, however many segments are listed.
  const io::Format row("(1X,I2," + std::to_string(positions > 0 ? positions : 1) + "A)");
  for (Int k = kt; k <= main.SNAPSHOT_MAX_BOTTOM_LAYER(jw); ++k) {
    items.assign({k});
    for (Int p = 1; p <= positions; ++p) items.emplace_back(cells(k, p));
    row.write(file, items);
  }
}

// Step 5: the next interval starts from nothing. Only the sums the file
// prints are cleared: the rates themselves (KINETIC_FLUX) belong to the
// kinetics, which read some of them between updates (the first-order
// sediment decays at the held rate every step), and the steps until the next
// update add them to the new sums.
void clear_interval(Model& model, Int jw) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& kinetic = model.kinetic;
  auto& main = model.main;
  main.FLUX_ACCUMULATION_TIME(jw) = 0.0;
  const Int first = geomc.CUS(geomc.WATER_BODY_FIRST_BRANCH(jw));
  const Int last = geomc.DS(geomc.WATER_BODY_LAST_BRANCH(jw));
  for (Int n = 1; n <= main.KINETIC_FLUX_ACTIVE_COUNT(jw); ++n) {
    const Int f = model.namesc.KINETIC_FLUX_ACTIVE_LIST(n, jw);
    for (Int i = first; i <= last; ++i) {
      for (Int k = 1; k <= g.LAYER_COUNT; ++k) {
        kinetic.KINETIC_FLUX_CELL_SUMS(k, i, f) = 0.0;
      }
    }
    kinetic.KINETIC_FLUX_WATER_BODY_SUM(jw, f) = 0.0;
  }
}

}  // namespace

Int flux_page_line_count(Int lines_before, bool with_page_heading, Int layer_count, Int kt) {
  const Int lines = with_page_heading ? (layer_count - kt) + 14 : lines_before;
  return lines + (layer_count - kt) + 11;
}

bool flux_page_full(Int lines) { return lines > PAGE_LINES; }

std::string flux_rates_file_name(Int jw) { return "kflux_jw" + name_number(jw) + ".opt"; }

std::vector<std::string> flux_rates_heading(const Model& model, Int jw) {
  const auto& names = model.namesc;
  std::vector<io::Item> columns;
  for (Int j = 1; j <= model.main.KINETIC_FLUX_ACTIVE_COUNT(jw); ++j) {
    columns.emplace_back(names.KINETIC_FLUX_SHORT_NAME(names.KINETIC_FLUX_ACTIVE_LIST(j, jw)));
  }
  static const io::Format heading("('JDAY,  ELTM,',1000(A,','))");
  return {heading.record(columns)};
}

void write_kinetic_flux_output(Model& model, Int jw) {
  const auto& main = model.main;
  const auto& names = model.namesc;
  auto& kinetic = model.kinetic;

  model.prec.SNAPSHOT_CELL_TEXT.fill(Text<10>());
  io::TextFile& table = model.units.text(main.FLUX_OUTPUT_UNIT(jw));
  Int lines = 0;
  const Int active = main.KINETIC_FLUX_ACTIVE_COUNT(jw);
  for (Int n = 1; n <= active; ++n) write_flux_table(model, table, jw, names.KINETIC_FLUX_ACTIVE_LIST(n, jw), lines);

  std::vector<io::Item> items = {model.global.JDAY, main.FLUX_ACCUMULATION_TIME(jw) / SECONDS_PER_DAY};
  for (Int n = 1; n <= active; ++n) items.emplace_back(kinetic.KINETIC_FLUX_WATER_BODY_SUM(jw, names.KINETIC_FLUX_ACTIVE_LIST(n, jw)));
  static const io::Format csv_row("(F10.3,',',F8.3,',',1000(E12.4,','))");
  csv_row.write(model.units.text(main.FLUX_CSV_OUTPUT_UNIT(jw)), items);

  clear_interval(model, jw);
}

}  // namespace q5
