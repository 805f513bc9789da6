// The CBOD decay rate scales with theta^(T - 20): a theta of 0 or less would
// make the rate infinite or undefined below 20 deg C, so with water quality
// on it is refused where card #181 is read, naming the group and the field.
#include <gtest/gtest.h>

#include <string>

#include "cards_119_237_fixture.hpp"
#include "io/input_error.hpp"

namespace q5 {
namespace {

using testing::ControlFile;
using testing::FieldKind;

// Reads cards #119-#237 with two CBOD groups, group 2's theta as `theta`.
void read_with_theta(const std::string& theta, bool water_quality) {
  ControlFile control;
  control.dims.cbod = 2;
  auto& cards = control.cards_119_237;
  if (water_quality) cards.constituents = "      ON";
  cards.field = [theta](int card, int item, int field, FieldKind) -> std::optional<std::string> {
    if (card == 181 && item == 2 && field == 2) return theta;
    return std::nullopt;
  };
  Model m;
  testing::size_model(m, control.dims);
  testing::read_cards_from(m, testing::cards_119_237_text(control));
}

TEST(CbodCards, TemperatureCoefficientOfZeroOrLessIsRefusedWithWaterQualityOn) {
  for (const char* theta : {"     0.0", "    -1.0", "        "}) {
    SCOPED_TRACE(std::string("theta \"") + theta + "\"");
    try {
      read_with_theta(theta, true);
      ADD_FAILURE() << "the theta was accepted";
    } catch (const InputError& e) {
      EXPECT_EQ(e.info().place, "card #181");
      EXPECT_EQ(e.info().field, "field 2 (CBOD_TEMPERATURE_COEFFICIENT) of CBOD group 2, columns 17-24") << e.what();
    }
    EXPECT_NO_THROW(read_with_theta(theta, false));  // no kinetics read it
  }
  EXPECT_NO_THROW(read_with_theta("   1.047", true));
}

}  // namespace
}  // namespace q5
