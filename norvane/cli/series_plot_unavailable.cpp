// norvane-cli series --plot in a build without the Qt programs.
#include "cli_frame.h"
#include "series_plot.h"

namespace norvane::cli {

void WriteSeriesPlot(const FieldSeries&, const SeriesPlot&) {
  throw UsageError("option --plot: this norvane-cli was built without the Qt programs, which draw the chart");
}

}  // namespace norvane::cli
