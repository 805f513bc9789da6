#include "init/initial_profiles.hpp"

#include <string>

#include "io/input_error.hpp"
#include "io/text_file.hpp"
#include "io/units.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr int kValuesPerLine = 9;  // fixed form: fields at columns 9-16 .. 73-80

io::TextFile& open_profile_file(Model& model, int unit, const std::string& name) {
  return model.units.open_text(unit, name, io::Status::Old);
}

std::string water_body_text(int jw) { return "water body " + std::to_string(jw); }

}  // namespace

ProfileFile::ProfileFile(Model& model, int unit, const std::string& name)
    : file_(open_profile_file(model, unit, name)), name_(name), cards_(file_), list_(file_) {
  std::string line;
  if (!file_.read_line(line)) {
    throw InputError({name_, 1, "line 1", "", "a title line (\"$\" in column 1 for the comma form)", "end of file"});
  }
  // The empty test must come first, since front() on an empty string is undefined; a blank title
  // line therefore means the fixed form.
  comma_form_ = !line.empty() && line.front() == '$';
}

void ProfileFile::skip_lines(int n) {
  if (comma_form_) {
    list_.skip_lines(n);
  } else {
    cards_.skip_lines(n);
  }
}

void ProfileFile::skip_comma_heading() {
  if (comma_form_) list_.skip_lines(1);
}

std::vector<Real> ProfileFile::read_record(int n, const std::string& place) {
  // Sized once, before the list targets are bound to its elements, so it must not grow until the
  // read is done. A negative n gives an empty record.
  std::vector<Real> values(static_cast<std::size_t>(n > 0 ? n : 0), 0.0);
  if (comma_form_) {
    list_.set_place(place);
    // Takes the record's leading label, which is read only to get past it and then dropped.
    Text<8> label;
    std::vector<io::ListTarget> targets;
    targets.reserve(values.size() + 1);
    targets.emplace_back(label);
    for (auto& v : values) targets.emplace_back(v);
    list_.read(targets);
    return values;
  }
  cards_.set_place(place);
  cards_.skip_lines(2);
  if (values.empty()) return values;
  io::ListLayout layout;
  layout.first_column = 9;
  layout.fields_per_line = kValuesPerLine;
  // With n = 20 the values span three lines of 9, 9 and 2 fields, so the record takes five lines
  // with the two skipped above.
  return cards_.real_list(n, layout);
}

void read_vertical_profiles(Model& model, int jw) {
  const auto& g = model.global;
  const auto& l = model.logicc;
  const auto& mc = model.macrophytec;
  auto& TEMPERATURE_VERTICAL_PROFILE = model.main.TEMPERATURE_VERTICAL_PROFILE;
  auto& CONSTITUENT_VERTICAL_PROFILE = model.main.CONSTITUENT_VERTICAL_PROFILE;
  auto& EPIPHYTON_VERTICAL_PROFILE = model.main.EPIPHYTON_VERTICAL_PROFILE;
  auto& MACROPHYTE_VERTICAL_PROFILE = mc.MACROPHYTE_VERTICAL_PROFILE;
  auto& SEDIMENT_VERTICAL_PROFILE = model.main.SEDIMENT_VERTICAL_PROFILE;
  const int kt = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
  const int kb = model.geomc.WATER_BODY_MAX_BOTTOM_LAYER(jw);
  // With kt = 2 and kb = 21 this is 20 values: layer 2 takes values[0] and layer 21 takes
  // values[19].
  const int n = kb - kt + 1;

  ProfileFile file(model, model.main.VERTICAL_PROFILE_UNIT(jw),
                   std::string(model.namesc.VERTICAL_PROFILE_FILE_NAME(jw).trimmed()));
  if (file.comma_form()) file.skip_lines(2);

  // Each profile fills layers kt..kb; the layers outside hold 0.
  const auto read_into = [&](const std::string& what, auto&& store) {
    const auto values = file.read_record(n, what + " profile of " + water_body_text(jw));
    for (int k = 1; k <= g.LAYER_COUNT; ++k) {
      // The range test also guards the index: if kt exceeds kb the record is empty and every layer
      // gets 0.
      store(k, (k >= kt && k <= kb) ? values[static_cast<std::size_t>(k - kt)] : 0.0);
    }
  };

  if (l.INITIAL_TEMPERATURE_VERTICAL(jw)) {
    read_into("temperature", [&](int k, Real v) { TEMPERATURE_VERTICAL_PROFILE(k, jw) = v; });
  }
  // Leaves out the sediment profile too, even where its vertical selection is set.
  if (!g.CONSTITUENTS_ON) return;
  for (int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    // An unselected constituent consumes no record, so the selections must match what the file
    // contains or later profiles shift.
    if (!l.INITIAL_CONSTITUENT_VERTICAL(jc, jw)) continue;
    read_into("constituent " + std::to_string(jc), [&](int k, Real v) { CONSTITUENT_VERTICAL_PROFILE(k, jc, jw) = v; });
  }
  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    if (!l.INITIAL_EPIPHYTON_VERTICAL(jw, je)) continue;
    read_into("epiphyton group " + std::to_string(je),
              [&](int k, Real v) { EPIPHYTON_VERTICAL_PROFILE(k, jw, je) = v; });
  }
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!mc.INITIAL_MACROPHYTE_VERTICAL(jw, m)) continue;
    read_into("macrophyte group " + std::to_string(m),
              [&](int k, Real v) { MACROPHYTE_VERTICAL_PROFILE(k, jw, m) = v; });
  }
  if (l.INITIAL_SEDIMENT_VERTICAL(jw)) {
    read_into("sediment", [&](int k, Real v) { SEDIMENT_VERTICAL_PROFILE(k, jw) = v; });
  }
}

ProfileFile open_longitudinal_profiles(Model& model, int jw) {
  ProfileFile file(model, model.main.LONGITUDINAL_PROFILE_UNIT(jw),
                   std::string(model.namesc.LONGITUDINAL_PROFILE_FILE_NAME(jw).trimmed()));
  if (file.comma_form()) file.skip_lines(1);
  return file;
}

void close_profile_files(Model& model, int jw) {
  if (model.logicc.VERTICAL_PROFILE_NEEDED(jw)) model.units.close(model.main.VERTICAL_PROFILE_UNIT(jw));
  if (model.logicc.LONGITUDINAL_PROFILE_NEEDED(jw)) model.units.close(model.main.LONGITUDINAL_PROFILE_UNIT(jw));
}

}  // namespace q5
