// norvane-cli: batch companion of norvane. Converts files of points, one record a line.
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"

namespace {

using norvane::cli::Command;

const Command* const kCommands[] = {
    &norvane::cli::kFieldCommand,
    &norvane::cli::kUtmCommand,
    &norvane::cli::kShiftCommand,
    &norvane::cli::kDatumsCommand,
};

void PrintHelp(std::ostream& out) {
  out << "Usage: norvane-cli COMMAND [OPTIONS]\n"
         "\n"
         "Reads one record a line from standard input (or --input-file F) and writes one\n"
         "line a record in the same order. Fields are separated by blanks or commas; blank\n"
         "lines and lines beginning with '#' are copied unchanged. A record that cannot be\n"
         "converted gives a line 'ERROR: message' and the run goes on.\n"
         "Exit status: 0 when every record succeeded, 1 when any failed, 2 for a usage error.\n"
         "\n"
         "Common options:\n"
         "  --input-file F   read the records from the file F\n"
         "  -p N             write every number with N decimals\n"
         "  --help           describe the command\n"
         "\n"
         "Commands:\n";
  for (const Command* c : kCommands) out << "  " << c->name << std::string(8 - std::string(c->name).size(), ' ') << c->summary << '\n';
  out << "\n'norvane-cli COMMAND --help' describes one command.\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    PrintHelp(std::cerr);
    return 2;
  }
  const std::string name = argv[1];
  if (name == "--help" || name == "-h") {
    PrintHelp(std::cout);
    return 0;
  }
  for (const Command* command : kCommands) {
    if (name != command->name) continue;
    norvane::cli::Arguments args(std::vector<std::string>(argv + 2, argv + argc));
    try {
      return command->run(args);
    } catch (const norvane::cli::UsageError& e) {
      std::cerr << "norvane-cli " << name << ": " << e.what() << "\nTry 'norvane-cli " << name
                << " --help'.\n";
      return 2;
    }
  }
  std::cerr << "norvane-cli: unknown command '" << name << "'\nTry 'norvane-cli --help'.\n";
  return 2;
}
