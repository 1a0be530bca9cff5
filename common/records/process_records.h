// The record loop of the command-line programs: reads records, one a line, hands each
// record's fields to the command and writes its results, one line a record, in order.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "records/fields.h"
#include "records/record_layout.h"
#include "records/record_options.h"
#include "records/record_writer.h"

namespace records {

// Converts one record: reads FIELDS (in the order of the layout) and writes the results
// with OUT; raises RecordError or any other std::exception for a record it cannot
// convert.
using Converter = std::function<void(const Fields& fields, RecordWriter& out)>;

// Whether a field reads as a number by the program's rules (for a latitude, say).
using NumberTest = bool (*)(const std::string& field);

// Reads records, one a line, from the input file of OPTIONS or from IN, and writes one
// line a record to OUT, in order.
//
// Lines: a line ends at LF, CR or CR LF; a byte-order mark before the first is skipped;
// a line longer than kLongestLine gives "ERROR: " and kLineTooLong and ends the records.
// Blank lines and lines whose first non-blank character is '#' are copied unchanged.
//
// A record gives the results CONVERT writes and the text carried through, or "ERROR: "
// and the message of the std::exception CONVERT raised (control characters escaped as
// \0 or \xHH); with --csv that line is one quoted CSV field. A record that holds a NUL
// byte is read with the byte written \0 (two characters), in its fields and in the text
// carried through.
//
// Without a CSV header the fields are read by position, in the order of the layout (a
// place longitude first with -w): a record with fewer fields than the layout needs is an
// error, "expected N fields (COLUMNS), found M"; the text after the fields read is
// written after the results, unchanged (unless it holds only separators).
//
// With --csv, the first record line in which no field reads as a number (READSASNUMBER)
// is the input's header: the columns are then found by their names (header_names.h), -w
// no longer matters to what is read, and every column the command does not read is
// carried through in its place, the results standing where the first column read
// stood. A header that names none of the columns, names one twice or lacks one that
// every record needs raises InputError. With --csv the header line of the results is
// written once, before the first record (at the end when there is none), with the
// input header's other names in their places. A first record line that holds blanks
// but no comma raises InputError (the file is not comma-separated), a later one gives an
// "ERROR: " line saying so.
//
// Stops early when OUT fails (the caller reports it). Returns kStatusSuccess when every
// record succeeded and kStatusRecordFailed otherwise. An input file that cannot be
// opened, or input that cannot be read, raises InputError with the reason.
int ProcessRecords(const RecordOptions& options, const RecordLayout& layout, NumberTest readsAsNumber,
                   std::istream& in, std::ostream& out, const Converter& convert);

}  // namespace records
