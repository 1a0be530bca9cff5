#include "checked_gdal_files.h"

#include <cpl_vsi.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

namespace norvane::cli {

namespace {

constexpr const char* kPrefix = "/vsinorvane_checked/";

std::mutex failuresMutex;
std::map<std::string, std::string>& Failures() {
  static std::map<std::string, std::string> failures;
  return failures;
}

struct CheckedHandle {
  std::FILE* file;
  std::string path;
};

void Fail(const CheckedHandle& handle, int code) {
  const std::lock_guard<std::mutex> lock(failuresMutex);
  Failures().emplace(handle.path, std::strerror(code != 0 ? code : EIO));  // the first one stays
}

void* Open(void*, const char* path, const char* access) {
  std::FILE* const file = std::fopen(path, access);
  return file ? new CheckedHandle{file, path} : nullptr;
}

vsi_l_offset Tell(void* handle) { return vsi_l_offset(::ftello(static_cast<CheckedHandle*>(handle)->file)); }

int Seek(void* handle, vsi_l_offset offset, int whence) {
  return ::fseeko(static_cast<CheckedHandle*>(handle)->file, off_t(offset), whence);
}

size_t Read(void* handle, void* buffer, size_t size, size_t count) {
  return std::fread(buffer, size, count, static_cast<CheckedHandle*>(handle)->file);
}

int Eof(void* handle) { return std::feof(static_cast<CheckedHandle*>(handle)->file); }

size_t Write(void* handle, const void* buffer, size_t size, size_t count) {
  CheckedHandle& checked = *static_cast<CheckedHandle*>(handle);
  errno = 0;
  const size_t written = std::fwrite(buffer, size, count, checked.file);
  if (written != count) Fail(checked, errno);
  return written;
}

int Flush(void* handle) {
  CheckedHandle& checked = *static_cast<CheckedHandle*>(handle);
  errno = 0;
  const int result = std::fflush(checked.file);
  if (result != 0) Fail(checked, errno);
  return result;
}

int Close(void* handle) {
  CheckedHandle* const checked = static_cast<CheckedHandle*>(handle);
  errno = 0;
  const int result = std::fclose(checked->file);
  if (result != 0) Fail(*checked, errno);
  delete checked;
  return result;
}

int Stat(void*, const char* path, VSIStatBufL* status, int) { return ::stat64(path, status); }

int Unlink(void*, const char* path) { return ::unlink(path); }

void Install() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    VSIFilesystemPluginCallbacksStruct* callbacks = VSIAllocFilesystemPluginCallbacksStruct();
    callbacks->open = Open;
    callbacks->tell = Tell;
    callbacks->seek = Seek;
    callbacks->read = Read;
    callbacks->eof = Eof;
    callbacks->write = Write;
    callbacks->flush = Flush;
    callbacks->close = Close;
    callbacks->stat = Stat;
    callbacks->unlink = Unlink;
    VSIInstallPluginHandler(kPrefix, callbacks);
    VSIFreeFilesystemPluginCallbacksStruct(callbacks);
  });
}

}  // namespace

std::string CheckedGdalPath(const std::string& path) {
  Install();
  return kPrefix + path;
}

std::string CheckedGdalFailure(const std::string& path) {
  const std::lock_guard<std::mutex> lock(failuresMutex);
  const auto found = Failures().find(path);
  if (found == Failures().end()) return "";
  std::string reason = found->second;
  Failures().erase(found);
  return reason;
}

}  // namespace norvane::cli
