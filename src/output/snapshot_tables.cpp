/*
 * Writes the snapshot tables of one water body as fixed-width text. OUTPUT settles the range of
 * list positions shown as columns, then runs the surface, hydrodynamic and, with constituents on,
 * quality tables in that order. The tables share the text grid SNAPSHOT_CELL_TEXT, indexed by
 * layer and list position: a fill step formats numbers into it and a write step prints it row by
 * row. Fills touch only the layers a segment has, so the blanks below its bottom depend on the
 * grid having been cleared beforehand. The profile tables also pass along one SnapshotPage, which
 * decides when a page heading is due.
 */
#include "output/snapshot_tables.hpp"

#include <cmath>
#include <vector>

#include "io/format.hpp"
#include "output/output_files.hpp"

namespace q5 {

namespace {

constexpr const char* kHydroLabel = "    Julian day = ";
constexpr const char* kQualityLabel = "    Julian Date ";
constexpr Int kFirstStepScaledQuantity = 7;  // quantities 7..15 are shown times the step

// The list positions f..n of water body jw.
struct Columns {
  // The defaults describe an empty range, so a loop from first to last does nothing until both are
  // set.
  Int first = 1;
  Int last = 0;
};

// Splits JDAY into whole days and hours: 64.75 prints as 64 days and 0.75 * 24 = 18.00. The word
// "hours" is not in the format, so the title passed in has to begin with it.
void write_date_line(Model& model, io::TextFile& file, const char* label, const std::string& title) {
  const auto& gdayc = model.gdayc;
  const Real jday = model.global.JDAY;
  static const io::Format date_line("(/,1X,3(A,1X,I0),A,F0.2,A,/)");
  date_line.write(file, {gdayc.GDAY, gdayc.DAY_OF_MONTH, ",", gdayc.CALENDAR_YEAR, label,
                         static_cast<Int>(std::trunc(jday)), " days ", (jday - std::trunc(jday)) * 24.0, title});
}

// One profile table from the cells (KT..kmax, f..n) of SNAPSHOT_CELL_TEXT.
void write_profile_table(Model& model, io::TextFile& file, Int jw, const Columns& columns, const char* label,
                         const std::string& title, SnapshotPage& page) {
  const auto& geomc = model.geomc;
  const auto& main = model.main;
  const auto& cells = model.prec.SNAPSHOT_CELL_TEXT;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  // Counting comes before the date line because it may first write the page heading that this
  // table belongs under.
  count_snapshot_table(model, file, kt, page);
  write_date_line(model, file, label, title);

  // "Layer  Depth" is 12 characters wide, the same as I4 plus F8.2 in the rows, and both formats
  // begin with 1X. That keeps the segment numbers above their 10-character cells.
  std::vector<io::Item> header = {"Layer  Depth"};
  for (Int p = columns.first; p <= columns.last; ++p) header.emplace_back(main.SNAPSHOT_SEGMENTS(p, jw));
  static const io::Format header_format("(1X,A,1000I10)");
  header_format.write(file, header);

  // One depth column serves all segments of the table, taken at the downstream segment of the
  // water body's first branch.
  const Int depth_segment = geomc.DS(geomc.WATER_BODY_FIRST_BRANCH(jw));
  static const io::Format row_format("(1X,I4,F8.2,1000A10)");
  // Rows run to the deepest layer of the listing, so shallower segments print whatever the grid
  // holds below their own bottom; it must be blank there.
  for (Int k = kt; k <= main.SNAPSHOT_MAX_BOTTOM_LAYER(jw); ++k) {
    std::vector<io::Item> row = {k, geomc.DEPTH_TO_LAYER_CENTRE(k, depth_segment)};
    for (Int p = columns.first; p <= columns.last; ++p) row.emplace_back(cells(k, p));
    row_format.write(file, row);
  }
}

// Fills the cells KT..KB(s) of every shown column with value(k, s).
template <class Value>
void fill_cells(Model& model, Int jw, const Columns& columns, const io::Format& descriptor, Value&& value) {
  // Cells outside KT..KB(s) are left as they were. Successive tables of one call fill the same
  // cells, so the earlier clearing of the grid still holds for them.
  const auto& geomc = model.geomc;
  auto& cells = model.prec.SNAPSHOT_CELL_TEXT;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  for (Int p = columns.first; p <= columns.last; ++p) {
    const Int s = model.main.SNAPSHOT_SEGMENTS(p, jw);
    for (Int k = kt; k <= geomc.KB(s); ++k) cells(k, p) = Text<10>(descriptor.record({value(k, s)}));
  }
}

// The first branch, from branch 1 up, whose range with its boundary segments
// holds segment s.
Int branch_of_segment(Model& model, Int s) {
  // Each range is widened by one segment at both ends: US = 2 and DS = 10 accept segments 1 to 11.
  // Where widened ranges overlap, the lower branch number wins.
  const auto& geomc = model.geomc;
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    if (geomc.US(jb) - 1 <= s && s <= geomc.DS(jb) + 1) {
      return jb;
    }
  }
  // Zero means that no branch holds the segment; the caller then uses a slope cosine of 1.
  return 0;
}

void write_surface_tables(Model& model, io::TextFile& file, Int jw, const Columns& columns) {
  // Uses row 1 of the shared grid as a scratch line: each quantity overwrites it and is printed
  // before the next one is filled. These tables take no page state, so their lines do not enter
  // the page count.
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& main = model.main;
  auto& cells = model.prec.SNAPSHOT_CELL_TEXT;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  for (Int p = 1; p <= cells.extent(2); ++p) cells(1, p) = Text<10>();

  std::vector<io::Item> segments;
  for (Int p = columns.first; p <= columns.last; ++p) segments.emplace_back(main.SNAPSHOT_SEGMENTS(p, jw));
  auto surface_cells = [&]() {
    std::vector<io::Item> row;
    for (Int p = columns.first; p <= columns.last; ++p) row.emplace_back(cells(1, p));
    return row;
  };
  auto fill_surface = [&](const io::Format& descriptor, auto&& value) {
    for (Int p = columns.first; p <= columns.last; ++p) {
      cells(1, p) = Text<10>(descriptor.record({value(main.SNAPSHOT_SEGMENTS(p, jw))}));
    }
  };
  static const io::Format f10_3("(F10.3)");
  static const io::Format f10_4("(F10.4)");
  static const io::Format numbered_title("(/,A,/,/,2X,1000I10)");
  static const io::Format numbered_values("(2X,1000A10,/)");

  // Z is measured downwards from the top of layer KT and is scaled by the branch's slope cosine
  // before it is subtracted. A top at 100.0 with Z = 0.25 and cosine 1 gives 99.750.
  fill_surface(f10_3, [&](Int s) {
    const Int jb = branch_of_segment(model, s);
    const Real cosine = jb >= 1 ? geomc.BRANCH_SLOPE_COSINE(jb) : 1.0;
    return geomc.LAYER_TOP_ELEVATION(kt, s) - geomc.Z(s) * cosine;
  });
  std::vector<io::Item> title_and_segments = {"          Water Surface, m"};
  title_and_segments.insert(title_and_segments.end(), segments.begin(), segments.end());
  numbered_title.write(file, title_and_segments);
  numbered_values.write(file, surface_cells());

  fill_surface(f10_4, [&](Int s) { return geomc.Z(s); });
  // Only the title item is replaced; the segment numbers behind it are reused from the previous
  // table.
  title_and_segments[0] = io::Item("          Water Surface Deviation (positive downwards), m");
  numbered_title.write(file, title_and_segments);
  numbered_values.write(file, surface_cells());

  if (model.logicc.ICE_CALCULATION_ON(jw)) {
    fill_surface(f10_3, [&](Int s) { return model.surfhe.ICETH(s); });
    std::vector<io::Item> row = {"          Ice Thickness, m"};
    for (const auto& cell : surface_cells()) row.push_back(cell);
    static const io::Format ice("(/,A,/,/,3X,1000A10)");
    ice.write(file, row);
  }
  if (g.CONSTITUENTS_ON) {
    // The factor 86400 turns a rate per second into one per day. The row is filled whether or not
    // dissolved oxygen is on, but printed only when it is.
    fill_surface(f10_3, [&](Int s) { return model.kinetic.SOD_RATE(s) * 86400.0; });
    if (model.logicc.DISSOLVED_OXYGEN_ON) {
      std::vector<io::Item> row = {"          Sediment Oxygen Demand, g/m^2/day"};
      for (const auto& cell : surface_cells()) row.push_back(cell);
      static const io::Format sod("(/,A,/,/,3X,1000A10,/)");
      sod.write(file, row);
    }
  }
  // Clears the whole grid, not just row 1. The grid has no water body index, so text from another
  // water body or an earlier call could otherwise show below the bottom of a segment in the
  // profile tables.
  cells.fill(Text<10>());
}

// Whether a parenthesised edit descriptor such as "(I8)" writes integers.
bool integer_descriptor(std::string_view text) {
  // The first character that is not an opening parenthesis, blank or digit decides: "(I8)" gives
  // true and "(F10.0)" false. A leading item such as 1X also gives false, because X is met first.
  for (const char c : text) {
    if (c == '(' || c == ' ' || (c >= '0' && c <= '9')) continue;
    return c == 'I' || c == 'i';
  }
  // Reached when the text is empty or holds nothing but skipped characters; the caller then writes
  // a real number.
  return false;
}

void write_hydrodynamic_tables(Model& model, io::TextFile& file, Int jw, const Columns& columns,
                               SnapshotPage& page) {
  const auto& g = model.global;
  const auto& names = model.namesc;
  const auto& prec = model.prec;
  const auto& fields = model.main.HYDRO_OUTPUT_FIELDS;
  for (Int h = 1; h <= g.HYDRO_OUTPUT_COUNT; ++h) {
    if (!model.logicc.HYDRO_OUTPUT_ON(h, jw)) continue;
    auto& cells = model.prec.SNAPSHOT_CELL_TEXT;
    if (h == 1) {
      // The count of limiting steps, shown whole: as an integer under an
      // integer descriptor, as a whole real number under any other (the
      // description file may give, say, F10.0).
      const io::Format descriptor(prec.HYDRO_OUTPUT_FORMATS(h).view());
      const bool integer = integer_descriptor(prec.HYDRO_OUTPUT_FORMATS(h).view());
      for (Int p = columns.first; p <= columns.last; ++p) {
        const Int s = model.main.SNAPSHOT_SEGMENTS(p, jw);
        for (Int k = model.geomc.WATER_BODY_SURFACE_LAYER(jw); k <= model.geomc.KB(s); ++k) {
          // Truncation drops the fraction without rounding, so 12.9 is shown as 12 under either
          // kind of descriptor.
          const Real whole = std::trunc(fields(k, s, h));
          cells(k, p) = Text<10>(integer ? descriptor.record({static_cast<Int>(whole)}) : descriptor.record({whole}));
        }
      }
    } else {
      // Quantities 2 to 6 use their own multiplier. From 7 on the step length DLT takes its place,
      // so a stored 0.5 with DLT = 100 is shown as 50, and the configured multiplier has no
      // effect.
      const Real factor = h < kFirstStepScaledQuantity ? names.HYDRO_OUTPUT_MULTIPLIERS(h) : g.DLT;
      fill_cells(model, jw, columns, io::Format(prec.HYDRO_OUTPUT_FORMATS(h).trimmed()),
                 [&](Int k, Int s) { return fields(k, s, h) * factor; });
    }
    write_profile_table(model, file, jw, columns, kHydroLabel, " hours   " + names.HYDRO_OUTPUT_NAMES(h).str(),
                        page);
  }
}

void write_quality_tables(Model& model, io::TextFile& file, Int jw, const Columns& columns, SnapshotPage& page) {
  const auto& g = model.global;
  const auto& names = model.namesc;
  const auto& prec = model.prec;
  const auto& logicc = model.logicc;
  const auto& kinetic = model.kinetic;
  const auto& C2 = kinetic.CONCENTRATION_NONNEGATIVE;

  // The loop runs over the active list, and c is the constituent number found there. The switches,
  // formats, multipliers and names are indexed by c, not by the list position j.
  for (Int j = 1; j <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++j) {
    const Int c = kinetic.ACTIVE_CONSTITUENT_LIST(j);
    if (!logicc.CONSTITUENT_OUTPUT_ON(c, jw)) continue;
    const Real multiplier = names.CONSTITUENT_OUTPUT_MULTIPLIERS(c);
    fill_cells(model, jw, columns, io::Format(prec.CONSTITUENT_OUTPUT_FORMATS(c).trimmed()),
               [&](Int k, Int s) { return C2(k, s, c) * multiplier; });
    write_profile_table(model, file, jw, columns, kQualityLabel, " hours   " + names.CONSTITUENT_NAMES(c).str(), page);
  }
  // Derived constituents have no active list here; each number is tested against its output switch
  // for this water body.
  for (Int d = 1; d <= g.DERIVED_CONSTITUENT_COUNT; ++d) {
    if (!logicc.DERIVED_OUTPUT_ON(d, jw)) continue;
    const Real multiplier = names.DERIVED_OUTPUT_MULTIPLIERS(d);
    fill_cells(model, jw, columns, io::Format(prec.DERIVED_OUTPUT_FORMATS(d).trimmed()),
               [&](Int k, Int s) { return kinetic.DERIVED_CONSTITUENT_VALUES(k, s, d) * multiplier; });
    write_profile_table(model, file, jw, columns, kQualityLabel,
                        " hours    " + names.DERIVED_CONSTITUENT_NAMES(d).str(), page);
  }

  static const io::Format f10_2("(F10.2)");
  // Shared path for quantities printed as stored, with two decimals and no multiplier.
  auto cell_table = [&](const Span<Real, 2>& values, const char* title) {
    fill_cells(model, jw, columns, f10_2, [&](Int k, Int s) { return values(k, s); });
    write_profile_table(model, file, jw, columns, kQualityLabel, title, page);
  };
  if (logicc.SEDIMENT_OUTPUT_ON(jw)) {
    cell_table(kinetic.FIRST_ORDER_SEDIMENT, " hours     Organic sediments, g/m^3");
    cell_table(kinetic.FIRST_ORDER_SEDIMENT_P, " hours     Organic phosphorus sediments, g/m^3");
    cell_table(kinetic.FIRST_ORDER_SEDIMENT_N, " hours     Organic nitrogen sediments, g/m^3");
    cell_table(kinetic.FIRST_ORDER_SEDIMENT_C, " hours     Organic carbon sediments, g/m^3");
  }
  if (logicc.LABILE_BIOMASS_OUTPUT_ON(jw)) {
    cell_table(kinetic.LABILE_STANDING_BIOMASS, " hours     Tree Organic Matter-Labile, g/m^3");
  }
  if (logicc.REFRACTORY_BIOMASS_OUTPUT_ON(jw)) {
    cell_table(kinetic.REFRACTORY_STANDING_BIOMASS, " hours     Tree Organic Matter-Refactory, g/m^3");
  }
  // The epiphyton and macrophyte switches take the water body as first index, whereas the
  // constituent switches take it as second.
  for (Int e = 1; e <= g.EPIPHYTON_GROUP_COUNT; ++e) {
    if (!logicc.EPIPHYTON_OUTPUT_ON(jw, e)) continue;
    fill_cells(model, jw, columns, f10_2, [&](Int k, Int s) { return kinetic.EPIPHYTON_AREAL_BIOMASS(k, s, e); });
    write_profile_table(model, file, jw, columns, kQualityLabel, " hours     Epiphyton, g/m^2", page);
  }
  for (Int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!model.macrophytec.MACROPHYTE_OUTPUT_ON(jw, m)) continue;
    // Clears the grid for each group, so nothing left in it can appear below the bottom of a
    // segment in this table.
    model.prec.SNAPSHOT_CELL_TEXT.fill(Text<10>());
    const auto& concentration = model.macrophytec.MACROPHYTE_CONCENTRATION;
    fill_cells(model, jw, columns, f10_2, [&](Int k, Int s) { return concentration(k, s, m); });
    // The macrophyte table's date line carries the group number.
    const Int kt = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
    // From here to the end of the rows the steps of write_profile_table are repeated, because the
    // group number sits between two pieces of the title. A change to the layout or the page count
    // there has to be made here too.
    count_snapshot_table(model, file, kt, page);
    const auto& gdayc = model.gdayc;
    const Real jday = g.JDAY;
    static const io::Format date_line("(/,1X,3(A,1X,I0),A,F0.2,A,I0,A,/)");
    date_line.write(file, {gdayc.GDAY, gdayc.DAY_OF_MONTH, ",", gdayc.CALENDAR_YEAR, kQualityLabel,
                           static_cast<Int>(std::trunc(jday)), " days ", (jday - std::trunc(jday)) * 24.0,
                           " hours     Macrophyte Group #", m, " g/m^3"});
    std::vector<io::Item> header = {"Layer  Depth"};
    for (Int p = columns.first; p <= columns.last; ++p) header.emplace_back(model.main.SNAPSHOT_SEGMENTS(p, jw));
    static const io::Format header_format("(1X,A,1000I10)");
    header_format.write(file, header);
    const Int depth_segment = model.geomc.DS(model.geomc.WATER_BODY_FIRST_BRANCH(jw));
    static const io::Format row_format("(1X,I4,F8.2,1000A10)");
    for (Int k = kt; k <= model.main.SNAPSHOT_MAX_BOTTOM_LAYER(jw); ++k) {
      std::vector<io::Item> row = {k, model.geomc.DEPTH_TO_LAYER_CENTRE(k, depth_segment)};
      for (Int p = columns.first; p <= columns.last; ++p) row.emplace_back(model.prec.SNAPSHOT_CELL_TEXT(k, p));
      row_format.write(file, row);
    }
    // The tables for single segments follow their group's own table and go on counting lines in
    // the same page state.
    for (Int p = columns.first; p <= columns.last; ++p) {
      write_macrophyte_tables(model, file, jw, m, model.main.SNAPSHOT_SEGMENTS(p, jw), page);
    }
  }
  // Called without a switch test at this point, and given only the first position rather than the
  // whole column range.
  write_limiting_factor_tables(model, file, jw, columns.first, page);
}

}  // namespace

// Walks the list while tracking the branch b of the current position, and moves f past each
// first-branch position that lies upstream of the current upstream segment CUS. With CUS = 5 and
// the list 2, 4, 6, 8 the result is 3. The last position is never tested, so f stays at or below n
// when the list has two or more entries.
Int snapshot_first_position(const Model& model, Int jw) {
  const auto& geomc = model.geomc;
  const auto& segments = model.main.SNAPSHOT_SEGMENTS;
  const Int n = model.logicc.SNAPSHOT_SEGMENT_COUNT(jw);
  Int first = 1;
  // With one entry or none the answer is 1; for an empty list the caller's range 1..0 then holds
  // no columns.
  if (n < 2) return first;
  const Int first_branch = geomc.WATER_BODY_FIRST_BRANCH(jw);
  Int b = first_branch;
  for (Int p = 1; p <= n - 1; ++p) {
    if (segments(p, jw) < geomc.CUS(b) && b == first_branch) first = p + 1;
    // Looks ahead to the next position, so b is already right when the loop reaches it. Once b has
    // left the first branch, f no longer changes.
    if (segments(p + 1, jw) > geomc.DS(b)) b = b + 1;
    // A list that runs beyond the water body's last branch has no further
    // inactive first-branch positions to find.
    if (b > geomc.WATER_BODY_LAST_BRANCH(jw)) break;
  }
  return first;
}

// Adds a table's estimated lines and decides whether the next table, not this one, starts a page.
// With 10 rows the first table brings the count to 24 + 21 = 45, the second to 66 and the third to
// 87, so the fourth table gets a new heading. The estimate uses LAYER_COUNT - KT, not the number
// of rows printed.
void count_snapshot_table(Model& model, io::TextFile& file, Int kt, SnapshotPage& page) {
  const Int rows = model.global.LAYER_COUNT - kt;
  if (page.new_page) {
    const auto& TITLE_LINES = model.global.TITLE_LINES;
    std::vector<io::Item> titles;
    for (Int line = 1; line <= 11; ++line) titles.emplace_back(TITLE_LINES(line));
    static const io::Format heading("('1',11(A,/,1X))");
    // The leading 1 is the Fortran carriage-control character for a new page.
    heading.write(file, titles);
    page.line_count = rows + 14;
  }
  page.line_count += rows + 11;
  page.new_page = page.line_count > 72;
}

// With p = 0.42, n = 0.31, c_or_s = 0.90 and l = 0.31 the text is "  0.3100 N", since n is tested
// before l. Eight characters of number and two of letter fill the ten of the cell.
bool limiting_factor_text(Real p, Real n, Real c_or_s, Real l, char third_letter, Text<10>& text) {
  // A comparison with a value that is not a number is false, so y is returned. Such a value in p,
  // n or c_or_s is therefore passed over, while one in l is carried through to v.
  auto smaller = [](Real x, Real y) { return x < y ? x : y; };
  const Real v = smaller(p, smaller(n, smaller(c_or_s, l)));
  const char* letter = nullptr;
  Real chosen = v;
  const char third[3] = {' ', third_letter, '\0'};
  if (p == v) {
    letter = " P";
  } else if (n == v) {
    letter = " N";
  } else if (c_or_s == v) {
    letter = third;
  } else if (l == v) {
    letter = " L";
  } else {
    // No factor equals v when v is not a number; text is then left unchanged.
    return false;
  }
  static const io::Format f8_4("(F8.4)");
  text = Text<10>(f8_4.record({chosen}) + letter);
  return true;
}

void OUTPUT(Model& model, Int jw) {
  auto& main = model.main;
  io::TextFile& file = model.units.text(main.SNAPSHOT_OUTPUT_UNIT(jw));
  Columns columns;
  columns.first = snapshot_first_position(model, jw);
  columns.last = model.logicc.SNAPSHOT_SEGMENT_COUNT(jw);
  // Stored before any table is written, so the position is already current in the model while the
  // tables are produced.
  main.SNAPSHOT_FIRST_ACTIVE_POSITION(jw) = columns.first;

  // The page state lives for one call only, which is why the first profile table counted always
  // gets a heading.
  SnapshotPage page;
  // Has to run first, because it leaves the grid blank for the profile tables that follow.
  write_surface_tables(model, file, jw, columns);
  write_hydrodynamic_tables(model, file, jw, columns, page);
  if (model.global.CONSTITUENTS_ON) write_quality_tables(model, file, jw, columns, page);
}

}  // namespace q5
