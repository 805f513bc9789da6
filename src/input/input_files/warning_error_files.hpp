// The run's warning file "q5.wrn" and error file "q5.err".
#pragma once

namespace q5 {
class Model;

// Opens "q5.err" on ERROR_FILE_UNIT, then "q5.wrn" on WARNING_FILE_UNIT,
// for the rest of the run. An older file of the same name is emptied, so
// the files hold this run's lines only, whatever way the run ends.
void open_warning_and_error_files(Model& model);

}  // namespace q5
