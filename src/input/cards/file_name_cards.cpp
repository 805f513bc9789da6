// Cards #201-#237: the names of the input and output files, one for the model
// or one per water body, branch or tributary. A name is columns 9-80 of its
// line; its trailing blanks are not part of it when the file is opened. The
// names are only stored here: the part that owns a file opens it.
#include "input/cards/card_groups_119_237.hpp"
#include "input/cards/card_fields.hpp"
#include "state/model.hpp"

namespace q5 {

namespace {

using cards::begin_card;

constexpr int NAME_WIDTH = 72;

// A card of one name.
void read_name(io::CardReader& cards, int card, Line72& name) {
  begin_card(cards, card);
  cards.next_line();
  name = cards.text_field(cards::field_column(1), NAME_WIDTH);
}

// A card of one name per item 1..count, in item order; with no item the card
// still holds one (skipped) line.
void read_names(io::CardReader& cards, int card, int count, const Span<Line72, 1>& names) {
  begin_card(cards, card);
  cards::read_item_lines(cards, count,
                         [&](int item) { names(item) = cards.text_field(cards::field_column(1), NAME_WIDTH); });
}

}  // namespace

void read_file_name_cards(Model& model, io::CardReader& cards) {
  const auto& g = model.global;
  auto& n = model.namesc;
  const int NWB = g.WATER_BODY_COUNT;
  const int NBR = g.BRANCH_COUNT;
  const int NTR = g.TRIBUTARY_COUNT;

  read_name(cards, 201, n.RESTART_IN_FILE_NAME);
  read_name(cards, 202, n.WITHDRAWAL_FILE_NAME);
  read_name(cards, 203, n.GATE_FILE_NAME);
  read_name(cards, 204, n.WIND_SHELTER_FILE_NAME);
  read_name(cards, 205, n.SHADE_FILE_NAME);

  read_names(cards, 206, NWB, n.BATHYMETRY_FILE_NAME);
  read_names(cards, 207, NWB, n.METEOROLOGY_FILE_NAME);
  read_names(cards, 208, NWB, n.LIGHT_EXTINCTION_FILE_NAME);
  read_names(cards, 209, NWB, n.VERTICAL_PROFILE_FILE_NAME);
  read_names(cards, 210, NWB, n.LONGITUDINAL_PROFILE_FILE_NAME);

  read_names(cards, 211, NBR, n.INFLOW_FILE_NAME);
  read_names(cards, 212, NBR, n.INFLOW_TEMPERATURE_FILE_NAME);
  read_names(cards, 213, NBR, n.INFLOW_CONCENTRATION_FILE_NAME);
  read_names(cards, 214, NBR, n.OUTFLOW_FILE_NAME);

  read_names(cards, 215, NTR, n.TRIBUTARY_FILE_NAME);
  read_names(cards, 216, NTR, n.TRIBUTARY_TEMPERATURE_FILE_NAME);
  read_names(cards, 217, NTR, n.TRIBUTARY_CONCENTRATION_FILE_NAME);

  read_names(cards, 218, NBR, n.DISTRIBUTED_TRIBUTARY_FILE_NAME);
  read_names(cards, 219, NBR, n.DISTRIBUTED_TRIBUTARY_TEMPERATURE_FILE_NAME);
  read_names(cards, 220, NBR, n.DISTRIBUTED_TRIBUTARY_CONCENTRATION_FILE_NAME);
  read_names(cards, 221, NBR, n.PRECIPITATION_FILE_NAME);
  read_names(cards, 222, NBR, n.PRECIPITATION_TEMPERATURE_FILE_NAME);
  read_names(cards, 223, NBR, n.PRECIPITATION_CONCENTRATION_FILE_NAME);
  read_names(cards, 224, NBR, n.UPSTREAM_HEAD_ELEVATION_FILE_NAME);
  read_names(cards, 225, NBR, n.UPSTREAM_HEAD_TEMPERATURE_FILE_NAME);
  read_names(cards, 226, NBR, n.UPSTREAM_HEAD_CONCENTRATION_FILE_NAME);
  read_names(cards, 227, NBR, n.DOWNSTREAM_HEAD_ELEVATION_FILE_NAME);
  read_names(cards, 228, NBR, n.DOWNSTREAM_HEAD_TEMPERATURE_FILE_NAME);
  read_names(cards, 229, NBR, n.DOWNSTREAM_HEAD_CONCENTRATION_FILE_NAME);

  read_names(cards, 230, NWB, n.SNAPSHOT_FILE_NAME);
  read_names(cards, 231, NWB, n.PROFILE_FILE_NAME);
  read_names(cards, 232, NWB, n.VECTOR_FILE_NAME);
  read_names(cards, 233, NWB, n.CONTOUR_FILE_NAME);
  read_names(cards, 234, NWB, n.SPREADSHEET_FILE_NAME);
  read_names(cards, 235, NWB, n.FLUX_FILE_NAME);

  read_name(cards, 236, n.TIME_SERIES_FILE_NAME);
  read_name(cards, 237, n.IGNORED_FILE_NAME);
}

}  // namespace q5
