/*
 * Reads angle fields with their range checks and writes results in the form the options ask.
 * ProcessRecords puts a RecordWriter around the shared layer's line for each record and calls the
 * command's converter with it. The writer copies the options when it is made and by them sends
 * each angle to fixed decimals, significant digits or three fields.
 */
#include "records.h"

#include <algorithm>
#include <cmath>

#include "Angles.h"
#include "Numbers.h"
#include "records/fixed_decimals.h"
#include "records/place_ranges.h"

namespace gridwright::cli {

namespace {

// VALUE with DECIMALS decimals appended to LINE; a value that is not finite as the
// windows' number texts write it.
void AppendFixed(std::string& line, double value, int decimals) {
  if (!std::isfinite(value)) {
    // NaN is tested first because it fails the comparison with 0 and would end up as -INF.
    line += std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
    return;
  }
  records::AppendFixed(line, value, decimals);
}

bool IsNumberField(const std::string& field) { return ReadsAsNumber(field, nullptr); }

}  // namespace

bool ReadsAsNumber(const std::string& field, const std::string*) {
  // Text without a digit is no angle of any form; the rest is tried.
  if (std::none_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  // Success is judged by ParseAngle not throwing, without a range check, so 95 counts as a number
  // even for a latitude and fails only when read.
  try {
    ParseAngle(field);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

double ReadLatitude(const std::string& text) {
  return records::CheckLatitude(ParseAngle(text, AngleKind::Latitude), text);
}

double ReadLongitude(const std::string& text) {
  return records::CheckLongitude(ParseAngle(text, AngleKind::Longitude), text);
}

RecordWriter::RecordWriter(records::RecordWriter& line)
    : line_(line),
      lonFirst_(line.Options().lonFirst),
      dms_(line.Options().dms),
      precision_(line.Options().precision) {}

void RecordWriter::Number(double value) {
  if (!precision_) {
    Plain(value);
    return;
  }
  // Opens an empty column so that the digits can be appended straight to the line.
  line_.Field({});
  AppendFixed(line_.Line(), value, *precision_);
}

void RecordWriter::Plain(double value) {
  char text[kFormattedNumberSize];
  line_.Field(std::string_view(text, FormatNumberTo(text, value)));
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
    line_.Field(FormatSecondsRule(angle.Sec));
  else
    Plain(angle.Sec);
}

// Splits the magnitude and puts the sign back last. With -p 2, 12.9999999 gives 12, 59 and
// 59.99964; the seconds round to 60.00 and become 0.00, the minutes reach 60 and turn to 0, and
// the degrees become 13.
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
  // Adding 0.0 turns -0 into 0, so -0.5 gives 0 and -30.
  Plain(sign * deg + 0.0);
  Plain(sign * min + 0.0);
  // The minus is left off seconds that round to zero, so -0.00 is not written.
  if (sign < 0 && secText.find_first_not_of("0.") != std::string::npos) secText.insert(0, 1, '-');
  line_.Field(secText);
}

void RecordWriter::Text(std::string_view text) { line_.Text(text); }

int ProcessRecords(const CommonOptions& options, const RecordLayout& layout, std::istream& in, std::ostream& out,
                   const Converter& convert) {
  return records::ProcessRecords(options, layout, IsNumberField, in, out,
                                 [&](const Fields& fields, records::RecordWriter& line) {
                                   RecordWriter result(line);
                                   convert(fields, result);
                                 });
}

}  // namespace gridwright::cli
