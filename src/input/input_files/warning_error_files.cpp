/*
 * Opens both text files on unit numbers taken from the model, which must be set beforehand.
 */
#include "input/input_files/warning_error_files.hpp"

#include "state/model.hpp"

namespace q5 {

void open_warning_and_error_files(Model& model) {
  const auto& g = model.global;
  model.units.open_text(g.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
  model.units.open_text(g.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
}

}  // namespace q5
