/*
 * Turns a copy of the example case, made in the working directory, into the test case. The control
 * file is edited card by card in one string and written back once; constant series for the new
 * flows then follow. The file names put on cards 202 to 222 have to agree with the names passed to
 * write_series.
 */
#include "support/sources_sinks_case.hpp"

#include <string>

#include "support/control_file_writer.hpp"
#include "support/temp_dir.hpp"

namespace q5::testing {

namespace {

// The value is joined straight onto the eight-column day, so it must bring its own padding to
// eight characters: "   4.000" gives " 120.000   4.000". Equal values on days 120 and 160 keep the
// series constant between them.
void write_series(const std::string& name, const std::string& value) {
  write_text_file(name, "series of the test case\nday, value\n\n 120.000" + value + "\n 160.000" + value + "\n");
}

}  // namespace

void write_sources_sinks_case(const std::filesystem::path& example_dir) {
  // The copy is not recursive and copy_file throws on a directory, so the example folder must hold
  // plain files only.
  for (const auto& entry : std::filesystem::directory_iterator(example_dir))
    std::filesystem::copy_file(entry.path(), std::filesystem::current_path() / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
  std::string control = read_text_file("q5_con.npt");
  set_card_line(control, "Card 3 ", 0, "counts         2       1       0       1       0       0       0       0");
  set_card_line(control, "Card 15 ", 0, "body 1        ON      ON      ON     OFF      ON      ON");
  set_card_line(control, "Card 53 ", 0, "             OFF");
  set_card_line(control, "Card 54 ", 0, "              14");
  set_card_line(control, "Card 55 ", 0, "         108.000");
  set_card_line(control, "Card 56 ", 0, "               2");
  set_card_line(control, "Card 57 ", 0, "              10");
  // Cards 58 to 62 have one column per tributary. The second is placed by SPECIFY at segment 12
  // between 111 and 107; the zeros only fill the first one's columns.
  set_card_line(control, "Card 58 ", 0, "         DENSITY SPECIFY");
  set_card_line(control, "Card 59 ", 0, "             OFF     OFF");
  set_card_line(control, "Card 60 ", 0, "               4      12");
  set_card_line(control, "Card 61 ", 0, "           0.000 111.000");
  set_card_line(control, "Card 62 ", 0, "           0.000 107.000");
  set_card_line(control, "Card 63 ", 0, "branch 1      ON");
  const char* constituents[] = {"TDS",  "PO4",  "NH4",    "NO3",    "DSI",    "PSI",    "FE",     "LDOM",
                                "RDOM", "LPOM", "RPOM",   "DO",     "TIC",    "ALK",    "LDOM_P", "RDOM_P",
                                "LPOM_P", "RPOM_P", "LDOM_N", "RDOM_N", "LPOM_N", "RPOM_N"};
  // Lines are chosen by position, not by label, so the array must keep the card's order and its 22
  // entries. Padding to eight columns keeps the switches aligned.
  for (int n = 0; n < 22; ++n) {
    std::string label = constituents[n];
    label.resize(8, ' ');
    set_card_line(control, "Cards 133-134", n, label + "     OFF     OFF");
  }
  set_card_line(control, "Card 215 ", 0, "trib 1  tributary_inflow_1.npt\ntrib 2  tributary_inflow_2.npt");
  set_card_line(control, "Card 216 ", 0, "trib 1  tributary_temperature_1.npt\ntrib 2  tributary_temperature_2.npt");
  set_card_line(control, "Card 217 ", 0, "trib 1  tributary_concentration_1.npt\ntrib 2  tributary_concentration_2.npt");
  // "withdraw" fills the eight label columns exactly, so the file name follows without a blank.
  set_card_line(control, "Card 202 ", 0, "withdrawwithdrawal_flow.npt");
  set_card_line(control, "Card 218 ", 0, "branch 1distributed_inflow_1.npt");
  set_card_line(control, "Card 219 ", 0, "branch 1distributed_temperature_1.npt");
  set_card_line(control, "Card 221 ", 0, "branch 1precipitation_1.npt");
  set_card_line(control, "Card 222 ", 0, "branch 1precipitation_temperature_1.npt");
  write_text_file("q5_con.npt", control);
  write_series("withdrawal_flow.npt", "   1.500");
  write_series("tributary_inflow_1.npt", "   4.000");
  write_series("tributary_temperature_1.npt", "   6.000");
  write_series("tributary_inflow_2.npt", "   2.500");
  write_series("tributary_temperature_2.npt", "  18.000");
  write_series("distributed_inflow_1.npt", "   0.800");
  write_series("distributed_temperature_1.npt", "  12.000");
  write_series("precipitation_1.npt", " 2.0E-07");
  write_series("precipitation_temperature_1.npt", "   8.000");
}

}  // namespace q5::testing
