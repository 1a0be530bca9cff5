// Helpers of the command tests: run commands in-process, read numbers back.
#pragma once

#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "Numbers.h"
#include "commands.h"
#include "records.h"

namespace gridwright::cli {

struct CliRun {
  int status;
  std::string out, err;
};

// Runs gridwright-cli with COMMANDS on ARGS, reading INPUT.
inline CliRun RunWith(std::span<const Command* const> commands, std::vector<std::string> args,
                      const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(commands, args, in, out, err);
  return {status, out.str(), err.str()};
}

// The numbers of the first line of an output.
inline std::vector<double> Numbers(const std::string& line) {
  std::vector<double> values;
  for (const std::string& field : SplitFields(line.substr(0, line.find('\n')))) values.push_back(ParseNumber(field));
  return values;
}

}  // namespace gridwright::cli
