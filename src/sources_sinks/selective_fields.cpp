/*
 * Builds the field names used in messages and makes the range checks shared by the readers of the
 * selective input. A caller passes a value with its field number and name; one outside its bounds
 * goes to the card reader's fail call, together with what was expected.
 */
#include "sources_sinks/selective_fields.hpp"

#include "state/model.hpp"

namespace q5 {

// Field 2, for example, starts at 1 + 8 * 2 = 17 and ends at 17 + 8 - 1 = 24.
std::string selective_field_name(int n, const char* name) {
  return "field " + std::to_string(n) + " (" + name + "), columns " + std::to_string(selective_column(n)) + "-" +
         std::to_string(selective_column(n) + SELECTIVE_FIELD_WIDTH - 1);
}

void begin_selective_section(io::CardReader& cards, const std::string& place) {
  cards.set_place(place);
  cards.skip_lines(2);
}

Int selective_count_at(const io::CardReader& cards, int n, const char* name) {
  const Int value = cards.int_field(selective_column(n));
  if (value < 0) cards.fail(selective_field_name(n, name), "a count of zero or more", std::to_string(value));
  return value;
}

void check_selective_range(const io::CardReader& cards, int n, const char* name, Int value, Int first, Int last,
                           const std::string& what) {
  // Both bounds are allowed. An empty table gives last = 0 below first = 1, so every number fails
  // and the message adds "(there is none)".
  if (value < first || value > last) {
    cards.fail(selective_field_name(n, name),
               last < first ? what + " (there is none)"
                            : what + " from " + std::to_string(first) + " to " + std::to_string(last),
               std::to_string(value));
  }
}

void check_selective_outlet(const Model& model, const io::CardReader& cards, const Word& kind, Int branch,
                            int branch_field, const char* branch_name, Int outlet, int outlet_field,
                            const char* outlet_name) {
  const auto& g = model.global;
  if (kind == SELECTIVE_STRUCTURE_KIND) {
    // The branch must pass first, because it indexes BRANCH_OUTLET_COUNT for the outlet's upper
    // bound.
    check_selective_range(cards, branch_field, branch_name, branch, 1, g.BRANCH_COUNT, "a branch number");
    check_selective_range(cards, outlet_field, outlet_name, outlet, 1, model.structures.BRANCH_OUTLET_COUNT(branch),
                          "an outlet structure of branch " + std::to_string(branch));
  } else if (kind == SELECTIVE_WITHDRAWAL_KIND) {
    // A withdrawal belongs to no branch here, so the branch field stays unchecked.
    check_selective_range(cards, outlet_field, outlet_name, outlet, 1, g.WITHDRAWAL_COUNT, "a withdrawal number");
  }
}

}  // namespace q5
