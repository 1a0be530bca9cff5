// The commands of norvane-cli, each defined in the file named beside it.
//
// To add a command: write NAME_command.cpp defining `const Command kNameCommand{...}`
// (cli_frame.h describes Command and the frame it runs in), declare it here, list it
// in kCommands (commands.cpp) and add the file to norvane_cli_commands in
// CMakeLists.txt. Its tests run it through RunCommand of tests/cli_test_support.h.
#pragma once

#include <span>

#include "cli_frame.h"

namespace norvane::cli {

extern const Command kFieldCommand;   // field_command.cpp
extern const Command kSeriesCommand;  // series_command.cpp
extern const Command kGridCommand;    // grid_command.cpp
extern const Command kUtmCommand;     // geodesy_commands.cpp
extern const Command kShiftCommand;   // geodesy_commands.cpp
extern const Command kDatumsCommand;  // geodesy_commands.cpp
extern const Command kDialogCommand;  // dialog_command.cpp
extern const Command kRenderCommand;  // render_command.cpp (built with the Qt programs only)

// Every command, in the order the program's help lists them.
std::span<const Command* const> AllCommands();

}  // namespace norvane::cli
