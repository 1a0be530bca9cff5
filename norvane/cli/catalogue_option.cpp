#include "catalogue_option.h"

#include <optional>
#include <string>

#include "model_choice.h"

namespace norvane::cli {

Catalogue CatalogueValue(Arguments& args) {
  const std::string option = args.Peek();
  const std::string value = args.Value(option);
  if (const std::optional<Catalogue> catalogue = ParseCatalogue(value)) return *catalogue;
  throw UsageError("option " + option + ": '" + EscapeControls(value) + "' is none of builtin, current, igrf, hr");
}

}  // namespace norvane::cli
