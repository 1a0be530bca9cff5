#include "records.h"

#include <algorithm>
#include <cmath>

namespace norvane::cli {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The separators of the default format; with --csv only the comma separates.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// The next field of LINE from POS, its text into VALUE, and in END the position just
// after it (with --csv: of the comma after it); false when there is none.
// Default format: fields are runs of characters other than blanks, tabs and commas.
// CSV: POS is where a field starts (after a comma), std::string_view::npos after the
// last; blanks around a field are dropped; a field that begins with a quote runs to the
// closing quote ("" inside stands for one "), and text after that up to the comma is
// kept as it is, as spreadsheets read it; an unclosed quote runs to the end of the line.
bool NextField(std::string_view line, std::size_t& pos, bool csv, std::string& value, std::size_t& end) {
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
    end = pos = i;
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
    std::size_t last = i;
    while (last > start && IsBlank(line[last - 1])) --last;
    value.assign(line.data() + start, last - start);
  }
  // The blanks after a field belong to it: what follows it starts at the comma.
  end = i;
  pos = i < n ? i + 1 : std::string_view::npos;
  return true;
}

std::size_t CountFields(std::string_view line, bool csv) {
  std::size_t count = 0, pos = 0, end = 0;
  std::string value;
  while (NextField(line, pos, csv, value, end)) ++count;
  return count;
}

// The text of LINE from END on; empty when it holds only separators (blanks and tabs
// with --csv, where an empty column still counts).
std::string_view TailFrom(std::string_view line, std::size_t end, bool csv) {
  const std::string_view tail = line.substr(std::min(end, line.size()));
  const bool empty = std::all_of(tail.begin(), tail.end(), [csv](char c) { return csv ? IsBlank(c) : IsSeparator(c); });
  return empty ? std::string_view() : tail;
}

// The text of LINE after its first COUNT fields.
std::string_view TailAfter(std::string_view line, std::size_t count, bool csv) {
  std::size_t pos = 0, end = 0, fieldEnd = 0;
  std::string value;
  for (std::size_t k = 0; k < count && NextField(line, pos, csv, value, fieldEnd); ++k) end = fieldEnd;
  return TailFrom(line, end, csv);
}

// The columns in the order of the text: with -w each place longitude first. Element t
// is the layout's index of the t-th column of the text.
std::vector<std::size_t> TextOrder(const std::vector<Column>& columns, bool lonFirst) {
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

// Reads the fields of one record; keeps what the layout needs for every record.
class RecordReader {
 public:
  RecordReader(const RecordLayout& layout, const CommonOptions& options)
      : columns_(layout.in), csv_(options.csv), order_(TextOrder(layout.in, options.lonFirst)) {
    for (std::size_t t : order_) {
      if (!columns_[t].optional) ++required_;
      if (!names_.empty()) names_ += ' ';
      names_ += columns_[t].optional ? "[" + columns_[t].name + "]" : columns_[t].name;
    }
  }

  std::size_t required() const { return required_; }

  // Reads LINE into FIELDS (in the layout's order) and returns the number of fields
  // read; TAIL is the text after them. A record with too few fields raises RecordError.
  std::size_t read(std::string_view line, Fields& fields, std::string_view& tail) {
    fields.resize(columns_.size());
    for (std::string& field : fields) field.clear();
    std::size_t pos = 0, end = 0, currentEnd = 0, taken = 0;
    bool have = NextField(line, pos, csv_, current_, currentEnd);
    for (std::size_t t = 0; t < order_.size(); ++t) {
      const Column& column = columns_[order_[t]];
      if (!have) {
        if (column.optional) continue;
        throw RecordError("expected " + std::to_string(required_) + " fields (" + names_ + "), found " +
                          std::to_string(CountFields(line, csv_)));
      }
      if (column.optional) {
        std::size_t nextPos = pos, nextEnd = 0;
        const bool peeked = NextField(line, nextPos, csv_, next_, nextEnd);
        if (!column.optional(current_, peeked ? &next_ : nullptr)) continue;
      }
      fields[order_[t]].swap(current_);
      end = currentEnd;
      ++taken;
      have = NextField(line, pos, csv_, current_, currentEnd);
    }
    tail = TailFrom(line, end, csv_);
    return taken;
  }

 private:
  const std::vector<Column>& columns_;
  bool csv_;
  std::vector<std::size_t> order_;
  std::size_t required_ = 0;
  std::string names_;  // "lat lon [height]", in the order of the text
  std::string current_, next_;
};

// True when a field of LINE reads as a number.
bool HoldsNumber(std::string_view line, bool csv) {
  std::size_t pos = 0, end = 0;
  std::string value;
  while (NextField(line, pos, csv, value, end)) {
    if (ReadsAsNumber(value, nullptr)) return true;
  }
  return false;
}

bool IsPassThrough(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

void Write(std::ostream& out, std::string_view text) { out.write(text.data(), static_cast<std::streamsize>(text.size())); }

}  // namespace

bool ReadsAsNumber(const std::string& field, const std::string*) { return NumberIn(field).has_value(); }

double ReadLatitude(const std::string& text) {
  const double lat = ParseField(text);
  if (!(std::fabs(lat) <= 90)) throw RecordError("latitude " + text + " is outside -90..90 degrees");
  return lat;
}

double ReadLongitude(const std::string& text) {
  const double lon = ParseField(text);
  if (!(std::fabs(lon) <= 180)) throw RecordError("longitude " + text + " is outside -180..180 degrees");
  return lon;
}

RecordWriter::RecordWriter(const CommonOptions& options)
    : separator_(options.csv ? ',' : ' '), lonFirst_(options.lonFirst), write_(options.precision) {}

void RecordWriter::Separate() {
  if (!line_.empty()) line_ += separator_;
}

void RecordWriter::Number(double value, int defaultDecimals) {
  Separate();
  write_.Append(line_, value, defaultDecimals);
}

void RecordWriter::Place(double lat, double lon) {
  constexpr int kDegreeDecimals = 6;
  Number(lonFirst_ ? lon : lat, kDegreeDecimals);
  Number(lonFirst_ ? lat : lon, kDegreeDecimals);
}

void RecordWriter::Whole(long long value) {
  Separate();
  line_ += std::to_string(value);
}

void RecordWriter::Text(std::string_view text) {
  Separate();
  // With --csv a text that holds a comma or a quote, or begins or ends with a blank,
  // is quoted, so that it stays one column.
  const bool quote = separator_ == ',' && !text.empty() &&
                     (text.find_first_of(",\"") != std::string_view::npos || IsBlank(text.front()) ||
                      IsBlank(text.back()));
  if (!quote) {
    line_ += text;
    return;
  }
  line_ += '"';
  for (char c : text) {
    if (c == '"') line_ += '"';
    line_ += c;
  }
  line_ += '"';
}

std::string HeaderLine(const std::vector<Column>& columns, const CommonOptions& options) {
  std::string header;
  for (std::size_t t : TextOrder(columns, options.lonFirst)) {
    if (!header.empty()) header += ',';
    header += columns[t].name;
  }
  return header;
}

int ProcessRecords(const CommonOptions& options, const RecordLayout& layout, std::istream& in, std::ostream& out,
                   const Converter& convert) {
  InputLines lines(options, in);
  RecordReader reader(layout, options);
  RecordWriter writer(options);
  Fields fields;
  int status = kStatusSuccess;
  // --csv: the header is written before the first record; the input's own header, when
  // the first record line is one, is held until then.
  bool headerPending = options.csv;
  bool firstRecord = true;
  std::string inputHeader;
  auto writeHeader = [&](std::size_t taken) {
    std::string header = HeaderLine(layout.out, options);
    header += TailAfter(inputHeader, taken, true);
    header += '\n';
    Write(out, header);
    headerPending = false;
  };
  for (std::string_view line; out && lines.Next(line);) {
    if (lines.TooLong()) {
      if (headerPending) writeHeader(reader.required());
      out << "ERROR: " << kLineTooLong << '\n';
      status = kStatusRecordFailed;
      break;
    }
    if (IsPassThrough(line)) {
      Write(out, line);
      out.put('\n');
      continue;
    }
    if (firstRecord) {
      firstRecord = false;
      if (options.csv && !HoldsNumber(line, true)) {
        inputHeader.assign(line);
        continue;
      }
    }
    std::size_t taken = reader.required();
    writer.Clear();
    try {
      std::string_view tail;
      taken = reader.read(line, fields, tail);
      if (headerPending) writeHeader(taken);
      convert(fields, writer);
      std::string& result = writer.Line();
      result += tail;
      result += '\n';
      Write(out, result);
    } catch (const std::exception& e) {
      if (headerPending) writeHeader(taken);
      out << "ERROR: " << e.what() << '\n';
      status = kStatusRecordFailed;
    }
  }
  if (headerPending && out) writeHeader(reader.required());
  return status;
}

}  // namespace norvane::cli
