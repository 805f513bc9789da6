/*
 * Scans the macrophyte switches by water body, then by group, and stops the run with a message for
 * the first one found on.
 */
#include "kinetics/water_quality_parts.hpp"

#include "core/run_stop.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

const std::string NOT_BUILT = " is not part of this build";

std::string water_body(int jw) { return " in water body " + std::to_string(jw); }

}  // namespace

std::string unbuilt_water_quality_part(const Model& model) {
  const auto& g = model.global;
  // Returns before any switch is read, so a macrophyte group left on does not stop a run without
  // constituents.
  if (!g.CONSTITUENTS_ON) return {};
  // One row per part; each later component deletes its own.
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
      if (model.macrophytec.MACROPHYTE_ON(jw, m)) {
        // Reads, for example, "Macrophyte group 2 in water body 1 is not part of this build".
        return "Macrophyte group " + std::to_string(m) + water_body(jw) + NOT_BUILT;
      }
    }
  }
  return {};
}

void check_water_quality_parts_built(const Model& model) {
  const std::string part = unbuilt_water_quality_part(model);
  if (!part.empty()) stop_run(part);
}

}  // namespace q5
