// norvane-cli dialog: the globe view's events (zoom, skin, graticule and the mouse)
// and the state lines they write.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace norvane::cli {
namespace {

std::vector<std::vector<std::string>> StateLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> columns;
    std::istringstream fields(line);
    for (std::string column; std::getline(fields, column, '\t');) columns.push_back(column);
    lines.push_back(columns);
  }
  return lines;
}

constexpr int kLongitudeReadout = 12, kLatitudeReadout = 13;

TEST(DialogGlobeEvents, CommandsAndClickOnTheCentreLeaveTheFields) {
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100"},
                                "zoom 100\nskin 4\ngraticule\npress 205 205\nrelease 205 205\nzoom 0\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = StateLines(run.out);
  ASSERT_EQ(lines.size(), 7u) << run.out;
  for (const auto& line : lines) EXPECT_EQ(line, lines[0]);
}

TEST(DialogGlobeEvents, DragTurnsTheGlobeAndTheReleaseShowsThePlace) {
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100"},
                                "press 205 205\nmove 195 205\nmove 185 205\nrelease 185 205\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = StateLines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  // While dragging the fields still show the place before the drag.
  EXPECT_EQ(lines[2], lines[0]);
  EXPECT_EQ(lines[3], lines[0]);
  // Dragging the globe 20 px west turns the place east of 90 W.
  EXPECT_EQ(lines[0][kLongitudeReadout], "  90.00000\u00B0 W");
  const double west = std::atof(lines[4][kLongitudeReadout].c_str());
  EXPECT_LT(west, 90.0);
  EXPECT_GT(west, 75.0);
  EXPECT_NE(lines[4][kLongitudeReadout].find("W"), std::string::npos);
}

TEST(DialogGlobeEvents, DragDownOverTheNorthPoleShowsTheFarSide) {
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100", "--place", "-90", "89"},
                                "press 205 205\nmove 205 210\nrelease 205 210\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = StateLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[3][kLongitudeReadout], "  90.00000\u00B0 E");
  const double north = std::atof(lines[3][kLatitudeReadout].c_str());
  EXPECT_GT(north, 88.0);
  EXPECT_LT(north, 90.0);
}

TEST(DialogGlobeEvents, ClickMakesThePointThePlace) {
  // 153 px radius at zoom 1: a click 100 px north of the centre of a globe on the
  // equator lands at asin(100 / 153) = 40.81318 deg N (Python math).
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100", "--place", "10", "0"},
                                "press 205 105\nrelease 205 105\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = StateLines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2][kLatitudeReadout], "  40.81318\u00B0 N");
  EXPECT_EQ(lines[2][kLongitudeReadout], "  10.00000\u00B0 E");
}

// The mouse at the ends of int, in every order: off the view, nothing changes (and the
// sanitizer build sees no overflow).
TEST(DialogGlobeEvents, MouseAtTheEndsOfIntChangesNothing) {
  std::string script;
  for (const char* x : {"-2147483648", "2147483647", "0"})
    for (const char* y : {"-2147483648", "2147483647"})
      for (const char* event : {"press", "move", "release"}) script += std::string(event) + " " + x + " " + y + "\n";
  script += "press 205 205\nmove -2147483648 2147483647\nrelease 2147483647 -2147483648\n";
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100"}, script);
  EXPECT_EQ(run.status, 0) << run.out;
  const auto lines = StateLines(run.out);
  ASSERT_EQ(lines.size(), 22u) << run.out;
  for (const auto& line : lines) EXPECT_EQ(line, lines[0]);
}

TEST(DialogGlobeEvents, BadEvents) {
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100"},
                                "zoom 101\nzoom\nskin 0\nskin 6\npress 1\nmove a b\nrelease\ngraticule on\n");
  EXPECT_EQ(run.status, 1);
  const auto lines = StateLines(run.out);
  ASSERT_EQ(lines.size(), 9u) << run.out;
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i][0].rfind("ERROR: ", 0), 0u) << lines[i][0];
}

TEST(DialogGlobeEvents, KeysTurnZoomAndEnterCommits) {
  // Right twice and Up from 90 W 45 N: 80 W 50 N once Enter commits it; + zooms to
  // trackbar position 10 (scale 1.5, radius 229), where Left turns 5 x 153 / 229 degrees
  // back west; - zooms out again, and Left then turns 5 degrees.
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100"},
                                "key Right\nkey Right\nkey Up\nkey Enter\nkey +\nkey Left\nkey Enter\n"
                                "key -\nkey Left\nkey Enter\nkey Enter\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = StateLines(run.out);
  ASSERT_EQ(lines.size(), 12u) << run.out;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(lines[i], lines[0]) << i;  // the fields wait for Enter
  EXPECT_EQ(lines[4][kLongitudeReadout], "  80.00000\u00B0 W");
  EXPECT_EQ(lines[4][kLatitudeReadout], "  50.00000\u00B0 N");
  EXPECT_EQ(lines[5], lines[4]);
  EXPECT_EQ(lines[6], lines[4]);
  EXPECT_EQ(lines[7][kLongitudeReadout], "  83.34061\u00B0 W");  // 80 + 5 x 153 / 229
  EXPECT_EQ(lines[10][kLongitudeReadout], "  88.34061\u00B0 W");
  EXPECT_EQ(lines[11], lines[10]);  // Enter with no turn changes nothing
}

TEST(DialogGlobeEvents, KeysOverThePoleAndTheFocusLeavingTheView) {
  // Up from 88 N turns over the pole to 87 N on the far meridian.
  const CliRun pole = RunCommand({"dialog", "--clock", "2011", "100", "--place", "-90", "88"},
                                 "key Up\nkey Enter\n");
  EXPECT_EQ(pole.status, 0) << pole.err;
  const auto over = StateLines(pole.out);
  ASSERT_EQ(over.size(), 3u);
  EXPECT_EQ(over[2][kLatitudeReadout], "  87.00000\u00B0 N");
  EXPECT_EQ(over[2][kLongitudeReadout], "  90.00000\u00B0 E");

  // A turn still waiting is committed before an edit takes the focus: the edit then
  // changes the minutes of the turned place's latitude.
  const CliRun leave = RunCommand({"dialog", "--clock", "2011", "100"}, "key Down\nedit 1012 30\n");
  EXPECT_EQ(leave.status, 0) << leave.err;
  const auto lines = StateLines(leave.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], lines[0]);
  EXPECT_EQ(lines[2][kLatitudeReadout], "  40.50000\u00B0 N");
  EXPECT_EQ(lines[2][kLongitudeReadout], "  90.00000\u00B0 W");

  // An event that fails changes nothing, not even the waiting turn.
  const CliRun refused = RunCommand({"dialog", "--clock", "2011", "100"}, "key Left\ndatum 24\nkey Enter\n");
  EXPECT_EQ(refused.status, 1);
  const auto after = StateLines(refused.out);
  ASSERT_EQ(after.size(), 4u);
  EXPECT_EQ(after[2][0].rfind("ERROR: ", 0), 0u);
  EXPECT_EQ(after[3][kLongitudeReadout], "  95.00000\u00B0 W");
}

// An event that writes 'ERROR: ' changes nothing, a turn the keys made included: it
// stays waiting (the fields show the place before it until Enter commits it), as
// without the event. So too a 'done' whose settings file cannot be written. A 'done'
// that writes commits the turn, as the focus leaves the view.
TEST(DialogGlobeEvents, EventsThatFailLeaveTheTurnWaiting) {
  const std::string nowhere = ::testing::TempDir() + "norvane_no_such_folder/settings.ini";
  const CliRun without = RunCommand({"dialog", "--clock", "2011", "100", "--settings", nowhere},
                                    "key Left\nskin 1\nkey Enter\n");
  const auto expected = StateLines(without.out);
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_EQ(expected[2], expected[0]);  // the fields wait for the commit
  EXPECT_EQ(expected[3][kLongitudeReadout], "  95.00000\u00B0 W");
  for (const char* failing : {"done", "done now", "datum 24", "zoom 101", "edit 1005 3", "leave 1", "spin 1004 9999",
                              "models all", "skin 6", "key PageUp", "press 1", "today x"}) {
    const CliRun run = RunCommand({"dialog", "--clock", "2011", "100", "--settings", nowhere},
                                  std::string("key Left\n") + failing + "\nskin 1\nkey Enter\n");
    EXPECT_EQ(run.status, 1) << failing;
    const auto lines = StateLines(run.out);
    ASSERT_EQ(lines.size(), 5u) << failing << ": " << run.out;
    EXPECT_EQ(lines[2][0].rfind("ERROR: ", 0), 0u) << failing;
    EXPECT_EQ(lines[3], expected[2]) << failing;
    EXPECT_EQ(lines[4], expected[3]) << failing;
  }

  const std::string path = ::testing::TempDir() + "norvane_dialog_done_commits.ini";
  std::remove(path.c_str());
  const CliRun saved = RunCommand({"dialog", "--clock", "2011", "100", "--settings", path}, "key Left\ndone\n");
  EXPECT_EQ(saved.status, 0) << saved.out;
  const auto after = StateLines(saved.out);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[2][kLongitudeReadout], "  95.00000\u00B0 W");
  const CliRun again = RunCommand({"dialog", "--clock", "2011", "100", "--settings", path}, "");
  EXPECT_EQ(StateLines(again.out).at(0)[kLongitudeReadout], "  95.00000\u00B0 W");
  std::remove(path.c_str());
}

TEST(DialogGlobeEvents, BadKeys) {
  const CliRun run = RunCommand({"dialog", "--clock", "2011", "100"}, "key\nkey left\nkey PageUp\nkey + \nkey Enter x\n");
  EXPECT_EQ(run.status, 1);
  const auto lines = StateLines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i][0].rfind("ERROR: ", 0), 0u) << lines[i][0];
}

}  // namespace
}  // namespace norvane::cli
