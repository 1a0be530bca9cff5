#include "records.h"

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

#include "Angles.h"
#include "Numbers.h"

namespace gridwright::cli {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The separators of the default format; with --csv only the comma separates.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// Writes VALUE with DECIMALS (0 to 17) decimals into BUFFER, correctly rounded (ties of
// exact binary values to even), as printf's "%.Nf" does, without a minus sign when the
// text is all zeros. Exact integer arithmetic: with VALUE = m 2^e, the text is that of
// the integer m 5^N 2^(e+N) rounded, which fits 128 bits for |VALUE| < 1e15. Returns the
// end of the text, or null for a value outside that range (or not finite).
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

// VALUE with DECIMALS decimals appended to LINE, as WriteFixed writes it; beyond its
// range through to_chars, which rounds the same way.
void AppendFixed(std::string& line, double value, int decimals) {
  char fast[64];
  if (const char* end = WriteFixed(fast, value, decimals)) {
    line.append(fast, static_cast<std::size_t>(end - fast));
    return;
  }
  if (!std::isfinite(value)) {
    line += std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
    return;
  }
  // Room for the 309 integer digits of the largest double, a sign, a point and 17 decimals.
  char buffer[352];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  line.append(buffer, ec == std::errc() ? end : buffer);
}

void AppendNumber(std::string& line, double value) {
  char text[kFormattedNumberSize];
  line.append(text, FormatNumberTo(text, value));
}

// One field of a line, found by NextField.
struct TFieldSpan {
  std::size_t End = 0;  // just after the field's text (with --csv: at the comma after it)
};

// The next field of LINE from POS, its text into VALUE; false when there is none.
// Default format: fields are runs of characters other than blanks, tabs and commas.
// CSV: POS is where a field starts (after a comma), std::string_view::npos after the
// last; blanks around a field are dropped; a field that begins with a quote runs to the
// closing quote ("" inside stands for one "), and text after that up to the comma is
// kept as it is, as spreadsheets read it; an unclosed quote runs to the end of the line.
bool NextField(std::string_view line, std::size_t& pos, bool csv, std::string& value, TFieldSpan& span) {
  const std::size_t n = line.size();
  if (!csv) {
    std::size_t i = pos;
    while (i < n && IsSeparator(line[i])) ++i;
    if (i == n) {
      pos = n;
      return false;
    }
    const std::size_t start = i;
    while (i < n && !IsSeparator(line[i])) ++i;
    value.assign(line.data() + start, i - start);
    span.End = i;
    pos = i;
    return true;
  }
  if (pos == std::string_view::npos || pos > n) return false;
  std::size_t i = pos;
  while (i < n && IsBlank(line[i])) ++i;
  value.clear();
  if (i < n && line[i] == '"') {
    ++i;
    while (i < n) {
      if (line[i] == '"') {
        if (i + 1 < n && line[i + 1] == '"') {
          value += '"';
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      value += line[i++];
    }
    while (i < n && line[i] != ',') value += line[i++];
    while (!value.empty() && IsBlank(value.back())) value.pop_back();
  } else {
    const std::size_t start = i;
    while (i < n && line[i] != ',') ++i;
    std::size_t end = i;
    while (end > start && IsBlank(line[end - 1])) --end;
    value.assign(line.data() + start, end - start);
  }
  // The blanks after a field belong to it: what follows it starts at the comma.
  span.End = i;
  pos = i < n ? i + 1 : std::string_view::npos;
  return true;
}

// Number of fields of LINE.
std::size_t CountFields(std::string_view line, bool csv) {
  std::size_t count = 0;
  std::size_t pos = 0;
  std::string value;
  TFieldSpan span;
  while (NextField(line, pos, csv, value, span)) ++count;
  return count;
}

// The text of LINE after its first COUNT fields; empty when it holds only separators.
std::string_view TailAfter(std::string_view line, std::size_t count, bool csv) {
  std::size_t pos = 0;
  std::size_t end = 0;
  std::string value;
  TFieldSpan span;
  for (std::size_t k = 0; k < count && NextField(line, pos, csv, value, span); ++k) end = span.End;
  const std::string_view tail = line.substr(end);
  const bool empty = std::all_of(tail.begin(), tail.end(), [csv](char c) { return csv ? IsBlank(c) : IsSeparator(c); });
  return empty ? std::string_view() : tail;
}

// The columns in the order of the text: with -w each place longitude first. Element
// t is the layout's index of the t-th column of the text.
std::vector<std::size_t> TextOrder(std::span<const Column> columns, bool lonFirst) {
  std::vector<std::size_t> order(columns.size());
  for (std::size_t c = 0; c < columns.size(); ++c) order[c] = c;
  if (lonFirst) {
    for (std::size_t c = 0; c + 1 < columns.size(); ++c) {
      if (columns[c].kind == ColumnKind::Latitude && columns[c + 1].kind == ColumnKind::Longitude) {
        std::swap(order[c], order[c + 1]);
        ++c;
      }
    }
  }
  return order;
}

// Reads the fields of one record. Keeps what the layout needs for every record.
class TRecordReader {
 public:
  TRecordReader(const RecordLayout& layout, const CommonOptions& options)
      : columns_(layout.in), csv_(options.csv), order_(TextOrder(layout.in, options.lonFirst)) {
    for (std::size_t t : order_) {
      if (!columns_[t].optional) ++required_;
      if (!names_.empty()) names_ += ' ';
      names_ += columns_[t].optional ? std::string("[") + columns_[t].name + "]" : std::string(columns_[t].name);
    }
  }

  std::size_t Required() const { return required_; }

  // Reads LINE into FIELDS (in the layout's order) and returns the number of fields
  // read; TAIL is the text after them. A record with too few fields raises RecordError.
  std::size_t Read(std::string_view line, Fields& fields, std::string_view& tail) {
    fields.resize(columns_.size());
    for (std::string& field : fields) field.clear();
    std::size_t pos = 0;
    std::size_t end = 0;
    std::size_t taken = 0;
    bool have = NextField(line, pos, csv_, current_, span_);
    for (std::size_t t = 0; t < order_.size(); ++t) {
      const Column& column = columns_[order_[t]];
      if (!have) {
        if (column.optional) continue;
        throw RecordError("expected " + std::to_string(required_) + " fields (" + names_ + "), found " +
                          std::to_string(CountFields(line, csv_)));
      }
      if (column.optional) {
        std::size_t nextPos = pos;
        TFieldSpan nextSpan;
        const bool peeked = NextField(line, nextPos, csv_, next_, nextSpan);
        if (!column.optional(current_, peeked ? &next_ : nullptr)) continue;
      }
      fields[order_[t]].swap(current_);
      end = span_.End;
      ++taken;
      have = NextField(line, pos, csv_, current_, span_);
    }
    tail = TailAfterEnd(line, end);
    return taken;
  }

 private:
  std::string_view TailAfterEnd(std::string_view line, std::size_t end) const {
    const std::string_view tail = line.substr(end);
    const bool csv = csv_;
    const bool empty =
        std::all_of(tail.begin(), tail.end(), [csv](char c) { return csv ? IsBlank(c) : IsSeparator(c); });
    return empty ? std::string_view() : tail;
  }

  std::span<const Column> columns_;
  bool csv_;
  std::vector<std::size_t> order_;
  std::size_t required_ = 0;
  std::string names_;  // "lat lon [eij]", in the order of the text
  std::string current_, next_;
  TFieldSpan span_;
};

// True when a field of LINE reads as a number (or an angle).
bool HoldsNumber(std::string_view line, bool csv) {
  std::size_t pos = 0;
  std::string value;
  TFieldSpan span;
  while (NextField(line, pos, csv, value, span)) {
    if (ReadsAsNumber(value, nullptr)) return true;
  }
  return false;
}

// The record as an error message shows it: a NUL byte, which would end the message,
// is written \0.
std::string EscapeNul(std::string_view line) {
  std::string escaped;
  for (char c : line) {
    if (c == '\0')
      escaped += "\\0";
    else
      escaped += c;
  }
  return escaped;
}

[[noreturn]] void RefuseInputFile(const std::string& path, const char* what, int errnum) {
  throw UsageError(std::string("cannot ") + what + " the input file '" + path + "': " + std::strerror(errnum));
}

}  // namespace

bool ReadsAsNumber(const std::string& field, const std::string*) {
  // Text without a digit is no angle of any form; the rest is tried.
  if (std::none_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  try {
    ParseAngle(field);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

double ReadLatitude(const std::string& text) {
  const double lat = ParseAngle(text, AngleKind::Latitude);
  if (!(std::fabs(lat) <= 90)) throw RecordError("latitude " + text + " is outside -90..90 degrees");
  return lat;
}

double ReadLongitude(const std::string& text) {
  const double lon = ParseAngle(text, AngleKind::Longitude);
  if (!(std::fabs(lon) <= 180)) throw RecordError("longitude " + text + " is outside -180..180 degrees");
  return lon;
}

Fields SplitFields(const std::string& line) {
  Fields fields;
  std::size_t pos = 0;
  std::string value;
  TFieldSpan span;
  while (NextField(line, pos, false, value, span)) fields.push_back(value);
  return fields;
}

RecordWriter::RecordWriter(const CommonOptions& options)
    : separator_(options.csv ? ',' : ' '),
      lonFirst_(options.lonFirst),
      dms_(options.dms),
      precision_(options.precision) {}

void RecordWriter::Separate() {
  if (!line_.empty()) line_ += separator_;
}

void RecordWriter::Field(std::string_view text) {
  Separate();
  line_ += text;
}

void RecordWriter::Number(double value) {
  Separate();
  if (precision_)
    AppendFixed(line_, value, *precision_);
  else
    AppendNumber(line_, value);
}

void RecordWriter::Plain(double value) {
  Separate();
  AppendNumber(line_, value);
}

void RecordWriter::Angle(double degrees, bool secondsRule) {
  if (dms_)
    WriteDms(degrees, secondsRule);
  else
    Number(degrees);
}

void RecordWriter::Place(double lat, double lon, bool secondsRule) {
  Angle(lonFirst_ ? lon : lat, secondsRule);
  Angle(lonFirst_ ? lat : lon, secondsRule);
}

void RecordWriter::WriteDms(double degrees, bool secondsRule) {
  if (precision_) {
    Dms(degrees);
    return;
  }
  // As the windows fill their three edits.
  const TDmsAngle angle = DegreesToDms(degrees);
  Plain(angle.Deg);
  Plain(angle.Min);
  if (secondsRule)
    Field(FormatSecondsRule(angle.Sec));
  else
    Plain(angle.Sec);
}

void RecordWriter::Dms(double degrees) {
  const int decimals = precision_.value_or(0);
  const double sign = degrees < 0 ? -1 : 1;
  const double magnitude = std::fabs(degrees);
  double deg = std::trunc(magnitude);
  const double minutes = (magnitude - deg) * 60;
  double min = std::trunc(minutes);
  const double sec = (minutes - min) * 60;
  std::string secText;
  AppendFixed(secText, sec, decimals);
  // Seconds that round to 60 are the next minute.
  if (secText.starts_with("60")) {
    secText.clear();
    AppendFixed(secText, 0, decimals);
    if (++min == 60) {
      min = 0;
      ++deg;
    }
  }
  Plain(sign * deg + 0.0);
  Plain(sign * min + 0.0);
  Separate();
  if (sign < 0 && secText.find_first_not_of("0.") != std::string::npos) line_ += '-';
  line_ += secText;
}

void RecordWriter::Text(std::string_view text) {
  // With --csv a text that holds a comma or a quote, or begins or ends with a blank,
  // is quoted, so that it stays one column.
  const bool quote = separator_ == ',' && !text.empty() &&
                     (text.find_first_of(",\"") != std::string_view::npos || IsBlank(text.front()) ||
                      IsBlank(text.back()));
  if (!quote) {
    Field(text);
    return;
  }
  Separate();
  line_ += '"';
  for (char c : text) {
    if (c == '"') line_ += '"';
    line_ += c;
  }
  line_ += '"';
}

std::string HeaderLine(std::span<const Column> columns, const CommonOptions& options) {
  std::string header;
  auto name = [&](const std::string& text) {
    if (!header.empty()) header += ',';
    header += text;
  };
  for (std::size_t t : TextOrder(columns, options.lonFirst)) {
    const Column& column = columns[t];
    const bool three = column.kind == ColumnKind::Dms ||
                       (options.dms && (column.kind == ColumnKind::Angle || column.kind == ColumnKind::Latitude ||
                                        column.kind == ColumnKind::Longitude));
    if (three) {
      for (const char* part : {"_deg", "_min", "_sec"}) name(std::string(column.name) + part);
    } else {
      name(column.name);
    }
  }
  return header;
}

int ProcessRecords(const CommonOptions& options, const RecordLayout& layout, std::istream& in, std::ostream& out,
                   const Converter& convert) {
  std::ifstream file;
  std::istream* source = &in;
  if (!options.inputFile.empty()) {
    std::error_code ec;
    if (std::filesystem::is_directory(options.inputFile, ec)) RefuseInputFile(options.inputFile, "read", EISDIR);
    errno = 0;
    file.open(options.inputFile, std::ios::binary);
    if (!file) RefuseInputFile(options.inputFile, "open", errno ? errno : ENOENT);
    source = &file;
  }
  TRecordReader reader(layout, options);
  RecordWriter writer(options);
  Fields fields;
  int status = 0;
  // --csv: the header is written before the first record; the input's own header, when
  // the first record line is one, is held until then.
  bool headerPending = options.csv;
  bool firstRecord = true;
  std::string inputHeader;
  auto writeHeader = [&](std::size_t taken) {
    std::string header = HeaderLine(layout.out, options);
    header += TailAfter(inputHeader, taken, true);
    header += '\n';
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    headerPending = false;
  };

  auto process = [&](std::string_view record) {
    const std::size_t first = record.find_first_not_of(" \t");
    if (first == std::string::npos || record[first] == '#') {
      out.write(record.data(), static_cast<std::streamsize>(record.size()));
      out.put('\n');
      return;
    }
    // No field may hold a NUL, and a message would end at it: the fields are read with
    // the byte escaped, so that the message names the field as it is.
    std::string escaped;
    if (record.find('\0') != std::string_view::npos) {
      escaped = EscapeNul(record);
      record = escaped;
    }
    if (firstRecord) {
      firstRecord = false;
      if (options.csv && !HoldsNumber(record, true)) {
        inputHeader.assign(record);
        return;
      }
    }
    std::size_t taken = reader.Required();
    writer.Clear();
    std::string_view tail;
    try {
      taken = reader.Read(record, fields, tail);
      if (headerPending) writeHeader(taken);
      convert(fields, writer);
      std::string& line = writer.Line();
      line += tail;
      line += '\n';
      out.write(line.data(), static_cast<std::streamsize>(line.size()));
    } catch (const std::exception& e) {
      if (headerPending) writeHeader(taken);
      out << "ERROR: " << e.what() << '\n';
      status = 1;
    }
  };

  InputLines lines(*source);
  std::string line;
  while (out && lines.Next(line)) {
    if (lines.TooLong()) {
      if (headerPending) writeHeader(reader.Required());
      out << "ERROR: " << kLineTooLong << '\n';
      status = 1;
      break;
    }
    process(line);
  }
  if (lines.Failed()) {
    if (source == &file) RefuseInputFile(options.inputFile, "read", lines.Failed());
    throw UsageError(std::string("cannot read the standard input: ") + std::strerror(lines.Failed()));
  }
  if (headerPending && out) writeHeader(reader.Required());
  out.flush();
  return status;
}

}  // namespace gridwright::cli
