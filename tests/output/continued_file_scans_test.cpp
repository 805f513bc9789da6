// Positions of the continued output files of a restarted run, from fixtures
// of each layout: the old lines through the restart day stay, the first new
// line replaces the first later record and cuts the rest.
#include "output/continued_file_scans.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "io/input_error.hpp"
#include "io/record_scan.hpp"
#include "io/units.hpp"
#include "support/temp_dir.hpp"

namespace q5 {
namespace {

constexpr int kUnit = 80;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// Writes `old` into a file, positions it with `scan` and writes `next`
// there; returns the file's content.
template <class Scan>
std::string continued(const std::string& old, Scan scan, const std::string& next) {
  std::ofstream("f.opt", std::ios::binary) << old;
  io::Units units;
  io::TextFile& file = units.open_text(kUnit, "f.opt", io::Status::Unknown, io::Position::Append);
  scan(file);
  if (!next.empty()) file.write_line(next);
  units.close_all();
  return testing::read_text_file("f.opt");
}

TEST(ContinuedFiles, TheDayAsTheFileWritesIt) {
  EXPECT_DOUBLE_EQ(day_as_written(150.3749, "F10.3"), 150.375);
  EXPECT_DOUBLE_EQ(day_as_written(150.3749, "F8.2"), 150.37);
  EXPECT_DOUBLE_EQ(day_as_written(1.0e12, "F8.2"), 1.0e12);  // too wide: asterisks
}

// The withdrawal files: three heading lines, rows with their F10.3 day.
TEST(ContinuedFiles, WithdrawalRowsAreComparedByTheirWholeDay) {
  testing::TempDir dir;
  const std::string heading = "$Flow file for segment 15\nTo the right of the sum of flows are ...\nJDAY,QWD(m3s-1),\n";
  const auto scan = [](Real day) {
    return [day](io::TextFile& f) { io::position_after_day(f, 3, io::DayField::columns(1, 10), day); };
  };
  const std::string rows = "   100.000,     1.000,\n   100.500,     2.000,\n   101.000,     3.000,\n";
  EXPECT_EQ(continued(heading + rows, scan(100.5), "   100.700,     9.000,"),
            heading + "   100.000,     1.000,\n   100.500,     2.000,\n   100.700,     9.000,\n");
  EXPECT_EQ(continued(heading + rows, scan(100.25), "   100.300,     9.000,"),
            heading + "   100.000,     1.000,\n   100.300,     9.000,\n");
  const std::string outlet = " STR WITHDRAWAL AT SEG15   ...\n\nJDAY,QWD(m3s-1)\n";
  const std::string outlet_rows = "   150.250,    1.0000\n   150.375,    2.0000\n   150.500,    3.0000\n";
  EXPECT_EQ(continued(outlet + outlet_rows, scan(150.32), "   150.330,    9.0000"),
            outlet + "   150.250,    1.0000\n   150.330,    9.0000\n");
}

// The ten title lines of the control file as the table writes them.
std::vector<std::string> titles() {
  std::vector<std::string> lines;
  for (int n = 1; n <= 10; ++n) {
    std::string t = "Title " + std::to_string(n);
    lines.push_back(t + std::string(72 - t.size(), ' '));
  }
  return lines;
}

// One flux table of the given day, with or without its page heading, whose
// last title line holds the clock of the run that wrote it.
std::string flux_table(const char* day, bool page) {
  std::vector<std::string> lines;
  if (page) {
    lines.push_back("");
    for (const auto& t : titles()) lines.push_back(t);
    lines.push_back(" Model run at 01:39:45 on 12/27/26");
  }
  lines.push_back("");
  lines.push_back(std::string("New date ") + day + "     May 16, 2023   Julian Date = 136 days 12.00 hours   PO4");
  lines.push_back("");
  lines.push_back("            5        10");
  lines.push_back("  2 0.250E+01 0.100E+00");
  return joined(lines);
}

TEST(ContinuedFiles, FluxTablesStartAtTheirPageHeadingOrTheirEmptyLine) {
  testing::TempDir dir;
  const auto scan = [](Real day) { return [day](io::TextFile& f) { position_flux_table_after_day(f, titles(), day); }; };
  const std::string first = flux_table("   136.000", true) + flux_table("   136.000", false);
  for (bool page : {true, false}) {
    SCOPED_TRACE(page ? "a later table with its page heading" : "a later table without it");
    const std::string old = first + flux_table("   137.000", page) + flux_table("   137.000", false);
    EXPECT_EQ(continued(old, scan(136.5), "NEW"), first + "NEW\n");
  }
  // A title that reads "New date" with no number is no date line.
  const std::string odd = "New date of the run\n" + flux_table("   136.000", false);
  EXPECT_EQ(continued(odd, scan(135.0), "NEW"), "New date of the run\nNEW\n");
  EXPECT_EQ(continued(first, scan(136.0), "NEW"), first + "NEW\n");  // kept through the restart day
}

// The tables that stay are reported with what the page count needs: their
// day, their page heading and the layer of their first row (0 without rows).
TEST(ContinuedFiles, FluxTablesThatStayAreReportedForThePageCount) {
  testing::TempDir dir;
  std::vector<KeptFluxTable> kept;
  const auto scan = [&kept](io::TextFile& f) {
    position_flux_table_after_day(f, titles(), 136.5, [&kept](const KeptFluxTable& t) { kept.push_back(t); });
  };
  std::string rowless = flux_table("   136.500", false);
  rowless.erase(rowless.rfind("  2 "));
  const std::string old = flux_table("   136.000", true) + flux_table("   136.000", false) + rowless +
                          flux_table("   137.000", true);
  const std::string kept_part = old.substr(0, old.size() - flux_table("   137.000", true).size());
  EXPECT_EQ(continued(old, scan, "NEW"), kept_part + "NEW\n");
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_DOUBLE_EQ(kept[0].day, 136.0);
  EXPECT_TRUE(kept[0].with_page_heading);
  EXPECT_EQ(kept[0].first_layer, 2);
  EXPECT_FALSE(kept[1].with_page_heading);
  EXPECT_EQ(kept[1].first_layer, 2);
  EXPECT_DOUBLE_EQ(kept[2].day, 136.5);
  EXPECT_EQ(kept[2].first_layer, 0);
}

TEST(ContinuedFiles, ContourRecordsOpenWithTheirDateLine) {
  testing::TempDir dir;
  const auto scan = [](Real day) { return [day](io::TextFile& f) { position_contour_after_day(f, day); }; };
  const std::string header = "Title 1\n       1\n      16        15\n";
  const auto record = [](const char* day) { return std::string("New date ") + day + "           May     16     2023\n       2\n"; };
  const std::string old = header + record("    136.5000") + record("    136.7500") + record("    137.0000");
  EXPECT_EQ(continued(old, scan(136.5), "New date     136.6000"), header + record("    136.5000") + "New date     136.6000\n");
  EXPECT_EQ(continued(old, scan(137.5), ""), old);
}

TEST(ContinuedFiles, PointZonesContinueTheirCountFromTheZonesKept) {
  testing::TempDir dir;
  const std::string header = " TITLE=\"ORVANTA\"\nVARIABLES=\"Distance, m\",\"Elevation, m\"\n";
  const auto zone = [](const char* day, int n) {
    return std::string("ZONE T=\"") + day + "\" I= 15 J= 16 F=POINT\n 0.250000E+03 0.113000E+03\n"
           "TEXT X=0.75, y=0.85, H=2.8,ZN=   " + std::to_string(n) + ", C=BLACK,T= \"05/16/2023\"\n";
  };
  const std::string old = header + zone("  136.500", 1) + zone("  137.000", 2) + zone("  137.500", 3);
  Int kept = -1;
  EXPECT_EQ(continued(old, [&kept](io::TextFile& f) { position_point_zones_after_day(f, 136.75, kept); }, "ZONE"),
            header + zone("  136.500", 1) + "ZONE\n");
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(continued(old, [&kept](io::TextFile& f) { position_point_zones_after_day(f, 140.0, kept); }, ""), old);
  EXPECT_EQ(kept, 3);
}

TEST(ContinuedFiles, ProfileRecordsAfterTheWholeHeading) {
  testing::TempDir dir;
  // A heading of four lines whose last holds a comma-free initial profile;
  // each record opens with its date line, the only line with a comma.
  const std::string heading = "Title 1\n      15       1\nTEMP       3\n     10.00     10.00     10.00\n";
  const auto record = [](const char* day) {
    return std::string(day) + "      16, 2023   2  0.2500     100\nTEMP       3\n     12.00     11.00     10.00\n";
  };
  const std::string old = heading + record(" 136.500") + record(" 137.000") + record(" 137.500");
  const auto scan = [](Real day) { return [day](io::TextFile& f) { position_profile_after_day(f, 4, day); }; };
  EXPECT_EQ(continued(old, scan(136.5), " 136.600"), heading + record(" 136.500") + " 136.600\n");
  EXPECT_EQ(continued(old, scan(100.0), " 136.600"), heading + " 136.600\n");
}

TEST(ContinuedFiles, SpreadsheetRowsOfBothKinds) {
  testing::TempDir dir;
  const std::string heading = "Constituent,Julian_day,Depth,Elevation,Seg_15 ,\n";
  const auto temperature = [](const char* day) { return std::string("Temperature,") + day + ",     0.500,\n"; };
  const auto named = [](const char* day) {
    std::string name = "Total dissolved solids, g/m^3";
    return name + std::string(38 - name.size(), ' ') + "," + day + ",     0.500,\n";
  };
  const std::string old = heading + temperature("   136.500") + named("   136.500") + temperature("   137.000") +
                          named("   137.000");
  const auto scan = [](Real day) { return [day](io::TextFile& f) { position_spreadsheet_after_day(f, day); }; };
  EXPECT_EQ(continued(old, scan(136.75), "NEW"), heading + temperature("   136.500") + named("   136.500") + "NEW\n");
  // A name row dated after the restart day is found as well.
  const std::string names_first = heading + named("   136.500") + named("   137.000");
  EXPECT_EQ(continued(names_first, scan(136.75), "NEW"), heading + named("   136.500") + "NEW\n");
  // A row without a day in its place names the file and the line.
  try {
    continued(heading + "Temperature,  garbage!,\n", scan(136.75), "");
    FAIL() << "no error";
  } catch (const InputError& e) {
    EXPECT_EQ(e.info().line, 2);
  }
}

std::string vector_bytes(const std::vector<float>& days, std::size_t header, std::size_t record) {
  std::string bytes(header, 'H');
  for (float day : days) {
    std::string r(record, 'R');
    std::memcpy(r.data(), &day, 4);
    bytes += r;
  }
  return bytes;
}

TEST(ContinuedFiles, VectorRecordsCutAtTheFirstLaterDayOrAnIncompleteRecord) {
  testing::TempDir dir;
  const std::size_t header = 20, record = 12;
  const auto run = [&](const std::string& old, Real day, bool write) {
    std::ofstream("v.opt", std::ios::binary) << old;
    io::Units units;
    io::BinaryStream& s = units.open_binary(kUnit, "v.opt", io::Status::Unknown, io::Position::Append);
    const bool inside = position_vector_records_after_day(s, header, record, day);
    if (write) s.write_real4(200.0);
    units.close_all();
    return std::make_pair(inside, testing::read_text_file("v.opt"));
  };
  const std::string old = vector_bytes({136.5f, 137.0f, 137.5f}, header, record);
  auto [inside, bytes] = run(old, 137.0, true);
  EXPECT_TRUE(inside);
  EXPECT_EQ(bytes.size(), header + 2 * record + 4);
  EXPECT_EQ(bytes.substr(0, header + 2 * record), old.substr(0, header + 2 * record));
  // Cut in the middle of a record: the incomplete record goes.
  std::tie(inside, bytes) = run(old.substr(0, header + 2 * record + 5), 140.0, true);
  EXPECT_TRUE(inside);
  EXPECT_EQ(bytes.size(), header + 2 * record + 4);
  // Never written: every byte stays.
  std::tie(inside, bytes) = run(old, 136.0, false);
  EXPECT_EQ(bytes, old);
  // After the last record: appended.
  std::tie(inside, bytes) = run(old, 140.0, true);
  EXPECT_FALSE(inside);
  EXPECT_EQ(bytes.size(), old.size() + 4);
}

}  // namespace
}  // namespace q5
