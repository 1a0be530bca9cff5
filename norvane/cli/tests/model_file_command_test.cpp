// --cof FILE: the commands with a model read from a World Magnetic Model coefficient
// file. The published WMM2025 and WMMHR2025 files (tests/data, README there) give
// exactly what --models current and --models hr give, byte for byte, the model column
// too (the model labelled by the file's name without its hyphen); -v, Map Info and the
// grid's table name the file and the name as written; the catalogue serves the other
// dates; every broken file is refused with exit status 2 and its own message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "test_folder.h"

namespace norvane::cli {
namespace {

const std::string kWmm2025File = std::string(NORVANE_CLI_TEST_DATA) + "/WMM2025.COF";
const std::string kWmmhr2025File = NORVANE_CLI_TEST_WMMHR_COF;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// LINE without its last field (the model's name), and that field.
std::pair<std::string, std::string> SplitModel(const std::string& line, char separator = ' ') {
  const std::size_t last = line.rfind(separator);
  return {line.substr(0, last), line.substr(last + 1)};
}

// Records at dates of the file's five years, its ends included, at places over the
// globe (the poles, a longitude read as its negative, the heights' limits).
std::string Records(const std::vector<const char*>& dates) {
  static const char* const kPlaces[] = {"90 0",     "89.99999 45 0.5", "35.69 51.39", "0 0 -1",  "-33.87 151.21 2.5",
                                        "-64 136 100", "-90 0 600",       "51.5 -0.13",  "10 240", "-0.0001 179.9999"};
  std::string records;
  for (const char* date : dates)
    for (const char* place : kPlaces) records += std::string(date) + ' ' + place + '\n';
  return records;
}

// field --cof FILE against field --models CATALOGUE on RECORDS with OPTIONS: the same
// output, byte for byte, every line from the model labelled LABEL; -v says that the
// file's model, named NAME in it, served every record, and the catalogue's model the
// others.
void ExpectTheCataloguesOutput(const std::string& file, const char* catalogue, const std::string& name,
                               const std::string& label, const std::vector<std::string>& options,
                               const std::string& records) {
  SCOPED_TRACE(file + " " + testing::PrintToString(options));
  std::vector<std::string> fromFile = {"field", "-v", "--cof", file};
  std::vector<std::string> fromCatalogue = {"field", "-v", "--models", catalogue};
  fromFile.insert(fromFile.end(), options.begin(), options.end());
  fromCatalogue.insert(fromCatalogue.end(), options.begin(), options.end());
  const CliRun read = RunCommand(fromFile, records);
  const CliRun built = RunCommand(fromCatalogue, records);
  ASSERT_EQ(read.status, 0) << read.err << read.out;
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(read.out, built.out);
  // Every record has its line, named by the model.
  const bool csv = std::find(options.begin(), options.end(), "--csv") != options.end();
  const std::vector<std::string> lines = Lines(read.out);
  ASSERT_EQ(lines.size(), Lines(records).size());
  for (std::size_t i = csv ? 1 : 0; i < lines.size(); ++i)
    EXPECT_EQ(SplitModel(lines[i], csv ? ',' : ' ').second, label) << lines[i];
  const std::string model = "model " + label + ", epoch 2025.0, valid from 2025.0 to 2030.0";
  EXPECT_EQ(built.err, model + "\n");
  EXPECT_EQ(read.err, model + ", from the file " + file + ": " + name + ", released 11/13/2024\n");
}

TEST(FieldWithAModelFile, ThePublishedFilesGiveTheCataloguesOutputExactly) {
  const std::string records = Records({"2025.0", "2025.5", "2026-03-01", "2027.123456", "2029.99", "2030.0"});
  ExpectTheCataloguesOutput(kWmm2025File, "current", "WMM-2025", "WMM2025", {"-r", "-u"}, records);
  ExpectTheCataloguesOutput(kWmm2025File, "current", "WMM-2025", "WMM2025", {"-p", "17"}, records);
  ExpectTheCataloguesOutput(kWmm2025File, "current", "WMM-2025", "WMM2025", {"--csv", "-r", "-u", "-w"},
                            "date,lon,lat,height\n2026.5,51.39,35.69,0\n2028,-170,-89.5,30\n");
  ExpectTheCataloguesOutput(kWmmhr2025File, "hr", "WMMHR-2025", "WMMHR2025", {"-r", "-u"},
                            Records({"2025.0", "2027.25", "2030.0"}));
  // With -t, the same model moved to each place.
  ExpectTheCataloguesOutput(kWmmhr2025File, "hr", "WMMHR-2025", "WMMHR2025", {"-t", "2028.5", "-r", "-u", "-p", "12"},
                            "46.3 7.1 1.2\n-12 -77 0\n89 -100 250\n");
}

// A later model (the WMM2025 coefficients under the header of a WMM2030) serves 2030.0 to
// 2035.0; the catalogue the dates before, the built-in one not after 2015.
TEST(FieldWithAModelFile, OtherDatesUseTheCatalogue) {
  TestFolder folder;
  const std::string later = folder.Path("WMM2030.COF");
  std::string text = Contents(kWmm2025File);
  text.replace(0, text.find('\n'), "    2030.0            WMM-2030        12/10/2029");
  Write(later, text);
  const CliRun run = RunCommand({"field", "--cof", later, "-v"},
                                "1700 10 10\n2020.5 10 10\n2029.999 10 10\n2030 10 10\n2035 10 10\n2035.001 10 10\n");
  EXPECT_EQ(run.status, 1);
  std::vector<std::string> models;
  for (const std::string& line : Lines(run.out))
    models.push_back(line.rfind("ERROR", 0) == 0 ? line : SplitModel(line).second);
  EXPECT_EQ(models, (std::vector<std::string>{"BGS1700", "WMM2020", "WMM2025", "WMM2030", "WMM2030",
                                              "ERROR: Date out of range, try again."}))
      << run.out;
  EXPECT_NE(run.err.find("model WMM2025, epoch 2025.0, valid from 2025.0 to 2030.0\nmodel WMM2030, epoch 2030.0, "
                         "valid from 2030.0 to 2035.0, from the file " + later + ": WMM-2030, released 12/10/2029\n"),
            std::string::npos)
      << run.err;
  // The WMM2025 coefficients at 2030 + t are WMM2025's at 2025 + t.
  const CliRun moved = RunCommand({"field", "--cof", later, "-r"}, "2032.5 -20 30 5\n");
  const CliRun built = RunCommand({"field", "-r"}, "2027.5 -20 30 5\n");
  EXPECT_EQ(SplitModel(moved.out).first, SplitModel(built.out).first);
  // The built-in models and the file leave 2015 to 2030 to neither.
  const CliRun builtin = RunCommand({"field", "--models", "builtin", "--cof", later}, "2014 0 0\n2020 0 0\n2031 0 0\n");
  const std::vector<std::string> lines = Lines(builtin.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(SplitModel(lines[0]).second, "WMM2010");
  EXPECT_EQ(lines[1], "ERROR: Date out of range, try again.");
  EXPECT_EQ(SplitModel(lines[2]).second, "WMM2030");
}

// Every way a file can fail to be a model, each refused before any record with exit
// status 2 and a message that names the file, the line and the fault.
TEST(FieldWithAModelFile, BrokenFilesAreRefusedWithExitStatus2) {
  TestFolder folder;
  const std::string published = Contents(kWmm2025File);
  // The published file with its text FROM replaced by TO.
  const auto with = [&published](const std::string& from, const std::string& to) {
    std::string text = published;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    return text;
  };
  const std::string end = "999999999999999999999999999999999999999999999999\n";
  struct Case {
    const char* name;
    std::string text;  // the file's; empty: not written
    std::string message;  // after "PATH"
  };
  const Case cases[] = {
      {"header.cof", with("    2025.0            WMM-2025        11/13/2024\n", ""),
       ":1: missing header: expected 'EPOCH NAME MM/DD/YYYY' (the epoch, the model's name and its release date), "
       "found '  1  0  -29351.8       0.0       12.0        0.0'"},
      {"epoch.cof", with("2025.0", "1025.0"), ":1: the epoch '1025.0' is outside the years 1900 to 2100"},
      {"parse.cof", with("    2951.1", "    2951,1"),
       ":5: the line does not parse: expected the six fields 'n m g h gdot hdot', found '  2  1    2951,1   "
       "-3133.6       -5.2      -27.7'"},
      {"order.cof", with("  2  1    2951.1", "  2  2    2951.1"),
       ":5: degree and order 2 2 are out of order: expected 2 1"},
      {"range.cof", with("  2  1    2951.1", "  2 -1    2951.1"),
       ":5: degree and order 2 -1 are out of range: expected 1 <= n <= 133 and 0 <= m <= n"},
      {"finite.cof", with("2951.1", "NaN"), ":5: g(2,1) is not a finite number: 'NaN'"},
      {"missing.cof", with(" 12 12      -0.7       0.2       -0.1       -0.1\n", ""),
       ":91: missing terms: the end line comes where 12 12 was expected, and degree 12 is incomplete"},
      {"noend.cof", with(end + end, ""), ":91: no end line: the file ends without the line of nines after its last term"},
      {"after.cof", published + "13 0 1.0 0.0 0.0 0.0\n", ":94: text after the end line: '13 0 1.0 0.0 0.0 0.0'"},
      {"empty.cof", " ", ":1: missing header: expected 'EPOCH NAME MM/DD/YYYY' (the epoch, the model's name and its "
                         "release date), found ' '"},
      {"large.cof", published + std::string(1024 * 1024, '\n'), ": is larger than 1 MiB"},
      {"absent.cof", "", ": cannot be opened: No such file or directory"},
  };
  for (const Case& c : cases) {
    const std::string path = folder.Path(c.name);
    if (!c.text.empty()) Write(path, c.text);
    const CliRun run = RunCommand({"field", "--cof", path}, "2026 0 0\n");
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, "norvane-cli field: " + path + c.message + "\n");
  }
  // Not a regular file.
  const CliRun folderRun = RunCommand({"field", "--cof", folder.Folder().string()}, "2026 0 0\n");
  EXPECT_EQ(folderRun.status, 2);
  EXPECT_EQ(folderRun.err, "norvane-cli field: " + folder.Folder().string() + ": is not a regular file\n");
  // The option itself.
  struct Usage {
    std::vector<std::string> args;
    std::string message;
  };
  const Usage usages[] = {
      {{"field", "--cof"}, "norvane-cli field: option --cof needs a value"},
      {{"field", "--cof", ""}, "norvane-cli field: option --cof: the file name is empty"},
      {{"field", "--cof", kWmm2025File, "--cof", kWmm2025File}, "norvane-cli field: option --cof: one model file at a time"},
  };
  for (const Usage& u : usages) {
    const CliRun run = RunCommand(u.args, "2026 0 0\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(Lines(run.err).front(), u.message);
  }
}

// grid, series, render and dialog take --cof as field does: the same file model for the
// dates it serves.
TEST(OtherCommandsWithAModelFile, GridAndSeriesGiveFieldsValues) {
  const CliRun fileGrid =
      RunCommand({"grid", "--lat", "-10", "10", "--lon", "20", "40", "--step", "300", "--date", "2026.5", "--format",
                  "xyz", "--cof", kWmmhr2025File, "-r"});
  const CliRun builtGrid = RunCommand(
      {"grid", "--lat", "-10", "10", "--lon", "20", "40", "--step", "300", "--date", "2026.5", "--format", "xyz",
       "--models", "hr", "-r"});
  ASSERT_EQ(fileGrid.status, 0) << fileGrid.err;
  EXPECT_EQ(fileGrid.out, builtGrid.out);
  // The table's header names the model as its file does.
  const CliRun table = RunCommand({"grid", "--lat", "0", "1", "--lon", "0", "1", "--step", "60", "--date", "2026",
                                   "--cof", kWmm2025File});
  EXPECT_EQ(Lines(table.out).front(), "Model WMM-2025 from a coefficient file, magnetic variation");
  EXPECT_EQ(Lines(table.out).back(),
            Lines(RunCommand({"grid", "--lat", "0", "1", "--lon", "0", "1", "--step", "60", "--date", "2026"}).out)
                .back());

  const CliRun series = RunCommand({"series", "--place", "35.69", "51.39", "--from", "2023", "--to", "2030",
                                    "--step", "0.5", "-r", "--cof", kWmm2025File});
  const CliRun builtSeries =
      RunCommand({"series", "--place", "35.69", "51.39", "--from", "2023", "--to", "2030", "--step", "0.5", "-r"});
  ASSERT_EQ(series.status, 0) << series.err;
  EXPECT_EQ(series.out, builtSeries.out);
  const std::vector<std::string> lines = Lines(series.out);
  ASSERT_EQ(lines.size(), 15u);
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(SplitModel(lines[i]).second, i < 4 ? "WMM2020" : "WMM2025") << lines[i];
  // With the built-in models the years between are served by none, and 2026 by the file
  // alone, with field's values.
  const CliRun gap = RunCommand({"series", "--place", "0", "0", "--from", "2014", "--to", "2026", "--step", "4",
                                 "--models", "builtin", "--cof", kWmm2025File});
  EXPECT_EQ(Lines(gap.out).at(1), "2018.0 nan nan nan nan nan nan nan none");
  EXPECT_EQ(Lines(gap.out).at(3), "2026.0 " + Lines(RunCommand({"field"}, "2026 0 0\n").out).front());
  // The message of a date neither serves names the file's model as the file writes it.
  const CliRun refused = RunCommand({"series", "--place", "0", "0", "--from", "2020", "--to", "2026", "--models",
                                     "builtin", "--cof", kWmm2025File});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(Lines(refused.err).front(),
            "norvane-cli series: option --from: the date 2020 is outside the span of the models: the builtin models "
            "and WMM-2025 from a file serve 1600 to before 2015 and 2025 to 2030");
}

TEST(OtherCommandsWithAModelFile, DialogOpensAndClosesAModelFile) {
  TestFolder folder;
  const std::string broken = folder.Path("broken.COF");
  Write(broken, "2025.0 WMM-2025 11/13/2024\n 1 0 -29351.8 0.0 12.0 0.0\n");
  const CliRun run = RunCommand({"dialog", "--clock", "2026-07-01", "--place", "51.39", "35.69"},
                                "openmodel " + kWmm2025File + "\nmapinfo\nopenmodel " + broken +
                                    "\nclosemodel\nclosemodel\nmapinfo\n");
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 4u);
  // The same coefficients: the same state line.
  EXPECT_EQ(lines[1], lines[0]);
  // Map Info labels the model as the catalogue does, and names the file and the model
  // as written in it while the file is open.
  const std::string modelFile =
      "Model file: " + kWmm2025File + ": WMM-2025, released 11/13/2024, for 2025.0 to 2030.0\n";
  const std::size_t fileLine = run.out.find(modelFile);
  EXPECT_NE(fileLine, std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Model file: ", fileLine + 1), std::string::npos) << run.out;  // not once it is closed
  const std::size_t firstModel = run.out.find("Magenetic model: WMM2025\n");
  EXPECT_LT(firstModel, fileLine);
  EXPECT_NE(run.out.find("Magenetic model: WMM2025\n", fileLine), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("ERROR: " + broken + ":2: no end line: the file ends without the line of nines after its "
                         "last term\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("ERROR: closemodel: no model file is open\n"), std::string::npos);

  // --cof at start; a stored file that no longer serves gives one warning and the
  // catalogue.
  const CliRun started = RunCommand({"dialog", "--clock", "2026-07-01", "--cof", kWmm2025File}, "mapinfo\n");
  EXPECT_NE(started.out.find("Magenetic model: WMM2025\n"), std::string::npos);
  EXPECT_NE(started.out.find(modelFile), std::string::npos) << started.out;
  const std::string settings = folder.Path("norvane.ini");
  const std::string copy = folder.Path("WMM.COF");
  Write(copy, Contents(kWmm2025File));
  RunCommand({"dialog", "--clock", "2026-07-01", "--settings", settings, "--cof", copy}, "done\n");
  EXPECT_NE(Contents(settings).find("ModelFile=" + copy + "\n"), std::string::npos) << Contents(settings);
  const CliRun remembered = RunCommand({"dialog", "--clock", "2026-07-01", "--settings", settings}, "mapinfo\n");
  EXPECT_EQ(remembered.err, "");
  EXPECT_NE(remembered.out.find("Magenetic model: WMM2025\n"), std::string::npos);
  EXPECT_NE(remembered.out.find("Model file: " + copy + ": WMM-2025, released 11/13/2024"), std::string::npos)
      << remembered.out;
  Write(copy, "not a model\n");
  const CliRun fallen = RunCommand({"dialog", "--clock", "2026-07-01", "--settings", settings}, "mapinfo\n");
  EXPECT_EQ(fallen.status, 0);
  EXPECT_EQ(fallen.err, "norvane-cli dialog: The model file of the last session cannot be used (" + copy +
                            ":1: missing header: expected 'EPOCH NAME MM/DD/YYYY' (the epoch, the model's name and "
                            "its release date), found 'not a model'); the models of the catalogue are used: World "
                            "Magnetic Model to 2030.\n");
  EXPECT_NE(fallen.out.find("Magenetic model: WMM2025"), std::string::npos);
  EXPECT_EQ(fallen.out.find("Model file: "), std::string::npos);
}

#ifdef NORVANE_CLI_RENDER
TEST(OtherCommandsWithAModelFile, RenderDrawsTheFilesField) {
  TestFolder folder;
  const std::string fromFile = folder.Path("file.png");
  const std::string built = folder.Path("built.png");
  for (const auto& [output, extra] : {std::pair{fromFile, std::vector<std::string>{"--cof", kWmm2025File}},
                                      std::pair{built, std::vector<std::string>{}}}) {
    std::vector<std::string> args = {"render", "-o", output, "--skin", "4", "--date", "2027.5", "--stars", "off",
                                     "--size", "160", "120"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun run = RunCommand(args);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  EXPECT_EQ(Contents(fromFile), Contents(built));
  const CliRun refused =
      RunCommand({"render", "-o", fromFile, "--models", "builtin", "--cof", kWmm2025File, "--date", "2020"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(Lines(refused.err).front(),
            "norvane-cli render: option --date: the date must be within the models' span (1600 to before 2015 and "
            "2025 to 2030)");
}
#endif

}  // namespace
}  // namespace norvane::cli
