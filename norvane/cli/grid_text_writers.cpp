// The text formats of norvane-cli grid: the out.dat table and the xyz columns. Each piece
// becomes its text in the thread that computed it; the writer only copies texts out.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "cli_frame.h"
#include "grid_writer.h"
#include "variation_table.h"

namespace norvane::cli {

namespace {

// The date of the table's header as the table has always written it: the fewest
// significant digits that read back as DATE, so that a whole decade comes out with an
// exponent ("2.01e+03" for 2010). Kept so that tables stay the same byte for byte;
// gridwright's reader skips the header.
std::string TableDateText(double date) {
  char text[32];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, date);
    if (std::strtod(text, nullptr) == date) break;
  }
  return text;
}

// How the table's header names CATALOGUE: "norvane's current models".
const char* CatalogueWord(Catalogue catalogue) {
  switch (catalogue) {
    case Catalogue::builtin:
      return "built-in";
    case Catalogue::current:
      return "current";
    case Catalogue::igrf:
      return "IGRF-14";
    case Catalogue::hr:
      return "high-resolution";
  }
  return "built-in";
}

// Copies the texts of the pieces to OUT in order, stopping when OUT fails.
void CopyTexts(GridPipeline& pieces, std::ostream& out) {
  while (const GridPieceBuffer* piece = pieces.Next()) {
    out.write(piece->text.data(), std::streamsize(piece->text.size()));
    if (!out) return;  // the caller reports the failed write
  }
}

class OutdatWriter : public GridWriter {
 public:
  OutdatWriter(const GridNodes& nodes, const GridField& field, std::ostream& out)
      : nodes_(nodes), field_(field), out_(out) {}

  bool NorthFirst() const override { return false; }

  void Encode(GridPieceBuffer& buffer) const override {
    const GridPiece& piece = buffer.piece;
    const double* const declination = buffer.Band(0);
    const double* const inclination = buffer.Band(1);
    const std::int64_t latitude = nodes_.latitudes[piece.row];
    buffer.text.resize(piece.count * kVariationLine);
    char* out = buffer.text.data();
    for (std::size_t k = 0; k < piece.count; ++k) {
      const std::int64_t longitude = nodes_.longitudes[piece.first + k];
      if (std::isnan(declination[k]) || std::isnan(inclination[k]))
        throw std::runtime_error("the field has no direction at " + DmsText(latitude) + ", " + DmsText(longitude));
      out = WriteVariationLine(out, latitude, longitude, declination[k], inclination[k]);
    }
    buffer.text.resize(std::size_t(out - buffer.text.data()));
  }

  void Write(GridPipeline& pieces) override {
    const std::vector<std::int64_t>& lats = nodes_.latitudes;
    const std::vector<std::int64_t>& lons = nodes_.longitudes;
    // A model file's model as the file names it.
    if (field_.FromFile())
      out_ << "Model " << field_.FileModelName() << " from a coefficient file";
    else
      out_ << "Model " << field_.ModelName() << " of norvane's " << CatalogueWord(field_.CatalogueUsed()) << " models";
    out_ << ", magnetic variation\n"
         << "Date " << TableDateText(field_.Date()) << " (decimal year), height " << GridNumberText(field_.HeightKm())
         << " km above the ellipsoid\n"
         << "Grid latitude " << DmsText(lats.front()) << " to " << DmsText(lats.back()) << ", longitude "
         << DmsText(lons.front()) << " to " << DmsText(lons.back()) << ", step " << GridNumberText(nodes_.stepMinutes)
         << "'; columns latitude, longitude, declination, inclination\n";
    CopyTexts(pieces, out_);
  }

 private:
  const GridNodes& nodes_;
  const GridField& field_;
  std::ostream& out_;
};

// Decimals of a node's degrees: 1e-8 (about 1 mm), well below the 0.1" to which a node
// is rounded, so that a reader finds the step even.
constexpr int kNodeDecimals = 8;

class XyzWriter : public GridWriter {
 public:
  XyzWriter(const GridNodes& nodes, const GridField& field, std::ostream& out)
      : nodes_(nodes), bands_(field.Bands()), out_(out) {}

  bool NorthFirst() const override { return true; }

  void Encode(GridPieceBuffer& buffer) const override {
    const GridPiece& piece = buffer.piece;
    const NumberWriter number(std::nullopt);
    const double latitude = NodeDegrees(nodes_.latitudes[piece.row]);
    std::string& text = buffer.text;
    text.reserve(piece.count * (24 + 16 * bands_.size()));
    for (std::size_t k = 0; k < piece.count; ++k) {
      number.Append(text, NodeDegrees(nodes_.longitudes[piece.first + k]), kNodeDecimals);
      text += ' ';
      number.Append(text, latitude, kNodeDecimals);
      for (std::size_t b = 0; b < bands_.size(); ++b) {
        text += ' ';
        number.Append(text, buffer.Band(b)[k], bands_[b].decimals);
      }
      text += '\n';
    }
  }

  void Write(GridPipeline& pieces) override { CopyTexts(pieces, out_); }

 private:
  const GridNodes& nodes_;
  std::span<const GridBand> bands_;
  std::ostream& out_;
};

}  // namespace

std::unique_ptr<GridWriter> MakeOutdatWriter(const GridNodes& nodes, const GridField& field, std::ostream& out) {
  return std::make_unique<OutdatWriter>(nodes, field, out);
}

std::unique_ptr<GridWriter> MakeXyzWriter(const GridNodes& nodes, const GridField& field, std::ostream& out) {
  return std::make_unique<XyzWriter>(nodes, field, out);
}

}  // namespace norvane::cli
