// The longitudinal block reader of initial_profiles.hpp (a template, since
// every block stores into its own array).
#pragma once

#include <string>

#include "state/model.hpp"

namespace q5 {

// Reads one record per segment, branch by branch through water body jw, and passes each value to
// store(k, i, value), which decides where it goes.
template <class Store>
void read_longitudinal_block(ProfileFile& file, const Model& model, int jw, const std::string& what,
                             BlockHeading heading, Store&& store) {
  const auto& KB = model.geomc.KB;
  const auto& CUS = model.geomc.CUS;
  const auto& DS = model.geomc.DS;
  const int kt = model.geomc.WATER_BODY_SURFACE_LAYER(jw);
  // CommaPerBranch skips nothing here; its headings are taken inside the branch loop, even for a
  // branch with no segments.
  if (heading == BlockHeading::BothForms) {
    file.skip_lines(1);
  } else if (heading == BlockHeading::CommaOnly) {
    file.skip_comma_heading();
  }
  for (int jb = model.geomc.WATER_BODY_FIRST_BRANCH(jw); jb <= model.geomc.WATER_BODY_LAST_BRANCH(jw); ++jb) {
    if (heading == BlockHeading::CommaPerBranch) file.skip_comma_heading();
    for (int i = CUS(jb); i <= DS(jb); ++i) {
      // One value per layer from kt to KB(i): kt = 2 and KB(i) = 5 ask for four, and layer 2 is
      // values[0].
      const auto values = file.read_record(KB(i) - kt + 1, "segment " + std::to_string(i) + " of the " + what +
                                                              " block of water body " + std::to_string(jw));
      for (int k = kt; k <= KB(i); ++k) store(k, i, values[static_cast<std::size_t>(k - kt)]);
    }
  }
}

}  // namespace q5
