// What the files of norvane-cli grid say of the grid besides its values: its metadata and
// georeferencing, shared by the text and the GDAL writers.
#include <cstdio>
#include <cstdlib>

#include "cli_frame.h"
#include "grid_writer.h"
#include "variation_table.h"

namespace norvane::cli {

std::string GridDateText(double date) {
  char text[48];
  for (int decimals = 0; decimals <= 17; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, date);
    if (std::strtod(text, nullptr) == date) break;
  }
  return text;
}

std::string GridNumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::vector<std::pair<std::string, std::string>> GridMetadata(const GridNodes& nodes, const GridField& field) {
  std::vector<std::pair<std::string, std::string>> items = {
      {"source", "norvane-cli grid"},
      {"model", field.ModelName()},
      {"models", field.CatalogueName()},
  };
  // The model file is one of the models chosen from, served date or not.
  if (const FileModel* file = field.ModelFile()) {
    items.emplace_back("model_file", EscapeControls(file->path));
    items.emplace_back("model_file_model", file->name);
    items.emplace_back("model_file_released", file->releaseDate);
  }
  items.emplace_back("date", GridDateText(field.Date()));
  items.emplace_back("height_km", GridNumberText(field.HeightKm()));
  items.emplace_back("step_minutes", GridNumberText(nodes.stepMinutes));
  return items;
}

void GridGeoTransform(const GridNodes& nodes, double (&transform)[6]) {
  const double step = nodes.stepMinutes / 60;
  transform[0] = NodeDegrees(nodes.longitudes.front()) - step / 2;
  transform[1] = step;
  transform[2] = 0;
  transform[3] = NodeDegrees(nodes.latitudes.back()) + step / 2;
  transform[4] = 0;
  transform[5] = -step;
}

}  // namespace norvane::cli
