/*
 * Appends one zone of four bars per call to each of two plot text files, one for movement in x and
 * one for movement in z. The counts of which factor led each evaluation go through shares() to
 * become percentages, which are then written as bars and again as text labels. Titles, variable
 * names and factor names are written only while FIRST_CALL is set. Nothing here changes FIRST_CALL
 * or FISH_PLOT_ZONE, so the caller has to keep both up to date.
 */
#include "fish/fish.hpp"
#include "fish/fish_files.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// The shares (%) of the call's evaluations led by velocity (horizontal and
// vertical together), temperature, oxygen and the random term; all 0
// without evaluations.
struct Shares {
  Real velocity, temperature, oxygen, random;
};

Shares shares(const Array<Real, 1>& counts) {
  const Real n = counts(FISH_FACTOR_EVALUATIONS);
  // Without this exit the divisions below would be 0/0 and put not-a-number values into the chart.
  if (n == 0.0) return {0.0, 0.0, 0.0, 0.0};
  // With 200 evaluations, 30 led by horizontal and 20 by vertical velocity, the velocity share is
  // (30 + 20) / 200 * 100 = 25.
  return {(counts(FISH_FACTOR_HORIZONTAL_VELOCITY) + counts(FISH_FACTOR_VERTICAL_VELOCITY)) / n * 100.0,
          counts(FISH_FACTOR_TEMPERATURE) / n * 100.0, counts(FISH_FACTOR_DISSOLVED_OXYGEN) / n * 100.0,
          counts(FISH_FACTOR_RANDOM) / n * 100.0};
}

}  // namespace

void write_bar_charts(Model& model) {
  const auto& f = model.fishy;
  const Real jday = model.global.JDAY;
  static const io::Format zone("(A,F9.2,A)");
  static const io::Format x_bar("(F5.1,3X,I2)");
  static const io::Format z_bar("(I2,3X,F5.1)");
  // F5.1 is just wide enough for a full share, 100.0.
  static const io::Format value_label("(A,I0,A,F5.1,A,I6)");
  static const io::Format name_label("(A,I0,A,A,A)");
  // The order must match px and pz below, because bars and labels are paired by index alone.
  const char* names[4] = {"VEL", "TMP", "DO", "RND"};

  auto& x = model.units.text(FISH_BAR_CHART_X_UNIT);
  const Shares sx = shares(f.CALL_DOMINANCE_X);
  const Real px[4] = {sx.velocity, sx.temperature, sx.oxygen, sx.random};
  if (f.FIRST_CALL) {
    x.write_line(R"(TITLE = "Bar Chart: % of X-Directional Movement due toEach Influence Factor")");
    x.write_line(R"(VARIABLES = "% X-dir Movement", "Infl Factor")");
  } else {
    io::write_free_form(x, {""});  // a line of one blank
  }
  zone.write(x, {"ZONE T=\"JDAY ", jday, "\", I=4, F=POINT"});
  // The bars of this chart lie flat: the share comes first and the position second. Positions run
  // from 4 down to 1, so VEL is at 4 and RND at 1. The number of points must stay equal to I=4 in
  // the zone header.
  for (int n = 0; n < 4; ++n) x_bar.write(x, {px[n], 4 - n});
  if (f.FIRST_CALL) {
    x.write_line(R"(TEXT X=51.5, Y=5.1, F=HELV-BOLD, CS=GRID, HU=FRAME,AN=MIDCENTER, C=BLACK, H=11, T="X-Movement")");
    for (int n = 0; n < 4; ++n)
      name_label.write(x, {"TEXT X=-5, Y=", 4 - n, ", F=HELV-BOLD, CS=GRID, HU=FRAME,AN=MIDRIGHT, C=CUSTOM7, H=10, T=\"",
                           names[n], "\""});
  }
  // The percentages change with each zone, so they are written on every call and tied to their
  // zone through ZN. X=105 puts them just past the 100 % end of the bars.
  for (int n = 0; n < 4; ++n)
    value_label.write(x, {"TEXT X=105, Y=", 4 - n, ", F=HELV-BOLD, CS=GRID, HU=FRAME,AN=MIDLEFT, C=CUSTOM7, H=10, T=\"",
                          px[n], "\", ZN=", f.FISH_PLOT_ZONE});

  auto& z = model.units.text(FISH_BAR_CHART_Z_UNIT);
  const Shares sz = shares(f.CALL_DOMINANCE_Z);
  const Real pz[4] = {sz.velocity, sz.temperature, sz.oxygen, sz.random};
  if (f.FIRST_CALL) {
    z.write_line(R"(TITLE = "Bar Chart: % of Z-Directional Movement due toEach Influence Factor")");
    z.write_line(R"(VARIABLES = "Infl Factor", "% Z-dir Movement")");
  } else {
    io::write_free_form(z, {""});  // a line of one blank
  }
  zone.write(z, {"ZONE T=\"JDAY ", jday, "\", I=4, F=POINT"});
  // Here the bars stand upright, so position comes first and share second, and VEL is at 1 instead
  // of 4.
  for (int n = 0; n < 4; ++n) z_bar.write(z, {n + 1, pz[n]});
  if (f.FIRST_CALL) {
    z.write_line(R"(TEXT X=2.5, Y=130, F=HELV-BOLD, CS=GRID, HU=FRAME,AN=CENTER, C=BLACK, H=11, T="Z-Movement")");
    for (int n = 0; n < 4; ++n)
      name_label.write(z, {"TEXT X=", n + 1, ", Y=-5, F=HELV-BOLD, CS=GRID, HU=FRAME,AN=HEADCENTER, C=CUSTOM7, H=10, T=\"",
                           names[n], "\""});
  }
  for (int n = 0; n < 4; ++n)
    value_label.write(z, {"TEXT X=", n + 1, ", Y=105, F=HELV-BOLD, CS=GRID, HU=FRAME,AN=CENTER, C=CUSTOM7, H=10, T=\"",
                          pz[n], "\", ZN=", f.FISH_PLOT_ZONE});
}

}  // namespace q5
