/*
 * Writes the settings of the fish model, followed by the starting table of the fish, as text into
 * the diagnostics unit. The settings come from the fish state and pass through three small
 * lambdas, each producing one free-form record, so the order of the calls is the layout of the
 * report. The scaling limits are the exception: they are gathered in a small table first and
 * printed by a loop that builds their labels. The settings are only read, but the table loop at
 * the end counts with a shared index of the model and so changes it.
 */
#include <string>

#include "fish/fish.hpp"
#include "fish/fish_files.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

constexpr Real SECONDS_PER_DAY = 86400.0;

// "      MAXREACTXHV   = ": six blanks, the name padded to 14 characters, "= ".
std::string reaction_label(const std::string& name) {
  // The padding lines up the equals signs: MAXREACTXHV has 11 characters and gets 3 blanks,
  // DISTREACTXHV has 12 and gets 2. A name longer than 14 characters would be cut by the resize.
  std::string label = "      " + name;
  label.resize(6 + 14, ' ');
  return label + "= ";
}

}  // namespace

void write_fish_echo(Model& model) {
  const auto& f = model.fishy;
  auto& file = model.units.text(FISH_DIAGNOSTICS_UNIT);
  const auto line = [&](std::string_view label) { io::write_free_form(file, {label}); };
  const auto value = [&](std::string_view label, Real v) { io::write_free_form(file, {label, v}); };
  const auto text = [&](std::string_view label, const Text<4>& t) { io::write_free_form(file, {label, t}); };
  line(" Numerical Fish Surrogate Diagnostic Output");
  text("   PARTICLE ONLY TRANSPORT:", f.PARTICLE_ONLY_TEXT);
  text("   Null Water Quality Field :", f.NULL_WQ_TEXT);
  text("   Null Hydrodynamic Field  :", f.NULL_HYDRO_TEXT);
  text("   Passive Transport      :", f.PASSIVE_TEXT);
  text("   Schooling Behavior     :", f.SCHOOLING_TEXT);
  text("   Multi-Response Behavior:", f.MULTI_RESPONSE_TEXT);
  text("   Stimuli-Response Rules :", f.STIMULI_TEXT);
  text("     - Velocity Rules    ", f.VELOCITY_TEXT);
  text("     - Temperature Rules ", f.TEMPERATURE_TEXT);
  text("     - Diss Oxygen Rules ", f.DO_TEXT);
  text("     - Randomization     ", f.RANDOM_TEXT);
  line("   ");
  line("Numerical Fish Surrogate Timestep (JDAY)");
  // The sub-step in days: a DLT of 3600 split by an NDT of 10 gives 3600 / 864000, about 0.00417.
  value("  NFSFREQ  = ", model.global.DLT / (f.NDT * SECONDS_PER_DAY));
  line("   ");
  line("Weights of Influence Parameters (Range: 0 --> 1)");
  line("  Horizontal Velocity Parameters");
  value("    HVXWEIGT = ", f.HVXWEIGT);
  value("    VVXWEIGT = ", f.VVXWEIGT);
  line("  Vertical Velocity Parameters");
  value("    HVZWEIGT = ", f.HVZWEIGT);
  value("    VVZWEIGT = ", f.VVZWEIGT);
  line("  Temperature Parameters");
  value("    TPXWEIGT = ", f.TPXWEIGT);
  value("    TPZWEIGT = ", f.TPZWEIGT);
  value("    TEMPTHRES     = ", f.TEMPTHRES);
  value("    TSTEP1        = ", f.TSTEP1);
  value("    TSTEP1MULT    = ", f.TSTEP1MULT);
  value("    TSTEP2        = ", f.TSTEP2);
  value("    TSTEP2MULT    = ", f.TSTEP2MULT);
  line("  Dissolved Oxygen Parameters");
  value("    DOXWEIGT = ", f.DOXWEIGT);
  value("    DOZWEIGT = ", f.DOZWEIGT);
  value("    DOTHRES2      = ", f.DOTHRES2);
  value("    DOSTEP1MULT   = ", f.DOSTEP1MULT);
  line("  Random Displacement Parameters");
  value("    RDXWEIGT  = ", f.RDXWEIGT);
  value("    RDYWEIGT  = ", f.RDYWEIGT);
  value("    RDZWEIGT  = ", f.RDZWEIGT);
  value("    EPSILONRD = ", f.EPSILONRD);
  line("   ");
  line("Values Used to Scale the Influence ParametersGradients");
  // Both arrays hold their values in the order maximum, minimum, distance. The labels are picked
  // by the same index, so this order has to match that of kinds.
  struct Factor {
    const char* title;
    const char* code;
    Real x[3], z[3];
  };
  const Factor factors[4] = {
      {"  Horizontal Velocity", "HV", {f.MAXREACTXHV, f.MINREACTXHV, f.DISTREACTXHV}, {f.MAXREACTZHV, f.MINREACTZHV, f.DISTREACTZHV}},
      {"  Vertical Velocity", "VV", {f.MAXREACTXVV, f.MINREACTXVV, f.DISTREACTXVV}, {f.MAXREACTZVV, f.MINREACTZVV, f.DISTREACTZVV}},
      {"  Temperature", "TP", {f.MAXREACTXTP, f.MINREACTXTP, f.DISTREACTXTP}, {f.MAXREACTZTP, f.MINREACTZTP, f.DISTREACTZTP}},
      {"  Dissolved Oxygen", "DO", {f.MAXREACTXDO, f.MINREACTXDO, f.DISTREACTXDO}, {f.MAXREACTZDO, f.MINREACTZDO, f.DISTREACTZDO}},
  };
  const char* kinds[3] = {"MAXREACT", "MINREACT", "DISTREACT"};
  for (const auto& factor : factors) {
    line(factor.title);
    line("    X-direction");
    // The label is assembled from three parts: n = 0 with code HV gives MAXREACT + X + HV.
    for (int n = 0; n < 3; ++n) value(reaction_label(std::string(kinds[n]) + "X" + factor.code), factor.x[n]);
    line("    Z-direction");
    for (int n = 0; n < 3; ++n) value(reaction_label(std::string(kinds[n]) + "Z" + factor.code), factor.z[n]);
  }
  line("   ");
  line("SCHOOLING AND DISPERSION Parameters");
  value("  XINZONE    = ", f.XINZONE);
  value("  ZINZONE    = ", f.ZINZONE);
  value("  XMDZONE    = ", f.XMDZONE);
  value("  ZMDZONE    = ", f.ZMDZONE);
  value("  XOTZONE    = ", f.XOTZONE);
  value("  ZOTZONE    = ", f.ZOTZONE);
  value("  XDISPCOEFF = ", f.XDISPCOEFF);
  value("  ZDISPCOEFF = ", f.ZDISPCOEFF);
  line("   ");
  line("SENSORY SPHERE Parameters");
  value("  FBDYSEARCH = ", f.FBDYSEARCH);
  value("  BBDYSEARCH = ", f.BBDYSEARCH);
  value("  UBDYSEARCH = ", f.UBDYSEARCH);
  value("  DBDYSEARCH = ", f.DBDYSEARCH);
  line("   ");
  line("MISC Parameters ");
  value("  TEMPOPTD  = ", f.TEMPOPTD);
  value("  TEMPOPTN  = ", f.TEMPOPTN);
  value("  MXXSPDL  = ", f.MXXSPDL);
  value("  MXZSPDL  = ", f.MXZSPDL);
  value("  DOTHRES  = ", f.DOTHRES);
  value("  XREFL    = ", f.XREFL);
  value("  YREFL    = ", f.YREFL);
  value("  ZBOTREFL = ", f.ZBOTREFL);
  value("  ZSURREFL = ", f.ZSURREFL);
  line(" FISHES:FN,FISHES(FN,I)");
  // the initial table, one row per fish (the shared segment index counts the rows)
  static const io::Format row("(I7,1X,16(F10.3,1X))");
  std::vector<io::Item> items;
  // Room for the fish number and its columns; the vector is cleared and refilled for each row, so
  // its storage is reused.
  items.reserve(FISH_COLUMNS + 1);
  auto& g = model.global;
  // Counting in the shared index leaves it at NFISH + 1 afterwards, for example 4 with three fish,
  // or 1 with none. A local counter would leave a different value behind for any later reader of
  // the index.
  for (g.SEGMENT_INDEX = 1; g.SEGMENT_INDEX <= f.NFISH; ++g.SEGMENT_INDEX) {
    const Int fn = g.SEGMENT_INDEX;
    items.clear();
    items.emplace_back(fn);
    for (Int c = 1; c <= FISH_COLUMNS; ++c) items.emplace_back(f.FISHES(fn, c));
    row.write(file, items);
  }
}

}  // namespace q5
