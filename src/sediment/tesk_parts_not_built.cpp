#include "sediment/tesk_parts_not_built.hpp"

#include <string>

#include "core/array.hpp"
#include "sediment/tesk_processes.hpp"
#include "state/model.hpp"

namespace q5 {

std::vector<std::string> tesk_parts_not_built(const Model& model) {
  const auto& t = model.teskvars;
  std::vector<std::string> names;
  if (!t.TESK_ACTIVE) return names;
  const auto refuse = [&](bool requested, const char* name) {
    if (requested) names.emplace_back(name);
  };
  refuse(t.TESK_BED_MODEL_ON, "the sediment bed model (\"Q5_TESK_Input.npt\" record #11)");
  refuse(t.TESK_FFT_LAYER_ON, "the bottom-layer constituent windows (\"Q5_TESK_Input.npt\" record #31)");
  return names;
}

namespace {
[[noreturn]] void not_built(const char* operation) {
  throw ArrayError(std::string(operation) + " is not part of this build and the start-up should have refused the run");
}
}  // namespace

void TESK_SEDIMENT_MODEL_INIT_ENTRY(Model&) { not_built("TESK_SEDIMENT_MODEL_INIT_ENTRY"); }
void TESKFFTLAYERCODE(Model&) { not_built("TESKFFTLAYERCODE"); }
void TESK_PORE_WATER_RELEASE_ENTRY(Model&) { not_built("TESK_PORE_WATER_RELEASE_ENTRY"); }
void TESK_BED_CONSOLIDATION_ENTRY(Model&) { not_built("TESK_BED_CONSOLIDATION_ENTRY"); }
void TESK_BED_LAYER_UPDATE_ENTRY(Model&) { not_built("TESK_BED_LAYER_UPDATE_ENTRY"); }
void TESKCOMPUTETURBIDITY(Model&) { not_built("TESKCOMPUTETURBIDITY"); }

}  // namespace q5
