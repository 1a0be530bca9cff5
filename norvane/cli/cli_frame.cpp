#include "cli_frame.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <system_error>

#include "norvane_version.h"

namespace norvane::cli {

namespace {

constexpr const char* kProgram = "norvane-cli";

// The options and rules of the commands that convert records (field, utm, shift);
// printed after their own help and in the program's.
constexpr const char* kRecordsHelp = R"(
Common options:
  -w, --lon-first   longitude before latitude, in records and in results
  --csv             comma-separated records and results, with a header line
  -p N              N decimals (0 to 17) in the results; see Numbers below
  --input-file F    read the records from the file F instead of standard input
  -h, --help        describe the command

Records: one record a line from standard input (or --input-file F), fields
separated by blanks, tabs or commas; a line ends with LF, CR or CR LF. One line is
written a record, in the same order. Blank lines and lines beginning with '#' are
copied unchanged. The text after the fields a command reads (an ID, a remark) is
written after the results as it stands. A field in [brackets] may be left out: it
is read when it holds a number, else its text is the first of the text carried
through. A record with too few fields, or that cannot be converted, gives the line
"ERROR: " and the message, and the run goes on. Latitudes are refused beyond
-90..90 and longitudes beyond -180..180 ("latitude 91 is outside -90..90 degrees").
A line longer than 1 MiB gives "ERROR: " and ends the input.

With -w a place is written longitude first, "lon lat", in the records read and in
the results; option values keep the order their option names.

With --csv the fields of records and results are separated by commas; a field may
be quoted ("Gate 3, north"; "" inside stands for "), and blanks around a field are
dropped. The results begin with a header line naming their columns; a first record
line in which no field is a number is the input's header: it is not converted, and
the names of the columns carried through are added to the header written.

Numbers: each command writes each kind of number with its own decimals (its help
says which), or every number with N decimals after -p N; zones stay whole numbers.
The decimal separator is always ".".
)";

// Printed after every command's own help.
constexpr const char* kStatusHelp =
    "\n"
    "Exit status: 0 when every record was converted, 1 when any record failed, 2 for a\n"
    "mistake in the command line or input that cannot be read, 3 when the results\n"
    "cannot be written (a full disk, a closed standard output) or the run fails\n"
    "otherwise. The message of a status 2 or 3 goes to standard error.\n";

}  // namespace

// Strict decimal number: the whole text must be consumed and the value finite.
std::optional<double> NumberIn(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') {
    ++first;  // from_chars takes no plus sign
    if (first != last && *first == '-') return std::nullopt;  // "+-5" is no number
  }
  double value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (first == last || ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

namespace {

// The system's text for the error code of a failed stream operation.
std::string Reason(const std::error_code& code) {
  return code ? code.message() : std::string("read error");
}

void PrintProgramHelp(std::span<const Command* const> commands, std::ostream& out) {
  out << "Usage: " << kProgram << " COMMAND [OPTIONS]\n"
      << "       " << kProgram << " --help | --version\n"
         "\n"
         "Evaluates the magnetic field, projects places to UTM and shifts them between\n"
         "datums in batch, with the cores of the norvane dialog; writes tables of magnetic\n"
         "variation and runs the dialog without its window.\n"
         "\n"
         "Commands:\n";
  for (const Command* c : commands) {
    std::string name = c->name;
    name.resize(std::max<std::size_t>(name.size() + 2, 8), ' ');
    out << "  " << name << c->summary << '\n';
  }
  out << "\n'" << kProgram << " COMMAND --help' describes one command.\n" << kRecordsHelp << kStatusHelp;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      escaped += "\\0";
    } else if (byte < 0x20 || byte == 0x7f) {
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xf];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

RecordError::RecordError(std::string_view message) : std::runtime_error(EscapeControls(message)) {}

std::string Narrow(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (wchar_t wide : text) {
    const auto c = static_cast<std::uint32_t>(wide);
    if (c < 0x80) {
      narrow += static_cast<char>(c);
    } else if (c < 0x800) {
      narrow += static_cast<char>(0xc0 | (c >> 6));
      narrow += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      if (c >= 0xd800 && c < 0xe000) {  // a lone surrogate
        narrow += '?';
        continue;
      }
      narrow += static_cast<char>(0xe0 | (c >> 12));
      narrow += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      narrow += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x110000) {
      narrow += static_cast<char>(0xf0 | (c >> 18));
      narrow += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
      narrow += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      narrow += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      narrow += '?';
    }
  }
  return narrow;
}

std::string Arguments::Value(const std::string& option) {
  Skip();  // the option itself
  if (Done()) throw UsageError("option " + option + " needs a value");
  return args_[pos_++];
}

double Arguments::NumberValue(const std::string& option) {
  const std::string text = Value(option);
  const auto value = NumberIn(text);
  if (!value) throw UsageError("option " + option + ": '" + EscapeControls(text) + "' is not a number");
  return *value;
}

int Arguments::IntegerValue(const std::string& option) {
  const std::string text = Value(option);
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
    throw UsageError("option " + option + ": '" + EscapeControls(text) + "' is not a whole number");
  return value;
}

bool ParseCommonOption(Arguments& args, CommonOptions& options) {
  const std::string arg = args.Peek();
  if (arg == "-p") {
    const int p = args.IntegerValue(arg);
    if (p < 0 || p > 17) throw UsageError("option -p: the number of decimals must be 0 to 17");
    options.precision = p;
  } else if (arg == "--input-file") {
    options.inputFile = args.Value(arg);
  } else if (arg == "-w" || arg == "--lon-first") {
    options.lonFirst = true;
    args.Skip();
  } else if (arg == "--csv") {
    options.csv = true;
    args.Skip();
  } else {
    return false;
  }
  return true;
}

namespace {

// Writes VALUE with DECIMALS (0 to 17) decimals into BUFFER, correctly rounded (ties of
// exact binary values to even), as printf's "%.Nf" does, without a minus sign when
// the text is all zeros. Exact integer arithmetic: with VALUE = m 2^e, the text is that
// of the integer m 5^N 2^(e+N) rounded, which fits 128 bits for |VALUE| < 1e15. Returns
// the end of the text, or null for a value outside that range (or not finite).
char* WriteFixed(char* buffer, double value, int decimals) {
  if (!(std::abs(value) < 1e15) || decimals < 0 || decimals > 17) return nullptr;
  using Wide = unsigned __int128;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = bits >> 63;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
  const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t(1) << 52);
  const int exponent = (biased == 0 ? 1 : biased) - 1075;

  Wide scaled = mantissa;
  for (int i = 0; i < decimals; ++i) scaled *= 5;  // m 5^N < 2^93
  const int shift = exponent + decimals;           // value 10^N = scaled 2^shift
  Wide q = 0;
  if (shift >= 0) {
    q = scaled << shift;  // below 1e32 by the range of VALUE
  } else if (-shift < 128) {
    const int k = -shift;
    q = scaled >> k;
    const Wide rest = scaled - (q << k);
    const Wide half = Wide(1) << (k - 1);
    if (rest > half || (rest == half && (q & 1))) ++q;
  }  // else scaled < 2^93 is below half a unit: q stays 0

  // The digits of q, at least N + 1 of them, from the right.
  char digits[48];
  char* d = digits + sizeof digits;
  int count = 0;
  for (; q > UINT64_MAX; q /= 10, ++count) *--d = static_cast<char>('0' + static_cast<int>(q % 10));
  for (auto narrow = static_cast<std::uint64_t>(q); narrow != 0 || count <= decimals; narrow /= 10, ++count)
    *--d = static_cast<char>('0' + static_cast<int>(narrow % 10));
  const bool zero = std::all_of(d, digits + sizeof digits, [](char c) { return c == '0'; });
  char* out = buffer;
  if (negative && !zero) *out++ = '-';
  const int integerDigits = count - decimals;
  out = std::copy(d, d + integerDigits, out);
  if (decimals > 0) {
    *out++ = '.';
    out = std::copy(d + integerDigits, digits + sizeof digits, out);
  }
  return out;
}

}  // namespace

void NumberWriter::Append(std::string& line, double value, int defaultDecimals) const {
  const int decimals = precision_.value_or(defaultDecimals);
  char fast[64];
  if (const char* end = WriteFixed(fast, value, decimals)) {
    line.append(fast, static_cast<std::size_t>(end - fast));
    return;
  }
  // Room for the 309 integer digits of the largest double, a sign, a point and 17 decimals.
  char buffer[352];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  const char* first = buffer;
  // A value that rounds to zero is written without a minus sign.
  if (ec == std::errc() && buffer[0] == '-' &&
      std::all_of(buffer + 1, end, [](char c) { return c == '0' || c == '.'; }))
    ++first;
  line.append(first, ec == std::errc() ? end : first);
}

std::string NumberWriter::operator()(double value, int defaultDecimals) const {
  std::string text;
  Append(text, value, defaultDecimals);
  return text;
}

double ParseField(const std::string& text) {
  const auto value = NumberIn(text);
  if (!value) throw RecordError("'" + text + "' is not a number");
  return *value;
}

InputLines::InputLines(const CommonOptions& options, std::istream& in)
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
  line = line_;
  return true;
}

int RunCli(std::span<const Command* const> commands, const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err) {
  int status = kStatusUsage;
  if (args.empty()) {
    PrintProgramHelp(commands, err);
    return kStatusUsage;
  }
  const std::string& name = args[0];
  const auto found =
      std::find_if(commands.begin(), commands.end(), [&](const Command* c) { return name == c->name; });
  std::vector<std::string> rest(args.begin() + 1, args.end());
  const bool help = std::any_of(rest.begin(), rest.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
  if (name == "--help" || name == "-h") {
    PrintProgramHelp(commands, out);
    status = kStatusSuccess;
  } else if (name == "--version") {
    out << kProgram << ' ' << kVersion << '\n';
    status = kStatusSuccess;
  } else if (found == commands.end()) {
    err << kProgram << ": unknown command '" << EscapeControls(name) << "'\nTry '" << kProgram << " --help'.\n";
    return kStatusUsage;
  } else if (help) {
    out << (*found)->help << ((*found)->records ? kRecordsHelp : "") << kStatusHelp;
    status = kStatusSuccess;
  } else {
    Arguments arguments(std::move(rest));
    errno = 0;
    try {
      status = (*found)->run(arguments, in, out, err);
    } catch (const InputError& e) {
      err << kProgram << ' ' << name << ": " << e.what() << '\n';
      status = kStatusUsage;
    } catch (const UsageError& e) {
      err << kProgram << ' ' << name << ": " << e.what() << "\nTry '" << kProgram << ' ' << name << " --help'.\n";
      status = kStatusUsage;
    } catch (const std::exception& e) {
      err << kProgram << ' ' << name << ": " << e.what() << '\n';
      status = kStatusRunFailed;
    } catch (...) {
      err << kProgram << ' ' << name << ": unexpected failure\n";
      status = kStatusRunFailed;
    }
  }
  // Buffered results reach the file only here; a write that failed on the way (the
  // record loop stops at it, so errno still holds its reason) or fails now must not
  // pass for a complete result.
  out.flush();
  if (!out) {
    const int code = errno;
    err << kProgram << ": cannot write the results" << (code ? std::string(": ") + std::strerror(code) : std::string())
        << '\n';
    return kStatusRunFailed;
  }
  return status;
}

}  // namespace norvane::cli
