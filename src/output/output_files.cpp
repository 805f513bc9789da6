/*
 * Opens output files through the model's unit table and gives the output writers shared helpers
 * for file names, water-body lookup and table cells. Both open functions rethrow a failed open
 * with a prefix that tells a fresh start from a continuation, keeping the exit status.
 */
#include "output/output_files.hpp"

#include "core/run_stop.hpp"
#include "io/units.hpp"

namespace q5 {

io::TextFile& open_output_file(Model& model, Int unit, std::string_view name) {
  try {
    return model.units.open_text(unit, std::string(name), io::Status::Unknown);
  } catch (const InterruptedFileOperation&) {
    throw;  // a stop signal, not a fault of the file
  } catch (const RunStop& e) {
    throw RunStop(std::string("Output file not created. ") + e.what(), e.exit_status());
  }
}

io::TextFile& open_continued_output_file(Model& model, Int unit, std::string_view name) {
  try {
    // Append keeps the earlier records; the continuation code then moves back to the restart
    // point, or writes a heading if the file is empty.
    return model.units.open_text(unit, std::string(name), io::Status::Unknown, io::Position::Append);
  } catch (const InterruptedFileOperation&) {
    throw;  // a stop signal, not a fault of the file
  } catch (const RunStop& e) {
    throw RunStop(std::string("Output file not reopened. ") + e.what(), e.exit_status());
  }
}

void write_lines(io::TextFile& file, const std::vector<std::string>& lines) {
  for (const auto& line : lines) file.write_line(line);
}

std::string name_number(Int n) {
  static const io::Format i0("(I0)");
  return i0.record({n});
}

std::string base_before_first_dot(std::string_view name) {
  const auto p = name.find('.');
  if (p == std::string_view::npos) return {};
  return std::string(name.substr(0, p));
}

// For "a.b.opt" this gives "a.b", where base_before_first_dot gives "a".
std::string base_before_last_dot(std::string_view name) {
  const auto p = name.rfind('.');
  if (p == std::string_view::npos) return {};
  return std::string(name.substr(0, p));
}

Int water_body_of_segment(const Model& model, Int segment, bool with_boundary_segments) {
  const auto& geomc = model.geomc;
  const Int widen = with_boundary_segments ? 1 : 0;
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) {
    // With US 2 and DS 10, segment 11 matches only when widened; where ranges overlap, the
    // lowest-numbered water body wins.
    const Int first = geomc.US(geomc.WATER_BODY_FIRST_BRANCH(jw)) - widen;
    const Int last = geomc.DS(geomc.WATER_BODY_LAST_BRANCH(jw)) + widen;
    if (first <= segment && segment <= last) return jw;
  }
  return 0;
}

Text<10> cell_text(const io::Format& descriptor, Real value) { return Text<10>(descriptor.record({value})); }

// Builds a Format on each call, so repeated cells are cheaper through the overload taking a ready
// one.
Text<10> cell_text(std::string_view descriptor, Real value) { return cell_text(io::Format(descriptor), value); }

}  // namespace q5
