// Initial-profile files: the optional vertical-profile and longitudinal-
// profile files of a water body, which carry initial values that vary with
// depth (one profile for the whole water body) or along it (one profile per
// active segment).
//
// Form. The first character of line 1 decides: "$" the comma form, anything
// else the fixed form; the rest of line 1 is a title.
//   fixed-form record  two lines skipped, then the values nine a line in the
//                      8-column fields at columns 9-80 (columns 1-8 and
//                      anything after column 80 ignored; a blank or missing
//                      field reads 0)
//   comma-form record  one list-directed read from a new line: a label, then
//                      the values, over as many lines as they need
// Values run from the top layer KT down. A missing file, an early end of the
// file and a field that is not a number raise q5::InputError naming the file,
// the line and the profile being read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/card_reader.hpp"
#include "io/list_reader.hpp"
#include "core/array.hpp"

namespace q5 {

class Model;
namespace io {
class TextFile;
}

// One open initial-profile file, positioned after its line 1.
class ProfileFile {
 public:
  // Opens the file `name` on `unit` as an existing text file and reads line 1.
  ProfileFile(Model& model, int unit, const std::string& name);

  bool comma_form() const { return comma_form_; }
  const std::string& name() const { return name_; }

  void skip_lines(int n);
  // The heading line that starts a block in the comma form; nothing in the
  // fixed form.
  void skip_comma_heading();
  // One profile record of n values (n < 1: the fixed form's two skipped
  // lines only, the comma form's label only). `place` names it in messages.
  std::vector<Real> read_record(int n, const std::string& place);

 private:
  io::TextFile& file_;
  std::string name_;
  bool comma_form_ = false;
  io::CardReader cards_;
  io::ListReader list_;
};

// Step 1 of the initial conditions for water body jw: opens its vertical-
// profile file on VERTICAL_PROFILE_UNIT(jw) and reads every profile it holds,
// in order, into layers KT .. WATER_BODY_MAX_BOTTOM_LAYER(jw) of
// TEMPERATURE_VERTICAL_PROFILE, CONSTITUENT_VERTICAL_PROFILE (each constituent
// with a vertical selection, ascending), EPIPHYTON_VERTICAL_PROFILE,
// MACROPHYTE_VERTICAL_PROFILE (each group, ascending) and
// SEDIMENT_VERTICAL_PROFILE. Layers outside that range are set to 0. The
// file stays open; the profiles of water quality are read only when
// CONSTITUENTS_ON. Precondition: the grid is built.
void read_vertical_profiles(Model& model, int jw);

// Step 2: opens the longitudinal-profile file of water body jw on
// LONGITUDINAL_PROFILE_UNIT(jw) and reads its heading (line 1, and line 2 in
// the comma form). The blocks are read by the initial conditions.
ProfileFile open_longitudinal_profiles(Model& model, int jw);

// Reads one longitudinal block of water body jw: for each branch from first
// to last and each active segment CUS .. DS of it, one record of
// KB(I) - KT + 1 values, stored by store(K, I, value) for K = KT .. KB(I).
// heading: the heading lines the block has before its records.
enum class BlockHeading {
  CommaOnly,       // one heading line in the comma form, none in the fixed form
  BothForms,       // one heading line in either form
  CommaPerBranch,  // one heading line before each branch's records, in the comma form only
};
template <class Store>
void read_longitudinal_block(ProfileFile& file, const Model& model, int jw, const std::string& what,
                             BlockHeading heading, Store&& store);

// Closes the profile files of water body jw that steps 1 and 2 opened
// (VERTICAL_PROFILE_NEEDED, LONGITUDINAL_PROFILE_NEEDED), vertical first.
void close_profile_files(Model& model, int jw);

}  // namespace q5

#include "init/initial_profiles_block.hpp"
