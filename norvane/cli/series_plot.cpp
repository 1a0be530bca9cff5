// norvane-cli series --plot: the window's chart, drawn by Qt's painter on the offscreen
// platform (no display needed) and written as PNG or SVG.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <memory>
#include <stdexcept>

#include "chart_files.h"
#include "cli_frame.h"
#include "series_plot.h"

namespace norvane::cli {

namespace {

// The application Qt's fonts need, on the offscreen platform, for as long as it lives;
// none when the process has one already.
// Qt's notes on the platform it finds (no runtime folder, say) are no concern of the
// command's user, and are kept off standard error meanwhile; its critical messages stay.
class OffscreenGui {
 public:
  OffscreenGui() : m_previousHandler(qInstallMessageHandler(QuietHandler)) {
    if (!QCoreApplication::instance()) m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
  }
  ~OffscreenGui() {
    m_app.reset();
    qInstallMessageHandler(m_previousHandler);
  }
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  static void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) qt_message_output(type, context, message);
  }

  QtMessageHandler m_previousHandler;
  char m_name[12] = "norvane-cli";
  char m_option[10] = "-platform";
  char m_platform[10] = "offscreen";
  char* m_argv[4] = {m_name, m_option, m_platform, nullptr};
  int m_argc = 3;
  std::unique_ptr<QGuiApplication> m_app;
};

}  // namespace

void WriteSeriesPlot(const FieldSeries& series, const SeriesPlot& plot) {
  const std::optional<ChartFormat> format = ChartFormatOf(QString::fromStdString(plot.path));
  if (!format) throw UsageError("option --plot: the file must end in .png or .svg");
  const OffscreenGui gui;
  HistoryChartContent content;
  content.series = &series;
  content.element = plot.element;
  content.markedDate = plot.markedDate;
  std::string reason;
  if (!WriteChartFile(plot.path, *format, content, plot.width, plot.height, reason))
    throw std::runtime_error("cannot write '" + EscapeControls(plot.path) + "': " + reason);
}

}  // namespace norvane::cli
