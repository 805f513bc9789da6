/*
 * Ends the run by throwing RunStop with the message; the debug-file variant first writes its lines
 * there if that unit is open.
 */
#include "fish/fish_files.hpp"

#include "core/run_stop.hpp"
#include "state/model.hpp"

namespace q5 {

void stop_fish_on_screen(const std::string& message) { throw RunStop(message); }

void stop_fish_in_debug_file(Model& model, std::initializer_list<std::string> lines) {
  std::string message;
  for (const auto& line : lines) {
    if (model.units.is_open(FISH_DEBUG_UNIT)) model.units.text(FISH_DEBUG_UNIT).write_line(line);
    // The separator goes only between lines, so a single line stays unchanged.
    message += (message.empty() ? "" : "\n") + line;
  }
  throw RunStop(message);
}

void write_fish_debug_line(Model& model, const std::string& line) {
  if (model.units.is_open(FISH_DEBUG_UNIT)) model.units.text(FISH_DEBUG_UNIT).write_line(line);
}

}  // namespace q5
