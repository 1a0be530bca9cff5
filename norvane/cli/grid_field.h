// The field of norvane-cli grid, a row of nodes at a time: the seam between the field
// models and the writers of the grid's formats.
//
// A GridField stands for one model at one date and one height. Each thread that
// computes rows asks it for a RowProducer of its own and hands that producer a run of
// nodes along one circle of latitude; the producer writes the elements of every node
// into the bands of an ElementRows. Writers see only the bands, never the model: a
// faster way to the same values replaces the producer (GridField::MakeProducer) and
// nothing else.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "file_model.h"
#include "model_catalogue.h"
#include "model_choice.h"
#include "model_options.h"

namespace norvane {
class ArrangedSet;
class magnet1;
}

namespace norvane::cli {

// One band of a grid: one element at every node.
struct GridBand {
  const char* name;      // the element's letter, as norvane-cli field heads its column
  const char* longName;  // "declination", ...
  const char* unit;      // UDUNITS spelling: "degree", "nT"
  int decimals;          // in text, as norvane-cli field writes the element
};

// The seven field elements, in the order of norvane-cli field's columns: D and I in
// degrees (D east of north, I downward), H, X (north), Y (east), Z (down) and F in nT.
// D is NaN where the horizontal field vanishes, D and I where the field does.
inline constexpr GridBand kFieldElementBands[] = {
    {"D", "declination", "degree", 6},       {"I", "inclination", "degree", 6},
    {"H", "horizontal intensity", "nT", 1},  {"X", "north component", "nT", 1},
    {"Y", "east component", "nT", 1},        {"Z", "down component", "nT", 1},
    {"F", "total intensity", "nT", 1},
};

// The bands of the grid with -r: the seven elements and then their annual changes, in
// degrees a year for D and I and nT a year for the others, as norvane-cli field -r writes
// them (NaN where the angle is undefined, and all seven for a model without secular
// variation, the historical ones).
inline constexpr GridBand kFieldAndRateBands[] = {
    {"D", "declination", "degree", 6},       {"I", "inclination", "degree", 6},
    {"H", "horizontal intensity", "nT", 1},  {"X", "north component", "nT", 1},
    {"Y", "east component", "nT", 1},        {"Z", "down component", "nT", 1},
    {"F", "total intensity", "nT", 1},
    {"D_rate", "annual change of declination", "degree/year", 6},
    {"I_rate", "annual change of inclination", "degree/year", 6},
    {"H_rate", "annual change of horizontal intensity", "nT/year", 1},
    {"X_rate", "annual change of north component", "nT/year", 1},
    {"Y_rate", "annual change of east component", "nT/year", 1},
    {"Z_rate", "annual change of down component", "nT/year", 1},
    {"F_rate", "annual change of total intensity", "nT/year", 1},
};

// Where a producer writes the elements of a run of nodes: band b of node k at
// values[b * stride + k], for the bands of the GridField in their order.
struct ElementRows {
  double* values;
  std::size_t stride;  // at least the number of nodes

  double* Band(std::size_t band) const { return values + band * stride; }
};

// Computes the elements of runs of nodes on one circle of latitude. One producer serves
// one thread; it may keep scratch state between calls.
class RowProducer {
 public:
  virtual ~RowProducer() = default;

  // Writes, for the geodetic LATITUDE and each of LONGITUDES (radians; the longitudes
  // ascending and evenly spaced up to the nodes' rounding to 0.1"), the elements of
  // the field at the GridField's date and height into every band of OUT, node k of the
  // run at index k. Angles that the field does not determine are NaN.
  virtual void Fill(double latitude, std::span<const double> longitudes, const ElementRows& out) = 0;
};

// One model, loaded for a date and a height, from which the producers of a grid are made.
class GridField {
 public:
  // The model that norvane-cli field uses for DATE (decimal year, held as MODELS hold
  // it) from MODELS (a catalogue, and perhaps a model file), at HEIGHT_KM above the
  // ellipsoid; with RATES the annual changes of the elements too. A date or height the
  // model refuses raises UsageError with the model's message ("Date out of range, try
  // again.").
  GridField(double date, double heightKm, const ModelChoice& models, bool rates = false);
  // The same from the models of --models and --cof, whose file the grid's metadata names.
  GridField(double date, double heightKm, const ModelOptions& models, bool rates = false);
  ~GridField();

  // The label of the model, "WMM2025".
  const std::string& ModelName() const { return modelName_; }
  double Date() const { return date_; }
  double HeightKm() const { return heightKm_; }
  Catalogue CatalogueUsed() const { return models_.catalogue; }
  // Whether the model is the one of a model file.
  bool FromFile() const { return fromFile_; }
  // The name of the model as its file writes it ("WMM-2025") when it is the one of a
  // model file; empty otherwise.
  const std::string& FileModelName() const { return fileModelName_; }
  // The model file of --cof, whether or not it serves the date; null without one (and
  // for a GridField made from a ModelChoice).
  const FileModel* ModelFile() const { return modelFile_ ? &*modelFile_ : nullptr; }
  // The catalogue's name as --models takes it ("current").
  const std::string& CatalogueName() const { return catalogueName_; }
  bool Rates() const { return rates_; }

  // The bands every producer fills, in order: the seven field elements, and with rates
  // their seven annual changes.
  std::span<const GridBand> Bands() const {
    return rates_ ? std::span<const GridBand>(kFieldAndRateBands) : std::span<const GridBand>(kFieldElementBands);
  }

  // A producer for one thread: the model's field synthesised along each row's circle of
  // latitude (circle_synthesis.h), the same values as norvane-cli field's evaluation of
  // each node to about 1e-14 of the field.
  std::unique_ptr<RowProducer> MakeProducer() const;

  // A producer that evaluates the model at every node, as norvane-cli field evaluates a
  // record: what the circles are checked against.
  std::unique_ptr<RowProducer> MakePointByPointProducer() const;

 private:
  std::unique_ptr<magnet1> NewModel() const;

  double date_;
  double heightKm_;
  ModelChoice models_;
  bool fromFile_ = false;
  bool rates_;
  std::string modelName_;
  std::string fileModelName_;
  std::optional<FileModel> modelFile_;
  std::string catalogueName_;
  // The model's coefficients for the date and their annual rates (null without secular
  // variation), arranged once for every producer; the ellipsoid of its positions and its
  // pole rule.
  std::shared_ptr<const ArrangedSet> field_, annualRates_;
  double ellipsoidA2_ = 0, ellipsoidB2_ = 0;
  PoleRule poleRule_ = PoleRule::guarded;
};

}  // namespace norvane::cli
