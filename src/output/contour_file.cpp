/*
 * Writes the contour output of one water body to the text unit its CONTOUR_OUTPUT_UNIT entry
 * names. Two entry points, heading and record, test the same Tecplot word and pass the call to the
 * Tecplot writer or to the classic writers here. A classic record runs from the date line and KT
 * through the tributary values to one section per branch. Blocks carry no value counts, so the
 * order of the writes and the ranges they loop over are themselves the file format: a changed loop
 * bound shifts what a reader takes from the following lines.
 */
#include "output/contour_file.hpp"

#include <string_view>
#include <vector>

#include "io/format.hpp"
#include "output/tecplot_contour_file.hpp"

namespace q5 {

namespace {

// The word is compared with ON right-justified in eight characters; anything that does not compare
// equal selects the classic form.
bool tecplot_form(const Model& model, Int jw) { return model.logicc.CONTOUR_TECPLOT_WORD(jw) == Word("      ON"); }

io::TextFile& contour_file(Model& model, Int jw) { return model.units.text(model.main.CONTOUR_OUTPUT_UNIT(jw)); }

const io::Format& real_block() {
  // The label is used once: after nine values the format reverts to the group behind the slash and
  // starts a new line. Twenty values thus give the label line and then lines of 9, 9 and 2.
  static const io::Format format("(A38,/,1(9(E13.6,2X)))");
  return format;
}

// A labelled block of the values of `first` .. `last` given by `value`.
template <class Value>
void write_block(io::TextFile& file, const io::Format& format, std::string_view label, Int first, Int last,
                 Value&& value) {
  std::vector<io::Item> items = {label};
  for (Int n = first; n <= last; ++n) items.emplace_back(value(n));
  format.write(file, items);
}

// One block per segment CUS .. DS of branch jb, layers KT .. KB(I).
template <class Value>
void write_segment_blocks(const Model& model, io::TextFile& file, Int jb, Int kt, std::string_view label,
                          const io::Format& format, Value&& value) {
  const auto& geomc = model.geomc;
  for (Int i = geomc.CUS(jb); i <= geomc.DS(jb); ++i) {
    // The block length follows the bottom layer of each segment: with KT = 5 and KB(i) = 12 it
    // holds 8 values.
    write_block(file, format, label, kt, geomc.KB(i), [&](Int k) { return value(k, i); });
  }
}

// Items 3-5 of a record: the flows and temperatures of every tributary, then
// each tributary's constituents shown in jw, one value a line.
void write_tributaries(const Model& model, io::TextFile& file, Int jw) {
  const auto& s = model.structures;
  // The count is that of the whole model, so tributaries that enter other water bodies are written
  // too.
  const Int count = model.global.TRIBUTARY_COUNT;
  static const io::Format values("(9(E13.6,2X))");
  std::vector<io::Item> items;
  for (Int jt = 1; jt <= count; ++jt) items.emplace_back(s.QTR(jt));
  values.write(file, items);
  items.clear();
  for (Int jt = 1; jt <= count; ++jt) items.emplace_back(s.TTR(jt));
  values.write(file, items);
  for (Int jt = 1; jt <= count; ++jt) {
    for (Int j = 1; j <= s.TRIBUTARY_CONSTITUENT_COUNT(jt); ++j) {
      const Int c = model.tvdc.TRIBUTARY_CONSTITUENT_LIST(j, jt);
      // These values have no label. They are told apart only by their order, tributary first and
      // then its own constituent list, less the constituents whose output is off for jw.
      if (model.logicc.CONSTITUENT_OUTPUT_ON(c, jw)) values.write(file, {s.CTR(c, jt)});
    }
  }
}

// Item 6 of a record for branch jb: its hydrodynamics, temperature and water
// quality, block by block.
void write_branch(const Model& model, io::TextFile& file, Int jw, Int jb) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& logicc = model.logicc;
  const auto& kinetic = model.kinetic;
  const auto& names = model.namesc;
  const auto& main = model.main;
  const Int kt = geomc.WATER_BODY_SURFACE_LAYER(jw);
  const Int cus = geomc.CUS(jb);
  const Int ds = geomc.DS(jb);
  const auto& block = real_block();
  static const io::Format integers("(9(I8,2X))");
  static const io::Format reals("(9(E13.6,2X))");
  static const io::Format integer_block("(A38,/,1(9(I8,2X)))");
  static const io::Format fixed_block("(A38,/,1(9(F10.3,2X)))");

  // CUS is repeated in each record because the heading gives only US and DS; the segment blocks
  // that follow number DS - CUS + 1 per variable.
  integers.write(file, {cus});
  reals.write(file, {model.tvdc.QIN(jb), model.structures.BRANCH_TOTAL_OUTFLOW(jb)});
  const auto& BHR1 = geomc.BHR1;
  for (Int i = cus; i <= ds; ++i) {
    // This block starts one layer below the surface layer, so it is one value shorter than the
    // others of its segment: 7 values for KT = 5 and KB(i) = 12.
    write_block(file, block, "BHR", kt + 1, geomc.KB(i), [&](Int k) { return BHR1(k, i); });
  }
  const auto& U = main.U;
  write_segment_blocks(model, file, jb, kt, "U", block, [&](Int k, Int i) { return U(k, i); });
  write_block(file, block, "QC", cus, ds, [&](Int i) { return main.QC(i); });
  write_block(file, block, "Z", cus, ds, [&](Int i) { return geomc.Z(i); });
  write_block(file, integer_block, "KTI", cus, ds, [&](Int i) { return geomc.KTI(i); });
  const auto& T2 = main.T2;
  write_segment_blocks(model, file, jb, kt, "Temperature", block, [&](Int k, Int i) { return T2(k, i); });

  const auto& C = kinetic.CONCENTRATION_NONNEGATIVE;
  for (Int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
    const Int c = kinetic.ACTIVE_CONSTITUENT_LIST(n);
    if (!logicc.CONSTITUENT_OUTPUT_ON(c, jw)) continue;
    // The multiplier scales only the printed value; the model's concentrations stay as they are.
    const Real multiplier = names.CONSTITUENT_OUTPUT_MULTIPLIERS(c);
    write_segment_blocks(model, file, jb, kt, names.CONSTITUENT_NAMES(c).view(), block,
                         [&](Int k, Int i) { return C(k, i, c) * multiplier; });
  }
  const auto& EPI = kinetic.EPIPHYTON_AREAL_BIOMASS;
  for (Int e = 1; e <= g.EPIPHYTON_GROUP_COUNT; ++e) {
    if (!logicc.EPIPHYTON_OUTPUT_ON(jw, e)) continue;
    // The label carries no group number, so groups with output on are distinguished by their order
    // alone.
    write_segment_blocks(model, file, jb, kt, "Epiphyton", block, [&](Int k, Int i) { return EPI(k, i, e); });
  }
  if (logicc.SEDIMENT_OUTPUT_ON(jw)) {
    const struct {
      std::string_view label;
      const Array<Real, 2>& field;
    } sediments[] = {{"Sediment", kinetic.FIRST_ORDER_SEDIMENT},
                     {"Sediment P", kinetic.FIRST_ORDER_SEDIMENT_P},
                     {"Sediment N", kinetic.FIRST_ORDER_SEDIMENT_N},
                     {"Sediment C", kinetic.FIRST_ORDER_SEDIMENT_C}};
    for (const auto& sediment : sediments) {
      write_segment_blocks(model, file, jb, kt, sediment.label, block,
                           [&](Int k, Int i) { return sediment.field(k, i); });
    }
  }
  const auto& MAC = model.macrophytec.MACROPHYTE_COLUMN_CONCENTRATION;
  for (Int m = 1; m <= g.MACROPHYTE_GROUP_COUNT; ++m) {
    if (!model.macrophytec.MACROPHYTE_OUTPUT_ON(jw, m)) continue;
    for (Int i = cus; i <= ds; ++i) {
      std::vector<io::Item> items = {"Macrophytes"};
      for (Int k = kt; k <= geomc.KB(i); ++k) {
        // Unlike the other blocks, this one is two-dimensional: for each layer k it lists the
        // columns j from KTI to KB, j running fastest. KTI = 4, KT = 5 and KB = 12 give 8 x 9 = 72
        // values, so a reader needs the KTI block written above.
        for (Int j = geomc.KTI(i); j <= geomc.KB(i); ++j) items.emplace_back(MAC(j, k, i, m));
      }
      block.write(file, items);
    }
  }
  // The derived constituents come last because of this return; a block added below it would be
  // missing from runs without constituents.
  if (!g.CONSTITUENTS_ON) return;
  const auto& D = kinetic.DERIVED_CONSTITUENT_VALUES;
  for (Int j = 1; j <= main.DERIVED_OUTPUT_COUNT(jw); ++j) {
    const Int d = names.DERIVED_OUTPUT_LIST(j, jw);
    if (!logicc.DERIVED_OUTPUT_ON(d, jw)) continue;
    const Real multiplier = names.DERIVED_OUTPUT_MULTIPLIERS(d);
    // Derived values use F10.3, not the exponent form, so a scaled value of a million or more does
    // not fit its field.
    write_segment_blocks(model, file, jb, kt, names.DERIVED_CONSTITUENT_NAMES(d).view(), fixed_block,
                         [&](Int k, Int i) { return D(k, i, d) * multiplier; });
  }
}

}  // namespace

void write_contour_heading(Model& model, Int jw) {
  if (tecplot_form(model, jw)) {
    write_tecplot_contour_heading(model, jw);
  } else {
    write_classic_contour_heading(model, jw);
  }
}

void write_contour_record(Model& model, Int jw) {
  if (tecplot_form(model, jw)) {
    write_tecplot_contour_zone(model, jw);
  } else {
    write_classic_contour_record(model, jw);
  }
}

void write_classic_contour_heading(Model& model, Int jw) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& kinetic = model.kinetic;
  io::TextFile& file = contour_file(model, jw);
  std::vector<io::Item> items;
  // The format holds a single A, so each title line becomes a line of its own.
  for (Int line = 1; line <= 11; ++line) items.emplace_back(g.TITLE_LINES(line));
  static const io::Format text_lines("(A)");
  text_lines.write(file, items);
  static const io::Format eight_integers("(8(I8,2X))");
  static const io::Format nine_integers("(9(I8,2X))");
  static const io::Format eight_reals("(8(E13.6,2X))");
  eight_integers.write(file, {g.BRANCH_COUNT});
  eight_integers.write(file, {g.SEGMENT_COUNT, g.LAYER_COUNT});
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    nine_integers.write(file, {geomc.US(jb), geomc.DS(jb)});
    items.clear();
    for (Int i = geomc.US(jb); i <= geomc.DS(jb); ++i) items.emplace_back(geomc.KB(i));
    // The bottom layers of US to DS let a reader size the blocks of whatever segments are active
    // on a later date.
    nine_integers.write(file, items);
  }
  items.clear();
  for (Int i = 1; i <= g.SEGMENT_COUNT; ++i) items.emplace_back(geomc.DLX(i));
  eight_reals.write(file, items);
  items.clear();
  for (Int w = 1; w <= g.WATER_BODY_COUNT; ++w) {
    // Heights cover the layers of all water bodies, not just jw, with the layer index running
    // fastest.
    for (Int k = 1; k <= g.LAYER_COUNT; ++k) items.emplace_back(geomc.LAYER_HEIGHT(k, w));
  }
  eight_reals.write(file, items);
  eight_integers.write(file, {kinetic.ACTIVE_CONSTITUENT_COUNT});
  items.clear();
  for (Int n = 1; n <= kinetic.ACTIVE_CONSTITUENT_COUNT; ++n) {
    // Names are listed for all active constituents, while a record has blocks only for those with
    // output on for jw; the block labels show which are present.
    items.emplace_back(model.namesc.CONSTITUENT_SHORT_NAMES(kinetic.ACTIVE_CONSTITUENT_LIST(n)));
  }
  text_lines.write(file, items);
}

void write_classic_contour_record(Model& model, Int jw) {
  const auto& g = model.global;
  const auto& geomc = model.geomc;
  const auto& gdayc = model.gdayc;
  io::TextFile& file = contour_file(model, jw);
  static const io::Format date_line("(A,F12.4,5X,A9,5X,I2,5X,I4)");
  // The label is nine characters long, which puts the F12.4 day in columns 10-21.
  // position_contour_after_day reads it there when a restarted run continues the file, so the
  // label, the width and that scan must change together.
  date_line.write(file, {"New date ", g.JDAY, gdayc.GDAY, gdayc.DAY_OF_MONTH, gdayc.CALENDAR_YEAR});
  static const io::Format integers("(9(I8,2X))");
  integers.write(file, {geomc.WATER_BODY_SURFACE_LAYER(jw)});
  write_tributaries(model, file, jw);
  for (Int jb = geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    write_branch(model, file, jw, jb);
  }
}

}  // namespace q5
