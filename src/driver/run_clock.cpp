/*
 * Turns one wall-clock reading into fixed-width date and time texts, and the processor clock into
 * seconds.
 */
#include "driver/run_clock.hpp"

#include <ctime>
#include <string>

#include "io/format.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {
// The width serves as the minimum digit count too, which pads with zeros: 7 at width 2 uses
// "(I2.2)" and gives "07".
std::string digits(int value, int width) {
  const std::string w = std::to_string(width);
  return io::Format("(I" + w + "." + w + ")").record({value});
}
}  // namespace

void read_run_clock(Model& model, const WallClock& clock) {
  auto& g = model.global;
  // One reading serves both texts, so they cannot fall on different sides of midnight.
  const ClockReading now = clock.now();
  g.RUN_DATE_TEXT = digits(now.year, 4) + digits(now.month, 2) + digits(now.day, 2);
  g.RUN_TIME_TEXT = digits(now.hour, 2) + digits(now.minute, 2) + digits(now.second, 2) + "." +
                    digits(now.millisecond, 3);
}

double process_cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace q5
