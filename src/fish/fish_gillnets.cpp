#include "fish/fish_move.hpp"
#include "fish/fish_sampling.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Int FIELD_TEMPERATURE = 3, FIELD_OXYGEN = 4;  // SPLINE selectors

// The node field `field` at the current fish's position, truncated toward zero.
Int whole_field_value(Model& model, Int field) {
  auto& f = model.fishy;
  f.SPLINE_SEGMENT = f.FIMP;
  f.SPLINE_LAYER = f.FKMP;
  f.SPLINE_X = f.FXLOC;
  f.SPLINE_Z = f.FZLOC;
  f.SPLINE_FIELD = field;
  SPLINE(model);
  return static_cast<Int>(f.SPLINE_VALUE);
}

}  // namespace

void gillnet_test(Model& model) {
  auto& f = model.fishy;
  const auto& net = f.GILLNET_DEFINITION;
  const SamplingPoint p0 = sub_step_start(model);
  for (Int i = 1; i <= f.GILLNET_COUNT; ++i) {
    const Real holding = f.HOLDING_GILLNET;
    if (net(i, 11) == 0.0) {  // 1. not set: a fish it held is let go
      if (holding == i) f.HOLDING_GILLNET = 0.0;
      continue;
    }
    if (holding == i) {  // 2. a fish in the net stays where it was
      f.FXLOC = f.PREVIOUS_FXLOC;
      f.FYLOC = f.PREVIOUS_FYLOC;
      f.FZLOC = f.PREVIOUS_FZLOC;
      continue;
    }
    if (holding != 0.0) continue;  // held by another net
    // 3. the path crosses the plane of the net at the fraction f of the sub-step
    const SamplingPoint p1 = sub_step_end(model);
    const Real v = net(i, 5);
    if (!((p0.x <= v && v <= p1.x) || (p1.x <= v && v <= p0.x))) continue;
    if (p1.x == p0.x) continue;  // moving along the net's plane: no crossing
    const Real fraction = (v - p0.x) / (p1.x - p0.x);
    if (fraction == 0.0) continue;  // starting on the net is no catch
    const Real yc = p0.y + fraction * (p1.y - p0.y);
    const Real zc = p0.z + fraction * (p1.z - p0.z);
    if (!(net(i, 6) <= yc && yc <= net(i, 7) && -net(i, 9) <= zc && zc <= -net(i, 8))) continue;
    const Int n = f.GILLNET_CATCH_COUNT(i) + 1;  // 3.1
    f.GILLNET_CATCH_COUNT(i) = n;
    f.HOLDING_GILLNET = i;
    f.GILLNET_CATCH(i, n, 1) = n;  // 3.2
    f.GILLNET_CATCH(i, n, 2) = static_cast<Int>(v);
    f.GILLNET_CATCH(i, n, 3) = static_cast<Int>(zc);
    const Int k = f.FKMP, seg = f.FIMP;  // 3.3 the fish hangs in the net at the crossing point
    const auto& node = f.NODE_POSITION;
    f.FYLOC = yc + model.geomc.LAYER_WIDTH(k, seg) / 2;
    f.FXLOC = v - node(k, seg, 1);
    f.FZLOC = node(k, seg, 2) - node(f.KTWBF, seg, 2) - zc;
    f.GILLNET_CATCH(i, n, 4) = whole_field_value(model, FIELD_TEMPERATURE);  // 3.4
    f.GILLNET_CATCH(i, n, 5) = whole_field_value(model, FIELD_OXYGEN);
  }
}

}  // namespace q5
