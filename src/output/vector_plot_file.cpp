/*
 * Writes the grid heading and then the dated records of the vector plot. The heading opens the
 * unit that vector_file later looks up, so it has to run first, and the record buffers must exist
 * before the first record. Whole fields go out through write_cells, and write_field masks the dry
 * cells in a shared buffer before calling it. The stream carries no labels for its numbers, so the
 * loop bounds and the order of the writes are the file format.
 */
#include "output/vector_plot_file.hpp"

#include <cstdint>
#include <string>

#include "core/run_stop.hpp"
#include "io/binary_stream.hpp"
#include "output/snapshot_file.hpp"

namespace q5 {

namespace {

io::BinaryStream& vector_file(Model& model) { return model.units.binary(model.main.VECTOR_OUTPUT_UNIT(1)); }

// H14 and H15: per layer (the same segments for each), per branch, the
// segments from the downstream boundary up to the upstream boundary.
template <class Value>
void write_branch_sections(Model& model, io::BinaryStream& out, Value&& value) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  for (Int k = 1; k <= g.LAYER_COUNT; ++k) {
    for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
      // Runs again in every layer, not once per branch, so that a value with state, such as
      // CellDistance, knows which branch the next pass covers.
      value.start_branch(jb);
      // The direction matters because CellDistance builds each distance on the one before it. With
      // US = 2 and DS = 5 the segments are 6, 5, 4, 3, 2, 1, both boundary segments included.
      for (Int i = geomc.DS(jb) + 1; i >= geomc.US(jb) - 1; --i) out.write_real4(value(k, i));
    }
  }
}

// Distances measured upstream from the downstream end of the branch's
// boundary segment, carried in single precision: each step adds half of
// both lengths in double precision to the previous single-precision value.
struct CellDistance {
  const Model& model;
  Int ds = 0;
  float distance = 0.0f;
  void start_branch(Int jb) { ds = model.geomc.DS(jb); }
  Real operator()(Int, Int i) {
    const auto& DLX = model.geomc.DLX;
    // Segment ds + 1 is the first one visited in a pass, so the sum restarts here and nothing
    // carries over from the previous layer or branch.
    if (i == ds + 1) {
      distance = static_cast<float>(0.5 * DLX(i));
    } else {
      // Steps from the centre of segment i + 1 to the centre of segment i. With lengths of 100 for
      // ds + 1 and 200 for ds, the distances are 50 and then 50 + 100 + 50 = 200.
      distance = static_cast<float>(static_cast<double>(distance) + 0.5 * DLX(i) + 0.5 * DLX(i + 1));
    }
    return distance;
  }
};

struct LayerTop {
  const Model& model;
  void start_branch(Int) {}
  Real operator()(Int k, Int i) const { return model.geomc.LAYER_TOP_ELEVATION(k, i); }
};

// A (layer, segment) field whole, layer index fastest.
template <class Field>
void write_cells(const Model& model, io::BinaryStream& out, const Field& field) {
  for (Int i = 1; i <= model.global.SEGMENT_COUNT; ++i) {
    for (Int k = 1; k <= model.global.LAYER_COUNT; ++k) out.write_real4(field(k, i));
  }
}

// A temperature or constituent field in VECTOR_FIELD_BUFFER: the values of
// layers KTI .. KB of every segment, -9999 above and below.
template <class Value>
void write_field(Model& model, io::BinaryStream& out, Value&& value) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  auto& field = model.output_work.VECTOR_FIELD_BUFFER;
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    for (Int k = 1; k <= g.LAYER_COUNT; ++k) {
      // Both limits are inclusive, and a segment whose KTI is greater than its KB comes out
      // missing in every layer.
      const bool in_water = geomc.KTI(i) <= k && k <= geomc.KB(i);
      field(k, i) = in_water ? value(k, i) : VECTOR_MISSING;
    }
  }
  write_cells(model, out, field);
}

}  // namespace

// The order of the passes decides which type wins where several claim a cell, so they cannot be
// swapped freely. VECTOR_CELL_TYPE must already be created with LAYER_COUNT by SEGMENT_COUNT
// cells.
void build_vector_cell_types(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& s = model.structures;
  const auto& TOP = geomc.LAYER_TOP_ELEVATION;
  auto& type = model.output_work.VECTOR_CELL_TYPE;
  const Int kmx = g.LAYER_COUNT;
  type.fill(VECTOR_NO_WATER);
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    const Int ds = geomc.DS(jb);
    for (Int js = 1; js <= s.BRANCH_OUTLET_COUNT(jb); ++js) {
      for (Int k = kmx - 1; k >= 2; --k) {
        // There is no break, so every layer with its top at or above the structure is marked. With
        // tops of 100, 98 and 96 in layers 2 to 4, a structure at 97 marks layers 2 and 3.
        if (TOP(k, ds) >= s.STRUCTURE_ELEVATION(js, jb)) type(k, ds) = VECTOR_STRUCTURE;
      }
    }
  }
  for (Int jw = 1; jw <= g.WITHDRAWAL_COUNT; ++jw) {
    const Int i = s.WITHDRAWAL_SEGMENT(jw);
    for (Int k = kmx; k >= 2; --k) {
      if (TOP(k, i) >= s.WITHDRAWAL_ELEVATION(jw)) {
        type(k - 1, i) = VECTOR_WITHDRAWAL;
        // The search climbs from the bottom and must stop at the first match; otherwise the higher
        // layers, whose tops also reach the elevation, would be marked too.
        break;
      }
    }
  }
  for (Int jt = 1; jt <= g.TRIBUTARY_COUNT; ++jt) {
    const Int i = s.ITR(jt);
    for (Int k = 2; k <= geomc.KB(i); ++k) {
      if (type(k, i) == VECTOR_NO_WATER) type(k, i) = VECTOR_TRIBUTARY;
    }
  }
  for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) {
    for (Int i = geomc.US(jb); i <= geomc.DS(jb); ++i) {
      for (Int k = 2; k <= geomc.KB(i); ++k) {
        if (type(k, i) == VECTOR_NO_WATER && geomc.LAYER_WIDTH(k, i) > 0.0) type(k, i) = VECTOR_WATER;
      }
    }
  }
}

void write_vector_plot_heading(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& kinetic = model.kinetic;
  const auto& names = model.namesc;
  auto& type = model.output_work.VECTOR_CELL_TYPE;
  io::BinaryStream& out = [&]() -> io::BinaryStream& {
    const std::string name(names.VECTOR_FILE_NAME(1).trimmed());
    try {
      return model.units.open_binary(model.main.VECTOR_OUTPUT_UNIT(1), name, io::Status::Unknown);
    } catch (const InterruptedFileOperation&) {
      throw;  // a stop signal, not a fault of the file
    } catch (const RunStop& e) {
      throw RunStop(std::string("Output file not created. ") + e.what(), e.exit_status());
    }
  }();

  out.write_real4(VERSION_NUMBER);
  for (Int line = 1; line <= 11; ++line) out.write_text(g.TITLE_LINES(line).view());
  for (const Int n : {g.WATER_BODY_COUNT, g.BRANCH_COUNT, g.SEGMENT_COUNT, g.LAYER_COUNT, g.CONSTITUENT_COUNT,
                      kinetic.ACTIVE_CONSTITUENT_COUNT}) {
    out.write_int(n);
  }
  out.write_logical(model.logicc.TIME_SERIES_OUTPUT_ON);
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    out.write_int(geomc.WATER_BODY_FIRST_BRANCH(jw));
    out.write_int(geomc.WATER_BODY_LAST_BRANCH(jw));
  }
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) out.write_real4(geomc.DLX(i));
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) out.write_real4(geomc.SEGMENT_ORIENTATION(i));
  // Each list goes out whole before the next, unlike the water-body ranges above, which are
  // written as pairs of first and last branch.
  for (const auto* list : {&geomc.US, &geomc.DS, &geomc.UPSTREAM_HEAD_SEGMENT, &geomc.DOWNSTREAM_HEAD_SEGMENT}) {
    for (Int jb = 1; jb <= g.BRANCH_COUNT; ++jb) out.write_int((*list)(jb));
  }
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (Int k = 1; k <= g.LAYER_COUNT; ++k) out.write_real4(geomc.LAYER_HEIGHT(k, jw));
  }

  // The map exists only while the heading is written.
  type.create(g.LAYER_COUNT, g.SEGMENT_COUNT);
  // Built before the widths because they are masked by it: a cell of type 0 gets width 0. The map
  // itself follows later, after the distances and layer tops.
  build_vector_cell_types(model);
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    for (Int k = 1; k <= g.LAYER_COUNT; ++k) out.write_real4(type(k, i) > 0 ? geomc.LAYER_WIDTH(k, i) : 0.0);
  }
  write_branch_sections(model, out, CellDistance{model});
  write_branch_sections(model, out, LayerTop{model});
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) {
    for (Int k = 1; k <= g.LAYER_COUNT; ++k) out.write_int(type(k, i));
  }
  type.release();

  for (Int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) out.write_int(kinetic.ACTIVE_CONSTITUENT_LIST(n));
  for (Int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
    out.write_text(names.CONSTITUENT_SHORT_NAMES(kinetic.ACTIVE_CONSTITUENT_LIST(n)).view());
  }
  for (Int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
    out.write_text(names.CONSTITUENT_UNITS(kinetic.ACTIVE_CONSTITUENT_LIST(n)).view());
  }
}

void create_vector_plot_buffers(Model& model) {
  auto& work = model.output_work;
  work.VECTOR_SURFACE_BUFFER.create(model.global.SEGMENT_COUNT);
  work.VECTOR_FIELD_BUFFER.create(model.global.LAYER_COUNT, model.global.SEGMENT_COUNT);
}

void release_vector_plot_buffers(Model& model) {
  auto& work = model.output_work;
  // The created() tests allow a run that never reached its first periodic output to end here
  // without releasing buffers that do not exist.
  if (work.VECTOR_SURFACE_BUFFER.created()) work.VECTOR_SURFACE_BUFFER.release();
  if (work.VECTOR_FIELD_BUFFER.created()) work.VECTOR_FIELD_BUFFER.release();
}

void write_vector_plot_record(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& kinetic = model.kinetic;
  const auto& main = model.main;
  auto& surface = model.output_work.VECTOR_SURFACE_BUFFER;
  io::BinaryStream& out = vector_file(model);

  out.write_real4(g.JDAY);
  for (Int jw = 1; jw <= g.WATER_BODY_COUNT; ++jw) {
    for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
      for (Int i = geomc.US(jb) - 1; i <= geomc.DS(jb) + 1; ++i) {
        // Segments upstream of CUS are marked missing. With US = 2, CUS = 4 and DS = 6, segments 1
        // to 3 get -9999 and segments 4 to 7 their elevation.
        surface(i) = i >= geomc.CUS(jb) ? geomc.ELWS(i) : VECTOR_MISSING;
      }
    }
  }
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) out.write_real4(surface(i));
  write_cells(model, out, main.U);
  write_cells(model, out, main.VERTICAL_VELOCITY);
  const auto& T2 = main.T2;
  write_field(model, out, [&](Int k, Int i) { return T2(k, i); });
  const auto& C = kinetic.CONCENTRATION_NONNEGATIVE;
  for (Int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
    const Int c = kinetic.ACTIVE_CONSTITUENT_LIST(n);
    write_field(model, out, [&](Int k, Int i) { return C(k, i, c); });
  }
}

}  // namespace q5
