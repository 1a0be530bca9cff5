// gridwright-cli: the batch companion of gridwright. Converts files of points, one
// record a line, with the same core as the windows.
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

namespace {

using gridwright::cli::Command;

// The commands in the order the help lists them.
const Command* const kCommands[] = {
    &gridwright::cli::kUtmCommand,
    &gridwright::cli::kTmCommand,
    &gridwright::cli::kLccCommand,
    &gridwright::cli::kAzimuthCommand,
    &gridwright::cli::kVariationCommand,
};

}  // namespace

int main(int argc, char** argv) {
  // The records stream through: no flush of the results before each line is read.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return gridwright::cli::RunCli(kCommands, std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                                 std::cerr);
}
