/*
 * Writes cards 6 to 118 of a control file, filling many fields with sentinels: values computed
 * from card, item and field number, so that a value read back shows which field it came from.
 * Fields that must fit the rest of the file, such as segments, branch ranges, counts and
 * roughness, come from the dimensions and settings instead. write_cards_6_118 calls the section
 * writers in card order, and they append to one CardText. Default branch layouts and water body
 * ranges come from two functions outside the unnamed namespace, so expected values can be built
 * from the same rules.
 */
#include "support/control_cards_6_118_writer.hpp"

#include <algorithm>
#include <functional>

#include "support/control_file_writer.hpp"

namespace q5::testing {

double sentinel_real(int card, int item, int field) { return sentinel_int(card, item, field); }
// Ignores the card and stays below 1 while 20 * item + field is under 1000: item 1, field 6 gives
// 0.026.
double sentinel_fraction(int, int item, int field) { return (20 * item + field) / 1000.0; }
// Card 12, item 3, field 5 gives 12065. Values within a card differ while fields stay at 20 or
// below: field 21 of item 1 equals field 1 of item 2, both 41 past the card's thousand.
int sentinel_int(int card, int item, int field) { return 1000 * card + 20 * item + field; }
// The same numbers as a word: card 12, item 3, field 5 gives C12:65. A three-digit card leaves
// room for three digits after the colon in 8 columns.
std::string sentinel_word(int card, int item, int field) {
  return word_field("C" + std::to_string(card) + ":" + std::to_string(20 * item + field));
}

std::vector<BranchLayout> branch_layouts(const Cards6to118& c, int branch_count, int segment_count) {
  // Given layouts are returned as they stand; the writers index them by branch number, so there
  // must be one for each branch.
  if (!c.branches.empty()) return c.branches;
  std::vector<BranchLayout> out;
  // Splits the grid evenly and leaves one segment free at both ends of a branch. 12 segments and 2
  // branches give width 6, so 2 to 5 and 8 to 11. A width below 3 would put us above ds; segments
  // left over by the division belong to no branch.
  const int width = branch_count > 0 ? segment_count / branch_count : 0;
  for (int b = 0; b < branch_count; ++b) {
    BranchLayout layout;
    layout.us = b * width + 2;
    layout.ds = (b + 1) * width - 1;
    out.push_back(layout);
  }
  return out;
}

std::vector<std::pair<int, int>> water_body_ranges(const Cards6to118& c, int water_body_count, int branch_count) {
  if (!c.water_body_branches.empty()) return c.water_body_branches;
  std::vector<std::pair<int, int>> out;
  // One branch per water body, the last taking the rest: 2 water bodies and 5 branches give (1, 1)
  // and (2, 5). With fewer branches than water bodies the last range would run backwards.
  for (int j = 1; j <= water_body_count; ++j) out.emplace_back(j, j == water_body_count ? branch_count : j);
  return out;
}

namespace {

// One decimal is enough for whole-number sentinels. Fractions go through real_field directly,
// since 0.026 would lose its digits here.
std::string r(double v) { return real_field(v, 1); }
std::string i(int v) { return int_field(v); }

// Field kinds of a sentinel line: R real, I integer, W word.
std::vector<std::string> sentinel_fields(int card, int item, const std::string& kinds) {
  std::vector<std::string> f;
  for (std::size_t n = 0; n < kinds.size(); ++n) {
    const int field = static_cast<int>(n) + 1;
    if (kinds[n] == 'R') f.push_back(r(sentinel_real(card, item, field)));
    if (kinds[n] == 'I') f.push_back(i(sentinel_int(card, item, field)));
    if (kinds[n] == 'W') f.push_back(sentinel_word(card, item, field));
  }
  return f;
}

// A card of one line per item (one empty line when there is none); `line`
// gives the fields of item k.
void item_card(CardText& out, int card, int count, const std::function<std::vector<std::string>(int)>& line) {
  out.headings(card);
  if (count <= 0) {
    out.line({});
    return;
  }
  for (int k = 1; k <= count; ++k) out.line(line(k));
}
void sentinel_card(CardText& out, int card, int count, const std::string& kinds) {
  item_card(out, card, count, [&](int k) { return sentinel_fields(card, k, kinds); });
}

// A list of n sentinels of one kind: value p is sentinel (card, item, p).
std::vector<std::string> sentinel_list(int card, int item, int n, char kind) {
  std::vector<std::string> v;
  // The list position serves as the field number, so a list longer than 20 repeats sentinels of
  // the next item.
  for (int p = 1; p <= n; ++p) {
    if (kind == 'R') v.push_back(r(sentinel_real(card, item, p)));
    if (kind == 'I') v.push_back(i(sentinel_int(card, item, p)));
    if (kind == 'W') v.push_back(sentinel_word(card, item, p));
  }
  return v;
}
std::vector<std::string> ints(const std::vector<int>& values) {
  std::vector<std::string> v;
  for (int x : values) v.push_back(i(x));
  return v;
}

int count_of(const std::vector<int>& counts, int jw) {
  // Water bodies count from 1; one past the end of the settings gets no dates.
  return jw <= static_cast<int>(counts.size()) ? counts[jw - 1] : 0;
}
std::vector<int> list_of(const std::vector<std::vector<int>>& lists, int jw) {
  return jw <= static_cast<int>(lists.size()) ? lists[jw - 1] : std::vector<int>{};
}

void write_run_time(CardText& out, const Cards6to118& c) {
  out.headings(6);
  out.line({r(c.start_day), r(c.end_day), i(c.calendar_year)});
  out.headings(7);
  out.line({i(c.timestep_count), r(c.dltmin), word_field(c.timestep_interpolation)});
  std::vector<std::string> days, steps, fractions;
  for (int k = 1; k <= c.timestep_count; ++k) {
    days.push_back(r(c.start_day + k - 1));
    // Given values replace the defaults from the front. With two maximum steps set and three
    // timesteps, the third is 100.0 * 3 = 300.0.
    const auto given = [k](const std::vector<double>& values, double otherwise) {
      return k <= static_cast<int>(values.size()) ? values[static_cast<std::size_t>(k - 1)] : otherwise;
    };
    steps.push_back(r(given(c.maximum_steps, 100.0 * k)));
    fractions.push_back(real_field(given(c.fractions, 0.9)));
  }
  out.headings(8);
  out.list(days);
  out.headings(9);
  out.list(steps);
  out.headings(10);
  out.list(fractions);
}

void write_water_bodies(CardText& out, const ControlFile& control) {
  const auto& d = control.dims;
  const auto& c = control.cards_6_118;
  const auto branches = branch_layouts(c, d.branches, d.segments);
  const auto ranges = water_body_ranges(c, d.water_bodies, d.branches);
  sentinel_card(out, 11, d.water_bodies, "WWW");
  item_card(out, 12, d.branches, [&](int jb) {
    const auto& b = branches[jb - 1];
    auto f = sentinel_fields(12, jb, "IIIIIIIRR");
    // The sentinels of the first item, 12021 onwards, would not be usable segment numbers on a
    // small grid, so fields 1 to 4 get layout values or 0.
    f[0] = i(b.us), f[1] = i(b.ds), f[2] = i(0), f[3] = i(0);
    return f;
  });
  item_card(out, 13, d.water_bodies, [&](int jw) {
    auto f = sentinel_fields(13, jw, "RRRIII");
    f[3] = i(ranges[jw - 1].first), f[4] = i(ranges[jw - 1].second);
    return f;
  });
  sentinel_card(out, 14, d.water_bodies, "RRWW");
  sentinel_card(out, 15, d.water_bodies, "WWWWWW");
  sentinel_card(out, 16, d.water_bodies, "WWWW");
  sentinel_card(out, 17, d.branches, "WWW");
  sentinel_card(out, 18, d.water_bodies, "WWWWWRRRR");
  sentinel_card(out, 19, d.water_bodies, "WWRRRRRR");
  sentinel_card(out, 20, d.water_bodies, "WR");
  item_card(out, 21, d.water_bodies, [&](int jw) {
    auto f = sentinel_fields(21, jw, "RRRRRRWR");
    f[5] = real_field(sentinel_fraction(21, jw, 6));  // the bottom absorption is a fraction
    f[7] = real_field(jw <= static_cast<int>(c.wind_roughness.size()) ? c.wind_roughness[jw - 1] : 0.0);
    return f;
  });
  item_card(out, 22, d.water_bodies, [&](int jw) {
    auto f = sentinel_fields(22, jw, "WWRIRRRRW");
    // Without a setting, each water body gets its own value: 0.05, 0.10, 0.15 and so on.
    f[4] = real_field(jw <= static_cast<int>(c.wall_roughness.size()) ? c.wall_roughness[jw - 1] : 0.05 * jw);
    return f;
  });
}

void write_branch_outlets(CardText& out, const ControlFile& control) {
  const auto& d = control.dims;
  const auto branches = branch_layouts(control.cards_6_118, d.branches, d.segments);
  item_card(out, 23, d.branches, [&](int jb) {
    return std::vector<std::string>{i(branches[jb - 1].outlets), sentinel_word(23, jb, 2)};
  });
  // Data card numbers with their field kind; the headings carry the number before. Each branch
  // adds a list as long as its outlet count on card 23.
  const std::pair<int, char> tables[] = {{25, 'W'}, {27, 'I'}, {29, 'I'}, {31, 'W'}, {33, 'R'}, {35, 'R'}};
  for (const auto& [card, kind] : tables) {
    out.headings(card - 1);
    for (int jb = 1; jb <= d.branches; ++jb) out.list(sentinel_list(card, jb, branches[jb - 1].outlets, kind));
  }
}

void write_structures(CardText& out, const ControlFile& control) {
  const auto& d = control.dims;
  const int seg = control.cards_6_118.structure_segment;
  const auto structure_line = [&](int card, const std::string& kinds) {
    // Copies its captures because it is called after structure_line has returned and the parameter
    // card is gone.
    return [=](int k) {
      auto f = sentinel_fields(card, k, kinds);
      f[0] = i(seg), f[1] = i(0);
      return f;
    };
  };
  item_card(out, 36, d.pipes, structure_line(36, "IIRRRRRRWW"));
  sentinel_card(out, 37, d.pipes, "WRRII");
  sentinel_card(out, 38, d.pipes, "WRRII");
  item_card(out, 39, d.spillways, structure_line(39, "IIRRRRRW"));
  sentinel_card(out, 40, d.spillways, "WRRII");
  sentinel_card(out, 41, d.spillways, "WRRII");
  sentinel_card(out, 42, d.spillways, "WIRRR");
  item_card(out, 43, d.gates, structure_line(43, "IIRRRRRRRW"));
  sentinel_card(out, 44, d.gates, "RRRRWW");
  sentinel_card(out, 45, d.gates, "WRRII");
  sentinel_card(out, 46, d.gates, "WRRII");
  sentinel_card(out, 47, d.gates, "WIRRR");
  item_card(out, 48, d.pumps, structure_line(48, "IIRRRRRRWW"));
  sentinel_card(out, 49, d.pumps, "WRRII");
}

void write_weirs_withdrawals_tributaries(CardText& out, const ControlFile& control) {
  const auto& d = control.dims;
  const int seg = control.cards_6_118.structure_segment;
  // max guards the conversion: a negative count would turn into a huge unsigned size.
  const auto segments = [&](int n) { return ints(std::vector<int>(static_cast<std::size_t>(std::max(n, 0)), seg)); };
  out.headings(50), out.list(segments(d.internal_weirs));
  out.headings(51), out.list(sentinel_list(51, 1, d.internal_weirs, 'R'));
  out.headings(52), out.list(sentinel_list(52, 1, d.internal_weirs, 'R'));
  out.headings(53), out.list(sentinel_list(53, 1, d.withdrawals, 'W'));
  out.headings(54), out.list(segments(d.withdrawals));
  out.headings(55), out.list(sentinel_list(55, 1, d.withdrawals, 'R'));
  out.headings(56), out.list(sentinel_list(56, 1, d.withdrawals, 'I'));
  out.headings(57), out.list(sentinel_list(57, 1, d.withdrawals, 'I'));
  out.headings(58), out.list(sentinel_list(58, 1, d.tributaries, 'W'));
  out.headings(59), out.list(sentinel_list(59, 1, d.tributaries, 'W'));
  out.headings(60), out.list(segments(d.tributaries));
  out.headings(61), out.list(sentinel_list(61, 1, d.tributaries, 'R'));
  out.headings(62), out.list(sentinel_list(62, 1, d.tributaries, 'R'));
  sentinel_card(out, 63, d.branches, "W");
}

// One per-water-body output kind: kind card, dates, frequencies and segments.
void write_water_body_kind(CardText& out, const ControlFile& control, int card, const std::vector<int>& dates,
                           const std::vector<std::vector<int>>* segments, bool third_word) {
  const int w = control.dims.water_bodies;
  // Callers step by seven card numbers with segments and by five without: 66 to 72, then 73 to 77.
  // The count on each line and the number of values below both come from count_of, so they agree.
  item_card(out, card, w, [&](int jw) {
    std::vector<std::string> f = {sentinel_word(card, jw, 1), i(count_of(dates, jw))};
    // A null pointer means that this kind has no segment count and no segment card.
    if (segments != nullptr) f.push_back(i(static_cast<int>(list_of(*segments, jw).size())));
    if (third_word) f.push_back(sentinel_word(card, jw, 3));
    return f;
  });
  out.headings(card + 1);
  for (int jw = 1; jw <= w; ++jw) out.list(sentinel_list(card + 2, jw, count_of(dates, jw), 'R'));
  out.headings(card + 3);
  for (int jw = 1; jw <= w; ++jw) out.list(sentinel_list(card + 4, jw, count_of(dates, jw), 'R'));
  if (segments != nullptr) {
    out.headings(card + 5);
    for (int jw = 1; jw <= w; ++jw) out.list(ints(list_of(*segments, jw)));
  }
}

void write_output_control(CardText& out, const ControlFile& control) {
  const auto& c = control.cards_6_118;
  out.headings(64);
  for (int j = 1; j <= 15; ++j) out.list(sentinel_list(65, j, control.dims.water_bodies, 'W'));
  write_water_body_kind(out, control, 66, c.snapshot_dates, &c.snapshot_segments, false);
  write_water_body_kind(out, control, 73, c.screen_dates, nullptr, false);
  write_water_body_kind(out, control, 78, c.profile_dates, &c.profile_segments, false);
  write_water_body_kind(out, control, 85, c.spreadsheet_dates, &c.spreadsheet_segments, false);
  write_water_body_kind(out, control, 92, c.vector_dates, nullptr, false);
  write_water_body_kind(out, control, 97, c.contour_dates, nullptr, true);
  write_water_body_kind(out, control, 102, c.flux_dates, nullptr, false);

  std::vector<int> ts_segments;
  std::vector<std::string> ts_depths;
  // Splitting the pairs into two lists keeps cards 110 and 111 the same length and in the same
  // order.
  for (const auto& [segment, depth] : c.time_series_locations) {
    ts_segments.push_back(segment);
    ts_depths.push_back(real_field(depth));
  }
  out.headings(107);
  out.line({sentinel_word(107, 1, 1), i(c.time_series_dates), i(static_cast<int>(ts_segments.size()))});
  out.headings(108), out.list(sentinel_list(108, 1, c.time_series_dates, 'R'));
  out.headings(109), out.list(sentinel_list(109, 1, c.time_series_dates, 'R'));
  out.headings(110), out.list(ints(ts_segments));
  out.headings(111), out.list(ts_depths);
  out.headings(112);
  out.line({sentinel_word(112, 1, 1), i(c.withdrawal_output_dates),
            i(static_cast<int>(c.withdrawal_output_segments.size()))});
  out.headings(113), out.list(sentinel_list(113, 1, c.withdrawal_output_dates, 'R'));
  out.headings(114), out.list(sentinel_list(114, 1, c.withdrawal_output_dates, 'R'));
  out.headings(115), out.list(ints(c.withdrawal_output_segments));
  out.headings(116);
  // restart_in comes from the settings, not from a sentinel, so a test can choose it.
  out.line({sentinel_word(116, 1, 1), i(c.restart_dates), word_field(c.restart_in)});
  out.headings(117), out.list(sentinel_list(117, 1, c.restart_dates, 'R'));
  out.headings(118), out.list(sentinel_list(118, 1, c.restart_dates, 'R'));
}

}  // namespace

void write_cards_6_118(CardText& out, const ControlFile& control) {
  write_run_time(out, control.cards_6_118);
  write_water_bodies(out, control);
  write_branch_outlets(out, control);
  write_structures(out, control);
  write_weirs_withdrawals_tributaries(out, control);
  write_output_control(out, control);
}

}  // namespace q5::testing
