// Records of norvane-cli: the record layer shared with gridwright-cli (common/records)
// with norvane's own fields. A command declares its columns (RecordLayout); the layer
// splits each line into them (blanks, tabs and commas, or with --csv commas and quotes,
// by position or by the names of a CSV header), carries the other text through, writes
// the CSV header, and gives the command a RecordWriter that writes numbers as the
// options ask.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "cli_frame.h"
#include "records/fields.h"
#include "records/process_records.h"
#include "records/record_layout.h"
#include "records/record_writer.h"

namespace norvane::cli {

using records::Column;
using records::ColumnKind;
using records::Converter;
using records::Fields;
using records::HeaderLine;
using records::OptionalTest;
using records::RecordLayout;
using records::RecordWriter;

// Places are written in degrees with this many decimals unless -p gives others.
constexpr int kDegreeDecimals = 6;

// The usual test of an optional column: the field reads as a number (ParseField).
bool ReadsAsNumber(const std::string& field, const std::string* next);

// A latitude field in decimal degrees; a RecordError when it is no number or lies
// beyond -90..90: "latitude TEXT is outside -90..90 degrees".
double ReadLatitude(const std::string& text);

// A longitude field in decimal degrees within -360..360, brought into -180..180 by a
// whole turn when it lies beyond (240 is read as -120, as the longitudes 0..360 of
// NOAA's test values and many GIS files mean); a RecordError when it is no number or
// lies beyond -360..360: "longitude TEXT is outside -360..360 degrees".
double ReadLongitude(const std::string& text);

// records::ProcessRecords with a field reading as a number when ParseField reads it.
int ProcessRecords(const CommonOptions& options, const RecordLayout& layout, std::istream& in, std::ostream& out,
                   const Converter& convert);

}  // namespace norvane::cli
