// Every result of the norvane dialog goes onto the clipboard: the declination, the grid
// convergence and the two read-outs selected with the mouse or reached with Tab and
// copied with the keyboard, every edit's text, and Edit, Copy (Ctrl+C where nothing is
// selected) with the report's lines.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "GlobeView.h"
#include "NorvaneDlg.h"
#include "SpinArrows.h"
#include "field_panel.h"
#include "open_dialog.h"
#include "report.h"

using namespace norvane;

class ClipboardTest : public QObject {
  Q_OBJECT

 private:
  TestDialog m_test;
  CNorvaneDlg& open() { return m_test.open(); }
  QString report() {
    QString text;
    for (const std::string& line : ReportLines(m_test.dialog().state())) text += QString::fromStdString(line) + u'\n';
    return text;
  }
  static void clearClipboard() { QApplication::clipboard()->setText(QStringLiteral("something else")); }

  static void addResultRows() {
    QTest::addColumn<int>("id");
    QTest::newRow("declination") << int(kDeclinationText);
    QTest::newRow("grid convergence") << int(kConvergenceText);
    QTest::newRow("longitude read-out") << int(kLongitudeReadout);
    QTest::newRow("latitude read-out") << int(kLatitudeReadout);
    QTest::newRow("panel declination") << PanelControl(kPanelValue, kPanelDeclination);
    QTest::newRow("panel declination's side") << PanelControl(kPanelSide, kPanelDeclination);
    QTest::newRow("panel total change") << PanelControl(kPanelChange, kPanelTotal);
    QTest::newRow("panel grid magnetic uncertainty") << PanelControl(kPanelUncertainty, kPanelGridMagnetic);
    QTest::newRow("panel model") << int(kPanelModel);
  }

 private slots:
  void cleanup() { m_test.reset(); }

  void resultSelectedWithTheMouse_data() { addResultRows(); }
  void resultSelectedWithTheMouse() {
    QFETCH(int, id);
    CNorvaneDlg& dialog = open();
    QLabel* result = dialog.label(id);
    clearClipboard();
    const int middle = result->height() / 2;
    QTest::mousePress(result, Qt::LeftButton, {}, QPoint(0, middle));
    QTest::mouseMove(result, QPoint(result->width() - 1, middle));
    QTest::mouseRelease(result, Qt::LeftButton, {}, QPoint(result->width() - 1, middle));
    QCOMPARE(result->selectedText(), result->text());
    QTest::keySequence(result, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), result->text());
  }

  void resultReachedWithTabAndCopied_data() { addResultRows(); }
  void resultReachedWithTabAndCopied() {
    QFETCH(int, id);
    CNorvaneDlg& dialog = open();
    QLabel* result = dialog.label(id);
    // From the trackbar, the last control of the dialog's own order, on through the
    // globe view to the results.
    dialog.zoomTrackbar()->setFocus(Qt::TabFocusReason);
    for (int presses = 0; QApplication::focusWidget() != result && presses < 40; ++presses)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(result));
    clearClipboard();
    QTest::keySequence(result, QKeySequence::SelectAll);
    QTest::keySequence(result, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), result->text());
  }

  void everyEditCopies() {
    CNorvaneDlg& dialog = open();
    for (const EditSpinPair& pair : kEditSpinPairs) {
      QLineEdit* edit = dialog.edit(pair.edit);
      edit->setFocus(Qt::TabFocusReason);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
      clearClipboard();
      QTest::keySequence(edit, QKeySequence::SelectAll);
      QTest::keySequence(edit, QKeySequence::Copy);
      QCOMPARE(QApplication::clipboard()->text(), edit->text());
    }
  }

  void editCopyPutsTheReportOnTheClipboard() {
    CNorvaneDlg& dialog = open();
    QCOMPARE(dialog.editMenu->title(), QStringLiteral("&Edit"));
    QCOMPARE(dialog.copyAction->text(), QStringLiteral("&Copy"));
    QCOMPARE(dialog.copyAction->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(dialog.editMenu->actions(), QList<QAction*>({dialog.copyAction}));
    QCOMPARE(dialog.menuBar()->actions().indexOf(dialog.editMenu->menuAction()), 1);  // after File
    clearClipboard();
    dialog.copyAction->trigger();
    const QString copied = QApplication::clipboard()->text();
    QCOMPARE(copied, report());
    QCOMPARE(copied.count(u'\n'), kReportLineCount);
    QVERIFY(copied.contains(QStringLiteral("Magnetic Declination")));
    // Ctrl+C in the date edit with nothing selected is Edit, Copy too.
    QLineEdit* date = dialog.edit(kDateEdit);
    date->deselect();
    clearClipboard();
    QTest::keySequence(date, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), report());
    // With the date selected, Ctrl+C copies the date.
    date->selectAll();
    QTest::keySequence(date, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), date->text());
    // On the globe view (no text of its own) Ctrl+C is Edit, Copy, after the place moved.
    QTest::mouseClick(dialog.spinner(kLongitudeDegreesSpin)->upButton(), Qt::LeftButton);
    dialog.globeView()->setFocus(Qt::TabFocusReason);
    clearClipboard();
    QTest::keySequence(dialog.globeView(), QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), report());
    QVERIFY(report().contains(QStringLiteral(" 89.00000 degrees West")));
  }
};

QTEST_MAIN(ClipboardTest)
#include "clipboard_test.moc"
