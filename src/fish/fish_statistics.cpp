// The dominance and truncation statistics of the run, as the console and
// "DIAGNOSTICS.OUT" receive them. A count over no decisions prints as the
// number formatting prints a value that is not finite.
#include "fish/fish_output.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The factors in the order of the report, with their slots in the counters.
struct FactorLine {
  FishFactor factor;
  const char* text;
};
// Pairs each label with its counter slot, so the order of the report does not depend on the
// numbering of the slots.
constexpr FactorLine FACTOR_LINES[6] = {
    {FISH_FACTOR_HORIZONTAL_VELOCITY, "    Horz Velocity Dominant --> "},
    {FISH_FACTOR_VERTICAL_VELOCITY, "    Vert Velocity Dominant --> "},
    {FISH_FACTOR_TEMPERATURE, "    Temperature   Dominant --> "},
    {FISH_FACTOR_DISSOLVED_OXYGEN, "    Diss Oxygen   Dominant --> "},
    {FISH_FACTOR_RANDOM, "    Randomization Dominant --> "},
    {FISH_FACTOR_NONE, "    Nothing       Dominant --> "},
};

// Must stay in the order of the counter rows, because truncations picks the text and the row with
// the same offset.
const char* const GRADIENT_TEXTS[4] = {
    "     Horz Velocity Gradient ----------------->",
    "     Vert Velocity Gradient ----------------->",
    "     Temperature Gradient ------------------->",
    "     Dissolved Oxygen Gradient -------------->",
};

}  // namespace

// Collects the report as lines and writes nothing itself. The two copies hold the same numbers and
// differ in blank lines and in where one heading is broken.
std::vector<std::string> fish_statistics_lines(const Model& model, StatisticsCopy copy) {
  const auto& f = model.fishy;
  const bool console = copy == StatisticsCopy::console;
  static const io::Format share("(A,F6.1,A)");
  static const io::Format exceedence("(A,F6.3)");
  static const io::Format zones("(A,I6,A)");
  std::vector<std::string> lines;
  const auto free = [&](const char* text) { lines.push_back(io::free_form_line({text})); };
  const auto blanks = [&](int n) {
    for (int k = 0; k < n; ++k) free("");
  };

  blanks(console ? 3 : 2);
  free("RESULTS: How Often Factors were Dominant.");
  const auto dominance = [&](const Array<Real, 1>& count) {
    // The number of decisions sits in a slot of the same array as the counts: 30 out of 120 prints
    // 25.0%.
    const Real total = count(FISH_FACTOR_EVALUATIONS);
    for (const auto& line : FACTOR_LINES) lines.push_back(share.record({line.text, 100.0 * count(line.factor) / total, "%"}));
  };
  free("  X-direction:");
  dominance(f.DOMINANCE_COUNT_X);
  blanks(1);
  free("  Z-direction:");
  dominance(f.DOMINANCE_COUNT_Z);
  blanks(2);
  free(console ? "RESULTS: % of the Time the Following Scaled Gradientswere Truncated to 1.0:"
               : "RESULTS: % of the Time the Following ScaledGradients were Truncated to 1.0:");
  // Reports four consecutive rows of TRUNCATION_COUNT, starting at first_row.
  const auto truncations = [&](const char* heading, Int first_row) {
    lines.emplace_back(heading);
    for (Int n = 0; n < 4; ++n) {
      const Real count = f.TRUNCATION_COUNT(first_row + n, FISH_TRUNCATIONS);
      const Real magnitude = f.TRUNCATION_COUNT(first_row + n, FISH_TRUNCATED_MAGNITUDE);
      // The share is taken of all gradient evaluations, whereas the average on the next line is
      // taken over the truncated ones alone: a summed magnitude of 4.5 from 3 truncations gives
      // 1.500.
      lines.push_back(share.record({GRADIENT_TEXTS[n], 100.0 * count / f.GRADIENT_EVALUATIONS, "%"}));
      lines.push_back(exceedence.record({"       ABS(Average Exceedence Value) = ", magnitude / count}));
    }
    lines.emplace_back();
  };
  // The eight rows form two blocks of four, one per direction, so each call passes the first row
  // of its block.
  truncations("   X-direction:", FISH_RESPONSE_X_HORIZONTAL_VELOCITY);
  truncations("   Z-direction:", FISH_RESPONSE_Z_HORIZONTAL_VELOCITY);
  blanks(2);
  // FISHPLOT raises this number once per call, so it equals the zones each fish file has received
  // so far.
  lines.push_back(zones.record({"Enter NZONES =", f.FISH_PLOT_ZONE, " into TecPlot Macro \"Animate_Temp_Flood.mcr\""}));
  if (console) blanks(3);
  return lines;
}

}  // namespace q5
