/*
 * Writes cards 119 to 237 of a control file as text, using the dimensions for line and column
 * counts and fixed defaults for values. The Writer goes through the cards in ascending number and
 * appends to one CardText, so call order is file order. Each default starts as a Field with a kind
 * and ready text; text() then lets the test's hook replace it before it reaches the output. A few
 * layout helpers do the repeating shapes: a line per item, a wrapped row, rows per group, and
 * named tables.
 */
#include <algorithm>
#include <array>

#include "support/control_file_writer.hpp"

namespace q5::testing {

namespace {

// A default field before the hook has seen it: kind is passed to the hook, text is used if the
// hook declines.
struct Field {
  FieldKind kind;
  std::string text;
};

// The default text of a real: as many decimals as fit in 8 columns.
std::string number(double value) {
  // An asterisk in the text marks a value that is too wide, so one decimal is dropped at a time.
  // 70000.0 needs 10 columns with four decimals and 9 with three, and fits as 70000.00 in 8.
  for (int decimals = 4; decimals > 0; --decimals) {
    const std::string s = real_field(value, decimals);
    if (s.find('*') == std::string::npos) return s;
  }
  // Whole-number text is the last resort and is returned without another width check.
  return real_field(value, 0);
}

Field R(double value) { return {FieldKind::Real, number(value)}; }
Field I(int value) { return {FieldKind::Integer, int_field(value)}; }
Field W(const std::string& word) { return {FieldKind::Word, word_field(word)}; }

// Gives exactly 8 columns, left-aligned: DOC gets five blanks, a longer name is cut, and an empty
// name becomes the blank start of a continuation line.
std::string label(const std::string& name) {
  std::string s = name.substr(0, 8);
  s.resize(8, ' ');
  return s;
}

// Slot names of derived constituents 1-23.
constexpr std::array<const char*, 23> DERIVED_NAMES = {
    "DOC", "POC", "TOC", "DON", "PON", "TON", "TKN", "TN", "DOP", "POP", "TOP", "TP",
    "APR", "CHLA", "ATOT", "%DO", "TSS", "TISS", "CBOD", "pH", "CO2", "HCO3", "CO3"};

class Writer {
 public:
  // Keeps references, not copies, so the output and the control settings must outlive the Writer.
  Writer(CardText& out, const ControlFile& control) : out_(out), d_(control.dims), c_(control.cards_119_237) {}

  void write() {
    water_quality_switches();
    constituent_tables();
    light_generic_solids();
    algae_epiphyton();
    zooplankton_macrophytes();
    organic_matter_nutrients_oxygen();
    file_names();
  }

 private:
  // The hook has first say; without a hook, or when it returns nothing, the default text stands. A
  // replacement is returned as it is, with no padding or cutting, so an 8-column field needs 8
  // columns of text.
  std::string text(int card, int item, int field, const Field& f) const {
    if (c_.field) {
      if (auto s = c_.field(card, item, field, f.kind)) return *s;
    }
    return f.text;
  }

  // Two heading lines, then one line per item 1..count with the fields of
  // fields(item); no item: one blank line.
  void item_card(int card, int count, const std::function<std::vector<Field>(int)>& fields) {
    out_.headings(card);
    // With no items the blank line holds the card's place, and the loop below does not run.
    if (count <= 0) out_.line({});
    for (int item = 1; item <= count; ++item) {
      const auto f = fields(item);
      std::vector<std::string> texts;
      // n counts from 0 but the hook counts fields from 1.
      for (std::size_t n = 0; n < f.size(); ++n) texts.push_back(text(card, item, static_cast<int>(n) + 1, f[n]));
      out_.line(texts);
    }
  }

  // One row of `count` values, `per_line` a line from column 9.
  void row(int card, int item, int count, const Field& normal, int per_line = 9) {
    std::vector<std::string> texts;
    // The column number n runs on across wrapped lines, so with 9 per line the first value on the
    // second line is field 10.
    for (int n = 1; n <= count; ++n) texts.push_back(text(card, item, n, normal));
    out_.list(texts, per_line);
  }

  // Per group a row over the water bodies: card `card` with headings and the
  // row of group 1, card `card` + 1 the rows of groups 2..groups.
  void group_rows(int card, int groups, int columns, const Field& normal, int per_line = 9) {
    out_.headings(card);
    row(card, 1, columns, normal, per_line);
    // For card 148 and three groups, the hook sees card 148 for group 1 and card 149 for groups 2
    // and 3, with the item holding the group number.
    for (int group = 2; group <= groups; ++group) row(card + 1, group, columns, normal, per_line);
  }

  // Per group a name in columns 1-8 and one word per water body, nine to a line.
  void named_table(int heading_card, int groups, const std::function<std::string(int)>& name,
                   const std::string& word) {
    out_.headings(heading_card);
    // The data card number depends on the width: under heading 121 the hook sees card 122 for up
    // to 9 water bodies and 123 for more.
    const int card = d_.water_bodies > 9 ? heading_card + 2 : heading_card + 1;
    for (int group = 1; group <= groups; ++group) {
      std::string line = label(text(card, group, 0, {FieldKind::Word, label(name(group))}));
      for (int jw = 1; jw <= d_.water_bodies; ++jw) {
        // Breaks before water bodies 10, 19 and so on. With 12 water bodies a group takes two
        // lines: the name and 9 words, then 8 blanks and 3 words.
        if (jw > 1 && (jw - 1) % 9 == 0) {
          out_.raw(line);
          line = label("");
        }
        line += text(card, group, jw, W(word));
      }
      out_.raw(line);
    }
  }

  // This total sets the number of lines on card 120 and of rows on cards 128 to 138, so those stay
  // in step. One each of generics, suspended solids, CBOD, algae and zooplankton give 1 + 1 + 1 +
  // 10 + 3 + 1 + 3 + 1 + 8 = 29.
  int constituent_count() const {
    // Dissolved solids, generics, suspended solids, the 10 fixed nutrient and
    // organic-matter constituents, CBOD with its P and N, algae, DO, TIC, ALK,
    // zooplankton and the eight organic P and N constituents.
    return 1 + d_.generics + d_.suspended_solids + 10 + 3 * d_.cbod + d_.algae + 3 + d_.zooplankton + 8;
  }
  // Epiphyton, zooplankton and macrophyte cards are written for at least one group, even when the
  // dimension is 0. constituent_count uses the plain zooplankton number, so this extra group adds
  // no constituent.
  static int dim(int count) { return std::max(count, 1); }

  void water_quality_switches() {
    out_.headings(119);
    out_.line({text(119, 1, 1, W(c_.constituents)), text(119, 1, 2, W(c_.limiting_factor_output)),
               text(119, 1, 3, I(c_.wq_update_interval))});
    out_.headings(120);
    for (int jc = 1; jc <= constituent_count(); ++jc) {
      // constituent_switch may be shorter than the constituent list; the rest is switched off.
      const std::string sw = jc <= static_cast<int>(c_.constituent_switch.size()) ? c_.constituent_switch[jc - 1]
                                                                                     : "     OFF";
      out_.raw(label(text(120, jc, 0, {FieldKind::Word, label("C" + std::to_string(jc))})) +
               text(120, jc, 1, W(sw)));
    }
    named_table(121, 23, [](int n) { return std::string(DERIVED_NAMES[static_cast<std::size_t>(n - 1)]); },
                c_.derived_output);
    named_table(124, 73, [](int n) { return "KF" + std::to_string(n); }, c_.flux_output);
  }

  void constituent_tables() {
    const int nct = constituent_count();
    // Pairs of heading card and column count. The rows go out under the next number, so 129 heads
    // the rows of card 130.
    const std::array<std::pair<int, int>, 5> word_tables = {
        {{129, d_.water_bodies}, {131, d_.branches}, {133, d_.tributaries}, {135, d_.branches}, {137, d_.branches}}};
    out_.headings(127);
    for (int jc = 1; jc <= nct; ++jc) row(128, jc, d_.water_bodies, R(c_.initial_concentration));
    for (const auto& [card, columns] : word_tables) {
      out_.headings(card);
      for (int jc = 1; jc <= nct; ++jc) row(card + 1, jc, columns, W("     OFF"));
    }
  }

  void light_generic_solids() {
    item_card(139, d_.water_bodies,
              [](int) { return std::vector<Field>{R(0.45), R(0.01), R(0.08), R(0.45), W("     OFF"), W("     OFF")}; });
    out_.headings(140);
    // Cards 140 to 142 are one row each, with item 1 and a column per group.
    row(140, 1, d_.algae, R(0.2));
    out_.headings(141);
    row(141, 1, dim(d_.zooplankton), R(0.1));
    out_.headings(142);
    row(142, 1, dim(d_.macrophytes), R(0.01));
    item_card(143, d_.generics,
              [](int) { return std::vector<Field>{R(1.024), R(0.0), R(0.0), R(0.0), R(0.0), R(0.0), R(0.0)}; });
    item_card(144, d_.suspended_solids, [](int) { return std::vector<Field>{R(1.0), W("     OFF"), R(0.0)}; });
  }

  void algae_epiphyton() {
    const int nep = dim(d_.epiphyton);
    item_card(145, d_.algae, [](int) {
      return std::vector<Field>{R(2.0), R(0.04), R(0.04), R(0.1), R(0.1), R(0.003), R(0.014), R(0.0), R(75.0)};
    });
    item_card(146, d_.algae, [](int) {
      return std::vector<Field>{R(5.0), R(25.0), R(35.0), R(40.0), R(0.1), R(0.99), R(0.99), R(0.1)};
    });
    item_card(147, d_.algae, [](int) {
      // The seventh value is written and reported to the hook as an integer, between reals.
      return std::vector<Field>{R(0.005), R(0.08), R(0.45), R(0.18), R(65.0), R(0.8), I(1), R(0.001)};
    });
    // Each of these tables takes two card numbers, one for group 1 and one for the others, so the
    // next starts two higher.
    group_rows(148, nep, d_.water_bodies, W("     OFF"));
    group_rows(150, nep, d_.water_bodies, W("     OFF"));
    group_rows(152, nep, d_.water_bodies, R(0.1));
    item_card(154, nep, [](int) {
      return std::vector<Field>{R(1.5), R(0.1), R(0.05), R(0.1), R(0.1), R(0.003), R(0.014), R(0.0)};
    });
    item_card(155, nep, [](int) { return std::vector<Field>{R(75.0), R(10.0), I(1), R(0.001)}; });
    item_card(156, nep, [](int) {
      return std::vector<Field>{R(5.0), R(25.0), R(35.0), R(40.0), R(0.1), R(0.99), R(0.99), R(0.1)};
    });
    item_card(157, nep,
              [](int) { return std::vector<Field>{R(0.005), R(0.08), R(0.45), R(0.18), R(65.0), R(0.8)}; });
  }

  void zooplankton_macrophytes() {
    const int nzp = dim(d_.zooplankton);
    const int nmc = dim(d_.macrophytes);
    item_card(158, nzp, [](int) {
      return std::vector<Field>{R(1.5), R(0.1), R(0.1), R(0.7), R(0.5), R(0.01), R(0.3)};
    });
    group_rows(159, nzp, d_.algae, R(1.0), 8);
    // A square table: a row per zooplankton group with a column per zooplankton group, 8 to a line
    // as on card 159.
    group_rows(161, nzp, nzp, R(0.0), 8);
    item_card(163, nzp, [](int) {
      return std::vector<Field>{R(0.0), R(15.0), R(20.0), R(36.0), R(0.1), R(0.9), R(0.98), R(0.1)};
    });
    item_card(164, nzp, [](int) { return std::vector<Field>{R(0.015), R(0.08), R(0.45)}; });
    group_rows(165, nmc, d_.water_bodies, W("     OFF"));
    group_rows(167, nmc, d_.water_bodies, W("     OFF"));
    group_rows(169, nmc, d_.water_bodies, R(0.0));
    item_card(171, nmc, [](int) {
      return std::vector<Field>{R(0.3), R(0.1), R(0.05), R(30.0), R(0.001), R(0.001), R(0.001), R(0.9), R(0.2)};
    });
    item_card(172, nmc, [](int) { return std::vector<Field>{R(0.5), R(0.5)}; });
    item_card(173, nmc, [](int) { return std::vector<Field>{R(0.001), R(80.0)}; });
    item_card(174, nmc, [](int) { return std::vector<Field>{R(3.0), R(70000.0), R(8.0), R(1.0)}; });
    item_card(175, nmc, [](int) {
      return std::vector<Field>{R(7.0), R(15.0), R(24.0), R(34.0), R(0.1), R(0.99), R(0.99), R(0.01)};
    });
    item_card(176, nmc, [](int) { return std::vector<Field>{R(0.005), R(0.08), R(0.45)}; });
  }

  void organic_matter_nutrients_oxygen() {
    const int nwb = d_.water_bodies;
    // Builds a line function that gives the same values for each item. The list is captured by
    // copy because the function outlives the call that received it.
    const auto reals = [](std::vector<double> values) {
      return [values](int) {
        std::vector<Field> f;
        for (double v : values) f.push_back(R(v));
        return f;
      };
    };
    item_card(177, nwb, reals({0.1, 0.001, 0.001}));
    item_card(178, nwb, reals({0.08, 0.001, 0.001, 0.1}));
    item_card(179, nwb, reals({0.005, 0.08, 0.45, 0.18}));
    item_card(180, nwb, reals({4.0, 25.0, 0.1, 0.99}));
    item_card(181, d_.cbod, reals({0.25, 1.0147, 2.0, 0.0}));
    item_card(182, d_.cbod, reals({0.004, 0.06, 0.32}));
    item_card(183, nwb, reals({0.001, 0.0}));
    item_card(184, nwb, reals({0.001, 0.12}));
    item_card(185, nwb, reals({5.0, 25.0, 0.1, 0.99}));
    item_card(186, nwb, reals({0.03, 0.001, 0.37}));
    item_card(187, nwb, reals({5.0, 25.0, 0.1, 0.99}));
    item_card(188, nwb, reals({0.1, 0.1, 0.3, 0.0}));
    item_card(189, nwb, reals({0.5, 2.0}));
    item_card(190, nwb, reals({0.1}));
    item_card(191, nwb, reals({4.57, 1.4}));
    item_card(192, d_.algae, reals({1.1, 1.4}));
    item_card(193, dim(d_.epiphyton), reals({1.1, 1.4}));
    item_card(194, dim(d_.zooplankton), reals({1.1}));
    item_card(195, dim(d_.macrophytes), reals({1.1, 1.4}));
    item_card(196, 1, reals({0.2}));
    item_card(197, nwb, [](int) {
      return std::vector<Field>{W("     OFF"), W("     OFF"), R(0.0), R(0.1), R(0.0),
                                R(1.0),      R(1.0),      R(0.0), W("     OFF")};
    });
    item_card(198, nwb, reals({4.0, 25.0, 0.1, 0.99}));
    out_.headings(199);
    row(199, 1, d_.segments, R(0.5));
    item_card(200, nwb, [this](int) {
      return std::vector<Field>{W(c_.water_body_type), I(6), R(0.0), R(0.0), R(0.0), R(0.0)};
    });
  }

  // A whole-run name is the stem and suffix; a stem ending in "_" takes the
  // item number ("bathymetry_2.npt").
  void name_card(int card, int count, const std::string& stem, const std::string& suffix) {
    out_.headings(card);
    if (count <= 0) out_.line({});
    for (int item = 1; item <= count; ++item) {
      // back() needs a non-empty stem. The result is just the default; the hook may replace the
      // whole name.
      const std::string normal = stem.back() == '_' ? stem + std::to_string(item) + suffix : stem + suffix;
      out_.line({text(card, item, 1, {FieldKind::Name, normal})});
    }
  }

  void file_names() {
    const int nwb = d_.water_bodies, nbr = d_.branches, ntr = d_.tributaries;
    name_card(201, 1, "restart_input", ".npt");
    name_card(202, 1, "withdrawal_flow", ".npt");
    name_card(203, 1, "gate_settings", ".npt");
    name_card(204, 1, "wind_sheltering", ".npt");
    name_card(205, 1, "shade", ".npt");
    const std::array<std::pair<int, const char*>, 5> per_water_body = {
        {{206, "bathymetry_"}, {207, "meteorology_"}, {208, "light_extinction_"}, {209, "vertical_profile_"},
         {210, "longitudinal_profile_"}}};
    for (const auto& [card, stem] : per_water_body) name_card(card, nwb, stem, ".npt");
    const std::array<std::pair<int, const char*>, 4> per_branch = {
        {{211, "inflow_branch_"}, {212, "inflow_temperature_branch_"}, {213, "inflow_concentration_branch_"},
         {214, "outflow_branch_"}}};
    for (const auto& [card, stem] : per_branch) name_card(card, nbr, stem, ".npt");
    const std::array<std::pair<int, const char*>, 3> per_tributary = {
        {{215, "tributary_inflow_"}, {216, "tributary_temperature_"}, {217, "tributary_concentration_"}}};
    // Without tributaries each of these cards still gets its headings and one blank line.
    for (const auto& [card, stem] : per_tributary) name_card(card, ntr, stem, ".npt");
    const std::array<std::pair<int, const char*>, 12> per_branch_boundaries = {
        {{218, "distributed_inflow_branch_"}, {219, "distributed_temperature_branch_"},
         {220, "distributed_concentration_branch_"}, {221, "precipitation_branch_"},
         {222, "precipitation_temperature_branch_"}, {223, "precipitation_concentration_branch_"},
         {224, "upstream_head_branch_"}, {225, "upstream_head_temperature_branch_"},
         {226, "upstream_head_concentration_branch_"}, {227, "downstream_head_branch_"},
         {228, "downstream_head_temperature_branch_"}, {229, "downstream_head_concentration_branch_"}}};
    for (const auto& [card, stem] : per_branch_boundaries) name_card(card, nbr, stem, ".npt");
    const std::array<std::pair<int, const char*>, 6> outputs = {
        {{230, "snapshot_"}, {231, "profile_"}, {232, "vector_"}, {233, "contour_"}, {234, "spreadsheet_"},
         {235, "kinetic_flux_"}}};
    for (const auto& [card, stem] : outputs) name_card(card, nwb, stem, ".opt");
    name_card(236, 1, "time_series", ".opt");
    name_card(237, 1, "withdrawal", ".opt");
  }

  CardText& out_;
  const Dimensions& d_;
  const Cards119to237& c_;
};

}  // namespace

// The Writer lives for this one statement, so its references stay valid throughout.
void write_cards_119_237(CardText& out, const ControlFile& control) { Writer(out, control).write(); }

}  // namespace q5::testing
