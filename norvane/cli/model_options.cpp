/*
 * Recognises the two model options at the cursor and stores what they choose; for another argument
 * it reports false, so that a command can try its own options.
 */
#include "model_options.h"

#include <string>

namespace norvane::cli {

bool ParseModelOption(Arguments& args, ModelOptions& options) {
  const std::string option = args.Peek();
  if (option == "--models") {
    const std::string value = args.Value(option);
    // A repeated --models replaces the earlier choice, whereas a second --cof is refused below.
    options.catalogue = ParseCatalogue(value);
    if (!options.catalogue)
      throw UsageError("option " + option + ": '" + EscapeControls(value) + "' is none of builtin, current, igrf, hr");
    return true;
  }
  if (option != "--cof") return false;
  const std::string path = args.Value(option);
  if (options.file) throw UsageError("option --cof: one model file at a time");
  if (path.empty()) throw UsageError("option --cof: the file name is empty");
  try {
    options.file = LoadModelFile(path);
  } catch (const CofFileError& e) {
    throw InputError(e.what());
  }
  return true;
}

}  // namespace norvane::cli
