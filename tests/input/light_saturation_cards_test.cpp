// The saturating light intensity of a group that grows (algae, epiphyton,
// macrophytes) divides the light at every depth, and chlorophyll a is algal
// biomass divided by the group's biomass-to-chlorophyll ratio: 0 or less for a simulated group is refused
// where the card is read, naming the group and the field; a group that is
// not simulated keeps whatever its card holds.
#include <gtest/gtest.h>

#include <string>

#include "cards_119_237_fixture.hpp"
#include "io/input_error.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::ControlFile;
using testing::FieldKind;

struct Case {
  int card, field;
  const char* kind;
  const char* name;
  int switch_card;  // the row of water-body switches of the group (algae: the constituent switches)
};

TEST(LightSaturationCards, ZeroOrNegativeSaturationOfASimulatedGroupIsRefused) {
  for (const Case c : {Case{145, 9, "algal group", "ALGAE_LIGHT_SATURATION", 0},
                       Case{147, 5, "algal group", "ALGAE_CHLOROPHYLL_RATIO", 0},
                       Case{155, 1, "epiphyton group", "EPIPHYTON_LIGHT_SATURATION", 149},
                       Case{171, 4, "macrophyte group", "MACROPHYTE_LIGHT_SATURATION", 166}}) {
    for (const bool simulated : {false, true}) {
      SCOPED_TRACE(std::string(c.kind) + (simulated ? " simulated" : " not simulated"));
      testing::TempDir dir;
      ControlFile control;
      control.dims.algae = 2, control.dims.epiphyton = 2, control.dims.macrophytes = 2;
      auto& cards = control.cards_119_237;
      cards.constituents = "      ON";
      // Algal group 2 is constituent 1 + 10 + 2 = 13 of this layout.
      cards.constituent_switch.assign(13, "     OFF");
      if (simulated && c.switch_card == 0) cards.constituent_switch[12] = "      ON";
      cards.field = [c, simulated](int card, int item, int field, FieldKind) -> std::optional<std::string> {
        if (card == c.card && item == 2 && field == c.field) return std::string("    -5.0");
        if (simulated && card == c.switch_card && item == 2 && field == 1) return std::string("      ON");  // group 2
        return std::nullopt;
      };
      Model m;
      testing::size_model(m, control.dims);
      const std::string text = testing::cards_119_237_text(control);
      if (!simulated) {
        EXPECT_NO_THROW(testing::read_cards_from(m, text));
        continue;
      }
      try {
        testing::read_cards_from(m, text);
        ADD_FAILURE() << "a light saturation of -5 W/m2 was accepted";
      } catch (const InputError& e) {
        EXPECT_EQ(e.info().place, "card #" + std::to_string(c.card));
        const int first = 1 + 8 * c.field;
        EXPECT_EQ(e.info().field, "field " + std::to_string(c.field) + " (" + c.name + ") of " + c.kind + " 2, columns " +
                                      std::to_string(first) + "-" + std::to_string(first + 7))
            << e.what();
      }
    }
  }
}

}  // namespace
}  // namespace q5
