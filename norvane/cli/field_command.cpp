// Placeholder: the field command arrives with the field models.
#include "commands.h"

namespace norvane::cli {
namespace {
int RunField(Arguments&) { throw UsageError("not available yet"); }
}  // namespace
const Command kFieldCommand{"field", "magnetic field elements at a place and date", "", RunField};
}  // namespace norvane::cli
