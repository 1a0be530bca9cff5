// norvane-cli grid --format gtiff: a GeoTIFF through GDAL.
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <limits>
#include <string>

#include "gdal_support.h"
#include "grid_writer.h"

namespace norvane::cli {

namespace {

// Doubles of one strip of a band at least, so that a strip compresses well; a strip is
// what GDAL keeps in memory of a band while the rows come.
constexpr std::size_t kStripValues = 32768;

// Drains a pipeline of computed pieces into one raster, a band for each GridBand. Everything that
// describes the grid is set on the dataset first, then the pieces go in as they come.
class GeoTiffWriter : public GridWriter {
 public:
  GeoTiffWriter(const GridNodes& nodes, const GridField& field, const ReplacingFile& file, unsigned threads)
      : nodes_(nodes), field_(field), file_(file), threads_(threads) {}

  // Row 0 of the raster is the northernmost, so pieces asked for in this order fill the strips
  // from the top down, one after another.
  bool NorthFirst() const override { return true; }

  void Write(GridPipeline& pieces) override {
    // Declared before the dataset, so it outlives it on every way out, an exception included.
    const GdalSession gdal;
    const int width = int(nodes_.longitudes.size()), height = int(nodes_.latitudes.size());
    const std::span<const GridBand> bands = field_.Bands();
    GDALDriver* const driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    CheckGdal(driver != nullptr, file_);

    // Rounded up to whole rows: 361 longitudes give (32768 + 360) / 361 = 91 rows, 32851 values. A
    // grid with fewer rows is a single strip, and a very wide one still gets one row. Neither axis
    // may be empty.
    const std::size_t rowsPerStrip =
        std::clamp<std::size_t>((kStripValues + std::size_t(width) - 1) / std::size_t(width), 1, std::size_t(height));
    CPLStringList options;
    options.SetNameValue("COMPRESS", "DEFLATE");
    options.SetNameValue("PREDICTOR", "3");  // floating-point differences compress better
    // Each band has strips of its own, which suits the writes below, one band at a time.
    options.SetNameValue("INTERLEAVE", "BAND");
    options.SetNameValue("BLOCKYSIZE", std::to_string(rowsPerStrip).c_str());
    // The compressed size is not known in advance, so GDAL takes the 64-bit layout when the file
    // might outgrow the classic one.
    options.SetNameValue("BIGTIFF", "IF_SAFER");
    options.SetNameValue("NUM_THREADS", std::to_string(threads_).c_str());
    GDALDatasetUniquePtr dataset(
        driver->Create(file_.Path().c_str(), width, height, int(bands.size()), GDT_Float64, options.List()));
    CheckGdal(dataset != nullptr, file_);

    // Set before the transform: the file then records that its values are at the nodes
    // (RasterPixelIsPoint), while GDAL's transform keeps to the corners of the nodes' areas.
    CheckGdal(dataset->SetMetadataItem(GDALMD_AREA_OR_POINT, GDALMD_AOP_POINT) == CE_None, file_);
    double transform[6];
    // With 60-minute steps from longitude -180 up to latitude 90, the corner is at (-180.5, 90.5).
    GridGeoTransform(nodes_, transform);
    CheckGdal(dataset->SetGeoTransform(transform) == CE_None, file_);
    OGRSpatialReference wgs84;
    CheckGdal(wgs84.importFromEPSG(4326) == OGRERR_NONE, file_);
    CheckGdal(dataset->SetSpatialRef(&wgs84) == CE_None, file_);
    for (const auto& [key, value] : GridMetadata(nodes_, field_))
      CheckGdal(dataset->SetMetadataItem(key.c_str(), value.c_str()) == CE_None, file_);
    const std::string description = "Magnetic field of " + field_.ModelName() + " at " + GridDateText(field_.Date()) +
                                    ", " + GridNumberText(field_.HeightKm()) + " km above the ellipsoid";
    CheckGdal(dataset->SetMetadataItem("TIFFTAG_IMAGEDESCRIPTION", description.c_str()) == CE_None, file_);
    CheckGdal(dataset->SetMetadataItem("TIFFTAG_SOFTWARE", "norvane-cli grid") == CE_None, file_);
    for (std::size_t b = 0; b < bands.size(); ++b) {
      // GDAL counts bands from 1, GridBand spans from 0.
      GDALRasterBand* const band = dataset->GetRasterBand(int(b) + 1);
      band->SetDescription(bands[b].longName);
      CheckGdal(band->SetUnitType(bands[b].unit) == CE_None, file_);
      // Undefined angles are computed as NaN, so readers see them as missing.
      CheckGdal(band->SetNoDataValue(std::numeric_limits<double>::quiet_NaN()) == CE_None, file_);
      CheckGdal(band->SetMetadataItem("element", bands[b].name) == CE_None, file_);
    }

    // Next() takes back the buffer it gave before, so a piece must be written in full within its
    // turn. It also rethrows a worker's exception, which ends the writing here.
    while (const GridPieceBuffer* buffer = pieces.Next()) {
      const GridPiece& piece = buffer->piece;
      // Pieces count rows from the south: of 181 rows, piece row 180 becomes raster row 0.
      const int row = height - 1 - int(piece.row);
      for (std::size_t b = 0; b < bands.size(); ++b) {
        // RasterIO takes a mutable pointer for both directions, but with GF_Write it only reads
        // from it.
        double* const values = const_cast<double*>(buffer->Band(b));
        CheckGdal(dataset->GetRasterBand(int(b) + 1)->RasterIO(GF_Write, int(piece.first), row, int(piece.count), 1,
                                                                 values, int(piece.count), 1, GDT_Float64, 0, 0,
                                                                 nullptr) == CE_None,
                  file_);
      }
    }
    // Blocks may still be in GDAL's cache after RasterIO has succeeded, so a failing disk may
    // first show here or at the close.
    dataset->FlushCache(true);
    CheckGdal(true, file_);
    dataset.reset();  // closes the file
    CheckGdal(true, file_);
  }

 private:
  // Held by reference: the grid, field and file must outlive the writer.
  const GridNodes& nodes_;
  const GridField& field_;
  const ReplacingFile& file_;
  unsigned threads_;
};

}  // namespace

std::unique_ptr<GridWriter> MakeGeoTiffWriter(const GridNodes& nodes, const GridField& field,
                                              const ReplacingFile& file, unsigned threads) {
  return std::make_unique<GeoTiffWriter>(nodes, field, file, threads);
}

}  // namespace norvane::cli
