// The columns of a command's records: what it reads from a line and what it writes back.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace records {

// What a column holds. A Latitude column followed by a Longitude column is a place: with
// -w its longitude comes first, in records and in results alike.
enum class ColumnKind {
  Number,     // a number (one column)
  Angle,      // degrees; written as three columns, NAME_deg NAME_min NAME_sec, when the
              // options ask for degrees minutes seconds
  Latitude,   // an Angle, the first of a place
  Longitude,  // an Angle, the second of a place
  Dms,        // always three columns: whole degrees, minutes, seconds
};

// True when FIELD (a field of a record) is to be read into an optional column; NEXT is
// the field after it, null when there is none.
using OptionalTest = bool (*)(const std::string& field, const std::string* next);

struct Column {
  std::string name;  // in help texts, messages and the CSV header
  ColumnKind kind = ColumnKind::Number;
  // Input columns only: null for a column every record has; otherwise the column may be
  // left out. Without a CSV header it is read from a field only when the test says so
  // (a field it does not take is read by the next column, or starts the text carried
  // through); with a header it is read when the header names it.
  OptionalTest optional = nullptr;
};

// The columns of a command's records, in the order the command reads and writes them
// (latitude before longitude; -w reverses places in the text only).
struct RecordLayout {
  RecordLayout() = default;
  RecordLayout(std::vector<Column> inColumns, std::vector<Column> outColumns)
      : in(std::move(inColumns)), out(std::move(outColumns)) {}
  RecordLayout(std::span<const Column> inColumns, std::span<const Column> outColumns)
      : in(inColumns.begin(), inColumns.end()), out(outColumns.begin(), outColumns.end()) {}

  std::vector<Column> in;
  std::vector<Column> out;
};

// The columns in the order of the text: with -w each place longitude first. Element t is
// the layout's index of the t-th column of the text.
std::vector<std::size_t> TextOrder(const std::vector<Column>& columns, bool lonFirst);

}  // namespace records
