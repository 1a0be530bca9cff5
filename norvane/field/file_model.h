// A World Magnetic Model read from its coefficient file (cof_file.h) as a row of the
// catalogue, so that the field models (magnet2) load it, move it to a date and evaluate
// it with the very code and conventions of the built-in World Magnetic Models: a file
// holding a built-in model's coefficients gives that model's values bit for bit.
//
// The row is labelled as the catalogue labels the published models, by the name the file
// gives without its hyphens ("WMM-2025" is WMM2025), so that a published file gives the
// catalogue's output to the letter; what describes the file (FileModelName, FileModel)
// keeps the name as written.
//
// The row is an extrapolated model of the file's epoch serving its five years, epoch up
// to and including epoch + 5 (as WMM2025 serves 2025.0 to 2030.0): the main field of the
// file's degree moved with its secular variation, on WGS 84, the date in double
// precision and the poles evaluated exactly. The secular variation is kept up to its
// highest degree with a value other than 0 (WMMHR2025's to 15 of 133): the terms above
// it change nothing but the work of moving the model to a date.
//
// Its uncertainty is the World Magnetic Model's error model (field_uncertainty.h) where
// the catalogue has one for the model the file names: the file's name without its
// hyphen being that of a catalogue row with an error model ("WMM-2025" is WMM2025,
// "WMM-2015" WMM2015v2's, the revision of it). A later World Magnetic Model, whose
// error model the catalogue cannot know, takes the newest one of its kind: WMMHR2025's
// for a name beginning "WMMHR", WMM2025's for another beginning "WMM" (the published
// error models of 2015 to 2025 differ by less than a tenth). A model of another name
// has none.
#pragma once

#include <string>

#include "cof_file.h"
#include "model_catalogue.h"

namespace norvane {

// A model file in use: where it was read from, what it is, and its catalogue row.
struct FileModel {
  std::string path;         // as given
  std::string name;         // the model's name as the file writes it, "WMM-2030"
  std::string releaseDate;  // MM/DD/YYYY, as written
  const CatalogueEntry* row = nullptr;  // lives as long as the program
};

// The catalogue row of MODEL. Rows live as long as the program, as the built-in rows do
// (the field models keep a pointer to theirs): each model read is kept once, and a model
// read again (the same name as written, epoch and coefficients) gives the row it gave
// before. Safe to call from several threads.
const CatalogueEntry& FileModelRow(const CofModel& model);

// The name of the model of ROW as its file writes it ("WMM-2025") for a row FileModelRow
// gave; the label (LabelOf) of any other row. Safe to call from several threads.
std::string FileModelName(const CatalogueEntry& row);

// The model in the file PATH (ReadCofFile) and its row. Raises CofFileError.
FileModel LoadModelFile(const std::string& path);

// The first and the last date the row of a model file serves: its epoch and five years
// after it.
inline double FileModelFirstDate(const CatalogueEntry& row) { return row.validFrom; }
inline double FileModelLastDate(const CatalogueEntry& row) { return row.validTo; }

// The years a model file serves from its epoch.
inline constexpr float kFileModelYears = 5.0f;

}  // namespace norvane
