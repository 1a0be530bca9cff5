// The chart of one field element over the centuries at a place: the curve over the
// series' dates, round ticks on both axes, the model segments shaded in turn and
// labelled above the plot (BGS1600 ... DGRF2010 ... WMM2025), a marked date, and in the
// window a cursor on one point. Drawn with QPainter into any paint device: the window's
// view, a PNG picture and an SVG drawing all come from DrawHistoryChart.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "chart_ticks.h"
#include "field_series.h"

class QPainter;
class QPaintDevice;
class QPalette;

namespace norvane {

struct HistoryChartColours {
  QColor background;  // behind everything
  QColor text;        // titles and labels
  QColor axis;        // the plot's frame and ticks
  QColor grid;        // the lines at the ticks
  QColor band;        // every other segment's shade
  QColor curve;       // the element's values
  QColor mark;        // the marked date
  QColor cursor;      // the cursor's line, point and label
};

// The colours for PALETTE (the window's, light or dark): its base and text, a curve and
// a mark that read on either.
HistoryChartColours ChartColoursOf(const QPalette& palette);

// Dark on white, for files that are printed or shown on any page.
HistoryChartColours PrintChartColours();

// What a chart shows: SERIES (at least one point) and ELEMENT, a date to mark, a point
// under the cursor.
struct HistoryChartContent {
  const FieldSeries* series = nullptr;
  FieldElement element = FieldElement::declination;
  std::optional<double> markedDate;
  std::optional<std::size_t> cursor;
};

// Where a chart's parts go in AREA for FONT on DEVICE: the plot's rectangle, the axes'
// ranges and ticks, the strip of segment labels above the plot. The drawing and the
// mouse (pointAt) share it. Units are the device's (logical) pixels.
class HistoryChartLayout {
 public:
  HistoryChartLayout(const QRectF& area, const QFont& font, const QPaintDevice* device,
                     const HistoryChartContent& content);

  const QRectF& area() const { return m_area; }
  const QRectF& plot() const { return m_plot; }
  const QRectF& segmentStrip() const { return m_strip; }
  const QFont& font() const { return m_font; }
  const QFont& smallFont() const { return m_smallFont; }
  const AxisTicks& dateTicks() const { return m_dateTicks; }
  const AxisRange& valueAxis() const { return m_valueAxis; }
  // The dates at the plot's left and right edges: the series' first and last, widened
  // to the marked date.
  double firstDate() const { return m_firstDate; }
  double lastDate() const { return m_lastDate; }

  // A date's x and a value's y within the plot; the date at X.
  double xOf(double date) const;
  double yOf(double value) const;
  double dateAt(double x) const;

  // The point nearest X, or nothing when X lies beyond the plot's sides by more than a
  // few pixels.
  std::optional<std::size_t> pointAt(double x) const;

 private:
  const HistoryChartContent& m_content;
  QRectF m_area, m_plot, m_strip;
  QFont m_font, m_smallFont;
  double m_firstDate = 0, m_lastDate = 1;
  AxisTicks m_dateTicks;
  AxisRange m_valueAxis;
};

// Draws CONTENT into AREA of PAINTER's device in PAINTER's font.
void DrawHistoryChart(QPainter& painter, const QRectF& area, const HistoryChartContent& content,
                      const HistoryChartColours& colours);

// The text of a tick's value: DECIMALS decimals, a true minus sign.
QString TickText(double value, int decimals);

}  // namespace norvane
