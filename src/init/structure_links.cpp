/*
 * Resolves the segments of spillways, pipes, gates and pumps to branch and water-body numbers,
 * then sizes and fills the outlet tables. A small table of references lets one linking routine
 * serve all four kinds and write its results straight into the model's arrays. Linking has to
 * finish first, because it raises STRUCTURE_COUNT for structures at a branch's downstream end and
 * that count is the first extent of the outlet tables. A refused structure is reported and the
 * work goes on, so the tables are created whether or not errors were found.
 */
#include "init/structure_links.hpp"

#include <algorithm>
#include <string>

#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The arrays of one kind of structure.
struct StructureKind {
  const char* name;  // as it appears in a message
  // Copied when the table is built, unlike the arrays below, which stay bound to the model; a
  // presence flag changed later would not be seen.
  bool present;
  const Span<Int, 1>& upstream_segment;
  const Span<Int, 1>& downstream_segment;
  const Span<Logical, 1>& lateral;
  // link_structure assigns through these four although they are const: the const fixes the view,
  // not its elements.
  const Span<Int, 1>& upstream_branch;
  const Span<Int, 1>& upstream_water_body;
  const Span<Int, 1>& downstream_branch;
  const Span<Int, 1>& downstream_water_body;
};

// The first branch whose range US..DS holds the segment; 0 when none does.
int branch_of_segment(const Model& model, int segment) {
  const auto& US = model.geomc.US;
  const auto& DS = model.geomc.DS;
  // Both ends count as inside. With ranges 2..10 and 13..20, segment 10 gives branch 1, while 11
  // falls between them and gives 0.
  for (int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb)
    if (US(jb) <= segment && segment <= DS(jb)) return jb;
  // Branches are numbered from 1, so 0 cannot be mistaken for one.
  return 0;
}

// The first water body whose branch range holds the branch; 0 when none does.
int water_body_of_branch(const Model& model, int jb) {
  const auto& first = model.geomc.WATER_BODY_FIRST_BRANCH;
  const auto& last = model.geomc.WATER_BODY_LAST_BRANCH;
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw)
    if (first(jw) <= jb && jb <= last(jw)) return jw;
  return 0;
}

// Only reports; the caller records the refusal itself and carries on.
void refuse(Model& model, const StructureKind& kind, int n, const std::string& reason) {
  write_error(model, std::string(kind.name) + " " + std::to_string(n) + ": " + reason);
}

// Links structure n of a kind; returns false when it is refused.
bool link_structure(Model& model, const StructureKind& kind, int n) {
  auto& l = model.logicc;
  auto& g = model.global;
  const int upstream = kind.upstream_segment(n);
  const int downstream = kind.downstream_segment(n);
  const bool lateral = kind.lateral(n);
  // These flags are raised before the segments are checked, so a lateral structure that is refused
  // below raises them too.
  if (lateral) {
    l.WITHDRAWALS_PRESENT = true;
    if (downstream != 0) l.TRIBUTARIES_PRESENT = true;
  }

  // Holds the upstream verdict while the downstream side is still examined, so one structure can
  // be reported for both ends.
  bool accepted = true;
  const int jb_up = branch_of_segment(model, upstream);
  const int jw_up = jb_up == 0 ? 0 : water_body_of_branch(model, jb_up);
  // Stored before the checks, so a refused structure keeps a 0 here wherever the search failed.
  kind.upstream_branch(n) = jb_up;
  kind.upstream_water_body(n) = jw_up;
  if (jb_up == 0) {
    refuse(model, kind, n, "upstream segment " + std::to_string(upstream) + " lies in no branch");
    accepted = false;
  } else if (jw_up == 0) {
    refuse(model, kind, n, "branch " + std::to_string(jb_up) + " of its upstream segment lies in no water body");
    accepted = false;
  } else if (!lateral) {
    // an outlet at the branch's end takes one more entry of the outlet tables
    const int last_segment = model.geomc.DS(jb_up);
    if (upstream == last_segment && model.geomc.DOWNSTREAM_HEAD_SEGMENT(jb_up) != 0) {
      // a branch ending in a head boundary has no outlets: the step would
      // hand the outflow to the receiving segment without taking it anywhere
      refuse(model, kind, n,
             "placed at the downstream end (\"    DOWN\") of branch " + std::to_string(jb_up) +
                 ", whose downstream end is a head boundary and takes no outlet");
      accepted = false;
    } else if (upstream == last_segment) {
      // The count is shared by all branches, so each such structure adds a row to every branch's
      // column. Starting from 2, a spillway ending branch 1 and a gate ending branch 3 give 4 rows
      // for all branches.
      g.STRUCTURE_COUNT += 1;
    } else {
      refuse(model, kind, n,
             "placed at the downstream end (\"    DOWN\") but its upstream segment " + std::to_string(upstream) +
                 " is not the last segment " + std::to_string(last_segment) + " of branch " + std::to_string(jb_up));
      accepted = false;
    }
  }

  if (downstream < 1) {
    // the flow leaves the system
    kind.downstream_branch(n) = 1;
    // Branch 1 and water body 1 are placeholders here, not a link; only the downstream segment,
    // below 1, shows that nothing is received.
    kind.downstream_water_body(n) = 1;
    return accepted;
  }
  const int jb_down = branch_of_segment(model, downstream);
  const int jw_down = jb_down == 0 ? 0 : water_body_of_branch(model, jb_down);
  kind.downstream_branch(n) = jb_down;
  kind.downstream_water_body(n) = jw_down;
  if (jb_down == 0) {
    refuse(model, kind, n, "downstream segment " + std::to_string(downstream) + " lies in no branch");
    return false;
  }
  if (jw_down == 0) {
    refuse(model, kind, n, "branch " + std::to_string(jb_down) + " of its downstream segment lies in no water body");
    return false;
  }
  return accepted;
}

void link_all(Model& model) {
  auto& s = model.structures;
  auto& l = model.logicc;
  // Needs the segment, lateral and presence data already read. The order of the rows is the order
  // in which errors are reported.
  const StructureKind kinds[] = {
      {"Spillway", l.SPILLWAYS_PRESENT, s.SPILLWAY_UPSTREAM_SEGMENT, s.SPILLWAY_DOWNSTREAM_SEGMENT,
       s.SPILLWAY_LATERAL, s.SPILLWAY_UPSTREAM_BRANCH, s.SPILLWAY_UPSTREAM_WATER_BODY,
       s.SPILLWAY_DOWNSTREAM_BRANCH, s.SPILLWAY_DOWNSTREAM_WATER_BODY},
      {"Pipe", l.PIPES_PRESENT, s.PIPE_UPSTREAM_SEGMENT, s.PIPE_DOWNSTREAM_SEGMENT, s.PIPE_LATERAL,
       s.PIPE_UPSTREAM_BRANCH, s.PIPE_UPSTREAM_WATER_BODY, s.PIPE_DOWNSTREAM_BRANCH, s.PIPE_DOWNSTREAM_WATER_BODY},
      {"Gate", l.GATES_PRESENT, s.GATE_UPSTREAM_SEGMENT, s.GATE_DOWNSTREAM_SEGMENT, s.GATE_LATERAL,
       s.GATE_UPSTREAM_BRANCH, s.GATE_UPSTREAM_WATER_BODY, s.GATE_DOWNSTREAM_BRANCH, s.GATE_DOWNSTREAM_WATER_BODY},
      {"Pump", l.PUMPS_PRESENT, s.PUMP_UPSTREAM_SEGMENT, s.PUMP_DOWNSTREAM_SEGMENT, s.PUMP_LATERAL,
       s.PUMP_UPSTREAM_BRANCH, s.PUMP_UPSTREAM_WATER_BODY, s.PUMP_DOWNSTREAM_BRANCH, s.PUMP_DOWNSTREAM_WATER_BODY},
  };
  for (const StructureKind& kind : kinds) {
    if (!kind.present) continue;
    // The result is ignored on purpose of the loop: a refusal does not stop it, so one run reports
    // the faulty structures of every present kind.
    for (int n = 1; n <= kind.upstream_segment.extent(1); ++n) link_structure(model, kind, n);
  }
}

// Discards earlier contents, so nothing may still be needed from an array passed here.
template <class A, class... E>
void recreate(A& array, E... extents) {
  if (array.created()) array.release();
  array.create(extents...);
}

// Creates the outlet and withdrawal-slot tables with the raised STRUCTURE_COUNT
// (value-initialised: every flow, temperature and concentration starts at 0),
// copies the control file's outlets and releases the copies.
void create_outlet_tables(Model& model) {
  const auto& g = model.global;
  auto& s = model.structures;
  const int js_max = g.STRUCTURE_COUNT;
  const int jb_max = g.BRANCH_COUNT;
  recreate(s.STRUCTURE_ELEVATION, js_max, jb_max);
  recreate(s.STRUCTURE_WIDTH, js_max, jb_max);
  recreate(s.QSTR, js_max, jb_max);
  recreate(s.STRUCTURE_TOP_LAYER, js_max, jb_max);
  recreate(s.STRUCTURE_BOTTOM_LAYER, js_max, jb_max);
  recreate(s.STRUCTURE_SINK_TYPE, js_max, jb_max);
  recreate(s.STRUCTURE_POINT_SINK, js_max, jb_max);
  recreate(s.OUTLET_LAYER_OUTFLOW, g.LAYER_COUNT);
  recreate(s.STRUCTURE_OUTFLOW_TEMPERATURE, js_max, jb_max);
  // Sized by withdrawal slots, so the raised STRUCTURE_COUNT does not affect it.
  recreate(s.WITHDRAWAL_OUTFLOW_TEMPERATURE, g.WITHDRAWAL_TOTAL_COUNT);
  recreate(s.STRUCTURE_OUTFLOW_CONCENTRATION, js_max, jb_max, g.CONSTITUENT_COUNT);
  recreate(s.STRUCTURE_OUTFLOW_DERIVED, js_max, jb_max, g.DERIVED_CONSTITUENT_COUNT);
  recreate(s.LATERAL_OUTFLOW_CONCENTRATION, g.WITHDRAWAL_TOTAL_COUNT, g.CONSTITUENT_COUNT);
  recreate(s.LATERAL_OUTFLOW_DERIVED, g.WITHDRAWAL_TOTAL_COUNT, g.DERIVED_CONSTITUENT_COUNT);

  const auto& outlets = s.BRANCH_OUTLET_COUNT;
  for (int jb = 1; jb <= jb_max; ++jb) {
    // Keeps the reads inside the control-file copy: with an outlet count of 5 and 3 input rows, 3
    // are copied. Rows past the count keep their initial values, among them those added for
    // downstream-end structures.
    const int count = std::min<int>(outlets(jb), s.STRUCTURE_ELEVATION_INPUT.extent(1));
    for (int js = 1; js <= count; ++js) {
      s.STRUCTURE_ELEVATION(js, jb) = s.STRUCTURE_ELEVATION_INPUT(js, jb);
      s.STRUCTURE_TOP_LAYER(js, jb) = s.STRUCTURE_TOP_LAYER_INPUT(js, jb);
      s.STRUCTURE_BOTTOM_LAYER(js, jb) = s.STRUCTURE_BOTTOM_LAYER_INPUT(js, jb);
      s.STRUCTURE_WIDTH(js, jb) = s.STRUCTURE_WIDTH_INPUT(js, jb);
      s.STRUCTURE_SINK_TYPE(js, jb) = s.STRUCTURE_SINK_TYPE_INPUT(js, jb);
      // Reads the sink type assigned just above, so it must follow it. The word is compared
      // right-justified, with its three leading blanks.
      s.STRUCTURE_POINT_SINK(js, jb) = s.STRUCTURE_SINK_TYPE(js, jb) == "   POINT";
    }
  }
  s.STRUCTURE_ELEVATION_INPUT.release();
  s.STRUCTURE_WIDTH_INPUT.release();
  s.STRUCTURE_TOP_LAYER_INPUT.release();
  s.STRUCTURE_BOTTOM_LAYER_INPUT.release();
  s.STRUCTURE_SINK_TYPE_INPUT.release();
}

}  // namespace

// Meant to run once per set-up: a second call would raise STRUCTURE_COUNT again and read input
// copies that have been released.
void link_structures(Model& model) {
  link_all(model);
  create_outlet_tables(model);
}

}  // namespace q5
