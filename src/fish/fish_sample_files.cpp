// "VGILLNETS.OUT" and "VACOUSTICS.OUT": for every net and survey box one
// Tecplot zone of depth bands with its captions. The bands are whole metres
// counted down from the top of the surface layer: band r runs from r b down
// to (r + 1) b with b the whole part of minus the depth bin, and holds the
// samples at or below its upper depth and above its lower one.
#include <algorithm>
#include <string>

#include "fish/fish_output.hpp"
#include "io/format.hpp"
#include "io/free_form.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

// Fills the six temperature and oxygen columns of a band without fish, where the means would
// otherwise divide by zero.
constexpr Real EMPTY_BAND = -99.0;
// Starting values for the running extremes, replaced by the first sample that passes them. A
// maximum therefore never comes out below 0, nor a minimum above 1000000.
constexpr Real LOWEST_MAXIMUM = 0.0, HIGHEST_MINIMUM = 1000000.0;

// The depth bands of a sampler reaching `bottom` m with bins of `bin` m.
struct Bands {
  Int width;  // negative: the bands run downward
  Int count;
  Int upper(Int r) const { return r * width; }
  Int lower(Int r) const { return (r + 1) * width; }
  // Integer division drops the fraction toward zero: with a width of -3 the first band gives 0 +
  // (-3) / 2 = -1, and with a width of -1 the middle equals the upper depth.
  Int middle(Int r) const { return upper(r) + (lower(r) - upper(r)) / 2; }
  // With a width of -2, band 1 runs from -2 to -4 and holds -2 and -3. A depth of -4 belongs to
  // band 2, so no depth is counted in two bands.
  bool holds(Int r, Int depth) const { return upper(r) >= depth && depth > lower(r); }
};
// The bin must be at least 1 m: a smaller one truncates to a width of 0, which is then the divisor
// of the band count.
Bands depth_bands(Real bottom, Real bin) {
  const auto width = static_cast<Int>(-bin);
  // One band more than the depth needs, so that a sample exactly at the bottom has a place. For a
  // bottom of 10 m and a bin of 2 m this is -12 / -2 = 6 bands, the last from -10 to -12.
  return {width, static_cast<Int>(-bottom - bin) / width};
}

const char* const GILLNET_CAPTIONS[6] = {
    "TEXT X=49, Y=97, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=CUSTOM7, H=3, T=\"",
    "TEXT X=49, Y=94.5, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2, T=\"",
    "TEXT X=49, Y=92, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2, T=\"",
    "TEXT X=49, Y=89.5, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2, T=\"",
    "TEXT X=49, Y=87, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2, T=\"",
    "TEXT X=49, Y=84.5, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2, T=\"",
};
const char* const SURVEY_CAPTIONS[6] = {
    "TEXT X=49, Y=97, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=CUSTOM7, H=3, T=\"",
    "TEXT X=49, Y=94, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2, T=\"",
    "TEXT X=53.87, Y=91.5, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2, T=\"",
    "TEXT X=49, Y=89, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2, T=\"",
    "TEXT X=49, Y=86.5, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2, T=\"",
    "TEXT X=49, Y=84, F=HELV-BOLD, CS=FRAME, HU=FRAME,AN=MIDCENTER, C=BLACK, H=2, T=\"",
};

// Drops the fraction toward zero, so a depth of -3.7 m becomes -3 and, with 1 m bands, falls in
// the one from -3 to -4.
Int whole(Real x) { return static_cast<Int>(x); }

// The window caption of a definition row: days and hours in columns 1-4.
void write_window_caption(io::TextFile& file, const char* prefix, const Array<Real, 2>& row, Int i) {
  static const io::Format window("(A,I4,A,I4,A,F5.1,A,F5.1,A,I4)");
  // The prefix has already opened the quoted caption text. The quote after the last hours closes
  // it, and ZN ties the caption to zone i, so zones must be written in the order of their numbers.
  window.write(file, {std::string(prefix) + "JDAY:", whole(row(i, 1)), " -", whole(row(i, 2)), "      TIME:", row(i, 3),
                      " hrs -", row(i, 4), " hrs\", ZN=", i});
}

}  // namespace

// Builds each net's zone from the rows kept in GILLNET_CATCH, where column 3 is the depth, 4 the
// temperature and 5 the oxygen. The bands come first and the six captions after them.
void write_gillnet_file(Model& model) {
  const auto& f = model.fishy;
  auto& file = model.units.open_text(FISH_GILLNET_UNIT, "VGILLNETS.OUT", io::Status::Replace);
  file.write_line(R"(TITLE = "Gillnet Results")");
  file.write_line(R"(VARIABLES = "Ave Depth", "Num of Fish", "Ave Temp","Ave DO", "Max Temp", "Min Temp", "Max DO", "Min DO")");
  // With the nets off the file still exists, holding just its title and variable lines.
  if (!f.GILLNETS_ON) return;
  static const io::Format zone("(A,I4,A,I4,A)");
  static const io::Format row("(F6.2,4X,I7,6(4X,F6.2))");
  static const io::Format number("(A,I4,A,I4)");
  static const io::Format location("(A,F8.1,A,I4)");
  static const io::Format caught("(A,I7,A,F7.2,A,I4)");
  static const io::Format depths("(A,F6.2,A,F6.2,A,I4)");
  static const io::Format width("(A,F8.2,A,I4)");
  const auto& G = f.GILLNET_DEFINITION;
  const auto& catches = f.GILLNET_CATCH;
  for (Int i = 1; i <= f.GILLNET_COUNT; ++i) {
    if (i > 1) io::write_free_form(file, {""});
    zone.write(file, {"ZONE T=\"Gillnet #", i, "\", I=", whole(G(i, 9) / f.GILLNET_DEPTH_BIN) + 1, ", F=POINT"});
    const Bands bands = depth_bands(G(i, 9), f.GILLNET_DEPTH_BIN);
    for (Int r = 0; r < bands.count; ++r) {
      Int n = 0;
      Real temperature = 0.0, oxygen = 0.0;
      Real max_temperature = LOWEST_MAXIMUM, min_temperature = HIGHEST_MINIMUM;
      Real max_oxygen = LOWEST_MAXIMUM, min_oxygen = HIGHEST_MINIMUM;
      // The catch list is in no depth order, so it is scanned in full for each band.
      for (Int c = 1; c <= f.GILLNET_CATCH_COUNT(i); ++c) {
        if (!bands.holds(r, catches(i, c, 3))) continue;
        const Real t = catches(i, c, 4), o = catches(i, c, 5);
        ++n;
        temperature += t, oxygen += o;
        max_temperature = std::max(max_temperature, t), min_temperature = std::min(min_temperature, t);
        max_oxygen = std::max(max_oxygen, o), min_oxygen = std::min(min_oxygen, o);
      }
      // Held as a Real because the row format prints this column with F6.2.
      const Real middle = bands.middle(r);
      // An empty band still gets its row, since leaving it out would make the zone shorter than
      // its header says.
      if (n == 0) {
        row.write(file, {middle, 0, EMPTY_BAND, EMPTY_BAND, EMPTY_BAND, EMPTY_BAND, EMPTY_BAND, EMPTY_BAND});
      } else {
        row.write(file, {middle, n, temperature / n, oxygen / n, max_temperature, min_temperature, max_oxygen, min_oxygen});
      }
    }
    // Closes the quoted caption text and leads to the zone number that each caption line ends
    // with.
    const std::string zn = "\", ZN=";
    number.write(file, {std::string(GILLNET_CAPTIONS[0]) + "Gillnet #", i, zn, i});
    location.write(file, {std::string(GILLNET_CAPTIONS[1]) + "Downstream Location =", G(i, 5), " (m)" + zn, i});
    write_window_caption(file, GILLNET_CAPTIONS[2], G, i);
    const Int count = f.GILLNET_CATCH_COUNT(i);
    // The share is taken of the whole released population, not of the fish still present: 25
    // caught out of 200 prints 12.50. Starting with 100.0 keeps the division out of integers.
    caught.write(file, {std::string(GILLNET_CAPTIONS[3]) + "# Fish Caught =", count, "      % of Total Population =",
                        100.0 * count / f.NFISH, zn, i});
    // Columns 8 and 9 hold depths as positive numbers. The minus signs print them downward, like
    // the band depths.
    depths.write(file, {std::string(GILLNET_CAPTIONS[4]) + "Top of Gillnet = ", -G(i, 8),
                        " (m)      Bottom of Gillnet = ", -G(i, 9), " (m)" + zn, i});
    width.write(file, {std::string(GILLNET_CAPTIONS[5]) + "Width of Gillnet =", G(i, 7) - G(i, 6), " (m)" + zn, i});
  }
}

// Works like the gillnet file, but a detection carries just a depth, so a band needs no means or
// extremes and an empty one shows a count of 0.
void write_survey_file(Model& model) {
  const auto& f = model.fishy;
  auto& file = model.units.open_text(FISH_SURVEY_UNIT, "VACOUSTICS.OUT", io::Status::Replace);
  file.write_line(R"(TITLE = "Hydroacoustic Survey Results")");
  file.write_line(R"(VARIABLES = "Ave Depth", "Num of Fish")");
  if (!f.SURVEYS_ON) return;
  static const io::Format zone("(A,I4,A,I4,A)");
  static const io::Format row("(F6.2,4X,I8)");
  static const io::Format number("(A,I4,A,I4)");
  static const io::Format length("(A,F8.1,A,I4)");
  static const io::Format speed("(A,F6.2,A,I4)");
  static const io::Format detected("(A,I7,A,F7.2,A,I4)");
  const auto& S = f.SURVEY_DEFINITION;
  for (Int i = 1; i <= f.SURVEY_COUNT; ++i) {
    if (i > 1) io::write_free_form(file, {""});
    zone.write(file, {"ZONE T=\"HA Survey #", i, "\", I=", whole(S(i, 11) / f.SURVEY_DEPTH_BIN) + 1, ", F=POINT"});
    const Bands bands = depth_bands(S(i, 11), f.SURVEY_DEPTH_BIN);
    for (Int r = 0; r < bands.count; ++r) {
      Int n = 0;
      for (Int d = 1; d <= f.SURVEY_DETECT_COUNT(i); ++d)
        if (bands.holds(r, whole(f.SURVEY_DETECTION(i, d, 2)))) ++n;
      row.write(file, {static_cast<Real>(bands.middle(r)), n});
    }
    const std::string zn = "\", ZN=";
    number.write(file, {std::string(SURVEY_CAPTIONS[0]) + "Hydroacoustic Survey #", i, zn, i});
    // open_and_close_windows moves columns 5 and 6 while the survey runs, so their mean is where
    // the box centre ended: edges at 100 and 140 give 120.
    length.write(file, {std::string(SURVEY_CAPTIONS[1]) + "HA Survey Box: Final Location =", (S(i, 5) + S(i, 6)) / 2,
                        " (m)" + zn, i});
    // Both edges are moved by the same travel, so this difference is still the length the box was
    // defined with.
    length.write(file, {std::string(SURVEY_CAPTIONS[2]) + "Length =", S(i, 6) - S(i, 5), " (m)" + zn, i});
    speed.write(file, {std::string(SURVEY_CAPTIONS[3]) + "Speed of HA Survey Box = ", S(i, 7), " (m/s)" + zn, i});
    write_window_caption(file, SURVEY_CAPTIONS[4], S, i);
    const Int count = f.SURVEY_DETECT_COUNT(i);
    // Counts records, not different fish: survey_test can record the same fish at several calls,
    // so 150 detections of 100 fish print 150.00.
    detected.write(file, {std::string(SURVEY_CAPTIONS[5]) + "# Fish Detected =", count, "      % of Total Population =",
                          100.0 * count / f.NFISH, zn, i});
  }
}

}  // namespace q5
