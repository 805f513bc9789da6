// Test support for the sources and sinks: the set-up fixture's model (water
// body 1: branch 1 = segments 2..5, branch 2 = segments 7..9; water body 2:
// branch 3 = segments 12..14; 6 layers) with a hand-made column in every
// segment: layer K has its top at 107 - K m (layer 2 from 105 m down to 104 m,
// ..., layer 5 from 102 m to the bed at 101 m), widths 10, 8, 6, 4 m in layers
// 2-5, full layers, surface at 105 m (KT = 2, KB = 5), segments 100 m long.
// Cell volumes are therefore 1000, 800, 600 and 400 m3, face areas 10, 8, 6, 4 m2.
#pragma once

#include <memory>

#include "init/setup_fixture.hpp"
#include "init/structure_links.hpp"
#include "io/units.hpp"
#include "sources_sinks/setup_checks.hpp"
#include "state/model.hpp"
#include "support/temp_dir.hpp"

namespace q5::testing {

inline constexpr double COLUMN_WIDTH[] = {0.0, 0.0, 10.0, 8.0, 6.0, 4.0, 0.0};  // by layer, 1-based

class ColumnModel {
 public:
  explicit ColumnModel(SetupCounts counts = {}) : owner_(std::make_unique<Model>()), model(*owner_) {
    counts.suspended_solids = 0;
    make_setup_model(model, counts);
    link_structures(model);  // the outlet and outflow tables
    auto& g = model.global;
    auto& geomc = model.geomc;
    g.DLT = 100.0;
    geomc.WATER_BODY_SURFACE_LAYER.fill(2);
    for (int jb = 1; jb <= g.BRANCH_COUNT; ++jb) geomc.CUS(jb) = geomc.US(jb);
    for (int i = 1; i <= g.SEGMENT_COUNT; ++i) {
      geomc.KB(i) = 5;
      geomc.FACE_BOTTOM_LAYER(i) = 5;
      geomc.DLX(i) = 100.0;
      geomc.ELWS(i) = 105.0;
      geomc.Z(i) = 0.0;
      for (int k = 1; k <= g.LAYER_COUNT; ++k) {
        geomc.LAYER_TOP_ELEVATION(k, i) = 107.0 - k;
        geomc.LAYER_WIDTH(k, i) = COLUMN_WIDTH[k];
        geomc.SURFACE_WIDTH(k, i) = COLUMN_WIDTH[k];
        geomc.LAYER_AREA(k, i) = COLUMN_WIDTH[k];
        geomc.BHR2(k, i) = COLUMN_WIDTH[k];
        geomc.CELL_VOLUME(k, i) = COLUMN_WIDTH[k] * 100.0;
      }
    }
    geomc.BRANCH_SLOPE_COSINE.fill(1.0);
    model.logicc.FRESH_WATER.fill(true);
    // every branch's cells at 998 kg/m3 unless a test says otherwise
    model.main.WATER_DENSITY.fill(998.0);
    model.main.T2.fill(15.0);
    create_sources_sinks_work(model);
  }

  // Both set-up files in a fresh working directory, for tests that read them.
  void open_message_files() {
    dir_ = std::make_unique<TempDir>();
    model.units.open_text(model.global.WARNING_FILE_UNIT, "q5.wrn", io::Status::Replace);
    model.units.open_text(model.global.ERROR_FILE_UNIT, "q5.err", io::Status::Replace);
  }
  std::string errors() {
    model.units.close_all();
    return read_text_file("q5.err");
  }
  std::string warnings() {
    model.units.close_all();
    return read_text_file("q5.wrn");
  }

  // Positions the step at water body 1, branch jb.
  void at_branch(int jb) {
    auto& g = model.global;
    g.JW = jb == 3 ? 2 : 1;
    g.KT = 2;
    g.BRANCH_INDEX = jb;
    g.UPSTREAM_SEGMENT = model.geomc.CUS(jb);
    g.DOWNSTREAM_SEGMENT = model.geomc.DS(jb);
  }

 private:
  std::unique_ptr<Model> owner_;
  std::unique_ptr<TempDir> dir_;

 public:
  Model& model;
};

}  // namespace q5::testing
