// The report lines and the Map Info text.
#include "report.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dialog_fixture.h"
#include "edit_text.h"
#include "field_panel.h"

namespace norvane {
namespace {

using testing::StartedState;

// The state is moved to 90 30' W before the lines are taken, so the report must show degrees and
// minutes merged into one number, 90.50000, with the sign turned into the word West. The half
// degree also decides the zone: (180 - 90.5) / 6 is 14.9, which falls in zone 15, while exactly 90
// W would already open zone 16.
TEST(Report, LinesOfAFreshUser) {
  auto s = StartedState({2011, 100});
  s->applyEdit(kLongitudeMinutes, "30");  // 90 30' W
  // The height is set in the member, with no edit event, because ReportLines reads the state when
  // it is called.
  s->m_elevationKm = -0.03;
  const auto lines = ReportLines(*s);
  // 11 April 2011 is day 100 counted from 0; 2011.2739 in single precision gives 99.
  EXPECT_EQ(lines[0], "Vanemark Calculator, 99 day of 2011");
  // A search with rfind from position 0 can match only at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(lines[1].rfind("Magnetic Declination, ", 0), 0u);
  EXPECT_EQ(lines[1], "Magnetic Declination, " + s->text(kDeclinationText));
  EXPECT_EQ(lines[2], "Elevation,    -0.03 km");
  EXPECT_EQ(lines[3], "Longtitude,  90.50000 degrees West");
  EXPECT_EQ(lines[4], "Latitude,  45.00000 degrees North");
  EXPECT_EQ(lines[5], "Earth Datum, North American 1927");
  // The state keeps the easting in metres; the report divides by 1000 and prints kilometres with
  // three decimals.
  EXPECT_EQ(lines[6], "UTM Easting, " + std::string(CFormat("%9.3f", s->m_easting / 1000)) + " km");
  EXPECT_EQ(lines[8], "UTM Zone,   15");
  EXPECT_EQ(lines[9], "UTM Convergence, " + s->text(kConvergenceText));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 63u) << line;
}

// The sides and the sign of the zone. Day 0 is the whole number 2011.0, which single precision
// holds exactly, so no day is lost here. A positive longitude is east and a negative latitude
// south: (180 + 15) / 6 is 32.5, so the zone is 33, printed as -33 for the southern hemisphere.
TEST(Report, SidesAndZones) {
  auto s = StartedState({2011, 0});
  EXPECT_EQ(ReportLines(*s)[0], "Vanemark Calculator, 0 day of 2011");
  s->applyEdit(kLongitudeDegrees, "15");
  s->applyEdit(kLatitudeDegrees, "-30");
  const auto lines = ReportLines(*s);
  EXPECT_EQ(lines[8], "UTM Zone,  -33");
  EXPECT_EQ(lines[4], "Latitude,  30.00000 degrees South");
  // The borders are not treated alike: longitude 0 is reported as East, but latitude 0 as South. A
  // change to either comparison shows up here.
  s->m_longitude = 0.0;
  s->m_latitude = 0.0;
  EXPECT_EQ(ReportLines(*s)[3], "Longtitude,   0.00000 degrees East");
  EXPECT_EQ(ReportLines(*s)[4], "Latitude,   0.00000 degrees South");
  // Only the model's value changes and nothing is recalculated, so the report must take the
  // declination from the model at the call and print dashes for an undefined angle.
  s->m_model->declination = kUndefinedAngle;
  EXPECT_EQ(ReportLines(*s)[1], "Magnetic Declination, ---");
}

TEST(Report, FileBytesEndEveryLineWithCrLf) {
  auto s = StartedState({2011, 100});
  const auto lines = ReportLines(*s);
  const std::string bytes = ReportFileBytes(lines);
  std::string expected;
  for (const auto& line : lines) expected += line + "\r\n";
  EXPECT_EQ(bytes, expected);
  // The search goes on two bytes after each match, so every pair is counted once.
  std::size_t crlf = 0;
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++crlf;
  EXPECT_EQ(crlf, std::size_t(kReportLineCount));
  // The first line feed must be the one in the first CR LF pair, so no bare line feed comes before
  // it.
  EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
}

// A replacement for write that runs out of space part way. The file offset tells the calls apart:
// at 0 it writes at most 40 bytes, a short write that the caller has to continue, and at any later
// offset it fails with ENOSPC. The failure therefore comes when part of the report is already on
// the disk.
ssize_t DiskFullAfterOneLine(int fd, const void* data, std::size_t size) {
  if (lseek(fd, 0, SEEK_CUR) > 0) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, data, std::min<std::size_t>(size, 40));
}

// Export writes the whole report or nothing: on a full disk no file is left, and a
// report written before stays as it was.
TEST(Report, ExportWritesTheWholeReportOrNothing) {
  namespace fs = std::filesystem;
  // The process id keeps simultaneous test runs apart, and clearing the folder first removes
  // leftovers of an earlier run with the same id. The checks below count the folder's entries, so
  // it has to start empty.
  const fs::path folder = fs::path(::testing::TempDir()) / ("norvane_export-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  auto s = StartedState();
  const std::string path = folder / "report.txt";
  const FileWriteCalls full{DiskFullAfterOneLine, ::fsync};
  std::string message;
  EXPECT_FALSE(ExportReport(*s, path, message, full));
  EXPECT_EQ(message, "cannot write the report '" + path + "': No space left on device");
  // Neither the report nor a partly written temporary file may remain.
  EXPECT_TRUE(fs::is_empty(folder));

  ASSERT_TRUE(ExportReport(*s, path, message)) << message;
  // Taken before the latitude is edited, so it holds the report on the disk and not the one that
  // the next export fails to write.
  const std::string first = ReportFileBytes(ReportLines(*s));
  EXPECT_EQ(fs::file_size(path), first.size());
  s->applyEdit(kLatitudeDegrees, "12");
  EXPECT_FALSE(ExportReport(*s, path, message, full));
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), first);
  // The old report is the only entry, so the failed export has left nothing beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  EXPECT_FALSE(ExportReport(*s, (folder / "no such folder" / "r.txt").string(), message));
  EXPECT_EQ(message, "cannot write the report '" + (folder / "no such folder" / "r.txt").string() +
                         "': No such file or directory");
  fs::remove_all(folder);
}

// The text is compared in three consecutive slices: the projection with the model, the lines on
// the models and the declination, then the panel's rows. The last slice has no length, so anything
// after the rows fails the test too.
TEST(Report, MapInfoNamesProjectionAndModel) {
  auto s = StartedState({2011, 100});
  const std::string text = MapInfoText(*s);
  const std::string first = Utf8FromWide(s->m_projection->parameterReport()) + "   Magenetic model: DGRF2010\n";
  EXPECT_EQ(text.substr(0, first.size()), first);
  const std::string trust = "Models: World Magnetic Model to 2030\n"
                            "Declination annual change: " + s->text(kDeclinationChangeText) + "\n"
                            "Declination uncertainty: \u00B1 ---\n";
  EXPECT_EQ(text.substr(first.size(), trust.size()), trust);
  // Then the field panel's rows with their annual changes, as the panel shows them.
  std::string rows;
  for (int row = 0; row < kPanelRowCount; ++row) {
    const std::string side = s->text(PanelControl(kPanelSide, row));
    // A row without a side gets no parentheses at all, rather than an empty pair.
    rows += std::string(PanelName(row)) + ": " + s->text(PanelControl(kPanelValue, row)) +
            (side.empty() ? "" : " (" + side + ")") + ", change " + s->text(PanelControl(kPanelChange, row)) + "\n";
  }
  EXPECT_EQ(text.substr(first.size() + trust.size()), rows);
  // The declination with its side in words, as NOAA writes it ("2° 9′ W").
  EXPECT_NE(rows.find(" W), change "), std::string::npos) << rows;
  s->applyEdit(kDateEdit, "1950");
  EXPECT_NE(MapInfoText(*s).find("   Magenetic model: DGRF1950\n"), std::string::npos);
}

// After the ten lines: the declination's annual change, its uncertainty and the compass
// zone with the horizontal intensity; each at most 63 characters, plain ASCII.
TEST(Report, AnnualChangeUncertaintyAndZoneLines) {
  auto s = StartedState({2026, 350});  // 90 W 45 N, WMM2025
  auto lines = ReportLines(*s);
  // Only the leading digits are compared, here the sign and the size of the change, which leaves
  // the last decimals free.
  EXPECT_EQ(lines[10].rfind("Declination Change,   -0.0", 0), 0u) << lines[10];
  // The unit with its leading blank is 13 characters long.
  EXPECT_EQ(lines[10].substr(lines[10].size() - 13), " degrees/year");
  EXPECT_EQ(lines[11], "Declination Uncertainty,   0.40 degrees");
  EXPECT_EQ(lines[12].rfind("Compass Zone, ok, H 1", 0), 0u) << lines[12];

  // This place is close to the north magnetic pole, where the horizontal field is weak. The
  // uncertainty rises from 0.40 to 17.34 degrees and the zone turns from ok to blackout.
  s->applyEdit(kLongitudeDegrees, "150.0");
  s->applyEdit(kLatitudeDegrees, "86.0");
  lines = ReportLines(*s);
  EXPECT_EQ(lines[10].rfind("Declination Change,   -4.3", 0), 0u) << lines[10];
  EXPECT_EQ(lines[11], "Declination Uncertainty,  17.34 degrees");
  EXPECT_EQ(lines[12].rfind("Compass Zone, blackout, H 3", 0), 0u) << lines[12];
  const std::string map = MapInfoText(*s);
  EXPECT_NE(map.find("Blackout zone: compass is unreliable.\nThe horizontal field here is 3"), std::string::npos);

  s->applyEdit(kDateEdit, "1720");  // BGS1700: no secular variation, no error model
  lines = ReportLines(*s);
  EXPECT_EQ(lines[10], "Declination Change, unavailable");
  EXPECT_EQ(lines[11], "Declination Uncertainty, unavailable");
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 63u) << line;
    // The character is taken as unsigned: where char is signed, a byte of 0x80 or more would be
    // negative and pass the comparison.
    for (unsigned char c : line) EXPECT_LT(c, 0x80) << line;
  }
}

}  // namespace
}  // namespace norvane
