// Test support for the set-up steps: a small model with its whole state
// created from the counts, as the control-input reader leaves it.
//
// Grid of the fixture (segments along all branches, one boundary segment at
// each branch end):
//   water body 1: branch 1 = segments 2..5, branch 2 = segments 7..9
//   water body 2: branch 3 = segments 12..14
// 15 segments, 6 layers, date lists of 5 entries.
#pragma once

#include "state/constituent_layout.hpp"
#include "state/model.hpp"
#include "state/shared_arrays.hpp"
#include "state/views/named_views.hpp"

namespace q5::testing {

struct SetupCounts {
  int gates = 0;
  int spillways = 0;
  int pipes = 0;
  int pumps = 0;
  int tributaries = 0;
  int withdrawals = 0;
  int structures = 1;  // outlets of one branch, as read
  int internal_weirs = 0;
  int generic = 1;
  int suspended_solids = 2;
  int algae = 2;
  int epiphyton = 1;
  int cbod = 2;
  int macrophytes = 1;
  int zooplankton = 2;
};

// Creates the whole state of the fixture grid. The caller sets
// CONSTITUENTS_ON and the words it tests.
inline void make_setup_model(Model& model, const SetupCounts& counts = {}) {
  auto& g = model.global;
  g.WATER_BODY_COUNT = 2;
  g.BRANCH_COUNT = 3;
  g.SEGMENT_COUNT = 15;
  g.LAYER_COUNT = 6;
  g.TRIBUTARY_COUNT = counts.tributaries;
  g.STRUCTURE_COUNT = counts.structures;
  g.INTERNAL_WEIR_COUNT = counts.internal_weirs;
  g.WITHDRAWAL_COUNT = counts.withdrawals;
  g.GATE_COUNT = counts.gates;
  g.SPILLWAY_COUNT = counts.spillways;
  g.PIPE_COUNT = counts.pipes;
  g.PUMP_COUNT = counts.pumps;
  g.GENERIC_CONSTITUENT_COUNT = counts.generic;
  g.SUSPENDED_SOLIDS_COUNT = counts.suspended_solids;
  g.ALGAL_GROUP_COUNT = counts.algae;
  g.EPIPHYTON_GROUP_COUNT = counts.epiphyton;
  g.CBOD_GROUP_COUNT = counts.cbod;
  g.MACROPHYTE_GROUP_COUNT = counts.macrophytes;
  g.ZOOPLANKTON_GROUP_COUNT = counts.zooplankton;
  g.DATE_LIST_CAPACITY = 5;
  lay_out_constituents(model);
  create_shared_arrays(model);
  associate_named_views(model);
  // The fixture holds the storage of a run with water quality on; each test
  // sets CONSTITUENTS_ON itself.
  const bool constituents_on = g.CONSTITUENTS_ON;
  g.CONSTITUENTS_ON = true;
  create_kinetic_flux_arrays(model);
  g.CONSTITUENTS_ON = constituents_on;
  g.TITLE_LINES.create(11);

  auto& geomc = model.geomc;
  const int us[] = {2, 7, 12};
  const int ds[] = {5, 9, 14};
  for (int jb = 1; jb <= 3; ++jb) {
    geomc.US(jb) = us[jb - 1];
    geomc.DS(jb) = ds[jb - 1];
  }
  geomc.WATER_BODY_FIRST_BRANCH(1) = 1;
  geomc.WATER_BODY_LAST_BRANCH(1) = 2;
  geomc.WATER_BODY_FIRST_BRANCH(2) = 3;
  geomc.WATER_BODY_LAST_BRANCH(2) = 3;
}

}  // namespace q5::testing
