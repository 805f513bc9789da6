// The check, at an output time, that the values about to be written are
// finite numbers.
//
// A NaN or an infinity formed anywhere in a step spreads through the later
// steps and into every file; the transport finds one in its own fields
// only. Before a file of an output time is written, the values it carries are
// looked at:
// - the fields of the grid, over the active cells of every branch (segments
//   CUS..DS, layers KT..KB): ELWS; U, VERTICAL_VELOCITY, T2, WATER_DENSITY,
//   VERTICAL_EDDY_VISCOSITY and the k and epsilon of TURBULENCE_K_EPSILON;
//   CONCENTRATION of every active constituent when water quality is on;
//   DERIVED_CONSTITUENT_VALUES of the derived constituents switched on for
//   the water body;
// - for the files of a few locations (time series, ancillary segments) the
//   same fields over the active cells of their segments' columns only, and
//   for "wl.opt" ELWS of every segment US..DS;
// - for the sediment component's files (written with the snapshot) the
//   values their switches print, every segment of the grid.
// Each part is looked at once per output time, the grid only when a file of
// the whole grid is due; nothing is looked at in the steps between.
#pragma once

#include "core/array.hpp"

namespace q5 {
class Model;

// True when every value of the grid and of the sediment files is finite.
// Otherwise the first one found is a fatal error of the run naming the
// array, the cell and the day ("Non-finite value NaN of U in layer 5 of
// segment 7 on day 123.456"), END_MESSAGE is set, and false is returned.
bool output_fields_finite(Model& model);

// The same look, without a word to any file: true when every value is finite.
bool fields_finite(const Model& model);

// The looks of one output time. Each answers whether the files it stands for
// may be written; the first value found is reported as by
// output_fields_finite, and from then on every look answers false: nothing
// more of this output time is written.
class OutputFieldCheck {
 public:
  explicit OutputFieldCheck(Model& model) : model_(model) {}

  // The whole grid.
  bool grid();
  // The columns of segments(1..count) (a part of the grid; true at once when
  // the grid has been looked at).
  bool columns(const Span<Int, 1>& segments, Int count);
  // ELWS of every segment US..DS of every branch.
  bool levels();
  // The sediment component's files (true when the component is off).
  bool sediment();

 private:
  Model& model_;
  bool finite_ = true;
  bool grid_ = false;
  bool levels_ = false;
  bool sediment_ = false;
};

}  // namespace q5
