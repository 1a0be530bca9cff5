// A settings store in an INI file, in the layout QSettings gives its INI files: the
// values of one group under "[group]", one "name=value" a line. Lines of other groups
// and other names are kept as they are when the file is written back.
#pragma once

#include <string>
#include <vector>

#include "settings.h"

namespace norvane {

class IniSettingsFile : public SettingsStore {
 public:
  // Reads PATH (a missing or unreadable file reads as empty) for the values of GROUP.
  IniSettingsFile(std::string path, std::string group);

  std::optional<std::int64_t> read(const std::string& name) override;
  void write(const std::string& name, std::int64_t value) override;

  // Writes the file back; false when it cannot be written.
  bool save() const;

 private:
  std::string m_path;
  std::string m_group;
  std::vector<std::string> m_lines;
};

// The whole number TEXT holds (blanks around it allowed), or nothing.
std::optional<std::int64_t> ParseStoredNumber(const std::string& text);

}  // namespace norvane
