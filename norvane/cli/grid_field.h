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
#include <span>
#include <string>

#include "model_catalogue.h"

namespace norvane {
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
  // The model that norvane-cli field uses for DATE (decimal year, single precision) from
  // CATALOGUE, at HEIGHT_KM above the ellipsoid. A date or height the model refuses
  // raises UsageError with the model's message ("Date out of range, try again.").
  GridField(float date, double heightKm, Catalogue catalogue);
  ~GridField();

  // The label of the model, "WMM2025".
  const std::string& ModelName() const { return modelName_; }
  float Date() const { return date_; }
  double HeightKm() const { return heightKm_; }
  Catalogue CatalogueUsed() const { return catalogue_; }
  // The catalogue's name as --models takes it ("current").
  const std::string& CatalogueName() const { return catalogueName_; }

  // The bands every producer fills, in order: the seven field elements. (Annual changes
  // of the elements would follow them here as seven more bands.)
  std::span<const GridBand> Bands() const { return kFieldElementBands; }

  // A producer for one thread. Today each node is one evaluation of the model, as
  // norvane-cli field evaluates a record.
  std::unique_ptr<RowProducer> MakeProducer() const;

 private:
  std::unique_ptr<magnet1> NewModel() const;

  float date_;
  double heightKm_;
  Catalogue catalogue_;
  std::string modelName_;
  std::string catalogueName_;
};

}  // namespace norvane::cli
