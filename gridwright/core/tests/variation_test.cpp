#include "VariationFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "Angles.h"
#include "Errors.h"

namespace gridwright {
namespace {

namespace fs = std::filesystem;

// A data line from its four field texts, each padded to its 16 columns.
std::string Row(const std::string& lat, const std::string& lon, const std::string& dec,
                const std::string& inc) {
  auto pad = [](std::string s) {
    s.resize(16, ' ');
    return s;
  };
  return pad(lat) + pad(lon) + pad(dec) + inc;
}

const std::string kHeader = "header 1\nheader 2\nheader 3\n";

// A 2 x 2 grid around (10.5, 20.5), then an extra node east of it in the upper band.
std::string SmallTable(const std::string& eol = "\n") {
  return "h1" + eol + "h2" + eol + "h3" + eol +                       //
         Row("   10 00 00", "   20 00 00", "  1d 10.0m", "  40d 1.0m") + eol +  //
         Row("   10 00 00", "   21 00 00", "  1d 20.0m", "  40d 2.0m") + eol +  //
         Row("   11 00 00", "   20 00 00", "  1d 30.0m", "  41d 1.0m") + eol +  //
         Row("   11 00 00", "   21 00 00", "  1d 40.0m", "  41d 2.0m") + eol +  //
         Row("   11 00 00", "   22 00 00", "  1d 50.0m", "  41d 3.0m");
}

// TEXT as a field of a data line holds it: padded with blanks to 15 characters.
std::string Padded(std::string text) {
  text.resize(15, ' ');
  return text;
}

std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const ECalcError& e) {
    return e.what();
  }
  return "";
}

TEST(ParseDmsTextTest, Texts) {
  struct Case {
    const char* text;
    double degrees;
  };
  const Case cases[] = {
      {"   35 33 45     ", 35 + 33.0 / 60 + 45.0 / 3600},
      {"      3d 42.3m ", 3.705},
      {"  -3d 42.3m", -3 + 42.3 / 60},  // each part keeps its own sign
      {"  53d 32.3m    ", 53 + 32.3 / 60},
      {"1234567 ", 123456},                  // a number keeps 6 characters
      {"10 20 30 40 ", 10 + 20.0 / 60 + 30.0 / 3600},  // a fourth number is ignored
      {"   35 33 45    9", 35 + 33.0 / 60 + 45.0 / 3600},  // column 16 is never read
      {"  12345678901234", 0},               // no separator within 15 characters
      {"   51 26 15", 51 + 26.0 / 60 + 15.0 / 3600},  // short: as if padded with blanks
      {"", 0},
      {"dmdm   ", 0},
      {"1e2d", 100},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ParseDmsText(c.text), c.degrees) << c.text;
  EXPECT_EQ(MessageOf([] { ParseDmsText("   35 3x 45"); }), "'3x' is not a valid floating point value");
  EXPECT_EQ(MessageOf([] { ParseDmsText("  3D 42.3M"); }), "'3D' is not a valid floating point value");
  EXPECT_THROW(ParseDmsText("99e307"), EOverflow);  // beyond the doubles
}

TEST(DeclinationTextsTest, WholeSecondsCutTowardZero) {
  struct Case {
    const char* text;
    const char* ed1;
    const char* ed2;
    const char* ed3;
  };
  const Case cases[] = {
      {"      3d 42.0m ", "3", "42", "0"},
      {"      3d 42.3m ", "3", "42", "18"},  // not 17 through binary rounding
      {"      1d 0.3m", "1", "0", "18"},
      {"      3d 43.8m ", "3", "43", "48"},
      {"     -3d 42.3m", "-2", "-17", "-42"},  // -3 + 42.3/60 = -2.295
      {"     -0d -12.5m", "0", "-12", "-30"},
      {"      0d 0.01m", "0", "0", "0"},       // 0.6" cut to 0
      {"   2d 59 59.9", "2", "59", "59"},      // cut, not rounded up
      {"   -179d -59.9m", "-179", "-59", "-54"},
  };
  for (const Case& c : cases) {
    TVariationCell cell;
    cell.pmilmad = c.text;
    const TDeclinationTexts t = DeclinationTexts(cell);
    EXPECT_EQ(t.Degrees + " " + t.Minutes + " " + t.Seconds, std::string(c.ed1) + " " + c.ed2 + " " + c.ed3)
        << c.text;
  }
}

TEST(VariationRowsTest, LinesFieldsAndEnds) {
  // CR LF and LF, a last line without its end, a short line, a blank line.
  const std::string text = kHeader + Row("  1 2 3", "  4 5 6", "  1d 1.0m", "  2d 2.0m") +
                           "\r\n" + std::string("   7 8 9").append(8, ' ') + "10 11\n" + "     \r\n" +
                           Row("  12 0 0", "  13 0 0", "  -1d 5m", "  60d 0.5m  trailing junk");
  const auto rows = ReadVariationRows(text);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Lat, "  1 2 3        ");  // 15 of the 16 columns
  EXPECT_EQ(rows[0].Inclination, "  2d 2.0m");  // no CR
  EXPECT_EQ(rows[1].Lon, "10 11");
  EXPECT_EQ(rows[1].Declination, "");
  EXPECT_EQ(rows[2].Inclination, "  60d 0.5m  tra");

  // A Ctrl-Z ends the file, even within a line; fewer than three lines hold no row.
  EXPECT_EQ(ReadVariationRows(kHeader + "  1 0 0\x1A" + "  2 0 0\n").size(), 1u);
  EXPECT_EQ(ReadVariationRows(kHeader + "\x1A  1 0 0\n").size(), 0u);
  EXPECT_EQ(ReadVariationRows("  1 0 0\n  2 0 0\n").size(), 0u);
  EXPECT_EQ(ReadVariationRows("").size(), 0u);
}

// The fixture holds a 7' 30" grid around the Azimuth window's default point i.
class VariationFixtureTest : public ::testing::Test {
 protected:
  double latI = DmsToDegrees("35", "40", "37.0000");
  double lonI = DmsToDegrees("51", "22", "49.0000");
};

TEST_F(VariationFixtureTest, DefaultPointTakesItsCell) {
  const TVariationCell c = LookupVariationFile(VARIATION_FIXTURE, latI, lonI);
  EXPECT_EQ(c.pmin, "   35 33 45    ");
  EXPECT_EQ(c.pmax, "   35 41 15    ");
  EXPECT_EQ(c.pmilmi, "   51 18 45    ");
  EXPECT_EQ(c.pmilma, "   51 26 15    ");
  EXPECT_EQ(c.pmalmi, "   51 18 45    ");
  EXPECT_EQ(c.pmalma, "   51 26 15    ");
  EXPECT_EQ(c.pmilmid, "      3d 42.3m ");
  EXPECT_EQ(c.pmilmad, "      3d 42.0m ");
  EXPECT_EQ(c.pmalmid, "      3d 44.1m ");
  EXPECT_EQ(c.pmalmad, "      3d 43.8m ");
  EXPECT_EQ(c.pmilmii, "  53d 32.3m");
  EXPECT_EQ(c.pmilmai, "  53d 32.6m");
  EXPECT_EQ(c.pmalmii, "  53d 41.5m");
  EXPECT_EQ(c.pmalmai, "  53d 41.9m");
  // e_ij is the declination at (35 33 45, 51 26 15).
  const TDeclinationTexts e = DeclinationTexts(c);
  EXPECT_EQ(e.Degrees + " " + e.Minutes + " " + e.Seconds, "3 42 0");
}

TEST_F(VariationFixtureTest, PointOnANodeIsTheUpperCorner) {
  const TVariationCell c = LookupVariationFile(VARIATION_FIXTURE, DmsToDegrees("35", "41", "15"),
                                               DmsToDegrees("51", "26", "15"));
  EXPECT_EQ(c.pmax, "   35 41 15    ");
  EXPECT_EQ(c.pmin, "   35 33 45    ");
  EXPECT_EQ(c.pmalma, "   51 26 15    ");
  EXPECT_EQ(c.pmalmi, "   51 18 45    ");
}

TEST_F(VariationFixtureTest, ReadsOutDatInTheCurrentDirectory) {
  const fs::path dir = fs::temp_directory_path() / ("gw_variation_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::copy_file(VARIATION_FIXTURE, dir / "out.dat", fs::copy_options::overwrite_existing);
  const fs::path saved = fs::current_path();
  fs::current_path(dir);
  TVariationCell c;
  EXPECT_NO_THROW(c = LookupVariation(latI, lonI));
  fs::current_path(saved);
  fs::remove_all(dir);
  EXPECT_EQ(c.pmilmad, "      3d 42.0m ");
}

TEST(VariationLookupTest, MinusSignDeclination) {
  const std::string table = kHeader + Row("   10 00 00", "   20 00 00", "  -3d 10.0m", "") + "\n" +
                            Row("   10 00 00", "   21 00 00", "  -3d 42.3m", "") + "\n" +
                            Row("   11 00 00", "   20 00 00", "  -3d 30.0m", "") + "\n" +
                            Row("   11 00 00", "   21 00 00", "  -3d 40.0m", "") + "\n";
  const TVariationCell c = LookupVariationIn(table, 10.5, 20.5);
  EXPECT_EQ(c.pmilmad, Padded("  -3d 42.3m"));
  const TDeclinationTexts e = DeclinationTexts(c);
  EXPECT_EQ(e.Degrees + " " + e.Minutes + " " + e.Seconds, "-2 -17 -42");
}

TEST(VariationLookupTest, LineEndsDoNotChangeTheResult) {
  const TVariationCell lf = LookupVariationIn(SmallTable("\n"), 10.5, 20.5);
  const TVariationCell crlf = LookupVariationIn(SmallTable("\r\n"), 10.5, 20.5);
  const TVariationCell z = LookupVariationIn(SmallTable("\r\n") + "\r\n\x1A" + "garbage", 10.5, 20.5);
  for (const TVariationCell* c : {&lf, &crlf, &z}) {
    EXPECT_EQ(c->pmilmad, Padded("  1d 20.0m"));
    EXPECT_EQ(c->pmalmad, Padded("  1d 40.0m"));
    EXPECT_EQ(c->pmilmii, "  40d 1.0m");
  }
}

TEST(VariationLookupTest, PointsOutsideTheTable) {
  const std::string table = SmallTable();
  const struct {
    double lat, lon;
    const char* why;
  } outside[] = {
      {9.5, 20.5, "below the first latitude"},
      {10, 20.5, "on the first latitude: no row below it"},
      {11.5, 20.5, "above the last latitude"},
      {10.5, 21.5, "east of the lower band"},
      {10.5, 22.5, "east of both bands"},
      {10.5, 19.5, "west of the grid"},
      {10.5, 20, "on the first longitude: no node west of it"},
  };
  for (const auto& p : outside)
    EXPECT_EQ(MessageOf([&] { LookupVariationIn(table, p.lat, p.lon); }), kOutsideVariationTable)
        << p.why;
  EXPECT_THROW(LookupVariationIn("", 10.5, 20.5), ERangeError);
  EXPECT_THROW(LookupVariationIn(kHeader, 10.5, 20.5), ERangeError);
  EXPECT_THROW(LookupVariationIn("h1\nh2\n", 10.5, 20.5), ERangeError);
  // Inside the grid the same table answers.
  EXPECT_EQ(LookupVariationIn(table, 10.5, 20.5).pmilmad, Padded("  1d 20.0m"));
}

TEST(VariationLookupTest, TextsThatAreNotNumbersStopTheSearch) {
  // Pass 1 reads the latitude and longitude of every row up to the cell.
  std::string table = kHeader + Row("   10 00 00", "   2o 00 00", "  1d", "") + "\n" + SmallTable();
  EXPECT_EQ(MessageOf([&] { LookupVariationIn(table, 10.5, 20.5); }),
            "'2o' is not a valid floating point value");
  // The declination of the chosen node is read by the " Magnetic" rule.
  TVariationCell cell;
  cell.pmilmad = "  3d 4x.0m";
  EXPECT_EQ(MessageOf([&] { DeclinationTexts(cell); }), "'4x.0' is not a valid floating point value");
}

TEST(VariationLookupTest, ATableOutOfOrderIsRefusedNamingTheLine) {
  const std::string a = Row("   10 00 00", "   20 00 00", "  1d 10.0m", "");
  const std::string b = Row("   10 00 00", "   21 00 00", "  1d 20.0m", "");
  const std::string c = Row("   11 00 00", "   20 00 00", "  1d 30.0m", "");
  const std::string d = Row("   11 00 00", "   21 00 00", "  1d 40.0m", "");
  const std::string e = Row("   11 00 00", "   22 00 00", "  1d 50.0m", "");
  const struct {
    std::string table;
    std::size_t line;
  } cases[] = {
      {kHeader + a + "\n" + b + "\n" + c + "\n" + e + "\n" + d + "\n", 8},  // two nodes of a band swapped
      {kHeader + b + "\n" + a + "\n" + c + "\n" + d + "\n", 5},             // the swap before the cell
      {kHeader + c + "\n" + d + "\n" + a + "\n" + b + "\n", 6},             // the bands swapped
      {kHeader + e + "\n" + d + "\n" + c + "\n" + b + "\n" + a + "\n", 5},  // reversed
      {kHeader + a + "\n" + a + "\n" + c + "\n" + d + "\n", 5},             // a node twice
      {kHeader + a + "\r\n\r\n" + b + "\r\n" + d + "\r\n" + c + "\r\n", 8},  // blank lines count
  };
  for (const auto& k : cases) {
    EXPECT_EQ(MessageOf([&] { LookupVariationIn(k.table, 10.5, 20.5); }),
              "The magnetic variation table is not sorted at line " + std::to_string(k.line))
        << k.table;
    EXPECT_THROW(TVariationTable{k.table}, ERangeError);
  }
  // In order, the same nodes answer; equal latitudes in a row are a band.
  EXPECT_EQ(LookupVariationIn(kHeader + a + "\n" + b + "\n" + c + "\n" + d + "\n" + e + "\n", 10.5, 20.5).pmilmad,
            Padded("  1d 20.0m"));
}

TEST(VariationLookupTest, ATableIsSearchedInMemoryAsOften) {
  const TVariationTable table(SmallTable());
  EXPECT_EQ(table.Rows().size(), 5u);
  EXPECT_EQ(table.Rows()[0].Line, 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table.Find(10.5, 20.5).pmilmad, Padded("  1d 20.0m"));
  EXPECT_THROW(table.Find(9, 20.5), ERangeError);
}

TEST(VariationLookupTest, ALookupCostsFarLessThanReadingTheTable) {
  // 240,000 nodes 1' apart; 200 lookups in memory against one reading of the text.
  std::string text = kHeader;
  char line[80];
  for (int i = 0; i < 400; ++i)
    for (int j = 0; j < 600; ++j) {
      std::snprintf(line, sizeof line, "%5d %2d 00     %5d %2d 00     %5dd %2d.0m\n", 30 + i / 60, i % 60,
                    50 + j / 60, j % 60, 3, (i + j) % 60);
      text += line;
    }
  std::clock_t start = std::clock();
  const TVariationTable table(text);
  const std::clock_t reading = std::clock() - start;
  start = std::clock();
  double sum = 0;
  for (int k = 0; k < 200; ++k)
    sum += ParseDmsText(table.Find(30 + (1 + k % 390) / 60.0 + 0.001, 50 + (1 + k) / 60.0 + 0.001).pmilmad);
  const std::clock_t lookups = std::clock() - start;
  EXPECT_GT(sum, 0);
  EXPECT_LT(lookups, reading / 10 + 1);  // binary searches: each costs microseconds
}

TEST(VariationFileTest, FileErrors) {
  const fs::path dir = fs::temp_directory_path() / ("gw_variation_err_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Reading the whole file fails in the same way as a lookup in it.
  const auto failure = [](const std::string& path) {
    std::string lookup = "no error", whole = "no error";
    try {
      LookupVariationFile(path, 10.5, 20.5);
    } catch (const EInOutError& e) {
      lookup = std::to_string(e.Code) + " " + e.what();
    }
    try {
      ReadVariationFile(path);
    } catch (const EInOutError& e) {
      whole = std::to_string(e.Code) + " " + e.what();
    }
    return lookup == whole ? lookup : lookup + " / " + whole;
  };
  EXPECT_EQ(failure((dir / "missing.dat").string()), "2 File not found");
  EXPECT_EQ(failure(dir.string()), "5 File access denied");  // a folder
  EXPECT_EQ(failure(""), "3 Invalid filename");
  EXPECT_EQ(failure(std::string(5000, 'x')), "3 Invalid filename");  // name too long
  {
    std::ofstream(dir / "plain.dat") << "x";
  }
  EXPECT_EQ(failure((dir / "plain.dat" / "out.dat").string()), "3 Invalid filename");
  if (::geteuid() != 0) {  // root reads whatever the permissions say
    std::ofstream(dir / "locked.dat") << SmallTable();
    fs::permissions(dir / "locked.dat", fs::perms::none);
    EXPECT_EQ(failure((dir / "locked.dat").string()), "5 File access denied");
  }
  // A file larger than the memory of the machine is refused before it is read. The
  // file is sparse: it takes no room on the disk.
  {
    const fs::path huge = dir / "huge.dat";
    std::ofstream(huge) << "x";
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGESIZE);
    std::error_code ec;
    fs::resize_file(huge, static_cast<std::uintmax_t>(pages) * static_cast<std::uintmax_t>(pageSize), ec);
    if (!ec) {
      EXPECT_EQ(failure(huge.string()), "8 The magnetic variation table is too large for memory");
    }
  }
  fs::remove_all(dir);
}

TEST(VariationFileTest, MessagesByCode) {
  EXPECT_EQ(InOutErrorMessage(2), "File not found");
  EXPECT_EQ(InOutErrorMessage(3), "Invalid filename");
  EXPECT_EQ(InOutErrorMessage(4), "Too many open files");
  EXPECT_EQ(InOutErrorMessage(5), "File access denied");
  EXPECT_EQ(InOutErrorMessage(100), "Read beyond end of file");
  EXPECT_EQ(InOutErrorMessage(101), "Disk full");
  EXPECT_EQ(InOutErrorMessage(106), "Invalid numeric input");
  EXPECT_EQ(InOutErrorMessage(30), "I/O error 30");
  EXPECT_EQ(InOutErrorCode(ENOENT), 2);
  EXPECT_EQ(InOutErrorCode(EMFILE), 4);
  EXPECT_EQ(InOutErrorCode(ENFILE), 4);
  EXPECT_EQ(InOutErrorCode(EACCES), 5);
  EXPECT_EQ(InOutErrorCode(EIO), 30);
}

// Where out.dat was looked for, and the command that makes one: the 3-degree square
// around the point (held within the globe), the date held within norvane-cli's, the path
// quoted for the shell when it must be.
TEST(VariationFileTest, MissingFileAdvice) {
  const std::string intro = " not found. A table of magnetic variation around point i can be made there with "
                            "norvane-cli grid, for instance:\n\nnorvane-cli grid --lat ";
  const std::string outro = "\n\n(norvane-cli(1) describes the command.)";
  struct Case {
    std::string directory;
    double lat, lon;
    int year;
    std::string squareAndDate, path;
  } const cases[] = {
      {"/home/me/work", 35.676944, 51.380278, 2026, "34 37 --lon 50 53 --date 2026", "/home/me/work/out.dat"},
      {"/data/", -33.45, -70.66, 2011, "-35 -32 --lon -72 -69 --date 2011", "/data/out.dat"},
      {"/", 89.9, 179.5, 2031, "87 90 --lon 177 180 --date 2029", "/out.dat"},
      {"/x", -90, -180, 1500, "-90 -87 --lon -180 -177 --date 1600", "/x/out.dat"},
      {"/x", 1e300, -1e300, 2020, "87 90 --lon -180 -177 --date 2020", "/x/out.dat"},
      {"/my maps", 0.5, -0.5, 2020, "-1 2 --lon -2 1 --date 2020", "'/my maps/out.dat'"},
      {"/it's", 0, 0, 2020, "-1 2 --lon -1 2 --date 2020", "'/it'\\''s/out.dat'"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MissingVariationFileAdvice(c.directory, c.lat, c.lon, c.year),
              "out.dat in " + c.directory + intro + c.squareAndDate + " -o " + c.path + outro)
        << c.directory << " " << c.lat << " " << c.lon;
}

}  // namespace
}  // namespace gridwright
