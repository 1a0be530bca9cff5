// The command line of the norvane program. It is read before the dialog exists, so
// that --help and --version answer on a terminal without a display.
#pragma once

#include <string>
#include <vector>

namespace norvane {

struct CommandLine {
  enum class Action {
    Run,          // run the dialog
    Screenshots,  // save pictures of the dialog into screenshotDirectory and exit
    Help,         // print helpText() and exit
    Version,      // print versionText() and exit
    UsageError,   // print usageText() on standard error and exit with status 2
  };
  Action action = Action::Run;
  std::string screenshotDirectory;
};

// Reads ARGS, the arguments after the program's name, in order: --help (or -h) and
// --version end the reading; --screenshots takes the next argument as its folder
// (with none it is a usage error). Every other argument is left to Qt, which takes its
// own options (-style, -platform, ...) and ignores the rest.
CommandLine readCommandLine(const std::vector<std::string>& args);

// "Usage: ..." lines, the text of a usage error.
const char* usageText();
// What the program is and the options it takes.
std::string helpText();
// "norvane VERSION", one line.
std::string versionText();

}  // namespace norvane
