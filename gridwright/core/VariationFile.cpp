#include "VariationFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <new>
#include <stdexcept>

#include "Errors.h"

namespace gridwright {

namespace {

[[noreturn]] void RaiseInOut(int errnum) {
  const int code = InOutErrorCode(errnum);
  throw EInOutError(code, InOutErrorMessage(code));
}

// An open file, closed when it goes out of scope.
class TFile {
 public:
  explicit TFile(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
      const int code = 3;  // no name a file can have
      throw EInOutError(code, InOutErrorMessage(code));
    }
    do {
      fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) RaiseInOut(errno);
  }
  TFile(const TFile&) = delete;
  TFile& operator=(const TFile&) = delete;
  ~TFile() {
    if (fd_ >= 0) ::close(fd_);
  }

  // Fills BUFFER; returns the number of bytes read, 0 at the end of the file.
  std::size_t Read(char* buffer, std::size_t size) {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno != EINTR) RaiseInOut(errno);
    }
  }

  // The size of the file in bytes, 0 when it has none to tell (a pipe).
  std::size_t Size() const {
    struct stat st;
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return 0;
    return static_cast<std::size_t>(st.st_size);
  }

  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) RaiseInOut(errno);
  }

 private:
  int fd_ = -1;
};

[[noreturn]] void RaiseTooLarge() {
  constexpr int kOutOfMemory = 8;  // the code of "not enough memory" in the tradition of these codes
  throw EInOutError(kOutOfMemory, kVariationTableTooLarge);
}

// Half the memory of the machine: more than that is no table to hold.
std::size_t MemoryLimit() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return static_cast<std::size_t>(-1);
  return static_cast<std::size_t>(pages) / 2 * static_cast<std::size_t>(pageSize);
}

}  // namespace

std::string ReadVariationFile(const std::string& path) {
  TFile file(path);
  const std::size_t limit = MemoryLimit();
  const std::size_t size = file.Size();
  if (size > limit) RaiseTooLarge();
  std::string contents;
  try {
    contents.reserve(size);
    char buffer[65536];
    while (const std::size_t n = file.Read(buffer, sizeof buffer)) {
      if (contents.size() + n > limit) RaiseTooLarge();
      contents.append(buffer, n);
    }
  } catch (const std::bad_alloc&) {
    RaiseTooLarge();
  } catch (const std::length_error&) {
    RaiseTooLarge();
  }
  file.Close();
  return contents;
}

TVariationTable ReadVariationTable(const std::string& path) {
  const std::string contents = ReadVariationFile(path);
  try {
    return TVariationTable(contents);
  } catch (const std::bad_alloc&) {
    RaiseTooLarge();
  }
}

TVariationCell LookupVariationFile(const std::string& path, double lat, double lon) {
  return ReadVariationTable(path).Find(lat, lon);
}

TVariationCell LookupVariation(double lat, double lon) { return LookupVariationFile(kVariationFileName, lat, lon); }

std::string MissingVariationFileAdvice(const std::string& directory, double lat, double lon, int year) {
  // The whole degrees from one below the point's to two above, within the range.
  const auto span = [](double degrees, double limit) {
    const double from = std::isfinite(degrees) ? std::floor(std::clamp(degrees, -limit, limit)) - 1 : -1;
    const double low = std::clamp(from, -limit, limit - 3);
    return std::to_string(static_cast<int>(low)) + " " + std::to_string(static_cast<int>(low + 3));
  };
  // The path as one word of the shell: quoted when it holds anything but plain
  // characters.
  std::string path = directory + (!directory.empty() && directory.back() == '/' ? "" : "/") + kVariationFileName;
  if (path.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+,:@") !=
      std::string::npos) {
    std::string quoted = "'";
    for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    path = quoted + "'";
  }
  return std::string(kVariationFileName) + " in " + directory +
         " not found. A table of magnetic variation around point i can be made there with norvane-cli grid, "
         "for instance:\n\nnorvane-cli grid --lat " + span(lat, 90) + " --lon " + span(lon, 180) + " --date " +
         std::to_string(std::clamp(year, 1600, 2029)) + " -o " + path + "\n\n(norvane-cli(1) describes the command.)";
}

std::string InOutErrorMessage(int code) {
  switch (code) {
    case kFileNotFound: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
  }
}

int InOutErrorCode(int errnum) {
  switch (errnum) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
      return 5;
    case ENOSPC:
    case EDQUOT:
      return 101;
    case EIO:
      return 30;  // a read fault; kept apart from 5, which EIO's own number would give
    default:
      return errnum;
  }
}

}  // namespace gridwright
