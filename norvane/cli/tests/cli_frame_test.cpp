#include "cli_frame.h"

#include <gtest/gtest.h>

#include <sstream>

namespace norvane::cli {
namespace {

TEST(ProcessRecords, CopiesCommentsAndBlankLinesAndReportsFailuresInPlace) {
  std::istringstream in("# header\n1 2\n\n  # indented comment\n1,x\r\n3, 4\n");
  std::ostringstream out;
  int status = ProcessRecords(CommonOptions{}, in, out, [](const Fields& f) {
    ExpectFieldCount(f, 2, 2);
    return std::to_string(static_cast<int>(ParseField(f[0]) + ParseField(f[1])));
  });
  EXPECT_EQ(out.str(), "# header\n3\n\n  # indented comment\nERROR: 'x' is not a number\n7\n");
  EXPECT_EQ(status, 1);
}

TEST(ProcessRecords, StatusZeroWhenAllSucceedAndFieldCountChecked) {
  std::istringstream in("1\n1 2 3\n");
  std::ostringstream out;
  int status = ProcessRecords(CommonOptions{}, in, out, [](const Fields& f) {
    ExpectFieldCount(f, 1, 2);
    return std::string("ok");
  });
  EXPECT_EQ(out.str(), "ok\nERROR: expected 1 to 2 fields, found 3\n");
  EXPECT_EQ(status, 1);
  std::istringstream good("5\n");
  EXPECT_EQ(ProcessRecords(CommonOptions{}, good, out, [](const Fields&) { return std::string(); }), 0);
}

TEST(ProcessRecords, MissingInputFileIsAUsageError) {
  CommonOptions options;
  options.inputFile = "/nonexistent/points.txt";
  std::istringstream in;
  std::ostringstream out;
  EXPECT_THROW(ProcessRecords(options, in, out, [](const Fields&) { return std::string(); }), UsageError);
}

TEST(ParseField, AcceptsDecimalNumbersOnly) {
  EXPECT_DOUBLE_EQ(ParseField("-12.5"), -12.5);
  EXPECT_DOUBLE_EQ(ParseField("+3"), 3.0);
  EXPECT_DOUBLE_EQ(ParseField("1e3"), 1000.0);
  for (const char* bad : {"", "12a", "nan", "inf", "1e999", "--1", "+", "+-5", "++5", "-+5"}) EXPECT_THROW(ParseField(bad), RecordError) << bad;
}

TEST(NumberWriter, DefaultDecimalsUnlessPrecisionGivenAndNoNegativeZero) {
  NumberWriter standard(std::nullopt);
  EXPECT_EQ(standard(1.23456789, 6), "1.234568");
  EXPECT_EQ(standard(-0.0000001, 3), "0.000");
  NumberWriter fixed(2);
  EXPECT_EQ(fixed(1.23456789, 6), "1.23");
}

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
