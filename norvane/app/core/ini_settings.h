// A settings store in an INI file, in the layout of the platform's settings files (the
// window's and norvane-cli's alike): the values of one group under "[group]", one
// "name=value" a line. Lines of other groups and other names are kept as they are when
// the file is written back.
#pragma once

#include <string>
#include <vector>

#include "file_replace.h"
#include "settings.h"

namespace norvane {

class IniSettingsFile : public SettingsStore {
 public:
  // The largest settings file read: the values take a few hundred bytes.
  static constexpr std::size_t kLargestFile = 64 * 1024;

  // Reads PATH for the values of GROUP. A missing file reads as empty; so does a file
  // that is not read: one that is no regular file (a folder, a device, a pipe), is
  // larger than kLargestFile, or cannot be read. notRead() then says why. Lines end at
  // LF, CR LF or CR. CALLS are the system calls save() writes through.
  IniSettingsFile(std::string path, std::string group, const FileWriteCalls& calls = SystemFileWriteCalls());

  std::optional<std::int64_t> read(const std::string& name) override;
  void write(const std::string& name, std::int64_t value) override;
  // A text is written with its backslashes doubled and its control characters, and a
  // blank at either end, as \xHH, so that the line holds it whole; a stored text with a
  // broken escape reads as missing.
  std::optional<std::string> readText(const std::string& name) override;
  void writeText(const std::string& name, const std::string& text) override;

  // Writes the file back through a temporary file renamed over it (file_replace.h),
  // with LF line ends. A file that was not read is not replaced, since what it holds
  // is unknown. False with the message "cannot write the settings file 'PATH': REASON"
  // when the file cannot be written.
  bool save(std::string& message) override;

  // Why the file was not read ("is larger than 64 KiB", "is not a regular file",
  // "cannot be read: Permission denied"); empty when it was read or is missing.
  const std::string& notRead() const { return m_notRead; }
  const std::string& path() const { return m_path; }

 private:
  // The text after "name=" of NAME's line in the group, as it stands in the file.
  std::optional<std::string> storedText(const std::string& name) const;
  // Writes NAME's line in the group with TEXT after the "=".
  void store(const std::string& name, const std::string& text);

  std::string m_path;
  std::string m_group;
  std::vector<std::string> m_lines;
  std::string m_notRead;
  const FileWriteCalls& m_calls;
};

// The whole number TEXT holds (blanks around it allowed), or nothing.
std::optional<std::int64_t> ParseStoredNumber(const std::string& text);

}  // namespace norvane
