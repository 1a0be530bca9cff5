// The history chart as a file: a PNG picture or an SVG drawing of DrawHistoryChart,
// dark on white, written through a temporary file renamed over the target so that a
// failed write leaves the file as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

#include "history_chart.h"

namespace norvane {

enum class ChartFormat { png, svg };

// The format PATH's ending names (".png" or ".svg", in any case); nothing for another.
std::optional<ChartFormat> ChartFormatOf(const QString& path);

// CONTENT drawn at WIDTH x HEIGHT pixels (the SVG's user units), in the file's font: the
// application's font at a size that suits the picture (HEIGHT / 48 pixels, 11 to 40).
QByteArray ChartPng(const HistoryChartContent& content, int width, int height);
QByteArray ChartSvg(const HistoryChartContent& content, int width, int height);

// Writes the chart to PATH in FORMAT; false with the system's reason in REASON when the
// file cannot be written.
bool WriteChartFile(const std::string& path, ChartFormat format, const HistoryChartContent& content, int width,
                    int height, std::string& reason);

}  // namespace norvane
