#include <string>

#include "io/card_reader.hpp"
#include "input/cards/card_fields.hpp"
#include "input/cards/card_groups_6_118.hpp"
#include "state/model.hpp"

namespace q5 {

using namespace cards;

namespace {

// One output kind written per water body: its switch word and date count on
// the kind card, a date list and a frequency list (days) per water body, and
// for some kinds a third item on the kind card: a segment count with a
// segment list per water body, or a word.
struct WaterBodyOutputKind {
  const char* name;  // prefix of the array names, for messages
  int card;          // the kind card; dates, frequencies and segments follow
  Array<Word, 1>& word;
  Array<Int, 1>& date_count;
  Array<Real, 2>& dates;
  Array<Real, 2>& frequency;
  Array<Int, 1>* segment_count = nullptr;  // kinds with a segment list
  Array<Int, 2>* segments = nullptr;
  Array<Word, 1>* third_word = nullptr;    // the contour kind's Tecplot word
};

// A header card of its own, then one list per water body, each on a new line.
template <class ReadList>
void read_water_body_lists(const Model& model, io::CardReader& cards, int header_card, ReadList&& read_list) {
  begin_card(cards, header_card);
  cards.set_place("card #" + std::to_string(header_card + 1));
  for (int jw = 1; jw <= model.global.WATER_BODY_COUNT; ++jw) read_list(jw);
}

void read_kind(Model& model, io::CardReader& cards, const WaterBodyOutputKind& kind) {
  const GLOBAL& g = model.global;
  const std::string name = kind.name;

  begin_card(cards, kind.card);
  read_item_lines(cards, g.WATER_BODY_COUNT, [&](int jw) {
    kind.word(jw) = word_at(cards, 1);
    kind.date_count(jw) = int_at(cards, 2);
    check_date_count(cards, of_item(name + "_DATE_COUNT", "water body", jw), kind.date_count(jw),
                     g.DATE_LIST_CAPACITY);
    if (kind.segment_count != nullptr) {
      (*kind.segment_count)(jw) = int_at(cards, 3);
      check_count_at_most(cards, of_item(name + "_SEGMENT_COUNT", "water body", jw), (*kind.segment_count)(jw),
                          g.SEGMENT_COUNT, "SEGMENT_COUNT");
    }
    if (kind.third_word != nullptr) (*kind.third_word)(jw) = word_at(cards, 3);
  });

  read_water_body_lists(model, cards, kind.card + 1, [&](int jw) {
    const auto dates = cards.real_list(list_length(kind.date_count(jw)));
    check_dates_in_order(cards, of_item(name + "_OUTPUT_DATES", "water body", jw), dates);
    store_column(kind.dates, jw, dates);
  });
  read_water_body_lists(model, cards, kind.card + 3, [&](int jw) {
    const auto frequencies = cards.real_list(list_length(kind.date_count(jw)));
    // The heading of the profile file counts the profile dates of the run,
    // which a frequency of zero or less would never end.
    if (name == "PROFILE" && kind.word(jw) == Word("      ON")) {
      check_positive_frequencies(cards, of_item(name + "_OUTPUT_FREQUENCY", "water body", jw), frequencies);
    }
    store_column(kind.frequency, jw, frequencies);
  });
  if (kind.segments != nullptr) {
    read_water_body_lists(model, cards, kind.card + 5, [&](int jw) {
      auto segments = cards.int_list(list_length((*kind.segment_count)(jw)));
      // -1 as the first profile segment of water body 1 chooses the
      // longitudinal profile files in place of vertical profiles.
      const bool longitudinal_mark = name == "PROFILE" && jw == 1 && !segments.empty() && segments[0] == -1;
      if (longitudinal_mark) segments[0] = 1;
      check_segments(cards, of_item(name + "_SEGMENTS", "water body", jw), segments, g.SEGMENT_COUNT);
      if (longitudinal_mark) segments[0] = -1;
      // The snapshot tables look up the branch and surface layer of every listed segment.
      if (name == "SNAPSHOT") {
        check_segments_in_branches(cards, of_item(name + "_SEGMENTS", "water body", jw), segments, model.geomc.US,
                                   model.geomc.DS, g.BRANCH_COUNT);
      }
      store_column(*kind.segments, jw, segments);
    });
  }
}

}  // namespace

// Cards #64-#106: the hydrodynamic quantities of the snapshot tables, then
// switch, schedule (dates and frequencies in days) and segments of the
// snapshot, screen, profile, spreadsheet, vector, contour and kinetic-flux
// outputs of each water body. Stored as read; the counts and segments are
// checked against the lists they fill.
void read_water_body_output_cards(Model& model, io::CardReader& cards) {
  const GLOBAL& g = model.global;
  LOGICC& logicc = model.logicc;
  MAIN& main = model.main;
  auto& hydro_word = logicc.HYDRO_OUTPUT_WORD;

  begin_card(cards, 64);
  cards.set_place("card #65");
  for (int j = 1; j <= g.HYDRO_OUTPUT_COUNT; ++j) {
    const auto words = cards.word_list(list_length(g.WATER_BODY_COUNT));
    for (int jw = 1; jw <= static_cast<int>(words.size()); ++jw) hydro_word(j, jw) = words[jw - 1];
  }

  const WaterBodyOutputKind kinds[] = {
      {"SNAPSHOT", 66, logicc.SNAPSHOT_OUTPUT_WORD, logicc.SNAPSHOT_DATE_COUNT, main.SNAPSHOT_OUTPUT_DATES,
       main.SNAPSHOT_OUTPUT_FREQUENCY, &logicc.SNAPSHOT_SEGMENT_COUNT, &main.SNAPSHOT_SEGMENTS, nullptr},
      {"SCREEN", 73, logicc.SCREEN_OUTPUT_WORD, logicc.SCREEN_DATE_COUNT, main.SCREEN_OUTPUT_DATES,
       main.SCREEN_OUTPUT_FREQUENCY},
      {"PROFILE", 78, logicc.PROFILE_OUTPUT_WORD, logicc.PROFILE_DATE_COUNT, main.PROFILE_OUTPUT_DATES,
       main.PROFILE_OUTPUT_FREQUENCY, &logicc.PROFILE_SEGMENT_COUNT, &main.PROFILE_OUTPUT_SEGMENTS, nullptr},
      {"SPREADSHEET", 85, logicc.SPREADSHEET_OUTPUT_WORD, logicc.SPREADSHEET_DATE_COUNT,
       main.SPREADSHEET_OUTPUT_DATES, main.SPREADSHEET_OUTPUT_FREQUENCY, &logicc.SPREADSHEET_SEGMENT_COUNT,
       &main.SPREADSHEET_OUTPUT_SEGMENTS, nullptr},
      {"VECTOR", 92, logicc.VECTOR_OUTPUT_WORD, logicc.VECTOR_DATE_COUNT, main.VECTOR_OUTPUT_DATES,
       main.VECTOR_OUTPUT_FREQUENCY},
      {"CONTOUR", 97, logicc.CONTOUR_OUTPUT_WORD, logicc.CONTOUR_DATE_COUNT, main.CONTOUR_OUTPUT_DATES,
       main.CONTOUR_OUTPUT_FREQUENCY, nullptr, nullptr, &logicc.CONTOUR_TECPLOT_WORD},
      {"FLUX", 102, logicc.FLUX_OUTPUT_WORD, logicc.FLUX_DATE_COUNT, main.FLUX_OUTPUT_DATES,
       main.FLUX_OUTPUT_FREQUENCY},
  };
  for (const auto& kind : kinds) read_kind(model, cards, kind);
}

}  // namespace q5
