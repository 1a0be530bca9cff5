// CNorvaneApp: the program's start. It opens the per-user settings and runs the dialog
// as the main window; the program ends when the dialog closes.
#pragma once

#include <QString>

namespace norvane {

class CNorvaneApp {
 public:
  // Runs the dialog to its end; returns the program's exit status.
  int run();
  // Shows the dialog, its menus and boxes once each and saves them as PNG files in
  // DIRECTORY; prints the paths and returns the exit status.
  int saveScreenshots(const QString& directory);
};

// Names of the per-user settings store.
inline constexpr const char* kOrganisationName = "Quellmark Software";
inline constexpr const char* kApplicationName = "Norvane";
// The group of the settings: the program's version.
inline constexpr const char* kSettingsGroup = "3.0.0.0";

// The per-user settings file, where the platform keeps programs' settings:
// ~/.config/Quellmark Software/Norvane.conf (under $XDG_CONFIG_HOME when set).
QString SettingsFilePath();

}  // namespace norvane
