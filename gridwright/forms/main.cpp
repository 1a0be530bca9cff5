// gridwright: the projection calculator.
//
//   gridwright                      the program
//   gridwright --screenshots DIR    for a machine without a display: shows each window
//                                   once, saves a PNG of it into DIR, prints the paths
//                                   and exits
//   gridwright --help | --version   answered before any window or display is opened

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <string>
#include <vector>

#include "Appearance.h"
#include "CommandLine.h"
#include "GridwrightApp.h"
#include "GridwrightIcon.h"
#include "GridwrightVersion.h"
#include "Screenshots.h"

namespace {

// Writes TEXT to standard output; status 1 when it cannot be written (a closed or full
// standard output), so that the text cannot be lost unnoticed.
int PrintText(const std::string& text) {
  const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (!written) std::fputs("gridwright: the text could not be written\n", stderr);
  return written ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  using TAction = gridwright::TCommandLine::TAction;
  const gridwright::TCommandLine command = gridwright::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.action) {
    case TAction::Help:
      return PrintText(gridwright::HelpText());
    case TAction::Version:
      return PrintText(gridwright::VersionText());
    case TAction::UsageError:
      std::fputs(gridwright::UsageText(), stderr);
      return 2;
    case TAction::Run:
    case TAction::Screenshots:
      break;
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Gridwright"));
  QApplication::setApplicationVersion(QString::fromLatin1(gridwright::kVersion));
  // Ties the windows to the installed desktop entry (its name and icon in the desktop's
  // task bar); the entry is named after the application id.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(gridwright::kApplicationId));
  QApplication::setWindowIcon(gridwright::GridwrightIcon());
  gridwright::InitAppearance();

  gridwright::TGridwrightApp app;
  if (command.action == TAction::Screenshots) {
    const QStringList paths =
        gridwright::SaveScreenshots(app, QString::fromLocal8Bit(command.screenshotDirectory.c_str()));
    QTextStream out(stdout);
    for (const QString& path : paths) out << path << '\n';
    return paths.isEmpty() ? 1 : 0;
  }
  app.Start();
  return application.exec();
}
