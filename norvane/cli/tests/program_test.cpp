// norvane-cli as a program: what only the process shows (its exit status with real
// standard streams, a failed write, standard input that is a folder).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct ProgramRun {
  int status;
  std::string err;
};

// Runs the shell command line SCRIPT, in which $CLI is the program and which ends
// with 'echo status=$? >&2'; collects its standard error and that status.
ProgramRun RunShell(const std::string& script) {
  const std::string command = "CLI='" NORVANE_CLI_PROGRAM "'; { " + script + " ; } 2>&1 >/dev/null";
  ProgramRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 256> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.err.append(buffer.data(), n);
  pclose(pipe);
  const std::size_t mark = run.err.rfind("status=");
  if (mark != std::string::npos) {
    run.status = std::atoi(run.err.c_str() + mark + 7);
    run.err.erase(mark);
  }
  return run;
}

TEST(Program, AFailedWriteGivesOneMessageAndStatusThree) {
  const char* scripts[] = {
      "echo '2010 35.5 51.3' | $CLI field >/dev/full; echo status=$? >&2",
      "echo '2010 35.5 51.3' | $CLI field >&-; echo status=$? >&2",
      "echo '35.5 51.3' | $CLI utm >/dev/full; echo status=$? >&2",
      "$CLI datums >/dev/full; echo status=$? >&2",
      "$CLI field --help >/dev/full; echo status=$? >&2",
      // More than any buffer: the write fails during the run.
      "yes '2010 35.5 51.3' | head -n 20000 | $CLI field >/dev/full; echo status=$? >&2",
  };
  for (const char* script : scripts) {
    const ProgramRun run = RunShell(script);
    EXPECT_EQ(run.status, 3) << script;
    EXPECT_EQ(run.err.rfind("norvane-cli: cannot write the results: ", 0), 0u) << script << "\n" << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << script << "\n" << run.err;
  }
  const ProgramRun good = RunShell("echo '2010 35.5 51.3' | $CLI field >/dev/null; echo status=$? >&2");
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.err, "");
}

TEST(Program, UnreadableInputIsStatusTwoWithItsReason) {
  struct Case {
    const char* script;
    const char* err;
  };
  const Case cases[] = {
      {"$CLI utm --input-file . </dev/null; echo status=$? >&2",
       "norvane-cli utm: cannot read the input file '.': Is a directory\n"},
      {"$CLI field < .; echo status=$? >&2", "norvane-cli field: cannot read standard input: Is a directory\n"},
      {"$CLI utm --input-file /nonexistent/x; echo status=$? >&2",
       "norvane-cli utm: cannot open the input file '/nonexistent/x': No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunShell(c.script);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_EQ(run.err, c.err) << c.script;
  }
}

// Input that never ends a line, /dev/zero, as the records, the events and the settings
// file: the line is read no further than 1 MiB and ends the input; the settings file is
// not read at all. Each run ends within a second, in little memory.
TEST(Program, DevZeroAsInputEndsAtOnceInBoundedMemory) {
  struct Case {
    const char* script;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"$CLI field --input-file /dev/zero; echo status=$? >&2", 1, ""},
      {"$CLI utm -r < /dev/zero; echo status=$? >&2", 1, ""},
      {"$CLI dialog --clock 2011 100 --input-file /dev/zero; echo status=$? >&2", 1, ""},
      {"$CLI dialog --clock 2011 100 --settings /dev/zero </dev/null; echo status=$? >&2", 0,
       "norvane-cli dialog: the settings file '/dev/zero' is not a regular file; the defaults are used\n"},
  };
  // The processor time of the runs, which the load of a shared machine does not
  // stretch as it stretches the time on the clock.
  const auto cpuSeconds = [] {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  };
  for (const Case& c : cases) {
    const double before = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const ProgramRun run = RunShell(c.script);
    EXPECT_LT(cpuSeconds() - before, 1.0) << c.script;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.script;
    EXPECT_EQ(run.status, c.status) << c.script;
    EXPECT_EQ(run.err, c.err) << c.script;
  }
  // The largest of the runs so far: a line read whole would have taken gigabytes.
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 256 * 1024) << "kB";
}

TEST(Program, HelpIsLookedAtFirst) {
  const ProgramRun run = RunShell("$CLI utm --bogus --help; echo status=$? >&2");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

}  // namespace
