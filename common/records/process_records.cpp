#include "records/process_records.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "records/header_names.h"
#include "records/input_lines.h"
#include "records/record_errors.h"

namespace records {

namespace {

constexpr const char* kNoComma = "with --csv the fields are separated by commas, and it holds blanks but no comma";

// Reads the fields of one record by their positions; keeps what the layout needs for
// every record.
class PositionalReader {
 public:
  PositionalReader(const RecordLayout& layout, const RecordOptions& options)
      : columns_(layout.in), csv_(options.csv), order_(TextOrder(layout.in, options.lonFirst)) {
    for (std::size_t t : order_) {
      if (!columns_[t].optional) ++required_;
      if (!names_.empty()) names_ += ' ';
      names_ += columns_[t].optional ? "[" + columns_[t].name + "]" : columns_[t].name;
    }
  }

  std::size_t Required() const { return required_; }

  // Reads LINE into FIELDS (in the layout's order); TAIL is the text after the fields
  // read. A record with too few fields raises RecordError.
  void Read(std::string_view line, Fields& fields, std::string_view& tail) {
    fields.resize(columns_.size());
    for (std::string& field : fields) field.clear();
    std::size_t pos = 0, end = 0, currentEnd = 0;
    bool have = NextField(line, pos, csv_, current_, currentEnd);
    for (std::size_t t = 0; t < order_.size(); ++t) {
      const Column& column = columns_[order_[t]];
      if (!have) {
        if (column.optional) continue;
        std::string message = "expected " + std::to_string(required_) + " fields (" + names_ + "), found " +
                              std::to_string(CountFields(line, csv_));
        if (csv_ && BlankSeparatedWithoutComma(line)) message += std::string(": ") + kNoComma;
        throw RecordError(message);
      }
      if (column.optional) {
        std::size_t nextPos = pos, nextEnd = 0;
        const bool peeked = NextField(line, nextPos, csv_, next_, nextEnd);
        if (!column.optional(current_, peeked ? &next_ : nullptr)) continue;
      }
      fields[order_[t]].swap(current_);
      end = currentEnd;
      have = NextField(line, pos, csv_, current_, currentEnd);
    }
    tail = TailFrom(line, end, csv_);
  }

 private:
  const std::vector<Column>& columns_;
  bool csv_;
  std::vector<std::size_t> order_;
  std::size_t required_ = 0;
  std::string names_;  // "lat lon [height]", in the order of the text
  std::string current_, next_;
};

// Reads the fields of one CSV record by the names of the input's header, and lays out a
// line of results with the columns carried through in their places.
class NamedReader {
 public:
  NamedReader(const RecordLayout& layout, HeaderColumns header) : columns_(layout.in), header_(std::move(header)) {
    resultsAt_ = *std::min_element(header_.fieldOf.begin(), header_.fieldOf.end());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      if (!columns_[c].optional) needed_ = std::max(needed_, header_.fieldOf[c] + 1);
    }
  }

  // The header of the results: RESULTS (the names of the result columns) in place of
  // the columns read, the other names of the input's header around them.
  std::string Header(const std::string& results) const {
    std::string line;
    Arrange(line, results, header_.rawNames.size(), [&](std::size_t f) -> std::string_view { return header_.rawNames[f]; });
    return line;
  }

  // Reads LINE into FIELDS (in the layout's order). A record that lacks a column every
  // record needs raises RecordError.
  void Read(std::string_view line, Fields& fields) {
    SplitCsv(line, split_);
    if (split_.size() < needed_)
      throw RecordError("expected " + std::to_string(needed_) + " fields, as the header has them, found " +
                        std::to_string(split_.size()));
    fields.resize(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      const std::size_t f = header_.fieldOf[c];
      if (f < split_.size())
        fields[c] = split_[f].value;
      else
        fields[c].clear();
    }
    line_ = line;
  }

  // Writes into OUT the results RESULTS of the record read last, with its other
  // columns, as they stand in the record, in their places.
  void Lay(std::string& out, const std::string& results) const {
    Arrange(out, results, split_.size(),
            [&](std::size_t f) { return line_.substr(split_[f].start, split_[f].end - split_[f].start); });
  }

 private:
  bool IsRead(std::size_t f) const {
    return std::find(header_.fieldOf.begin(), header_.fieldOf.end(), f) != header_.fieldOf.end();
  }

  template <class RawField>
  void Arrange(std::string& out, const std::string& results, std::size_t count, RawField raw) const {
    out.clear();
    bool first = true;
    auto add = [&](std::string_view text) {
      if (!first) out += ',';
      out += text;
      first = false;
    };
    for (std::size_t f = 0; f < count; ++f) {
      if (f == resultsAt_) add(results);
      if (!IsRead(f)) add(raw(f));
    }
    if (resultsAt_ >= count) add(results);
  }

  const std::vector<Column>& columns_;
  HeaderColumns header_;
  std::size_t resultsAt_ = 0;  // the first field read: the results' place
  std::size_t needed_ = 0;     // fields a record must have
  std::vector<CsvField> split_;
  std::string_view line_;
};

bool IsPassThrough(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// True when a field of the CSV line LINE reads as a number.
bool HoldsNumber(std::string_view line, NumberTest readsAsNumber) {
  std::size_t pos = 0, end = 0;
  std::string value;
  while (NextField(line, pos, true, value, end)) {
    if (readsAsNumber(value)) return true;
  }
  return false;
}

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

void Write(std::ostream& out, std::string_view text) { out.write(text.data(), static_cast<std::streamsize>(text.size())); }

}  // namespace

int ProcessRecords(const RecordOptions& options, const RecordLayout& layout, NumberTest readsAsNumber,
                   std::istream& in, std::ostream& out, const Converter& convert) {
  InputLines lines(options, in);
  PositionalReader positional(layout, options);
  std::optional<NamedReader> named;
  RecordWriter writer(options);
  Fields fields;
  std::string result;
  int status = kStatusSuccess;
  bool headerPending = options.csv;
  bool firstRecord = true;
  auto writeHeader = [&](const std::string& header) {
    Write(out, header);
    out.put('\n');
    headerPending = false;
  };
  auto writeError = [&](std::string_view message) {
    result = "ERROR: " + EscapeControls(message);
    if (options.csv) {
      const std::string text = std::move(result);
      result.clear();
      AppendCsvField(result, text, true);
    }
    result += '\n';
    Write(out, result);
    status = kStatusRecordFailed;
  };

  std::string escapedNul;
  std::size_t lineNumber = 0;
  for (std::string_view line; out && lines.Next(line);) {
    ++lineNumber;
    if (lines.TooLong()) {
      if (headerPending) writeHeader(HeaderLine(layout.out, options));
      writeError(kLineTooLong);
      break;
    }
    if (IsPassThrough(line)) {
      Write(out, line);
      out.put('\n');
      continue;
    }
    // No field may hold a NUL, and a message would end at it (an exception's text is a C
    // string): a record holding one is read with each NUL written \0, so that the
    // message names the field as it is.
    if (line.find('\0') != std::string_view::npos) {
      escapedNul = EscapeNul(line);
      line = escapedNul;
    }
    if (firstRecord && options.csv) {
      firstRecord = false;
      if (positional.Required() > 1 && BlankSeparatedWithoutComma(line))
        throw InputError("line " + std::to_string(lineNumber) + ": " + kNoComma +
                         " (leave out --csv to read fields separated by blanks)");
      if (!HoldsNumber(line, readsAsNumber)) {
        named.emplace(layout, ReadHeader(line, layout.in));
        writeHeader(named->Header(HeaderLine(layout.out, options)));
        continue;
      }
      writeHeader(HeaderLine(layout.out, options));
    }
    writer.Clear();
    try {
      if (named) {
        named->Read(line, fields);
        convert(fields, writer);
        named->Lay(result, writer.Line());
      } else {
        std::string_view tail;
        positional.Read(line, fields, tail);
        convert(fields, writer);
        result = writer.Line();
        result += tail;
      }
      result += '\n';
      Write(out, result);
    } catch (const std::exception& e) {
      writeError(e.what());
    }
  }
  if (headerPending && out) writeHeader(HeaderLine(layout.out, options));
  return status;
}

}  // namespace records
