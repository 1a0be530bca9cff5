// The picture of norvane-cli series --plot: the norvane window's chart of the history,
// drawn by Qt (series_plot.cpp); a build without the Qt programs has none
// (series_plot_unavailable.cpp).
#pragma once

#include <optional>
#include <string>

#include "field_series.h"

namespace norvane::cli {

struct SeriesPlot {
  std::string path;                  // ends in .png or .svg
  FieldElement element = FieldElement::declination;
  int width = 0, height = 0;         // pixels (the SVG's user units)
  std::optional<double> markedDate;  // a date to mark, decimal year
};

// Draws the chart of PLOT.element over SERIES and writes it to PLOT.path as PNG or SVG
// by its ending, through a temporary file renamed over the target. Raises
// std::runtime_error "cannot write 'FILE': REASON" when the file cannot be written, and
// UsageError when this program has no Qt to draw with.
void WriteSeriesPlot(const FieldSeries& series, const SeriesPlot& plot);

}  // namespace norvane::cli
