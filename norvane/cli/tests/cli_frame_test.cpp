/*
 * Tests the shared frame of the commands: conversion of wide text, dispatch with help and version,
 * number parsing and the common options. The RunCli tests go through RunCommand and compare exit
 * status, output and error stream; the others call the helpers directly.
 */
#include "cli_frame.h"
#include "records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_test_support.h"

namespace norvane::cli {
namespace {


TEST(Narrow, WideTextAsUtf8) {
  EXPECT_EQ(Narrow(L"WMM2010"), "WMM2010");
  EXPECT_EQ(Narrow(L"Latitude failed to converge"), "Latitude failed to converge");
  EXPECT_EQ(Narrow(L"\u00b0\u2032"), "\xc2\xb0\xe2\x80\xb2");  // degree and prime signs
  // One code point beyond 16 bits, which must become a single four-byte UTF-8 sequence; this needs
  // a wchar_t of 32 bits.
  EXPECT_EQ(Narrow(std::wstring(1, wchar_t(0x1F30D))), "\xf0\x9f\x8c\x8d");
  EXPECT_EQ(Narrow(std::wstring(1, wchar_t(0xD800))), "?");  // a lone surrogate
  // One past U+10FFFF, the last Unicode code point.
  EXPECT_EQ(Narrow(std::wstring(1, wchar_t(0x110000))), "?");
}

TEST(RunCli, VersionPrintsTheProjectVersionInsteadOfACommand) {
  CliRun r = RunCommand({"--version"}, "");
  EXPECT_EQ(r.status, kStatusSuccess);
  EXPECT_EQ(r.out, "norvane-cli " NORVANE_PROJECT_VERSION "\n");
  EXPECT_EQ(r.err, "");
  r = RunCommand({"--help"}, "");
  EXPECT_NE(r.out.find("norvane-cli --help | --version\n"), std::string::npos) << r.out;
  // After a command it is no option of the command's.
  r = RunCommand({"utm", "--version"}, "1 2\n");
  EXPECT_EQ(r.status, kStatusUsage);
  EXPECT_EQ(r.err.rfind("norvane-cli utm: unknown option '--version'\n", 0), 0u) << r.err;
}

TEST(RunCli, HelpIsLookedAtFirst) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* outStart;  // what the output begins with; the error stream when the status is 2
  };
  // Help wins over an unknown option on either side of it, but not over an unknown command. No
  // arguments at all give the general usage text as an error.
  const Case cases[] = {
      {{"utm", "--bogus", "--help"}, 0, "Usage: norvane-cli utm"},
      {{"utm", "-h", "--bogus"}, 0, "Usage: norvane-cli utm"},
      {{"field", "-t", "--help"}, 0, "Usage: norvane-cli field"},
      {{"shift", "--help"}, 0, "Usage: norvane-cli shift"},
      {{"--help"}, 0, "Usage: norvane-cli COMMAND"},
      {{"-h"}, 0, "Usage: norvane-cli COMMAND"},
      {{}, 2, "Usage: norvane-cli COMMAND"},
      {{"utm", "--bogus"}, 2, "norvane-cli utm: unknown option '--bogus'\nTry 'norvane-cli utm --help'.\n"},
      {{"bogus", "--help"}, 2, "norvane-cli: unknown command 'bogus'\nTry 'norvane-cli --help'.\n"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCommand(c.args, "1 2\n");
    EXPECT_EQ(r.status, c.status);
    const std::string& text = c.status == 2 ? r.err : r.out;
    // rfind from position 0 can only match at the very start, so this is a prefix test.
    EXPECT_EQ(text.rfind(c.outStart, 0), 0u) << text;
    if (c.status == 0) {
      EXPECT_NE(r.out.find("Exit status: 0 when"), std::string::npos);
    }
    // The stream not expected to carry the text must stay empty.
    EXPECT_EQ(c.status == 2 ? r.out : r.err, "");
  }
}

// A folder can be opened but not read on Linux, so "." reaches the read error rather than the open
// error.
TEST(RunCli, UnreadableInputFileIsStatusTwoWithItsReason) {
  const CliRun r = RunCommand({"utm", "--input-file", "."});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "norvane-cli utm: cannot read the input file '.': Is a directory\n");
  EXPECT_EQ(r.out, "");
}

TEST(ParseField, AcceptsDecimalNumbersOnly) {
  EXPECT_DOUBLE_EQ(ParseField("-12.5"), -12.5);
  EXPECT_DOUBLE_EQ(ParseField("+3"), 3.0);
  EXPECT_DOUBLE_EQ(ParseField("1e3"), 1000.0);
  // Covers words that strtod would accept (nan, inf), overflow, and doubled or lone signs.
  for (const char* bad : {"", "12a", "nan", "inf", "1e999", "--1", "+", "+-5", "++5", "-+5"}) EXPECT_THROW(ParseField(bad), RecordError) << bad;
}

// Each successful call consumes one option with its value; the third returns false and must leave
// "--other" in place for the command's own parser.
TEST(Arguments, ValuesAndCommonOptions) {
  Arguments args({"-p", "3", "--input-file", "pts.txt", "--other"});
  CommonOptions options;
  EXPECT_TRUE(ParseCommonOption(args, options));
  EXPECT_TRUE(ParseCommonOption(args, options));
  EXPECT_FALSE(ParseCommonOption(args, options));
  EXPECT_EQ(options.precision, 3);
  EXPECT_EQ(options.inputFile, "pts.txt");
  EXPECT_EQ(args.Peek(), "--other");
  Arguments missing({"-p"});
  EXPECT_THROW(ParseCommonOption(missing, options), UsageError);
  Arguments bad({"-p", "x"});
  EXPECT_THROW(ParseCommonOption(bad, options), UsageError);
}

}  // namespace
}  // namespace norvane::cli
