// The location update after a fish's move: the move has left a position
// relative to the start cell, which is brought back into a valid cell in
// this order:
//   1. the lateral bounds of the start cell, where a lateral outflow carries
//      the fish out of the system (exit 1);
//   2. the longitudinal move through segments: reflection at the upstream end,
//      the junction crossings, the exit through the downstream end of the
//      boundary branch (exit 2), the entry into the branch that receives the
//      end of another, repeated while the fish lies beyond its segment;
//   3. the vertical move through layers, reflected at the bed and the water
//      surface;
//   4. the lateral bounds of the final cell.
// A fish never stays in a segment that has fallen dry behind the upstream end
// of its branch: it is carried into the branch's current first segment at the
// start of its sub-step and again after the longitudinal move.
#include <cmath>
#include <iostream>
#include <vector>

#include "fish/fish_files.hpp"
#include "fish/fish_move.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real EXIT_LATERAL_OUTFLOW = 1.0, EXIT_DOWNSTREAM_END = 2.0;

void debug(Model& model, const char* marker) {
  if (model.fishy.FISH_DEBUG_OUTPUT) write_fish_debug_line(model, marker);
}

// The fish leaves the system: the day, the days since the release day and how.
void leave_system(Model& model, Real code) {
  auto& f = model.fishy;
  const Real jday = model.global.JDAY;
  f.FISH_STATUS = 1.0;
  f.FISHES(f.FISH_NUMBER, FISH_EXIT_DAY) = jday;
  f.FISHES(f.FISH_NUMBER, FISH_EXIT_DAYS_FROM_DELAY) = jday - f.DELAYDATE;
  f.FISHES(f.FISH_NUMBER, FISH_EXIT_CODE) = code;
}

// The line naming the fish, the day and the cell.
std::string fish_line(const Model& model) {
  const auto& f = model.fishy;
  return io::free_form_line({"JDAY=", model.global.JDAY, " FN,FIMP,FKMP:", f.FISH_NUMBER, f.FIMP, f.FKMP});
}

// A report into "finalfish.dat": the heading, the fish, and the rows of the
// first three fish.
void write_position_report(Model& model, const char* heading) {
  const auto& f = model.fishy;
  if (!model.units.is_open(FISH_FINAL_UNIT)) return;
  auto& file = model.units.text(FISH_FINAL_UNIT);
  file.write_line(heading);
  file.write_line(fish_line(model));
  static const io::Format row("(I7,1X,16(F10.3,1X))");
  std::vector<io::Item> items;
  items.reserve(FISH_COLUMNS + 1);
  for (Int fn = 1; fn <= std::min<Int>(3, f.NFISH); ++fn) {
    items.clear();
    items.emplace_back(fn);
    for (Int c = 1; c <= FISH_COLUMNS; ++c) items.emplace_back(f.FISHES(fn, c));
    row.write(file, items);
  }
}

// Step 1; false when the fish has left through the side.
bool lateral_bounds_of_start_cell(Model& model) {
  auto& f = model.fishy;
  const Real b = model.geomc.LAYER_WIDTH(f.FKMP, f.FIMP);
  const Real v = f.LATERAL_FLOW_VELOCITY;
  if (f.FYLOC > b) {
    if (v > 0.0) {  // carried out with the water leaving sideways
      leave_system(model, EXIT_LATERAL_OUTFLOW);
      return false;
    }
    f.FYLOC = b * (1.0 - f.YREFL);
  } else if (f.FYLOC < 0.0) {
    f.FYLOC = b * f.YREFL;
  }
  return true;
}

// The case of a move into or through junction segment s: `both`, `left` or
// `right` by the sides that branches join it from, 0 for an ordinary segment.
Int junction_case_at(const FISHY& f, Int s, Int both, Int left, Int right) {
  if (f.SIMPLE_JUNCTION_CROSSING) return 0;
  const bool from_left = f.LEFT_JOINING_BRANCH(s, 2) != 0, from_right = f.RIGHT_JOINING_BRANCH(s, 2) != 0;
  if (from_left && from_right) return both;
  if (from_left) return left;
  if (from_right) return right;
  return 0;
}

void cross_junction(Model& model, Int junction_case, const char* calling_tag124578, const char* calling_tag369) {
  auto& f = model.fishy;
  f.JUNCTION_CASE = junction_case;
  if (junction_case % 3 == 0) {
    debug(model, calling_tag369);
    TAG369(model);
    debug(model, "FINISHED TAG369 CALL");
  } else {
    debug(model, calling_tag124578);
    TAG124578(model);
    debug(model, "FINISHED TAG124578 CALL");
  }
}

// A fish within its segment: the junction of the segment may draw it away.
void within_segment(Model& model) {
  auto& f = model.fishy;
  const Int c = junction_case_at(f, f.FIMP, 9, 7, 8);
  f.JUNCTION_CASE = c;
  if (c == 0) {
    debug(model, " NO SPECIAL RULES IMPLEMENTED");
    return;
  }
  cross_junction(model, c, "CALLING TAG124578:AT INTERSECTING FIMP", "CALLING TAG369:AT INTERSECTING FIMP");
}

// Upstream through segments until the fish lies downstream of a segment's
// upstream face or is reflected from the upstream end of its branch.
void move_upstream(Model& model) {
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  debug(model, "FXLOC LT 0");
  while (f.FXLOC < 0.0) {
    const Int i = f.FIMP;
    // a segment above the current upstream one (left dry) reflects as it does
    const bool boundary_branch_end = i == geo.US(f.UNBP);
    if (boundary_branch_end || i <= geo.CUS(f.FNBP)) {
      if (boundary_branch_end) {
        debug(model, "FIMP EQ US(JBP or UNBP)");
      } else if (f.FISH_DEBUG_OUTPUT && model.units.is_open(FISH_DIAGNOSTICS_UNIT)) {
        model.units.text(FISH_DIAGNOSTICS_UNIT).write_line("FIMP EQ CUS(FNBP)");
      }
      f.FXLOC = geo.DLX(i) * f.XREFL;
      f.JUNCTION_CASE = 0;
      return;
    }
    const Int c = junction_case_at(f, i - 1, 6, 4, 5);
    if (c == 0) {
      debug(model, "ORDINARY FXLOC LT 0");
      f.FIMP = i - 1;
      f.FXLOC += geo.DLX(f.FIMP);
    } else {
      cross_junction(model, c, "CALLING TAG124578:FXLOC LT 0", "CALLING TAG369:FXLOC LT 0");
    }
  }
}

// The fish passes the end of its branch into segment d of the branch that
// receives it, on the bank the branch joins from: its lateral place becomes
// its place along d, its distance beyond the end its distance from the bank.
void enter_receiving_branch(Model& model, Int d) {
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  const Int i = f.FIMP;
  const Real w = geo.LAYER_WIDTH(f.FKMP, i);
  const Real beyond = f.FXLOC - geo.DLX(i);
  const Real across = w > 0.0 ? f.FYLOC / w : 0.5;  // a dry cell: the middle of the bank
  if (f.FNBP == f.LEFT_JOINING_BRANCH(d, 2)) {
    f.FXLOC = (1.0 - across) * geo.DLX(d);
    f.FYLOC = beyond;
  } else if (f.FNBP == f.RIGHT_JOINING_BRANCH(d, 2)) {
    f.FXLOC = across * geo.DLX(d);
    f.FYLOC = geo.LAYER_WIDTH(f.FKMP, d) - beyond;
  } else {
    const char* message = "ERROR: Unable to determine whether moving downstream from right or left bank to new branch";
    write_position_report(model, message);
    stop_fish_on_screen(message);
  }
  f.FIMP = d;
  debug(model, "CALLING FINDNEWBR");
  FINDNEWBR(model);
  debug(model, "FINISHED FINDNEWBR CALL");
}

// One pass downstream beyond the segment's end; false when the fish has left
// the system.
bool move_downstream(Model& model) {
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  debug(model, "FXLOC GT DLX");
  const Int i = f.FIMP;
  const Real length = geo.DLX(i);
  const Int c = junction_case_at(f, i + 1, 3, 1, 2);
  if (i == geo.DS(f.DNBP)) {  // the end of the system
    debug(model, "FIMP+1 GT DS(DNBP)");
    if (f.FISHHV(5) > 0.0) {
      static const io::Format left_line("(A,F9.3,A,I6,A)");
      write_fish_debug_line(model, "");
      write_fish_debug_line(model, left_line.record({"Fish left the system on day ", model.global.JDAY, "  thru Branch ",
                                                     f.FNBP, " at the downstream end"}));
      leave_system(model, EXIT_DOWNSTREAM_END);
      return false;
    }
    f.FXLOC = (1.0 - f.XREFL) * length;
  } else if (i < geo.DS(f.FNBP)) {
    if (c == 0) {
      debug(model, "ORDINARY FXLOC GT DLX");
      f.FIMP = i + 1;
      f.FXLOC -= length;
    } else {
      cross_junction(model, c, "CALLING TAG124578:FXLOC GT DLX", "CALLING TAG369:FXLOC GT DLX");
    }
  } else {  // the end of a branch that is not the boundary branch
    debug(model, "FIMP+1 GT DS(FNBP)");
    const Int d = geo.DOWNSTREAM_HEAD_SEGMENT(f.FNBP);
    if (d > 0) {
      enter_receiving_branch(model, d);
    } else {
      // an end that leads nowhere: reported once, then closed
      write_position_report(model, "Possible Error - looping GOTO10 - Set DNBP to Proper Branch");
      f.FXLOC = (1.0 - f.XREFL) * length;
    }
  }
  return true;
}

// Step 2; false when the fish has left the system.
bool longitudinal_move(Model& model) {
  auto& f = model.fishy;
  const auto& DLX = model.geomc.DLX;
  const auto inside = [&] { return 0.0 <= f.FXLOC && f.FXLOC <= DLX(f.FIMP); };
  for (;;) {
    if (inside()) {
      within_segment(model);
      break;
    }
    if (f.FXLOC < 0.0) {
      move_upstream(model);
      if (inside()) break;
    }
    if (!move_downstream(model)) return false;
    if (inside()) break;
    // 3. beyond more than one segment in one sub-step: reported, then the next pass
    write_position_report(model, "Possible Error - looping GOTO10 - Set DNBP to Proper Branch");
  }
  debug(model, "HORIZONTAL PLANE CALC OK");
  return true;
}

// Step 4: the vertical move through the layers of the fish's (new) segment.
void vertical_move(Model& model) {
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  const auto& KB = geo.KB;
  const auto& KTI = geo.KTI;
  const auto& Z = geo.Z;
  const Int jr = f.JR;
  const auto H = [&](Int k) { return geo.LAYER_HEIGHT(k, jr); };
  const Int i = f.FIMP;
  const Int ktwbf = f.KTWBF;
  Int k = f.FKMP;
  Real z = f.FZLOC;
  // 1.-2. at or above the surface layer of the segment, or below its bed
  for (;;) {
    if (k > KB(i)) {  // below the bed: into the layer above, reflected from the bed
      debug(model, "FKMP GT KB");
      --k;
      z = H(k) * (1.0 - f.ZBOTREFL);
      continue;
    }
    if (k <= KTI(i)) {
      debug(model, "B(FKMP,FIMP) EQ 0 CHECKACTIVATED PRECEEDING FKMP UPDATE");
      k = KTI(i);
      if (KTI(i) == ktwbf) {
        if (z < Z(i)) z = (1.0 - f.ZSURREFL) * H(ktwbf) + Z(i);  // above the water surface
      } else {
        // the water surface's depth below the top of layer KTI: Z is measured
        // from the top of the water body's surface layer, so every layer
        // between KTI and that one counts, not only KTI itself
        Real s = Z(i);
        for (Int kk = KTI(i); kk < ktwbf; ++kk) s += H(kk);
        for (Int kk = ktwbf; kk < KTI(i); ++kk) s -= H(kk);
        if (z <= s) {
          z = (1.0 - f.ZSURREFL) * H(KTI(i)) + s;
          if (Z(i) > 0.0)
            std::cout << io::free_form_line({"Debug Error in vertical reflection:FN,I,K", f.FISH_NUMBER, i, KTI(i)})
                      << '\n';
        }
      }
    }
    break;
  }
  // 3. through the layers until the fish lies inside one
  for (;;) {
    if (z > H(k)) {
      debug(model, "FZLOC GT H");
      if (k >= KB(i)) {  // reflected from the bed
        z = H(k) * (1.0 - f.ZBOTREFL);
        break;
      }
      z -= H(k);
      ++k;
    } else if (z >= 0.0) {
      break;
    } else if (k > ktwbf + 1) {
      debug(model, "ORDINARY FZLOC LT 0");
      --k;
      z += H(k);
    } else {
      // risen above the bottom of the surface layer: its height above that bottom
      debug(model, "FZLOC LT 0");
      Real h = std::abs(z);
      if (k == ktwbf + 1) {
        debug(model, "FKMP EQ KTWBF+1");
      } else if (k == ktwbf) {
        debug(model, "FKMP EQ KTWBF");
        h += H(ktwbf);
      } else {
        debug(model, "FKMP LE KTWBF-1");
        for (Int kk = k + 1; kk <= ktwbf; ++kk) h += H(kk);
      }
      const Real wet = H(ktwbf) - Z(i);
      if (h > wet) h = (1.0 - f.ZSURREFL) * wet;  // reflected from the water surface
      Int kk = ktwbf;
      while (h > H(kk) && kk > 1) {
        h -= H(kk);
        --kk;
      }
      k = kk;
      z = H(kk) - h;
      break;
    }
  }
  // 4.
  f.FKMP = k;
  f.FZLOC = z;
  if (k < KTI(i)) {
    static const io::Format above("(A,I6,A,F10.3,A,I6,A,F10.3)");
    write_fish_debug_line(model, above.record({"FKMP.LT.KTI(FIMP) ==> FKMP=", k, " FZLOC=", z, " KTI(FIMP)=", KTI(i),
                                               " and (H(KTWBF)-Z(FIMP))=", H(ktwbf) - Z(i)}));
  }
  debug(model, "VERTICAL PLANE CALC OK");
}

// Step 5: inside the banks of the final cell.
void lateral_bounds_of_final_cell(Model& model) {
  auto& f = model.fishy;
  const Real b = model.geomc.LAYER_WIDTH(f.FKMP, f.FIMP);
  if (f.FYLOC < 0.0) {
    f.FYLOC = b * f.YREFL;
  } else if (f.FYLOC > b) {
    f.FYLOC = b * (1.0 - f.YREFL);
  }
}

// A fish in a segment behind the upstream end of its branch: the end has
// moved downstream past the segment as the water fell, and the cells it left
// hold no water. The fish goes where their water went, into the branch's
// current first segment, at the place a fish reflected from the upstream end
// takes. False when the fish's segment is active.
bool carry_out_of_dry_segment(Model& model) {
  auto& f = model.fishy;
  const auto& geo = model.geomc;
  const Int first = geo.CUS(f.FNBP);
  if (f.FIMP >= first) return false;
  f.FIMP = first;
  f.FXLOC = geo.DLX(first) * f.XREFL;
  return true;
}

}  // namespace

void return_to_active_segment(Model& model) {
  if (!carry_out_of_dry_segment(model)) return;
  vertical_move(model);
  lateral_bounds_of_final_cell(model);
}

void update_fish_location(Model& model) {
  auto& f = model.fishy;
  // a position that is not a number lies in no cell
  if (!std::isfinite(f.FXLOC) || !std::isfinite(f.FYLOC) || !std::isfinite(f.FZLOC))
    stop_fish_in_debug_file(model, {"ERROR: Fish position is not a finite number", fish_line(model)});
  if (!lateral_bounds_of_start_cell(model)) return;
  if (!longitudinal_move(model)) return;
  carry_out_of_dry_segment(model);  // an entry into a receiving branch where it has fallen dry
  vertical_move(model);
  lateral_bounds_of_final_cell(model);
}

}  // namespace q5
