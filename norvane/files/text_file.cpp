/*
 * Loads a file in one bounded pass and cuts text into lines. The status decided along the way
 * governs the result: text is filled only when the final status is read. The line splitter returns
 * views into its argument, so the loaded string must outlive them.
 */
#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace norvane {

TextFile ReadTextFile(const std::string& path, std::size_t largest) {
  TextFile file;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    file.status = errno == ENOENT ? TextFileStatus::missing : TextFileStatus::failed;
    file.reason = std::strerror(errno);
    return file;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    // The status keeps its initial value, failed.
    file.reason = std::strerror(errno);
  } else if (!S_ISREG(status.st_mode)) {
    file.status = TextFileStatus::notRegular;
  } else if (status.st_size > static_cast<off_t>(largest)) {
    file.status = TextFileStatus::tooLarge;
  } else {
    // With a bound of 10 the buffer holds 11 bytes, so a length of 11 proves the file too large.
    std::string buffer(largest + 1, '\0');
    std::size_t length = 0;
    file.status = TextFileStatus::read;
    while (length < buffer.size()) {
      const ssize_t n = ::read(fd, buffer.data() + length, buffer.size() - length);
      // A signal interrupted the call before any data arrived, so the same read is repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        file.status = TextFileStatus::failed;
        file.reason = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      length += static_cast<std::size_t>(n);
    }
    if (file.status == TextFileStatus::read && length > largest) file.status = TextFileStatus::tooLarge;
    if (file.status == TextFileStatus::read) file.text.assign(buffer, 0, length);
  }
  close(fd);
  return file;
}

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // In "a\r\nb" the end is 1 and the next start 3; "\n\n" gives two empty lines.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace norvane
