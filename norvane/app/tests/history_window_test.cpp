// The window "Declination over Time" driven as a user drives it, offscreen: it opens from
// Options, follows the dialog's place, date and catalogue, moves its cursor by mouse and
// keys and reads the value out, and saves the table and the chart.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>
#include <sstream>

#include "HistoryChartView.h"
#include "HistoryWindow.h"
#include "NorvaneDlg.h"
#include "SpinArrows.h"
#include "history_chart.h"
#include "open_dialog.h"
#include "series_table.h"
#include "series_texts.h"

using namespace norvane;

namespace {

QString NameOf(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

QString Readout(HistoryWindow& window) { return window.readout()->text(); }

// The texts and tag names of an SVG document; false when it does not parse as XML.
bool ReadSvg(const QByteArray& bytes, QStringList& texts, QStringList& elements, QString& root) {
  QXmlStreamReader xml(bytes);
  QString currentText;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      if (root.isEmpty()) root = xml.name().toString();
      elements << xml.name().toString();
    } else if (xml.isCharacters() && !xml.isWhitespace()) {
      texts << xml.text().toString().trimmed();
    }
  }
  return !xml.hasError();
}

}  // namespace

class HistoryWindowTest : public QObject {
  Q_OBJECT

 private:
  TestDialog m_test;
  QTemporaryDir m_dir;

  HistoryWindow& openHistory(CNorvaneDlg& dialog) {
    dialog.historyAction->trigger();
    HistoryWindow* window = dialog.historyWindow();
    if (!window || !QTest::qWaitForWindowExposed(window)) qWarning("history window not shown");
    return *window;
  }

 private slots:
  void cleanup() { m_test.reset(); }

  void opensFromOptionsAndFollowsTheDialog() {
    CNorvaneDlg& dialog = m_test.open();
    QVERIFY(dialog.optionsMenu->actions().contains(dialog.historyAction));
    QCOMPARE(dialog.historyAction->text(), QStringLiteral("Declination o&ver Time"));
    HistoryWindow& window = openHistory(dialog);
    QVERIFY(window.isVisible());
    // The fresh user's place and catalogue, in the title; the series at the place.
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Declination over Time — 45.00000° N, 90.00000° W — World Magnetic Model to 2030"));
    const FieldSeries* series = &window.state().series();
    QCOMPARE(series->place.latitude, dialog.state().m_latitude);
    QCOMPARE(series->place.longitude, dialog.state().m_longitude);
    QCOMPARE(window.state().markedDate(), double(dialog.state().m_date));
    // The cursor starts at the dialog's date: its declination is the dialog's own.
    QVERIFY2(Readout(window).startsWith(QStringLiteral("2011.3: declination ")), qPrintable(Readout(window)));

    // A typed longitude: a new series there, a new title.
    dialog.applyEditText(kLongitudeDegrees, QStringLiteral("51"));
    QCOMPARE(window.state().series().place.longitude, dialog.state().m_longitude);
    QVERIFY2(window.windowTitle().contains(QStringLiteral("45.00000° N, 51.00000° E")), qPrintable(window.windowTitle()));
    // The date spinner: the mark moves with it.
    QTest::mouseClick(dialog.spinner(kDateSpin)->upButton(), Qt::LeftButton);
    QCOMPARE(window.state().markedDate(), double(dialog.state().m_date));
    QCOMPARE(window.chart()->content().markedDate, std::optional<double>(dialog.state().m_date));
    // A date between the series' own is marked as the dialog holds it, in double precision
    // with the current models.
    dialog.applyEditText(kDateEdit, QStringLiteral("2029.99"));
    QCOMPARE(*window.chart()->content().markedDate, 2029.99);
    // The last date the dialog takes, 2030.0, is the series' last: the mark at the plot's
    // right edge, on the last point.
    dialog.applyEditText(kDateEdit, QStringLiteral("2030"));
    {
      const HistoryChartContent content = window.chart()->content();
      const HistoryChartLayout layout(window.chart()->rect(), window.chart()->font(), window.chart(), content);
      QCOMPARE(*content.markedDate, 2030.0);
      QCOMPARE(content.series->points.back().date, 2030.0);
      QVERIFY(std::fabs(layout.xOf(*content.markedDate) - layout.plot().right()) < 0.5);
    }
    // The built-in models: the last date the dialog takes lies past the series' last
    // (2014.99 after 2014.9): the chart still shows its mark, at the plot's right edge.
    dialog.modelActions[0]->trigger();
    {
      const HistoryChartContent content = window.chart()->content();
      const HistoryChartLayout layout(window.chart()->rect(), window.chart()->font(), window.chart(), content);
      QCOMPARE(content.series->models.catalogue, Catalogue::builtin);
      QCOMPARE(*content.markedDate, double(2014.99f));
      QVERIFY(content.series->points.back().date < *content.markedDate);
      QVERIFY(std::fabs(layout.xOf(*content.markedDate) - layout.plot().right()) < 0.5);
    }
    // Options, Models: the catalogue's own segments.
    dialog.modelActions[2]->trigger();  // IGRF-14
    QCOMPARE(window.state().series().models.catalogue, Catalogue::igrf);
    QVERIFY(window.windowTitle().endsWith(QStringLiteral("IGRF-14 1900-2030")));
    QStringList labels;
    for (const ModelSegment& segment : window.state().series().segments) labels << QString::fromStdString(segment.label);
    QVERIFY(labels.contains(QStringLiteral("BGS1600")) && labels.contains(QStringLiteral("DGRF2010")) &&
            labels.contains(QStringLiteral("IGRF2025")));

    // Closed, it does not compute; opened again, it catches up.
    window.close();
    dialog.applyEditText(kLatitudeDegrees, QStringLiteral("-33"));
    QVERIFY(window.state().series().place.latitude != dialog.state().m_latitude);
    openHistory(dialog);
    QCOMPARE(window.state().series().place.latitude, dialog.state().m_latitude);
  }

  void theCursorMovesByKeysAndMouseAndIsReadOut() {
    CNorvaneDlg& dialog = m_test.open();
    HistoryWindow& window = openHistory(dialog);
    HistoryChartView* chart = window.chart();
    chart->setFocus();
    QTest::keyClick(chart, Qt::Key_Home);
    QVERIFY2(Readout(window).startsWith(QStringLiteral("1600.0: declination ")), qPrintable(Readout(window)));
    QVERIFY(Readout(window).endsWith(QStringLiteral(", annual change none, model BGS1600")));
    QTest::keyClick(chart, Qt::Key_Right);
    QVERIFY(Readout(window).startsWith(QStringLiteral("1601.0: ")));
    QTest::keyClick(chart, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(Readout(window).startsWith(QStringLiteral("1601.1: ")));
    QTest::keyClick(chart, Qt::Key_PageDown);
    QVERIFY(Readout(window).startsWith(QStringLiteral("1611.1: ")));
    QTest::keyClick(chart, Qt::Key_End);
    QVERIFY2(Readout(window).startsWith(QStringLiteral("2030.0: ")), qPrintable(Readout(window)));
    QVERIFY(Readout(window).endsWith(QStringLiteral("model WMM2025")));
    // The read-out and the chart carry the value for a screen reader.
    QCOMPARE(NameOf(window.readout()), QStringLiteral("Value at the cursor: ") + Readout(window));
    QVERIFY(NameOf(chart).endsWith(Readout(window)));
    QVERIFY(NameOf(chart).startsWith(QStringLiteral("Chart of the declination over time")));

    // The mouse: the point under it, whatever the chart's size.
    const HistoryChartContent content = chart->content();
    const HistoryChartLayout layout(chart->rect(), chart->font(), chart, content);
    const double x = layout.xOf(1923.4);
    const QPointF at(std::lround(x), layout.plot().center().y());
    QMouseEvent hover(QEvent::MouseMove, at, chart->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &hover);
    const std::size_t expected = *layout.pointAt(std::lround(x));
    QCOMPARE(window.state().cursor(), std::optional<std::size_t>(expected));
    // Within half a pixel's years (and the series' step) of 1923.4.
    const double perPixel = (layout.dateAt(layout.plot().right()) - layout.dateAt(layout.plot().left())) / layout.plot().width();
    QVERIFY2(std::fabs(window.state().series().points[expected].date - 1923.4) <= perPixel / 2 + HistoryState::kStep,
             qPrintable(Readout(window)));
    QVERIFY(Readout(window).startsWith(QString::fromStdString(DateText(window.state().series(), expected))));

    // Another element: the same point, read out as that element.
    window.elementList()->setCurrentIndex(3);
    QVERIFY2(Readout(window).contains(QStringLiteral(": total intensity ")), qPrintable(Readout(window)));
    QVERIFY(Readout(window).contains(QStringLiteral(" nT, annual change ")));
    QCOMPARE(window.chart()->content().element, FieldElement::total);
  }

  void everyControlHasANameAndTheKeysReachThem() {
    CNorvaneDlg& dialog = m_test.open();
    HistoryWindow& window = openHistory(dialog);
    for (QWidget* widget : window.findChildren<QWidget*>()) {
      if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible()) continue;
      QVERIFY2(!NameOf(widget).trimmed().isEmpty(), qPrintable(widget->metaObject()->className()));
    }
    QCOMPARE(NameOf(window.elementList()), QStringLiteral("Declination"));  // a combo reads its text
    const auto labels = QAccessible::queryAccessibleInterface(window.elementList())->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    // Tab goes from the element list to the chart, the read-out and the buttons.
    window.elementList()->setFocus();
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.chart()));
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.readout()));
    QTest::keyClick(&window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.saveTableButton()));
  }

  void savesTheTableAndTheChart() {
    CNorvaneDlg& dialog = m_test.open();
    HistoryWindow& window = openHistory(dialog);
    QString chosen;
    window.setPathChooser([&](QWidget*, bool) { return chosen; });

    chosen = m_dir.filePath(QStringLiteral("history.csv"));
    window.saveTableButton()->click();
    QFile table(chosen);
    QVERIFY(table.open(QIODevice::ReadOnly));
    cli::CommonOptions csv;
    csv.csv = true;
    std::ostringstream expected;
    cli::WriteSeriesTable(window.state().series(), true, csv, expected);
    QCOMPARE(table.readAll(), QByteArray::fromStdString(expected.str()));

    chosen = m_dir.filePath(QStringLiteral("history.png"));
    window.savePictureButton()->click();
    const QImage png(chosen);
    QVERIFY(!png.isNull());
    QCOMPARE(png.size(), QSize(HistoryWindow::kPictureWidth, HistoryWindow::kPictureHeight));

    chosen = m_dir.filePath(QStringLiteral("history.SVG"));
    window.elementList()->setCurrentIndex(1);
    window.savePictureButton()->click();
    QFile svg(chosen);
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QStringList texts, elements;
    QString root;
    QVERIFY(ReadSvg(svg.readAll(), texts, elements, root));
    QCOMPARE(root, QStringLiteral("svg"));
    QVERIFY(elements.contains(QStringLiteral("title")) && elements.contains(QStringLiteral("path")));
    for (const char* text : {"BGS1600", "IGRF1900", "DGRF1945", "DGRF2010", "WMM2025", "Year",
                             "Inclination (°, down positive)"})
      QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    QVERIFY(texts.contains(QString::fromStdString(ChartTitle(window.state().series(), FieldElement::inclination))));

    // Failures: named in a box, nothing written.
    QString shown, name;
    auto answer = [&] {
      QTimer::singleShot(0, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          shown = box->text();
          name = box->objectName();
          box->accept();
        }
      });
    };
    chosen = m_dir.filePath(QStringLiteral("no such folder/history.csv"));
    answer();
    window.saveTableButton()->click();
    QCOMPARE(name, QStringLiteral("WriteFailedBox"));
    QCOMPARE(shown, QStringLiteral("Cannot write the table '%1': No such file or directory.").arg(chosen));
    chosen = m_dir.filePath(QStringLiteral("no such folder/history.svg"));
    answer();
    window.savePictureButton()->click();
    QCOMPARE(shown, QStringLiteral("Cannot write the chart '%1': No such file or directory.").arg(chosen));
    chosen = m_dir.filePath(QStringLiteral("history.gif"));
    answer();
    window.savePictureButton()->click();
    QCOMPARE(shown, QStringLiteral("Cannot write the chart '%1': its name must end in .png or .svg.").arg(chosen));
    QVERIFY(!QFileInfo::exists(chosen));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no such folder"))));
  }
};

QTEST_MAIN(HistoryWindowTest)
#include "history_window_test.moc"
