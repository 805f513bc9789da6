#include "hydro/draining_outlets.hpp"

#include "io/format.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The first outlet of the branch with a positive flow (the first one when none has).
int first_drawing_outlet(const Model& model, int jb) {
  const auto& st = model.structures;
  int outlet = 1;
  while (outlet < st.BRANCH_OUTLET_COUNT(jb) && !(st.QSTR(outlet, jb) > 0.0)) ++outlet;
  return outlet;
}

void write_draining_error(Model& model, int jb, Real outflow, Real held, Real inflow) {
  auto& g = model.global;
  static const io::Format line("(A,I0,A,I0,A,F0.2,A,I0,A,F0.1,A,F0.2,A,F0.1,A,F0.3)");
  write_error(model, line.record({"Outlet ", first_drawing_outlet(model, jb), " of branch ", jb,
                                  ": the outlets draw ", outflow, " m3/s from segment ", model.geomc.DS(jb),
                                  ", which holds ", held, " m3 and gains ", inflow,
                                  " m3/s, less than they take in the smallest step of ", g.DLT, " s, on day ",
                                  g.JDAY}));
  g.END_MESSAGE = "Runtime error - see q5.err";
  g.FATAL_ERROR = true;
}

}  // namespace

DrainingCheck check_draining_outlets(Model& model, int jb, int kt) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& AREA = geomc.LAYER_AREA;
  const auto& QSS = model.main.CELL_SOURCE_FLOW;
  const int ds = geomc.DS(jb);
  const Real outflow = model.structures.BRANCH_TOTAL_OUTFLOW(jb);  // m3/s
  if (!(outflow > 0.0) || kt > geomc.KB(ds)) return {};

  Real held = 0.0;                   // m3 at the start of the step
  Real inflow = model.main.QC(ds - 1);  // m3/s through the upstream face and from the segment's sources
  for (int k = kt; k <= geomc.KB(ds); ++k) {
    held += AREA(k, ds) * geomc.DLX(ds);
    inflow += QSS(k, ds);
  }
  const Real dlt = g.DLT;
  if (outflow * dlt <= held + inflow * dlt) return {};
  if (!(dlt > g.DLTMIN)) {
    write_draining_error(model, jb, outflow, held, inflow);
    return {DrainingCheck::Kind::fatal, 0.0};
  }
  // outflow > inflow here, since held is not negative
  return {DrainingCheck::Kind::limited, held / (outflow - inflow)};
}

}  // namespace q5
