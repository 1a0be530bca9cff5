/*
 * Reads the arguments into a single action and supplies the texts that answer it, using standard
 * strings only and printing nothing itself.
 */
#include "CommandLine.h"

#include "norvane_version.h"

namespace norvane {

CommandLine readCommandLine(const std::vector<std::string>& args) {
  CommandLine command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      command.action = CommandLine::Action::Help;
      return command;
    }
    if (arg == "--version") {
      command.action = CommandLine::Action::Version;
      return command;
    }
    // The reading goes on after the folder, so a later --help or --version still replaces the
    // action: "--screenshots out --version" ends as Version, with "out" left in
    // screenshotDirectory. Of several --screenshots the last one wins.
    if (arg == "--screenshots") {
      if (i + 1 >= args.size()) {
        command.action = CommandLine::Action::UsageError;
        return command;
      }
      command.action = CommandLine::Action::Screenshots;
      // Stepping over the folder here keeps it from being read as an option: in "--screenshots
      // --help" the folder is "--help".
      command.screenshotDirectory = args[++i];
    }
  }
  return command;
}

const char* usageText() {
  return "Usage: norvane [--screenshots DIRECTORY]\n"
         "       norvane --help | --version\n";
}

std::string helpText() {
  // The raw string opens with a line break, which after the usage text's own one leaves a blank
  // line.
  return std::string(usageText()) + R"(
The magnetic field calculator: the magnetic declination, the field and the UTM
grid convergence for a place on one of 24 datums and a date from 1600 on, from
built-in spherical-harmonic models, on a globe that can be coloured by the
field itself. Without options it opens its dialog.

Options:
  --screenshots DIRECTORY  show the dialog, its menus and boxes once each, save
                           them as PNG pictures in DIRECTORY (made if missing),
                           print the pictures' paths and exit; for a machine
                           without a display, with QT_QPA_PLATFORM=offscreen or
                           under Xvfb
  --help, -h               print this help and exit
  --version                print the program's name and version and exit

Qt's own options, such as -style NAME, are taken as well. norvane-cli
evaluates the field, projects places and shifts datums for whole files of
points.
)";
}

std::string versionText() { return std::string("norvane ") + kVersion + "\n"; }

}  // namespace norvane
