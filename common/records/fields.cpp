/*
 * Cuts record lines into fields and writes text back as CSV. NextField is the one scanner: the
 * splitting and counting functions loop on it until it returns false, passing back the position it
 * left. Without csv a run of separators counts as one; with csv each comma ends a field, so empty
 * columns are kept.
 */
#include "records/fields.h"

#include <algorithm>

namespace records {

namespace {

// The separators of the default format; with --csv only the comma separates.
bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

}  // namespace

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
  // npos marks that the last field was taken; pos equal to n is still a field, the empty one after
  // a final comma. So "a," gives "a" and "", and an empty line gives one empty field.
  if (pos == std::string_view::npos || pos > n) return false;
  std::size_t i = pos;
  while (i < n && IsBlank(line[i])) ++i;
  value.clear();
  if (i < n && line[i] == '"') {
    ++i;
    while (i < n) {
      if (line[i] == '"') {
        // A doubled quote is data and the scan goes on; a single one closes the quoted part.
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
  // Steps over the comma; a field that ran to the end of the line had none, so it was the last.
  pos = i < n ? i + 1 : std::string_view::npos;
  return true;
}

void SplitCsv(std::string_view line, std::vector<CsvField>& fields) {
  std::size_t count = 0, pos = 0;
  for (;;) {
    // Grows only when the line has more fields than the vector holds, so strings from earlier
    // lines keep their storage.
    if (fields.size() == count) fields.emplace_back();
    CsvField& field = fields[count];
    field.start = pos;
    if (!NextField(line, pos, true, field.value, field.end)) break;
    ++count;
  }
  // Drops the element the failed last call was given, and leftovers of a longer earlier line.
  fields.resize(count);
}

std::size_t CountFields(std::string_view line, bool csv) {
  std::size_t count = 0, pos = 0, end = 0;
  std::string value;
  while (NextField(line, pos, csv, value, end)) ++count;
  return count;
}

std::string_view TailFrom(std::string_view line, std::size_t end, bool csv) {
  // substr throws when its start is beyond the size, hence the bound.
  const std::string_view tail = line.substr(std::min(end, line.size()));
  const bool empty = std::all_of(tail.begin(), tail.end(), [csv](char c) { return csv ? IsBlank(c) : IsSeparator(c); });
  return empty ? std::string_view() : tail;
}

Fields SplitFields(std::string_view line) {
  Fields fields;
  std::size_t pos = 0, end = 0;
  std::string value;
  while (NextField(line, pos, false, value, end)) fields.push_back(value);
  return fields;
}

bool BlankSeparatedWithoutComma(std::string_view line) {
  if (line.find(',') != std::string_view::npos) return false;
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const std::size_t last = line.find_last_not_of(" \t");
  // Outer blanks are cut first: " 12 " is one word and gives false, "12 7" gives true.
  const std::string_view inner = line.substr(first, last - first + 1);
  return inner.find_first_of(" \t") != std::string_view::npos;
}

void AppendCsvField(std::string& line, std::string_view text, bool always) {
  // The empty check comes first because front and back need a character.
  const bool quote = always || (!text.empty() && (text.find_first_of(",\"") != std::string_view::npos ||
                                                  IsBlank(text.front()) || IsBlank(text.back())));
  if (!quote) {
    line += text;
    return;
  }
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

}  // namespace records
