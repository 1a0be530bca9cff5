// The options of the field-model commands that choose their models: --models C, the
// catalogue, and --cof FILE, a model read from a World Magnetic Model coefficient file
// that serves its five years (model_choice.h, file_model.h). Parsed here for field,
// grid, render, series and dialog alike.
#pragma once

#include <optional>

#include "cli_frame.h"
#include "file_model.h"
#include "model_choice.h"

namespace norvane::cli {

struct ModelOptions {
  std::optional<Catalogue> catalogue;  // --models
  std::optional<FileModel> file;       // --cof, read when the option is parsed

  // The models chosen: the catalogue of --models (kDefaultCatalogue without it) and the
  // model of --cof.
  ModelChoice Choice() const { return {catalogue.value_or(kDefaultCatalogue), file ? file->row : nullptr}; }
  // Whether MODEL_ROW is the model of --cof.
  bool FromFile(const CatalogueEntry* modelRow) const { return file && modelRow == file->row; }
};

// Consumes --models C ("builtin", "current", "igrf" or "hr") or --cof FILE at the cursor
// and returns true; returns false, the cursor where it was, for any other argument. A
// usage error for a missing value, another catalogue, or --cof given twice; the file is
// read at once, and one that is no model raises InputError (exit status 2) with the
// reader's message, "FILE:LINE: what is wrong".
bool ParseModelOption(Arguments& args, ModelOptions& options);

}  // namespace norvane::cli
