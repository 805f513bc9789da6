/*
 * Turns a FishInput into the text of the fish input and writes it out. The io::Format helpers give
 * fixed-width fields, Lines gathers the finished lines, and fish_input_lines strings them together
 * card by card; write_lines then puts them on disk. Each heading is the same placeholder, so a
 * card is known by its position alone: moving, adding or dropping a call shifts the cards after
 * it.
 */
#include "support/fish_input_writer.hpp"

#include <fstream>

#include "io/format.hpp"

namespace q5::testing {

namespace {

std::string real(double v) { return io::Format("(F10.4)").record({v}); }
std::string integer(int v) { return io::Format("(I10)").record({v}); }
// Gives a ten-column field just when the argument has three characters, which is why " ON" carries
// a leading blank.
std::string word(const std::string& three) { return std::string(7, ' ') + three; }
std::string on(bool b) { return word(b ? " ON" : "OFF"); }
// Ten blanks that fill columns 1 to 10 where a card's values begin in column 11.
const std::string ignored(10, ' ');

class Lines {
 public:
  void card() {
    out.emplace_back("");
    out.emplace_back("heading");
  }
  void line(const std::string& s) { out.push_back(s); }
  // A full line is flushed before the tenth value rather than after the ninth, so nine values give
  // one line and ten give two (nine and one). An empty list still leaves one line of ten blanks.
  void list(const std::vector<int>& values) {
    card();
    std::string s = ignored;
    for (std::size_t n = 0; n < values.size(); ++n) {
      if (n > 0 && n % 9 == 0) {
        out.push_back(s);
        s = ignored;
      }
      s += integer(values[n]);
    }
    out.push_back(s);
  }
  // Puts the values on one line without wrapping; the twelve plot intervals make 120 columns.
  template <class A>
  void reals(const A& values) {
    card();
    std::string s;
    for (double v : values) s += real(v);
    out.push_back(s);
  }
  std::vector<std::string> out;
};

}  // namespace

std::vector<std::string> fish_input_lines(const FishInput& in) {
  Lines l;
  l.line("fish input");
  l.line("");
  l.line("master card");
  l.line(ignored + word(in.master_switch) + integer(in.fish_per_cell) + integer(in.release_groups) + real(in.delay_date) +
         on(in.particle_only) + on(in.spread_release) + real(in.particle[0]) + real(in.particle[1]) + real(in.particle[2]));
  l.list(in.release_segments);
  l.list(in.release_top_layers);
  l.list(in.release_bottom_layers);
  l.reals(in.initial);
  l.card();
  l.line(integer(in.ndt));
  l.card();
  l.line(on(false));
  l.reals(std::array<double, 2>{0.5, 0.5});
  l.reals(std::array<double, 2>{0.5, 0.5});
  l.reals(std::array<double, 7>{0.5, 0.5, 1, 2, 3, 4, 5});
  l.reals(std::array<double, 4>{0.5, 0.5, 3, 2});
  l.reals(std::array<double, 4>{0.1, 0.1, 0.1, 0.01});
  for (int n = 0; n < 4; ++n) l.reals(std::array<double, 6>{1, 0, 10, 1, 0, 10});
  l.reals(std::array<double, 8>{1, 1, 2, 2, 3, 3, 0.1, 0.1});
  l.reals(std::array<double, 4>{2, 1, 1, 1});
  l.reals(in.misc);
  l.card();
  // The count is taken from gillnet_count, not from the number of rows in gillnets, so a case that
  // adds rows sets both. The surveys below work the same way.
  l.line(integer(in.gillnet_count) + on(in.gillnets_on) + real(in.gillnet_depth_bin));
  l.card();
  // With no nets this card is just its two heading lines, without a data line.
  for (const auto& net : in.gillnets) {
    std::string s;
    for (double v : net) s += real(v);
    l.line(s);
  }
  l.card();
  l.line(integer(in.survey_count) + on(in.surveys_on) + real(in.survey_depth_bin));
  l.card();
  for (const auto& box : in.surveys) {
    std::string s;
    for (double v : box) s += real(v);
    l.line(s);
  }
  l.reals(in.plot_intervals);
  l.card();
  l.line(on(in.null_wq) + on(in.null_wq_linear) + integer(in.null_temperature_mode) + integer(in.null_do_mode));
  // The array holds doubles, but its third and fifth entries are layer numbers and go out as
  // integers: 5.0 becomes a right-justified 5.
  const auto profile5 = [&](const std::array<double, 5>& p) {
    l.card();
    l.line(real(p[0]) + real(p[1]) + integer(static_cast<int>(p[2])) + real(p[3]) + integer(static_cast<int>(p[4])));
  };
  const auto profile4 = [&](const std::array<double, 4>& p) {
    l.card();
    l.line(real(p[0]) + real(p[1]) + integer(static_cast<int>(p[2])) + real(p[3]));
  };
  profile5(in.null_t_vertical);
  profile4(in.null_t_longitudinal);
  profile4(in.null_do_vertical);
  profile4(in.null_do_longitudinal);
  l.card();
  l.line(real(in.vertical_velocity_plot_limit) + on(in.null_hydro) + on(in.null_hydro_linear) +
         integer(in.null_u_mode) + integer(in.null_w_mode));
  profile5(in.null_u_vertical);
  profile4(in.null_u_longitudinal);
  profile4(in.null_w_vertical);
  profile4(in.null_w_longitudinal);
  l.card();
  std::string rules;
  for (bool b : in.rule_switches) rules += on(b);
  l.line(rules);
  l.card();
  l.line(on(in.debug_output) + on(in.plot_one_water_body) + integer(in.plot_water_body) +
         on(in.node_velocity_alternative) + on(in.simple_junctions));
  l.card();
  l.line(real(in.vertical_velocity_plot_scale) + on(in.sky_colour) + real(in.hours[0]) + real(in.hours[1]) +
         real(in.hours[2]) + real(in.hours[3]));
  l.card();
  l.line(integer(in.upstream_branch) + integer(in.downstream_branch) + word(in.removal_switch) +
         integer(in.removal_cells));
  l.list(in.removal_segments);
  l.list(in.removal_top_layers);
  l.list(in.removal_bottom_layers);
  l.card();
  l.line(word(in.depth_velocity_switch) + real(in.depth_velocity[0]) + real(in.depth_velocity[1]) +
         real(in.depth_velocity[2]));
  return l.out;
}

void write_lines(const std::vector<std::string>& lines, const std::string& path) {
  // Binary mode keeps '\n' as a single byte on Windows too.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) out << line << '\n';
}

void write_fish_input(const FishInput& input, const std::string& path) { write_lines(fish_input_lines(input), path); }

}  // namespace q5::testing
