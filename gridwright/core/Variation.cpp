#include "Variation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <optional>

#include "Errors.h"
#include "FloatingPoint.h"
#include "Numbers.h"

namespace gridwright {

namespace {

constexpr std::size_t kFieldWidth = 16;  // columns of one field in a data line
constexpr std::size_t kTextLength = 15;  // characters of a field that are used
constexpr std::size_t kLineWidth = 4 * kFieldWidth;
constexpr int kHeaderLines = 3;
constexpr char kEndOfFile = '\x1A';  // Ctrl-Z

// Called with each data row in file order; returns false to stop the reading.
using RowVisitor = std::function<bool(const TVariationRow&)>;

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Splits text into lines and lines into data rows, a piece at a time, keeping no more
// of a line than its four fields.
class TRowSplitter {
 public:
  explicit TRowSplitter(const RowVisitor& visit) : visit_(visit) {}

  // Takes the next piece of the file; returns false once the reading is to stop (the
  // visitor said so, or a Ctrl-Z ended the file).
  bool Feed(std::string_view piece) {
    for (char c : piece) {
      if (c == kEndOfFile) {
        Finish();
        return false;
      }
      if (c == '\n') {
        if (!EndLine()) return stopped_ = true, false;
        continue;
      }
      if (line_.size() < kLineWidth + 1) line_ += c;  // one more, to see a CR at column 65
      ++length_;
      lastCr_ = c == '\r';
    }
    return true;
  }

  // Ends the file: a last line without a line end is still read.
  void Finish() {
    if (!stopped_ && length_ > 0) EndLine();
    stopped_ = true;
  }

 private:
  // Returns false when the visitor stops the reading.
  bool EndLine() {
    if (lastCr_ && length_ == line_.size()) line_.pop_back();  // CR LF
    bool go_on = true;
    if (linesSeen_ >= kHeaderLines) {
      TVariationRow row;
      row.Lat = Field(0);
      row.Lon = Field(1);
      row.Declination = Field(2);
      row.Inclination = Field(3);
      if (!(IsBlank(row.Lat) && IsBlank(row.Lon) && IsBlank(row.Declination) &&
            IsBlank(row.Inclination)))
        go_on = visit_(row);
    } else {
      ++linesSeen_;
    }
    line_.clear();
    length_ = 0;
    lastCr_ = false;
    return go_on;
  }

  std::string Field(std::size_t index) const {
    const std::size_t start = index * kFieldWidth;
    if (start >= line_.size()) return std::string();
    return line_.substr(start, std::min(kTextLength, line_.size() - start));
  }

  const RowVisitor& visit_;
  std::string line_;        // the first columns of the current line
  std::size_t length_ = 0;  // characters of the current line so far
  bool lastCr_ = false;     // the last of them was a CR
  int linesSeen_ = 0;       // header lines passed
  bool stopped_ = false;
};

// Reads every row of a table, once per call, until the visitor stops it.
using RowSource = std::function<void(const RowVisitor&)>;

RowSource TextSource(std::string_view contents) {
  return [contents](const RowVisitor& visit) {
    TRowSplitter splitter(visit);
    if (splitter.Feed(contents)) splitter.Finish();
  };
}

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

  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) RaiseInOut(errno);
  }

 private:
  int fd_ = -1;
};

RowSource FileSource(const std::string& path) {
  return [path](const RowVisitor& visit) {
    TFile file(path);
    TRowSplitter splitter(visit);
    char buffer[8192];
    for (;;) {
      const std::size_t n = file.Read(buffer, sizeof buffer);
      if (n == 0) {
        splitter.Finish();
        break;
      }
      if (!splitter.Feed(std::string_view(buffer, n))) break;
    }
    file.Close();
  };
}

[[noreturn]] void RaiseOutside() { throw ERangeError(kOutsideVariationTable); }

// The search of the grid cell, in two passes over the rows: the upper latitude band and
// its two nodes around the longitude, then the lower band and its two nodes.
TVariationCell FindCell(const RowSource& rows, double lat, double lon) {
  TVariationCell cell;

  // Pass 1: the first row at or above the latitude starts the upper band; the row
  // before it gives the lower latitude. Then the first row of the upper band at or
  // beyond the longitude is the upper corner, and the row before it, in the same band,
  // the lower one.
  std::optional<TVariationRow> previous;
  bool upperFound = false;
  double upperLat = 0;
  bool cornersFound = false;
  rows([&](const TVariationRow& row) {
    const double rowLat = ParseDmsText(row.Lat);
    const double rowLon = ParseDmsText(row.Lon);
    if (!upperFound && rowLat >= lat) {
      if (!previous) RaiseOutside();  // nothing below the latitude
      upperFound = true;
      upperLat = rowLat;
      cell.pmax = row.Lat;
      cell.pmin = previous->Lat;
    }
    if (upperFound && rowLon >= lon && rowLat == upperLat) {
      if (ParseDmsText(previous->Lat) != upperLat) RaiseOutside();  // nothing west of it
      cell.pmalma = row.Lon;
      cell.pmalmi = previous->Lon;
      cell.pmalmad = row.Declination;
      cell.pmalmid = previous->Declination;
      cell.pmalmai = row.Inclination;
      cell.pmalmii = previous->Inclination;
      cornersFound = true;
      return false;
    }
    previous = row;
    return true;
  });
  if (!cornersFound) RaiseOutside();

  // Pass 2: the same in the lower band.
  const double lowerLat = ParseDmsText(cell.pmin);
  previous.reset();
  cornersFound = false;
  rows([&](const TVariationRow& row) {
    if (ParseDmsText(row.Lat) != lowerLat) return true;
    if (ParseDmsText(row.Lon) >= lon) {
      if (!previous) RaiseOutside();  // nothing west of it in this band
      cell.pmilma = row.Lon;
      cell.pmilmi = previous->Lon;
      cell.pmilmad = row.Declination;
      cell.pmilmid = previous->Declination;
      cell.pmilmai = row.Inclination;
      cell.pmilmii = previous->Inclination;
      cornersFound = true;
      return false;
    }
    previous = row;
    return true;
  });
  if (!cornersFound) RaiseOutside();
  return cell;
}

}  // namespace

double ParseDmsText(const std::string& text) {
  constexpr std::size_t kNumberLength = 6;
  double parts[3] = {0, 0, 0};
  int count = 0;
  std::string number;
  for (std::size_t i = 0; i < kTextLength; ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if (c == ' ' || c == 'd' || c == 'm') {
      if (!number.empty()) {
        if (count < 3) parts[count++] = ParseNumber(number);
        number.clear();
      }
    } else if (number.size() < kNumberLength) {
      number += c;
    }
  }
  FpuReset();
  const double degrees = parts[0] + parts[1] / 60 + parts[2] / 3600;
  FpuCheck(degrees);
  return degrees;
}

std::vector<TVariationRow> ReadVariationRows(std::string_view contents) {
  std::vector<TVariationRow> rows;
  TextSource(contents)([&rows](const TVariationRow& row) {
    rows.push_back(row);
    return true;
  });
  return rows;
}

TVariationCell LookupVariationIn(std::string_view contents, double lat, double lon) {
  return FindCell(TextSource(contents), lat, lon);
}

TVariationCell LookupVariationFile(const std::string& path, double lat, double lon) {
  return FindCell(FileSource(path), lat, lon);
}

std::string ReadVariationFile(const std::string& path) {
  TFile file(path);
  std::string contents;
  char buffer[8192];
  while (const std::size_t n = file.Read(buffer, sizeof buffer)) contents.append(buffer, n);
  file.Close();
  return contents;
}

TVariationCell LookupVariation(double lat, double lon) {
  return LookupVariationFile(kVariationFileName, lat, lon);
}

TDeclinationTexts DeclinationTexts(const TVariationCell& cell) {
  const double x = ParseDmsText(cell.pmilmad);
  FpuReset();
  double seconds = x * 3600;
  FpuCheck(seconds);
  const double nearest = std::round(seconds);
  if (std::fabs(seconds - nearest) <= 1e-6) seconds = nearest;
  seconds = std::trunc(seconds);
  // Whole degrees, minutes and seconds of a whole number of seconds, each with its sign.
  const double belowDegree = std::fmod(seconds, 3600);
  const double sec = std::fmod(belowDegree, 60);
  const double deg = (seconds - belowDegree) / 3600;
  const double min = (belowDegree - sec) / 60;
  FpuCheck(deg, min, sec);
  return {FormatNumber(deg + 0.0), FormatNumber(min + 0.0), FormatNumber(sec + 0.0)};
}

std::string InOutErrorMessage(int code) {
  switch (code) {
    case 2: return "File not found";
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
      return 2;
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
