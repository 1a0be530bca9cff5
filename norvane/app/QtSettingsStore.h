// The dialog's settings store backed by QSettings, inside one group.
#pragma once

#include <QSettings>
#include <QString>

#include "settings.h"

namespace norvane {

class QtSettingsStore : public SettingsStore {
 public:
  // SETTINGS must outlive the store; the values live in GROUP.
  QtSettingsStore(QSettings& settings, QString group);
  std::optional<std::int64_t> read(const std::string& name) override;
  void write(const std::string& name, std::int64_t value) override;

 private:
  QSettings& m_settings;
  QString m_group;
};

// The group of the settings: the program's version.
inline constexpr const char* kSettingsGroup = "3.0.0.0";

}  // namespace norvane
