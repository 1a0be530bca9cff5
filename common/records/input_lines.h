// The lines of a command's input, read with a bound on their length.
#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>

#include "records/record_options.h"

namespace records {

// The longest line a command reads, in bytes. A longer line is not read whole into
// memory: it gives one "ERROR: " line (kLineTooLong) and ends the input, since a line
// that long is no record and may not end at all (a device such as /dev/zero).
inline constexpr std::size_t kLongestLine = 1 << 20;
inline constexpr const char* kLineTooLong = "the line is longer than 1 MiB; the rest of the input is not read";

// The lines of the input file of OPTIONS, or of IN when there is none. A line ends at
// LF, CR or CR LF (CR LF is one line end, LF CR two); the last line needs no end. A
// UTF-8 byte-order mark at the start of the input is no part of the first line.
class InputLines {
 public:
  // Opens the input file of OPTIONS and, for a regular file or a folder, reads ahead so
  // that input that cannot be read (a folder, say) is found before the command writes
  // anything. Raises InputError with the reason: "cannot open the input file 'F': No
  // such file or directory", "cannot read the input file 'F': Is a directory". IN is
  // not read ahead, so that a program feeding it may wait for the command's first
  // output.
  InputLines(const RecordOptions& options, std::istream& in);
  ~InputLines();
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  // The next line, without its line end, in LINE (valid until the next call); false at
  // the end of the input. Input that cannot be read raises InputError with the reason.
  // A line longer than kLongestLine is read no further than that: LINE is then empty,
  // TooLong() true, and the input ends there (the next call gives false).
  bool Next(std::string_view& line);
  bool TooLong() const { return tooLong_; }

 private:
  // Takes the next bytes the source has ready into block_; false at its end.
  bool Refill();

  std::ifstream file_;
  std::istream* source_;
  std::string sourceName_;
  std::ios::iostate savedExceptions_;
  std::string line_;          // the line being read
  char block_[4096];          // bytes taken from the source, block_[blockAt_, blockEnd_) not yet used
  std::size_t blockAt_ = 0;
  std::size_t blockEnd_ = 0;
  bool atStart_ = true;       // nothing read yet: a byte-order mark may come
  bool afterCr_ = false;      // the last line ended at a CR: an LF next is its CR LF
  bool ended_ = false;
  bool tooLong_ = false;
};

}  // namespace records
