// Test support: the control-file cards #119-#237 (water-quality switches, constituents, kinetic coefficients and file names).
//
// The defaults give a valid file for any dimensions, with typical
// coefficients of a reservoir run and water quality off. `field` lets a test
// replace the text of any single field: it is asked for every field written
// and returns the replacement text (8 columns; a file name from column 9 as
// long as wanted) or nothing to keep the default.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace q5::testing {

enum class FieldKind { Integer, Real, Word, Name };

// card: the card number of the data lines; item: the line item or row (water
// body, group, constituent, ...; 1 for a card of one line or one list); field:
// the position in the line or row (1-based; 0 for a name in columns 1-8).
using FieldHook = std::function<std::optional<std::string>(int card, int item, int field, FieldKind kind)>;

// What the writer puts on these cards; the defaults give a valid file.
struct Cards119to237 {
  std::string constituents = "     OFF";           // #119 master water-quality word
  std::string limiting_factor_output = "     OFF";
  int wq_update_interval = 1;
  std::vector<std::string> constituent_switch;     // #120 per constituent; missing entries "     OFF"
  std::string derived_output = "     OFF";         // #122/#123 every derived constituent and water body
  std::string flux_output = "     OFF";            // #125/#126 every flux and water body
  double initial_concentration = 0.0;              // #128 every constituent and water body (g/m3)
  std::string water_body_type = "    LAKE";        // #200
  FieldHook field;                                 // replaces single fields
};

}  // namespace q5::testing
