#include "records/input_lines.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "records/record_errors.h"

namespace records {

namespace {

// The system's text for the error code of a failed stream operation.
std::string Reason(const std::error_code& code) { return code ? code.message() : std::string("read error"); }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

InputLines::InputLines(const RecordOptions& options, std::istream& in)
    : source_(&in), sourceName_("standard input"), savedExceptions_(in.exceptions()) {
  bool readAhead = false;
  if (!options.inputFile.empty()) {
    const std::string quoted = "'" + EscapeControls(options.inputFile) + "'";
    errno = 0;
    file_.open(options.inputFile, std::ios::binary);
    if (!file_) {
      const int code = errno;
      throw InputError("cannot open the input file " + quoted +
                       (code ? std::string(": ") + std::strerror(code) : std::string()));
    }
    source_ = &file_;
    sourceName_ = "the input file " + quoted;
    // A pipe or a terminal given by name may wait for its writer; a file or a folder
    // answers at once.
    std::error_code ignored;
    const auto type = std::filesystem::status(options.inputFile, ignored).type();
    readAhead = type == std::filesystem::file_type::regular || type == std::filesystem::file_type::directory;
  }
  // A read error (a folder read as a file, an I/O error) raises through the stream,
  // which carries its reason; IN gets its own mask back at the end.
  try {
    source_->exceptions(std::ios::badbit);
    if (readAhead) source_->peek();
  } catch (const std::ios_base::failure& e) {
    in.exceptions(savedExceptions_);
    throw InputError("cannot read " + sourceName_ + ": " + Reason(e.code()));
  }
}

InputLines::~InputLines() {
  if (source_ != &file_) {
    try {
      source_->exceptions(savedExceptions_);
    } catch (const std::ios_base::failure&) {
      // The caller's stream has failed already; it keeps the state it has.
    }
  }
}

bool InputLines::Refill() {
  std::streambuf& buffer = *source_->rdbuf();
  blockAt_ = blockEnd_ = 0;
  // What the stream has read already is taken at once; otherwise one byte, for which
  // the stream reads as much as the source has ready and no more, so that a program
  // feeding standard input line by line gets each line's output before it writes the
  // next.
  const std::streamsize ready = buffer.in_avail();
  if (ready > 0) {
    blockEnd_ = static_cast<std::size_t>(
        buffer.sgetn(block_, std::min<std::streamsize>(ready, static_cast<std::streamsize>(sizeof block_))));
    return blockEnd_ > 0;
  }
  const int c = buffer.sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  block_[0] = static_cast<char>(c);
  blockEnd_ = 1;
  return true;
}

bool InputLines::Next(std::string_view& line) {
  if (ended_) return false;
  line_.clear();
  try {
    for (;;) {
      if (blockAt_ == blockEnd_ && !Refill()) {
        ended_ = true;
        if (line_.empty()) return false;  // the last line had its end, or there was none
        break;
      }
      if (afterCr_) {
        afterCr_ = false;
        if (block_[blockAt_] == '\n') {  // the LF of a CR LF
          ++blockAt_;
          continue;
        }
      }
      const char* begin = block_ + blockAt_;
      const char* end = block_ + blockEnd_;
      const char* stop = std::find_if(begin, end, [](char c) { return c == '\n' || c == '\r'; });
      const auto length = static_cast<std::size_t>(stop - begin);
      if (line_.size() + length > kLongestLine) {
        tooLong_ = true;
        ended_ = true;
        line_.clear();
        break;
      }
      line_.append(begin, length);
      blockAt_ += length;
      if (stop != end) {
        afterCr_ = *stop == '\r';
        ++blockAt_;
        break;
      }
    }
  } catch (const std::ios_base::failure& e) {
    throw InputError("cannot read " + sourceName_ + ": " + Reason(e.code()));
  }
  // The mark may reach us split over blocks: it is looked for in the whole first line.
  if (atStart_) {
    atStart_ = false;
    if (std::string_view(line_).starts_with(kByteOrderMark)) {
      line_.erase(0, kByteOrderMark.size());
      // Input of the mark alone, without a line end, holds no line.
      if (line_.empty() && ended_ && !tooLong_) return false;
    }
  }
  line = line_;
  return true;
}

}  // namespace records
