/*
 * Sends out the messages of the layer adjustment: snapshot notices only where the water body's
 * output is on and its unit open, warnings through the shared diagnostics.
 */
#include "layers/layer_grid.hpp"

#include "state/diagnostics.hpp"

namespace q5::layers {

void write_snapshot_notice(Model& model, int jw, const io::Format& format, std::initializer_list<io::Item> items) {
  if (!model.logicc.SNAPSHOT_OUTPUT_ON(jw)) return;
  const int unit = model.main.SNAPSHOT_OUTPUT_UNIT(jw);
  if (!model.units.is_open(unit)) return;
  format.write(model.units.text(unit), items);
}

void write_warning_line(Model& model, const io::Format& format, std::initializer_list<io::Item> items) {
  write_warning(model, format.record(items));
}

}  // namespace q5::layers
