// The --models option of the field-model commands: which catalogue of models they use.
#pragma once

#include "cli_frame.h"
#include "model_catalogue.h"

namespace norvane::cli {

// The catalogue named by the value after the option at the cursor ("--models"):
// "builtin", "current", "igrf" or "hr"; a usage error for any other value or none.
Catalogue CatalogueValue(Arguments& args);

}  // namespace norvane::cli
