/*
 * Creates, heads, continues, flushes and closes the text files of the fish-habitat component, and
 * writes their records. habitat_files builds the one list of files with their units, names and
 * line counts; creating, reopening, flushing and closing all walk it, while the record writers
 * address the units directly. It also assigns the branch units, so create_habitat_files or
 * reopen_habitat_files must run before any record is written. A restart passes headers by counting
 * lines, so the counts in the list must match what the header writers put out.
 */
#include "fish/habitat_files.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "io/format.hpp"
#include "io/free_form.hpp"
#include "io/input_error.hpp"
#include "io/number_field.hpp"
#include "io/record_scan.hpp"
#include "io/units.hpp"
#include "output/continued_file_scans.hpp"
#include "output/output_files.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Must equal the repeat count 80 in the title formats of write_header, since a title with more
// segments goes on to a further line.
constexpr Int SEGMENT_NUMBERS_PER_TITLE_LINE = 80;
// Must equal the repeat count 1000 in the formats of the sediment header and the sediment record.
constexpr Int SEDIMENT_VALUES_PER_LINE = 1000;
// The form in which each record writes JDAY; a restart rounds its own day the same way before
// comparing.
constexpr const char* kDayDescriptor = "F10.3";

// Rounds up: with 80 per line, 80 items take 1 line and 81 take 2. No items still take one line,
// because the fixed text of the format is written anyway.
Int lines_for(Int items, Int per_line) { return items <= 0 ? 1 : (items + per_line - 1) / per_line; }

// Chooses the header that write_header gives the file.
enum class HabitatFileKind { summary, water_body, branch, surface, column, sediment };

// One file: what it holds (`number`: the water body or branch), its unit and
// name, and the lines of its header and of one record.
struct HabitatFile {
  HabitatFileKind kind;
  // 0 for the files that belong to no single water body or branch.
  Int number;
  int unit;
  std::string name;
  // A restart passes exactly this many lines before it looks for records.
  Int header_lines;
  // Above 1 only for a sediment file whose values overflow one line.
  Int record_lines;
};

// The segments of the sediment file, in its order: every water body, its
// branches, US..DS.
std::vector<Int> sediment_file_segments(const Model& model) {
  // The header, the records and the line count of the sediment file all use this order, which
  // keeps each value under its segment number.
  const auto& geo = model.geomc;
  std::vector<Int> segments;
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geo.US(jb); i <= geo.DS(jb); ++i) segments.push_back(i);
    }
  }
  return segments;
}

// Every file of the component that exists for this run, in the order of the
// records of one call; assigns the branch units on the way.
std::vector<HabitatFile> habitat_files(Model& model) {
  // Runs again at every flush and at closing, and gives the same list and units as long as the
  // counts and switches stay unchanged. The description must have been read first, as the names
  // and the species count come from it.
  auto& h = model.habitat_work;
  const auto& geo = model.geomc;
  // Five fixed lines besides the species: title, second line, caption, blank line and column
  // names. Three species make 8 lines.
  const Int volume_header = h.HABITAT_SPECIES_COUNT + 5;
  std::vector<HabitatFile> files;
  using enum HabitatFileKind;
  files.push_back({summary, 0, HABITAT_SUMMARY_UNIT, std::string(h.HABITAT_SUMMARY_FILE_NAME.trimmed()), volume_header, 1});
  int branch_unit = HABITAT_BRANCH_UNIT_FIRST;
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    files.push_back({water_body, jw, HABITAT_WATER_BODY_UNIT_BASE + jw, "fish_habitat_wb" + name_number(jw) + ".opt", volume_header, 1});
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      // Units are handed out in the order of this walk, not computed from jb, so the record writer
      // looks them up in this array.
      h.HABITAT_BRANCH_UNITS(jb) = branch_unit;
      files.push_back({branch, jb, branch_unit++, "fish_habitat_br" + name_number(jb) + ".opt", volume_header, 1});
    }
  }
  // The files after this point exist only with dissolved oxygen simulated; FISHHABITAT calls
  // write_habitat_quality_records under the same condition.
  if (!model.logicc.DISSOLVED_OXYGEN_ON) return files;
  // The title lines, which wrap with the number of segments, plus one line of column names.
  const Int quality_header = lines_for(h.HABITAT_WQ_SEGMENT_COUNT, SEGMENT_NUMBERS_PER_TITLE_LINE) + 1;
  files.push_back({surface, 0, HABITAT_SURFACE_UNIT, std::string(h.HABITAT_SURFACE_FILE_NAME.trimmed()), quality_header, 1});
  files.push_back({column, 0, HABITAT_WQ_UNIT, std::string(h.HABITAT_WQ_FILE_NAME.trimmed()), quality_header, 1});
  if (h.HABITAT_SEDIMENT_FILE_ON) {
    const Int lines = lines_for(static_cast<Int>(sediment_file_segments(model).size()), SEDIMENT_VALUES_PER_LINE);
    // Header and record wrap at the same count, so one number serves for both: 1500 segments give
    // 2 lines each.
    files.push_back({sediment, 0, HABITAT_SEDIMENT_UNIT, std::string(h.HABITAT_SEDIMENT_FILE_NAME.trimmed()), lines, lines});
  }
  return files;
}

// The column names C1-C7 of the water-quality files.
std::vector<std::string> quality_column_names(const Model& model) {
  const auto& g = model.global;
  const auto& names = model.namesc;
  // The order must agree with kWrittenOrder in write_habitat_quality_records. The extinction comes
  // last so that the whole-column file can leave it off.
  return {std::string(names.CONSTITUENT_CONTROL_NAME(g.PO4_CONSTITUENT_INDEX).trimmed()),
          std::string(names.CONSTITUENT_CONTROL_NAME(g.NH4_CONSTITUENT_INDEX).trimmed()),
          std::string(names.CONSTITUENT_CONTROL_NAME(g.NO3_CONSTITUENT_INDEX).trimmed()),
          std::string(names.CONSTITUENT_CONTROL_NAME(g.DO_CONSTITUENT_INDEX).trimmed()),
          std::string(names.DERIVED_CONSTITUENT_LABELS(12).trimmed()),
          std::string(names.DERIVED_CONSTITUENT_LABELS(14).trimmed()),
          "Gamma(m-1)"};
}

// The header of a volume file; `second_line` is empty for the whole-model file.
void write_volume_header(const Model& model, io::TextFile& file, std::span<const io::Item> second_line) {
  // A line added or dropped here must also change volume_header in habitat_files, or a restart
  // would begin its search at the wrong line.
  const auto& h = model.habitat_work;
  static const io::Format species_line("(A,',',T25,F8.2,',',F8.2,',',F8.2)");
  io::write_free_form(file, {"Fish habitat analysis: ORVANTA model results"});
  // With no items this still gives a blank line, so the header has the same length in every volume
  // file.
  io::write_free_form(file, second_line);
  io::write_free_form(file, {"Species, Temperature minimum, Temperature maximum, Dissolved oxygen minimum"});
  for (Int js = 1; js <= h.HABITAT_SPECIES_COUNT; ++js) {
    species_line.write(file, {h.HABITAT_SPECIES_NAME(js).trimmed(), h.HABITAT_TEMPERATURE_MINIMUM(js),
                              h.HABITAT_TEMPERATURE_MAXIMUM(js), h.HABITAT_DO_MINIMUM(js)});
  }
  io::write_free_form(file, {});
  std::string columns = "JDAY,";
  for (Int js = 1; js <= h.HABITAT_SPECIES_COUNT; ++js) {
    const std::string_view name = h.HABITAT_SPECIES_NAME(js).trimmed();
    // Two columns per species, matching the pair of values in write_volume_record: BASS gives
    // "%VOL-BASS,HAB-VOL(m3)-BASS,".
    columns.append("%VOL-").append(name).append(",HAB-VOL(m3)-").append(name).append(",");
  }
  file.write_line(columns);
}

// The title lines and the column line of a water-quality file: `title` is the
// format of the title, ending in the repeated group of segment numbers;
// `names` the column names of each segment.
void write_quality_header(const Model& model, io::TextFile& file, const io::Format& title,
                          std::vector<io::Item> title_items, std::span<const std::string> names) {
  const auto& h = model.habitat_work;
  // The segment numbers follow whatever the caller put first, which for the surface file is the
  // layer count its title begins with.
  for (Int n = 1; n <= h.HABITAT_WQ_SEGMENT_COUNT; ++n) title_items.emplace_back(h.HABITAT_WQ_SEGMENTS(n));
  title.write(file, title_items);
  // The large repeat count keeps all names on one line, as the header count expects. Segment 12
  // with PO4 gives "PO4- 12,".
  static const io::Format columns("('JDAY,',100000(A,'-',I3,','))");
  std::vector<io::Item> items;
  for (Int n = 1; n <= h.HABITAT_WQ_SEGMENT_COUNT; ++n) {
    for (const auto& name : names) {
      items.emplace_back(name);
      items.emplace_back(h.HABITAT_WQ_SEGMENTS(n));
    }
  }
  file.write_line(columns.record(items));
}

void write_sediment_header(const Model& model, io::TextFile& file) {
  static const io::Format header("('JDAY,',1000(I3,','))");
  std::vector<io::Item> items;
  for (const Int i : sediment_file_segments(model)) items.emplace_back(i);
  header.write(file, items);
}

void write_header(Model& model, const HabitatFile& f) {
  // The unit must already be open; create_habitat_files opens it just before.
  io::TextFile& file = model.units.text(f.unit);
  static const io::Format wq_title("('Volume weighted WQ parameters at segments:',80(1X,I4))");
  static const io::Format surface_title(
      "('Surface (upper',I4,' model layers) Volume weighted WQ parameters at segments:',80(1X,I4))");
  switch (f.kind) {
    case HabitatFileKind::summary:
      write_volume_header(model, file, {});
      return;
    case HabitatFileKind::water_body:
      write_volume_header(model, file, std::vector<io::Item>{"FOR WATERBODY:", f.number});
      return;
    case HabitatFileKind::branch:
      write_volume_header(model, file, std::vector<io::Item>{"FOR BRANCH:", f.number});
      return;
    case HabitatFileKind::surface:
      write_quality_header(model, file, surface_title, {model.habitat_work.HABITAT_SURFACE_LAYER_COUNT},
                           quality_column_names(model));
      return;
    case HabitatFileKind::column: {
      // Held in a local because the span below only refers to the names and does not own them.
      const auto names = quality_column_names(model);
      write_quality_header(model, file, wq_title, {}, std::span(names).first(HABITAT_COLUMN_MEAN_COUNT));
      return;
    }
    case HabitatFileKind::sediment:
      write_sediment_header(model, file);
      return;
  }
}

// Passes the header of a continued file and positions it at its first record
// dated at or after `day` (a day as the records write it).
void position_continued_file(const HabitatFile& f, io::TextFile& file, Real day) {
  // The file was opened at its end, so the search has to go back to the start.
  file.rewind();
  std::string line;
  for (Int n = 0; n < f.header_lines; ++n) {
    if (!file.read_line(line)) {
      InputErrorInfo info;
      info.file = f.name;
      // The line that could not be read, one past the last line present.
      info.line = file.line_number() + 1;
      info.place = "the header written by the earlier run";
      info.expected = "a header of " + std::to_string(f.header_lines) + " lines";
      info.found = "the end of the file after " + std::to_string(file.line_number()) + " lines";
      throw InputError(info);
    }
  }
  // The ten columns that F10.3 fills at the start of every record.
  static const io::DayField day_field = io::DayField::columns(1, 10);
  while (file.read_line(line)) {
    if (io::record_day(file, line, day_field) >= day) {
      // Steps back over the line just read, so that the next record takes its place. With records
      // for days 49, 50 and 51 and a restart at day 50, the file is left standing before day 50.
      // If no record is late enough, the loop ends at the end of the file and new records are
      // appended.
      file.backspace();
      return;
    }
    // Passes the other lines of a wrapped record, since the day stands only in its first line.
    // Counting starts at 1 because that line has been read already.
    for (Int n = 1; n < f.record_lines && file.read_line(line); ++n) {
    }
  }
}

// One record of a volume file: JDAY, then per species the percentage and
// the habitat volume (m3).
void write_volume_record(Model& model, int unit, Real jday, Int species, auto&& fraction, auto&& volume) {
  // `fraction` and `volume` are callables taking the species number, so one writer serves the
  // whole-model, water-body and branch arrays.
  static const io::Format record("(F10.3,',',100000(F8.2,',',E12.4,','))");
  std::vector<io::Item> items{jday};
  for (Int js = 1; js <= species; ++js) {
    // Fractions are held as shares of 1 and written as percentages: 0.25 appears as 25.00.
    items.emplace_back(fraction(js) * 100.0);
    items.emplace_back(volume(js));
  }
  record.write(model.units.text(unit), items);
}

}  // namespace

void create_habitat_files(Model& model) {
  // HABITAT_SEDIMENT_FILE_ON must be settled before this call, as set_up_habitat does, because it
  // decides whether the sediment file is in the list.
  const auto files = habitat_files(model);
  for (const auto& f : files) {
    open_output_file(model, f.unit, f.name);
    write_header(model, f);
  }
}

// The day is rounded as the records are. At JDAY 50.0004 the earlier record reads 50.000; compared
// with the unrounded day it would count as older and stay, and the day would appear twice.
void reopen_habitat_files(Model& model) {
  // The day of the record that the continuing run writes first, as written.
  const Real day = day_as_written(model.global.JDAY, kDayDescriptor);
  for (const auto& f : habitat_files(model)) {
    io::TextFile& file = model.units.open_text(f.unit, f.name, io::Status::Old, io::Position::Append);
    position_continued_file(f, file, day);
  }
}

void write_habitat_volume_records(Model& model) {
  const auto& h = model.habitat_work;
  const auto& geo = model.geomc;
  const Real jday = model.global.JDAY;
  const Int species = h.HABITAT_SPECIES_COUNT;
  write_volume_record(model, HABITAT_SUMMARY_UNIT, jday, species, [&](Int js) { return h.HABITAT_FRACTION(js); },
                      [&](Int js) { return h.HABITAT_VOLUME(js); });
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    write_volume_record(model, HABITAT_WATER_BODY_UNIT_BASE + jw, jday, species,
                        [&](Int js) { return h.WATER_BODY_HABITAT_FRACTION(jw, js); },
                        [&](Int js) { return h.WATER_BODY_HABITAT_VOLUME(jw, js); });
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      // The unit comes from the array that habitat_files filled when the files were created or
      // reopened.
      write_volume_record(model, h.HABITAT_BRANCH_UNITS(jb), jday, species,
                          [&](Int js) { return h.BRANCH_HABITAT_FRACTION(jb, js); },
                          [&](Int js) { return h.BRANCH_HABITAT_VOLUME(jb, js); });
    }
  }
}

void write_habitat_quality_records(Model& model) {
  const auto& h = model.habitat_work;
  const Real jday = model.global.JDAY;
  // Written in the order of the column names: PO4, NH4, NO3, DO, total
  // phosphorus, chlorophyll a, then the extinction of the surface file.
  static constexpr Int kWrittenOrder[] = {HABITAT_MEAN_PO4, HABITAT_MEAN_NH4, HABITAT_MEAN_NO3, HABITAT_MEAN_DO,
                                          HABITAT_MEAN_TOTAL_PHOSPHORUS, HABITAT_MEAN_CHLOROPHYLL_A,
                                          HABITAT_MEAN_EXTINCTION};
  static const io::Format record("(F10.3,',',100000(F10.4,','))");
  const auto write_means = [&](int unit, const Array<Real, 2>& means, Int columns) {
    std::vector<io::Item> items{jday};
    for (Int n = 1; n <= h.HABITAT_WQ_SEGMENT_COUNT; ++n) {
      // The means are stored under their own index constants, so each column goes through
      // kWrittenOrder to land under its name. A smaller `columns` cuts the list off at its end.
      for (Int c = 0; c < columns; ++c) items.emplace_back(means(n, kWrittenOrder[c]));
    }
    record.write(model.units.text(unit), items);
  };
  write_means(HABITAT_SURFACE_UNIT, h.HABITAT_SURFACE_MEANS, HABITAT_SURFACE_MEAN_COUNT);
  write_means(HABITAT_WQ_UNIT, h.HABITAT_COLUMN_MEANS, HABITAT_COLUMN_MEAN_COUNT);
  if (!h.HABITAT_SEDIMENT_FILE_ON) return;
  static const io::Format sediment("(F10.3,',',1000(E13.4,','))");
  std::vector<io::Item> items{jday};
  // Walks the same segment list as the header, which keeps the columns aligned.
  for (const Int i : sediment_file_segments(model)) items.emplace_back(h.SEGMENT_SEDIMENT_CONTENT(i));
  sediment.write(model.units.text(HABITAT_SEDIMENT_UNIT), items);
}

void flush_habitat_files(Model& model) {
  for (const auto& f : habitat_files(model)) model.units.text(f.unit).flush();
}

// Has to run before release_habitat_arrays, because building the list stores into
// HABITAT_BRANCH_UNITS. Units that are not open are passed over.
void close_habitat_files(Model& model) {
  for (const auto& f : habitat_files(model)) {
    if (model.units.is_open(f.unit)) model.units.close(f.unit);
  }
}

}  // namespace q5
