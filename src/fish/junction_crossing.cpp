// The crossing of a junction segment S where a tributary's downstream end
// joins: the tributary's inflow pushes a fish inside its band of influence
// across the segment (over one hydrodynamic step); a fish pushed past the
// bank on the tributary's side enters the tributary at its last segment, a
// fish past the other bank is reflected, and any other moves on as through an
// ordinary segment. The band is the tributary's share of the water passing
// the junction times the segment's width. A dry tributary or a junction
// without flow has no band and pushes nothing.
#include <cmath>
#include <iostream>

#include "fish/fish_files.hpp"
#include "fish/fish_move.hpp"
#include "io/format.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The tributary entering the junction from one side: its last segment, its
// discharge (m3/s) and mean velocity (m/s) over its wet layers.
struct Tributary {
  Int x = 0;
  Real q = 0.0, v = 0.0;
};

Tributary tributary(const Model& model, Int x) {
  const auto& geo = model.geomc;
  const auto& U = model.main.U;
  const Int jr = model.fishy.JR;
  Tributary t{x};
  Real area = 0.0;
  for (Int k = geo.KTI(x); k <= geo.KB(x); ++k) {
    const Real a = geo.LAYER_WIDTH(k, x) * geo.LAYER_HEIGHT(k, jr);
    t.q += U(k, x) * a;
    area += a;
  }
  t.v = area > 0.0 ? t.q / area : 0.0;
  return t;
}

// The water passing the junction segment s in either direction (m3/s).
Real main_discharge(const Model& model, Int s) {
  const auto& geo = model.geomc;
  const auto& U = model.main.U;
  Real q = 0.0;
  for (Int k = geo.KTI(s); k <= geo.KB(s); ++k) q += std::abs(U(k, s)) * geo.LAYER_WIDTH(k, s) * geo.LAYER_HEIGHT(k, model.fishy.JR);
  return q;
}

// A share of the width, 0 when nothing flows.
Real band(Real q, Real total, Real width) { return total > 0.0 ? std::abs(q) / total * width : 0.0; }

void debug(Model& model, const std::string& line) {
  if (model.fishy.FISH_DEBUG_OUTPUT) write_fish_debug_line(model, line);
}

// Layer k moved one layer at a time into KTI(s)..KB(s); false when the
// segment has no such layer (k is left at the last layer reached).
bool move_into_wet_layers(Model& model, Int s, Int& k, const char* marker) {
  const auto& geo = model.geomc;
  if (geo.KTI(s) <= k && k <= geo.KB(s)) return true;
  debug(model, marker);
  while (k < geo.KTI(s)) ++k;
  while (k > geo.KB(s)) --k;
  return geo.KTI(s) <= k && k <= geo.KB(s);
}

// The layer at which the junction segment's width is taken: the fish's
// layer brought into the segment's wet layers.
Int width_layer(Model& model, Int s) {
  Int k = model.fishy.FKMP;
  if (!move_into_wet_layers(model, s, k, " B EQ 0 CHECK ACTIVATED (1)"))
    std::cout << "ERROR: Problem finding where to calculate CBID" << '\n';
  return k;
}

// The fish enters tributary `t` at its last segment, `x` m from its upstream
// face, at the centre of its cell in the layer nearest to `k`.
void enter_tributary(Model& model, const Tributary& t, Int k, Real x, bool left) {
  auto& f = model.fishy;
  if (!move_into_wet_layers(model, t.x, k, left ? " B EQ 0 CHECK ACTIVATED (2)" : " B EQ 0 CHECK ACTIVATED (3)"))
    stop_fish_on_screen(left ? "ERROR: Problem finding upstream KMP for fish in left upstream branch"
                             : "ERROR: Problem finding upstream KMP for fish in right upstream branch");
  f.FIMP = t.x;
  f.FYLOC = model.geomc.LAYER_WIDTH(k, t.x) / 2.0;
  FINDNEWBR(model);
  f.FXLOC = x;
}

// The ordinary move into the junction segment s from upstream or from downstream.
void move_down_into(Model& model, Int s) {
  auto& f = model.fishy;
  f.FXLOC -= model.geomc.DLX(f.FIMP);
  f.FIMP = s;
}
void move_up_into(Model& model, Int s) {
  auto& f = model.fishy;
  f.FIMP = s;
  f.FXLOC += model.geomc.DLX(s);
}

// The junction segment of a case: downstream of the fish, upstream, or its own.
Int junction_segment(const FISHY& f) {
  switch (f.JUNCTION_CASE) {
    case 1: case 2: case 3: return f.FIMP + 1;
    case 4: case 5: case 6: return f.FIMP - 1;
    default: return f.FIMP;
  }
}

// The layouts of the debug lines.
struct DebugLayouts {
  io::Format entry{"(A,I4,A,I6,A,I6)"};
  io::Format band{"(A,F9.2,A,F9.2,A,E9.3,A,F9.3)"};
  io::Format y{"(A,F9.3)"};
  io::Format end{"(A,I6,A,I6,A,F9.2,A,F9.3)"};
};
const DebugLayouts& layouts() {
  static const DebugLayouts l;
  return l;
}

}  // namespace

void TAG124578(Model& model) {
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  const Int c = f.JUNCTION_CASE;
  const bool from_left = c == 1 || c == 4 || c == 7;
  const bool from_right = c == 2 || c == 5 || c == 8;
  const bool downstream = c == 1 || c == 2, upstream = c == 4 || c == 5;
  const Int s = junction_segment(f);
  const auto& joining = from_left ? f.LEFT_JOINING_BRANCH : f.RIGHT_JOINING_BRANCH;
  const Int x = joining(s, 1);
  if (f.FISH_DEBUG_OUTPUT)
    write_fish_debug_line(model, layouts().entry.record({" TAG=", c, " INITIAL FIMP=", f.FIMP, " USBRIMP=", x}));
  // 1.-4. the tributary's velocity and band
  const Tributary t = tributary(model, x);
  const Real qm = main_discharge(model, s);
  const Int k = width_layer(model, s);
  const Real width = geo.LAYER_WIDTH(k, s);
  const Real w = band(t.q, qm + std::abs(t.q), width);
  Real y = f.FYLOC;
  if (f.FISH_DEBUG_OUTPUT)
    write_fish_debug_line(model,
                          layouts().band.record({" B=", width, " CBID=", w, " AVEBRVEL=", t.v, " INITIAL FYLOC=", y}));
  // the push across the band, over the hydrodynamic step
  const Real dlt = model.global.DLT;
  const Real v = f.LATERAL_FLOW_VELOCITY, vy = f.FISH_SWIM_VELOCITY_Y;
  if (from_left && 0.0 < y && y < w) {
    y += (t.v + v + vy) * dlt + f.FRDY;
    debug(model, " FYLOC INFLUENCED BY LEFT BRANCH");
  } else if (!from_left && width - w < y && y < width) {
    y -= (t.v - v - vy) * dlt - f.FRDY;
    debug(model, " FYLOC INFLUENCED BY RIGHT BRANCH");
  }
  if (f.FISH_DEBUG_OUTPUT) write_fish_debug_line(model, layouts().y.record({" THE NEW FYLOC=", y}));
  // the decision
  const auto ordinary_move = [&] {
    if (downstream) move_down_into(model, s);
    if (upstream) move_up_into(model, s);
  };
  if (y < 0.0 && from_left) {
    debug(model, " ((CASE 1)) ACTIVATED");
    enter_tributary(model, t, k, geo.DLX(x) + y, true);
  } else if (y < 0.0) {
    debug(model, " ((CASE 2)) ACTIVATED");
    if (!from_right) stop_fish_on_screen("ERROR: Unable to calculate fish movement off of left bank");
    f.FYLOC = f.YREFL * width;
    ordinary_move();
  } else if (y > width && from_right) {
    debug(model, " ((CASE 3)) ACTIVATED");
    enter_tributary(model, t, k, geo.DLX(x) - (y - width), false);
  } else if (y > width) {
    debug(model, " ((CASE 4)) ACTIVATED");
    if (!from_left) stop_fish_on_screen("ERROR: Unable to calculate fish movement off of right bank");
    f.FYLOC = (1.0 - f.YREFL) * width;
    ordinary_move();
  } else {
    debug(model, " ((CASE 5)) ACTIVATED");
    if (!from_left && !from_right) stop_fish_on_screen("ERROR: Unable to calculate fish FXLOC in TAG124578");
    f.FYLOC = y;
    ordinary_move();
  }
  if (f.FISH_DEBUG_OUTPUT)
    write_fish_debug_line(model,
                          layouts().end.record({" NEW: FNBP=", f.FNBP, " FIMP=", f.FIMP, " FXLOC=", f.FXLOC, " FYLOC=", f.FYLOC}));
}

void TAG369(Model& model) {
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  const Int c = f.JUNCTION_CASE;
  const Int s = junction_segment(f);
  const Tributary left = tributary(model, f.LEFT_JOINING_BRANCH(s, 1));
  const Tributary right = tributary(model, f.RIGHT_JOINING_BRANCH(s, 1));
  const Real total = std::abs(left.q) + std::abs(right.q) + main_discharge(model, s);
  const Int k = width_layer(model, s);
  const Real width = geo.LAYER_WIDTH(k, s);
  const Real w_left = band(left.q, total, width), w_right = band(right.q, total, width);
  // the push, the left band first
  const Real dlt = model.global.DLT;
  const Real v = f.LATERAL_FLOW_VELOCITY, vy = f.FISH_SWIM_VELOCITY_Y;
  Real y = f.FYLOC;
  if (0.0 < y && y < w_left) {
    y += (left.v + v + vy) * dlt + f.FRDY;
  } else if (width - w_right < y && y < width) {
    y -= (right.v - v - vy) * dlt - f.FRDY;
  }
  // the decision
  if (y < 0.0) {
    enter_tributary(model, left, k, geo.DLX(left.x) + y, true);
  } else if (y > width) {
    enter_tributary(model, right, k, geo.DLX(right.x) - (y - width), false);
  } else {
    f.FYLOC = y;
    if (c == 3) {
      move_down_into(model, s);
    } else if (c == 6) {
      move_up_into(model, s);
    } else if (c != 9) {
      stop_fish_on_screen("ERROR: Unable to calculate fishFXLOC in TAG369");
    }
  }
}

}  // namespace q5
