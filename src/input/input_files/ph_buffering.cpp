/*
 * Reads "pH_buffering.npt", derives the buffering switches and the acid sites that stand for the
 * OM groups, and reports both. read_ph_buffering_file runs the steps in a fixed order: read_cards
 * fills the words and group arrays, the words become flags, the groups become sites through
 * spread_over_sites or one_site_per_group, and write_report prints the outcome. Everything passes
 * through model.kinetic. One unit number serves the input and then the report, so the first must
 * be closed before the second is opened. CONSTITUENTS_ON must be settled first, because nothing is
 * read without it.
 */
#include "input/input_files/ph_buffering.hpp"

#include <cmath>
#include <string>

#include "io/card_reader.hpp"
#include "io/format.hpp"
#include "io/units.hpp"
#include "state/diagnostics.hpp"
#include "state/model.hpp"
#include "core/run_stop.hpp"

namespace q5 {

namespace {

// The last site lies at 27 x 0.5 = 13.5. The range 0.5 to 13.5 is also spelled out in the error
// text of spread_over_sites and must change together with these two constants.
constexpr Int kDistributedSiteCount = 27;  // sites of the "    DIST" spreading
constexpr Real kSitePkaSpacing = 0.5;      // site j has pKa 0.5 j
const Word kOn = "      ON";
const Word kDistributed = "    DIST";
// Only stored by one_site_per_group and printed in the report; no test here compares against it.
const Word kMonoprotic = " MONO   ";

void read_group_list(io::CardReader& cards, const char* place, Int count, Array<Real, 1>& target) {
  cards.set_place(place);
  cards.skip_lines(2);
  const auto values = cards.real_list(count);
  // The list read from the card counts from 0, the model's arrays from 1.
  for (Int g = 1; g <= count; ++g) target(g) = values[static_cast<std::size_t>(g - 1)];
}

// Cards 1-6 of the file, and the group arrays.
void read_cards(Model& model, int unit) {
  auto& k = model.kinetic;
  io::CardReader cards(model.units.open_text(unit, "pH_buffering.npt", io::Status::Old));
  cards.set_place("card 1");
  // Three lines precede the data of card 1, but two precede the data of each later card.
  cards.skip_lines(3);
  cards.next_line();
  k.PH_BUFFERING_WORD = cards.word_field(9);
  k.ALKALINITY_KINETICS_WORD = cards.word_field(17);
  cards.set_place("card 2");
  cards.skip_lines(2);
  cards.next_line();
  k.AMMONIA_BUFFERING_WORD = cards.word_field(9);
  k.PHOSPHATE_BUFFERING_WORD = cards.word_field(17);
  k.OM_BUFFERING_WORD = cards.word_field(25);
  cards.set_place("card 3");
  cards.skip_lines(2);
  cards.next_line();
  k.OM_BUFFER_TYPE = cards.word_field(9);
  k.OM_BUFFER_GROUP_COUNT = cards.int_field(17);
  k.POM_BUFFERING_WORD = cards.word_field(25);

  // A negative count is treated as zero groups when the lists are read, so no list of negative
  // length is requested.
  const Int groups = k.OM_BUFFER_GROUP_COUNT < 0 ? 0 : k.OM_BUFFER_GROUP_COUNT;
  k.OM_BUFFER_GROUP_SITE_DENSITY.create(k.OM_BUFFER_GROUP_COUNT);
  k.OM_BUFFER_GROUP_PKA.create(k.OM_BUFFER_GROUP_COUNT);
  k.OM_BUFFER_GROUP_PKA_STD_DEV.create(k.OM_BUFFER_GROUP_COUNT);
  read_group_list(cards, "card 4", groups, k.OM_BUFFER_GROUP_SITE_DENSITY);
  read_group_list(cards, "card 5", groups, k.OM_BUFFER_GROUP_PKA);
  read_group_list(cards, "card 6", groups, k.OM_BUFFER_GROUP_PKA_STD_DEV);
  // Frees the unit number, which write_report opens again for the report.
  model.units.close(unit);
}

// Spreads every group's site density over the 27 sites: weight j =
// exp(-x^2 / 2) with x = (pKa of site j - pKa of the group) / standard
// deviation, normalised so that each group adds exactly its own density.
void spread_over_sites(Model& model) {
  auto& k = model.kinetic;
  auto& density = k.OM_BUFFER_SITE_DENSITY;
  auto& pka = k.OM_BUFFER_SITE_PKA;
  auto& weight = k.OM_BUFFER_SITE_WEIGHT;
  const auto& group_density = k.OM_BUFFER_GROUP_SITE_DENSITY;
  const auto& group_pka = k.OM_BUFFER_GROUP_PKA;
  auto& group_sd = k.OM_BUFFER_GROUP_PKA_STD_DEV;
  const Int groups = group_density.extent(1);

  // Tested in a pass of its own so that the warning appears once, however many groups are
  // affected.
  bool corrected = false;
  for (Int g = 1; g <= groups; ++g) {
    if (group_sd(g) <= 0.0) corrected = true;
  }
  if (corrected) {
    write_warning(model, "WARNING -- PKSD inputs in the ph_buffering.npt file must be greater than zero.");
    write_warning(model, "Please fix your inputs. For now, PKSD values of zero will be set to 1.");
    write_warning(model, "");
  }
  for (Int g = 1; g <= groups; ++g) {
    // Overwrites the input array itself, which prevents a division by zero below and makes the
    // report show 1.0 instead of the value in the file. Negative values are replaced as well.
    if (group_sd(g) <= 0.0) group_sd(g) = 1.0;
  }

  k.OM_BUFFER_SITE_COUNT = kDistributedSiteCount;
  density.create(kDistributedSiteCount);
  pka.create(kDistributedSiteCount);
  weight.create(kDistributedSiteCount);
  for (Int j = 1; j <= kDistributedSiteCount; ++j) {
    // The groups add to the density one after another, so it has to start from zero. As an example
    // of the grid, site 14 gets pKa 7.0.
    density(j) = 0.0;
    pka(j) = kSitePkaSpacing * j;
  }
  // A group with pKa 4.0 and standard deviation 1.0 gives site 8 (pKa 4.0) the weight 1 and site
  // 10 (pKa 5.0) the weight exp(-0.5), about 0.607. The weight array is reused for each group and
  // ends up holding the last group's weights before normalisation.
  for (Int g = 1; g <= groups; ++g) {
    Real sum = 0.0;
    for (Int j = 1; j <= kDistributedSiteCount; ++j) {
      const Real x = (pka(j) - group_pka(g)) / group_sd(g);
      weight(j) = std::exp(-0.5 * x * x);
      sum += weight(j);
    }
    // A group whose pKa lies so far off the site grid that no site takes
    // any of it cannot be spread: its acid sites would be lost.
    if (!(sum > 0.0) || !std::isfinite(sum)) {
      // Written as !(sum > 0.0), the test also catches a NaN. With pKa 60 and standard deviation 1
      // even the nearest site has x = -46.5, and exp(-1081) underflows to zero, so the sum is zero
      // and the division below would fail.
      const std::string line = io::Format("(A,I0,A,F0.3,A,F0.3,A)")
                                   .record({"pH buffering group ", g, " (pKa ", group_pka(g), ", standard deviation ",
                                            group_sd(g), ") lies outside the sites of pKa 0.5 to 13.5 in pH_buffering.npt"});
      stop_run(line);  // the top of the program writes it to "q5.err"
    }
    // Needs the complete sum, hence a second loop over the sites. The shares add up to the group's
    // density, apart from rounding, even when the curve is cut off at an end of the grid.
    for (Int j = 1; j <= kDistributedSiteCount; ++j) density(j) += group_density(g) * weight(j) / sum;
  }
}

// One site per group.
void one_site_per_group(Model& model) {
  auto& k = model.kinetic;
  const Int groups = k.OM_BUFFER_GROUP_SITE_DENSITY.extent(1);
  k.OM_BUFFER_SITE_COUNT = k.OM_BUFFER_GROUP_COUNT;
  k.OM_BUFFER_SITE_DENSITY.create(k.OM_BUFFER_GROUP_COUNT);
  k.OM_BUFFER_SITE_PKA.create(k.OM_BUFFER_GROUP_COUNT);
  for (Int g = 1; g <= groups; ++g) {
    k.OM_BUFFER_SITE_DENSITY(g) = k.OM_BUFFER_GROUP_SITE_DENSITY(g);
    k.OM_BUFFER_SITE_PKA(g) = k.OM_BUFFER_GROUP_PKA(g);
  }
  // Replaces the word that was read, so every type other than the distributed one appears in the
  // report as MONO.
  k.OM_BUFFER_TYPE = kMonoprotic;
}

void write_report(Model& model, int unit) {
  const auto& k = model.kinetic;
  io::TextFile& report = model.units.open_text(unit, kPhBufferingReportFile, io::Status::Unknown);
  report.write_line("Enhanced pH buffering output file");
  report.write_line("");
  report.write_line("Ammonia buffering: " + word_echo(k.AMMONIA_BUFFERING_WORD));
  report.write_line("Phosphate buffering: " + word_echo(k.PHOSPHATE_BUFFERING_WORD));
  report.write_line("OM buffering: " + word_echo(k.OM_BUFFERING_WORD));
  // Without OM buffering no sites have been built, and the report ends after the three words
  // above.
  if (k.OM_BUFFERING_ON) {
    const bool distributed = k.OM_BUFFER_TYPE == kDistributed;
    report.write_line("POM buffering: " + word_echo(k.POM_BUFFERING_WORD));
    report.write_line("OM buffer type: " + word_echo(k.OM_BUFFER_TYPE));
    report.write_line("");
    report.write_line("Inputs:");
    report.write_line("Group Site density pKa std.dev.");
    const io::Format distributed_row("(1X,I3,5X,F8.4,4X,F6.3,3X,F6.3)");
    // The last column takes text here, because the standard deviation plays no part when each
    // group is a single site.
    const io::Format single_row("(1X,I3,5X,F8.4,4X,F6.3,3X,A)");
    for (Int g = 1; g <= k.OM_BUFFER_GROUP_SITE_DENSITY.extent(1); ++g) {
      // The values listed as inputs are those in use, with signs dropped and standard deviations
      // corrected, and can differ from the file.
      const Real density = k.OM_BUFFER_GROUP_SITE_DENSITY(g);
      const Real pka = k.OM_BUFFER_GROUP_PKA(g);
      if (distributed) {
        distributed_row.write(report, {g, density, pka, k.OM_BUFFER_GROUP_PKA_STD_DEV(g)});
      } else {
        single_row.write(report, {g, density, pka, " N/A"});
      }
    }
    report.write_line("");
    report.write_line("Modeled:");
    report.write_line("Group Site density pKa");
    const io::Format site_row("(1X,I3,5X,F8.4,4X,F6.3)");
    for (Int j = 1; j <= k.OM_BUFFER_SITE_DENSITY.extent(1); ++j) {
      site_row.write(report, {j, k.OM_BUFFER_SITE_DENSITY(j), k.OM_BUFFER_SITE_PKA(j)});
    }
  }
  model.units.close(unit);
}

}  // namespace

// Moves the leading blanks to the end: "      ON" becomes "ON" followed by six blanks. A blank
// word gives an empty string.
std::string word_echo(const Word& word) {
  const std::string_view text = word.trimmed();
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  return std::string(text.substr(first)) + std::string(first, ' ');
}

// Lists the report only when read_ph_buffering_file gets past its early return. Both test the same
// two conditions and must be changed together; CONSTITUENTS_ON has to be set before either is
// called.
std::vector<RunFile> ph_buffering_report_files(const Model& model) {
  if (!model.global.CONSTITUENTS_ON || !io::Units::exists("pH_buffering.npt")) return {};
  return {{kPhBufferingReportFile, "the pH-buffering report"}};
}

void read_ph_buffering_file(Model& model) {
  auto& g = model.global;
  auto& k = model.kinetic;

  // Set ahead of the early return, so that a run without the file or without constituents has no
  // sites.
  k.OM_BUFFER_SITE_COUNT = 0;
  k.PH_BUFFERING_FILE_EXISTS = io::Units::exists("pH_buffering.npt");
  if (!g.CONSTITUENTS_ON || !k.PH_BUFFERING_FILE_EXISTS) {
    k.AMMONIA_BUFFERING_ON = false;
    k.PHOSPHATE_BUFFERING_ON = false;
    k.OM_BUFFERING_ON = false;
    k.POM_BUFFERING_ON = false;
    return;
  }

  // Read and written within this step: the unit counter is not advanced.
  const int unit = g.NEXT_FILE_UNIT;
  read_cards(model, unit);
  k.PH_BUFFERING_ON = k.PH_BUFFERING_WORD == kOn;
  k.ALKALINITY_KINETICS_ON = k.ALKALINITY_KINETICS_WORD == kOn;
  k.AMMONIA_BUFFERING_ON = k.AMMONIA_BUFFERING_WORD == kOn;
  k.PHOSPHATE_BUFFERING_ON = k.PHOSPHATE_BUFFERING_WORD == kOn;
  k.OM_BUFFERING_ON = k.OM_BUFFERING_WORD == kOn;
  // POM buffering cannot be on while OM buffering is off, whatever its own word says.
  k.POM_BUFFERING_ON = k.POM_BUFFERING_WORD == kOn && k.OM_BUFFERING_ON;

  if (k.OM_BUFFERING_ON) {
    for (Int n = 1; n <= k.OM_BUFFER_GROUP_SITE_DENSITY.extent(1); ++n) {
      // Signs are dropped before the sites are built, so -0.5 counts as 0.5 in the sites and in
      // the report.
      k.OM_BUFFER_GROUP_SITE_DENSITY(n) = std::abs(k.OM_BUFFER_GROUP_SITE_DENSITY(n));
    }
    // The word must match with its leading blanks; anything else takes the branch with one site
    // per group.
    if (k.OM_BUFFER_TYPE == kDistributed) {
      spread_over_sites(model);
    } else {
      one_site_per_group(model);
    }
  }
  // Comes last because the type word, the corrected inputs and the site arrays are final only now.
  // The report is written even when every switch is off.
  write_report(model, unit);
}

}  // namespace q5
