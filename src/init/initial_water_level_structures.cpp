// Levels held up by weirs and gates at the end of a sloping branch (step 9 of
// INITIAL_WATER_LEVEL).
//
// A structure at the last segment of a branch without outlets of its own
// passes the branch's steady flow only with enough head over its crest: a
// weir with free flow a h^b needs h = (Q/a)^(1/b); a gate with free flow
// c h^e o^f at opening o needs h = (Q/(c o^f))^(1/e), and a gate whose series
// sets its crest ("     ZGT") h = (Q/c)^(1/e). When crest + h lies above the
// level there, the end is raised to it (or to the level below the structure,
// if that is higher) and the reach upstream follows by the upstream sweep.
// The head exists only for a positive flow and positive coefficients and,
// for a gate, a positive opening: a closed gate cannot pass the flow at any
// level, so it imposes none (with a warning line). A structure whose flow
// leaves the system (downstream segment 0) still holds the water at crest + h.
// Gates whose series is the discharge itself ("    FLOW") impose no level.
#include <algorithm>
#include <cmath>

#include "init/initial_water_level_steps.hpp"
#include "io/format.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5::initial_level {

namespace {

const Word FLOW_SCHEDULE("    FLOW");    // the series is the discharge
const Word CREST_SCHEDULE("     ZGT");   // the series is the crest elevation; every other word: the opening

// ELWS(id) := max(level, level below the structure) when the structure needs
// more than the level there, then the upstream sweep of branch jb.
void hold_up(Model& model, int jb, int id, Real level, int downstream_segment) {
  auto& ELWS = model.geomc.ELWS;
  if (!(level > ELWS(id))) return;
  ELWS(id) = downstream_segment > 0 ? std::max(level, ELWS(downstream_segment)) : level;
  sweep_upstream(model, jb);
}

void hold_up_at_spillways(Model& model, int jb, int id) {
  const auto& st = model.structures;
  const Real q = model.initialvelocity.QSSI(id);
  for (int js = 1; js <= model.global.SPILLWAY_COUNT; ++js) {
    const Real crest = st.SPILLWAY_CREST_ELEVATION(js);
    if (st.SPILLWAY_UPSTREAM_SEGMENT(js) != id || !(crest < model.geomc.LAYER_TOP_ELEVATION(2, id))) continue;
    const Real a = st.SPILLWAY_FREE_FLOW_COEFFICIENT(js);
    const Real b = st.SPILLWAY_FREE_FLOW_EXPONENT(js);
    const bool head_defined = q > 0.0 && a > 0.0 && b > 0.0;
    if (!head_defined) continue;
    hold_up(model, jb, id, crest + std::pow(q / a, 1.0 / b), st.SPILLWAY_DOWNSTREAM_SEGMENT(js));
  }
}

void hold_up_at_gates(Model& model, int jb, int id) {
  const auto& st = model.structures;
  const Real q = model.initialvelocity.QSSI(id);
  for (int jg = 1; jg <= model.global.GATE_COUNT; ++jg) {
    const Real crest = st.GATE_CREST_ELEVATION(jg);
    const Word& schedule = st.GATE_SCHEDULE_TYPE(jg);
    if (st.GATE_UPSTREAM_SEGMENT(jg) != id || !(crest < model.geomc.LAYER_TOP_ELEVATION(2, id))) continue;
    if (schedule == FLOW_SCHEDULE || !(q > 0.0)) continue;
    const Real c = st.GATE_FREE_FLOW_COEFFICIENT(jg);
    const Real e = st.GATE_FREE_FLOW_HEAD_EXPONENT(jg);
    const Real opening = st.GATE_OPENING(jg);
    const bool crest_set = schedule == CREST_SCHEDULE;
    const bool passes_flow = c > 0.0 && e > 0.0 && (crest_set || opening > 0.0);
    if (!passes_flow) {
      write_warning(model, io::Format("(A,I0,A,I0,A)")
                               .record({"Gate ", jg, " at segment ", id,
                                        " is closed or has no free-flow coefficient: it holds up no initial level"}));
      continue;
    }
    const Real capacity = crest_set ? c : c * std::pow(opening, st.GATE_FREE_FLOW_OPENING_EXPONENT(jg));
    hold_up(model, jb, id, crest + std::pow(q / capacity, 1.0 / e), st.GATE_DOWNSTREAM_SEGMENT(jg));
  }
}

}  // namespace

void raise_at_end_structures(Model& model) {
  for_each_branch(model, [&](int jb) {
    if (!sloping(model, jb) || model.structures.BRANCH_OUTLET_COUNT(jb) != 0) return;
    const int id = model.geomc.DS(jb);
    hold_up_at_spillways(model, jb, id);
    hold_up_at_gates(model, jb, id);
  });
}

}  // namespace q5::initial_level
