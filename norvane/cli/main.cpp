// norvane-cli: the batch companion of norvane. Converts files of points, one record a
// line, with the same cores as the dialog; the commands and their frame do the work.
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

int main(int argc, char** argv) {
  // Records stream through: no flush of the results before each read, no locking
  // against C stdio.
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  return norvane::cli::RunCli(norvane::cli::AllCommands(), std::vector<std::string>(argv + 1, argv + argc),
                              std::cin, std::cout, std::cerr);
}
