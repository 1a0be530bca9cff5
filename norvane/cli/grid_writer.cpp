/*
 * Carries a grid from its nodes to the written output. The longitudes are turned into radians
 * once, each pipeline thread gets a producer of its own, and a piece is filled and then encoded in
 * the same thread before the writer takes it in order.
 */
#include "grid_writer.h"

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
  // The work refers to the longitudes, the nodes and the writer, so the pipeline is declared after
  // the longitudes: it is destroyed first and its threads stop before they go.
  GridPipeline pipeline(GridPieceOrder(nodes.latitudes.size(), nodes.longitudes.size(), writer.NorthFirst()),
                        threads, field.Bands().size(), makeWork);
  writer.Write(pipeline);
}

}  // namespace norvane::cli
