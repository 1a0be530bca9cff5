#include "file_model.h"

#include <list>
#include <mutex>
#include <string_view>
#include <vector>

#include "row_coefficients.h"

namespace norvane {

namespace {

// A model read from a file, with the sets its row points into.
struct StoredModel {
  std::string name;  // as the file writes it, "WMM-2025"
  std::wstring label;
  std::vector<double> main, secular;
  CatalogueEntry row{};
};

// Every model read so far; a list, so that the rows never move.
struct StoredModels {
  std::mutex mutex;
  std::list<StoredModel> models;
};

StoredModels& Stored() {
  static StoredModels stored;
  return stored;
}

// NAME without its hyphens: "WMM-2025" as the catalogue labels it, "WMM2025".
std::string Unhyphenated(std::string_view name) {
  std::string label;
  for (char c : name)
    if (c != '-') label += c;
  return label;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// LABEL without a revision's suffix "v2": the model it revises.
std::string_view Unrevised(std::string_view label) {
  const std::size_t v = label.rfind('v');
  if (v != std::string_view::npos && v + 1 < label.size() &&
      label.find_first_not_of("0123456789", v + 1) == std::string_view::npos)
    return label.substr(0, v);
  return label;
}

// The error model of the model named NAME (see file_model.h).
const ErrorModel* ErrorModelFor(std::string_view name) {
  const std::string wanted = Unhyphenated(name);
  const bool highResolution = StartsWith(wanted, "WMMHR");
  const CatalogueEntry* newest = nullptr;
  // The hr catalogue holds every row with an error model.
  for (const CatalogueEntry& row : ModelCatalogue(Catalogue::hr)) {
    if (!row.errorModel) continue;
    const std::string label = LabelOf(row);
    if (label == wanted || Unrevised(label) == wanted) return row.errorModel;
    if (StartsWith(label, "WMMHR") == highResolution && (!newest || row.epoch > newest->epoch)) newest = &row;
  }
  return StartsWith(wanted, "WMM") && newest ? newest->errorModel : nullptr;
}

// The highest degree of SET (the models' order) with a value other than 0.
int HighestNonZeroDegree(const std::vector<double>& set) {
  for (int n = SetDegree(set.size()); n > 0; --n)
    for (int i = CoefficientCount(n - 1); i < CoefficientCount(n); ++i)
      if (set[static_cast<std::size_t>(i)] != 0.0) return n;
  return 0;
}

bool SameModel(const StoredModel& stored, const std::string& name, float epoch, const std::vector<double>& main,
               const std::vector<double>& secular) {
  return stored.name == name && stored.row.epoch == epoch && stored.main == main && stored.secular == secular;
}

}  // namespace

const CatalogueEntry& FileModelRow(const CofModel& model) {
  // Labelled as the catalogue labels the published models, the name without its
  // hyphens ("WMM-2025" is WMM2025): the published file gives the catalogue's output to
  // the letter. What describes the file names the model as the file writes it
  // (FileModelName). A name of hyphens alone keeps them: the model column is never empty.
  std::string unhyphenated = Unhyphenated(model.name);
  if (unhyphenated.empty()) unhyphenated = model.name;
  const std::wstring label(unhyphenated.begin(), unhyphenated.end());  // printable ASCII
  const float epoch = static_cast<float>(model.epoch);
  std::vector<double> secular(model.secular);
  secular.resize(static_cast<std::size_t>(CoefficientCount(HighestNonZeroDegree(secular))));

  StoredModels& stored = Stored();
  const std::lock_guard<std::mutex> lock(stored.mutex);
  for (const StoredModel& known : stored.models)
    if (SameModel(known, model.name, epoch, model.main, secular)) return known.row;

  StoredModel& added = stored.models.emplace_back();
  added.name = model.name;
  added.label = label;
  added.main = model.main;
  added.secular = std::move(secular);
  CatalogueEntry& row = added.row;
  row.kind = ModelKind::extrapolated;
  row.label = added.label.c_str();
  row.epoch = epoch;
  row.validFrom = epoch;
  row.validTo = epoch + kFileModelYears;
  row.epochStep = kFileModelYears;
  row.mainDegree = model.degree;
  row.svDegree = SetDegree(added.secular.size());
  row.mainSet = added.main;
  row.secondSet = added.secular;
  row.ellipsoid = kWgs84Ellipsoid;
  row.errorModel = ErrorModelFor(model.name);
  row.secularVariation = true;
  row.firstConventions = false;
  row.servesValidTo = true;
  return row;
}

std::string FileModelName(const CatalogueEntry& row) {
  StoredModels& stored = Stored();
  const std::lock_guard<std::mutex> lock(stored.mutex);
  for (const StoredModel& known : stored.models)
    if (&known.row == &row) return known.name;
  return LabelOf(row);
}

FileModel LoadModelFile(const std::string& path) {
  const CofModel model = ReadCofFile(path);
  return {path, model.name, model.releaseDate, &FileModelRow(model)};
}

}  // namespace norvane
