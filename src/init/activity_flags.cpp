/*
 * Derives the flags that tell which processes and groups take part in a run, by looking up
 * constituent switches at positions given by the layout indices. A first pass always runs and
 * combines each of its flags with the water-quality master switch. A second pass runs only with
 * water quality on; otherwise the entry point clears the flags itself. WQ_CONSTITUENTS_ACTIVE ties
 * the passes together: the first clears it and the second can only raise it, so their order
 * matters.
 */
#include "init/activity_flags.hpp"

#include "state/model.hpp"

namespace q5 {

namespace {

// The constituent's switch is "      ON"; an index outside the layout is off.
bool switched_on(const Model& model, int jc) {
  const auto& sw = model.namesc.CONSTITUENT_SWITCH;
  return jc >= 1 && jc <= sw.extent(1) && sw(jc) == "      ON";
}

// An empty range, with last below first, gives false, so a block without members counts as off.
bool any_switched_on(const Model& model, int first, int last) {
  for (int jc = first; jc <= last; ++jc)
    if (switched_on(model, jc)) return true;
  return false;
}

// Flags that need no water quality of their own beyond the master switch.
void set_first_activity_flags(Model& model) {
  const auto& g = model.global;
  auto& l = model.logicc;
  const bool wq = g.CONSTITUENTS_ON;
  l.WQ_CONSTITUENTS_ACTIVE = false;
  l.DISSOLVED_OXYGEN_ON = wq && switched_on(model, g.DO_CONSTITUENT_INDEX);
  // The group count is tested as well because with no groups the first index does not stand for a
  // zooplankton constituent.
  l.ZOOPLANKTON_ACTIVE = wq && g.ZOOPLANKTON_GROUP_COUNT >= 1 && switched_on(model, g.ZOOPLANKTON_CONSTITUENT_FIRST);

  const bool solids_on = wq && switched_on(model, g.DISSOLVED_SOLIDS_CONSTITUENT_INDEX);
  const auto& water_type = l.WATER_TYPE_WORD;
  // The loop covers the whole flag array, which may be longer than the list of words: with 5 flags
  // and 3 words, flags 4 and 5 become false and no word is read past the end. A word that matches
  // neither type leaves both flags false.
  for (int jw = 1; jw <= l.FRESH_WATER.extent(1); ++jw) {
    const bool typed = jw <= water_type.extent(1);
    l.FRESH_WATER(jw) = solids_on && typed && water_type(jw) == "   FRESH";
  }
  for (int jw = 1; jw <= l.SALT_WATER.extent(1); ++jw) {
    const bool typed = jw <= water_type.extent(1);
    l.SALT_WATER(jw) = solids_on && typed && water_type(jw) == "    SALT";
  }
}

// Flags derived only when water quality is simulated.
void set_water_quality_activity_flags(Model& model) {
  const auto& g = model.global;
  auto& l = model.logicc;
  auto& k = model.kinetic;
  const auto& sw = model.namesc.CONSTITUENT_SWITCH;

  l.SUSPENDED_SOLIDS_DENSITY_ON =
      any_switched_on(model, g.SUSPENDED_SOLIDS_CONSTITUENT_FIRST, g.SUSPENDED_SOLIDS_CONSTITUENT_LAST);

  // dissolved solids and the generic constituents, ahead of the suspended
  // solids in the layout, do not make the kinetics active
  const bool tic_as_ph =
      g.TIC_CONSTITUENT_INDEX >= 1 && g.TIC_CONSTITUENT_INDEX <= sw.extent(1) && sw(g.TIC_CONSTITUENT_INDEX) == "      PH";
  // The pH form of inorganic carbon needs its own test because switched_on accepts only the ON
  // word.
  if (any_switched_on(model, g.SUSPENDED_SOLIDS_CONSTITUENT_FIRST, g.CONSTITUENT_COUNT) || tic_as_ph)
    l.WQ_CONSTITUENTS_ACTIVE = true;

  const bool limitation_output = g.LIMITING_FACTOR_OUTPUT_WORD == "      ON";
  for (int ja = 1; ja <= g.ALGAL_GROUP_COUNT; ++ja) {
    // Groups lie consecutively in the layout: with the first algal constituent at 20, group 3 is
    // read at 22.
    l.ALGAL_GROUP_ACTIVE(ja) = switched_on(model, g.ALGAE_CONSTITUENT_FIRST + ja - 1);
    k.ALGAL_LIMITATION_OUTPUT_ON(ja) = l.ALGAL_GROUP_ACTIVE(ja) && limitation_output;
  }
  // The CBOD block holds three runs of equal length, one after the other. With start 30 and 2
  // groups, group 1 reads 30, 32 and 34, and group 2 reads 31, 33 and 35.
  for (int jb = 1; jb <= g.CBOD_GROUP_COUNT; ++jb) {
    l.CBOD_GROUP_ACTIVE(jb) = switched_on(model, g.CBOD_BLOCK_START + jb - 1);
    l.CBOD_P_GROUP_ACTIVE(jb) = switched_on(model, g.CBOD_BLOCK_START + g.CBOD_GROUP_COUNT + jb - 1);
    l.CBOD_N_GROUP_ACTIVE(jb) = switched_on(model, g.CBOD_BLOCK_START + 2 * g.CBOD_GROUP_COUNT + jb - 1);
  }

  l.SILICA_ON = switched_on(model, g.DSI_CONSTITUENT_INDEX);
  l.PHOSPHATE_ON = switched_on(model, g.PO4_CONSTITUENT_INDEX);
  l.NITROGEN_ON = switched_on(model, g.NH4_CONSTITUENT_INDEX) || switched_on(model, g.NO3_CONSTITUENT_INDEX);
}

}  // namespace

void set_constituent_activity_flags(Model& model) {
  auto& l = model.logicc;
  set_first_activity_flags(model);
  if (model.global.CONSTITUENTS_ON) {
    set_water_quality_activity_flags(model);
    return;
  }
  // without water quality nothing of the kinetics takes part
  l.SUSPENDED_SOLIDS_DENSITY_ON = false;
  l.ALGAL_GROUP_ACTIVE.fill(false);
  l.CBOD_GROUP_ACTIVE.fill(false);
  l.CBOD_P_GROUP_ACTIVE.fill(false);
  l.CBOD_N_GROUP_ACTIVE.fill(false);
  l.SILICA_ON = false;
  l.PHOSPHATE_ON = false;
  l.NITROGEN_ON = false;
}

}  // namespace q5
