#include "kinetics/wqconstituents.hpp"

#include <string>

#include "core/array.hpp"
#include "kinetics/aerate.hpp"
#include "kinetics/algae_kinetics.hpp"
#include "kinetics/cbod_kinetics.hpp"
#include "kinetics/constituent_kinetics_dispatch.hpp"
#include "kinetics/constituent_sources.hpp"
#include "kinetics/constituent_transport.hpp"
#include "kinetics/derived_constituents.hpp"
#include "kinetics/dissolved_oxygen_kinetics.hpp"
#include "kinetics/epiphyton_kinetics.hpp"
#include "kinetics/first_order_sediment.hpp"
#include "kinetics/generic_constituent_kinetics.hpp"
#include "kinetics/inorganic_carbon_kinetics.hpp"
#include "kinetics/kinetic_flux_sums.hpp"
#include "kinetics/kinetic_rates.hpp"
#include "kinetics/macrophyte_kinetics.hpp"
#include "kinetics/nutrient_budget.hpp"
#include "kinetics/organic_matter_kinetics.hpp"
#include "kinetics/organic_nutrient_pools.hpp"
#include "kinetics/ph_carbonate.hpp"
#include "kinetics/sediment_decay_rate_update.hpp"
#include "kinetics/standing_biomass_decay.hpp"
#include "kinetics/suspended_solids_kinetics.hpp"
#include "kinetics/nitrogen_kinetics.hpp"
#include "kinetics/phosphate_kinetics.hpp"
#include "kinetics/silica_iron_kinetics.hpp"
#include "kinetics/temperature_rate_multipliers.hpp"
#include "kinetics/zooplankton_kinetics.hpp"
#include "sediment/tesk_processes.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

void set_branch(Model& model, int jw, int jb) {
  auto& g = model.global;
  g.JW = jw;
  g.KT = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
  g.BRANCH_INDEX = jb;
  g.UPSTREAM_SEGMENT = model.geomc.CUS(jb);
  g.DOWNSTREAM_SEGMENT = model.geomc.DS(jb);
}

// The operations of the dispatch. The start-up refuses a run that needs one
// not built, so reaching the end is a programming error.
void run_kinetic_call(Model& model, const KineticCall& call) {
  using Op = KineticOperation;
  switch (call.operation) {
    case Op::PHOSPHATE_KINETICS: return PHOSPHATE_KINETICS(model);
    case Op::AMMONIUM_KINETICS: return AMMONIUM_KINETICS(model);
    case Op::NITRATE_KINETICS: return NITRATE_KINETICS(model);
    case Op::DISSOLVED_SILICA_KINETICS: return DISSOLVED_SILICA_KINETICS(model);
    case Op::PARTICULATE_SILICA_KINETICS: return PARTICULATE_SILICA_KINETICS(model);
    case Op::IRON_KINETICS: return IRON_KINETICS(model);
    case Op::LDOM_KINETICS: return LDOM_KINETICS(model);
    case Op::RDOM_KINETICS: return RDOM_KINETICS(model);
    case Op::LPOM_KINETICS: return LPOM_KINETICS(model);
    case Op::RPOM_KINETICS: return RPOM_KINETICS(model);
    case Op::CBOD_KINETICS: return CBOD_KINETICS(model, call.group);
    case Op::CBOD_P_KINETICS: return CBOD_P_KINETICS(model, call.group);
    case Op::CBOD_N_KINETICS: return CBOD_N_KINETICS(model, call.group);
    case Op::ZOOPLANKTON_KINETICS: return ZOOPLANKTON_KINETICS(model);
    case Op::LDOM_P_KINETICS: return LDOM_P_KINETICS(model);
    case Op::RDOM_P_KINETICS: return RDOM_P_KINETICS(model);
    case Op::LPOM_P_KINETICS: return LPOM_P_KINETICS(model);
    case Op::RPOM_P_KINETICS: return RPOM_P_KINETICS(model);
    case Op::LDOM_N_KINETICS: return LDOM_N_KINETICS(model);
    case Op::RDOM_N_KINETICS: return RDOM_N_KINETICS(model);
    case Op::LPOM_N_KINETICS: return LPOM_N_KINETICS(model);
    case Op::RPOM_N_KINETICS: return RPOM_N_KINETICS(model);
    case Op::DISSOLVED_OXYGEN_KINETICS:
      DISSOLVED_OXYGEN_KINETICS(model);
      return;
    case Op::ALGAE_KINETICS:
      ALGAE_KINETICS(model, call.group);
      return;
    case KineticOperation::SUSPENDED_SOLIDS_KINETICS:
      SUSPENDED_SOLIDS_KINETICS(model, call.group);
      return;
    case KineticOperation::GENERIC_CONSTITUENT_KINETICS:
      GENERIC_CONSTITUENT_KINETICS(model, call.group);
      return;
    case KineticOperation::ALKALINITY_KINETICS:
      ALKALINITY_KINETICS(model);
      return;
    default:
      break;
  }
  throw ArrayError(std::string("no operation for the ") + kinetic_operation_description(call.operation));
}

// 2.9: the phosphorus and nitrogen budget goes to the mass-balance file with
// the derived totals.
bool budget_kept(const Model& model, int jw) {
  const auto& l = model.logicc;
  return l.MASS_BALANCE_ON(jw) && l.CONTOUR_OUTPUT_ON(jw) && l.DERIVED_CONSTITUENTS_ON;
}

// 2.1, 2.2: the first-order sediment and the standing biomass, on every step;
// without the sediment, the record of what settles onto the bed for the budget.
void branch_sediment(Model& model) {
  const int jw = model.global.JW;
  const auto& logicc = model.logicc;
  if (logicc.SEDIMENT_ON(jw)) {
    SEDIMENT_KINETICS(model);
    SEDIMENT_P_KINETICS(model);
    SEDIMENT_N_KINETICS(model);
    SEDIMENT_C_KINETICS(model);
    if (model.kinetic.SEDIMENT_DECAY_RATE_UPDATE_SWITCH(jw) == "      ON") SEDIMENT_DECAY_RATE_UPDATE(model);
  } else if (budget_kept(model, jw)) {
    RECORD_BED_SETTLING(model);
  }
  if (model.kinetic.STANDING_BIOMASS_FILE_PRESENT) {
    if (logicc.LABILE_BIOMASS_ON(jw)) STANDING_BIOMASS_DECAY_1(model);
    if (logicc.REFRACTORY_BIOMASS_ON(jw)) STANDING_BIOMASS_DECAY_2(model);
  }
}

// 2.3: the plants of every group simulated in the water body, on every step.
void branch_macrophytes(Model& model) {
  const auto& g = model.global;
  auto& group = model.gdayc.MACROPHYTE_INDEX;  // the group loop's index (also the month's storage)
  for (int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!model.macrophytec.MACROPHYTE_ON(g.JW, m)) continue;
    group = m;
    MACROPHYTE_KINETICS(model, group);
  }
}

// 2.4-2.6: rates, the kinetics of every active constituent, inorganic carbon
// and pH.
void branch_kinetics(Model& model) {
  auto& g = model.global;
  auto& kin = model.kinetic;
  if (model.logicc.WQ_CONSTITUENTS_ACTIVE) {
    TEMPERATURE_RATE_MULTIPLIERS(model);
    KINETIC_RATES(model);
  }
  for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
    g.CONSTITUENT_INDEX = kin.ACTIVE_CONSTITUENT_LIST(n);
    const KineticCalls calls = constituent_kinetic_calls(model, g.CONSTITUENT_INDEX);
    for (int j = 0; j < calls.count; ++j) run_kinetic_call(model, calls.call[j]);
  }
  // 2.6: inorganic carbon, then the speciation that reads it.
  if (model.logicc.PH_DERIVED_ON(g.JW)) {
    TIC_KINETICS(model);
    if (kin.PH_BUFFERING_ON) {
      PH_CO2_BUFFERED(model);
    } else {
      PH_CO2(model);
    }
  }
}

// 2.7: epiphyton of every group simulated in the water body, on every step.
void branch_epiphyton(Model& model) {
  const auto& g = model.global;
  for (int je = 1; je <= g.EPIPHYTON_GROUP_COUNT; ++je) {
    if (model.logicc.EPIPHYTON_GROUP_ACTIVE(g.JW, je)) EPIPHYTON_KINETICS(model, je);
  }
}

// 2.9: the external sources and sinks of every active constituent.
void branch_sources(Model& model) {
  auto& g = model.global;
  const auto& kin = model.kinetic;
  for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
    g.CONSTITUENT_INDEX = kin.ACTIVE_CONSTITUENT_LIST(n);
    ASSEMBLE_CONSTITUENT_SOURCES(model);
  }
}

// 4: each call under its own switches, tested just before it.
void sediment_calls(Model& model) {
  const auto& t = model.teskvars;
  if (!t.TESK_ACTIVE) return;
  if (t.TESK_INPUT_PRESENT && t.TESK_BED_MODEL_ON) TESK_BED_CONSOLIDATION_ENTRY(model);
  if (t.TESK_INPUT_PRESENT && t.TESK_DIAGENESIS_ON) TESKSEDIMENTDIAGENESIS(model);
  if (t.TESK_INPUT_PRESENT && t.TESK_DIAGENESIS_ON) TESKCALCULATERISEVELOCITY(model);
  if (t.TESK_INPUT_PRESENT && t.TESK_DIAGENESIS_ON && t.TESK_BUBBLE_MIXING_ON) TESKBUBBLESRELEASETURBULENCE(model);
  if (t.TESK_INPUT_PRESENT && t.TESK_DIAGENESIS_ON) TESKBUBBLESTRANSPORT(model);
  if (t.TESK_INPUT_PRESENT && t.TESK_DIAGENESIS_ON) TESKBUBBWATTRANSFER(model);
  if (t.TESK_INPUT_PRESENT && t.TESK_DIAGENESIS_ON) TESKBUBBLESRELEASE(model);
  if (t.TESK_FFT_LAYER_ON) TESKFFTLAYERCODE(model);
}

}  // namespace

void WQCONSTITUENTS(Model& model) {
  auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& kin = model.kinetic;
  const bool kinetics_due = model.logicc.KINETICS_UPDATE_DUE;
  // 2. First pass.
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      set_branch(model, jw, jb);
      branch_sediment(model);
      branch_macrophytes(model);
      if (kinetics_due) branch_kinetics(model);
      branch_epiphyton(model);
      if (g.AERATION_SWITCH == "      ON") AERATE_OXYGEN_SOURCE(model);  // 2.8
      branch_sources(model);
      if (budget_kept(model, jw)) ACCUMULATE_NUTRIENT_BUDGET(model);
    }
  }
  // 3. Kinetic-flux sums of every water body that writes flux output.
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    if (!model.logicc.FLUX_OUTPUT_ON(jw)) continue;
    g.JW = jw;
    g.KT = geomc.WATER_BODY_SURFACE_LAYER(jw);
    KINETIC_FLUX_SUMS(model);
  }
  // 4. The sediment component adds its fluxes to the kinetic sources.
  sediment_calls(model);
  // 5. Transport pass, constituent outermost.
  for (int n = 1; n <= kin.ACTIVE_CONSTITUENT_COUNT; ++n) {
    for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
      for (int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
        set_branch(model, jw, jb);
        g.CONSTITUENT_INDEX = kin.ACTIVE_CONSTITUENT_LIST(n);
        if (!TRANSPORT_CONSTITUENT(model)) return;
      }
    }
  }
  // 6. Derived constituents, when any is wanted.
  if (model.logicc.DERIVED_CONSTITUENTS_ON) DERIVED_CONSTITUENTS(model);
}

}  // namespace q5
