/*
 * Writes one TecPlot text file per branch and adds a zone to each at every GRIDPLOT call.
 * build_plot_grid numbers the nodes of a branch and joins them into four-cornered elements;
 * GRIDPLOT later walks the same rows and segments to write the node values, so both walks must
 * keep the same order and the same existence test. The grid state lives in model.fishy. When the
 * segment bottoms KB move, follow_bottoms_with_plot_grid renumbers the grid and raises
 * PLOT_GRID_CHANGED, which the next GRIDPLOT call takes up and clears.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "fish/fish_files.hpp"
#include "fish/node_fields.hpp"
#include "fish/node_walk.hpp"
#include "fish/plot_files.hpp"
#include "io/format.hpp"

namespace q5 {

namespace {

// Sky codes of the nodes above the surface, by the hour of the day.
constexpr Int NIGHT_SKY = -100, DAWN_SKY = -75, DAY_SKY = -50, DUSK_SKY = -25, DRY_NODE = -1, WET_NODE = 1;

// Height of node row K below the top of layer 2 (m).
Real row_height(const Model& model, Int k, Int jw) {
  Real height = 0.0;
  // Row 2 skips the loop and lies at 0; lower rows go negative. With layers 3 and 4 each 1.5 m
  // high, row 4 lies at -3.0.
  for (Int kk = 3; kk <= k; ++kk) height -= model.geomc.LAYER_HEIGHT(kk, jw);
  return height;
}

// Step 2: nodes, positions and elements of every branch.
void build_plot_grid(Model& model) {
  auto& f = model.fishy;
  auto& g = model.global;
  const auto& geo = model.geomc;
  const Int kmx = g.LAYER_COUNT;
  Int running = 0;
  // Two spare rows and columns let the element loop look up k + 1 and i + 1 at the last layer and
  // segment without leaving the table.
  std::vector<Int> number_in_branch(static_cast<std::size_t>(kmx + 2) * (g.SEGMENT_COUNT + 2), 0);
  const auto at = [&](Int k, Int i) -> Int& {
    return number_in_branch[static_cast<std::size_t>(k) * (g.SEGMENT_COUNT + 2) + static_cast<std::size_t>(i)];
  };
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      const Int us = geo.US(jb), ds = geo.DS(jb);
      // Node numbers start again at 1 in each branch, so a number left from the branch before
      // would pass for a corner of this one.
      std::fill(number_in_branch.begin(), number_in_branch.end(), 0);
      Int nodes = 0;
      for (Int k = 2; k <= kmx; ++k) {
        Real distance = 0.0;
        const Real height = row_height(model, k, jw);
        // One column more than there are segments, because nodes stand at both ends of each
        // segment.
        for (Int i = us; i <= ds + 1; ++i) {
          g.SEGMENT_INDEX = i;
          if (plot_node_exists(geo.KB, k, i)) {
            ++running, ++nodes;
            // This number runs on through all branches, while the second column holds the number
            // within the branch, the one the elements use.
            f.PLOT_NODE_LIST(running, 1) = running;
            f.PLOT_NODE_LIST(running, 2) = nodes;
            f.PLOT_NODE_LIST(running, 3) = k;
            f.PLOT_NODE_LIST(running, 4) = i;
            f.NODE_POSITION(k, i, 1) = distance;
            f.NODE_POSITION(k, i, 2) = height;
            at(k, i) = nodes;
          }
          // Advanced even where no node stands, so that the nodes further along keep their true
          // distance.
          distance += geo.DLX(i);
        }
      }
      Int elements = 0;
      for (Int k = 2; k <= kmx; ++k) {
        for (Int i = us; i <= ds; ++i) {
          if (k > geo.KB(i)) continue;
          ++elements;
          // Corners go round the cell, not row by row. If rows 2 and 3 hold nodes 1 2 3 and 4 5 6,
          // the first element is 1, 2, 5, 4.
          f.PLOT_ELEMENT_CORNERS(jb, elements, 1) = at(k, i);
          f.PLOT_ELEMENT_CORNERS(jb, elements, 2) = at(k, i + 1);
          f.PLOT_ELEMENT_CORNERS(jb, elements, 3) = at(k + 1, i + 1);
          f.PLOT_ELEMENT_CORNERS(jb, elements, 4) = at(k + 1, i);
        }
      }
      f.BRANCH_NODE_COUNT(jb) = nodes;
      f.BRANCH_ELEMENT_COUNT(jb) = elements;
    }
  }
  // Kept as the state the numbering belongs to; follow_bottoms_with_plot_grid compares KB with
  // this copy.
  std::copy(geo.KB.begin(), geo.KB.end(), f.PLOT_GRID_BOTTOMS.begin());
  f.PLOT_GRID_BUILT = true;
}

// The wet code of a node in the water, the dry or sky code above it.
Int water_code(Model& model, Int k, Int kt) {
  const auto& f = model.fishy;
  // Layers count downwards, so a row at or below the surface layer kt has k >= kt.
  if (k >= kt) return WET_NODE;
  if (!f.SKY_COLOUR_SWITCH) return DRY_NODE;
  const Real hour = f.MILTIME;
  // Night runs across midnight, hence the "or". Each interval leaves out its start and includes
  // its end: with dusk ending at 20.0, hour 20.0 is still dusk and 20.1 is night.
  if (hour > f.DUSK_END_HOUR || hour <= f.DAWN_START_HOUR) return NIGHT_SKY;
  if (f.DAWN_START_HOUR < hour && hour <= f.DAWN_END_HOUR) return DAWN_SKY;
  if (f.DAWN_END_HOUR < hour && hour <= f.DUSK_START_HOUR) return DAY_SKY;
  if (f.DUSK_START_HOUR < hour && hour <= f.DUSK_END_HOUR) return DUSK_SKY;
  // The tests above cover every ordinary number; an hour that is not a number fails them all and
  // ends here.
  stop_fish_in_debug_file(model, {"ERROR: MILTIME not Corresponding with Intervals Set for Determining Sky Color for TecPlot"});
}

}  // namespace

void follow_bottoms_with_plot_grid(Model& model) {
  auto& f = model.fishy;
  const auto& KB = model.geomc.KB;
  // Before the first grid there is nothing to follow, since GRIDPLOT builds that one itself from
  // the current KB.
  if (!f.PLOT_GRID_BUILT || std::equal(KB.begin(), KB.end(), f.PLOT_GRID_BOTTOMS.begin())) return;
  build_plot_grid(model);
  f.PLOT_GRID_CHANGED = true;
}

void GRIDPLOT(Model& model) {
  auto& f = model.fishy;
  auto& g = model.global;
  const auto& geo = model.geomc;
  auto& NODE_WQ = f.NODE_WQ;
  const auto& NV = f.NODE_VELOCITY;
  if (f.FIRST_CALL) {
    // The count arrays must exist before build_plot_grid, which stores into them.
    f.PLOT_GRID_BUILT = false;
    f.BRANCH_NODE_COUNT.create(g.BRANCH_COUNT);
    f.BRANCH_ELEMENT_COUNT.create(g.BRANCH_COUNT);
  }
  if (!f.PLOT_GRID_BUILT) build_plot_grid(model);
  // the first zone and the first after the grid has changed carry its elements
  const bool elements = f.FIRST_CALL || f.PLOT_GRID_CHANGED;
  // Cleared only after `elements` has taken it, so the new connectivity goes out in one zone per
  // branch.
  f.PLOT_GRID_CHANGED = false;

  INTERCONST(model);
  INTERFLOWF(model);
  static const io::Format title("(A,I6,A)");
  static const io::Format zone("(A,F9.2,A,I8,A,I8,A)");
  static const io::Format node("(F15.1,F10.2,I7,E15.2,E15.2,F8.2,F8.2)");
  static const io::Format element("(4I8)");
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    const Int kt = geo.WATER_BODY_SURFACE_LAYER(jw);
    const bool shown = !f.PLOT_ONE_WATER_BODY || jw == f.PLOT_WATER_BODY;
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      if (jb > MAX_PLOT_BRANCHES)
        stop_fish_on_screen("ERROR: Exceeded Maximum Number of TecPlot Data Sets ==> # Data Sets = # of Branches");
      const int unit = GRID_PLOT_UNIT_BASE + jb;
      if (f.FIRST_CALL) {
        auto& file = model.units.open_text(unit, "Branch" + std::to_string(jb) + ".dat", io::Status::Replace);
        title.write(file, {"TITLE = \"GRID NODE INFO for Branch", jb, "\""});
        file.write_line(R"(VARIABLES = "X", "Z", "WATER", "HorizVel", "VertVel", "Temp", "DO")");
      } else {
        model.units.text(unit).write_line("");
      }
      auto& file = model.units.text(unit);
      // Without a list of its own, a zone names D=(FECONNECT), by which TecPlot reuses the
      // connectivity of an earlier zone. The node count and order must therefore stay as they were
      // in the zone that carried the list.
      zone.write(file, {"ZONE T=\"JDAY ", g.JDAY, "\", N=", f.BRANCH_NODE_COUNT(jb), ", E=", f.BRANCH_ELEMENT_COUNT(jb),
                        elements ? ", F=FEPOINT, ET=QUADRILATERAL" : ", F=FEPOINT, ET=QUADRILATERAL, D=(FECONNECT)"});
      const Int us = geo.US(jb), ds = geo.DS(jb);
      for (Int k = 2; k <= g.LAYER_COUNT; ++k) {
        Real distance = 0.0;
        for (Int i = us; i <= ds + 1; ++i) {
          g.SEGMENT_INDEX = i;
          if (plot_node_exists(geo.KB, k, i)) {
            const Int water = water_code(model, k, kt);
            if (k < kt) {  // above the surface the fields of the surface node
              // Stored in NODE_WQ itself, not just written out; the velocities are left as they
              // are.
              NODE_WQ(k, i, 1) = NODE_WQ(kt, i, 1);
              NODE_WQ(k, i, 2) = NODE_WQ(kt, i, 2);
            }
            const Real z = k == kt ? geo.ELWS(i) : geo.ELWS(i) - geo.DEPTH_TO_LAYER_CENTRE(k, i);
            Real w = NV(k, i, 2);
            const Real limit = f.VERTICAL_VELOCITY_PLOT_LIMIT;
            // Limits the size and keeps the sign; the sign is turned when written. With a limit of
            // 0.01 and a scale of 0.001, w = 0.05 becomes 0.01 and is written as -10.
            if (w >= limit) w = limit;
            else if (w <= -limit) w = -limit;
            if (shown)
              node.write(file, {distance, z, water, NV(k, i, 1), -w / f.VERTICAL_VELOCITY_PLOT_SCALE, NODE_WQ(k, i, 1),
                                NODE_WQ(k, i, 2)});
          }
          distance += geo.DLX(i);
        }
      }
      if (elements) {
        file.write_line("");
        if (shown)
          for (Int e = 1; e <= f.BRANCH_ELEMENT_COUNT(jb); ++e)
            element.write(file, {f.PLOT_ELEMENT_CORNERS(jb, e, 1), f.PLOT_ELEMENT_CORNERS(jb, e, 2),
                                 f.PLOT_ELEMENT_CORNERS(jb, e, 3), f.PLOT_ELEMENT_CORNERS(jb, e, 4)});
      }
    }
  }
}

}  // namespace q5
