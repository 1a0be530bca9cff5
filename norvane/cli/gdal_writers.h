// The writers of norvane-cli grid that go through GDAL (GeoTIFF, netCDF, isogonic
// lines) live in a module of their own, norvane-cli-gdal.so, loaded the first time a
// grid asks for one of them: GDAL and the hundred or more libraries it brings take a
// noticeable time to load, which no other command of norvane-cli should pay.
#pragma once

#include <memory>

#include "grid_writer.h"

namespace norvane::cli {

// The module's makers of writers (grid_writer.h describes each). The first member tells
// the layout, so that a module of another build is refused rather than called.
struct GdalWriterMakers {
  int layout;
  std::unique_ptr<GridWriter> (*geoTiff)(const GridNodes&, const GridField&, const ReplacingFile&, unsigned);
  std::unique_ptr<GridWriter> (*netCdf)(const GridNodes&, const GridField&, const ReplacingFile&);
  std::unique_ptr<GridWriter> (*contours)(const GridNodes&, const GridField&, const ReplacingFile&, ContourFormat,
                                          double);
};

// The layout of GdalWriterMakers that this build uses.
inline constexpr int kGdalWriterMakersLayout = 1;

// The name of the function through which the module hands out its makers:
// extern "C" const GdalWriterMakers* norvane_cli_gdal_writers().
inline constexpr const char* kGdalWritersEntry = "norvane_cli_gdal_writers";

// The makers, from the module loaded on first use: beside the running program (the
// build tree) or where it is installed relative to the program's folder. Raises
// std::runtime_error with the reason when it cannot be loaded.
const GdalWriterMakers& GdalWriters();

}  // namespace norvane::cli
