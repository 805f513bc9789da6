#include "state/diagnostics.hpp"

#include <iostream>

#include "state/model.hpp"

namespace q5 {

namespace {
void write_to(Model& model, int unit, std::string_view line) {
  if (model.units.is_open(unit)) {
    model.units.text(unit).write_line(line);
  } else {
    std::cerr << line << '\n';
  }
}
}  // namespace

void write_warning(Model& model, std::string_view line) {
  model.global.WARNING_WRITTEN = true;
  write_to(model, model.global.WARNING_FILE_UNIT, line);
}

void write_error(Model& model, std::string_view line) {
  model.global.FATAL_ERROR = true;
  write_to(model, model.global.ERROR_FILE_UNIT, line);
}

}  // namespace q5
