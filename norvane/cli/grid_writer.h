// The writers of norvane-cli grid's formats and the run that feeds them.
//
// A writer says in which order it wants the rows, may turn each computed piece into its
// output in the thread that computed it (Encode, for the text formats), and then takes
// the pieces in order from the pipeline and writes them (Write). It sees the elements
// only through the bands of the pieces (grid_field.h), so it does not depend on how
// they were computed.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "grid_field.h"
#include "grid_pipeline.h"
#include "replacing_file.h"

namespace norvane::cli {

class GridWriter {
 public:
  virtual ~GridWriter() = default;

  // Whether the rows go north to south (the rasters, as a picture goes from its top) or
  // south to north (the out.dat table, sorted by latitude).
  virtual bool NorthFirst() const = 0;

  // Prepares the output of a piece whose bands are filled, in the thread that computed
  // it; runs in several threads at once. Raising fails the grid at this piece.
  virtual void Encode(GridPieceBuffer&) const {}

  // Takes every piece from PIECES, in order, and writes the whole output. Raises
  // std::runtime_error when the output cannot be written; an error of the text
  // formats' stream is left in the stream for the caller.
  virtual void Write(GridPipeline& pieces) = 0;
};

// Computes every node of NODES with the producers of FIELD on THREADS threads and
// hands the pieces to WRITER.
void WriteGrid(const GridNodes& nodes, const GridField& field, GridWriter& writer, unsigned threads);

// The grid's description for the metadata of a raster or a layer: source, model,
// models, with --cof model_file (its path as given, control characters escaped),
// model_file_model (the model's name as the file writes it) and model_file_released,
// then date, height_km, step_minutes, as (key, text) pairs.
std::vector<std::pair<std::string, std::string>> GridMetadata(const GridNodes& nodes, const GridField& field);

// The decimal text with the fewest decimals that reads back as DATE ("2026.5", "2010").
std::string GridDateText(double date);
// VALUE with up to ten significant digits ("7.5", "0.013").
std::string GridNumberText(double value);

// The table gridwright reads as out.dat (variation_table.h): three header lines, then a
// line a node, south to north. A node whose declination or inclination is undefined
// fails the grid, naming the node.
std::unique_ptr<GridWriter> MakeOutdatWriter(const GridNodes& nodes, const GridField& field, std::ostream& out);

// Text columns "LON LAT D I H X Y Z F", a line a node, rows north to south and each row
// west to east, the layout GDAL's XYZ driver reads (the first value column, D, as its
// band). Numbers as norvane-cli field writes them (undefined angles as nan).
std::unique_ptr<GridWriter> MakeXyzWriter(const GridNodes& nodes, const GridField& field, std::ostream& out);

// A GeoTIFF in FILE: one Float64 band an element, nodes as pixel-is-point on WGS 84
// longitude and latitude (EPSG:4326), NaN as no-data, compressed on THREADS threads.
std::unique_ptr<GridWriter> MakeGeoTiffWriter(const GridNodes& nodes, const GridField& field,
                                              const ReplacingFile& file, unsigned threads);

// A netCDF file (classic format, 64-bit offsets) of the CF conventions in FILE: a variable an element over the
// coordinate variables lat and lon.
std::unique_ptr<GridWriter> MakeNetCdfWriter(const GridNodes& nodes, const GridField& field,
                                             const ReplacingFile& file);

// The layer kinds of the isogonic lines.
enum class ContourFormat { geopackage, geojson };

// Isogonic lines in FILE: the lines of declination k * INTERVAL degrees, each a feature
// with its value and whether it is the agonic line (declination 0).
std::unique_ptr<GridWriter> MakeContourWriter(const GridNodes& nodes, const GridField& field,
                                              const ReplacingFile& file, ContourFormat format,
                                              double interval);

// The affine transform of the GDAL rasters of NODES, from the top left corner of the
// area of the top left node: its longitude, step, 0, latitude, 0, -step (degrees).
void GridGeoTransform(const GridNodes& nodes, double (&transform)[6]);

}  // namespace norvane::cli
