/*
 * Writes the fish, the nets set and the survey boxes running as one Tecplot zone per branch at
 * each call. For each branch it gathers the fish still in the system into PLOT_FISH, writes them
 * behind a fixed anchor point, and then adds captions and outlines. The files opened at the first
 * call stay open and later calls append to them, so that call has to come first. The zone number
 * is shared by the branches of one call and ties captions and outlines to their zone.
 */
#include <algorithm>
#include <iostream>
#include <string>

#include "fish/fish_files.hpp"
#include "fish/plot_files.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The column I = US .. DS whose node distances at the surface row hold x
// (the last column's downstream face is the branch end); 0 when none.
Int column_holding(const Model& model, Int jb, Int kt, Real x) {
  const auto& f = model.fishy;
  const auto& geo = model.geomc;
  // A column includes its upstream face and excludes its downstream one, so a distance exactly on
  // a face between two columns belongs to the downstream column. The last step reads the node of
  // column DS + 1.
  for (Int i = geo.US(jb); i <= geo.DS(jb); ++i)
    if (f.NODE_POSITION(kt, i, 1) <= x && x < f.NODE_POSITION(kt, i + 1, 1)) return i;
  // Segment numbers start at 1, so 0 is free to mean that no column holds the distance.
  return 0;
}

// The surface layer the outlines are drawn from: that of the water body of
// the fish moved last, or, before any fish has moved, that of branch jb.
Int outline_surface_layer(const Model& model, Int jb) {
  const auto& geo = model.geomc;
  // A value of 0 means that no fish has moved yet, and the search by branch takes over.
  if (model.fishy.KTWBF > 0) return model.fishy.KTWBF;
  for (Int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw)
    if (geo.WATER_BODY_FIRST_BRANCH(jw) <= jb && jb <= geo.WATER_BODY_LAST_BRANCH(jw))
      return geo.WATER_BODY_SURFACE_LAYER(jw);
  // Reached when no water body contains the branch; the first one then supplies the layer.
  return geo.WATER_BODY_SURFACE_LAYER(1);
}

// Steps e and f: the outlines of the nets set and the survey boxes running in
// branch jb.
void write_outlines(Model& model, io::TextFile& file, Int jb) {
  const auto& f = model.fishy;
  const auto& geo = model.geomc;
  static const io::Format geometry_line("(A,I6,A)");
  static const io::Format point("(F15.1,2X,F10.2)");
  static const io::Format box("(A,F15.1,A,F10.2,A,I6,A)");
  static const io::Format missing("(A,I4,A)");
  const Int kt = outline_surface_layer(model, jb);
  if (f.GILLNETS_ON) {
    for (Int n = 1; n <= f.GILLNET_COUNT; ++n) {
      // Column 11 is the flag that open_and_close_windows sets, and column 12 is the branch the
      // net is drawn in.
      if (f.GILLNET_DEFINITION(n, 11) != 1.0 || f.GILLNET_DEFINITION(n, 12) != jb) continue;
      const Real zs = f.NODE_POSITION(kt, geo.CUS(jb), 2);
      const Int i = column_holding(model, jb, kt, f.GILLNET_DEFINITION(n, 5));
      if (i == 0) {
        std::cout << missing.record({"Gillnet #", n, " exceeded Upstream     orDownstream Boundaries of the Branch"}) << '\n';
        continue;
      }
      // Turns a depth into an elevation: a surface at 100 and a net top 2 m down give 98.
      const Real top = zs - f.GILLNET_DEFINITION(n, 8);
      // Keeps the outline from running below the bed: with the surface at 100, the bed at 80 and a
      // net reaching 30 m down, the larger of 80 and 70 is taken.
      const Real bottom = std::max(f.NODE_POSITION(geo.KB(i) + 1, i, 2), zs - f.GILLNET_DEFINITION(n, 9));
      geometry_line.write(file, {"GEOMETRY X=0, Y=0, CS=GRID, C=BLACK,L=DASHDOTDOT, PL=0.3, LT=1.0, T=LINE, F=POINT, ZN=",
                                 f.FISH_PLOT_ZONE, ", MFC=\"SCOPE = LOCAL\""});
      // Tecplot expects the number of lines and then the number of points before the coordinates:
      // here one line of two points.
      file.write_line("1");
      file.write_line("2");
      point.write(file, {f.GILLNET_DEFINITION(n, 5), top});
      point.write(file, {f.GILLNET_DEFINITION(n, 5), bottom});
    }
  }
  if (f.SURVEYS_ON) {
    for (Int n = 1; n <= f.SURVEY_COUNT; ++n) {
      if (f.SURVEY_DEFINITION(n, 13) != 1.0 || f.SURVEY_DEFINITION(n, 14) != jb) continue;
      const Real zs = f.NODE_POSITION(kt, geo.CUS(jb), 2);
      const Real x1 = f.SURVEY_DEFINITION(n, 5), x2 = f.SURVEY_DEFINITION(n, 6);
      // The column is looked up for the upstream edge alone, and the bed elevation of that column
      // serves the whole box.
      const Int i = column_holding(model, jb, kt, x1);
      if (i == 0) {
        std::cout << missing.record({"HA Survey #", n, " exceeded Upstream     orDownstream Boundaries of the Branch"}) << '\n';
        continue;
      }
      const Real bottom = f.NODE_POSITION(geo.KB(i) + 1, i, 2);
      box.write(file, {"GEOMETRY X=", x1, ", Y=", bottom, ", CS=GRID,C=BLACK, L=SOLID, LT=1.0, T=RECTANGLE, ZN=",
                       f.FISH_PLOT_ZONE, ", MFC=\"SCOPE = LOCAL\""});
      // The size of the rectangle, measured from its anchor at x1 on the bed: with the surface at
      // 100, a box top 5 m down and the bed at 80, the height is 95 - 80 = 15.
      point.write(file, {x2 - x1, (zs - f.SURVEY_DEFINITION(n, 10)) - bottom});
    }
  }
}

}  // namespace

void FISHPLOT(Model& model) {
  auto& f = model.fishy;
  auto& g = model.global;
  const auto& geo = model.geomc;
  const auto& gd = model.gdayc;
  const auto& FISHES = f.FISHES;
  static const io::Format title("(A,I6,A)");
  static const io::Format zone("(A,F9.2,A,I7,A)");
  static const io::Format fish("(F15.2,F10.2,F9.2,F9.2,I4)");
  static const io::Format date_caption("(A,A10,I3,A,I5,4X,I3,A2,A,F8.3,A,I6)");
  static const io::Format count_caption("(A,I6,A,I6)");
  if (f.FIRST_CALL) f.FISH_PLOT_ZONE = 0;
  // Raised once per call and not per branch, so the same number fits the new zone in each branch
  // file.
  ++f.FISH_PLOT_ZONE;
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    g.JW = jw;
    const Int kt = geo.WATER_BODY_SURFACE_LAYER(jw);
    const bool shown = !f.PLOT_ONE_WATER_BODY || jw == f.PLOT_WATER_BODY;
    for (Int jb = geo.WATER_BODY_FIRST_BRANCH(jw); jb <= geo.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      g.BRANCH_INDEX = jb;
      // a. the fish of the branch that are still in the system
      Int count = 0;
      for (Int fn = 1; fn <= f.NFISH; ++fn) {
        // A state of 1.0 marks a fish that has left the system; it is neither plotted nor counted.
        if (FISHES(fn, FISH_STATE) == 1.0) continue;
        if (static_cast<Int>(FISHES(fn, FISH_BRANCH)) == jb) {
          ++count;
          // Copies the leading columns up to the vertical velocity under the same column numbers,
          // so the plot rows are read with the same constants as the fish table.
          for (Int c = 1; c <= FISH_VELOCITY_Z; ++c) f.PLOT_FISH(jb, count, c) = FISHES(fn, c);
        } else if (jb == 1) {
          write_fish_debug_line(model, io::free_form_line({"Lost particle JB=1:JDAY,FN,fimp,fkmp,fishes(fn,6),fishnbp:",
                                                           g.JDAY, fn, f.FIMP, f.FKMP, FISHES(fn, FISH_BRANCH),
                                                           static_cast<Int>(FISHES(fn, FISH_BRANCH))}));
        }
      }
      f.PLOT_FISH_COUNT(jb) = count;
      // b. headers, zone and the anchor point
      if (jb > MAX_PLOT_BRANCHES)
        stop_fish_in_debug_file(model, {"ERROR: Exceeded Maximum Number of TecPlot Data Sets ==># Data Sets = # of Branches"});
      // One unit per branch, found again at later calls from the branch number alone.
      const int unit = FISH_PLOT_UNIT_BASE + jb;
      if (f.FIRST_CALL) {
        auto& file = model.units.open_text(unit, "Fish" + std::to_string(jb) + ".dat", io::Status::Replace);
        title.write(file, {"TITLE = \"FISH INFO for Branch", jb, "\""});
        file.write_line(R"(VARIABLES = "X", "Z", "FSIZE", "FAGE", "WATER")");
      } else {
        // Later calls find the file already open and separate the new zone from the previous one
        // with a blank line.
        model.units.text(unit).write_line("");
      }
      auto& file = model.units.text(unit);
      // One more than the number of fish, for the anchor point written next.
      zone.write(file, {"ZONE T=\"JDAY ", g.JDAY, "\", I=", count + 1, ", F=POINT"});
      // Gives the zone a point even when the branch holds no fish. Its last column is -1 where a
      // fish has 1, which tells the two apart.
      fish.write(file, {0.01, 0.01, 0.0, 0.0, -1});
      // c. the fish
      for (Int n = 1; n <= count; ++n) {
        const auto i = static_cast<Int>(f.PLOT_FISH(jb, n, FISH_SEGMENT));
        const auto k = static_cast<Int>(f.PLOT_FISH(jb, n, FISH_LAYER));
        // A fish whose layer lies above the current surface layer is drawn at ELWS of its segment.
        // Otherwise its depth counts from the top of its layer: 98 - 0.5 = 97.5.
        const Real z = k < kt ? geo.ELWS(i) : geo.LAYER_TOP_ELEVATION(k, i) - f.PLOT_FISH(jb, n, FISH_Z);
        const Real x = f.NODE_POSITION(k, i, 1) + f.PLOT_FISH(jb, n, FISH_X);
        if (shown) fish.write(file, {x, z, f.PLOT_FISH(jb, n, FISH_SIZE), f.PLOT_FISH(jb, n, FISH_AGE), 1});
      }
      // d. captions
      date_caption.write(file, {"TEXT X=47, Y=90, F=HELV-BOLD, HU=FRAME, AN=MIDCENTER,C=RED, H=3, T=\"", gd.GDAY,
                                gd.DAY_OF_MONTH, ",", gd.CALENDAR_YEAR, static_cast<Int>(f.CLOCK_HOUR_12), f.AM_PM_TEXT,
                                "    (JDAY", g.JDAY, ")\", ZN=", f.FISH_PLOT_ZONE});
      count_caption.write(file, {"TEXT X=30.0, Y=21.0, F=HELV-BOLD, HU=FRAME,AN=MIDRIGHT, C=BLACK, H=2.1, T=\"", count,
                                 "\", ZN=", f.FISH_PLOT_ZONE});
      // e, f. nets and survey boxes
      write_outlines(model, file, jb);
      // g. the legend
      if (f.FIRST_CALL)
        file.write_line(R"(TEXT X=25.0, Y=25.0, F=HELV-BOLD, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2.1, T="# of Fish/Particles")");
    }
  }
}

}  // namespace q5
