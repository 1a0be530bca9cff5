// norvane-cli grid's formats read back through GDAL: the GeoTIFF and netCDF rasters as
// gdalinfo describes them and with norvane-cli field's values at the nodes, the xyz
// columns, and the isogonic lines.
#include <gdal_priv.h>
#include <gdal_utils.h>
#include <cpl_json.h>
#include <ogrsf_frmts.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "grid_field.h"
#include "test_folder.h"

namespace norvane::cli {
namespace {

// Each test with a folder of its own.
class GridFormats : public ::testing::Test {
 protected:
  void SetUp() override { GDALAllRegister(); }

  std::string Path(const std::string& name) const { return folder_.Path(name); }
  // The names in the folder: a run leaves its file and nothing else.
  std::vector<std::string> Names() const { return folder_.Names(); }

  TestFolder folder_;
};

// The region of the raster tests: 21 latitudes by 41 longitudes at 30', WMM2025.
const std::vector<std::string> kRegion = {"grid",   "--lat",    "30",     "40",       "--lon",   "40", "60",
                                          "--step", "30",       "--date", "2026.5",   "--models", "current"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The words D I H X Y Z F that norvane-cli field writes for the node at LAT, LON (given
// as exactly as the grid computes them) and HEIGHT km.
std::vector<std::string> FieldWords(double lat, double lon, const std::vector<std::string>& options,
                                    double height = 0) {
  char record[96];
  std::snprintf(record, sizeof record, "%.17g %.17g %.17g\n", lat, lon, height);
  const CliRun run = RunCommand(With({"field"}, options), record);
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream words(run.out);
  std::vector<std::string> elements(7);
  for (std::string& word : elements) words >> word;
  return elements;
}

// VALUES written as norvane-cli field writes the elements (D and I with 6 decimals, the
// intensities with 1).
std::vector<std::string> ElementWords(const std::vector<double>& values) {
  std::vector<std::string> words;
  const NumberWriter number(std::nullopt);
  for (std::size_t b = 0; b < values.size(); ++b) words.push_back(number(values[b], kFieldElementBands[b].decimals));
  return words;
}

// gdalinfo's description of the raster at PATH, as its JSON output.
CPLJSONObject GdalInfo(const std::string& path, const std::vector<const char*>& openOptions = {}) {
  std::vector<const char*> open = openOptions;
  open.push_back(nullptr);
  GDALDatasetUniquePtr dataset(
      GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, open.data(), nullptr));
  EXPECT_NE(dataset, nullptr) << path;
  if (!dataset) return {};
  char* argv[] = {const_cast<char*>("-json"), nullptr};
  GDALInfoOptions* options = GDALInfoOptionsNew(argv, nullptr);
  char* text = GDALInfo(GDALDataset::ToHandle(dataset.get()), options);
  GDALInfoOptionsFree(options);
  CPLJSONDocument document;
  EXPECT_TRUE(document.LoadMemory(text));
  CPLFree(text);
  return document.GetRoot();
}

// What the rasters share, as gdalinfo shows it: 41 x 21 nodes from 40E 40N at 0.5
// degrees as the points of the pixels, WGS 84 (EPSG:4326), seven Float64 bands with
// NaN as no-data.
void ExpectRegionRaster(const CPLJSONObject& info) {
  const CPLJSONArray size = info.GetArray("size");
  ASSERT_EQ(size.Size(), 2);
  EXPECT_EQ(size[0].ToInteger(), 41);
  EXPECT_EQ(size[1].ToInteger(), 21);
  const CPLJSONArray transform = info.GetArray("geoTransform");
  ASSERT_EQ(transform.Size(), 6);
  const double expected[6] = {39.75, 0.5, 0, 40.25, 0, -0.5};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(transform[k].ToDouble(), expected[k], 1e-12) << k;
  EXPECT_EQ(info.GetObj("stac").GetInteger("proj:epsg"), 4326);
  const CPLJSONArray bands = info.GetArray("bands");
  ASSERT_EQ(bands.Size(), 7);
  for (int b = 0; b < 7; ++b) {
    EXPECT_EQ(bands[b].GetString("type"), "Float64");
    EXPECT_EQ(bands[b].GetString("noDataValue"), "NaN");
    EXPECT_EQ(bands[b].GetString("unit"), kFieldElementBands[b].unit);
  }
}

// The values of the seven bands of DATASET at pixel X, Y.
std::vector<double> PixelValues(GDALDataset& dataset, int x, int y) {
  std::vector<double> values;
  for (int b = 1; b <= dataset.GetRasterCount(); ++b) {
    double value = 0;
    EXPECT_EQ(dataset.GetRasterBand(b)->RasterIO(GF_Read, x, y, 1, 1, &value, 1, 1, GDT_Float64, 0, 0, nullptr),
              CE_None);
    values.push_back(value);
  }
  return values;
}

// At the corners and inside, the raster's values are norvane-cli field's.
void ExpectFieldValues(GDALDataset& dataset) {
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {40, 0}, {0, 20}, {40, 20}, {23, 9}}) {
    const double lon = 40 + 0.5 * x, lat = 40 - 0.5 * y;
    EXPECT_EQ(ElementWords(PixelValues(dataset, x, y)), FieldWords(lat, lon, {"-t", "2026.5", "--models", "current"}))
        << lat << ' ' << lon;
  }
}

TEST_F(GridFormats, GeoTiff) {
  const std::string path = Path("field.tif");
  const CliRun run = RunCommand(With(kRegion, {"--format", "gtiff", "-o", path}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.empty());
  EXPECT_EQ(Names(), std::vector<std::string>{"field.tif"});  // no side file, no temporary one

  const CPLJSONObject info = GdalInfo(path);
  ExpectRegionRaster(info);
  const CPLJSONObject metadata = info.GetObj("metadata").GetObj("");
  EXPECT_EQ(metadata.GetString("AREA_OR_POINT"), "Point");
  EXPECT_EQ(metadata.GetString("model"), "WMM2025");
  EXPECT_EQ(metadata.GetString("models"), "current");
  EXPECT_EQ(metadata.GetString("model_file", "(none)"), "(none)");  // no --cof
  EXPECT_EQ(metadata.GetString("date"), "2026.5");
  EXPECT_EQ(metadata.GetString("height_km"), "0");
  EXPECT_EQ(metadata.GetString("step_minutes"), "30");
  const CPLJSONArray bands = info.GetArray("bands");
  for (int b = 0; b < 7; ++b) {
    EXPECT_EQ(bands[b].GetString("description"), kFieldElementBands[b].longName);
    EXPECT_EQ(bands[b].GetObj("metadata").GetObj("").GetString("element"), kFieldElementBands[b].name);
  }

  // The tie point is a node: without the half-pixel shift that pixel-is-point implies,
  // GDAL puts the origin at the north-west node itself.
  CPLSetConfigOption("GTIFF_POINT_GEO_IGNORE", "TRUE");
  GDALDatasetUniquePtr raw(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER));
  CPLSetConfigOption("GTIFF_POINT_GEO_IGNORE", nullptr);
  double transform[6];
  ASSERT_EQ(raw->GetGeoTransform(transform), CE_None);
  EXPECT_NEAR(transform[0], 40, 1e-12);
  EXPECT_NEAR(transform[3], 40, 1e-12);

  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER));
  ASSERT_NE(dataset, nullptr);
  ExpectFieldValues(*dataset);

  // On any number of threads the same file.
  const std::string other = Path("one-thread.tif");
  ASSERT_EQ(RunCommand(With(kRegion, {"--format", "gtiff", "--threads", "1", "-o", other})).status, 0);
  std::ifstream a(path, std::ios::binary), b(other, std::ios::binary);
  std::stringstream aBytes, bBytes;
  aBytes << a.rdbuf();
  bBytes << b.rdbuf();
  EXPECT_TRUE(aBytes.str() == bBytes.str());
}

TEST_F(GridFormats, NetCdf) {
  const std::string path = Path("field.nc");
  const CliRun run = RunCommand(With(kRegion, {"--height", "12.5", "--format", "netcdf", "-o", path}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Names(), std::vector<std::string>{"field.nc"});

  // Seven variables, which GDAL takes as the bands of one raster when asked.
  ExpectRegionRaster(GdalInfo(path, {"VARIABLES_AS_BANDS=YES"}));

  // The variables, their attributes and the coordinates, through GDAL's netCDF reader.
  GDALDatasetUniquePtr file(GDALDataset::Open(path.c_str(), GDAL_OF_MULTIDIM_RASTER));
  ASSERT_NE(file, nullptr);
  const std::shared_ptr<GDALGroup> root = file->GetRootGroup();
  const auto text = [](const GDALIHasAttribute& owner, const char* name) {
    const std::shared_ptr<GDALAttribute> attribute = owner.GetAttribute(name);
    return attribute ? std::string(attribute->ReadAsString()) : std::string("(none)");
  };
  EXPECT_EQ(text(*root, "Conventions"), "CF-1.8");
  EXPECT_EQ(text(*root, "model"), "WMM2025");
  EXPECT_EQ(text(*root, "date"), "2026.5");
  EXPECT_EQ(text(*root, "height_km"), "12.5");
  for (const GridBand& band : kFieldElementBands) {
    const std::shared_ptr<GDALMDArray> variable = root->OpenMDArray(band.name);
    ASSERT_NE(variable, nullptr) << band.name;
    EXPECT_EQ(text(*variable, "long_name"), band.longName);
    EXPECT_EQ(variable->GetUnit(), band.unit);
    EXPECT_TRUE(std::isnan(variable->GetNoDataValueAsDouble()));
    ASSERT_EQ(variable->GetDimensionCount(), 2u);
    EXPECT_EQ(variable->GetDimensions()[0]->GetName(), "lat");
    EXPECT_EQ(variable->GetDimensions()[1]->GetName(), "lon");
  }
  const std::shared_ptr<GDALMDArray> lat = root->OpenMDArray("lat");
  ASSERT_NE(lat, nullptr);
  EXPECT_EQ(text(*lat, "units"), "degrees_north");
  std::vector<double> lats(21);
  const GUInt64 start = 0;
  const std::size_t count = lats.size();
  ASSERT_TRUE(lat->Read(&start, &count, nullptr, nullptr, GDALExtendedDataType::Create(GDT_Float64), lats.data()));
  for (std::size_t k = 0; k < lats.size(); ++k) EXPECT_EQ(lats[k], 30 + 0.5 * double(k));  // ascending

  GDALDatasetUniquePtr bands(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER, nullptr,
                                               std::vector<const char*>{"VARIABLES_AS_BANDS=YES", nullptr}.data()));
  ASSERT_NE(bands, nullptr);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {40, 20}, {17, 3}}) {
    const double lon = 40 + 0.5 * x, latitude = 40 - 0.5 * y;
    EXPECT_EQ(ElementWords(PixelValues(*bands, x, y)),
              FieldWords(latitude, lon, {"-t", "2026.5", "--models", "current"}, 12.5))
        << latitude << ' ' << lon;
  }
}

// With --cof the rasters name the model file among the models, whether or not it serves
// the date: its path as given (control characters escaped, as the messages write them),
// the model's name as the file writes it, its release date. The published WMM2025 file
// (tests/data) gives the catalogue's values, its label WMM2025.
TEST_F(GridFormats, TheModelFileIsInTheMetadata) {
  // A tab in the file's name.
  const std::string path = Path("WMM\t2025.COF");
  std::filesystem::copy_file(std::string(NORVANE_CLI_TEST_DATA) + "/WMM2025.COF", path);
  const std::string escaped = Path("WMM\\x092025.COF");
  struct Case {
    const char* date;
    const char* model;
  };
  for (const Case& c : {Case{"2026.5", "WMM2025"}, Case{"2024.5", "WMM2020"}}) {
    SCOPED_TRACE(c.date);
    const std::string tif = Path("field.tif"), nc = Path("field.nc");
    std::vector<std::string> args = kRegion;
    args[args.size() - 3] = c.date;  // --date
    ASSERT_EQ(RunCommand(With(args, {"--cof", path, "--format", "gtiff", "-o", tif})).status, 0);
    ASSERT_EQ(RunCommand(With(args, {"--cof", path, "--format", "netcdf", "-o", nc})).status, 0);

    const CPLJSONObject metadata = GdalInfo(tif).GetObj("metadata").GetObj("");
    GDALDatasetUniquePtr file(GDALDataset::Open(nc.c_str(), GDAL_OF_MULTIDIM_RASTER));
    ASSERT_NE(file, nullptr);
    const std::shared_ptr<GDALGroup> root = file->GetRootGroup();
    const auto attribute = [&root](const char* name) {
      const std::shared_ptr<GDALAttribute> found = root->GetAttribute(name);
      return found ? std::string(found->ReadAsString()) : std::string("(none)");
    };
    const std::pair<const char*, std::string> items[] = {
        {"model", c.model},
        {"models", "current"},
        {"model_file", escaped},
        {"model_file_model", "WMM-2025"},
        {"model_file_released", "11/13/2024"},
    };
    for (const auto& [key, value] : items) {
      EXPECT_EQ(metadata.GetString(key), value) << key;
      EXPECT_EQ(attribute(key), value) << key;
    }
  }
}

// The columns: a line a node, north to south and west to east, the elements exactly as
// norvane-cli field writes them; GDAL's XYZ driver reads it as the raster of D.
TEST_F(GridFormats, XyzColumns) {
  const CliRun run = RunCommand({"grid", "--lat", "-1", "1", "--lon", "178", "180", "--step", "60", "--date", "1995.5",
                                 "--height", "100", "--format", "xyz"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0].rfind("178.00000000 1.00000000 ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[2].rfind("180.00000000 1.00000000 ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[8].rfind("180.00000000 -1.00000000 ", 0), 0u) << lines[8];
  for (const std::string& line : lines) {
    std::istringstream words(line);
    double lon = 0, lat = 0;
    words >> lon >> lat;
    std::vector<std::string> elements(7);
    for (std::string& word : elements) words >> word;
    std::string rest;
    EXPECT_FALSE(words >> rest) << line;
    EXPECT_EQ(elements, FieldWords(lat, lon, {"-t", "1995.5"}, 100)) << line;
  }
  // Not one byte different when written to a file, on one thread.
  const std::string path = Path("field.xyz");
  ASSERT_EQ(RunCommand({"grid", "--lat", "-1", "1", "--lon", "178", "180", "--step", "60", "--date", "1995.5",
                        "--height", "100", "--format", "xyz", "--threads", "1", "-o", path})
                .status,
            0);
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  EXPECT_EQ(bytes.str(), run.out);

  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER));
  ASSERT_NE(dataset, nullptr);
  EXPECT_EQ(dataset->GetRasterXSize(), 3);
  EXPECT_EQ(dataset->GetRasterYSize(), 3);
  double transform[6];
  ASSERT_EQ(dataset->GetGeoTransform(transform), CE_None);
  EXPECT_NEAR(transform[0], 177.5, 1e-9);
  EXPECT_NEAR(transform[3], 1.5, 1e-9);
}

// The words of norvane-cli field -r for the node at LAT, LON and HEIGHT km: the seven
// elements and their seven annual changes.
std::vector<std::string> FieldAndRateWords(double lat, double lon, const std::vector<std::string>& options,
                                           double height = 0) {
  char record[96];
  std::snprintf(record, sizeof record, "%.17g %.17g %.17g\n", lat, lon, height);
  const CliRun run = RunCommand(With({"field", "-r"}, options), record);
  EXPECT_EQ(run.status, 0) << run.err;
  std::istringstream words(run.out);
  std::vector<std::string> elements(14);
  for (std::string& word : elements) words >> word;
  return elements;
}

// With -r the annual changes follow the elements: as norvane-cli field -r writes them in
// the xyz columns, for a World Magnetic Model, an interpolated DGRF set (the change to the
// next epoch), the high-resolution model and a historical model (no change: nan); as
// seven more bands of the GeoTIFF, named and with their units; as seven more variables
// of the netCDF file. Not with the out.dat table nor the isogonic lines.
TEST_F(GridFormats, AnnualChangesWithR) {
  struct Case {
    const char* date;
    const char* models;
    bool changes;
  };
  for (const Case& c : {Case{"2026.5", "current", true}, Case{"1987.25", "builtin", true}, Case{"2027.5", "hr", true},
                        Case{"1720", "builtin", false}}) {
    const CliRun run = RunCommand({"grid", "--lat", "-89", "89", "--lon", "-170", "180", "--step", "5250", "--date",
                                   c.date, "--models", c.models, "--height", "3", "--format", "xyz", "-r"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u * 5u) << run.out;
    for (const std::string& line : lines) {
      std::istringstream words(line);
      double lon = 0, lat = 0;
      words >> lon >> lat;
      std::vector<std::string> values(14);
      for (std::string& word : values) words >> word;
      std::string rest;
      EXPECT_FALSE(words >> rest) << line;
      EXPECT_EQ(values, FieldAndRateWords(lat, lon, {"-t", c.date, "--models", c.models}, 3)) << line;
      EXPECT_EQ(values[7] != "nan", c.changes) << line;
    }
  }

  const std::string tif = Path("rates.tif");
  ASSERT_EQ(RunCommand(With(kRegion, {"--format", "gtiff", "-r", "-o", tif})).status, 0);
  const CPLJSONArray bands = GdalInfo(tif).GetArray("bands");
  ASSERT_EQ(bands.Size(), 14);
  for (int b = 0; b < 14; ++b) {
    EXPECT_EQ(bands[b].GetString("description"), kFieldAndRateBands[b].longName);
    EXPECT_EQ(bands[b].GetString("unit"), kFieldAndRateBands[b].unit);
  }
  EXPECT_EQ(bands[7].GetString("description"), "annual change of declination");
  EXPECT_EQ(bands[7].GetString("unit"), "degree/year");
  GDALDatasetUniquePtr dataset(GDALDataset::Open(tif.c_str(), GDAL_OF_RASTER));
  ASSERT_NE(dataset, nullptr);
  const std::vector<double> values = PixelValues(*dataset, 23, 9);
  std::vector<std::string> words;
  const NumberWriter number(std::nullopt);
  for (std::size_t b = 0; b < values.size(); ++b) words.push_back(number(values[b], kFieldAndRateBands[b].decimals));
  EXPECT_EQ(words, FieldAndRateWords(40 - 0.5 * 9, 40 + 0.5 * 23, {"-t", "2026.5", "--models", "current"}));

  const std::string nc = Path("rates.nc");
  ASSERT_EQ(RunCommand(With(kRegion, {"--format", "netcdf", "-r", "-o", nc})).status, 0);
  GDALDatasetUniquePtr file(GDALDataset::Open(nc.c_str(), GDAL_OF_MULTIDIM_RASTER));
  ASSERT_NE(file, nullptr);
  for (const GridBand& band : kFieldAndRateBands) {
    const std::shared_ptr<GDALMDArray> variable = file->GetRootGroup()->OpenMDArray(band.name);
    ASSERT_NE(variable, nullptr) << band.name;
    EXPECT_EQ(variable->GetUnit(), band.unit);
  }

  for (const std::vector<std::string>& refused :
       {With(kRegion, {"-r"}), With(kRegion, {"--format", "outdat", "-r"}),
        With(kRegion, {"--contours", "5", "-r", "-o", Path("lines.gpkg")})}) {
    const CliRun r = RunCommand(refused);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("option -r adds the annual changes to --format xyz, gtiff or netcdf"), std::string::npos)
        << r.err;
  }
}

// The lines of declination of a contour layer: value, agonic flag and points.
struct IsogonicLine {
  double declination;
  bool agonic;
  std::vector<std::pair<double, double>> points;  // longitude, latitude
};

std::vector<IsogonicLine> ReadIsogonicLines(const std::string& path) {
  std::vector<IsogonicLine> lines;
  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR));
  EXPECT_NE(dataset, nullptr) << path;
  if (!dataset) return lines;
  OGRLayer* const layer = dataset->GetLayerByName("isogonic");
  EXPECT_NE(layer, nullptr);
  if (!layer) return lines;
  EXPECT_EQ(wkbFlatten(layer->GetGeomType()), wkbLineString);
  const OGRFeatureDefn* const definition = layer->GetLayerDefn();
  const int value = definition->GetFieldIndex("declination"), agonic = definition->GetFieldIndex("agonic");
  EXPECT_GE(value, 0);
  EXPECT_GE(agonic, 0);
  if (value < 0 || agonic < 0) return lines;
  EXPECT_EQ(definition->GetFieldDefn(value)->GetType(), OFTReal);
  EXPECT_EQ(definition->GetFieldDefn(agonic)->GetSubType(), OFSTBoolean);
  for (const auto& feature : *layer) {
    IsogonicLine line{feature->GetFieldAsDouble(value), feature->GetFieldAsInteger(agonic) != 0, {}};
    const OGRLineString* const geometry = feature->GetGeometryRef()->toLineString();
    for (int k = 0; k < geometry->getNumPoints(); ++k) line.points.emplace_back(geometry->getX(k), geometry->getY(k));
    lines.push_back(std::move(line));
  }
  return lines;
}

// Lines every DEG degrees: their values are multiples of DEG and, taken in order, step
// by DEG (unless the region holds the cut at +-180 degrees, where they jump from the
// least value to the greatest: WRAPS); the agonic ones, and only they, are marked;
// every point lies within the grid.
void ExpectIsogonicLines(const std::vector<IsogonicLine>& lines, double deg, double west, double east, double south,
                         double north, bool wraps = false) {
  ASSERT_FALSE(lines.empty());
  std::set<double> values;
  for (const IsogonicLine& line : lines) {
    EXPECT_NEAR(line.declination / deg, std::round(line.declination / deg), 1e-9) << line.declination;
    EXPECT_EQ(line.agonic, line.declination == 0) << line.declination;
    EXPECT_GE(line.points.size(), 2u);
    for (const auto& [x, y] : line.points) {
      EXPECT_TRUE(west <= x && x <= east && south <= y && y <= north) << x << ' ' << y;
    }
    values.insert(line.declination);
  }
  int jumps = 0;
  for (auto it = std::next(values.begin()); it != values.end(); ++it) {
    if (wraps && *it - *std::prev(it) > deg + 1e-9 && *std::prev(it) < 0 && *it > 0 && jumps++ == 0) continue;
    EXPECT_NEAR(*it - *std::prev(it), deg, 1e-9) << *std::prev(it) << " to " << *it;
  }
  if (wraps) {
    // The levels go on across the cut, but for +-180 degrees itself, which is the cut.
    EXPECT_LE(*values.begin() + 360 - *values.rbegin(), 2 * deg + 1e-9);
  }
}

TEST_F(GridFormats, IsogonicLines) {
  // The whole globe at 1 degree, lines every 10 degrees, as a GeoPackage.
  const std::string gpkg = Path("isogonic.gpkg");
  CliRun run = RunCommand({"grid", "--lat", "-90", "90", "--lon", "-180", "180", "--step", "60", "--date", "2026.5",
                           "--models", "current", "--contours", "10", "-o", gpkg});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<IsogonicLine> lines = ReadIsogonicLines(gpkg);
  ExpectIsogonicLines(lines, 10, -180, 180, -90, 90);
  std::set<double> values;
  for (const IsogonicLine& line : lines) values.insert(line.declination);
  EXPECT_EQ(*values.begin(), -170);  // every level of the globe's declination
  EXPECT_EQ(*values.rbegin(), 170);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const IsogonicLine& l) { return l.agonic; }));

  // A region as GeoJSON, every 0.5 degrees.
  const std::string json = Path("isogonic.geojson");
  run = RunCommand({"grid", "--lat", "30", "45", "--lon", "40", "65", "--step", "15", "--date", "2012.5", "--contours",
                    "0.5", "-o", json});
  ASSERT_EQ(run.status, 0) << run.err;
  lines = ReadIsogonicLines(json);
  ExpectIsogonicLines(lines, 0.5, 40, 65, 30, 45);
  EXPECT_EQ(Names(), (std::vector<std::string>{"isogonic.geojson", "isogonic.gpkg"}));
}

// Across the line where the declination passes +-180 degrees (here south of the south
// magnetic pole) the lines end; no line runs along that cut. At every point of every
// line the declination is the line's value.
TEST_F(GridFormats, IsogonicLinesEndAtTheCut) {
  const std::string path = Path("south.gpkg");
  const CliRun run = RunCommand({"grid", "--lat", "-80", "-70", "--lon", "110", "170", "--step", "6", "--date",
                                 "2026.5", "--models", "current", "--contours", "5", "-o", path});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<IsogonicLine> lines = ReadIsogonicLines(path);
  ExpectIsogonicLines(lines, 5, 110, 170, -80, -70, true);
  std::string records;
  std::vector<double> levels;
  for (const IsogonicLine& line : lines)
    for (const auto& [lon, lat] : line.points) {
      char record[64];
      std::snprintf(record, sizeof record, "%.9f %.9f\n", lat, lon);
      records += record;
      levels.push_back(line.declination);
    }
  const std::vector<std::string> declinations =
      Lines(RunCommand({"field", "-t", "2026.5", "--models", "current"}, records).out);
  ASSERT_EQ(declinations.size(), levels.size());
  bool nearTheCut = false;
  std::size_t astray = 0;
  std::string first;
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const double d = std::stod(declinations[k]);
    if (std::fabs(std::remainder(d - levels[k], 360.0)) >= 0.5 && astray++ == 0)
      first = "the line of " + std::to_string(levels[k]) + " passes where D is " + declinations[k];
    nearTheCut = nearTheCut || std::fabs(levels[k]) >= 170;
  }
  EXPECT_EQ(astray, 0u) << "of " << levels.size() << " points; " << first;
  EXPECT_TRUE(nearTheCut);  // the region does hold the cut
}

// A failed run (here a date the model refuses, there a folder for a file) writes
// nothing; a run over an existing file replaces it whole.
TEST_F(GridFormats, FilesAreReplacedWholeOrNotAtAll) {
  const std::string path = Path("field.tif");
  {
    std::ofstream(path) << "an older file\n";
  }
  CliRun run = RunCommand(With(kRegion, {"--date", "2031", "--format", "gtiff", "-o", path}));
  EXPECT_EQ(run.status, 2);
  run = RunCommand(With(kRegion, {"--format", "gtiff", "-o", folder_.Folder().string()}));
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("cannot write '" + folder_.Folder().string() + "': Is a directory"), std::string::npos) << run.err;
  run = RunCommand(With(kRegion, {"--format", "gtiff", "-o", Path("missing/field.tif")}));
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
  std::ifstream older(path);
  std::string text;
  std::getline(older, text);
  EXPECT_EQ(text, "an older file");
  EXPECT_EQ(Names(), std::vector<std::string>{"field.tif"});

  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read);
  ASSERT_EQ(RunCommand(With(kRegion, {"--format", "gtiff", "-o", path})).status, 0);
  GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER));
  ASSERT_NE(dataset, nullptr);
  EXPECT_EQ(dataset->GetRasterCount(), 7);
  // The file it replaced kept its permissions.
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
  EXPECT_EQ(Names(), std::vector<std::string>{"field.tif"});
}

}  // namespace
}  // namespace norvane::cli
