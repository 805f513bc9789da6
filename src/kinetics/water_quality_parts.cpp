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

// The constituent kinetics this build computes.
bool kinetics_built(KineticOperation operation) {
  using Op = KineticOperation;
  switch (operation) {
    case Op::PHOSPHATE_KINETICS:
    case Op::AMMONIUM_KINETICS:
    case Op::NITRATE_KINETICS:
    case Op::DISSOLVED_SILICA_KINETICS:
    case Op::PARTICULATE_SILICA_KINETICS:
    case Op::IRON_KINETICS:
    case Op::DISSOLVED_OXYGEN_KINETICS:
    case Op::ALGAE_KINETICS:
    case Op::SUSPENDED_SOLIDS_KINETICS:
    case Op::GENERIC_CONSTITUENT_KINETICS:
    case Op::ALKALINITY_KINETICS:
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
  return {};
}

void check_water_quality_parts_built(const Model& model) {
  const std::string part = unbuilt_water_quality_part(model);
  if (!part.empty()) stop_run(part);
}

}  // namespace q5
