/*
 * Turns the water levels on both sides of each spillway and gate into a discharge. SPILLWAY_FLOW
 * and GATE_FLOW walk the structures, let levels_of build the levels and the velocity head, and
 * hand them with the coefficients to weir_discharge or gate_discharge, which pick a free or a
 * submerged power law. Gates with a scheduled flow or a negative opening bypass that calculation.
 */
#include "structures/weir_gate_discharge.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "io/free_form.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real SUBMERGENCE_RATIO = 0.67;
constexpr Real WEIR_OPENING_RATIO = 0.8;  // opening over head above which a gate acts as a weir
// Without a receiving segment a structure is never submerged, so the outfall level counts only
// against the crest: with a crest above it, the upstream level alone decides whether water flows.
constexpr Real SPILLWAY_OUTFALL_LEVEL = -1.0;
constexpr Real GATE_OUTFALL_LEVEL = -100.0;
constexpr std::string_view SCHEDULED_FLOW = "    FLOW";

// The levels of a structure from IU to ID: see the header for the carrying
// of levels half a segment along the surface.
StructureLevels levels_of(const Model& model, int iu, int id, int jbd, int jwu, bool lateral, Real outfall) {
  const auto& ELWS = model.geomc.ELWS;
  const auto& DLX = model.geomc.DLX;
  StructureLevels h{};
  // With 10.0 m at iu - 1, 9.8 m at iu and both segments 100 m long, the surface falls 0.002 per
  // metre, so an outlet structure sees 9.7 m at the downstream face.
  h.upstream = ELWS(iu);
  if (!lateral)
    h.upstream += (ELWS(iu) - ELWS(iu - 1)) / ((DLX(iu - 1) + DLX(iu)) * 0.5) * DLX(iu) * 0.5;
  h.receives = id != 0;
  // Tested first, so that neither the levels nor the branch jbd are looked up for a structure
  // without a receiving segment.
  if (id == 0) {
    h.downstream = outfall;
  } else if (id == model.geomc.US(jbd)) {
    h.downstream = ELWS(id) - (ELWS(id + 1) - ELWS(id)) / ((DLX(id + 1) + DLX(id)) * 0.5) * DLX(id) * 0.5;
  } else {
    h.downstream = ELWS(id);
  }
  const Real v = model.main.U(model.geomc.WATER_BODY_SURFACE_LAYER(jwu), iu);
  h.velocity_head = v * v / (2.0 * GRAVITY);
  return h;
}

}  // namespace

Real signed_power(Real x, Real e) {
  // The power is taken of the magnitude because a negative base with a fractional exponent gives
  // NaN; x = -4 with e = 1.5 yields -8.
  const Real magnitude = std::pow(std::abs(x), e);
  return x < 0.0 ? -magnitude : magnitude;
}

bool structure_submerged(const StructureLevels& h, Real crest, Real submerged_coefficient) {
  if (submerged_coefficient == 0.0 || !h.receives || !(h.downstream - crest > 0.0)) return false;
  // With the crest at 10 m, upstream at 11 m and no velocity head, a downstream level of 10.7 m
  // gives 0.7 and is submerged, while 10.5 m gives 0.5 and is free.
  return (h.downstream - crest) / (h.velocity_head + h.upstream - crest) > SUBMERGENCE_RATIO;
}

Real weir_discharge(const StructureLevels& h, Real crest, const WeirCoefficients& c) {
  if (!(h.downstream >= crest) && !(h.upstream >= crest)) return 0.0;
  if (structure_submerged(h, crest, c.submerged_coefficient))
    return c.submerged_coefficient * signed_power(h.upstream - h.downstream, c.submerged_exponent);
  return c.free_coefficient * signed_power(h.upstream - crest, c.free_exponent);
}

Real gate_discharge(const StructureLevels& h, Real crest, Real opening, const GateCoefficients& c) {
  // A shut gate must leave before the powers of the opening: an exponent of 0 would turn a zero
  // opening into a factor of 1 and let water through.
  if (opening == 0.0) return 0.0;
  if (!(h.downstream > crest) && !(h.upstream > crest)) return 0.0;
  const Real head = h.upstream - crest;
  // Under a head of 2 m the limit is 1.6 m: an opening of 1.7 m is treated as a weir, one of 1 m
  // as a gate.
  if (opening >= WEIR_OPENING_RATIO * head && c.weir.free_coefficient != 0.0) {
    if (structure_submerged(h, crest, c.weir.submerged_coefficient))
      return c.weir.submerged_coefficient * signed_power(h.upstream - h.downstream, c.weir.submerged_exponent);
    // Once the downstream level is over the sill, the difference between the levels drives the
    // flow, so equal levels give none.
    const Real weir_head = h.downstream > crest ? h.upstream - h.downstream : head;
    return c.weir.free_coefficient * signed_power(weir_head, c.weir.free_exponent);
  }
  // Uses the gate's own submerged coefficient, so a gate can have a submerged form here and none
  // as a weir, or the reverse.
  if (structure_submerged(h, crest, c.submerged_coefficient))
    return c.submerged_coefficient * signed_power(h.upstream - h.downstream, c.submerged_head_exponent) *
           std::pow(opening, c.submerged_opening_exponent);
  // Without a submerged form the third submerged coefficient may name a
  // reference elevation for the free head in place of the sill.
  Real free_head = head;
  // A value of 0 keeps the sill as reference. With 95 and an upstream level of 100 m the head is 5
  // m whatever the sill, though the tests above still measure from the sill.
  if (c.submerged_coefficient == 0.0 && c.submerged_opening_exponent != 0.0)
    free_head = h.upstream - c.submerged_opening_exponent;
  return c.free_coefficient * signed_power(free_head, c.free_head_exponent) * std::pow(opening, c.free_opening_exponent);
}

void SPILLWAY_FLOW(Model& model) {
  auto& st = model.structures;
  for (int js = 1; js <= model.global.SPILLWAY_COUNT; ++js) {
    const StructureLevels h =
        levels_of(model, st.SPILLWAY_UPSTREAM_SEGMENT(js), st.SPILLWAY_DOWNSTREAM_SEGMENT(js),
                  st.SPILLWAY_DOWNSTREAM_BRANCH(js), st.SPILLWAY_UPSTREAM_WATER_BODY(js), st.SPILLWAY_LATERAL(js),
                  SPILLWAY_OUTFALL_LEVEL);
    const WeirCoefficients c{st.SPILLWAY_FREE_FLOW_COEFFICIENT(js), st.SPILLWAY_FREE_FLOW_EXPONENT(js),
                             st.SPILLWAY_SUBMERGED_FLOW_COEFFICIENT(js), st.SPILLWAY_SUBMERGED_FLOW_EXPONENT(js)};
    st.SPILLWAY_DISCHARGE(js) = weir_discharge(h, st.SPILLWAY_CREST_ELEVATION(js), c);
  }
}

void GATE_FLOW(Model& model) {
  auto& st = model.structures;
  for (int jg = 1; jg <= model.global.GATE_COUNT; ++jg) {
    // For this type GATE_OPENING holds a flow, so it is handled before the test for negative
    // openings and a negative flow passes through unchanged.
    if (st.GATE_SCHEDULE_TYPE(jg).view() == SCHEDULED_FLOW) {
      st.GATE_DISCHARGE(jg) = st.GATE_OPENING(jg);
      continue;
    }
    if (st.GATE_OPENING(jg) < 0.0) {
      // An opening below zero has no meaning and no power of it exists.
      write_error(model, "Gate " + std::to_string(jg) + ": the gate file gives the negative opening " +
                             io::free_form_line({st.GATE_OPENING(jg)}).substr(1) + " m at day " +
                             io::free_form_line({model.global.JDAY}).substr(1));
      // Overwrites the discharge left from the previous call.
      st.GATE_DISCHARGE(jg) = 0.0;
      continue;
    }
    const StructureLevels h =
        levels_of(model, st.GATE_UPSTREAM_SEGMENT(jg), st.GATE_DOWNSTREAM_SEGMENT(jg), st.GATE_DOWNSTREAM_BRANCH(jg),
                  st.GATE_UPSTREAM_WATER_BODY(jg), st.GATE_LATERAL(jg), GATE_OUTFALL_LEVEL);
    // The values are matched to the members by position and all are Real, so a swapped pair would
    // still compile; keep the order of the struct.
    const GateCoefficients c{st.GATE_FREE_FLOW_COEFFICIENT(jg),
                             st.GATE_FREE_FLOW_HEAD_EXPONENT(jg),
                             st.GATE_FREE_FLOW_OPENING_EXPONENT(jg),
                             st.GATE_SUBMERGED_FLOW_COEFFICIENT(jg),
                             st.GATE_SUBMERGED_FLOW_HEAD_EXPONENT(jg),
                             st.GATE_SUBMERGED_FLOW_OPENING_EXPONENT(jg),
                             {st.GATE_WEIR_FREE_FLOW_COEFFICIENT(jg), st.GATE_WEIR_FREE_FLOW_EXPONENT(jg),
                              st.GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT(jg), st.GATE_WEIR_SUBMERGED_FLOW_EXPONENT(jg)}};
    st.GATE_DISCHARGE(jg) = gate_discharge(h, st.GATE_CREST_ELEVATION(jg), st.GATE_OPENING(jg), c);
  }
}

}  // namespace q5
