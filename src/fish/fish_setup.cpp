/*
 * Prepares the fish model before the first fish moves: it opens the output files, sizes the
 * arrays, works out on which side each branch joins its receiving segment, seeds the random
 * numbers and fills the fish table from the release groups. The steps share the model's fish
 * record and depend on their order, since the junction table and the release both write into
 * arrays that must exist by then. Input that does not fit, such as a wrong number of fish, stops
 * the run here. The names of the output files can also be asked for without any set-up.
 */
#include <string>

#include "fish/fish.hpp"
#include "fish/fish_files.hpp"
#include "fish/null_field.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The angle between two segment orientations that tells the sides apart (rad):
// a branch whose last segment turns by less than this from the receiving
// segment joins it from the right.
constexpr Real FULL_TURN = 6.0;
constexpr Real HALF_TURN = 3.0;
constexpr Int FIRST_RANDOM_SEED = 92;

// The files opened at the first call, by unit.
struct FishFile {
  int unit;
  const char* name;
};
// Serves both the opening of the files and the list of output names, so an entry added here
// reaches both.
constexpr FishFile kFishFiles[] = {{FISH_DIAGNOSTICS_UNIT, "DIAGNOSTICS.OUT"},
                                   {FISH_DEBUG_UNIT, "DATADEBUG.OUT"},
                                   {FISH_BAR_CHART_X_UNIT, "BarChtX.dat"},
                                   {FISH_BAR_CHART_Z_UNIT, "BarChtZ.dat"},
                                   {FISH_FINAL_UNIT, "finalfish.dat"}};

void open_fish_files(Model& model) {
  for (const FishFile& file : kFishFiles) model.units.open_text(file.unit, file.name, io::Status::Replace);
}

void create_fish_arrays(Model& model) {
  auto& f = model.fishy;
  const auto& g = model.global;
  const Int kmx = g.LAYER_COUNT, imx = g.SEGMENT_COUNT, nbr = g.BRANCH_COUNT;
  // Equal to (kmx + 1) * (imx + 1) - 2: with 10 layers and 20 segments, 200 + 10 + 20 - 1 = 229.
  const Int nodes = kmx * imx + kmx + imx - 1;
  f.FISHES.create(f.NFISH, FISH_COLUMNS);
  for (auto* samples : {&f.FISHHV, &f.FISHVV, &f.FISHTP, &f.FISHDO}) samples->create(5);
  f.FISH_GRADIENTS.create(4, 4);
  f.NODE_WQ.create(kmx, imx, 2);
  f.NODE_VELOCITY.create(kmx, imx, 4);
  f.GILLNET_CATCH.create(f.GILLNET_COUNT, f.NFISH, 5);
  // Three records per fish is a starting size, not a limit: survey_test enlarges the array when a
  // survey fills it.
  f.SURVEY_DETECTION.create(f.SURVEY_COUNT, 3 * f.NFISH, 2);
  f.RIGHT_JOINING_BRANCH.create(imx, 2);
  f.LEFT_JOINING_BRANCH.create(imx, 2);
  f.NODE_POSITION.create(kmx, imx, 2);
  f.PLOT_NODE_LIST.create(nodes, 4);
  f.PLOT_GRID_BOTTOMS.create(model.geomc.KB.extent(1));
  f.PLOT_ELEMENT_CORNERS.create(nbr, nodes, 4);
  f.NODE_VELOCITY_PREVIOUS.create(kmx, imx, 2);
  f.PLOT_FISH.create(nbr, f.NFISH, FISH_COLUMNS);
  f.PLOT_FISH_COUNT.create(nbr);
  f.TRUNCATION_COUNT.create(8, 2);
  f.DOMINANCE_COUNT_X.create(FISH_FACTOR_EVALUATIONS);
  f.DOMINANCE_COUNT_Z.create(FISH_FACTOR_EVALUATIONS);
  f.CALL_DOMINANCE_X.create(FISH_FACTOR_EVALUATIONS);
  f.CALL_DOMINANCE_Z.create(FISH_FACTOR_EVALUATIONS);
}

// Never returns, and release_fish relies on that: after the call for too many fish the next
// statement would write past the last row of the table.
[[noreturn]] void stop_on_release_count(Model& model, const char* message, Int placed) {
  static const io::Format count_line("(A,I8,A,I8)");
  stop_fish_in_debug_file(model, {message, count_line.record({" NGRPFH =", placed, "     NFISH=", model.fishy.NFISH})});
}

}  // namespace

// Looks for the branches whose downstream end enters each segment and files them by side. Column 1
// receives the last segment of the joining branch, column 2 its number.
void build_junction_table(Model& model) {
  auto& f = model.fishy;
  const auto& g = model.global;
  const auto& geo = model.geomc;
  const auto& phi = geo.SEGMENT_ORIENTATION;
  static const io::Format segment_line("(A,I6)");
  for (Int j = 1; j <= g.SEGMENT_COUNT; ++j) {
    // Zero in column 2 means that no branch joins on that side, which the duplicate test below
    // relies on.
    for (Int c = 1; c <= 2; ++c) f.RIGHT_JOINING_BRANCH(j, c) = f.LEFT_JOINING_BRANCH(j, c) = 0;
    for (Int m = 1; m <= g.BRANCH_COUNT; ++m) {
      if (geo.DOWNSTREAM_HEAD_SEGMENT(m) != j) continue;
      const Real last = phi(geo.DS(m));
      // Brings the difference of the two orientations into a positive range: 1.0 against 0.5 gives
      // 0.5, a right joining, while 0.5 against 2.0 gives 6 - 2 + 0.5 = 4.5, a left one. Equal
      // orientations give 6 and count as left.
      const Real d = last > phi(j) ? last - phi(j) : FULL_TURN - phi(j) + last;
      auto& side = (0.0 < d && d < HALF_TURN) ? f.RIGHT_JOINING_BRANCH : f.LEFT_JOINING_BRANCH;
      // Each side has room for one branch, so a second one stops the run instead of replacing the
      // first.
      if (side(j, 2) != 0)
        stop_fish_on_screen("ERROR: More than 1 branch joining segment !   segment from each sidefrom the same side\n" +
                            segment_line.record({"ERROR occurred at segment ", j}));
      side(j, 1) = geo.DS(m);
      side(j, 2) = m;
    }
  }
}

// Fills the table in two passes, first the cells and then the state that depends on them. Two
// groups of 3 layers with 10 fish per cell need NFISH to be exactly 60.
void release_fish(Model& model) {
  auto& f = model.fishy;
  const auto& g = model.global;
  const auto& geo = model.geomc;
  auto& FISHES = f.FISHES;
  // 6. the release cells, group by group and layer by layer
  Int fn = 0;
  for (Int group = 1; group <= f.RELEASE_GROUP_COUNT; ++group) {
    for (Int k = f.RELEASE_TOP_LAYER(group); k <= f.RELEASE_BOTTOM_LAYER(group); ++k) {
      for (Int n = 1; n <= f.FISH_PER_CELL; ++n) {
        ++fn;
        // Tested before the row is written, so fn never passes the end of the table.
        if (fn > f.NFISH) stop_on_release_count(model, "ERROR: Must increase NFISH in fish.npt (Overestimate if necessary)", fn);
        FISHES(fn, FISH_SEGMENT) = f.RELEASE_SEGMENT(group);
        FISHES(fn, FISH_LAYER) = k;
      }
    }
  }
  // Too few fish stop the run as well, because the rows left over would have no release cell.
  if (fn != f.NFISH) stop_on_release_count(model, "ERROR: NGRPFH in Subroutine FISH not equal to NFISH in fish.npt", fn);
  // 7. the state every fish starts with
  for (fn = 1; fn <= f.NFISH; ++fn) {
    const auto i = static_cast<Int>(FISHES(fn, FISH_SEGMENT));
    const auto k = static_cast<Int>(FISHES(fn, FISH_LAYER));
    FISHES(fn, FISH_X) = f.FXLOC;
    // Half the layer width puts the fish on the centreline, which is y = 0 in the sampling frame.
    FISHES(fn, FISH_Y) = geo.LAYER_WIDTH(k, i) / 2;
    // A segment outside every branch keeps this number, one past the last branch, and so matches
    // none when the fish are plotted.
    Int branch = g.BRANCH_COUNT + 1;
    // Runs downward without leaving the loop, so the lowest numbered branch that holds the segment
    // wins.
    for (Int jb = g.BRANCH_COUNT; jb >= 1; --jb)
      if (geo.US(jb) <= i && i <= geo.DS(jb)) branch = jb;
    FISHES(fn, FISH_BRANCH) = branch;
    FISHES(fn, FISH_SIZE) = f.FSIZE;
    FISHES(fn, FISH_AGE) = f.FAGE;
    FISHES(fn, FISH_VELOCITY_X) = f.FISH_SWIM_VELOCITY_X;
    FISHES(fn, FISH_VELOCITY_Y) = f.FISH_SWIM_VELOCITY_Y;
    FISHES(fn, FISH_VELOCITY_Z) = f.FISH_SWIM_VELOCITY_Z;
    FISHES(fn, FISH_STATE) = 0.0;
    FISHES(fn, FISH_HOLDING_NET) = 0.0;
    if (!f.SPREAD_RELEASE_IN_LAYER) {
      FISHES(fn, FISH_Z) = f.FZLOC;
    } else if (fn == 1 || k != static_cast<Int>(FISHES(fn - 1, FISH_LAYER))) {
      FISHES(fn, FISH_Z) = 0.0;  // the first fish of a layer at its top
      // WHATJR takes no segment as an argument, so the current one is put in the shared state
      // before the call.
      f.FIMP = i;
      WHATJR(model);
    } else {  // the others evenly spaced down the layer
      // In a layer 2 m high with 4 fish per cell, the fish after the first lie at 0.5, 1.0 and 1.5
      // m.
      FISHES(fn, FISH_Z) = FISHES(fn - 1, FISH_Z) + geo.LAYER_HEIGHT(k, f.JR) / f.FISH_PER_CELL;
    }
  }
}

void fish_set_up(Model& model) {
  auto& f = model.fishy;
  auto& g = model.global;
  check_null_profiles(model);
  open_fish_files(model);
  create_fish_arrays(model);
  build_junction_table(model);
  f.RANDOM_SEED = FIRST_RANDOM_SEED;
  release_fish(model);
  // A continued run holds no fish state: the fish start again from their release.
  if (g.NIT > 0 || g.RESTART_IN)
    write_warning(model, "The fish are released afresh from fish.npt on JDAY" + io::free_form_line({g.JDAY}) +
                             ": a restart file holds no fish");
}

std::vector<std::string> fish_output_file_names(const Model& model) {
  if (!model.global.FISH_INPUT_PRESENT) return {};
  std::vector<std::string> names;
  for (const FishFile& file : kFishFiles) names.emplace_back(file.name);
  names.emplace_back("VGILLNETS.OUT");
  names.emplace_back("VACOUSTICS.OUT");
  // Stops at the same branch limit at which FISHPLOT ends the run.
  for (Int jb = 1; jb <= model.global.BRANCH_COUNT && jb <= MAX_PLOT_BRANCHES; ++jb) {
    names.push_back("Branch" + std::to_string(jb) + ".dat");
    names.push_back("Fish" + std::to_string(jb) + ".dat");
  }
  return names;
}

}  // namespace q5
