#include "kinetics/water_quality_parts.hpp"

#include "core/run_stop.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

const std::string NOT_BUILT = " is not part of this build";

}  // namespace

std::string unbuilt_water_quality_part(const Model& model) {
  const auto& g = model.global;
  if (!g.CONSTITUENTS_ON) return {};
  // One row per part; each later component deletes its own.
  if (g.AERATION_SWITCH == "      ON") return "Aeration" + NOT_BUILT;
  return {};
}

void check_water_quality_parts_built(const Model& model) {
  const std::string part = unbuilt_water_quality_part(model);
  if (!part.empty()) stop_run(part);
}

}  // namespace q5
