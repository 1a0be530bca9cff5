// norvane-cli dialog: the dialog's logic driven by a script of events.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "control_ids.h"

namespace norvane::cli {
namespace {

std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    columns.push_back(line.substr(start, tab - start));
  columns.push_back(line.substr(start));
  return columns;
}

TEST(DialogCommand, StartUpAndEvents) {
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100", "--models", "builtin"},
                                "# a comment, then a blank line\n"
                                "\n"
                                "edit 1010 30\n"
                                "spin 1004 -1\n"
                                "edit 1001 2020\n"
                                "edit 1026 0\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  const auto start = Columns(lines[0]);
  ASSERT_EQ(start.size(), 18u);
  EXPECT_EQ(start[0], "2011.27");
  EXPECT_EQ(start[3], " -90");
  EXPECT_EQ(start[4], " 0.000");
  EXPECT_EQ(start[5], "  45");
  EXPECT_EQ(start[11], " 16");
  EXPECT_EQ(start[12], "  90.00000\u00B0 W");
  EXPECT_EQ(start[13], "  45.00000\u00B0 N");
  // The declination's annual change (WMM2010's secular variation) and uncertainty (none
  // published for it), and no compass warning.
  EXPECT_EQ(start[14], "-0\u00B0 6\u2032/yr");
  EXPECT_EQ(start[15], "\u00B1 ---");
  EXPECT_EQ(start[16], "");
  EXPECT_EQ(start[17], "  0.000");  // the elevation, km
  EXPECT_EQ(Columns(lines[1])[12], "  90.50000\u00B0 W");   // minutes 30 at -90 00'
  EXPECT_EQ(Columns(lines[2])[12], "  89.50000\u00B0 W");   // up arrow of the degrees
  EXPECT_EQ(Columns(lines[3])[0], "2014.99");               // typed 2020
  EXPECT_EQ(Columns(lines[4])[11], " -1");                  // typed zone 0
  EXPECT_EQ(Columns(lines[4])[5].substr(0, 2), " -");       // the latitude went south
}

// A new user with a clock in December 2026 starts on the clock's date with today's
// declination (the current models); the built-in models start at 2014.99. The clock may
// be given as a calendar date.
TEST(DialogCommand, FreshUserStartsOnTheClocksDate) {
  const CliRun today = RunCommand({"dialog", "--clock", "2026", "350"}, "");
  EXPECT_EQ(today.status, 0) << today.err;
  const auto start = Columns(Lines(today.out)[0]);
  EXPECT_EQ(start[0], "2026.96");
  EXPECT_NE(start[1], "  ---");
  EXPECT_EQ(start[14].substr(start[14].size() - 3), "/yr");
  EXPECT_NE(start[15], "\u00B1 ---");  // WMM2025 has an error model
  EXPECT_EQ(RunCommand({"dialog", "--clock", "2026-12-17"}, "").out, today.out);
  EXPECT_EQ(Columns(Lines(RunCommand({"dialog", "--clock", "2026", "350", "--models", "builtin"}, "").out)[0])[0],
            "2014.99");
  const CliRun bad = RunCommand({"dialog", "--clock", "2026-02-29"}, "");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("'2026-02-29' is not a day of the calendar"), std::string::npos) << bad.err;
  // Options, Models as an event: the built-in models bring the date to 2014.99, IGRF-14
  // gives its model; a name of no catalogue changes nothing.
  const CliRun models = RunCommand({"dialog", "--clock", "2026", "350"},
                                   "models builtin\nmodels igrf\nmapinfo\nmodels all\n");
  EXPECT_EQ(models.status, 1);
  const auto lines = Lines(models.out);
  EXPECT_EQ(Columns(lines[1])[0], "2014.99");
  EXPECT_EQ(Columns(lines[2])[0], "2014.99");
  EXPECT_NE(models.out.find("   Magenetic model: DGRF2010\nModels: IGRF-14 1900-2030\n"), std::string::npos);
  EXPECT_EQ(lines.back(), "ERROR: models needs builtin, current, igrf or hr, not 'all'");
  // Near the north magnetic pole the warning is the state line's last column.
  const CliRun pole = RunCommand({"dialog", "--clock", "2026-12-17", "--place", "150", "86"}, "");
  EXPECT_EQ(Columns(Lines(pole.out)[0])[16], "Blackout zone: compass is unreliable");
}

TEST(DialogCommand, ReportAndMapInfo) {
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100", "--place", "-90.5", "-30"},
                                "report\nmapinfo\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_GE(lines.size(), 1u + 10u + 1u) << run.out;
  EXPECT_EQ(Columns(lines[0])[5], " -30");
  EXPECT_EQ(Columns(lines[0])[6], " 0.000");
  EXPECT_EQ(lines[1], "Vanemark Calculator, 99 day of 2011");
  EXPECT_EQ(lines[3], "Elevation,     0.00 km");
  EXPECT_EQ(lines[4], "Longtitude,  90.50000 degrees West");
  EXPECT_EQ(lines[5], "Latitude,  30.00000 degrees South");
  EXPECT_EQ(lines[6], "Earth Datum, North American 1927");
  EXPECT_EQ(lines[9], "UTM Zone,  -15");
  EXPECT_EQ(lines[10], "UTM Convergence, " + Columns(lines[0])[2]);
  EXPECT_EQ(lines[11].rfind("Declination Change, ", 0), 0u);
  EXPECT_EQ(lines[12], "Declination Uncertainty, unavailable");
  EXPECT_EQ(lines[13].rfind("Compass Zone, ok, H ", 0), 0u);
  // After the report's 22 lines, Map Info: its first line ends with the model's name, its
  // last eight are the field panel's rows.
  ASSERT_EQ(lines.size(), 1u + 22u + 13u + 3u + 8u) << run.out;
  EXPECT_EQ(lines[14], "Magnetic Model, DGRF2010");
  EXPECT_EQ(lines[15].rfind("Declination D, ", 0), 0u) << lines[15];
  EXPECT_NE(lines[lines.size() - 12].find("   Magenetic model: DGRF2010"), std::string::npos);
  EXPECT_EQ(lines[lines.size() - 9], "Declination uncertainty: \u00B1 ---");
  EXPECT_EQ(lines[lines.size() - 8].rfind("Declination D: ", 0), 0u);
  EXPECT_EQ(lines.back().rfind("Grid magnetic angle: ", 0), 0u);
}

TEST(DialogCommand, BadEventsReportAndChangeNothing) {
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100"},
                                "jump\nspin 1001 -1\nspin 1004\nedit 1005 3\ndatum 24\ndatum\ntoday now\nedit 1001\n");
  EXPECT_EQ(run.status, 1);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 9u) << run.out;
  for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(lines[i].rfind("ERROR: ", 0), 0u) << lines[i];
  // An empty typed date is no date: refused, the date stays.
  EXPECT_EQ(Columns(lines[8])[0], "2011.27");
}

TEST(DialogCommand, DatumChangeSetsTheElevation) {
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100", "--datum", "13"}, "datum 23\nreport\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u + 22u);
  EXPECT_EQ(lines[7], "Earth Datum, WGS 1984");
  EXPECT_EQ(lines[4].rfind("Elevation, ", 0), 0u);
  EXPECT_NE(lines[4], "Elevation,     0.00 km");  // the shift's height difference
}

TEST(DialogCommand, MinutesThatRoundTo60ShowTheNextDegree) {
  // The shift from North American 1927 onto WGS 1984 moves 90 W 45 N a few metres:
  // the latitude lands a hair below 45 N, whose minutes print as 60.000.
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100"}, "datum 23\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << run.out;
  const auto shifted = Columns(lines[1]);
  EXPECT_EQ(shifted[5], "  45");
  EXPECT_EQ(shifted[6], " 0.000");
  EXPECT_EQ(shifted[13], "  45.00000\u00B0 N");
}

TEST(DialogCommand, EventLinesEndAtLfCrOrCrLf) {
  const std::string script = "edit 1010 30\n# note\n\nspin 1004 -1\nreport\nedit 1001 2012.5\n";
  const CliRun reference = RunCommand({"dialog", "--clock", "2011", "100"}, script);
  ASSERT_EQ(reference.status, 0) << reference.err;
  ASSERT_EQ(Lines(reference.out).size(), 1u + 2u + 22u + 1u) << reference.out;
  const std::string inputs[] = {
      "edit 1010 30\r\n# note\r\n\r\nspin 1004 -1\r\nreport\r\nedit 1001 2012.5\r\n",
      "edit 1010 30\r# note\r\rspin 1004 -1\rreport\redit 1001 2012.5\r",  // CR alone
      "edit 1010 30\r# note\r\n\nspin 1004 -1\rreport\nedit 1001 2012.5",    // mixed, no last end
  };
  for (const std::string& input : inputs) {
    const CliRun run = RunCommand({"dialog", "--clock", "2011", "100"}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, reference.out) << input;
  }
  // The same from a file.
  const std::string path = ::testing::TempDir() + "norvane_dialog_events_cr.txt";
  std::ofstream(path, std::ios::binary) << inputs[1];
  const CliRun fromFile = RunCommand({"dialog", "--clock", "2011", "100", "--input-file", path});
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, reference.out);
  std::remove(path.c_str());
}

TEST(DialogCommand, UnreadableInputFileWritesNothingAndGivesTheReason) {
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"/nonexistent/events.txt",
       "norvane-cli dialog: cannot open the input file '/nonexistent/events.txt': No such file or directory\n"},
      {".", "norvane-cli dialog: cannot read the input file '.': Is a directory\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCommand({"dialog", "--clock", "2011", "100", "--input-file", c.file}, "today\n");
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_EQ(run.out, "") << c.file;  // not even the start-up line
    EXPECT_EQ(run.err, c.message);
  }
}

TEST(DialogCommand, SettingsFileRoundTrip) {
  const std::string path = ::testing::TempDir() + "norvane_dialog_command.ini";
  std::remove(path.c_str());
  CliRun run = RunCommand({"dialog", "--clock", "2011", "100", "--settings", path},
                          "edit 1003 0.5\nedit 1007 12.995\ndone\n");
  EXPECT_EQ(run.status, 0) << run.err;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[3.0.0.0]\nLon=0\nLonMin=30\nLat=12\nLatMin=60\n"), std::string::npos) << text.str();
  run = RunCommand({"dialog", "--clock", "2011", "100", "--settings", path}, "");
  const auto start = Columns(Lines(run.out).at(0));
  EXPECT_EQ(start[12], "   0.50000\u00B0 E");  // 0 30' E on its own side
  EXPECT_EQ(start[13], "  13.00000\u00B0 N");  // whole minutes: 12 59.7' is 13 00'
  std::remove(path.c_str());
}

// A new user at 90 W 45 N, on the western edge of zone 16, leaves every edit as it
// shows: by Tab (leave) or by typing the text shown back, three times round. Nothing
// moves: every state line is the start-up line.
TEST(DialogCommand, TabThroughEveryEditChangesNothing) {
  std::string leaves, typedBack;
  for (int round = 0; round < 3; ++round)
    for (const char* id : {"1001", "1003", "1007", "1010", "1012", "1014", "1016", "1022", "1024", "1026", "1043"})
      leaves += std::string("leave ") + id + "\n";
  const CliRun tab = RunCommand({"dialog", "--clock", "2011", "100"}, leaves);
  EXPECT_EQ(tab.status, 0) << tab.out;
  const auto lines = Lines(tab.out);
  ASSERT_EQ(lines.size(), 34u);
  for (const std::string& line : lines) EXPECT_EQ(line, lines[0]);

  // The texts as shown, typed back: the grid edits of the start-up line.
  const CliRun typed = RunCommand({"dialog", "--clock", "2011", "100"},
                                  "edit 1014  263\nedit 1016 4987\nedit 1022 546\nedit 1024 112\n"
                                  "edit 1001 2011.27\nedit 1003  -90\nedit 1026  16 \n");
  EXPECT_EQ(typed.status, 0);
  const auto typedLines = Lines(typed.out);
  ASSERT_EQ(typedLines.size(), 8u);
  for (const std::string& line : typedLines) EXPECT_EQ(line, lines[0]);
  EXPECT_EQ(Columns(typedLines.back())[11], " 16");
  EXPECT_EQ(Columns(typedLines.back())[12], "  90.00000\u00B0 W");
}

TEST(DialogCommand, RefusedTextsChangeNothing) {
  std::string script;
  for (const char* id : {"1001", "1026", "1014", "1016", "1010", "1012", "1043"})
    for (const char* text : {"", "abc", "-", "."}) script += std::string("edit ") + id + " " + text + "\n";
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100", "--place", "-87.25", "45.5"}, script);
  EXPECT_EQ(run.status, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 29u);
  for (const std::string& line : lines) EXPECT_EQ(line, lines[0]);
}

// Events after a line longer than 1 MiB are not read.
TEST(DialogCommand, ALineLongerThanOneMebibyteEndsTheEvents) {
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100"},
                                "spin 1004 -1\nedit 1001 " + std::string(1 << 20, '1') + "\nspin 1004 -1\n");
  EXPECT_EQ(run.status, 1);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], std::string("ERROR: ") + kLineTooLong);
}

// A settings file that is not a regular file is not read and not replaced; one that
// cannot be written gives the reason, and the file stays as it was.
TEST(DialogCommand, SettingsThatCannotBeReadOrWritten) {
  const CliRun device = RunCommand({"dialog", "--clock", "2011", "100", "--settings", "/dev/null"}, "done\n");
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.err, "norvane-cli dialog: the settings file '/dev/null' is not a regular file; the defaults are used\n");
  EXPECT_EQ(Lines(device.out).at(1),
            "ERROR: the settings file '/dev/null' is not a regular file: it was not read and is not replaced");
  EXPECT_EQ(Columns(Lines(device.out).at(0))[12], "  90.00000\u00B0 W");

  const std::string nowhere = ::testing::TempDir() + "norvane_no_such_folder-" + std::to_string(getpid()) + "/settings.ini";
  const CliRun missing = RunCommand({"dialog", "--clock", "2011", "100", "--settings", nowhere}, "done\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "");
  EXPECT_EQ(Lines(missing.out).at(1),
            "ERROR: cannot write the settings file '" + nowhere + "': No such file or directory");
}

TEST(DialogCommand, Options) {
  EXPECT_EQ(RunCommand({"dialog", "--models", "newest"}).status, 2);
  EXPECT_EQ(RunCommand({"dialog", "--datum", "24"}).status, 2);
  EXPECT_EQ(RunCommand({"dialog", "--clock", "2011", "366"}).status, 2);
  EXPECT_EQ(RunCommand({"dialog", "--place", "181", "0"}).status, 2);
  EXPECT_EQ(RunCommand({"dialog", "--settings", "x.ini", "--datum", "3"}).status, 2);
  // Events are no records of places: the options of records are refused.
  for (const char* option : {"-w", "--lon-first", "--csv"}) {
    const CliRun r = RunCommand({"dialog", option}, "today\n");
    EXPECT_EQ(r.status, 2) << option;
    EXPECT_EQ(r.out, "") << option;
  }
  const CliRun late = RunCommand({"dialog", "--clock", "2026", "350", "--models", "builtin"}, "today\n");
  EXPECT_EQ(Columns(Lines(late.out).at(1))[0], "2014.99");
  const CliRun help = RunCommand({"dialog", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("\n  --input-file F "), std::string::npos) << help.out;
}

// The number a panel text starts with, NaN for the panel's dash; a sign or "± " before it
// is read as the number's.
double PanelNumber(const std::string& text) {
  if (text == "\u2014") return NAN;
  std::size_t start = text.find_first_of("+-0123456789");
  return start == std::string::npos ? NAN : std::strtod(text.c_str() + start, nullptr);
}

std::vector<double> Numbers(const std::string& line) {
  std::vector<double> numbers;
  std::istringstream in(line);
  for (std::string word; in >> word;) numbers.push_back(word == "nan" ? NAN : std::strtod(word.c_str(), nullptr));
  return numbers;
}

// Within half the panel's last digit (and a hair for the two programs' own rounding);
// a dash where field writes nan.
void ExpectShown(const std::string& shown, double exact, double halfDigit, const std::string& what) {
  if (std::isnan(exact)) {
    EXPECT_EQ(shown, "\u2014") << what;
    return;
  }
  EXPECT_NEAR(PanelNumber(shown), exact, halfDigit * 1.001) << what << ": " << shown;
}

// The field panel (event panel) at places, dates and elevations of every catalogue agrees
// with norvane-cli field -r -u there: each row's value, annual change (the angles' in
// arc-minutes a year) and uncertainty, to the panel's rounding; and the grid magnetic angle
// is the declination less the UTM convergence that norvane-cli utm gives on the same datum.
TEST(DialogCommand, PanelAgreesWithFieldAndUtm) {
  const struct {
    const char* models;
    const char* date;
    double lat, lon, height;
  } cases[] = {
      {"current", "2027.3", -33.87, 151.21, 0.0},  {"current", "2026.5", 64.13, -21.9, 1.2},
      {"hr", "2028.75", 47.37, 8.54, 0.45},        {"current", "2019.4", -77.85, 166.67, 3.1},
      {"igrf", "1987.2", 19.43, -99.13, 2.24},     {"builtin", "1750.5", 51.48, -0.001, 0.0},
      {"current", "2029.9", 78.2, 15.6, 600.0},    {"igrf", "2024.9", -0.05, 31.6, -0.9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.models << ' ' << c.date << ' ' << c.lat << ' ' << c.lon << ' ' << c.height);
    const CliRun dialog = RunCommand({"dialog", "--clock", "2026", "100", "--datum", "23", "--models", c.models,
                                      "--place", std::to_string(c.lon), std::to_string(c.lat), "--elevation",
                                      std::to_string(c.height)},
                                     std::string("edit 1001 ") + c.date + "\npanel\n");
    ASSERT_EQ(dialog.status, 0) << dialog.out;
    const auto lines = Lines(dialog.out);
    ASSERT_EQ(lines.size(), 2u + 8u) << dialog.out;
    const std::string record = std::string(c.date) + " " + std::to_string(c.lat) + " " + std::to_string(c.lon) + " " +
                               std::to_string(c.height) + "\n";
    const CliRun field = RunCommand({"field", "-r", "-u", "--models", c.models}, record);
    ASSERT_EQ(field.status, 0) << field.out;
    const std::vector<double> f = Numbers(field.out);
    ASSERT_EQ(f.size(), 23u) << field.out;  // 21 numbers, the zone and the model read as 0
    const CliRun utm = RunCommand({"utm"}, std::to_string(c.lat) + " " + std::to_string(c.lon) + "\n");
    const double convergence = Numbers(utm.out).at(3);

    const char* codes[] = {"D", "I", "H", "X", "Y", "Z", "F", "GMA"};
    for (int row = 0; row < 8; ++row) {
      const auto columns = Columns(lines[2 + row]);
      ASSERT_EQ(columns.size(), 4u) << lines[2 + row];
      EXPECT_EQ(columns[0], codes[row]);
      const bool angle = row < 2 || row == 7;
      const int element = row == 7 ? 0 : row;  // the grid magnetic angle moves as the declination
      const double value = row == 7 ? f[0] - convergence : f[element];
      ExpectShown(columns[1], value, angle ? 0.005 : 0.05, std::string(codes[row]) + " value");
      ExpectShown(columns[2], angle ? f[7 + element] * 60 : f[7 + element], 0.05, std::string(codes[row]) + " change");
      ExpectShown(columns[3], f[14 + element], angle ? 0.005 : 0.5, std::string(codes[row]) + " uncertainty");
    }
  }
}

// --elevation sets the height at start (the state line's last column, the report's third
// line); one the models refuse, or given beside --settings, is a mistake of the command
// line. The legend and hover events.
TEST(DialogCommand, ElevationLegendAndHover) {
  const CliRun run = RunCommand({"dialog", "--clock", "2026", "100", "--elevation", "12.5"},
                                "report\nspin 1044 -1\nedit 1043 700\nhover 205 205\nhover 3 3\nskin 5\n"
                                "hover 205 205\nlegend\nlegend now\npanel 1\n");
  EXPECT_EQ(run.status, 1);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 22u + 9u) << run.out;
  EXPECT_EQ(Columns(lines[0])[17], " 12.500");
  EXPECT_EQ(lines[3], "Elevation,    12.50 km");
  EXPECT_EQ(Columns(lines[23])[17], " 12.600");
  EXPECT_EQ(Columns(lines[24])[17], " 12.600");  // 700 km refused
  EXPECT_EQ(lines[25], "45.00\u00B0 N  90.00\u00B0 W");
  EXPECT_EQ(lines[26], "");
  EXPECT_EQ(lines[28].rfind("45.00\u00B0 N  90.00\u00B0 W   F ", 0), 0u) << lines[28];
  EXPECT_EQ(lines[29], lines[27]);  // the legend switched: the fields stay
  EXPECT_EQ(lines[30], "ERROR: legend takes no argument");
  EXPECT_EQ(lines[31], "ERROR: panel takes no argument");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dialog", "--elevation", "600.5"}, {"dialog", "--elevation", "-1.5"},
        {"dialog", "--elevation", "high"}, {"dialog", "--settings", "x.ini", "--elevation", "1"}}) {
    const CliRun bad = RunCommand(args);
    EXPECT_EQ(bad.status, 2) << args.back();
    EXPECT_EQ(bad.out, "");
  }
}

// The help names every column of a state line, by its number and its control's id, in
// the order the line holds them: the fourteen controls, then the declination's annual
// change, its uncertainty, the compass zone's warning and the elevation.
TEST(DialogCommand, HelpListsTheColumnsOfAStateLine) {
  const CliRun help = RunCommand({"dialog", "--help"});
  const CliRun start = RunCommand({"dialog", "--clock", "2011", "100"}, "");
  ASSERT_EQ(Columns(Lines(start.out).at(0)).size(), std::size(kStateLineControls));
  EXPECT_NE(help.out.find("the texts of " + std::to_string(std::size(kStateLineControls)) + " controls"),
            std::string::npos);
  std::size_t at = 0;
  for (std::size_t i = 0; i < std::size(kStateLineControls); ++i) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "\n  %2zu  %d  ", i + 1, kStateLineControls[i]);
    const std::size_t found = help.out.find(entry, at);
    EXPECT_NE(found, std::string::npos) << entry;
    if (found != std::string::npos) at = found;
  }
  for (const char* name : {"annual change of the declination", "uncertainty of the declination", "compass zone",
                           "elevation, km"})
    EXPECT_NE(help.out.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace norvane::cli
