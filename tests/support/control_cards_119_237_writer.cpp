#include "support/control_file_writer.hpp"

namespace q5::testing {

void write_cards_119_237(CardText& out, const ControlSpec& spec) {
  (void)out;
  (void)spec;
}

}  // namespace q5::testing
