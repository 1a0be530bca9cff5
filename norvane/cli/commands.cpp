#include "commands.h"

namespace norvane::cli {

namespace {

// The command table: one line a command, in the order of the program's help.
const Command* const kCommands[] = {
    &kFieldCommand,
    &kSeriesCommand,
    &kGridCommand,
    &kUtmCommand,
    &kShiftCommand,
    &kDatumsCommand,
    &kDialogCommand,
#ifdef NORVANE_CLI_RENDER
    &kRenderCommand,
#endif
};

}  // namespace

std::span<const Command* const> AllCommands() { return kCommands; }

}  // namespace norvane::cli
