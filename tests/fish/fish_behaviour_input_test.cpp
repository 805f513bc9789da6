// The values a swimming fish divides by: a reaction scale of zero or
// without end, a sensing distance, body length, optimum temperature or
// oxygen threshold of 0 or less is refused as "fish.npt" is read, naming the
// line and the field; passive particles use none of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fish/fish_fixture.hpp"
#include "fish/read_fish_data.hpp"
#include "io/input_error.hpp"

namespace q5 {
namespace {

using testing::FishGrid;
using testing::FishInput;

// Lines of the behaviour cards in the written file.
constexpr int INITIAL_STATE_LINE = 16, TEMPERATURE_REACTIONS_LINE = 46, OXYGEN_REACTIONS_LINE = 49,
              SENSING_LINE = 55, MISC_LINE = 58;

void set_field(std::vector<std::string>& lines, int line, int field, const std::string& ten) {
  lines[static_cast<std::size_t>(line - 1)].replace(static_cast<std::size_t>(10 * (field - 1)), 10, ten);
}

TEST(FishBehaviourInput, AZeroDivisorOfTheBehaviourRulesIsRefusedNamingTheLineAndTheField) {
  struct Case {
    const char* what;
    int line, field;
    const char* value;
  };
  const Case cases[] = {
      {"MINREACTZTP equal to its MAXREACTZTP", TEMPERATURE_REACTIONS_LINE, 5, "    1.0000"},
      {"DISTREACTXDO of 0", OXYGEN_REACTIONS_LINE, 3, "    0.0000"},
      {"a back sensing factor of 0", SENSING_LINE, 2, "    0.0000"},
      {"a negative up sensing factor", SENSING_LINE, 3, "   -1.0000"},
      {"a body length of 0", INITIAL_STATE_LINE, 3, "    0.0000"},
      {"a day optimum temperature of 0", MISC_LINE, 1, "    0.0000"},
      {"a negative night optimum temperature", MISC_LINE, 2, "   -2.0000"},
      {"an oxygen threshold of 0", MISC_LINE, 5, "          "},
  };
  for (const auto& c : cases) {
    for (bool particles : {false, true}) {
      testing::TempDir dir;
      FishGrid grid(1, 3, 3);
      FishInput in;
      in.particle_only = particles;
      auto lines = testing::fish_input_lines(in);
      set_field(lines, c.line, c.field, c.value);
      testing::write_lines(lines, "fish.npt");
      if (particles) {  // a passive particle divides by none of them
        EXPECT_NO_THROW(READ_FISH_DATA(grid.model)) << c.what;
        continue;
      }
      try {
        READ_FISH_DATA(grid.model);
        ADD_FAILURE() << c.what;
      } catch (const InputError& e) {
        const int first = 10 * (c.field - 1) + 1;
        EXPECT_EQ(e.info().file, "fish.npt") << c.what;
        EXPECT_EQ(e.info().line, c.line) << c.what;
        EXPECT_EQ(e.info().field, "columns " + std::to_string(first) + "-" + std::to_string(first + 9)) << c.what;
        EXPECT_EQ(e.info().found, "'" + std::string(c.value) + "'") << c.what << ": " << e.what();
      }
    }
  }
}

}  // namespace
}  // namespace q5
