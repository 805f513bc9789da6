/*
 * Opens, continues and writes the text output of the selective withdrawal. No table of units is
 * kept: opening and writing both count up from SELECTIVE_FIRST_OUTPUT_UNIT under the same skip
 * rules, and each outlet pass returns the next unit, where the volume files begin. A change to the
 * order or the skipping in one pass must therefore be made in the other. At an output occasion the
 * outlet lines come first, then each water body's volumes are summed into the tower state and
 * written from there.
 */
#include "sources_sinks/selective_files.hpp"

#include <cmath>

#include "io/format.hpp"
#include "io/free_form.hpp"
#include "io/record_scan.hpp"
#include "state/model.hpp"
#include "sources_sinks/selective_input.hpp"
#include "sources_sinks/selective_volumes.hpp"

namespace q5 {

namespace {

constexpr Int VOLUMES_PER_LINE = 200;
// The general form writes a volume in fixed form within these bounds.
constexpr Real FIXED_FORM_LEAST = 0.1;
constexpr Real FIXED_FORM_LIMIT = 10000.0;

std::string number_text(Int n) {
  static const io::Format i0("(I0)");
  return i0.record({n});
}

// Each piece 10 characters wide, as the values of the outlet lines.
std::string outlet_columns_heading(Int n) {
  std::string line = "      JDAY";
  for (Int k = 0; k < n; ++k) line += "      T(C)";
  for (Int k = 0; k < n; ++k) line += "   Q(m3/s)";
  for (Int k = 0; k < n; ++k) line += "    ELEVCL";
  return line;
}

// A new run writes the heading; a restarted one continues the file, past
// its first `passed_lines` lines.
void open_output_file(Model& model, Int unit, const std::string& name, const std::vector<std::string>& heading,
                      io::DayField day_field, int passed_lines) {
  auto& units = model.units;
  // A new run replaces a file of the same name, so nothing of an earlier run remains below the
  // heading.
  if (!model.global.RESTART_IN) {
    io::TextFile& file = units.open_text(unit, name, io::Status::Replace);
    for (const auto& line : heading) file.write_line(line);
    return;
  }
  io::TextFile& file = units.open_text(unit, name, io::Status::Unknown, io::Position::Append);
  // An empty file has no lines to pass or search for a day, so it is treated like a new one and
  // the positioning is left out.
  if (io::is_empty(file)) {
    for (const auto& line : heading) file.write_line(line);
    return;
  }
  io::position_at_day(file, passed_lines, day_field, model.global.JDAY);
}

void write_outlet_line(io::TextFile& file, Real jday, Int n, const auto& temperature, const auto& flow,
                       const auto& elevation) {
  // The repeat count of 1000 holds the three values of up to 333 outlets on one line after the
  // day.
  static const io::Format line("(F10.4,1000F10.2)");
  std::vector<io::Item> items;
  items.reserve(static_cast<std::size_t>(1 + 3 * n));
  items.emplace_back(jday);
  // Temperatures, flows and elevations go out as three blocks, not outlet by outlet, in the order
  // of the heading's column groups.
  for (Int k = 1; k <= n; ++k) items.emplace_back(temperature(k));
  for (Int k = 1; k <= n; ++k) items.emplace_back(flow(k));
  for (Int k = 1; k <= n; ++k) items.emplace_back(elevation(k));
  line.write(file, items);
}

// 12 columns, 4 significant digits.
std::string volume_field(Real v) {
  static const io::Format general("(G12.4)");
  static const io::Format exponent("(E12.4)");
  const Real size = std::fabs(v);
  // The size decides, so -5.0 is fixed like 5.0. Zero fails the lower bound and takes the exponent
  // form, as do 0.05 and 10000.0.
  const bool fixed = size >= FIXED_FORM_LEAST && size < FIXED_FORM_LIMIT;
  return (fixed ? general : exponent).record({v});
}

}  // namespace

std::vector<std::string> branch_file_heading(Int jb, Int n) {
  return {io::free_form_line({"Branch:", jb, " # of structures:", n, " outlet temperatures"}),
          outlet_columns_heading(n)};
}

std::vector<std::string> withdrawal_file_heading(Int n) {
  return {io::free_form_line({"Withdrawals: # of withdrawals:", n, " outlet temperatures"}),
          outlet_columns_heading(n)};
}

Int open_selective_outlet_files(Model& model) {
  const auto& g = model.global;
  const auto& BRANCH_OUTLET_COUNT = model.structures.BRANCH_OUTLET_COUNT;
  Int unit = SELECTIVE_FIRST_OUTPUT_UNIT;
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    // A branch without outlets uses up no unit. With 2, 0 and 1 outlets in three branches and some
    // withdrawals, branch 1 gets 1950, branch 3 gets 1951, "wd_out.opt" gets 1952, and 1953 is
    // returned.
    if (BRANCH_OUTLET_COUNT(jb) <= 0) continue;
    open_output_file(model, unit++, "str_br" + number_text(jb) + ".opt", branch_file_heading(jb, BRANCH_OUTLET_COUNT(jb)),
                     io::DayField::columns(1, 10), 2);
  }
  if (g.WITHDRAWAL_COUNT > 0) {
    open_output_file(model, unit++, "wd_out.opt", withdrawal_file_heading(g.WITHDRAWAL_COUNT),
                     io::DayField::columns(1, 10), 2);
  }
  return unit;
}

void open_selective_volume_files(Model& model, Int first_unit, const VolumeFileNaming& naming, Int critical_count) {
  // The heading has one piece for the total volume and one for each critical temperature, so the
  // count must have been read before these files are opened.
  std::string heading = naming.first_heading;
  for (Int n = 1; n <= critical_count; ++n) heading += naming.per_critical;
  // On a restart the first two lines are passed as for the outlet files:
  // the one heading line and the line of the first output, which a restart
  // day after the start never replaces.
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    open_output_file(model, first_unit + jw - 1, naming.prefix + number_text(jw) + naming.suffix, {heading},
                     io::DayField::columns(1, 8), 2);
  }
}

Int write_selective_outlet_lines(Model& model) {
  const auto& g = model.global;
  const auto& st = model.structures;
  Int unit = SELECTIVE_FIRST_OUTPUT_UNIT;
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    const Int n = st.BRANCH_OUTLET_COUNT(jb);
    // This must skip exactly the branches that open_selective_outlet_files skipped, or the lines
    // would land in another branch's file.
    if (n <= 0) continue;
    // The tables are indexed by structure, then branch; each lambda fixes the branch so that one
    // writer serves branches and withdrawals alike.
    write_outlet_line(
        model.units.text(unit++), g.JDAY, n, [&](Int js) { return st.STRUCTURE_OUTFLOW_TEMPERATURE(js, jb); },
        [&](Int js) { return st.QSTR(js, jb); }, [&](Int js) { return st.STRUCTURE_ELEVATION(js, jb); });
  }
  if (g.WITHDRAWAL_COUNT > 0) {
    write_outlet_line(
        model.units.text(unit++), g.JDAY, g.WITHDRAWAL_COUNT,
        [&](Int jwd) { return st.WITHDRAWAL_OUTFLOW_TEMPERATURE(jwd); }, [&](Int jwd) { return st.QWD(jwd); },
        [&](Int jwd) { return st.WITHDRAWAL_ELEVATION(jwd); });
  }
  return unit;
}

std::vector<std::string> volume_line_records(Real jday, const std::vector<Real>& volumes) {
  static const io::Format day("(F8.2)");
  std::vector<std::string> records{day.record({jday})};
  Int on_line = 0;
  for (const Real v : volumes) {
    // A new record starts only when another volume is waiting, so 200 volumes give one record with
    // no empty one after it. With 201, the second record holds the last volume alone, without a
    // day.
    if (on_line == VOLUMES_PER_LINE) {
      records.emplace_back();
      on_line = 0;
    }
    records.back() += volume_field(v);
    ++on_line;
  }
  return records;
}

void write_selective_volume_line(Model& model, Int unit, Int jw, const SelectiveTowerState& s) {
  // The total volume takes the first place, ahead of the critical volumes, as in the heading.
  std::vector<Real> volumes{s.WATER_BODY_VOLUME(jw)};
  for (Int n = 1; n <= s.CRITICAL_TEMPERATURE_COUNT; ++n) volumes.push_back(s.CRITICAL_TEMPERATURE_VOLUME(jw, n));
  io::TextFile& file = model.units.text(unit);
  for (const auto& record : volume_line_records(model.global.JDAY, volumes)) file.write_line(record);
}

void write_selective_output(Model& model, SelectiveTowerState& s) {
  if (!(model.global.JDAY >= s.NEXT_SELECTIVE_OUTPUT_DAY)) return;
  // The day grows by one interval from its old value, not from JDAY, so the output days keep their
  // spacing when a step overshoots.
  s.NEXT_SELECTIVE_OUTPUT_DAY += s.SELECTIVE_OUTPUT_INTERVAL;
  const Int first_volume_unit = write_selective_outlet_lines(model);
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    // The sums must come before the line, which reads the volumes from the state.
    sum_critical_temperature_volumes(model, s, jw);
    write_selective_volume_line(model, first_volume_unit + jw - 1, jw, s);
  }
}

}  // namespace q5
