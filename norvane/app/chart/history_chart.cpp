/*
 * Draws one element of a series against time and maps between pixels and data. The layout's
 * constructor does the measuring: it fixes the date span, the value axis, the plot and strip
 * rectangles and the ticks, and the drawing functions read these and place things through xOf and
 * yOf. DrawHistoryChart builds the layout from the painter's own font and device, then calls the
 * drawing functions from back to front. For the mouse, dateAt and pointAt run the mapping the
 * other way, from an x to a date and its nearest point.
 */
#include "history_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "series_texts.h"

namespace norvane {

namespace {

constexpr QChar kMinus(0x2212);

// How far beyond the plot's sides the mouse still picks the nearest point, pixels.
constexpr double kPickSlack = 6.0;

// The text's font a little smaller: the segment labels.
QFont SmallerFont(const QFont& font) {
  QFont small = font;
  // A font set in points reports a pixel size of -1, so the size is scaled in the unit the font
  // was given in: 22 pixels become 19, 10 points become 8.5.
  if (font.pixelSize() > 0)
    small.setPixelSize(std::max(8, static_cast<int>(std::lround(font.pixelSize() * 0.85))));
  else
    small.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
  return small;
}

// The lightness of COLOUR, 0 (black) to 1 (white).
double Lightness(const QColor& colour) { return colour.lightnessF(); }

// A straight blend per channel: SHARE 0 gives A, 1 gives B. The result is opaque whatever the
// alpha of A and B.
QColor Mix(const QColor& a, const QColor& b, double share) {
  return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                          static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                          static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

HistoryChartColours ColoursOver(const QColor& background, const QColor& text) {
  const bool dark = Lightness(background) < 0.5;
  HistoryChartColours c;
  c.background = background;
  c.text = text;
  // Axis, grid and band are steps from the background towards the text, so they suit a light or a
  // dark palette alike. On white (255) with text of 32, the grid comes to about 219 and the band
  // to about 242.
  c.axis = Mix(background, text, 0.7);
  c.grid = Mix(background, text, 0.16);
  c.band = Mix(background, text, 0.06);
  // These three are fixed hues, not blends, so each has a paler form for a dark background.
  c.curve = dark ? QColor(0x6C, 0xB4, 0xFF) : QColor(0x1F, 0x5F, 0xB4);
  c.mark = dark ? QColor(0xFF, 0xA0, 0x40) : QColor(0xC8, 0x50, 0x00);
  c.cursor = dark ? QColor(0x7E, 0xE0, 0x8A) : QColor(0x10, 0x80, 0x30);
  return c;
}

// The visible values of the content's element.
void ValueSpan(const HistoryChartContent& content, double& lo, double& hi) {
  // The span starts inverted so that the first finite value sets both ends; still inverted after
  // the loop, it had no finite value.
  lo = INFINITY;
  hi = -INFINITY;
  for (const SeriesPoint& point : content.series->points) {
    const double v = point.value(content.element);
    if (!std::isfinite(v)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (lo > hi) lo = hi = 0;  // nothing defined: an axis about zero
}

}  // namespace

QString TickText(double value, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  if (text.startsWith(QLatin1Char('-'))) {
    // A value that rounds to zero loses its sign: -0.04 at one decimal is "-0.0" and becomes
    // "0.0". Other negative values swap the hyphen for the true minus sign, so -12.5 keeps its
    // digits.
    bool zero = true;
    for (QChar c : text.mid(1))
      if (c != QLatin1Char('0') && c != QLatin1Char('.')) zero = false;
    text = zero ? text.mid(1) : kMinus + text.mid(1);
  }
  return text;
}

HistoryChartColours ChartColoursOf(const QPalette& palette) {
  return ColoursOver(palette.color(QPalette::Base), palette.color(QPalette::Text));
}

HistoryChartColours PrintChartColours() { return ColoursOver(Qt::white, QColor(0x20, 0x20, 0x20)); }

HistoryChartLayout::HistoryChartLayout(const QRectF& area, const QFont& font, const QPaintDevice* device,
                                       const HistoryChartContent& content)
    : m_content(content), m_area(area), m_font(font), m_smallFont(SmallerFont(font)) {
  // Measured for the device that will be painted on, since the same font can have other widths on
  // a screen than in a file.
  const QFontMetricsF fm(m_font, const_cast<QPaintDevice*>(device));
  const QFontMetricsF sm(m_smallFont, const_cast<QPaintDevice*>(device));
  const double line = fm.height();
  const double pad = line * 0.6;
  const std::vector<SeriesPoint>& points = content.series->points;
  // The series must have at least one point, in order of date: the first and last are taken as the
  // span.
  m_firstDate = points.front().date;
  m_lastDate = points.back().date;
  // The dialog's date may lie past the last date on the step (2014.99 after 2014.9 with
  // the built-in models, whose span ends before 2015).
  if (content.markedDate && std::isfinite(*content.markedDate)) {
    m_firstDate = std::min(m_firstDate, *content.markedDate);
    m_lastDate = std::max(m_lastDate, *content.markedDate);
  }
  // With a single date the span would be zero and xOf would divide by it; 2020 alone becomes
  // 2019.5 to 2020.5.
  if (m_lastDate <= m_firstDate) {
    m_firstDate -= 0.5;
    m_lastDate += 0.5;
  }

  // Top down: the title, the strip of segment labels, the plot; below it the tick labels
  // and the axis title.
  const double titleBottom = area.top() + pad + line * 1.3;
  // The labels are drawn turned by 90 degrees, so the width of the longest one sets the height of
  // the strip.
  double widestLabel = 0;
  for (const ModelSegment& segment : content.series->segments)
    widestLabel = std::max(widestLabel, sm.horizontalAdvance(QString::fromStdString(segment.label)));
  const double stripHeight = widestLabel + line * 0.5;
  const double plotTop = titleBottom + pad * 0.5 + stripHeight;
  // Below the plot remain 4 pixels for the tick marks, 2.4 lines for the tick labels and the axis
  // title, and the padding. The lower limit of 10 keeps the height positive in a very small area.
  const double plotBottom = std::max(plotTop + 10, area.bottom() - pad - line * 2.4 - 4);

  double lo = 0, hi = 0;
  ValueSpan(content, lo, hi);
  // The order matters from here: the plot's height decides how many value ticks to ask for, their
  // widest text decides the left edge, and the width left over decides the date ticks. A plot 330
  // high with lines of 15 asks for 330 / 33 = 10.
  m_valueAxis = RoundAxis(lo, hi, std::max(3, static_cast<int>((plotBottom - plotTop) / (line * 2.2))));
  double widestTick = 0;
  for (int i = 0; i < m_valueAxis.ticks.count; ++i)
    widestTick = std::max(widestTick, fm.horizontalAdvance(TickText(m_valueAxis.ticks.at(i), m_valueAxis.ticks.decimals)));

  const double yearWidth = fm.horizontalAdvance(QStringLiteral("0000"));
  // Room for the turned axis title (1.2 lines), the widest tick text and the 6 pixels by which
  // DrawGridAndTicks sets that text off the plot.
  const double left = area.left() + pad + line * 1.2 + widestTick + 6;
  // A year label is centred on its tick, so one at the right edge reaches half its width beyond
  // the plot; 0.6 of a width is kept free for it.
  const double right = std::max(left + 10, area.right() - pad - yearWidth * 0.6);
  m_plot = QRectF(left, plotTop, right - left, plotBottom - plotTop);
  m_strip = QRectF(left, plotTop - stripHeight, right - left, stripHeight);
  m_dateTicks = TicksWithin(m_firstDate, m_lastDate, std::max(2, static_cast<int>(m_plot.width() / (yearWidth * 2.2))));
}

// Nothing is clamped: a date outside the span gives an x outside the plot, and callers limit it
// where that matters.
double HistoryChartLayout::xOf(double date) const {
  return m_plot.left() + (date - m_firstDate) / (m_lastDate - m_firstDate) * m_plot.width();
}

// Pixels grow downwards, so values are counted up from the bottom: the axis's lo lies on the
// bottom edge and hi on the top. The division needs an axis whose hi is above lo, also when all
// values are equal.
double HistoryChartLayout::yOf(double value) const {
  return m_plot.bottom() - (value - m_valueAxis.lo) / (m_valueAxis.hi - m_valueAxis.lo) * m_plot.height();
}

// The inverse of xOf. An x in the slack beside the plot gives a date slightly outside the span,
// for which pointAt still takes the nearest point.
double HistoryChartLayout::dateAt(double x) const {
  return m_firstDate + (x - m_plot.left()) / m_plot.width() * (m_lastDate - m_firstDate);
}

std::optional<std::size_t> HistoryChartLayout::pointAt(double x) const {
  if (x < m_plot.left() - kPickSlack || x > m_plot.right() + kPickSlack) return std::nullopt;
  return NearestPoint(*m_content.series, dateAt(x));
}

namespace {

// The text runs upward from AT, with its baseline on AT's x and the letters to the left of it. The
// save and restore keep the turned coordinates from the next drawing call.
void DrawRotated(QPainter& painter, const QPointF& at, const QString& text) {
  painter.save();
  painter.translate(at);
  painter.rotate(-90);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

// The segments shaded in turn across the plot, their boundaries, and their labels read
// upward in the strip above. A label stands at the middle of its segment where it does
// not run into its neighbour's; the later segments (today's models) take precedence.
void DrawSegments(QPainter& painter, const HistoryChartLayout& layout, const HistoryChartContent& content,
                  const HistoryChartColours& colours) {
  const QRectF& plot = layout.plot();
  const QRectF& strip = layout.segmentStrip();
  const QFontMetricsF sm(layout.smallFont(), painter.device());
  const double first = layout.firstDate();
  const double last = layout.lastDate();
  const std::vector<ModelSegment>& segments = content.series->segments;
  std::vector<double> centres(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const ModelSegment& segment = segments[i];
    // Both ends are cut to the dates shown, so a segment that began long before the first date is
    // shaded, and its label centred, over its visible part only.
    const double x0 = std::max(plot.left(), layout.xOf(std::max(segment.from, first)));
    const double x1 = std::min(plot.right(), layout.xOf(std::min(segment.to, last)));
    centres[i] = (x0 + x1) / 2;
    if (i % 2 == 1) painter.fillRect(QRectF(x0, plot.top(), std::max(0.0, x1 - x0), plot.height()), colours.band);
    // A segment already running at the first date gets no boundary, which would fall on the plot's
    // left side.
    if (segment.from > first) {
      painter.setPen(QPen(colours.grid, 1.0));
      painter.drawLine(QPointF(x0, strip.top() + strip.height() * 0.1), QPointF(x0, plot.bottom()));
    }
  }
  // Read upward, a label's letters span its cap height across the strip.
  const double width = sm.capHeight();
  const double gap = std::max(2.0, width * 0.25);
  // Infinity lets the last segment's label through without a neighbour to compare with.
  double nextStart = INFINITY;  // where the label shown to the right begins
  painter.setFont(layout.smallFont());
  painter.setPen(colours.text);
  // Counts down from the last index to 0; the test comes before the decrement, so the unsigned
  // index does not wrap inside the loop.
  for (std::size_t i = segments.size(); i-- > 0;) {
    const double left = centres[i] - width / 2;
    // With letters 8 wide, a gap of 2 and the next label starting at 100, a centre at 92 ends at
    // 96 and fits, while one at 95 ends at 99 and is left out. A label left out does not move
    // nextStart, so the one before it is compared with the last label drawn.
    if (left + width + gap > nextStart) continue;
    DrawRotated(painter, QPointF(left + width, strip.bottom() - sm.height() * 0.25),
                QString::fromStdString(segments[i].label));
    nextStart = left;
  }
  // DrawGridAndTicks draws its texts without setting a font and relies on this one being back.
  painter.setFont(layout.font());
}

void DrawGridAndTicks(QPainter& painter, const HistoryChartLayout& layout, const HistoryChartContent& content,
                      const HistoryChartColours& colours) {
  const QRectF& plot = layout.plot();
  const QFontMetricsF fm(layout.font(), painter.device());
  const AxisTicks& dates = layout.dateTicks();
  for (int i = 0; i < dates.count; ++i) {
    const double x = layout.xOf(dates.at(i));
    painter.setPen(QPen(colours.grid, 1.0));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.setPen(QPen(colours.axis, 1.0));
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
    const QString text = TickText(dates.at(i), dates.decimals);
    painter.setPen(colours.text);
    painter.drawText(QPointF(x - fm.horizontalAdvance(text) / 2, plot.bottom() + 4 + fm.ascent()), text);
  }
  const AxisTicks& values = layout.valueAxis().ticks;
  for (int i = 0; i < values.count; ++i) {
    // A tick worked out in floating point may miss zero by a tiny remainder, so zero is recognised
    // within a billionth of the step.
    const double value = values.at(i);
    const double y = layout.yOf(value);
    // The zero of a signed angle stands out from the other lines.
    const bool zero = std::fabs(value) < values.step * 1e-9 && IsAngle(content.element);
    painter.setPen(QPen(zero ? colours.axis : colours.grid, zero ? 1.2 : 1.0));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(QPen(colours.axis, 1.0));
    painter.drawLine(QPointF(plot.left() - 4, y), QPointF(plot.left(), y));
    const QString text = TickText(value, values.decimals);
    painter.setPen(colours.text);
    // This baseline centres the text on the grid line: with an ascent of 12 and a descent of 4 it
    // lies 4 below y, and the text spans 8 to either side.
    painter.drawText(QPointF(plot.left() - 6 - fm.horizontalAdvance(text), y + (fm.ascent() - fm.descent()) / 2), text);
  }
}

void DrawTitles(QPainter& painter, const HistoryChartLayout& layout, const HistoryChartContent& content,
                const HistoryChartColours& colours) {
  const QRectF& area = layout.area();
  const QRectF& plot = layout.plot();
  const QFontMetricsF fm(layout.font(), painter.device());
  const double pad = fm.height() * 0.6;
  painter.setPen(colours.text);
  QFont bold = layout.font();
  bold.setBold(true);
  painter.setFont(bold);
  const QFontMetricsF bm(bold, painter.device());
  // Measured in the bold font it is drawn in, and shortened with an ellipsis when wider than the
  // area less its padding.
  const QString title =
      bm.elidedText(QString::fromStdString(ChartTitle(*content.series, content.element)), Qt::ElideRight, area.width() - 2 * pad);
  painter.drawText(QPointF(area.center().x() - bm.horizontalAdvance(title) / 2, area.top() + pad + bm.ascent()), title);
  painter.setFont(layout.font());
  const QString year = QStringLiteral("Year");
  painter.drawText(QPointF(plot.center().x() - fm.horizontalAdvance(year) / 2, area.bottom() - pad - fm.descent()), year);
  const QString axis = QString::fromStdString(AxisTitle(content.element));
  // The turned text runs upward, so it starts half its length below the plot's centre.
  DrawRotated(painter, QPointF(area.left() + pad + fm.ascent(), plot.center().y() + fm.horizontalAdvance(axis) / 2),
              axis);
}

// The values as one line, broken where the element is undefined and, for the
// declination, where it turns through south (a jump of more than 180 degrees).
void DrawCurve(QPainter& painter, const HistoryChartLayout& layout, const HistoryChartContent& content,
               const HistoryChartColours& colours) {
  QPainterPath path;
  bool drawing = false;
  double previous = 0;
  for (const SeriesPoint& point : content.series->points) {
    const double v = point.value(content.element);
    if (!std::isfinite(v)) {
      // The next finite value then starts a new piece of the line. The stale previous does no
      // harm, as it is read only while drawing is set.
      drawing = false;
      continue;
    }
    // From 179.5 to -179.5 the needle turns by 1 degree, but a line between the two would cross
    // the whole plot, hence the new piece.
    const QPointF at(layout.xOf(point.date), layout.yOf(v));
    if (drawing && !(content.element == FieldElement::declination && std::fabs(v - previous) > 180))
      path.lineTo(at);
    else
      path.moveTo(at);
    drawing = true;
    previous = v;
  }
  // A path with one point has no length to stroke, so a lone finite value is shown as a dot of
  // radius 3.
  if (content.series->points.size() == 1 && drawing) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.curve);
    painter.drawEllipse(path.currentPosition(), 3, 3);
    painter.setBrush(Qt::NoBrush);
    return;
  }
  QPen pen(colours.curve, 2.0);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

// A label in a box over the plot at AT (its top left, moved to stay inside the plot).
void DrawTag(QPainter& painter, const HistoryChartLayout& layout, QPointF at, const QString& text,
             const QColor& edge, const HistoryChartColours& colours) {
  const QFontMetricsF fm(layout.font(), painter.device());
  const QRectF& plot = layout.plot();
  QRectF box(0, 0, fm.horizontalAdvance(text) + 8, fm.height() + 4);
  // Too near the right side, the tag moves to the left of its line: the mark's tag, asked for at x
  // + 4, then ends at x - 4.
  if (at.x() + box.width() > plot.right() - 2) at.setX(at.x() - box.width() - 8);
  // Applied after the move to the left, so a text too wide for the plot keeps its beginning in
  // view.
  at.setX(std::max(at.x(), plot.left() + 2));
  at.setY(std::clamp(at.y(), plot.top() + 2, plot.bottom() - box.height() - 2));
  box.moveTopLeft(at);
  painter.setPen(QPen(edge, 1.0));
  painter.setBrush(colours.background);
  painter.drawRect(box);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(colours.text);
  painter.drawText(QPointF(box.left() + 4, box.top() + 2 + fm.ascent()), text);
}

void DrawMark(QPainter& painter, const HistoryChartLayout& layout, const HistoryChartContent& content,
              const HistoryChartColours& colours) {
  if (!content.markedDate) return;
  const QRectF& plot = layout.plot();
  const double x = layout.xOf(*content.markedDate);
  // The half pixel lets through a date on the very edge that rounding puts just outside.
  if (x < plot.left() - 0.5 || x > plot.right() + 0.5) return;
  painter.setPen(QPen(colours.mark, 1.6));
  painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  DrawTag(painter, layout, QPointF(x + 4, plot.top() + 4), QString::number(*content.markedDate, 'f', 2),
          colours.mark, colours);
}

void DrawCursor(QPainter& painter, const HistoryChartLayout& layout, const HistoryChartContent& content,
                const HistoryChartColours& colours) {
  // An index beyond the series draws no cursor, as when no point is picked.
  if (!content.cursor || *content.cursor >= content.series->points.size()) return;
  const SeriesPoint& point = content.series->points[*content.cursor];
  const QRectF& plot = layout.plot();
  const double x = layout.xOf(point.date);
  QPen pen(colours.cursor, 1.0, Qt::DashLine);
  painter.setPen(pen);
  painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  // An undefined value still gets the dashed line and a tag with its date, at the top of the plot;
  // only the ring is left out.
  const double v = point.value(content.element);
  double tagY = plot.top() + 4;
  if (std::isfinite(v)) {
    const QPointF at(x, layout.yOf(v));
    painter.setPen(QPen(colours.cursor, 2.0));
    // Filled with the background so that the curve does not show through the ring.
    painter.setBrush(colours.background);
    painter.drawEllipse(at, 4, 4);
    painter.setBrush(Qt::NoBrush);
    // The tag above the point, or below it near the top.
    tagY = at.y() - QFontMetricsF(layout.font(), painter.device()).height() * 2.2;
    // With lines of 15 the tag starts 33 above the point and is 19 high, leaving 14 free; without
    // that room it starts 10 below.
    if (tagY < plot.top() + 2) tagY = at.y() + 10;
  }
  const QString text = QString::fromStdString(DateText(*content.series, *content.cursor) + "  " +
                                              ValueText(content.element, v));
  DrawTag(painter, layout, QPointF(x + 8, tagY), text, colours.cursor, colours);
}

}  // namespace

void DrawHistoryChart(QPainter& painter, const QRectF& area, const HistoryChartContent& content,
                      const HistoryChartColours& colours) {
  // The layout reads the first and last point, so this test must come before it. Not even the
  // background is painted in this case.
  if (!content.series || content.series->points.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(area, colours.background);
  const HistoryChartLayout layout(area, painter.font(), painter.device(), content);
  painter.setFont(layout.font());
  DrawSegments(painter, layout, content, colours);
  DrawGridAndTicks(painter, layout, content, colours);
  // Drawn after the shading and the grid, whose ends it covers, and before the curve, which stays
  // on top.
  painter.setPen(QPen(colours.axis, 1.0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(layout.plot());
  painter.save();
  // The extra pixel keeps a curve 2 wide from losing half its stroke along the plot's edge. The
  // inner save and restore end the clip before the titles, which stand outside the plot.
  painter.setClipRect(layout.plot().adjusted(-1, -1, 1, 1));
  DrawCurve(painter, layout, content, colours);
  painter.restore();
  DrawMark(painter, layout, content, colours);
  // Drawn after the mark, so the tag of the picked point covers the mark's where they meet.
  DrawCursor(painter, layout, content, colours);
  DrawTitles(painter, layout, content, colours);
  painter.restore();
}

}  // namespace norvane
