/*
 * Keeps one table of simulated constituents, from which nutrient_constituents sets the switches
 * and start values and nutrient_inflow_concentrations writes the inflow columns. Both must be
 * called with the same number of algal groups, or the columns no longer fit the switches.
 */
#include "support/nutrient_constituents.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace q5::testing {

namespace {

// jc counts constituents from 1, so its switch sits at index jc - 1.
struct Simulated {
  int jc;
  double start, inflow;  // g/m3
};

// TDS, PO4, NH4, NO3, then (after silica and iron) LDOM, RDOM, LPOM, RPOM, the
// algal groups and DO.
std::vector<Simulated> simulated(int algae) {
  std::vector<Simulated> s = {{1, 100.0, 160.0}, {2, 0.02, 0.03}, {3, 0.05, 0.08}, {4, 0.3, 0.45},
                              {8, 1.0, 1.5},     {9, 2.0, 3.0},   {10, 0.5, 0.75}, {11, 1.0, 1.5}};
  for (int ja = 1; ja <= algae; ++ja) s.push_back({11 + ja, 0.5, 0.2});
  // Oxygen follows the last algal group: with two groups these are 12 and 13, and oxygen is 14.
  s.push_back({12 + algae, 9.0, 9.0});
  return s;
}

}  // namespace

void nutrient_constituents(ControlFile& writer, int algae) {
  writer.dims.algae = algae;
  auto& cards = writer.cards_119_237;
  const std::vector<Simulated> on = simulated(algae);
  cards.constituents = "      ON";
  cards.constituent_switch.assign(static_cast<std::size_t>(12 + algae), "     OFF");
  for (const Simulated& x : on) cards.constituent_switch[static_cast<std::size_t>(x.jc - 1)] = "      ON";
  // The table is captured by copy because the callback outlives this function.
  cards.field = [on](int card, int item, int field, FieldKind) -> std::optional<std::string> {
    const auto found = std::find_if(on.begin(), on.end(), [item](const Simulated& x) { return x.jc == item; });
    const bool simulated_item = found != on.end();
    if (card == 132 && simulated_item) return word_field("      ON");  // the inflows carry it
    if (card == 128 && simulated_item) return real_field(found->start, 4);
    if (card == 122 && item == 12 && field >= 1) return word_field("      ON");  // TP
    if (card == 186 || card == 199) return real_field(0.0);  // denitrification, uptake; sediment demand
    return std::nullopt;
  };
}

std::string nutrient_inflow_concentrations(int algae) {
  std::string values;
  for (const Simulated& x : simulated(algae)) values += "," + std::to_string(x.inflow);
  // Two equal rows, on days 120 and 400, hold the concentrations constant in between.
  return "$inflow concentrations\nday, each simulated constituent (g/m3)\n\n120.0" + values + "\n400.0" + values +
         "\n";
}

}  // namespace q5::testing
