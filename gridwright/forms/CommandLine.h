// The command line of the gridwright program. It is read before the windows exist, so
// that --help and --version answer on a terminal without a display.
#pragma once

#include <string>
#include <vector>

namespace gridwright {

struct TCommandLine {
  enum class TAction {
    Run,          // show the main window
    Screenshots,  // save a picture of each window into screenshotDirectory and exit
    Help,         // print HelpText() and exit
    Version,      // print VersionText() and exit
    UsageError,   // print UsageText() on standard error and exit with status 2
  };
  TAction action = TAction::Run;
  std::string screenshotDirectory;
};

// Reads ARGS, the arguments after the program's name, in order: --help (or -h) and
// --version end the reading; --screenshots takes the next argument as its folder
// (with none it is a usage error). Every other argument is left to Qt, which takes its
// own options (-style, -platform, ...) and ignores the rest.
TCommandLine ReadCommandLine(const std::vector<std::string>& args);

// "Usage: ..." lines, the text of a usage error.
const char* UsageText();
// What the program is and the options it takes.
std::string HelpText();
// "gridwright VERSION", one line.
std::string VersionText();

}  // namespace gridwright
