#include "ini_settings.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace norvane {

namespace {

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool IsSection(const std::string& line) {
  const std::string t = Trim(line);
  return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

}  // namespace

std::optional<std::int64_t> ParseStoredNumber(const std::string& text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(t.c_str(), &end, 10);
  if (errno != 0 || end != t.c_str() + t.size()) return std::nullopt;
  return value;
}

IniSettingsFile::IniSettingsFile(std::string path, std::string group)
    : m_path(std::move(path)), m_group(std::move(group)) {
  std::ifstream in(m_path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    m_lines.push_back(line);
  }
}

std::optional<std::int64_t> IniSettingsFile::read(const std::string& name) {
  bool inGroup = false;
  for (const std::string& line : m_lines) {
    if (IsSection(line)) {
      inGroup = Trim(line) == "[" + m_group + "]";
      continue;
    }
    const auto equals = line.find('=');
    if (inGroup && equals != std::string::npos && Trim(line.substr(0, equals)) == name)
      return ParseStoredNumber(line.substr(equals + 1));
  }
  return std::nullopt;
}

void IniSettingsFile::write(const std::string& name, std::int64_t value) {
  const std::string entry = name + "=" + std::to_string(value);
  bool inGroup = false;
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
    if (!m_lines.empty() && !m_lines.back().empty()) m_lines.push_back("");
    m_lines.push_back("[" + m_group + "]");
    m_lines.push_back(entry);
    return;
  }
  // After the group's last entry, before the blank lines that end it.
  std::size_t at = groupEnd;
  while (at > 0 && Trim(m_lines[at - 1]).empty()) --at;
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

bool IniSettingsFile::save() const {
  std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  for (const std::string& line : m_lines) out << line << '\n';
  return static_cast<bool>(out.flush());
}

}  // namespace norvane
