// norvane: the magnetic field calculator.
//
//   norvane                        the dialog
//   norvane --screenshots DIR      for a machine without a display: shows the dialog, its
//                                  menus and boxes once each, saves them as PNG files in
//                                  DIR and exits
#include <QApplication>
#include <cstdio>

#include "AppIcon.h"
#include "NorvaneApp.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QString::fromLatin1(norvane::kOrganisationName));
  QApplication::setApplicationName(QString::fromLatin1(norvane::kApplicationName));
  // Ties the windows to the installed desktop entry (its name and icon in the desktop's
  // task bar); the entry is named after the application id.
  QGuiApplication::setDesktopFileName(QString::fromLatin1(norvane::kApplicationId));
  QApplication::setWindowIcon(norvane::NorvaneIcon());
  const QStringList arguments = QApplication::arguments();
  norvane::CNorvaneApp app;
  const qsizetype option = arguments.indexOf(QStringLiteral("--screenshots"));
  if (option >= 0) {
    if (option + 1 >= arguments.size()) {
      std::fputs("usage: norvane [--screenshots DIRECTORY]\n", stderr);
      return 2;
    }
    return app.saveScreenshots(arguments.at(option + 1));
  }
  return app.run();
}
