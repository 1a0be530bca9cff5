#include "VariationTable.h"

#include <algorithm>
#include <cmath>
#include <functional>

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

// Called with each data row in text order; returns false to stop the reading.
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
    ++lineNumber_;
    if (linesSeen_ >= kHeaderLines) {
      TVariationRow row;
      row.Line = lineNumber_;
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
  std::size_t lineNumber_ = 0;  // lines ended so far
  bool stopped_ = false;
};

[[noreturn]] void RaiseOutside() { throw ERangeError(kOutsideVariationTable); }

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
  const RowVisitor keep = [&rows](const TVariationRow& row) {
    rows.push_back(row);
    return true;
  };
  TRowSplitter splitter(keep);
  if (splitter.Feed(contents)) splitter.Finish();
  return rows;
}

std::string UnsortedVariationTableMessage(std::size_t line) {
  return "The magnetic variation table is not sorted at line " + std::to_string(line);
}

TVariationTable::TVariationTable(std::string_view contents) : rows_(ReadVariationRows(contents)) {
  nodes_.reserve(rows_.size());
  for (const TVariationRow& row : rows_) {
    const TNode node{ParseDmsText(row.Lat), ParseDmsText(row.Lon)};
    // The search halves the rows, so it relies on their order: a row out of order
    // would give the cell of another place without a word.
    if (!nodes_.empty()) {
      const TNode& before = nodes_.back();
      if (node.Lat < before.Lat || (node.Lat == before.Lat && !(node.Lon > before.Lon)))
        throw ERangeError(UnsortedVariationTableMessage(row.Line));
    }
    nodes_.push_back(node);
  }
}

TVariationCell TVariationTable::Find(double lat, double lon) const {
  const auto begin = nodes_.begin();
  const auto end = nodes_.end();
  // The upper latitude row: the first at or above LAT (none for a NaN, whose
  // comparisons are all false: the search stops at the first row, which has no row
  // before it).
  const auto upper = std::partition_point(begin, end, [lat](const TNode& n) { return !(n.Lat >= lat); });
  if (upper == end || upper == begin) RaiseOutside();
  const double upperLat = upper->Lat;
  const double lowerLat = (upper - 1)->Lat;

  // The two corners of a latitude band: the first node of the band at or beyond LON
  // and the node before it, which must be of the same band.
  struct TCorners {
    std::size_t Lower, Upper;
  };
  auto corners = [&](std::vector<TNode>::const_iterator first, std::vector<TNode>::const_iterator last) {
    const auto at = std::partition_point(first, last, [lon](const TNode& n) { return !(n.Lon >= lon); });
    if (at == last || at == first) RaiseOutside();
    return TCorners{static_cast<std::size_t>(at - begin) - 1, static_cast<std::size_t>(at - begin)};
  };
  const auto upperEnd = std::partition_point(upper, end, [upperLat](const TNode& n) { return n.Lat == upperLat; });
  const TCorners top = corners(upper, upperEnd);
  const auto lowerBegin =
      std::partition_point(begin, upper, [lowerLat](const TNode& n) { return n.Lat < lowerLat; });
  const TCorners bottom = corners(lowerBegin, upper);

  TVariationCell cell;
  const std::size_t upperRow = static_cast<std::size_t>(upper - begin);
  cell.pmax = rows_[upperRow].Lat;
  cell.pmin = rows_[upperRow - 1].Lat;
  cell.pmalma = rows_[top.Upper].Lon;
  cell.pmalmi = rows_[top.Lower].Lon;
  cell.pmalmad = rows_[top.Upper].Declination;
  cell.pmalmid = rows_[top.Lower].Declination;
  cell.pmalmai = rows_[top.Upper].Inclination;
  cell.pmalmii = rows_[top.Lower].Inclination;
  cell.pmilma = rows_[bottom.Upper].Lon;
  cell.pmilmi = rows_[bottom.Lower].Lon;
  cell.pmilmad = rows_[bottom.Upper].Declination;
  cell.pmilmid = rows_[bottom.Lower].Declination;
  cell.pmilmai = rows_[bottom.Upper].Inclination;
  cell.pmilmii = rows_[bottom.Lower].Inclination;
  return cell;
}

TVariationCell LookupVariationIn(std::string_view contents, double lat, double lon) {
  return TVariationTable(contents).Find(lat, lon);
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

}  // namespace gridwright
