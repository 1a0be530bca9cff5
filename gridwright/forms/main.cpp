// gridwright: the projection calculator.
//
//   gridwright                      the program
//   gridwright --screenshots DIR    for a machine without a display: shows each window
//                                   once, saves a PNG of it into DIR, prints the paths
//                                   and exits

#include <QApplication>
#include <QTextStream>

#include <cstdio>

#include "Appearance.h"
#include "GridwrightApp.h"
#include "GridwrightIcon.h"
#include "Screenshots.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Gridwright"));
  // Ties the windows to the installed desktop entry (its name and icon in the desktop's
  // task bar); the entry is named after the application id.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(gridwright::kApplicationId));
  QApplication::setWindowIcon(gridwright::GridwrightIcon());
  gridwright::InitAppearance();

  const QStringList arguments = QApplication::arguments();
  const qsizetype option = arguments.indexOf(QStringLiteral("--screenshots"));
  if (option >= 0 && option + 1 >= arguments.size()) {
    std::fputs("usage: gridwright [--screenshots DIRECTORY]\n", stderr);
    return 2;
  }

  gridwright::TGridwrightApp app;
  if (option >= 0) {
    const QStringList paths = gridwright::SaveScreenshots(app, arguments.at(option + 1));
    QTextStream out(stdout);
    for (const QString& path : paths) out << path << '\n';
    return paths.isEmpty() ? 1 : 0;
  }
  app.Start();
  return application.exec();
}
