// The ammonium-preference half-saturation of an algal or epiphyton group
// (cards #147 and #155): negative with the half-saturation option it would
// zero the preference's denominators, so it is refused, naming group and
// field; with the plain option, with water quality off, or for an epiphyton
// line that no group uses, the field is not read by any rate and passes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cards_119_237_fixture.hpp"
#include "io/input_error.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

using testing::ControlFile;
using testing::FieldKind;

TEST(AmmoniumPreferenceCard, NegativeHalfSaturationOfTheHalfSaturationOptionIsRefused) {
  struct Case {
    int card, item, option_field;
    const char* option;
    int epiphyton_groups;
    bool quality_on;
    const char* refused_as;  // empty: accepted
  };
  const Case cases[] = {
      {147, 2, 7, "       2", 0, true, "field 8 (ALGAE_AMMONIUM_PREFERENCE_HALF_SATURATION) of algal group 2"},
      {147, 2, 7, "       1", 0, true, ""},
      {147, 2, 7, "       2", 0, false, ""},
      {155, 1, 3, "       2", 1, true, "field 4 (EPIPHYTON_AMMONIUM_PREFERENCE_HALF_SATURATION) of epiphyton group 1"},
      {155, 1, 3, "       2", 0, true, ""},  // the one line of a card without groups
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("card #" + std::to_string(c.card) + " option" + c.option + " epiphyton " +
                 std::to_string(c.epiphyton_groups) + (c.quality_on ? " quality on" : " quality off"));
    testing::TempDir dir;
    ControlFile control;
    control.dims.algae = 2;
    control.dims.epiphyton = c.epiphyton_groups;
    control.cards_119_237.constituents = c.quality_on ? "      ON" : "     OFF";
    control.cards_119_237.field = [c](int card, int item, int field, FieldKind) -> std::optional<std::string> {
      if (card != c.card || item != c.item) return std::nullopt;
      if (field == c.option_field) return std::string(c.option);
      if (field == c.option_field + 1) return std::string("   -0.01");
      return std::nullopt;
    };
    Model m;
    const bool refused_expected = *c.refused_as != '\0';
    try {
      testing::size_model(m, control.dims);
      testing::read_cards_from(m, testing::cards_119_237_text(control));
      EXPECT_FALSE(refused_expected) << "accepted";
    } catch (const InputError& e) {
      EXPECT_TRUE(refused_expected) << e.what();
      EXPECT_EQ(e.info().place, "card #" + std::to_string(c.card));
      EXPECT_EQ(e.info().field, c.refused_as);
      EXPECT_NE(e.info().found.find("-0.01"), std::string::npos) << e.info().found;
    }
  }
}

}  // namespace
}  // namespace q5
