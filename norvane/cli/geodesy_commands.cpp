// Placeholder: the geodesy commands arrive with the datum tables and the projection.
#include "commands.h"

namespace norvane::cli {
namespace {
int NotYet(Arguments&) { throw UsageError("not available yet"); }
}  // namespace
const Command kUtmCommand{"utm", "place to UTM zone, easting, northing, convergence", "", NotYet};
const Command kShiftCommand{"shift", "place from one datum to another", "", NotYet};
const Command kDatumsCommand{"datums", "list the datums", "", NotYet};
}  // namespace norvane::cli
