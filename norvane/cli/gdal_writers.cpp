/*
 * Looks for the GDAL module on disk, loads it and hands out its table of makers. Load tries two
 * paths built on the program's own folder. GdalWriters runs it once and keeps the table or the
 * reason for failure, so a failed load is not tried again and later calls raise the same error.
 */
#include "gdal_writers.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvane::cli {

namespace {

constexpr const char* kModuleName = "norvane-cli-gdal.so";

// The folder of the running program.
std::string ProgramFolder() {
  std::vector<char> path(4096);
  // readlink writes no closing zero, so the string below is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return ".";
  const std::string program(path.data(), std::size_t(length));
  const std::size_t slash = program.rfind('/');
  return slash == std::string::npos ? "." : program.substr(0, slash);
}

const GdalWriterMakers* Load(std::string& failure) {
  const std::string folder = ProgramFolder();
  for (const std::string& path : {folder + "/" + kModuleName, folder + "/" NORVANE_GDAL_MODULE_FROM_BINDIR}) {
    // Only an absent file leads on to the second path; one that is present but fails to load ends
    // the search with its own reason.
    if (::access(path.c_str(), F_OK) != 0) continue;
    void* const module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      failure = ::dlerror();
      return nullptr;
    }
    using Entry = const GdalWriterMakers* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, kGdalWritersEntry));
    const GdalWriterMakers* const makers = entry ? entry() : nullptr;
    if (makers == nullptr || makers->layout != kGdalWriterMakersLayout) {
      failure = path + " is of another build of norvane-cli";
      return nullptr;
    }
    return makers;  // the module stays loaded to the end
  }
  failure = std::string(kModuleName) + " is not installed beside norvane-cli";
  return nullptr;
}

}  // namespace

const GdalWriterMakers& GdalWriters() {
  static std::once_flag loaded;
  static const GdalWriterMakers* makers = nullptr;
  static std::string failure;
  std::call_once(loaded, [] { makers = Load(failure); });
  if (makers == nullptr) throw std::runtime_error("the GDAL formats cannot be written: " + failure);
  return *makers;
}

}  // namespace norvane::cli
