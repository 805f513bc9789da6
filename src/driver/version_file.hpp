// The version file "Q5CodeCompilerVersion.opt": model version, compiler and
// build date of this program.
#pragma once

namespace q5 {
class Model;

// Writes the five lines of "Q5CodeCompilerVersion.opt" on the control-file
// unit (created or overwritten) and closes it again.
void write_version_file(Model& model);

}  // namespace q5
