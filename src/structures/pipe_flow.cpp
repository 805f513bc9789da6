/*
 * Computes each pipe's mean discharge over the model time step. The water levels at the two ends
 * decide whether the pipe can flow and whether its low end is held at critical depth; the channel
 * solver then runs in sub-steps whose volumes are summed. Node state, flags and the previous
 * discharge carry over from step to step, so begin_pipe_attempt has to run before the flows of an
 * attempt are computed, or a repeated step would start from the state its earlier attempt left
 * behind.
 */
#include "structures/pipe_flow.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "io/free_form.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "structures/open_channel_solve.hpp"
#include "structures/pipe_geometry.hpp"

namespace q5 {

namespace {

constexpr Real COURANT_FACTOR = 0.8;       // PIPE_COURANT_FACTOR
constexpr Real SUBSTEP_TOLERANCE = 0.0001;  // s, PIPE_SUBSTEP_TOLERANCE
constexpr Real LEVEL_MARGIN = 0.001;       // m
constexpr Real MINIMUM_DEPTH = 0.02;       // m
constexpr Real DISCHARGE_FLOOR = 0.001;    // m3/s

// The level at a pipe end carried half a segment along the surface toward
// the end of the branch the pipe sits at.
Real inlet_level(const Model& model, int i, bool lateral) {
  const auto& ELWS = model.geomc.ELWS;
  const auto& DLX = model.geomc.DLX;
  if (lateral) return ELWS(i);
  // With levels 10.2 and 10.0 in two segments 100 m long, the surface falls 0.1 m over the last
  // half segment and the result is 9.9. A lateral pipe takes the segment's own level and needs no
  // neighbour.
  return ELWS(i) + (ELWS(i) - ELWS(i - 1)) / ((DLX(i - 1) + DLX(i)) / 2.0) * DLX(i) / 2.0;
}

Real outlet_level(const Model& model, int j, int jb) {
  const auto& ELWS = model.geomc.ELWS;
  const auto& DLX = model.geomc.DLX;
  // Downstream segment 0 has no level to read; the -1 makes the outlet the low end for any inlet
  // level above it.
  if (j == 0) return -1.0;
  // At the upstream end of a branch the surface is extended the other way: 10.0 here and 9.8 in
  // the next segment, both 100 m long, give 10.1.
  if (j == model.geomc.US(jb)) return ELWS(j) - (ELWS(j + 1) - ELWS(j)) / ((DLX(j + 1) + DLX(j)) / 2.0) * DLX(j) / 2.0;
  return ELWS(j);
}

// Reverse flow counts by its size, and the floor keeps a near-zero discharge out of the
// critical-depth search.
Real critical_depth(Real q, Real d) { return DEPTHCRIT(std::max(std::abs(q), DISCHARGE_FLOOR), d); }

// Step 8: the sub-steps of one flowing pipe; returns the step average.
Real step_average(Model& model, const CurrentPipe& pipe, Real h_up, Real h_down, bool free_outfall,
                  bool outlet_low) {
  const auto& g = model.global;
  auto& st = model.structures;
  const int jp = pipe.CURRENT_PIPE;
  const Real dx = pipe.CURRENT_PIPE_LENGTH / ((PIPE_NODE_COUNT - 1) * 0.5);
  const Real shortest = g.DLT / MAX_PIPE_SUBSTEPS;
  // While NIT is 0 this tenth of the step is used throughout; later the fastest node velocity of
  // the latest solve sets the length.
  Real substep = g.DLT / 10.0;
  Real elapsed = 0.0;
  Real volume = 0.0;
  do {
    if (g.NIT != 0) {
      // With dx 10 m and 2 m/s the sub-step is 4 s. In a 10 s step at steady velocity the first
      // takes 4; the remaining 6 is under two sub-steps, so it is halved into 3 and 3, which
      // avoids a tiny last piece.
      substep = COURANT_FACTOR * dx / model.pipe_flow_work.PIPE_MAX_NODE_VELOCITY(jp);
      substep = std::max(substep, shortest);
      const Real remaining = g.DLT - elapsed;
      if (substep > remaining) {
        substep = remaining;
      } else if (remaining < 2.0 * substep) {
        substep = remaining / 2.0;
      }
    }
    OPEN_CHANNEL_SOLVE(model, pipe, h_up, h_down, st.PIPE_DISCHARGE(jp), substep);
    if (free_outfall) {
      // The critical depth follows the discharge just solved, so the low-end level lags by one
      // sub-step. The levels are by-value parameters, and the change ends with this step.
      const Real yc = critical_depth(st.PIPE_DISCHARGE(jp), pipe.CURRENT_PIPE_DIAMETER);
      if (outlet_low) {
        h_down = pipe.CURRENT_PIPE_DOWNSTREAM_INVERT + yc;
      } else {
        h_up = pipe.CURRENT_PIPE_UPSTREAM_INVERT + yc;
      }
    }
    elapsed += substep;
    volume += st.PIPE_DISCHARGE(jp) * substep;
  } while (g.DLT - SUBSTEP_TOLERANCE > elapsed);
  return volume / g.DLT;
}

// Steps 2.2-8 for pipe jp; the discharge, 0 when the pipe cannot flow.
Real pipe_discharge(Model& model, const CurrentPipe& pipe) {
  auto& st = model.structures;
  const int jp = pipe.CURRENT_PIPE;
  const Real d = pipe.CURRENT_PIPE_DIAMETER;
  const Real z_in = pipe.CURRENT_PIPE_UPSTREAM_INVERT;
  const Real z_out = pipe.CURRENT_PIPE_DOWNSTREAM_INVERT;
  const Real h_in = inlet_level(model, st.PIPE_UPSTREAM_SEGMENT(jp), st.PIPE_LATERAL(jp));
  const Real h_out = outlet_level(model, st.PIPE_DOWNSTREAM_SEGMENT(jp), st.PIPE_DOWNSTREAM_BRANCH(jp));

  // Water must stand above the higher of the two inverts at one end at least, otherwise nothing
  // can pass over it.
  const Real dry_level = std::max(z_in, z_out) + LEVEL_MARGIN;
  if (d == 0.0 || (h_in <= dry_level && h_out <= dry_level)) return 0.0;
  const bool inlet_high = h_in > h_out;
  // Only the end with the higher level is tested: it feeds the pipe and needs at least 2 cm of
  // water.
  if ((inlet_high ? h_in - z_in : h_out - z_out) < MINIMUM_DEPTH) return 0.0;
  if (std::abs(st.PIPE_DISCHARGE_PREVIOUS(jp)) < DISCHARGE_FLOOR) st.PIPE_DISCHARGE_PREVIOUS(jp) = DISCHARGE_FLOOR;

  Real h_up = h_in;
  Real h_down = h_out;
  bool free_outfall = false;
  const bool outlet_low = inlet_high;  // equal levels make the inlet the low end
  // When both ends are submerged to the crown a free outfall is ruled out, and the imposed levels
  // stand.
  if (!(h_in >= z_in + d && h_out >= z_out + d)) {
    const Real yc = DEPTHCRIT(std::abs(st.PIPE_DISCHARGE_PREVIOUS(jp)), d);
    const Real low_depth = outlet_low ? h_out - z_out : h_in - z_in;
    // A critical depth of 0.6 against a low-end depth of 0.4 puts the boundary 0.6 above that
    // invert. A level below the invert gives a negative depth and lands here too.
    if (yc >= low_depth) {
      free_outfall = true;
      if (outlet_low) {
        h_down = z_out + yc;
      } else {
        h_up = z_in + yc;
      }
    }
  }
  return step_average(model, pipe, h_up, h_down, free_outfall, outlet_low);
}

}  // namespace

void COMPUTE_PIPE_FLOWS(Model& model) {
  auto& st = model.structures;
  auto& flags = model.pipe_flow_work;
  for (int jp = 1; jp <= model.global.PIPE_COUNT; ++jp) {
    const CurrentPipe pipe{jp,
                           st.PIPE_DIAMETER(jp),
                           st.PIPE_ROUGHNESS(jp),
                           st.PIPE_LENGTH(jp),
                           st.PIPE_MINOR_LOSS(jp),
                           st.PIPE_UPSTREAM_INVERT(jp),
                           st.PIPE_DOWNSTREAM_INVERT(jp)};
    Real q = pipe_discharge(model, pipe);
    // A non-finite result is reported and becomes zero, so it does not reach the stored
    // discharges.
    if (!std::isfinite(q)) {
      write_error(model, "Pipe " + std::to_string(jp) + ": the computed discharge is not a finite number at day " +
                             io::free_form_line({model.global.JDAY}).substr(1));
      q = 0.0;
    }
    st.PIPE_DISCHARGE(jp) = q;
    // The solver left the discharge of its last sub-step here; the step average replaces it for
    // the next step's critical-depth test.
    st.PIPE_DISCHARGE_PREVIOUS(jp) = q;
    // The next solve of this pipe then starts from a straight depth profile. The solver itself
    // clears the flag.
    if (q == 0.0) flags.PIPE_NO_FLOW(jp) = true;
  }
}

// Copies everything a later solve reads from an earlier one, including the maximum velocity that
// sets the first sub-step. PIPE_DISCHARGE is left out because it is recomputed without being read
// first. The saved arrays must be at least as large as their sources.
void save_pipe_state(Model& model) {
  auto& st = model.structures;
  std::copy(st.PIPE_NODE_ELEVATION.begin(), st.PIPE_NODE_ELEVATION.end(), st.SAVED_PIPE_NODE_ELEVATION.begin());
  std::copy(st.PIPE_NODE_VELOCITY.begin(), st.PIPE_NODE_VELOCITY.end(), st.SAVED_PIPE_NODE_VELOCITY.begin());
  std::copy(st.PIPE_NODE_ELEVATION_START.begin(), st.PIPE_NODE_ELEVATION_START.end(),
            st.SAVED_PIPE_NODE_ELEVATION_START.begin());
  std::copy(st.PIPE_NODE_VELOCITY_START.begin(), st.PIPE_NODE_VELOCITY_START.end(),
            st.SAVED_PIPE_NODE_VELOCITY_START.begin());
  std::copy(st.PIPE_SOLVER_TIME_STEP.begin(), st.PIPE_SOLVER_TIME_STEP.end(), st.SAVED_PIPE_SOLVER_TIME_STEP.begin());
  std::copy(st.PIPE_DISCHARGE_PREVIOUS.begin(), st.PIPE_DISCHARGE_PREVIOUS.end(),
            st.SAVED_PIPE_DISCHARGE_PREVIOUS.begin());
  auto& w = model.pipe_flow_work;
  std::copy(w.PIPE_SOLVER_FIRST_CALL.begin(), w.PIPE_SOLVER_FIRST_CALL.end(), w.SAVED_PIPE_SOLVER_FIRST_CALL.begin());
  std::copy(w.PIPE_NO_FLOW.begin(), w.PIPE_NO_FLOW.end(), w.SAVED_PIPE_NO_FLOW.begin());
  std::copy(w.PIPE_MAX_NODE_VELOCITY.begin(), w.PIPE_MAX_NODE_VELOCITY.end(), w.SAVED_PIPE_MAX_NODE_VELOCITY.begin());
}

// The mirror of save_pipe_state: an array added to one has to be added to the other, or a repeated
// step would mix old and new state.
void restore_pipe_state(Model& model) {
  auto& st = model.structures;
  std::copy(st.SAVED_PIPE_NODE_ELEVATION.begin(), st.SAVED_PIPE_NODE_ELEVATION.end(), st.PIPE_NODE_ELEVATION.begin());
  std::copy(st.SAVED_PIPE_NODE_VELOCITY.begin(), st.SAVED_PIPE_NODE_VELOCITY.end(), st.PIPE_NODE_VELOCITY.begin());
  std::copy(st.SAVED_PIPE_NODE_ELEVATION_START.begin(), st.SAVED_PIPE_NODE_ELEVATION_START.end(),
            st.PIPE_NODE_ELEVATION_START.begin());
  std::copy(st.SAVED_PIPE_NODE_VELOCITY_START.begin(), st.SAVED_PIPE_NODE_VELOCITY_START.end(),
            st.PIPE_NODE_VELOCITY_START.begin());
  std::copy(st.SAVED_PIPE_SOLVER_TIME_STEP.begin(), st.SAVED_PIPE_SOLVER_TIME_STEP.end(),
            st.PIPE_SOLVER_TIME_STEP.begin());
  std::copy(st.SAVED_PIPE_DISCHARGE_PREVIOUS.begin(), st.SAVED_PIPE_DISCHARGE_PREVIOUS.end(),
            st.PIPE_DISCHARGE_PREVIOUS.begin());
  auto& w = model.pipe_flow_work;
  std::copy(w.SAVED_PIPE_SOLVER_FIRST_CALL.begin(), w.SAVED_PIPE_SOLVER_FIRST_CALL.end(), w.PIPE_SOLVER_FIRST_CALL.begin());
  std::copy(w.SAVED_PIPE_NO_FLOW.begin(), w.SAVED_PIPE_NO_FLOW.end(), w.PIPE_NO_FLOW.begin());
  std::copy(w.SAVED_PIPE_MAX_NODE_VELOCITY.begin(), w.SAVED_PIPE_MAX_NODE_VELOCITY.end(), w.PIPE_MAX_NODE_VELOCITY.begin());
}

}  // namespace q5

namespace q5 {

// Makes every attempt at a time step start from the same pipe state. With NIT 41 the first call
// saves and records step 42; another call while NIT is still 41 finds 42 recorded and restores
// instead. This relies on NIT staying put until the step is finished.
void begin_pipe_attempt(Model& model) {
  auto& w = model.pipe_flow_work;
  const Int step = model.global.NIT + 1;
  if (w.PIPE_STATE_SAVED_FOR_STEP == step) {
    restore_pipe_state(model);
    return;
  }
  save_pipe_state(model);
  w.PIPE_STATE_SAVED_FOR_STEP = step;
}

}  // namespace q5
