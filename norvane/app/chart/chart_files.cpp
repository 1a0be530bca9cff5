/*
 * Renders a history chart into memory as PNG or SVG bytes, then hands the finished bytes to
 * ReplaceFileContents. Both formats share one Draw with the print colours, so a chart differs
 * between them only by its paint device.
 */
#include "chart_files.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>

#include "file_replace.h"
#include "series_texts.h"

namespace norvane {

namespace {

QFont FileFont(int height) {
  QFont font = QGuiApplication::font();
  // A height of 1080 gives 22 pixels; 480 would give 10 and is raised to 11, 4000 would give 83
  // and is cut to 40.
  font.setPixelSize(std::clamp(height / 48, 11, 40));
  return font;
}

void Draw(QPaintDevice& device, const HistoryChartContent& content, int width, int height) {
  // The painter ends with this function, and an SVG generator completes its document only then, so
  // callers read their bytes after Draw has returned.
  QPainter painter(&device);
  painter.setFont(FileFont(height));
  DrawHistoryChart(painter, QRectF(0, 0, width, height), content, PrintChartColours());
}

}  // namespace

std::optional<ChartFormat> ChartFormatOf(const QString& path) {
  if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) return ChartFormat::png;
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return ChartFormat::svg;
  return std::nullopt;
}

QByteArray ChartPng(const HistoryChartContent& content, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and DrawHistoryChart paints nothing for a series without
  // points.
  image.fill(Qt::white);
  Draw(image, content, width, height);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray ChartSvg(const HistoryChartContent& content, int width, int height) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(width, height));
  svg.setViewBox(QRect(0, 0, width, height));
  // CONTENT must have a series here: the title is made from it before DrawHistoryChart tests for
  // one.
  svg.setTitle(QString::fromStdString(ChartTitle(*content.series, content.element)));
  svg.setDescription(QStringLiteral("Drawn by norvane from its field models"));
  Draw(svg, content, width, height);
  return bytes;
}

bool WriteChartFile(const std::string& path, ChartFormat format, const HistoryChartContent& content, int width,
                    int height, std::string& reason) {
  const QByteArray bytes = format == ChartFormat::png ? ChartPng(content, width, height)
                                                      : ChartSvg(content, width, height);
  // An image of zero width or height is null and saves nothing, which leaves the bytes empty.
  if (bytes.isEmpty()) {
    reason = "the chart could not be drawn";
    return false;
  }
  return ReplaceFileContents(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                             reason);
}

}  // namespace norvane
