#include "NorvaneApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "NorvaneDlg.h"
#include "Screenshots.h"
#include "ini_settings.h"

namespace norvane {

QString SettingsFilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
         QString::fromLatin1(kOrganisationName) + QLatin1Char('/') + QString::fromLatin1(kApplicationName) +
         QStringLiteral(".conf");
}

int CNorvaneApp::run() {
  const QString path = SettingsFilePath();
  // The settings' folder is made at every start, as the program's registry key was;
  // Done writes the file into it.
  QDir().mkpath(QFileInfo(path).absolutePath());
  IniSettingsFile store(QFile::encodeName(path).toStdString(), kSettingsGroup);
  if (!store.notRead().empty())
    std::fprintf(stderr, "norvane: the settings file '%s' %s; the defaults are used\n", store.path().c_str(),
                 store.notRead().c_str());
  CNorvaneDlg dialog(store, ReadLocalClock());
  // Over the dialog once it shows.
  QTimer::singleShot(0, &dialog, &CNorvaneDlg::showStartUpMessage);
  dialog.exec();
  return 0;
}

int CNorvaneApp::saveScreenshots(const QString& directory) {
  // The screenshots read the user's settings but never write them (nothing clicks Done).
  IniSettingsFile store(QFile::encodeName(SettingsFilePath()).toStdString(), kSettingsGroup);
  CNorvaneDlg dialog(store, ReadLocalClock());
  QStringList paths = SaveScreenshots(dialog, directory);
  paths << SaveLookScreenshots([&] { return std::make_unique<CNorvaneDlg>(store, ReadLocalClock()); }, directory);
  for (const QString& path : paths) std::printf("%s\n", qPrintable(path));
  return paths.isEmpty() ? 1 : 0;
}

}  // namespace norvane
