/*
 * Matches the names in a CSV header to the columns of a command's layout. ReadHeader splits the
 * header, then compares each field's normal name with the names NamesOf gives for each column, and
 * raises InputError when the match is ambiguous or incomplete. NamesText words the same names for
 * those messages.
 */
#include "records/header_names.h"

#include <algorithm>

#include "records/fields.h"
#include "records/record_errors.h"

namespace records {

namespace {

// The groups of names that stand for one column.
const std::vector<std::vector<std::string>>& NameGroups() {
  // Entries must be in NormalName's form, lower case without blanks, because they are compared
  // with normalized names as they stand.
  static const std::vector<std::vector<std::string>> groups = {
      {"lat", "latitude"},
      {"lon", "long", "lng", "longitude"},
      {"date", "time", "year"},
      {"height", "h", "alt", "altitude", "elevation"},
      {"easting", "x"},
      {"northing", "y"},
      {"zone"},
  };
  return groups;
}

std::string Ordinal(std::size_t index) { return "field " + std::to_string(index + 1); }

}  // namespace

std::string NormalName(std::string_view name) {
  std::string normal;
  normal.reserve(name.size());
  for (char c : name) {
    if (IsBlank(c)) continue;
    // Bytes outside A..Z, those of UTF-8 letters included, pass unchanged, whatever the locale.
    normal += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return normal;
}

std::vector<std::string> NamesOf(const std::string& name) {
  const std::string own = NormalName(name);
  // A name found in no group stands only for itself.
  std::vector<std::string> names{own};
  for (const std::vector<std::string>& group : NameGroups()) {
    if (std::find(group.begin(), group.end(), own) == group.end()) continue;
    for (const std::string& other : group)
      if (other != own) names.push_back(other);
  }
  return names;
}

std::string NamesText(const std::string& name) {
  const std::vector<std::string> names = NamesOf(name);
  std::string text = names.front();
  // For "height" this gives "height (or h, alt, altitude, elevation)".
  for (std::size_t k = 1; k < names.size(); ++k) text += (k == 1 ? " (or " : ", ") + names[k];
  if (names.size() > 1) text += ")";
  return text;
}

HeaderColumns ReadHeader(std::string_view header, const std::vector<Column>& columns) {
  std::vector<CsvField> fields;
  SplitCsv(header, fields);
  HeaderColumns found;
  found.fieldOf.assign(columns.size(), std::string::npos);
  // Copied from the header text rather than from the parsed values, so quotes and blanks survive
  // into the header written out.
  for (const CsvField& field : fields) found.rawNames.emplace_back(header.substr(field.start, field.end - field.start));

  bool any = false;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const std::vector<std::string> names = NamesOf(columns[c].name);
    // The scan goes on after a match so that a second one is noticed: "lat,lon,Latitude" fails,
    // citing field 1 and field 3.
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (std::find(names.begin(), names.end(), NormalName(fields[f].value)) == names.end()) continue;
      if (found.fieldOf[c] != std::string::npos) {
        const std::size_t first = found.fieldOf[c];
        throw InputError("the CSV header names " + columns[c].name + " twice: '" + EscapeControls(fields[first].value) +
                         "' (" + Ordinal(first) + ") and '" + EscapeControls(fields[f].value) + "' (" + Ordinal(f) +
                         ")");
      }
      found.fieldOf[c] = f;
      any = true;
    }
  }
  // Tested before the missing columns, so a header with no known name gets the full list, optional
  // columns included.
  if (!any) {
    std::string wanted;
    for (const Column& column : columns) {
      if (!wanted.empty()) wanted += "; ";
      wanted += NamesText(column.name);
    }
    throw InputError("the CSV header names none of the columns this command reads; it looks for " + wanted);
  }
  // Gathers every missing required column, so one message names them all.
  std::string missing;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c].optional || found.fieldOf[c] != std::string::npos) continue;
    if (!missing.empty()) missing += "; ";
    missing += NamesText(columns[c].name);
  }
  if (!missing.empty()) throw InputError("the CSV header has no column for " + missing);
  return found;
}

}  // namespace records
