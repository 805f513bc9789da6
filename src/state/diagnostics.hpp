// The warning and error sinks of a run.
//
// A warning is a line of "q5.wrn" (WARNING_FILE_UNIT); a fatal error a line
// of "q5.err" (ERROR_FILE_UNIT). Writing sets WARNING_WRITTEN or FATAL_ERROR
// itself, so no writer can forget the flag. The files are opened near the end
// of the control input; a line written before that goes to the console's
// error stream instead, and the flag is still set.
#pragma once

#include <string_view>

namespace q5 {
class Model;

void write_warning(Model& model, std::string_view line);
void write_error(Model& model, std::string_view line);

}  // namespace q5
