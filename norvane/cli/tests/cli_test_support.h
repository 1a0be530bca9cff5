// The one helper of the command tests: runs norvane-cli in this process, on the
// command table of the program, with given standard input.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "commands.h"

namespace norvane::cli {

struct CliRun {
  int status;
  std::string out, err;
};

// Runs norvane-cli with ARGS (the arguments after the program name: the command
// first) reading INPUT as standard input; returns the exit status and what was
// written to standard output and standard error.
inline CliRun RunCommand(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(AllCommands(), args, in, out, err);
  return {status, out.str(), err.str()};
}

// The lines of TEXT, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace norvane::cli
