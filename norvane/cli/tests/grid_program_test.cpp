// norvane-cli grid as a program: a write that fails half-way leaves the target as it
// was, and the memory of a run does not grow with the grid.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_folder.h"

namespace {

// Each test with a folder of its own.
class GridProgram : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  std::vector<std::string> Names() const { return folder_.Names(); }

  norvane::cli::TestFolder folder_;
};

struct ProgramRun {
  int status = -1;
  std::string err;
  long maxResidentKb = 0;
  double seconds = 0;
};

// Runs norvane-cli with ARGS, its standard output to /dev/null, with files no larger
// than FILE_LIMIT bytes when it is not 0 (a write beyond fails with EFBIG, as on a
// full disk); returns its status, standard error and peak memory.
ProgramRun RunProgram(const std::vector<std::string>& args, rlim_t fileLimit = 0) {
  ProgramRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(pipeEnds[1], 2);
    close(pipeEnds[0]);
    if (fileLimit != 0) {
      const rlimit limit{fileLimit, fileLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);
    }
    std::vector<char*> argv = {const_cast<char*>(NORVANE_CLI_PROGRAM)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  std::array<char, 512> buffer{};
  for (ssize_t n; (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) run.err.append(buffer.data(), std::size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) == child && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.maxResidentKb = usage.ru_maxrss;
  return run;
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// Every format, its write refused beyond 16 KiB part of the way through: status 3, the
// reason named with the target's name, the older file untouched and nothing else left.
TEST_F(GridProgram, AWriteThatFailsLeavesTheTargetAsItWas) {
  const std::vector<std::string> grid = {"grid",   "--lat",  "0",      "60",       "--lon",   "-30", "30",
                                         "--step", "30",     "--date", "2026.5",   "--models", "current"};
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"field.dat", {}},
      {"field.xyz", {"--format", "xyz"}},
      {"field.tif", {"--format", "gtiff"}},
      {"field.nc", {"--format", "netcdf"}},
      {"lines.gpkg", {"--contours", "0.5"}},
      {"lines.geojson", {"--contours", "0.5"}},
  };
  for (const auto& [name, options] : cases) {
    const std::string target = Path(name);
    { std::ofstream(target) << "the older file\n"; }
    std::vector<std::string> args = grid;
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"-o", target});
    const ProgramRun run = RunProgram(args, 16 * 1024);
    EXPECT_EQ(run.status, 3) << name << ": " << run.err;
    EXPECT_EQ(run.err.rfind("norvane-cli grid: cannot write '" + target + "': ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find(".XXXXXX"), std::string::npos);
    EXPECT_EQ(Contents(target), "the older file\n") << name;
    EXPECT_EQ(Names(), std::vector<std::string>{name}) << name;
    // Without the limit the same run replaces the file.
    args.back() = target;
    const ProgramRun good = RunProgram(args);
    EXPECT_EQ(good.status, 0) << name << ": " << good.err;
    EXPECT_GT(Contents(target).size(), 16u * 1024) << name;
    std::filesystem::remove(target);
  }
}

// A whole-globe grid at 15' (1 038 961 nodes) takes no more memory than one at 1 degree
// (65 341 nodes): rows and GDAL's bounded block cache, whatever the size. The
// sanitizers' build keeps its own records of memory and is not measured.
TEST_F(GridProgram, MemoryDoesNotGrowWithTheGrid) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "memory is not measured under the address sanitizer";
#endif
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"field.dat", {}},
      {"field.tif", {"--format", "gtiff"}},
      {"field.nc", {"--format", "netcdf"}},
      {"lines.gpkg", {"--contours", "5"}},
  };
  for (const auto& [name, options] : cases) {
    long kb[2] = {0, 0};
    for (int large = 0; large < 2; ++large) {
      std::vector<std::string> args = {"grid",   "--lat",  "-90",    "90",     "--lon",   "-180",    "180",
                                       "--step", large ? "15" : "60", "--date", "2026.5", "--models", "current",
                                       "--threads", "4", "-o",   Path(name)};
      args.insert(args.end(), options.begin(), options.end());
      const ProgramRun run = RunProgram(args);
      ASSERT_EQ(run.status, 0) << name << ": " << run.err;
      kb[large] = run.maxResidentKb;
      std::printf("%-10s %s: %.2f s, peak %ld KiB\n", name, large ? "15'" : "1 degree", run.seconds, run.maxResidentKb);
    }
    EXPECT_LT(kb[1] - kb[0], 16 * 1024) << name << ": " << kb[0] << " KiB, then " << kb[1] << " KiB";
    std::filesystem::remove(Path(name));
  }
}

}  // namespace
