// norvane-cli grid --format netcdf: a netCDF file of the CF conventions through GDAL's
// multidimensional API, which lets each element be a variable of its own name, long
// name and units over the coordinate variables lat and lon.
//
// The file is of the classic format with 64-bit offsets, which every netCDF reader
// takes: its rows go straight to their places in the file. (netCDF-4 would compress,
// but its library holds chunks of every variable in a cache and wrote a whole-globe grid
// ten times slower, in memory that grew with the grid.)
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "gdal_support.h"
#include "grid_writer.h"
#include "variation_table.h"

namespace norvane::cli {

namespace {

class NetCdfWriter : public GridWriter {
 public:
  NetCdfWriter(const GridNodes& nodes, const GridField& field, const ReplacingFile& file)
      : nodes_(nodes), field_(field), file_(file) {}

  // Latitudes ascend in the file, as CF readers expect.
  bool NorthFirst() const override { return false; }

  void Write(GridPipeline& pieces) override {
    const GdalSession gdal;
    const std::size_t width = nodes_.longitudes.size(), height = nodes_.latitudes.size();
    GDALDriver* const driver = GetGDALDriverManager()->GetDriverByName("netCDF");
    CheckGdal(driver != nullptr, file_);
    const char* const options[] = {"FORMAT=NC2", "CONVENTIONS=CF-1.8", nullptr};  // NC2: 64-bit offsets
    GDALDatasetUniquePtr dataset(driver->CreateMultiDimensional(file_.Path().c_str(), nullptr, options));
    CheckGdal(dataset != nullptr, file_);
    const std::shared_ptr<GDALGroup> root = dataset->GetRootGroup();
    CheckGdal(root != nullptr, file_);

    const GDALExtendedDataType doubles = GDALExtendedDataType::Create(GDT_Float64);
    const auto dimension = [&](const char* name, const char* type, const char* direction, std::size_t size) {
      std::shared_ptr<GDALDimension> made = root->CreateDimension(name, type, direction, size);
      CheckGdal(made != nullptr, file_);
      return made;
    };
    const std::shared_ptr<GDALDimension> lat = dimension("lat", GDAL_DIM_TYPE_HORIZONTAL_Y, "NORTH", height);
    const std::shared_ptr<GDALDimension> lon = dimension("lon", GDAL_DIM_TYPE_HORIZONTAL_X, "EAST", width);

    // The coordinate variables: the nodes' degrees.
    const auto coordinate = [&](const std::shared_ptr<GDALDimension>& axis, const std::vector<std::int64_t>& nodes,
                                const char* name, const char* units, const char* axisName) {
      std::shared_ptr<GDALMDArray> variable = root->CreateMDArray(name, {axis}, doubles);
      CheckGdal(variable != nullptr, file_);
      Text(*variable, "standard_name", name == std::string("lat") ? "latitude" : "longitude");
      Text(*variable, "long_name", name == std::string("lat") ? "latitude" : "longitude");
      Text(*variable, "units", units);
      Text(*variable, "axis", axisName);
      std::vector<double> degrees;
      degrees.reserve(nodes.size());
      for (const std::int64_t node : nodes) degrees.push_back(NodeDegrees(node));
      const GUInt64 start = 0;
      const std::size_t count = degrees.size();
      CheckGdal(variable->Write(&start, &count, nullptr, nullptr, doubles, degrees.data()), file_);
    };
    coordinate(lat, nodes_.latitudes, "lat", "degrees_north", "Y");
    coordinate(lon, nodes_.longitudes, "lon", "degrees_east", "X");

    OGRSpatialReference wgs84;
    CheckGdal(wgs84.importFromEPSG(4326) == OGRERR_NONE, file_);
    const std::span<const GridBand> bands = field_.Bands();
    std::vector<std::shared_ptr<GDALMDArray>> variables;
    for (const GridBand& band : bands) {
      std::shared_ptr<GDALMDArray> variable = root->CreateMDArray(band.name, {lat, lon}, doubles);
      CheckGdal(variable != nullptr, file_);
      Text(*variable, "long_name", band.longName);
      CheckGdal(variable->SetUnit(band.unit), file_);
      const double nan = std::numeric_limits<double>::quiet_NaN();
      CheckGdal(variable->SetNoDataValue(nan), file_);
      CheckGdal(variable->SetSpatialRef(&wgs84), file_);
      variables.push_back(std::move(variable));
    }
    Text(*root, "title", ("Magnetic field of " + field_.ModelName()).c_str());
    for (const auto& [key, value] : GridMetadata(nodes_, field_)) Text(*root, key.c_str(), value.c_str());

    while (const GridPieceBuffer* buffer = pieces.Next()) {
      const GridPiece& piece = buffer->piece;
      const GUInt64 start[2] = {piece.row, piece.first};
      const std::size_t count[2] = {1, piece.count};
      for (std::size_t b = 0; b < variables.size(); ++b)
        CheckGdal(variables[b]->Write(start, count, nullptr, nullptr, doubles,
                                      buffer->Band(b)),
                  file_);
    }
    variables.clear();
    dataset.reset();  // closes the file
    CheckGdal(true, file_);
  }

 private:
  // Writes the text attribute NAME = VALUE of OWNER (a group or a variable).
  void Text(GDALIHasAttribute& owner, const char* name, const char* value) {
    const std::shared_ptr<GDALAttribute> attribute = owner.CreateAttribute(name, {}, GDALExtendedDataType::CreateString());
    CheckGdal(attribute != nullptr && attribute->Write(value), file_);
  }

  const GridNodes& nodes_;
  const GridField& field_;
  const ReplacingFile& file_;
};

}  // namespace

std::unique_ptr<GridWriter> MakeNetCdfWriter(const GridNodes& nodes, const GridField& field,
                                             const ReplacingFile& file) {
  return std::make_unique<NetCdfWriter>(nodes, field, file);
}

}  // namespace norvane::cli
