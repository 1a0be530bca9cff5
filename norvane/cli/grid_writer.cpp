#include "grid_writer.h"

#include <cstdio>
#include <cstdlib>
#include <span>

#include "variation_table.h"

namespace norvane::cli {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
}  // namespace

void WriteGrid(const GridNodes& nodes, const GridField& field, GridWriter& writer, unsigned threads) {
  // The longitudes of every row, once.
  std::vector<double> longitudes;
  longitudes.reserve(nodes.longitudes.size());
  for (const std::int64_t lon : nodes.longitudes) longitudes.push_back(NodeDegrees(lon) * kRadiansPerDegree);
  const std::span<const double> allLongitudes(longitudes);

  const GridPieceWorkFactory makeWork = [&]() -> GridPieceWork {
    const std::shared_ptr<RowProducer> producer = field.MakeProducer();
    return [producer, &nodes, allLongitudes, &writer](GridPieceBuffer& buffer) {
      const GridPiece& piece = buffer.piece;
      producer->Fill(NodeDegrees(nodes.latitudes[piece.row]) * kRadiansPerDegree,
                     allLongitudes.subspan(piece.first, piece.count), ElementRows{buffer.values.data(), buffer.stride});
      writer.Encode(buffer);
    };
  };
  GridPipeline pipeline(GridPieceOrder(nodes.latitudes.size(), nodes.longitudes.size(), writer.NorthFirst()),
                        threads, field.Bands().size(), makeWork);
  writer.Write(pipeline);
}

std::string GridDateText(float date) {
  char text[48];
  for (int decimals = 0; decimals <= 9; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, double(date));
    if (std::strtof(text, nullptr) == date) break;
  }
  return text;
}

std::string GridNumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::vector<std::pair<std::string, std::string>> GridMetadata(const GridNodes& nodes, const GridField& field) {
  return {
      {"source", "norvane-cli grid"},
      {"model", field.ModelName()},
      {"models", field.CatalogueUsed() == Catalogue::current ? "current" : "builtin"},
      {"date", GridDateText(field.Date())},
      {"height_km", GridNumberText(field.HeightKm())},
      {"step_minutes", GridNumberText(nodes.stepMinutes)},
  };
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
