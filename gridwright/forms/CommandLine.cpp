/*
 * Turns the arguments into one action with an optional directory, and supplies the usage, help and
 * version texts. Arguments are read from left to right, and ones it does not know are passed over
 * without an error, which leaves room for Qt's own options.
 */
#include "CommandLine.h"

#include "GridwrightVersion.h"

namespace gridwright {

TCommandLine ReadCommandLine(const std::vector<std::string>& args) {
  TCommandLine command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help and version end the reading at once, so the first of them wins: "--version --help"
    // gives Version.
    if (arg == "--help" || arg == "-h") {
      command.action = TCommandLine::TAction::Help;
      return command;
    }
    if (arg == "--version") {
      command.action = TCommandLine::TAction::Version;
      return command;
    }
    if (arg == "--screenshots") {
      if (i + 1 >= args.size()) {
        command.action = TCommandLine::TAction::UsageError;
        return command;
      }
      command.action = TCommandLine::TAction::Screenshots;
      // The next argument is consumed as the directory whatever it looks like, so "--screenshots
      // --help" names a directory "--help". A later --screenshots replaces an earlier directory.
      command.screenshotDirectory = args[++i];
    }
  }
  return command;
}

const char* UsageText() {
  return "Usage: gridwright [--screenshots DIRECTORY]\n"
         "       gridwright --help | --version\n";
}

std::string HelpText() {
  // The raw string opens with a line break, which leaves a blank line after the usage.
  return std::string(UsageText()) + R"(
The projection calculator: geodetic latitude and longitude to and from UTM,
Transverse Mercator and Lambert conformal conic grid coordinates, and the
azimuth between two points relative to true and magnetic north, on ten
reference ellipsoids or one you type in. Without options it opens its main
window.

Options:
  --screenshots DIRECTORY  show each window once, save a PNG picture of it in
                           DIRECTORY (made if missing), print the pictures'
                           paths and exit; for a machine without a display, with
                           QT_QPA_PLATFORM=offscreen or under Xvfb
  --help, -h               print this help and exit
  --version                print the program's name and version and exit

Qt's own options, such as -style NAME, are taken as well. gridwright-cli
converts whole files of points with the same computations.
)";
}

std::string VersionText() { return std::string("gridwright ") + kVersion + "\n"; }

}  // namespace gridwright
