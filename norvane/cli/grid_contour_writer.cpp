// norvane-cli grid --contours: isogonic lines through GDAL's contour generator, fed the
// declination row by row as the grid is computed (no raster is held or written), into a
// GeoPackage or GeoJSON layer.
#include <gdal_alg.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "checked_gdal_files.h"
#include "gdal_support.h"
#include "grid_writer.h"
#include "variation_table.h"

namespace norvane::cli {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The declination of the grid's rows, north to south, as the pipeline hands them out,
// one row after the other; the contour generator reads each row once, in order.
//
// Where the declination passes +-180 degrees (between a magnetic pole and the
// geographic pole) neighbouring nodes differ by more than 180 degrees although the
// field turns little between them; a contour generator would draw every level in
// between along that cut. So the nodes of every cell across the cut are taken as
// no-data: the lines end at the cut, as they meet there anyway.
class DeclinationRows {
 public:
  DeclinationRows(GridPipeline& pieces, std::size_t width, std::size_t height)
      : pieces_(pieces), width_(width), height_(height), above_(width), here_(width), below_(width) {}

  // Copies the declination of row Y (0 = north) to OUT; rows come in order from 0.
  // False, with the reason in GDAL's error state, for a row out of order or when the
  // pipeline raised (kept for Rethrow).
  bool Row(std::size_t y, double* out) {
    if (y != next_) {
      CPLError(CE_Failure, CPLE_AppDefined, "the declination rows are read out of order");
      return false;
    }
    try {
      if (y == 0) {
        Fetch(here_);
        if (height_ > 1) Fetch(below_);
      } else {
        above_.swap(here_);
        here_.swap(below_);
        if (y + 1 < height_) Fetch(below_);
      }
    } catch (...) {
      error_ = std::current_exception();
      CPLError(CE_Failure, CPLE_AppDefined, "the grid could not be computed");
      return false;
    }
    std::copy(here_.begin(), here_.end(), out);
    if (y > 0) MaskCut(above_, here_, out);
    if (y + 1 < height_) MaskCut(here_, below_, out);
    ++next_;
    return true;
  }

  // Raises what the pipeline raised, if it did.
  void Rethrow() const {
    if (error_) std::rethrow_exception(error_);
  }

 private:
  // The next row of the pipeline into ROW.
  void Fetch(std::vector<double>& row) {
    for (std::size_t filled = 0; filled < width_;) {
      const GridPieceBuffer* const buffer = pieces_.Next();
      if (buffer == nullptr) throw std::logic_error("the grid ended before its last row");
      const double* const declination = buffer->Band(0);
      std::copy(declination, declination + buffer->piece.count, row.begin() + std::ptrdiff_t(buffer->piece.first));
      filled += buffer->piece.count;
    }
  }

  // NaN into OUT (the row ROW_OF_OUT) for the corners of every cell between the rows
  // UPPER and LOWER whose values span more than 180 degrees.
  void MaskCut(const std::vector<double>& upper, const std::vector<double>& lower, double* out) const {
    for (std::size_t x = 0; x + 1 < width_; ++x) {
      const double a = upper[x], b = upper[x + 1], c = lower[x], d = lower[x + 1];
      const double high = std::max(std::max(a, b), std::max(c, d)), low = std::min(std::min(a, b), std::min(c, d));
      if (high - low > 180) out[x] = out[x + 1] = kNaN;  // false when a corner is NaN: no cell there anyway
    }
  }

  GridPipeline& pieces_;
  std::size_t width_, height_;
  std::size_t next_ = 0;
  std::vector<double> above_, here_, below_;
  std::exception_ptr error_;
};

class DeclinationDataset;

// The one band of DeclinationDataset. Whole rows are served straight from the rows,
// past GDAL's block cache, so that nothing of the grid stays behind in memory.
class DeclinationBand : public GDALRasterBand {
 public:
  DeclinationBand(GDALDataset* dataset, DeclinationRows& rows, int width, int height) : rows_(rows) {
    poDS = dataset;
    nBand = 1;
    eDataType = GDT_Float64;
    nRasterXSize = width;
    nRasterYSize = height;
    nBlockXSize = width;
    nBlockYSize = 1;
  }

  double GetNoDataValue(int* hasNoData) override {
    if (hasNoData) *hasNoData = TRUE;
    return kNaN;
  }

 protected:
  CPLErr IReadBlock(int, int y, void* data) override {
    return rows_.Row(std::size_t(y), static_cast<double*>(data)) ? CE_None : CE_Failure;
  }

  CPLErr IRasterIO(GDALRWFlag direction, int x, int y, int width, int height, void* data, int bufferWidth,
                   int bufferHeight, GDALDataType type, GSpacing pixelSpacing, GSpacing lineSpacing,
                   GDALRasterIOExtraArg* extra) override {
    if (direction == GF_Read && x == 0 && width == nRasterXSize && height == 1 && bufferWidth == width &&
        bufferHeight == 1 && type == GDT_Float64 && pixelSpacing == GSpacing(sizeof(double)))
      return IReadBlock(0, y, data);
    return GDALRasterBand::IRasterIO(direction, x, y, width, height, data, bufferWidth, bufferHeight, type,
                                     pixelSpacing, lineSpacing, extra);
  }

 private:
  DeclinationRows& rows_;
};

// The declination of the grid as a GDAL raster, georeferenced as the grid's GeoTIFF.
class DeclinationDataset : public GDALDataset {
 public:
  DeclinationDataset(DeclinationRows& rows, const GridNodes& nodes) {
    nRasterXSize = int(nodes.longitudes.size());
    nRasterYSize = int(nodes.latitudes.size());
    GridGeoTransform(nodes, transform_);
    SetBand(1, new DeclinationBand(this, rows, nRasterXSize, nRasterYSize));
  }

  CPLErr GetGeoTransform(double* transform) override {
    std::copy(transform_, transform_ + 6, transform);
    return CE_None;
  }

 private:
  double transform_[6];
};

// The layer the contour generator writes to: each line it makes is cut to the grid's
// nodes (the generator carries lines on half a step beyond the outer nodes, where the
// grid says nothing) and goes on to TARGET with its value and whether it is agonic.
class IsogonicLayer : public OGRLayer {
 public:
  IsogonicLayer(OGRLayer& target, int valueField, int agonicField, const GridNodes& nodes)
      : target_(target),
        valueField_(valueField),
        agonicField_(agonicField),
        west_(NodeDegrees(nodes.longitudes.front())),
        east_(NodeDegrees(nodes.longitudes.back())),
        south_(NodeDegrees(nodes.latitudes.front())),
        north_(NodeDegrees(nodes.latitudes.back())) {}

  OGRFeatureDefn* GetLayerDefn() override { return target_.GetLayerDefn(); }
  void ResetReading() override {}
  OGRFeature* GetNextFeature() override { return nullptr; }
  int TestCapability(const char* capability) override { return EQUAL(capability, OLCSequentialWrite); }

 protected:
  OGRErr ICreateFeature(OGRFeature* feature) override {
    const OGRGeometry* const geometry = feature->GetGeometryRef();
    if (geometry == nullptr || wkbFlatten(geometry->getGeometryType()) != wkbLineString) return OGRERR_NONE;
    const double value = feature->GetFieldAsDouble(valueField_);
    for (std::unique_ptr<OGRLineString>& part : Clip(*geometry->toLineString())) {
      OGRFeature line(target_.GetLayerDefn());
      line.SetField(valueField_, value);
      line.SetField(agonicField_, value == 0 ? 1 : 0);
      line.SetGeometryDirectly(part.release());
      if (const OGRErr error = target_.CreateFeature(&line); error != OGRERR_NONE) return error;
    }
    return OGRERR_NONE;
  }

 private:
  // The parts of LINE within the nodes' rectangle (Liang and Barsky's clipping of each
  // segment).
  std::vector<std::unique_ptr<OGRLineString>> Clip(const OGRLineString& line) const {
    std::vector<std::unique_ptr<OGRLineString>> parts;
    std::unique_ptr<OGRLineString> part;
    const auto add = [&part](double x, double y) {
      if (!part) part = std::make_unique<OGRLineString>();
      const int n = part->getNumPoints();
      if (n == 0 || part->getX(n - 1) != x || part->getY(n - 1) != y) part->addPoint(x, y);
    };
    const auto finish = [&] {
      if (part && part->getNumPoints() >= 2) parts.push_back(std::move(part));
      part.reset();
    };
    for (int k = 0; k + 1 < line.getNumPoints(); ++k) {
      const double x0 = line.getX(k), y0 = line.getY(k), dx = line.getX(k + 1) - x0, dy = line.getY(k + 1) - y0;
      double enter = 0, leave = 1;
      const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x0 - west_, east_ - x0, y0 - south_, north_ - y0};
      bool inside = true;
      for (int side = 0; side < 4 && inside; ++side) {
        if (p[side] == 0) {
          inside = q[side] >= 0;
        } else {
          const double t = q[side] / p[side];
          if (p[side] < 0)
            enter = std::max(enter, t);
          else
            leave = std::min(leave, t);
          inside = enter <= leave;
        }
      }
      if (!inside) {
        finish();
        continue;
      }
      if (enter > 0) finish();  // the segment comes in from outside
      add(x0 + enter * dx, y0 + enter * dy);
      add(x0 + leave * dx, y0 + leave * dy);
      if (leave < 1) finish();  // and leaves again
    }
    finish();
    return parts;
  }

  OGRLayer& target_;
  int valueField_, agonicField_;
  double west_, east_, south_, north_;
};

class ContourWriter : public GridWriter {
 public:
  ContourWriter(const GridNodes& nodes, const GridField& field, const ReplacingFile& file, ContourFormat format,
                double interval)
      : nodes_(nodes), field_(field), file_(file), format_(format), interval_(interval) {}

  bool NorthFirst() const override { return true; }

  void Write(GridPipeline& pieces) override {
    const GdalSession gdal;
    GDALDriver* const driver =
        GetGDALDriverManager()->GetDriverByName(format_ == ContourFormat::geopackage ? "GPKG" : "GeoJSON");
    CheckGdal(driver != nullptr, file_);
    file_.Vacate();
    // GDAL's GeoJSON writer does not check its writes: it writes through checked calls.
    const bool geojson = format_ == ContourFormat::geojson;
    const std::string path = geojson ? CheckedGdalPath(file_.Path()) : file_.Path();
    GDALDatasetUniquePtr output(driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    CheckGdal(output != nullptr, file_);

    OGRSpatialReference wgs84;
    CheckGdal(wgs84.importFromEPSG(4326) == OGRERR_NONE, file_);
    wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    const std::string description = "Isogonic lines of " + field_.ModelName() + " at " + GridDateText(field_.Date()) +
                                    ", " + GridNumberText(field_.HeightKm()) + " km above the ellipsoid, every " +
                                    GridNumberText(interval_) + (interval_ == 1 ? " degree" : " degrees") +
                                    " of declination; agonic lines marked";
    const std::string descriptionOption = "DESCRIPTION=" + description;
    const char* const layerOptions[] = {descriptionOption.c_str(), nullptr};
    OGRLayer* const layer = output->CreateLayer("isogonic", &wgs84, wkbLineString, const_cast<char**>(layerOptions));
    CheckGdal(layer != nullptr, file_);
    OGRFieldDefn value("declination", OFTReal);
    CheckGdal(layer->CreateField(&value) == OGRERR_NONE, file_);
    OGRFieldDefn agonic("agonic", OFTInteger);
    agonic.SetSubType(OFSTBoolean);
    CheckGdal(layer->CreateField(&agonic) == OGRERR_NONE, file_);
    const int valueField = layer->GetLayerDefn()->GetFieldIndex("declination");
    const int agonicField = layer->GetLayerDefn()->GetFieldIndex("agonic");
    CheckGdal(valueField >= 0 && agonicField >= 0, file_);
    IsogonicLayer lines(*layer, valueField, agonicField, nodes_);

    DeclinationRows rows(pieces, nodes_.longitudes.size(), nodes_.latitudes.size());
    DeclinationDataset declination(rows, nodes_);
    const std::string intervalOption = "LEVEL_INTERVAL=" + GridNumberText(interval_);
    const std::string valueOption = "ELEV_FIELD=" + std::to_string(valueField);
    const char* const options[] = {intervalOption.c_str(), valueOption.c_str(), "NODATA=nan", nullptr};
    const bool transaction = output->StartTransaction() == OGRERR_NONE;
    const CPLErr generated = GDALContourGenerateEx(GDALRasterBand::ToHandle(declination.GetRasterBand(1)),
                                                   OGRLayer::ToHandle(&lines), options, nullptr, nullptr);
    rows.Rethrow();
    CheckGdal(generated == CE_None, file_);
    if (transaction) CheckGdal(output->CommitTransaction() == OGRERR_NONE, file_);
    output.reset();  // closes the file
    CheckGdal(true, file_);
    if (geojson)
      if (const std::string failure = CheckedGdalFailure(file_.Path()); !failure.empty()) file_.Fail(failure);
  }

 private:
  const GridNodes& nodes_;
  const GridField& field_;
  const ReplacingFile& file_;
  ContourFormat format_;
  double interval_;
};

}  // namespace

std::unique_ptr<GridWriter> MakeContourWriter(const GridNodes& nodes, const GridField& field,
                                              const ReplacingFile& file, ContourFormat format, double interval) {
  return std::make_unique<ContourWriter>(nodes, field, file, format, interval);
}

}  // namespace norvane::cli
