// Opening the real norvane dialog offscreen for a Qt test, as the program opens it.
#pragma once

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "NorvaneApp.h"
#include "NorvaneDlg.h"
#include "ini_settings.h"

namespace norvane {

// Replaces what DIALOG and STORE held by a dialog on the 11 April 2011 clock whose
// settings are the INI file INI_PATH, shows and activates it, and gives the date edit
// the focus, as at start-up.
inline CNorvaneDlg& OpenDialog(const QString& iniPath, std::unique_ptr<IniSettingsFile>& store,
                               std::unique_ptr<CNorvaneDlg>& dialog) {
  dialog.reset();
  store = std::make_unique<IniSettingsFile>(QFile::encodeName(iniPath).toStdString(), kSettingsGroup);
  dialog = std::make_unique<CNorvaneDlg>(*store, ClockReading{2011, 100});
  dialog->show();
  QApplication::setActiveWindow(dialog.get());
  if (!QTest::qWaitForWindowActive(dialog.get())) qWarning("dialog not active");
  dialog->edit(kDateEdit)->setFocus();
  return *dialog;
}

// A test's dialog with its settings in a temporary INI file: open() opens it afresh as
// OpenDialog does, reset() closes it.
class TestDialog {
 public:
  CNorvaneDlg& open() { return OpenDialog(settingsPath(), m_store, m_dialog); }
  void reset() {
    m_dialog.reset();
    m_store.reset();
  }
  IniSettingsFile& store() { return *m_store; }
  CNorvaneDlg& dialog() { return *m_dialog; }
  // The settings file's path, and a path in the test's folder for NAME.
  QString settingsPath() const { return path(QStringLiteral("Norvane.ini")); }
  QString path(const QString& name) const { return m_dir.filePath(name); }

 private:
  QTemporaryDir m_dir;
  std::unique_ptr<IniSettingsFile> m_store;
  std::unique_ptr<CNorvaneDlg> m_dialog;
};

}  // namespace norvane
