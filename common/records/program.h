// The frame of a command-line program of records: its commands, the dispatcher that
// runs one, and how failures become exit statuses and messages.
//
// A command is a Command defined in a file of its own. Its run function parses the
// arguments after the command name (raising UsageError), then usually hands
// ProcessRecords (process_records.h) its columns and a function that turns the fields of
// one record into its results. It writes only to the streams it is given; the frame
// turns every exception into an "ERROR: " line or an exit status.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "records/arguments.h"

namespace records {

struct Command {
  const char* name;
  const char* summary;  // one line for the command list
  const char* help;     // usage, options, input and output columns, units
  // Parses the arguments after the command name (raising UsageError for a bad one),
  // converts the records of IN into OUT, writes notes to ERR and returns the exit status.
  int (*run)(Arguments& args, std::istream& in, std::ostream& out, std::ostream& err);
  // Whether the command converts records: its help ends with the program's help on
  // records and their options.
  bool records = false;
};

// What tells one program from the other.
struct Program {
  const char* name;     // "gridwright-cli"
  const char* version;  // printed by --version
  // Writes the program's help: its usage, what it does and the list of COMMANDS.
  void (*printHelp)(std::span<const Command* const> commands, std::ostream& out);
  // Printed after the help of a command that converts records: RECORDSHELP, the rules
  // of the record layer (kPlacesAndCsvHelp), RECORDSHELPEND.
  const char* recordsHelp;
  const char* recordsHelpEnd;
  const char* statusHelp;  // printed after every command's help: the exit statuses
  NumberReader readNumber;  // how option values that are numbers are read
};

// Runs PROGRAM: ARGS are the arguments after the program name. No arguments give the
// program's help on ERR with status 2; "--help" or "-h" alone gives it on OUT, and
// "--version" the version. Then "COMMAND ... --help ..." (or -h anywhere after the
// command) describes the command, status 0, before any other argument is looked at.
// Otherwise the command runs; a UsageError is written to ERR with a hint to the
// command's help, an InputError without, both with status 2; any other exception with
// status 3 (each message with its control characters escaped, as EscapeControls
// writes them). OUT is flushed at the end; when it has failed (a full disk, a closed
// standard output) one message goes to ERR ("PROGRAM: cannot write the results: REASON")
// and the status is 3.
int RunProgram(const Program& program, std::span<const Command* const> commands, const std::vector<std::string>& args,
               std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace records
