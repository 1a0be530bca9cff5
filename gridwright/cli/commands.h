// The commands of gridwright-cli, each defined in the file named beside it. A new
// command is a new file defining a Command, one declaration here and one entry in
// the list of main.cpp.
#pragma once

#include "cli_frame.h"

namespace gridwright::cli {

extern const Command kUtmCommand;  // utm_tm_commands.cpp
extern const Command kTmCommand;   // utm_tm_commands.cpp
extern const Command kLccCommand;        // lcc_command.cpp
extern const Command kAzimuthCommand;    // azimuth_commands.cpp
extern const Command kVariationCommand;  // azimuth_commands.cpp

}  // namespace gridwright::cli
