/*
 * Checks the input for tributaries, withdrawals, branch outlets, spillways, gates, pipes and pumps
 * before a run, and creates and releases the work arrays of the sources and sinks. Each check
 * walks one kind of item and hands its findings to shared helpers, which word the message with the
 * item's name and number. Findings leave only through write_error and write_warning; no check
 * returns a verdict to its caller. The branch numbers of tributaries and withdrawals, the layer
 * limits and the grid must be filled in before the checks run.
 */
#include "sources_sinks/setup_checks.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "io/free_form.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr std::string_view BETWEEN_ELEVATIONS = " SPECIFY";

// For input that cannot be run as given. The checks have no result to test after a call, so a
// caller that must not go on with the item has to leave it itself, as the tributary and withdrawal
// loops do with continue.
void refuse(Model& model, const std::string& item, int n, const std::string& reason) {
  write_error(model, item + " " + std::to_string(n) + ": " + reason);
}

std::string metres(Real value) { return io::free_form_line({value}).substr(1) + " m"; }

// The grid column of segment i spans the bed EL(KB + 1) up to the top of the
// bathymetry's first layer.
struct Column {
  Real bed;
  Real top;
};
// The array holds layer tops, so the bottom of the deepest active layer KB is read as the top of
// the layer beneath it, KB + 1.
Column column_of(const Model& model, int i) {
  const auto& EL = model.geomc.LAYER_TOP_ELEVATION;
  return {EL(model.geomc.KB(i) + 1, i), EL(1, i)};
}

// An outlet centre line outside the column of segment i still draws water:
// one at or below the bed from the bottom layer, one above the grid's top
// from the surface layer. A warning says which.
void note_centre_line_outside_grid(Model& model, const std::string& item, int n, int i, Real elevation) {
  const Column column = column_of(model, i);
  const std::string outlet = item + " " + std::to_string(n) + ": centre line " + metres(elevation);
  // The two ends differ: with a bed at 100 m and a top at 130 m, a centre line at 100 is warned
  // about, one at 130 is not, and one at 130.5 is. These are warnings because the outlet still has
  // a layer to draw from.
  if (elevation <= column.bed) {
    write_warning(model, outlet + " lies at or below the bed " + metres(column.bed) + " of segment " +
                             std::to_string(i) + "; it draws from the bottom layer");
  } else if (elevation > column.top) {
    write_warning(model, outlet + " lies above the top " + metres(column.top) + " of the grid at segment " +
                             std::to_string(i) + "; it draws from the surface layer");
  }
}

// Layer limits that leave at least one layer of segment i to draw from.
void limits_hold_a_layer(Model& model, const std::string& item, int n, int i, int top, int bottom) {
  // Layer numbers grow downward, so a top limit of 12 with a bottom limit of 9 is inverted. In a
  // segment whose KB is 10, limits 12 to 20 are refused, while 8 to 20 pass because layers 8 to 10
  // remain; a bottom limit deeper than KB is no error by itself.
  if (top > bottom) {
    refuse(model, item, n,
           "no receiving layer: its top-layer limit " + std::to_string(top) + " lies below its bottom-layer limit " +
               std::to_string(bottom));
  } else if (top > model.geomc.KB(i)) {
    refuse(model, item, n,
           "no receiving layer: its top-layer limit " + std::to_string(top) + " lies below the bottom layer " +
               std::to_string(model.geomc.KB(i)) + " of segment " + std::to_string(i));
  }
}

void check_tributaries(Model& model) {
  const auto& st = model.structures;
  for (int jt = 1; jt <= model.global.TRIBUTARY_COUNT; ++jt) {
    const int i = st.ITR(jt);
    const std::string_view word = st.TRIBUTARY_PLACEMENT_WORD(jt).view();
    // Branch 0 marks a segment that belongs to no branch. The tests below read that segment's grid
    // column, so the item is left here.
    if (st.TRIBUTARY_BRANCH(jt) == 0) {
      refuse(model, "Tributary", jt, "segment " + std::to_string(i) + " is not a computational segment of any branch");
      continue;
    }
    // The two elevations are checked only under this placement word; with another word their
    // values are ignored here.
    if (word != BETWEEN_ELEVATIONS) continue;
    const Real top = st.TRIBUTARY_TOP_ELEVATION(jt);
    const Real bottom = st.TRIBUTARY_BOTTOM_ELEVATION(jt);
    const Column column = column_of(model, i);
    // The inverted range is tested first, so the later tests can rely on top not lying below
    // bottom and need only one end each. Partial overlap is enough: over a bed at 100 m, a range
    // of 95 to 105 passes and 90 to 95 is refused.
    if (top < bottom) {
      refuse(model, "Tributary", jt,
             "top elevation " + metres(top) + " lies below its bottom elevation " + metres(bottom));
    } else if (top < column.bed) {
      refuse(model, "Tributary", jt,
             "elevations " + metres(top) + " to " + metres(bottom) + " lie below the bed " + metres(column.bed) +
                 " of segment " + std::to_string(i));
    } else if (bottom > column.top) {
      refuse(model, "Tributary", jt,
             "elevations " + metres(top) + " to " + metres(bottom) + " lie above the top " + metres(column.top) +
                 " of the grid at segment " + std::to_string(i));
    }
  }
}

void check_withdrawals(Model& model) {
  const auto& st = model.structures;
  for (int jwd = 1; jwd <= model.global.WITHDRAWAL_COUNT; ++jwd) {
    const int i = st.WITHDRAWAL_SEGMENT(jwd);
    // As for tributaries, an item without a branch is left before its segment is used to look up
    // the grid.
    if (st.WITHDRAWAL_BRANCH(jwd) == 0) {
      refuse(model, "Withdrawal", jwd,
             "segment " + std::to_string(i) + " is not a computational segment of any branch");
      continue;
    }
    note_centre_line_outside_grid(model, "Withdrawal", jwd, i, st.WITHDRAWAL_ELEVATION(jwd));
    limits_hold_a_layer(model, "Withdrawal", jwd, i, st.WITHDRAWAL_TOP_LAYER(jwd), st.WITHDRAWAL_BOTTOM_LAYER(jwd));
  }
}

void check_outlets(Model& model) {
  const auto& st = model.structures;
  for (int jb = 1; jb <= model.global.BRANCH_COUNT; ++jb) {
    // All outlets of a branch are tested against the column of its downstream segment DS.
    const int ds = model.geomc.DS(jb);
    for (int js = 1; js <= st.BRANCH_OUTLET_COUNT(jb); ++js) {
      const std::string item = "Branch " + std::to_string(jb) + " outlet";
      note_centre_line_outside_grid(model, item, js, ds, st.STRUCTURE_ELEVATION(js, jb));
      limits_hold_a_layer(model, item, js, ds, st.STRUCTURE_TOP_LAYER(js, jb), st.STRUCTURE_BOTTOM_LAYER(js, jb));
      // Width matters only for a line sink, so a point sink may have any value here. The negated
      // comparison also refuses a width that is not a number.
      if (!st.STRUCTURE_POINT_SINK(js, jb) && !(st.STRUCTURE_WIDTH(js, jb) > 0.0))
        refuse(model, item, js, "a line sink needs a positive width, not " + metres(st.STRUCTURE_WIDTH(js, jb)));
    }
  }
}

void positive_exponent(Model& model, const std::string& item, int n, const char* what, Real exponent) {
  // At zero head an exponent of 0 gives 0^0 = 1, hence a flow equal to the coefficient, and one of
  // -0.5 gives infinity. Writing the test as a negation refuses a NaN as well.
  if (!(exponent > 0.0))
    refuse(model, item, n,
           std::string(what) + " exponent " + io::free_form_line({exponent}).substr(1) +
               " must be positive: a zero head would give flow or an infinite discharge");
}

// The layers a structure draws from at its upstream segment, and at its
// receiving segment when it can run in reverse.
void structure_limits(Model& model, const std::string& item, int n, int iu, int up_top, int up_bottom, int id,
                      int down_top, int down_bottom) {
  limits_hold_a_layer(model, item, n, iu, up_top, up_bottom);
  // Segment 0 stands for no receiving segment, so its layer limits are not looked at and KB is not
  // read for it.
  if (id != 0) limits_hold_a_layer(model, item, n, id, down_top, down_bottom);
}

// What the structures' flows rest on: layers to draw from, exponents that
// keep a zero head at zero flow, and a pipe whose length, diameter and slope
// make a conduit. Their positions are checked by the structure links.
void check_structures(Model& model) {
  const auto& g = model.global;
  const auto& st = model.structures;
  for (int js = 1; js <= g.SPILLWAY_COUNT; ++js) {
    structure_limits(model, "Spillway", js, st.SPILLWAY_UPSTREAM_SEGMENT(js), st.SPILLWAY_UPSTREAM_TOP_LAYER(js),
                     st.SPILLWAY_UPSTREAM_BOTTOM_LAYER(js), st.SPILLWAY_DOWNSTREAM_SEGMENT(js),
                     st.SPILLWAY_DOWNSTREAM_TOP_LAYER(js), st.SPILLWAY_DOWNSTREAM_BOTTOM_LAYER(js));
    positive_exponent(model, "Spillway", js, "its free-flow", st.SPILLWAY_FREE_FLOW_EXPONENT(js));
    // A zero coefficient removes the submerged-flow term, so its exponent may then be left at zero
    // without an error.
    if (st.SPILLWAY_SUBMERGED_FLOW_COEFFICIENT(js) != 0.0)
      positive_exponent(model, "Spillway", js, "its submerged-flow", st.SPILLWAY_SUBMERGED_FLOW_EXPONENT(js));
  }
  for (int jg = 1; jg <= g.GATE_COUNT; ++jg) {
    structure_limits(model, "Gate", jg, st.GATE_UPSTREAM_SEGMENT(jg), st.GATE_UPSTREAM_TOP_LAYER(jg),
                     st.GATE_UPSTREAM_BOTTOM_LAYER(jg), st.GATE_DOWNSTREAM_SEGMENT(jg),
                     st.GATE_DOWNSTREAM_TOP_LAYER(jg), st.GATE_DOWNSTREAM_BOTTOM_LAYER(jg));
    // Gates of this type are checked for their layers only; the exponents below are not tested for
    // them. The word is compared with its leading blanks, which are part of the match.
    if (st.GATE_SCHEDULE_TYPE(jg).view() == "    FLOW") continue;
    positive_exponent(model, "Gate", jg, "its free-flow head", st.GATE_FREE_FLOW_HEAD_EXPONENT(jg));
    if (st.GATE_SUBMERGED_FLOW_COEFFICIENT(jg) != 0.0)
      positive_exponent(model, "Gate", jg, "its submerged-flow head", st.GATE_SUBMERGED_FLOW_HEAD_EXPONENT(jg));
    // The weir exponents are tested only when the free weir coefficient is set, and the submerged
    // one only when its own coefficient is set too.
    if (st.GATE_WEIR_FREE_FLOW_COEFFICIENT(jg) != 0.0) {
      positive_exponent(model, "Gate", jg, "its free weir-flow", st.GATE_WEIR_FREE_FLOW_EXPONENT(jg));
      if (st.GATE_WEIR_SUBMERGED_FLOW_COEFFICIENT(jg) != 0.0)
        positive_exponent(model, "Gate", jg, "its submerged weir-flow", st.GATE_WEIR_SUBMERGED_FLOW_EXPONENT(jg));
    }
  }
  for (int jp = 1; jp <= g.PIPE_COUNT; ++jp) {
    structure_limits(model, "Pipe", jp, st.PIPE_UPSTREAM_SEGMENT(jp), st.PIPE_UPSTREAM_TOP_LAYER(jp),
                     st.PIPE_UPSTREAM_BOTTOM_LAYER(jp), st.PIPE_DOWNSTREAM_SEGMENT(jp),
                     st.PIPE_DOWNSTREAM_TOP_LAYER(jp), st.PIPE_DOWNSTREAM_BOTTOM_LAYER(jp));
    const Real length = st.PIPE_LENGTH(jp);
    const Real drop = st.PIPE_UPSTREAM_INVERT(jp) - st.PIPE_DOWNSTREAM_INVERT(jp);
    if (st.PIPE_DIAMETER(jp) < 0.0)
      refuse(model, "Pipe", jp, "diameter " + metres(st.PIPE_DIAMETER(jp)) + " is negative (0 closes the pipe)");
    // The slope test is reached only with a positive length, so a bad length gives one message
    // instead of two.
    if (!(length > 0.0)) {
      refuse(model, "Pipe", jp, "length " + metres(length) + " must be positive");
    } else if (!(std::abs(drop) < length)) {
      // Length is measured along the pipe, so drop / length is the sine of its slope and must stay
      // below 1 in size: for a length of 50 m a drop of 49 passes and 50 is refused. The absolute
      // value treats a pipe that rises downstream alike.
      refuse(model, "Pipe", jp,
             "its inverts differ by " + metres(std::abs(drop)) + ", not less than its length " + metres(length) +
                 ": the pipe has no slope angle");
    }
    if (st.PIPE_ROUGHNESS(jp) < 0.0)
      refuse(model, "Pipe", jp, "roughness " + io::free_form_line({st.PIPE_ROUGHNESS(jp)}).substr(1) + " is negative");
    if (st.PIPE_MINOR_LOSS(jp) < 0.0)
      refuse(model, "Pipe", jp,
             "minor-loss coefficient " + io::free_form_line({st.PIPE_MINOR_LOSS(jp)}).substr(1) + " is negative");
  }
  for (int jp = 1; jp <= g.PUMP_COUNT; ++jp)
    limits_hold_a_layer(model, "Pump", jp, st.PUMP_UPSTREAM_SEGMENT(jp), st.PUMP_TOP_LAYER(jp),
                        st.PUMP_BOTTOM_LAYER(jp));
}

template <class A, class... E>
void recreate(A& array, E... extents) {
  // An array left from an earlier set-up is released first, so it can take new extents if the
  // counts have changed.
  if (array.created()) array.release();
  array.create(extents...);
}

}  // namespace

// The extents come from the global counts, so those must be final before this is called; after a
// change of counts it has to be called again.
void create_sources_sinks_work(Model& model) {
  const auto& g = model.global;
  auto& work = model.sources_sinks_work;
  recreate(work.NEGATIVE_WITHDRAWAL_REPORTED, g.WITHDRAWAL_TOTAL_COUNT);
  recreate(work.NEGATIVE_OUTLET_REPORTED, g.STRUCTURE_COUNT, g.BRANCH_COUNT);
  recreate(work.SPILLWAY_REVERSE_REPORTED, g.SPILLWAY_COUNT);
  recreate(work.PIPE_REVERSE_REPORTED, g.PIPE_COUNT);
  recreate(work.GATE_REVERSE_REPORTED, g.GATE_COUNT);
  recreate(work.STRUCTURE_LAYER_CONCENTRATION, g.CONSTITUENT_COUNT);
}

void set_up_sources_and_sinks(Model& model) {
  create_sources_sinks_work(model);
  check_structures(model);
  check_tributaries(model);
  check_withdrawals(model);
  check_outlets(model);
}

void release_sources_sinks_work(Model& model) {
  model.sources_sinks_work.for_each_array([](auto& array) {
    // The test lets this be called before any set-up, or twice in a row, without releasing an
    // array that does not exist.
    if (array.created()) array.release();
  });
}

}  // namespace q5
