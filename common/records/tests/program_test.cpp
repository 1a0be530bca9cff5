// The dispatcher both command-line programs run: help, version, usage errors, input
// errors, other failures and a failed write, each with its status and message.
#include "records/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/process_records.h"
#include "records/record_errors.h"
#include "records/record_help.h"

namespace records {
namespace {

// Drives RunProgram with a demo program of two commands and compares the status and both output
// streams exactly. RunDemo passes arguments and input text through string streams and returns what
// came out. The echo command goes through option parsing and the record loop, so it can end in
// success, a usage error or an input error, while the other command throws to reach the run-failed
// status. The last test swaps the output for a stream buffer that refuses each write.
void PrintHelp(std::span<const Command* const> commands, std::ostream& out) {
  out << "Usage: demo COMMAND\n";
  for (const Command* c : commands) out << "  " << c->name << "  " << c->summary << '\n';
}

bool IsNumber(const std::string& field) { return DecimalNumber(field).has_value(); }

// Copies the first field of each record and returns the status of the record loop as its own.
int RunEcho(Arguments& args, std::istream& in, std::ostream& out, std::ostream&) {
  RecordOptions options;
  while (!args.Done()) {
    // The value of -n is read and dropped; the option serves only to reach the "is not a number"
    // usage error.
    if (args.Peek() == "-n") {
      args.NumberValue("-n");
      continue;
    }
    // An argument that is no record option is still under the cursor here, so Peek names it in the
    // message.
    if (!ParseRecordOption(args, options)) throw UsageError("unknown option '" + args.Peek() + "'");
  }
  return ProcessRecords(options, RecordLayout{{{"a"}}, {{"a"}}}, IsNumber, in, out,
                        [](const Fields& f, RecordWriter& w) { w.Text(f[0]); });
}

// A std::runtime_error is neither a usage nor an input error, so it must end as kStatusRunFailed
// with no hint to the help.
int RunThrows(Arguments&, std::istream&, std::ostream&, std::ostream&) { throw std::runtime_error("out of memory"); }

// The last value, true, gives echo's help the records, places and numbers sections; kThrows leaves
// it out, and its help goes from the usage straight to the exit status.
const Command kEcho{"echo", "copies", "Usage: demo echo\n", RunEcho, true};
const Command kThrows{"throws", "fails", "Usage: demo throws\n", RunThrows};
const Command* const kCommands[] = {&kEcho, &kThrows};

// Each section text begins with a line end, which puts a blank line before it when the sections
// are joined.
const Program kDemo{"demo", "1.2.3", PrintHelp, "\nRecords: one a line.\n", "\nNumbers: as they are.\n",
                    "\nExit status: 0 to 3.\n", ReadDecimal};

struct DemoRun {
  int status;
  std::string out, err;
};

// The streams are made anew for each run, so no text or error state passes from one case to the
// next.
DemoRun RunDemo(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunProgram(kDemo, kCommands, args, in, out, err);
  return {status, out.str(), err.str()};
}

// The same list of commands goes to err with kStatusUsage when no argument is given, but to out
// with success for --help.
TEST(RunProgram, DispatchesHelpVersionAndErrorsWithTheirStatuses) {
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {{"echo"}, kStatusSuccess, "a b\n", ""},
      {{}, kStatusUsage, "", "Usage: demo COMMAND\n  echo  copies\n  throws  fails\n"},
      {{"--help"}, kStatusSuccess, "Usage: demo COMMAND\n  echo  copies\n  throws  fails\n", ""},
      {{"-h"}, kStatusSuccess, "Usage: demo COMMAND\n  echo  copies\n  throws  fails\n", ""},
      {{"--version"}, kStatusSuccess, "demo 1.2.3\n", ""},
      // The command's help is looked at first, whatever else the arguments hold.
      {{"echo", "--bogus", "-h"}, kStatusSuccess,
       "Usage: demo echo\n\nRecords: one a line.\n" + std::string(kPlacesAndCsvHelp) +
           "\nNumbers: as they are.\n\nExit status: 0 to 3.\n",
       ""},
      {{"throws", "--help"}, kStatusSuccess, "Usage: demo throws\n\nExit status: 0 to 3.\n", ""},
      {{"nope\x1b[1m"}, kStatusUsage, "", "demo: unknown command 'nope\\x1b[1m'\nTry 'demo --help'.\n"},
      {{"echo", "--x\x1b[31m"}, kStatusUsage, "", "demo echo: unknown option '--x\\x1b[31m'\nTry 'demo echo --help'.\n"},
      {{"echo", "--version"}, kStatusUsage, "", "demo echo: unknown option '--version'\nTry 'demo echo --help'.\n"},
      {{"echo", "-n", "x"}, kStatusUsage, "", "demo echo: option -n: 'x' is not a number\nTry 'demo echo --help'.\n"},
      {{"echo", "-p", "+-1"}, kStatusUsage, "", "demo echo: option -p: '+-1' is not a whole number\nTry 'demo echo --help'.\n"},
      {{"echo", "-p", "18"}, kStatusUsage, "", "demo echo: option -p: the number of decimals must be 0 to 17\nTry 'demo echo --help'.\n"},
      // Input that cannot be read: no hint to the help.
      {{"echo", "--input-file", "."}, kStatusUsage, "", "demo echo: cannot read the input file '.': Is a directory\n"},
      {{"echo", "--csv"}, kStatusUsage, "", "demo echo: the CSV header names none of the columns this command reads; it looks for a\n"},
      {{"throws"}, kStatusRunFailed, "", "demo throws: out of memory\n"},
  };
  for (const auto& c : cases) {
    // Under --csv the line "b" holds no number, so it is taken as a header, and it lacks column a.
    // The size test comes first because the empty argument list has no args[1].
    const DemoRun r = RunDemo(c.args, c.args.size() > 1 && c.args[1] == "--csv" ? "b\n" : "a b\n");
    EXPECT_EQ(r.status, c.status) << c.args.size();
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// A stream buffer whose every write fails, as on a full disk.
struct FullDisk : std::streambuf {
  // Single characters arrive through overflow and blocks of text through xsputn, so both must fail
  // for no write to get through.
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(RunProgram, AFailedWriteIsReportedOnceWithStatusThree) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"echo"}, {"--help"}, {"echo", "--help"}, {"--version"}}) {
    // Two records give echo two chances to fail, yet one message is expected.
    std::istringstream in("a\nb\n");
    FullDisk disk;
    std::ostream out(&disk);
    std::ostringstream err;
    EXPECT_EQ(RunProgram(kDemo, kCommands, args, in, out, err), kStatusRunFailed) << args[0];
    const std::string message = err.str();
    // With position 0, rfind can match only at the start, so this tests a prefix. The prefix is
    // "demo:" even when a command was running.
    EXPECT_EQ(message.rfind("demo: cannot write the results", 0), 0u) << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  }
}

}  // namespace
}  // namespace records
