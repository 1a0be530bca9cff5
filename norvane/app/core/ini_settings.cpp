/*
 * Keeps the settings file in memory as a list of lines: the constructor reads it once, lookups and
 * changes scan that list, and save() joins it again and replaces the file. Numbers and texts share
 * one path, since write() and writeText() both end in store(), and read() and readText() both
 * start from storedText(). A changed value reaches the disk only through save(). A failed read
 * leaves the list empty and its reason in m_notRead, which makes save() refuse.
 */
#include "ini_settings.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "text_file.h"

namespace norvane {

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  // A text of blanks alone has no first character to cut from, and substr() at npos would throw.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool IsSection(const std::string& line) {
  const std::string t = Trim(line);
  return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

// Reads the whole of the settings file PATH into TEXT: true when it was read or is
// missing (TEXT empty); false with the reason in NOT_READ when it is not read.
bool ReadSettingsText(const std::string& path, std::string& text, std::string& notRead) {
  TextFile file = ReadTextFile(path, IniSettingsFile::kLargestFile);
  switch (file.status) {
    case TextFileStatus::read:
      text = std::move(file.text);
      return true;
    case TextFileStatus::missing:
      return true;
    case TextFileStatus::notRegular:
      notRead = "is not a regular file";
      return false;
    case TextFileStatus::tooLarge:
      notRead = "is larger than 64 KiB";
      return false;
    case TextFileStatus::failed:
      break;
  }
  notRead = "cannot be read: " + file.reason;
  return false;
}

}  // namespace

std::optional<std::int64_t> ParseStoredNumber(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  // strtoll sets errno only on failure, so a value left by an earlier call would make a good
  // number read as missing.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(t.c_str(), &end, 10);
  // A number too large for the type sets errno, and END short of the text's end means that
  // something follows the digits: "12x" is refused rather than read as 12.
  if (errno != 0 || end != t.c_str() + t.size()) return std::nullopt;
  return value;
}

IniSettingsFile::IniSettingsFile(std::string path, std::string group, const FileWriteCalls& calls)
    : m_path(std::move(path)), m_group(std::move(group)), m_calls(calls) {
  std::string text;
  if (!ReadSettingsText(m_path, text, m_notRead)) return;
  // A string_view owns nothing, so each line is copied into a string that outlives TEXT.
  for (std::string_view line : TextLines(text)) m_lines.emplace_back(line);
}

// The flag is set anew at each header, so a group opened twice is searched in both places, and the
// first line with the name wins. Names are compared with their case.
std::optional<std::string> IniSettingsFile::storedText(const std::string& name) const {
  bool inGroup = false;
  for (const std::string& line : m_lines) {
    if (IsSection(line)) {
      inGroup = Trim(line) == "[" + m_group + "]";
      continue;
    }
    const auto equals = line.find('=');
    // Only the first "=" divides the line: "a = b=c" has the name "a" and the text " b=c".
    if (inGroup && equals != std::string::npos && Trim(line.substr(0, equals)) == name)
      return line.substr(equals + 1);
  }
  return std::nullopt;
}

std::optional<std::int64_t> IniSettingsFile::read(const std::string& name) {
  const std::optional<std::string> text = storedText(name);
  // A missing name and a text that is no number give the same answer, nothing.
  return text ? ParseStoredNumber(*text) : std::nullopt;
}

void IniSettingsFile::write(const std::string& name, std::int64_t value) { store(name, std::to_string(value)); }

std::optional<std::string> IniSettingsFile::readText(const std::string& name) {
  const std::optional<std::string> stored = storedText(name);
  if (!stored) return std::nullopt;
  // Blanks around the text are the file's layout; the text's own are escaped.
  const std::string escaped = Trim(*stored);
  std::string text;
  // Going from left to right and skipping what an escape used up keeps the second of two
  // backslashes from opening an escape of its own: \\x09 gives the four characters \x09, while
  // \x09 alone gives a tab.
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      text += escaped[i];
    } else if (i + 1 < escaped.size() && escaped[i + 1] == '\\') {
      text += '\\';
      ++i;
    } else if (i + 3 < escaped.size() && escaped[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(escaped[i + 2])) &&
               std::isxdigit(static_cast<unsigned char>(escaped[i + 3]))) {
      text += static_cast<char>(std::stoi(escaped.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      return std::nullopt;
    }
  }
  return text;
}

void IniSettingsFile::writeText(const std::string& name, const std::string& text) {
  std::string escaped;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The unsigned value keeps bytes from 0x80 up, such as those of UTF-8, out of the test for
    // control characters; as a negative char they would fall below 0x20.
    const auto byte = static_cast<unsigned char>(text[i]);
    // readText() trims the stored text, so a blank at either end survives only as an escape.
    // Blanks inside stay plain: " a b" is stored as \x20a b.
    const bool endBlank = (byte == ' ' || byte == '\t') && (i == 0 || i + 1 == text.size());
    if (byte == '\\') {
      escaped += "\\\\";
    } else if (byte < 0x20 || byte == 0x7f || endBlank) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      escaped += hex;
    } else {
      escaped += static_cast<char>(byte);
    }
  }
  store(name, escaped);
}

// Tries three places in turn: the name's own line in the group, the end of the group, and a new
// group at the end of the file.
void IniSettingsFile::store(const std::string& name, const std::string& text) {
  const std::string entry = name + "=" + text;
  bool inGroup = false;
  // Holds when no other header follows the group, which then runs to the last line.
  std::size_t groupEnd = m_lines.size();
  bool groupFound = false;
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (IsSection(m_lines[i])) {
      if (inGroup) groupEnd = i;
      inGroup = Trim(m_lines[i]) == "[" + m_group + "]";
      groupFound = groupFound || inGroup;
      continue;
    }
    const auto equals = m_lines[i].find('=');
    if (inGroup && equals != std::string::npos && Trim(m_lines[i].substr(0, equals)) == name) {
      m_lines[i] = entry;
      return;
    }
  }
  if (!groupFound) {
    // Sets the new group apart with one blank line, but not at the top of an empty file or after a
    // line that is already empty.
    if (!m_lines.empty() && !m_lines.back().empty()) m_lines.push_back("");
    m_lines.push_back("[" + m_group + "]");
    m_lines.push_back(entry);
    return;
  }
  // After the group's last entry, before the blank lines that end it.
  std::size_t at = groupEnd;
  while (at > 0 && Trim(m_lines[at - 1]).empty()) --at;
  // With the lines [g], a=1, a blank one and [h], groupEnd is 3 and the walk back stops at 2: the
  // entry follows a=1 and the blank line still parts the groups. The group's header is not blank,
  // so the walk cannot pass it.
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

bool IniSettingsFile::save(std::string& message) {
  const std::string quoted = "'" + m_path + "'";
  if (!m_notRead.empty()) {
    message = "the settings file " + quoted + " " + m_notRead + ": it was not read and is not replaced";
    return false;
  }
  std::string text;
  for (const std::string& line : m_lines) text += line + '\n';
  std::string reason;
  if (ReplaceFileContents(m_path, text, reason, m_calls)) return true;
  message = "cannot write the settings file " + quoted + ": " + reason;
  return false;
}

}  // namespace norvane
