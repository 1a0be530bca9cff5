// The entry of the module norvane-cli-gdal.so (gdal_writers.h): the one symbol it shows.
#include "gdal_writers.h"

extern "C" __attribute__((visibility("default"))) const norvane::cli::GdalWriterMakers* norvane_cli_gdal_writers() {
  static const norvane::cli::GdalWriterMakers makers{norvane::cli::kGdalWriterMakersLayout,
                                                     norvane::cli::MakeGeoTiffWriter, norvane::cli::MakeNetCdfWriter,
                                                     norvane::cli::MakeContourWriter};
  return &makers;
}
