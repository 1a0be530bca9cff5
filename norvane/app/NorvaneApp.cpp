#include "NorvaneApp.h"

#include <QSettings>
#include <cstdio>

#include "NorvaneDlg.h"
#include "QtSettingsStore.h"
#include "Screenshots.h"

namespace norvane {

int CNorvaneApp::run() {
  QSettings settings(QString::fromLatin1(kOrganisationName), QString::fromLatin1(kApplicationName));
  QtSettingsStore store(settings, QString::fromLatin1(kSettingsGroup));
  CNorvaneDlg dialog(store, ReadLocalClock());
  dialog.exec();
  return 0;
}

int CNorvaneApp::saveScreenshots(const QString& directory) {
  // The screenshots read the user's settings but never write them (nothing clicks Done).
  QSettings settings(QString::fromLatin1(kOrganisationName), QString::fromLatin1(kApplicationName));
  QtSettingsStore store(settings, QString::fromLatin1(kSettingsGroup));
  CNorvaneDlg dialog(store, ReadLocalClock());
  QStringList paths = SaveScreenshots(dialog, directory);
  paths << SaveLookScreenshots([&] { return std::make_unique<CNorvaneDlg>(store, ReadLocalClock()); }, directory);
  for (const QString& path : paths) std::printf("%s\n", qPrintable(path));
  return paths.isEmpty() ? 1 : 0;
}

}  // namespace norvane
