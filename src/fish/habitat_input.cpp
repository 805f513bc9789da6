// "q5_habitat.npt": the fish-habitat component's description file, free-form,
// read entry by entry; each entry starts on a new line, and the skipped
// entries (the user's headings) take one line each. Every entry is read even
// when dissolved oxygen or the sediment compartment is off.
//
//   1, 2  skipped
//   3     species count, whole-model file name
//   4     skipped
//   5     one line per species: name, temperature minimum and maximum (deg C),
//         oxygen minimum (g/m3)
//   6     skipped
//   7     chosen segment count, whole-column water-quality file name
//   8     skipped
//   9     the chosen segments, as one read
//   10    skipped
//   11    surface layer count, surface water-quality file name
//   12    skipped
//   13    segment sediment file name
#include <algorithm>
#include <string>
#include <vector>

#include "fish/habitat.hpp"
#include "fish/habitat_files.hpp"
#include "io/input_error.hpp"
#include "io/list_reader.hpp"
#include "io/units.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr const char* kDescriptionFile = "q5_habitat.npt";

std::string entry(int n) { return "entry " + std::to_string(n); }

// A value that was read but cannot be used.
[[noreturn]] void refuse(const io::TextFile& file, int entry_number, const std::string& field,
                         const std::string& expected, Int value) {
  InputErrorInfo info;
  info.file = kDescriptionFile;
  info.line = file.line_number();
  info.place = entry(entry_number);
  info.field = field;
  info.expected = expected;
  info.found = std::to_string(value);
  throw InputError(info);
}

void read_species(Model& model, io::ListReader& reader) {
  auto& h = model.habitat_work;
  const Int species = h.HABITAT_SPECIES_COUNT;
  h.HABITAT_SPECIES_NAME.create(species);
  h.HABITAT_TEMPERATURE_MINIMUM.create(species);
  h.HABITAT_TEMPERATURE_MAXIMUM.create(species);
  h.HABITAT_DO_MINIMUM.create(species);
  h.HABITAT_VOLUME.create(species);
  h.HABITAT_FRACTION.create(species);
  h.WATER_BODY_HABITAT_VOLUME.create(model.global.WATER_BODY_COUNT, species);
  h.WATER_BODY_HABITAT_FRACTION.create(model.global.WATER_BODY_COUNT, species);
  h.BRANCH_HABITAT_VOLUME.create(model.global.BRANCH_COUNT, species);
  h.BRANCH_HABITAT_FRACTION.create(model.global.BRANCH_COUNT, species);
  for (Int js = 1; js <= species; ++js) {
    reader.set_place(entry(5) + ", species " + std::to_string(js));
    reader.read({h.HABITAT_SPECIES_NAME(js), h.HABITAT_TEMPERATURE_MINIMUM(js), h.HABITAT_TEMPERATURE_MAXIMUM(js),
                 h.HABITAT_DO_MINIMUM(js)});
  }
}

void read_chosen_segments(Model& model, io::TextFile& file, io::ListReader& reader) {
  auto& h = model.habitat_work;
  const Int count = h.HABITAT_WQ_SEGMENT_COUNT;
  h.HABITAT_WQ_SEGMENTS.create(count);
  h.HABITAT_COLUMN_MEANS.create(count, HABITAT_COLUMN_MEAN_COUNT);
  h.HABITAT_SURFACE_MEANS.create(count, HABITAT_SURFACE_MEAN_COUNT);
  std::vector<io::ListTarget> targets;
  for (Int n = 1; n <= count; ++n) targets.emplace_back(h.HABITAT_WQ_SEGMENTS(n));
  reader.set_place(entry(9));
  reader.read(targets);
  // The means take the surface layer of the water body that holds the
  // segment: one outside every water body's range has none.
  for (Int n = 1; n <= count; ++n) {
    const Int i = h.HABITAT_WQ_SEGMENTS(n);
    if (habitat_water_body_of_segment(model, i) == 0) {
      refuse(file, 9, "item " + std::to_string(n), "a segment of a water body", i);
    }
  }
}

}  // namespace

void read_habitat_description(Model& model) {
  auto& h = model.habitat_work;
  io::TextFile& file = model.units.open_text(HABITAT_SUMMARY_UNIT, kDescriptionFile, io::Status::Old);
  io::ListReader reader(file);
  const auto skip = [&](int n) {
    reader.set_place(entry(n));
    reader.skip_lines(1);
  };
  skip(1);
  skip(2);
  reader.set_place(entry(3));
  reader.read({h.HABITAT_SPECIES_COUNT, h.HABITAT_SUMMARY_FILE_NAME});
  h.HABITAT_SPECIES_COUNT = std::max<Int>(h.HABITAT_SPECIES_COUNT, 0);
  skip(4);
  read_species(model, reader);
  skip(6);
  reader.set_place(entry(7));
  reader.read({h.HABITAT_WQ_SEGMENT_COUNT, h.HABITAT_WQ_FILE_NAME});
  h.HABITAT_WQ_SEGMENT_COUNT = std::max<Int>(h.HABITAT_WQ_SEGMENT_COUNT, 0);
  skip(8);
  read_chosen_segments(model, file, reader);
  skip(10);
  reader.set_place(entry(11));
  reader.read({h.HABITAT_SURFACE_LAYER_COUNT, h.HABITAT_SURFACE_FILE_NAME});
  if (h.HABITAT_SURFACE_LAYER_COUNT < 1) {
    refuse(file, 11, "item 1 (surface layer count)", "at least 1", h.HABITAT_SURFACE_LAYER_COUNT);
  }
  skip(12);
  reader.set_place(entry(13));
  reader.read({h.HABITAT_SEDIMENT_FILE_NAME});
  model.units.close(HABITAT_SUMMARY_UNIT);

  h.WATER_BODY_WATER_VOLUME.create(model.global.WATER_BODY_COUNT);
  h.BRANCH_WATER_VOLUME.create(model.global.BRANCH_COUNT);
  h.SEGMENT_SEDIMENT_CONTENT.create(model.global.SEGMENT_COUNT);
  h.HABITAT_BRANCH_UNITS.create(model.global.BRANCH_COUNT);
}

}  // namespace q5
