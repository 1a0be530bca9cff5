// norvane-cli series: each line is what field writes for its date and place, and the
// command line's mistakes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace norvane::cli {
namespace {

// The first field of LINE (split at SEPARATOR) and the rest after it.
void SplitDate(const std::string& line, char separator, std::string& date, std::string& rest) {
  // Only the first separator splits, so the rest keeps its own blanks or commas: "2030.0 1.5 60"
  // gives "2030.0" and "1.5 60". A line without one is all date; the test for npos is needed
  // because npos + 1 wraps to 0 and would return the whole line as the rest.
  const auto at = line.find(separator);
  date = line.substr(0, at);
  rest = at == std::string::npos ? std::string() : line.substr(at + 1);
}

// One series and the place that field must be given to repeat it. The place and height are kept as
// text, so both commands parse the same characters. A height stands twice, in the options for
// series and in its own member for the records of field; the two must agree, and an empty one
// leaves the column out.
struct AgreementCase {
  std::vector<std::string> options;  // after "series"
  std::string lat, lon, height;
  // The whole steps that fit the span, plus one for the first date: 1600 to 2030 by 0.5 is 860 + 1
  // = 861. Where the last step falls short, the remainder is dropped: 1600 to before 2015 by 3 is
  // 138 + 1 = 139.
  std::size_t dates;  // how many the series has
};

// Every line of the series against field run on the same dates: the date of each line,
// as written, with the place and height, read by field (-r when the series has it) gives
// the rest of the line, bit for bit.
TEST(SeriesCommand, AgreesWithFieldAtEveryDate) {
  const AgreementCase cases[] = {
      // By default up to and including 2030.0, which current, igrf and hr serve.
      {{"--step", "0.5", "-r"}, "35.6892", "51.389", "", 861},
      {{"--models", "hr", "--from", "2024", "--step", "0.01", "-r", "--height", "120"}, "-33.87", "151.21", "120", 601},
      {{"--models", "builtin", "--step", "3"}, "90", "0", "", 139},  // the pole: no declination
      {{"--models", "igrf", "--from", "1890", "--to", "1920", "--step", "0.083333333333", "-r"}, "-64", "136", "", 361},
      {{"--from", "1600.05", "--step", "7.7"}, "51.5", "-0.13", "", 56},
      {{"--from", "2024-07-03", "--step", "0.25", "-r", "--height", "-1"}, "0", "-180", "-1", 22},
      {{"--models", "igrf", "--step", "2.5"}, "-80", "240", "", 173},  // read as -120, as field reads it
      // current before 2015 (IGRF-14 and the historical models), dates apart by less than
      // single precision holds them, and a calendar day's start.
      {{"--from", "1899.5", "--to", "1900.5", "--step", "0.25", "-r"}, "-64", "136", "", 5},
      {{"--from", "2012.5", "--to", "2012.50005", "--step", "0.00001"}, "60", "-45", "", 6},
      {{"--from", "2014-12-31", "--to", "2015.01", "--step", "0.001", "-r"}, "12", "-170", "", 13},
      {{"--from", "2030", "--models", "igrf", "-r"}, "89.9999", "10", "", 1},
      {{"--step", "1.5", "--csv", "-r"}, "-45.5", "170.25", "", 287},
  };
  for (const AgreementCase& c : cases) {
    // The place is given latitude first here and in the records below, and -w is not handed on to
    // field, so a case with -w would not compare like with like.
    std::vector<std::string> args = {"series", "--place", c.lat, c.lon};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun series = RunCommand(args);
    ASSERT_EQ(series.status, 0) << series.err;
    ASSERT_TRUE(series.err.empty()) << series.err;
    std::vector<std::string> lines = Lines(series.out);
    const bool csv = std::find(c.options.begin(), c.options.end(), "--csv") != c.options.end();
    const bool rates = std::find(c.options.begin(), c.options.end(), "-r") != c.options.end();
    // Field gets only the options that choose its models, columns or format. The dates and the
    // height reach it through the records instead.
    std::vector<std::string> fieldArgs = {"field"};
    if (rates) fieldArgs.push_back("-r");
    if (csv) fieldArgs.push_back("--csv");
    // Testing i + 1 keeps the value after "--models" within the vector, and does not wrap for an
    // empty list of options as size() - 1 would.
    for (std::size_t i = 0; i + 1 < c.options.size(); ++i)
      if (c.options[i] == "--models") fieldArgs.insert(fieldArgs.end(), {"--models", c.options[i + 1]});
    std::string records;
    // It serves both ways, to take the lines of series apart and to build the records: field with
    // --csv refuses records that are separated by blanks.
    const char separator = csv ? ',' : ' ';
    std::string seriesHeader;
    if (csv) {
      // Taken off before the count, so that the lines left are one for each date.
      seriesHeader = lines.front();
      lines.erase(lines.begin());
    }
    // The records are made from the dates that series wrote, so the comparison with field alone
    // would not notice a date that is missing or one too many. This count does.
    ASSERT_EQ(lines.size(), c.dates) << c.lat << ' ' << c.lon;
    for (const std::string& line : lines) {
      std::string date, rest;
      SplitDate(line, separator, date, rest);
      // The date goes back as the very text series printed, such as "1600.0 35.6892 51.389" for
      // the first case. If the printed date were rounded from the one computed with, the values of
      // field would differ.
      records += date + separator + c.lat + separator + c.lon;
      if (!c.height.empty()) records += separator + c.height;
      records += '\n';
    }
    const CliRun field = RunCommand(fieldArgs, records);
    // Field reports a refused record on standard output, as an ERROR line, hence the output shown
    // here on failure.
    ASSERT_EQ(field.status, 0) << field.out;
    std::vector<std::string> fieldLines = Lines(field.out);
    if (csv) {
      // The header of series is that of field with the date column in front, just as each of its
      // lines is.
      EXPECT_EQ(seriesHeader, "date," + fieldLines.front());
      fieldLines.erase(fieldLines.begin());
    }
    // Stops the test before the loop below could index past the shorter list.
    ASSERT_EQ(fieldLines.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string date, rest;
      SplitDate(lines[i], separator, date, rest);
      // Compared as text, without a tolerance: a single differing digit, or another model name,
      // fails.
      ASSERT_EQ(rest, fieldLines[i]) << c.lat << ' ' << c.lon << " at " << date;
    }
  }
}

TEST(SeriesCommand, DatesStepAndDecimals) {
  const CliRun r = RunCommand({"series", "--place", "51.5", "-0.13", "--step", "50"});
  ASSERT_EQ(r.status, 0);
  std::vector<std::string> dates, models;
  for (const std::string& line : Lines(r.out)) {
    std::istringstream words(line);
    std::string word, last;
    words >> word;
    dates.push_back(word);
    // The read that fails at the end of the line leaves the word before it in place, so this ends
    // with the last field, the model's name.
    while (words >> last) {}
    models.push_back(last);
  }
  // The next step, 2050, lies past the end of the span at 2030, which leaves nine dates.
  EXPECT_EQ(dates, (std::vector<std::string>{"1600.0", "1650.0", "1700.0", "1750.0", "1800.0", "1850.0", "1900.0",
                                             "1950.0", "2000.0"}));
  // current: the historical models, then IGRF-14's sets before 2015.
  EXPECT_EQ(models, (std::vector<std::string>{"BGS1600", "BGS1650", "BGS1700", "BGS1750", "BGS1800", "BGS1850",
                                              "IGRF1900", "DGRF1950", "DGRF2000"}));
  // With current, before 2015 every line is igrf's; builtin keeps its own sets.
  const CliRun igrf = RunCommand({"series", "--place", "51.5", "-0.13", "--step", "50", "--models", "igrf"});
  // The whole output is compared, values as well as model names.
  EXPECT_EQ(igrf.out, r.out);
  const CliRun builtin = RunCommand({"series", "--place", "51.5", "-0.13", "--step", "50", "--models", "builtin"});
  ASSERT_EQ(Lines(builtin.out).size(), 9u);
  EXPECT_EQ(Lines(builtin.out)[6].substr(Lines(builtin.out)[6].size() - 7), " IGRF00");
  EXPECT_EQ(Lines(builtin.out)[8].substr(Lines(builtin.out)[8].size() - 8), " WMM2000");
  // Dates in double precision: 0.00005 year (26 minutes) apart, the field differs.
  const CliRun near = RunCommand({"series", "--place", "51.5", "-0.13", "--from", "2012.5", "--to", "2012.50005",
                                  "--step", "0.00005", "-p", "6"});
  // The step is as long as the span, so both ends must be written. Single precision near 2012 has
  // steps of about 0.00012, and would round both dates to 2012.5 and give equal values.
  ASSERT_EQ(Lines(near.out).size(), 2u) << near.out;
  std::string nearDate[2], nearRest[2];
  for (int i = 0; i < 2; ++i) SplitDate(Lines(near.out)[i], ' ', nearDate[i], nearRest[i]);
  EXPECT_EQ(nearDate[1], "2012.500050");
  EXPECT_NE(nearRest[0], nearRest[1]);
  // The default series of current ends on 2030.0 itself, with WMM2025.
  const CliRun end = RunCommand({"series", "--place", "51.5", "-0.13", "--from", "2029", "-p", "1"});
  // Without --step the dates are a year apart: 2029.0 and 2030.0.
  ASSERT_EQ(Lines(end.out).size(), 2u) << end.out;
  EXPECT_EQ(Lines(end.out).back().substr(0, 7), "2030.0 ") << end.out;
  EXPECT_EQ(Lines(end.out).back().substr(Lines(end.out).back().size() - 8), " WMM2025") << end.out;
  // -p gives every number its decimals, the date's too; -w reads --place as LON LAT.
  const CliRun p = RunCommand({"series", "--place", "51.5", "-0.13", "--from", "2020", "--to", "2021", "-p", "2"});
  ASSERT_EQ(Lines(p.out).size(), 2u);
  EXPECT_EQ(Lines(p.out).front().substr(0, 8), "2020.00 ") << p.out;
  EXPECT_EQ(Lines(p.out).front().substr(Lines(p.out).front().size() - 8), " WMM2020") << p.out;
  const CliRun w = RunCommand({"series", "-w", "--place", "-0.13", "51.5", "--from", "2020", "--to", "2021", "-p", "2"});
  EXPECT_EQ(w.out, p.out);
  const CliRun after = RunCommand({"series", "--place", "-0.13", "51.5", "--from", "2020", "--to", "2021", "-p", "2", "--lon-first"});
  // The order option counts even after --place, so the two values can be given their meaning only
  // once the options have been read.
  EXPECT_EQ(after.out, p.out);
  // A longitude beyond 180 is read a turn nearer, as field reads it.
  const CliRun turned = RunCommand({"series", "--place", "51.5", "359.87", "--from", "2020", "--to", "2021", "-p", "2"});
  // 359.87 - 360 = -0.13, the longitude of the runs above.
  EXPECT_EQ(turned.out, p.out);
}

TEST(SeriesCommand, MistakesOfTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Several cases sit just past a limit: 2030.0000001 is refused where 2030 is served, while
  // builtin refuses 2015 itself. The place 0 95 is wrong only because -w makes 95 the latitude. A
  // step of 0.001 is above the least step, but 430 years of it make 430001 dates.
  const Case cases[] = {
      {{}, "the place is missing: --place LAT LON"},
      {{"--place", "91", "0"}, "option --place: the latitude must be -90 to 90 degrees"},
      {{"--place", "0", "360.5"}, "option --place: the longitude must be -360 to 360 degrees"},
      {{"-w", "--place", "0", "95"}, "option --place: the latitude must be -90 to 90 degrees"},
      {{"--place", "0"}, "option --place needs two values"},
      {{"--place", "0", "east"}, "option --place: 'east' is not a number"},
      {{"--place", "0", "0", "--height", "600.5"}, "option --height: the height must be -1 to 600 km"},
      {{"--place", "0", "0", "--step", "0"}, "option --step: the step must be a number of years, at least 0.000001"},
      {{"--place", "0", "0", "--step", "-1"}, "option --step: the step must be a number of years, at least 0.000001"},
      {{"--place", "0", "0", "--step", "0.001"},
       "option --step: the step 0.001 gives more than 100000 dates from 1600 to 2030"},
      {{"--place", "0", "0", "--from", "1599.5"},
       "option --from: the date 1599.5 is outside the span of the models: the current models serve 1600 to 2030"},
      {{"--place", "0", "0", "--to", "2030.000001"},
       "option --to: the date 2030.000001 is outside the span of the models: the current models serve 1600 to 2030"},
      {{"--place", "0", "0", "--models", "hr", "--from", "2030.0000001"},
       "option --from: the date 2030.0000001 is outside the span of the models: the hr models serve 1600 to 2030"},
      {{"--place", "0", "0", "--models", "builtin", "--to", "2015"},
       "option --to: the date 2015 is outside the span of the models: the builtin models serve 1600 to before 2015"},
      {{"--place", "0", "0", "--models", "builtin", "--from", "2015-01-01"},
       "option --from: the date 2015 is outside the span of the models: the builtin models serve 1600 to before 2015"},
      {{"--place", "0", "0", "--from", "2000", "--to", "1990"},
       "option --from: the first date 2000 is after the last date 1990"},
      {{"--place", "0", "0", "--from", "2023-02-30"}, "option --from: '2023-02-30' is not a day of the calendar"},
      {{"--place", "0", "0", "--models", "wmm"}, "option --models: 'wmm' is none of builtin, current, igrf, hr"},
      {{"--place", "0", "0", "--input-file", "x"}, "option --input-file: series reads no records"},
      {{"--place", "0", "0", "--plot", "chart.gif"}, "option --plot: the file must end in .png or .svg"},
      {{"--place", "0", "0", "--plot", "c.png", "--element", "x"},
       "option --element: 'x' is none of declination, inclination, horizontal, total"},
      {{"--place", "0", "0", "--element", "total"}, "option --element: only with --plot"},
      {{"--place", "0", "0", "--size", "800", "600"}, "option --size: only with --plot"},
      {{"--place", "0", "0", "--mark", "2000"}, "option --mark: only with --plot"},
      {{"--place", "0", "0", "--plot", "c.png", "--size", "100", "600"},
       "option --size: width and height must be 200 to 4096 pixels"},
      {{"--place", "0", "0", "--plot", "c.png", "-r"}, "option -r: --plot writes the picture only"},
      {{"--place", "0", "0", "--plot", "c.svg", "--csv"}, "option --csv: --plot writes the picture only"},
      {{"--place", "0", "0", "--plot", "c.svg", "--from", "1900", "--to", "1950", "--mark", "1960"},
       "option --mark: the date must lie within the series, 1900 to 1950"},
      {{"--place", "0", "0", "--bogus"}, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"series"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun r = RunCommand(args);
    EXPECT_EQ(r.status, 2) << c.message;
    // A mistake must be found before the first line is written, so that no part of a series
    // reaches standard output.
    EXPECT_TRUE(r.out.empty()) << c.message;
    const std::vector<std::string> err = Lines(r.err);
    // Only the first line of the message is held to the text. The replacement for an empty list
    // avoids front() on an empty vector and makes the failure readable.
    EXPECT_EQ(err.empty() ? std::string("(nothing on standard error)") : err.front(),
              std::string("norvane-cli series: ") + c.message);
  }
}

}  // namespace
}  // namespace norvane::cli
