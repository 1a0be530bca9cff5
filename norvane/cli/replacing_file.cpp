/*
 * Creates a temporary sibling of a target file and swaps it in by a rename. A caller constructs
 * the object, may call Vacate, writes to Path(), flushes its own buffers and then calls Commit,
 * which reopens the file by name. Destruction without a completed Commit unlinks the file. System
 * errors that are reported leave through Fail, as an exception.
 */
#include "replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "cli_frame.h"

namespace norvane::cli {

namespace {

std::string Reason(int code) { return std::strerror(code); }

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
  struct stat status;
  if (::stat(target_.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) Fail(Reason(EISDIR));

  const std::filesystem::path targetPath(target_);
  const std::string folder = targetPath.parent_path().string();
  const std::string ending = targetPath.extension().string();
  // Staying in the target's folder keeps the later rename within one file system. "maps/out.tif"
  // gives "maps/.out.tif.XXXXXX.tif", and mkstemps is told to leave the last 4 characters alone.
  std::string name = (folder.empty() ? "" : folder + "/") + "." + targetPath.filename().string() + ".XXXXXX" + ending;
  std::vector<char> pattern(name.begin(), name.end());
  pattern.push_back('\0');
  const int descriptor = ::mkstemps(pattern.data(), int(ending.size()));
  if (descriptor < 0) Fail(Reason(errno));
  ::close(descriptor);
  path_ = pattern.data();

  // What a new file gets: read the mask by setting it, before any thread may make files.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  newFileMode_ = 0666 & ~unsigned(mask);
}

ReplacingFile::~ReplacingFile() {
  if (!committed_ && !path_.empty()) ::unlink(path_.c_str());
}

void ReplacingFile::Vacate() const {
  if (::unlink(path_.c_str()) != 0 && errno != ENOENT) Fail(Reason(errno));
}

void ReplacingFile::Commit() {
  const int descriptor = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) Fail(Reason(errno));
  const bool synced = ::fsync(descriptor) == 0;
  // Saved at once, since close may overwrite errno.
  const int syncError = errno;
  ::close(descriptor);
  if (!synced) Fail(Reason(syncError));

  struct stat status;
  const unsigned mode = ::stat(target_.c_str(), &status) == 0 && S_ISREG(status.st_mode)
                            ? unsigned(status.st_mode & 07777)
                            : newFileMode_;
  // mkstemps creates its file with mode 0600, so the mode is set before the rename and the target
  // never appears with the narrower one.
  if (::chmod(path_.c_str(), mode) != 0) Fail(Reason(errno));
  if (::rename(path_.c_str(), target_.c_str()) != 0) Fail(Reason(errno));
  committed_ = true;
}

void ReplacingFile::Fail(std::string reason) const {
  // An empty path_ would match at every position and the loop would not end. The search resumes
  // behind each inserted target, so inserted text is not searched again.
  if (!path_.empty())
    for (std::size_t at = reason.find(path_); at != std::string::npos; at = reason.find(path_, at + target_.size()))
      reason.replace(at, path_.size(), target_);
  throw std::runtime_error("cannot write '" + EscapeControls(target_) + "': " + reason);
}

}  // namespace norvane::cli
