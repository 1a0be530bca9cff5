// norvane-cli dialog: the globe view's events (zoom, skin, graticule and the mouse)
// and the state lines they write.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace norvane::cli
