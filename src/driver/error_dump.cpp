/*
 * Writes the state a failed run stopped in as labelled lines, whole arrays through one helper and
 * single layers of two-dimensional arrays through the other. ENDSIMULATION calls it after the
 * error file is closed, whose unit it takes over, and before the arrays are released, which it
 * still reads.
 */
#include "driver/end_simulation.hpp"

#include "io/free_form.hpp"
#include "io/units.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

void write_items(io::TextFile& file, const char* label, const Span<Real, 1>& values) {
  std::vector<io::Item> items{label};
  // One more than the values, for the label already in the list.
  items.reserve(static_cast<std::size_t>(values.size()) + 1);
  for (const Real v : values) items.emplace_back(v);
  io::write_free_form(file, items);
}

// Row k of a (layer, segment) array; nothing when k lies outside it (a run
// that ended before the grid was built).
void write_row(io::TextFile& file, const char* label, const Span<Real, 2>& values, Int k) {
  std::vector<io::Item> items{label};
  // The test guards the index only: with k = 0 the line is still written, holding its label alone.
  if (k >= 1 && k <= values.extent(1)) {
    for (Int i = 1; i <= values.extent(2); ++i) items.emplace_back(values(k, i));
  }
  io::write_free_form(file, items);
}

}  // namespace

void write_error_dump(Model& model) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& main = model.main;
  // One layer index, the value KT holds when the run ends, serves every row below, whichever water
  // body a segment belongs to.
  const Int kt = g.KT;
  auto& file = model.units.open_text(g.ERROR_FILE_UNIT, "Q5Errordump.opt", io::Status::Replace);
  io::write_free_form(file, {"JDAY", g.JDAY});
  write_items(file, "SZ", geomc.SZ);
  write_items(file, "Z", geomc.Z);
  write_row(file, "H2KT", geomc.H2, kt);
  write_row(file, "H1KT", geomc.H1, kt);
  write_row(file, "BHR1", geomc.BHR1, kt);
  write_row(file, "BHR2", geomc.BHR2, kt);
  write_items(file, "WSE", geomc.ELWS);
  write_items(file, "Q", main.Q);
  write_items(file, "QC", main.QC);
  write_items(file, "QERR", main.QERR);
  write_row(file, "T1", model.trans.T1, kt);
  write_row(file, "T2", main.T2, kt);
  write_row(file, "SUKT", main.SU, kt);
  write_row(file, "UKT", main.U, kt);
  write_items(file, "QIN", model.tvdc.QIN);
  write_items(file, "QTR", model.structures.QTR);
  write_items(file, "QWD", model.structures.QWD);
  model.units.close(g.ERROR_FILE_UNIT);
}

}  // namespace q5
