// The frame of norvane-cli: its program description for the dispatcher of the record
// layer it shares with gridwright-cli (common/records), and the names of that layer the
// commands use. The records themselves are read and written by records.h.
//
// A command is a Command (records/program.h) defined in a file of its own; commands.h
// declares it and commands.cpp lists it. Its run function parses the arguments after
// the command name (raising UsageError), then usually hands ProcessRecords (records.h)
// its columns and a function that turns the fields of one record into its results
// (raising RecordError or any other std::exception for a record it cannot convert). It
// writes only to the streams it is given; the frame turns every exception into an
// "ERROR: " line or an exit status.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/arguments.h"
#include "records/fixed_decimals.h"
#include "records/input_lines.h"
#include "records/program.h"
#include "records/record_errors.h"
#include "records/record_options.h"

namespace norvane::cli {

using records::Arguments;
using records::Command;
using records::EscapeControls;
using records::InputError;
using records::InputLines;
using records::kLineTooLong;
using records::kLongestLine;
using records::kStatusRecordFailed;
using records::kStatusRunFailed;
using records::kStatusSuccess;
using records::kStatusUsage;
using records::NumberWriter;
using records::RecordError;
using records::UsageError;

// Options that every record-converting command takes: -w, --csv, -p, --input-file.
using CommonOptions = records::RecordOptions;

// Consumes a common option at the cursor and returns true, or returns false and
// leaves the cursor where it was. A bad value is a usage error.
inline bool ParseCommonOption(Arguments& args, CommonOptions& options) {
  return records::ParseRecordOption(args, options);
}

// A wide text as UTF-8; a value that is no Unicode scalar value becomes '?'.
std::string Narrow(std::wstring_view text);

// The decimal number TEXT holds (an optional sign, digits, an optional exponent;
// finite), or nothing.
inline std::optional<double> NumberIn(const std::string& text) { return records::DecimalNumber(text); }

// Reads a decimal number from one field as NumberIn does; a RecordError naming the
// text otherwise: "'TEXT' is not a number".
inline double ParseField(const std::string& text) { return records::ReadDecimal(text); }

// The program: ARGS are the arguments after the program name (records::RunProgram).
int RunCli(std::span<const Command* const> commands, const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err);

}  // namespace norvane::cli
