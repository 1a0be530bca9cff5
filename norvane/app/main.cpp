// norvane: the magnetic field calculator.
//
//   norvane                        the dialog
//   norvane --screenshots DIR      for a machine without a display: shows the dialog, its
//                                  menus and boxes once each, saves them as PNG files in
//                                  DIR and exits
//   norvane --help | --version     answered before any window or display is opened
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "AppIcon.h"
#include "CommandLine.h"
#include "NorvaneApp.h"
#include "norvane_version.h"

namespace {

// Writes TEXT to standard output; status 1 when it cannot be written (a closed or full
// standard output), so that the text cannot be lost unnoticed.
int printText(const std::string& text) {
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (!written) std::fputs("norvane: the text could not be written\n", stderr);
  return written ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  using Action = norvane::CommandLine::Action;
  const norvane::CommandLine command = norvane::readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.action) {
    case Action::Help:
      return printText(norvane::helpText());
    case Action::Version:
      return printText(norvane::versionText());
    case Action::UsageError:
      std::fputs(norvane::usageText(), stderr);
      return 2;
    case Action::Run:
    case Action::Screenshots:
      break;
  }

  QApplication application(argc, argv);
  QApplication::setOrganizationName(QString::fromLatin1(norvane::kOrganisationName));
  QApplication::setApplicationName(QString::fromLatin1(norvane::kApplicationName));
  QApplication::setApplicationVersion(QString::fromLatin1(norvane::kVersion));
  // Ties the windows to the installed desktop entry (its name and icon in the desktop's
  // task bar); the entry is named after the application id.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(norvane::kApplicationId));
  QApplication::setWindowIcon(norvane::NorvaneIcon());
  norvane::CNorvaneApp app;
  if (command.action == Action::Screenshots) {
    return app.saveScreenshots(QString::fromLocal8Bit(command.screenshotDirectory.c_str()));
  }
  return app.run();
}
