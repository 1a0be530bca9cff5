// The reader of World Magnetic Model coefficient files (cof_file.h): the published files
// give the very values compiled from them, and every kind of broken file is refused
// with a message naming the file, the line and what is wrong.
#include "cof_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "coefficient_sets.h"

namespace norvane {
namespace {

const std::string kDataDir = NORVANE_FIELD_DATA_DIR;
const std::string kHighResolutionFile = NORVANE_FIELD_WMMHR_FILE;

// Whether A and B hold the same values, bit for bit.
bool SameBits(std::span<const double> a, std::span<const double> b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// The published files against the compiled-in sets (tools/generate_field_sets.py copies
// their digits into C++ literals): the reader gives the nearest double to each decimal
// text, as the compiler does.
TEST(CofFile, ThePublishedFilesGiveTheCompiledInValues) {
  const CofModel wmm = ReadCofFile(kDataDir + "/WMM2025.COF");
  EXPECT_EQ(wmm.name, "WMM-2025");
  EXPECT_EQ(wmm.epoch, 2025.0);
  EXPECT_EQ(wmm.releaseDate, "11/13/2024");
  EXPECT_EQ(wmm.degree, 12);
  EXPECT_TRUE(SameBits(wmm.main, coefficient_sets::kWmm2025Main));
  EXPECT_TRUE(SameBits(wmm.secular, coefficient_sets::kWmm2025Secular));

  const CofModel hr = ReadCofFile(kHighResolutionFile);
  EXPECT_EQ(hr.name, "WMMHR-2025");
  EXPECT_EQ(hr.degree, 133);
  EXPECT_TRUE(SameBits(hr.main, coefficient_sets::kWmmhr2025Main));
  // The compiled-in secular variation stops at degree 15, where the file's turns 0.
  ASSERT_EQ(hr.secular.size(), hr.main.size());
  const std::span<const double> secular(hr.secular);
  EXPECT_TRUE(SameBits(secular.first(std::size(coefficient_sets::kWmmhr2025Secular)),
                       coefficient_sets::kWmmhr2025Secular));
  for (std::size_t i = std::size(coefficient_sets::kWmmhr2025Secular); i < secular.size(); ++i)
    ASSERT_EQ(secular[i], 0.0) << i;
}

// A file of degree 2 in the published layout, with HEADER as its first line, the
// terms TERMS and the END lines after them.
std::string DegreeTwo(const std::string& header = "2030.0 WMM-2030 12/10/2029",
                      const std::string& end = "999999999999999999999999999999999999999999999999\n") {
  return header + "\n"
         "  1  0  -29000.5       0.0       12.0        0.0\n"
         "  1  1   -1400.8    4500.4        9.7      -21.5\n"
         "  2  0   -2500.0       0.0      -11.6        0.0\n"
         "  2  1    2900.1   -3000.2       -5.2      -27.7\n"
         "  2  2    1680.0    -750.9       -8.0      -12.1\n" +
         end;
}

TEST(CofFile, ReadsTheLayoutsAFileMayHave) {
  const CofModel plain = ParseCofText(DegreeTwo(), "m.cof");
  EXPECT_EQ(plain.name, "WMM-2030");
  EXPECT_EQ(plain.epoch, 2030.0);
  EXPECT_EQ(plain.degree, 2);
  EXPECT_EQ(plain.main, (std::vector<double>{-29000.5, -1400.8, 4500.4, -2500.0, 2900.1, -3000.2, 1680.0, -750.9}));
  EXPECT_EQ(plain.secular, (std::vector<double>{12.0, 9.7, -21.5, -11.6, -5.2, -27.7, -8.0, -12.1}));
  // CR LF and CR line ends, tabs, a sign, blank lines and a second end line after the end.
  std::string crlf = DegreeTwo("  2030.0\tWMM-2030\t12/10/2029  ", "9999\r\n99999999\r\n\r\n");
  for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) {
    if (at > 0 && crlf[at - 1] == '\r') continue;
    crlf.insert(at, "\r");
  }
  EXPECT_EQ(ParseCofText(crlf, "m.cof").main, plain.main);
  std::string cr = DegreeTwo();
  for (char& c : cr)
    if (c == '\n') c = '\r';
  EXPECT_EQ(ParseCofText(cr, "m.cof").secular, plain.secular);
  std::string signs = DegreeTwo();
  signs.replace(signs.find("1680.0"), 6, "+1.68e3");
  EXPECT_EQ(ParseCofText(signs, "m.cof").main, plain.main);
}

// Each broken file, and the message that names the file, the line and the fault.
TEST(CofFile, BrokenFilesAreRefusedWithTheirLineAndReason) {
  const std::string good = DegreeTwo();
  // GOOD with its text FROM (first occurrence) replaced by TO.
  const auto with = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    return text;
  };
  const std::string term22 = "  2  2    1680.0    -750.9       -8.0      -12.1\n";
  const std::string nines = "999999999999999999999999999999999999999999999999\n";
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"", "m.cof:1: missing header: expected 'EPOCH NAME MM/DD/YYYY' (the epoch, the model's name and its "
           "release date), found an empty file"},
      {with("2030.0 WMM-2030 12/10/2029\n", ""),
       "m.cof:1: missing header: expected 'EPOCH NAME MM/DD/YYYY' (the epoch, the model's name and its release "
       "date), found '  1  0  -29000.5       0.0       12.0        0.0'"},
      {with("2030.0 WMM-2030 12/10/2029", "2030.0 WMM-2030"),
       "m.cof:1: missing header: expected 'EPOCH NAME MM/DD/YYYY' (the epoch, the model's name and its release "
       "date), found '2030.0 WMM-2030'"},
      {with("12/10/2029", "2029-12-10"),
       "m.cof:1: missing header: expected 'EPOCH NAME MM/DD/YYYY' (the epoch, the model's name and its release "
       "date), found '2030.0 WMM-2030 2029-12-10'"},
      {with("12/10/2029", "02/30/2029"),
       "m.cof:1: missing header: expected 'EPOCH NAME MM/DD/YYYY' (the epoch, the model's name and its release "
       "date), found '2030.0 WMM-2030 02/30/2029'"},
      {with("2030.0 WMM", "nan WMM"), "m.cof:1: the epoch 'nan' is not a finite number"},
      {with("2030.0 WMM", "1850.0 WMM"), "m.cof:1: the epoch '1850.0' is outside the years 1900 to 2100"},
      {with("2030.0 WMM", "2030.1 WMM"),
       "m.cof:1: the epoch '2030.1' is not a whole year or a binary fraction of one (such as 2027.5 or 2027.25)"},
      {with("WMM-2030", "WMM-2030-with-a-name-far-too-long-for-it"),
       "m.cof:1: the model's name 'WMM-2030-with-a-name-far-too-long-for-it' is longer than 32 characters"},
      {with("WMM-2030", "WMM\x01""2030"),
       "m.cof:1: the model's name 'WMM\\x012030' holds a character that is not printable ASCII"},
      {with("  2  1    2900.1   -3000.2       -5.2      -27.7", "  2  1    2900.1   -3000.2       -5.2"),
       "m.cof:5: the line does not parse: expected the six fields 'n m g h gdot hdot', found '  2  1    2900.1   "
       "-3000.2       -5.2'"},
      {with("2900.1", "29OO.1"),
       "m.cof:5: the line does not parse: expected the six fields 'n m g h gdot hdot', found '  2  1    29OO.1   "
       "-3000.2       -5.2      -27.7'"},
      {with("  2  1 ", "  2.0  1 "),
       "m.cof:5: the line does not parse: expected the six fields 'n m g h gdot hdot', found '  2.0  1    2900.1   "
       "-3000.2       -5.2      -27.7'"},
      {with(term22, term22 + "\n"),
       "m.cof:7: the line does not parse: expected the six fields 'n m g h gdot hdot', found ''"},
      {with("2900.1", "nan"), "m.cof:5: g(2,1) is not a finite number: 'nan'"},
      {with("-3000.2", "-inf"), "m.cof:5: h(2,1) is not a finite number: '-inf'"},
      {with("-27.7", "1e999"), "m.cof:5: hdot(2,1) is not a finite number: '1e999'"},
      {with("  2  1 ", "  2  2 "), "m.cof:5: degree and order 2 2 are out of order: expected 2 1"},
      {with(term22, term22 + "  2  2    1.0    2.0       3.0      4.0\n"),
       "m.cof:7: degree and order 2 2 are out of order: expected 3 0"},
      {with("  2  0 ", "  3  0 "), "m.cof:4: degree and order 3 0 are out of order: expected 2 0"},
      {with("  2  1 ", "  2  3 "),
       "m.cof:5: degree and order 2 3 are out of range: expected 1 <= n <= 133 and 0 <= m <= n"},
      {with("  1  0 ", "  0  0 "),
       "m.cof:2: degree and order 0 0 are out of range: expected 1 <= n <= 133 and 0 <= m <= n"},
      {with("  2  1 ", "  134  1 "), "m.cof:5: degree 134 is out of range: the highest degree read is 133"},
      {with("-2500.0       0.0      -11.6        0.0", "-2500.0       0.5      -11.6        0.0"),
       "m.cof:4: h(2,0) and hdot(2,0) must be 0 where the order is 0, found '0.5' and '0.0'"},
      {with(term22, ""),
       "m.cof:6: missing terms: the end line comes where 2 2 was expected, and degree 2 is incomplete"},
      {"2030.0 WMM-2030 12/10/2029\n" + nines, "m.cof:2: missing terms: no term comes before the end line"},
      {with(nines, ""), "m.cof:6: no end line: the file ends without the line of nines after its last term"},
      // Three nines are no end line.
      {with(nines, "999\n"),
       "m.cof:7: the line does not parse: expected the six fields 'n m g h gdot hdot', found '999'"},
      {good + "\n  3  0  1.0 0.0 0.0 0.0\n", "m.cof:9: text after the end line: '  3  0  1.0 0.0 0.0 0.0'"},
  };
  for (const Case& c : cases) {
    try {
      ParseCofText(c.text, "m.cof");
      ADD_FAILURE() << "taken: " << c.message;
    } catch (const CofFileError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Files that are not read at all: missing, a folder, a device, a pipe, too large.
TEST(CofFile, FilesThatAreNotReadSayWhy) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("norvane-cof-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string large = (folder / "large.cof").string();
  {
    // One byte more than the bound, in lines that would parse.
    std::ofstream out(large, std::ios::binary);
    out << DegreeTwo();
    out << std::string(kLargestCofFile + 1 - DegreeTwo().size(), '\n');
  }
  const std::string pipe = (folder / "pipe.cof").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string missing = (folder / "missing.cof").string();
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {missing, missing + ": cannot be opened: No such file or directory"},
      {folder.string(), folder.string() + ": is not a regular file"},
      {"/dev/zero", "/dev/zero: is not a regular file"},
      {pipe, pipe + ": is not a regular file"},
      {large, large + ": is larger than 1 MiB"},
  };
  for (const Case& c : cases) {
    try {
      ReadCofFile(c.path);
      ADD_FAILURE() << "read: " << c.path;
    } catch (const CofFileError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The bound itself is read.
  std::filesystem::resize_file(large, kLargestCofFile);
  EXPECT_EQ(ReadCofFile(large).degree, 2);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace norvane
