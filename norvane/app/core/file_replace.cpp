#include "file_replace.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace norvane {

namespace {

// The file PATH names: the target of a symbolic link (followed to its end), PATH itself
// otherwise. A link to a file not yet made names that file.
std::string TargetOf(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    char link[PATH_MAX];
    const ssize_t length = readlink(target.c_str(), link, sizeof link - 1);
    if (length < 0) break;
    link[length] = '\0';
    if (link[0] == '/') {
      target = link;
    } else {
      const std::size_t slash = target.rfind('/');
      target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
    }
  }
  return target;
}

// Opens a new file beside TARGET with a name no other file has, for writing; -1 with
// errno set when none can be made.
int OpenTemporaryBeside(const std::string& target, std::string& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u", static_cast<long>(getpid()), counter++);
    temporary = target + suffix;
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes, const FileWriteCalls& calls) {
  while (!bytes.empty()) {
    const ssize_t written = calls.write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The folder of TARGET, for its own fsync once the rename is made.
std::string FolderOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : target.substr(0, slash);
}

}  // namespace

const FileWriteCalls& SystemFileWriteCalls() {
  static const FileWriteCalls calls{::write, ::fsync};
  return calls;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string& reason,
                         const FileWriteCalls& calls) {
  const std::string target = TargetOf(path);
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    reason = S_ISDIR(old.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    return false;
  }
  std::string temporary;
  const int fd = OpenTemporaryBeside(target, temporary);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  bool written = WriteAll(fd, bytes, calls);
  // The old file's permissions go to the new one; a new file has those the umask left.
  if (written && exists) written = fchmod(fd, old.st_mode & 07777) == 0;
  if (written) written = calls.fsync(fd) == 0;
  const int writeError = errno;
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    reason = std::strerror(written ? errno : writeError);
    unlink(temporary.c_str());
    return false;
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    reason = std::strerror(errno);
    unlink(temporary.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

}  // namespace norvane
