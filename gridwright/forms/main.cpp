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
#include "Screenshots.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Gridwright"));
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
