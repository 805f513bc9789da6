/*
 * Lists the requested diagenesis parts that an active component cannot run. The switches count
 * only while CONSTITUENTS_ON is true; without it the list is empty whatever they say.
 */
#include "sediment/tesk_parts_not_built.hpp"

#include <string>

#include "state/model.hpp"

namespace q5 {

std::vector<std::string> tesk_parts_not_built(const Model& model) {
  const auto& t = model.teskvars;
  std::vector<std::string> names;
  if (!t.TESK_ACTIVE) return names;
  // Collects names instead of stopping at the first, so one call reports all the refused parts
  // together.
  const auto refuse = [&](bool requested, const char* name) {
    if (requested) names.emplace_back(name);
  };
  // The diagenesis runs in the water-quality step; these of its parts do not.
  const bool diagenesis_runs = model.global.CONSTITUENTS_ON;
  refuse(diagenesis_runs && t.SEDIMENT_PH_ON, "the sediment pore-water pH (\"Q5_TESK_Input.npt\" record #22)");
  refuse(diagenesis_runs && t.SEDIMENT_ORGANIC_GROUPS_ON,
         "the sediment organic groups (\"Q5_TESK_Input.npt\" record #57)");
  refuse(diagenesis_runs && t.SEDIMENT_RESUSPENSION_ON,
         "the sediment resuspension (\"Q5_TESK_Input.npt\" record #162)");
  return names;
}

}  // namespace q5
