// The commands of norvane-cli. Each command parses its own options (and the
// common ones of cli_frame.h) from the arguments after its name.
#pragma once

#include "cli_frame.h"

namespace norvane::cli {

struct Command {
  const char* name;
  const char* summary;  // one line for the command list
  const char* help;     // full description: options, input and output columns, units
  int (*run)(Arguments& args);
};

extern const Command kFieldCommand;   // field_command.cpp
extern const Command kUtmCommand;     // geodesy_commands.cpp
extern const Command kShiftCommand;   // geodesy_commands.cpp
extern const Command kDatumsCommand;  // geodesy_commands.cpp

}  // namespace norvane::cli
