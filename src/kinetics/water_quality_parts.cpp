#include "kinetics/water_quality_parts.hpp"

#include "core/run_stop.hpp"
#include "kinetics/constituent_kinetics_dispatch.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

const std::string NOT_BUILT = " is not part of this build";
const std::string NOT_BUILT_PLURAL = " are not part of this build";

std::string constituent_label(const Model& model, int c) {
  const auto& names = model.namesc.CONSTITUENT_SHORT_NAMES;
  std::string label = "constituent " + std::to_string(c);
  if (c <= names.extent(1) && !names(c).blank()) label += " (" + std::string(names(c).trimmed()) + ")";
  return label;
}

std::string water_body(int jw) { return " in water body " + std::to_string(jw); }

// The derived constituents this build computes: pH, carbon dioxide,
// bicarbonate and carbonate (the pH step) and "TDG(%)" (the total-dissolved-
// gas constituent).
constexpr int FIRST_BUILT_DERIVED = 20;
constexpr int LAST_BUILT_DERIVED = 24;

// Some derived constituent that is asked for and not computed here.
bool unbuilt_derived_constituent_on(const Model& model) {
  const auto& words = model.logicc.DERIVED_OUTPUT_WORD;
  for (int jw = 1; jw <= words.extent(2); ++jw) {
    for (int d = 1; d <= words.extent(1); ++d) {
      const bool built = FIRST_BUILT_DERIVED <= d && d <= LAST_BUILT_DERIVED;
      if (!built && words(d, jw) == "      ON") return true;
    }
  }
  return false;
}

// The constituent kinetics this build computes.
bool kinetics_built(KineticOperation operation) {
  switch (operation) {
    case KineticOperation::DISSOLVED_OXYGEN_KINETICS:
    case KineticOperation::ALGAE_KINETICS:
    case KineticOperation::SUSPENDED_SOLIDS_KINETICS:
    case KineticOperation::GENERIC_CONSTITUENT_KINETICS:
    case KineticOperation::ALKALINITY_KINETICS:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string unbuilt_water_quality_part(const Model& model) {
  const auto& g = model.global;
  if (!g.CONSTITUENTS_ON) return {};
  const auto& kin = model.kinetic;
  const auto& logicc = model.logicc;
  // One row per part; each later component deletes its own.
  for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
    const int c = kin.ACTIVE_CONSTITUENT_LIST(n);
    const KineticCalls calls = constituent_kinetic_calls(model, c);
    if (calls.count > 0 && !kinetics_built(calls.call[0].operation)) {
      return "The " + std::string(kinetic_operation_description(calls.call[0].operation)) + " of " +
             constituent_label(model, c) + NOT_BUILT_PLURAL;
    }
  }
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
      if (model.macrophytec.MACROPHYTE_ON(jw, m)) {
        return "Macrophyte group " + std::to_string(m) + water_body(jw) + NOT_BUILT;
      }
    }
  }
  if (g.AERATION_SWITCH == "      ON") return "Aeration" + NOT_BUILT;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (logicc.MASS_BALANCE_ON(jw) && logicc.CONTOUR_OUTPUT_ON(jw) && logicc.DERIVED_CONSTITUENTS_ON) {
      return "The phosphorus and nitrogen budget" + water_body(jw) + NOT_BUILT;
    }
    if (logicc.FLUX_OUTPUT_ON(jw)) return "The kinetic-flux output" + water_body(jw) + NOT_BUILT;
  }
  if (logicc.DERIVED_CONSTITUENTS_ON && unbuilt_derived_constituent_on(model)) {
    return "The derived constituents" + NOT_BUILT_PLURAL;
  }
  return {};
}

void check_water_quality_parts_built(const Model& model) {
  const std::string part = unbuilt_water_quality_part(model);
  if (!part.empty()) stop_run(part);
}

}  // namespace q5
