/*
 * Turns the switch words of constituents, sources and outputs into compact index lists, each with
 * its count, and marks the sources whose inorganic carbon is given as pH. One entry point runs
 * three passes over the shared model. The first two append to lists and so need counts that start
 * at 0, while the third assigns its flags outright. No pass reads what another wrote; all of them
 * work from the switch words.
 */
#include "init/active_lists.hpp"

#include "state/model.hpp"

namespace q5 {

namespace {

constexpr const char* ON = "      ON";
constexpr const char* PH = "      PH";

// Fluxes from this number on are accumulated and written whatever their words
// say: gas exchange, the sulphide and methane budget, the diagenesis coupling,
// iron and manganese and the standing biomass decay.
constexpr int ALWAYS_LISTED_FLUX_FIRST = 121;

// The word switches constituent jc on: "      ON", or "      PH" for inorganic carbon.
bool lists_constituent(const Word& word, int jc, int tic) { return word == ON || (jc == tic && word == PH); }

// The count is raised first and then serves as the 1-based position: with count(2) = 3, appending
// 7 makes count(2) 4 and stores 7 in list(4, 2). The list needs room for every value that may be
// appended to its column.
void append(const Span<Int, 2>& list, const Span<Int, 1>& count, int column, int value) {
  count(column) += 1;
  list(count(column), column) = value;
}

void build_constituent_lists(Model& model) {
  const auto& g = model.global;
  auto& k = model.kinetic;
  auto& tv = model.tvdc;
  auto& st = model.structures;
  const auto& sw = model.namesc.CONSTITUENT_SWITCH;
  const int tic = g.TIC_CONSTITUENT_INDEX;

  // The constituent number drives the outer loop, so each list comes out in ascending order
  // without duplicates, provided its count started at 0.
  for (int jc = 1; jc <= g.CONSTITUENT_COUNT; ++jc) {
    if (lists_constituent(sw(jc), jc, tic)) {
      k.ACTIVE_CONSTITUENT_COUNT += 1;
      k.ACTIVE_CONSTITUENT_LIST(k.ACTIVE_CONSTITUENT_COUNT) = jc;
    }
    for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
      if (lists_constituent(tv.INFLOW_CONSTITUENT_SWITCH(jc, jb), jc, tic))
        append(tv.INFLOW_CONSTITUENT_LIST, tv.INFLOW_CONSTITUENT_COUNT, jb, jc);
      if (lists_constituent(tv.DISTRIBUTED_TRIBUTARY_CONSTITUENT_SWITCH(jc, jb), jc, tic))
        append(tv.DISTRIBUTED_TRIBUTARY_CONSTITUENT_LIST, tv.DISTRIBUTED_TRIBUTARY_CONSTITUENT_COUNT, jb, jc);
      if (lists_constituent(tv.PRECIPITATION_CONSTITUENT_SWITCH(jc, jb), jc, tic))
        append(tv.PRECIPITATION_CONSTITUENT_LIST, tv.PRECIPITATION_CONSTITUENT_COUNT, jb, jc);
    }
    for (int jt = 1; jt <= g.TRIBUTARY_COUNT; ++jt)
      if (lists_constituent(tv.TRIBUTARY_CONSTITUENT_SWITCH(jc, jt), jc, tic))
        append(tv.TRIBUTARY_CONSTITUENT_LIST, st.TRIBUTARY_CONSTITUENT_COUNT, jt, jc);
  }
}

void build_output_lists(Model& model) {
  const auto& g = model.global;
  auto& m = model.main;
  auto& n = model.namesc;
  const auto& derived_word = model.logicc.DERIVED_OUTPUT_WORD;
  const auto& flux_word = model.logicc.KINETIC_FLUX_OUTPUT_WORD;
  for (int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (int jd = 1; jd <= g.DERIVED_CONSTITUENT_COUNT; ++jd)
      if (derived_word(jd, jw) == ON) append(n.DERIVED_OUTPUT_LIST, m.DERIVED_OUTPUT_COUNT, jw, jd);
    // With 139 fluxes and no word switched on, a water body's list holds 121 to 139 and its count
    // is 19; flux 120 enters only through its own word.
    for (int jf = 1; jf <= g.KINETIC_FLUX_COUNT; ++jf)
      if (flux_word(jf, jw) == ON || jf >= ALWAYS_LISTED_FLUX_FIRST)
        append(n.KINETIC_FLUX_ACTIVE_LIST, m.KINETIC_FLUX_ACTIVE_COUNT, jw, jf);
  }
}

// Whether each source's inorganic-carbon column holds pH; all false unless
// inorganic carbon itself is simulated ("      ON" or "      PH").
void set_ph_flags(Model& model) {
  const auto& g = model.global;
  auto& tv = model.tvdc;
  auto& st = model.structures;
  auto& l = model.logicc;
  const int tic = g.TIC_CONSTITUENT_INDEX;
  const auto& sw = model.namesc.CONSTITUENT_SWITCH;
  // The range tests come first so that the switch is not read outside the layout. The result also
  // shields the source switches below through the short-circuit: with tic = 0 none of them is read
  // at row 0.
  const bool tic_simulated = tic >= 1 && tic <= sw.extent(1) && (sw(tic) == ON || sw(tic) == PH);
  l.TIC_FROM_PH = tic_simulated && sw(tic) == PH;
  for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    tv.INFLOW_TIC_FROM_PH(jb) = tic_simulated && tv.INFLOW_CONSTITUENT_SWITCH(tic, jb) == PH;
    tv.PRECIPITATION_TIC_FROM_PH(jb) = tic_simulated && tv.PRECIPITATION_CONSTITUENT_SWITCH(tic, jb) == PH;
    tv.DISTRIBUTED_TRIBUTARY_TIC_FROM_PH(jb) =
        tic_simulated && tv.DISTRIBUTED_TRIBUTARY_CONSTITUENT_SWITCH(tic, jb) == PH;
  }
  for (int jt = 1; jt <= g.TRIBUTARY_COUNT; ++jt)
    st.TRIBUTARY_TIC_FROM_PH(jt) = tic_simulated && tv.TRIBUTARY_CONSTITUENT_SWITCH(tic, jt) == PH;
}

}  // namespace

void build_active_lists(Model& model) {
  // Returning here leaves counts and flags as they stand, so their off state has to come from the
  // earlier reset.
  if (!model.global.CONSTITUENTS_ON) return;
  build_constituent_lists(model);
  build_output_lists(model);
  set_ph_flags(model);
}

}  // namespace q5
