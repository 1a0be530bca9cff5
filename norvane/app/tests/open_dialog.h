// Opening the real norvane dialog offscreen for a Qt test, as the program opens it.
#pragma once

#include <QApplication>
#include <QFile>
#include <QLineEdit>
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

}  // namespace norvane
