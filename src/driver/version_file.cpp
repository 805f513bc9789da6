/*
 * Writes a small text file that identifies the running program: the model version, the compiler's
 * version packed into one integer, and two compile dates, one worked out here from the compiler's
 * date string and one taken from build_stamp().
 */
#include "driver/version_file.hpp"

#include "io/format.hpp"
#include "io/free_form.hpp"
#include "state/build_stamp.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {
constexpr double kModelVersion = 4.0;

// The compiler's version as one integer (major x 10000 + minor x 100 + patch).
int compiler_version() {
#if defined(__clang__)
  // Clang also defines __GNUC__, so its own macro has to be tested first. Version 17.0.6 gives
  // 170006.
  return __clang_major__ * 10000 + __clang_minor__ * 100 + __clang_patchlevel__;
#elif defined(__GNUC__)
  return __GNUC__ * 10000 + __GNUC_MINOR__ * 100 + __GNUC_PATCHLEVEL__;
#else
  return 0;
#endif
}

// The build date as yyyymmdd, from the compiler's "Mmm dd yyyy".
int build_date() {
  // Three letters per month, so month m (from 0) starts at 3 * m: "Mar" matches at offset 6, m =
  // 2, and gives 3.
  static constexpr const char* kMonths = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const char* date = __DATE__;
  int month = 0;
  for (int m = 0; m < 12; ++m)
    if (date[0] == kMonths[3 * m] && date[1] == kMonths[3 * m + 1] && date[2] == kMonths[3 * m + 2]) month = m + 1;
  // __DATE__ pads a day below 10 with a blank, which counts here as a tens digit of 0.
  const int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
  const int year = (date[7] - '0') * 1000 + (date[8] - '0') * 100 + (date[9] - '0') * 10 + (date[10] - '0');
  return year * 10000 + month * 100 + day;
}
}  // namespace

void write_version_file(Model& model) {
  const int unit = model.global.CONTROL_FILE_UNIT;
  auto& file = model.units.open_text(unit, "Q5CodeCompilerVersion.opt", io::Status::Unknown);
  io::write_formatted(file, "(A,F5.2)", {" ORVANTA Version #:", kModelVersion});
  io::write_free_form(file, {"Compiler Version and Code Compile Date"});
  io::write_free_form(file, {"Compiler version:", compiler_version()});
  io::write_free_form(file, {"Compiler build date:", build_date()});
  const Text<40> stamp = build_stamp();
  io::write_free_form(file, {"ORVANTA Version compile date:", stamp});
  model.units.close(unit);
}

}  // namespace q5
