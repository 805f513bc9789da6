#include "sources_sinks/selective_tower_control.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "sources_sinks/withdrawal_zone.hpp"
#include "state/model.hpp"
#include "state/segment_outflow_temperature.hpp"
#include "sources_sinks/selective_places.hpp"
#include "sources_sinks/selective_towers.hpp"

namespace q5 {

namespace {

const Word STRUCTURE_KIND("      ST");
const Word WITHDRAWAL_KIND("      WD");
const Word ON("      ON");

constexpr Real NO_OUTFLOW_MARK = -99.0;  // outflow temperature of an outlet without outflow

// One outlet under control: its centre line and tower level (changed in
// place), its own outflow temperature and the water surface above it.
struct ControlledOutlet {
  Real& elevation;
  Int& level;
  Real own_temperature;
  Real surface;
  bool structure;
  Int branch;  // of a structure
  Int number;  // structure number in its branch, or withdrawal number
};

// The layer of monitor segment m at the entry's depth: the first layer from
// the surface layer of m's water body whose bottom lies deeper, or the layer
// -depth for a negative depth, within the segment's active layers.
Int monitor_layer(const Model& model, const SelectiveTowerState& s, Int j, Int m) {
  const auto& geomc = model.geomc;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(water_body_of_branch(model, branch_of_segment(model, m)));
  const Int kb = geomc.KB(m);
  const Real d = s.TOWER_MONITOR_DEPTH(j);
  if (d < 0.0) return std::min(std::max(static_cast<Int>(std::trunc(std::fabs(d))), kt), kb);
  for (Int k = kt; k <= kb; ++k)
    if (geomc.DEPTH_TO_LAYER_BOTTOM(k, m) > d) return k;
  return kb;
}

// Step 7.1; empty when there is no reading.
std::optional<Real> controlled_temperature(const Model& model, const SelectiveTowerState& s, Int j,
                                           const ControlledOutlet& o) {
  const Int m = s.TOWER_MONITOR_SEGMENT(j);
  std::optional<Real> t;
  if (m == 0) {
    t = o.own_temperature;
  } else if (m < 0) {
    t = segment_outflow_reading(model, -m);
  } else {
    return model.main.T2(monitor_layer(model, s, j, m), m);
  }
  if (t && *t == NO_OUTFLOW_MARK) return std::nullopt;
  return t;
}

// A structure monitored in its own branch, too cold: the water beside the
// structure at the elevation of the port next up, `next_up`, is what it
// would draw there (deg C).
Real water_at_next_port(const Model& model, const SelectiveTowerState& s, Int j, const ControlledOutlet& o, Real next_up) {
  const auto& geomc = model.geomc;
  const Int m = s.TOWER_MONITOR_SEGMENT(j);
  const Int jb = o.branch;
  const Int i = geomc.DS(jb);
  const Real face = geomc.ELWS(i) - geomc.BRANCH_SLOPE_SINE(jb) * geomc.DLX(i) * 0.5;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(water_body_of_branch(model, jb));
  Int layer = geomc.KB(i);
  for (Int k = kt; k <= geomc.KB(i); ++k) {
    if (face - geomc.DEPTH_TO_LAYER_BOTTOM(k, m) < next_up) {
      layer = k;
      break;
    }
  }
  return model.main.T2(std::min(layer, geomc.KB(m)), i);
}

// The temperature the outlet would draw with its centre line at `elevation`.
Real estimated_temperature(Model& model, const ControlledOutlet& o, Real elevation) {
  Real estimate = 0.0;
  if (o.structure) {
    set_structure_position(model, o.branch);
    STRUCTURE_WITHDRAWAL_ZONE_ESTIMATE(model, o.number, estimate, elevation);
  } else {
    set_withdrawal_position(model, o.number);
    LATERAL_WITHDRAWAL_ZONE_ESTIMATE(model, o.number, estimate, elevation);
  }
  return estimate;
}

// Steps 7.1-7.6 for entry j. With `from_port` (the blended variant) the
// outlet is first put at its present port, and an outlet without one takes
// the first listed port below the surface, or stays as it is until the next
// update when there is none.
void control_step(Model& model, const SelectiveTowerState& s, Int j, ControlledOutlet& o, bool from_port = false) {
  const Int n = s.TOWER_ELEVATION_COUNT(j);
  const Int m = s.TOWER_MONITOR_SEGMENT(j);
  const Real target = s.TOWER_TARGET_TEMPERATURE(j);
  const auto port = [&](Int k) { return s.TOWER_ELEVATIONS(j, k); };
  const auto move_to = [&](Int k) {
    o.level = k;
    o.elevation = port(k);
  };

  const std::optional<Real> tc = controlled_temperature(model, s, j, o);                      // 1
  if (!window_open(model, s.TOWER_YEARLY_WORD(j), s.TOWER_START_DAY(j), s.TOWER_END_DAY(j))) return;  // 2
  if (from_port) {
    Int first = o.level;
    for (Int k = 1; first == 0 && k <= n; ++k)
      if (o.surface > port(k)) first = k;
    if (first == 0) return;
    move_to(first);
  }
  const Int p = o.level;
  if (tc && *tc > target) {                                                                   // 3
    for (Int k = p + 1; k <= n; ++k) {
      if (o.elevation > port(k)) {
        move_to(k);
        break;
      }
    }
  } else if (tc && *tc < target && p > 1) {                                                   // 4
    if (m > 0) {
      const Real next_up = port(p - 1);
      bool rises = o.surface > next_up;
      if (rises && o.structure && branch_of_segment(model, m) == o.branch) {
        rises = target > water_at_next_port(model, s, j, o, next_up);
      }
      if (rises) {
        for (Int k = p - 1; k >= 1; --k) {
          if (port(k) > o.elevation) {
            move_to(k);
            break;
          }
        }
      }
    } else if (m == 0) {
      for (Int k = 1; k <= p - 1; ++k) {
        if (target > estimated_temperature(model, o, port(k)) && o.surface > port(k)) {
          move_to(k);
          break;
        }
      }
    }
  }                                                                                           // 5: at the target it stays
  if (s.TOWER_SUBMERGE_WORD(j) == ON && o.level < n && o.elevation > o.surface) move_to(o.level + 1);  // 6
}

ControlledOutlet structure_outlet(Model& model, SelectiveTowerState& s, Int jb, Int js) {
  const auto& geomc = model.geomc;
  auto& st = model.structures;
  return ControlledOutlet{st.STRUCTURE_ELEVATION(js, jb), s.STRUCTURE_TOWER_LEVEL(js, jb),
                          st.STRUCTURE_OUTFLOW_TEMPERATURE(js, jb), geomc.ELWS(geomc.DS(jb)), true, jb, js};
}

ControlledOutlet withdrawal_outlet(Model& model, SelectiveTowerState& s, Int jwd) {
  auto& st = model.structures;
  return ControlledOutlet{st.WITHDRAWAL_ELEVATION(jwd), s.WITHDRAWAL_TOWER_LEVEL(jwd),
                          st.WITHDRAWAL_OUTFLOW_TEMPERATURE(jwd), model.geomc.ELWS(st.WITHDRAWAL_SEGMENT(jwd)),
                          false, 0, jwd};
}

}  // namespace

void control_towers(Model& model, SELECTIVE1& s) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int js = 1; js <= g.STRUCTURE_COUNT; ++js) {
        for (Int j = 1; j <= s.TOWER_COUNT; ++j) {
          if (s.TOWER_KIND(j) != STRUCTURE_KIND || s.TOWER_BRANCH(j) != jb || s.TOWER_OUTLET(j) != js) continue;
          ControlledOutlet o = structure_outlet(model, s, jb, js);
          control_step(model, s, j, o);
        }
      }
    }
  }
  for (Int jwd = 1; jwd <= g.WITHDRAWAL_COUNT; ++jwd) {
    for (Int j = 1; j <= s.TOWER_COUNT; ++j) {
      if (s.TOWER_KIND(j) != WITHDRAWAL_KIND || s.TOWER_OUTLET(j) != jwd) continue;
      ControlledOutlet o = withdrawal_outlet(model, s, jwd);
      control_step(model, s, j, o);
    }
  }
}

void control_blended_towers(Model& model, SelectiveTowerState& s) {
  for (Int j = 1; j <= s.TOWER_COUNT; ++j) {
    model.global.GENERIC_LOOP_INDEX = j;
    if (s.TOWER_KIND(j) == STRUCTURE_KIND) {
      ControlledOutlet o = structure_outlet(model, s, s.TOWER_BRANCH(j), s.TOWER_OUTLET(j));
      control_step(model, s, j, o, true);
    } else if (s.TOWER_KIND(j) == WITHDRAWAL_KIND) {
      ControlledOutlet o = withdrawal_outlet(model, s, s.TOWER_OUTLET(j));
      control_step(model, s, j, o, true);
    }
  }
}

}  // namespace q5
