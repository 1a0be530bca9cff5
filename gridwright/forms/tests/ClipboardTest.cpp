// Every result of the gridwright windows goes onto the clipboard: reached with Tab and
// copied with the keyboard, or selected with the mouse and copied, the displays (K,
// zones, azimuths, the variation table) as well as the edits a conversion writes.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "Appearance.h"
#include "AzimuthForm.h"
#include "GridwrightApp.h"
#include "LambertForm.h"
#include "TestSupport.h"
#include "TmForm.h"
#include "UtmForm.h"

using namespace gridwright;

class ClipboardTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TGridwrightApp> app_;
  std::unique_ptr<test::TErrorCapture> errors_;

  QWidget* Window(const QString& name) const {
    for (QWidget* window : app_->Windows())
      if (window->objectName() == name) return window;
    return nullptr;
  }

  // Every edit of the four calculator windows, with the window it is in.
  static void AddEditRows() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    TGridwrightApp app;
    for (QWidget* window : {static_cast<QWidget*>(app.Form2()), static_cast<QWidget*>(app.Form3()),
                            static_cast<QWidget*>(app.Form4()), static_cast<QWidget*>(app.Form6())}) {
      for (const QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(edit->parentWidget())) continue;  // the ellipsoid's own text
        const QString row = window->objectName() + QLatin1Char('.') + edit->objectName();
        QTest::newRow(qPrintable(row)) << window->objectName() << edit->objectName();
      }
    }
  }

  // Shows WINDOW with everything it can show: the Other Ellipsoid fields, and in the
  // Azimuth window the reverse row and the table.
  void ShowAll(QWidget* window) {
    if (auto* combo = window->findChild<QComboBox*>(QStringLiteral("ComboBox1")))
      combo->setCurrentIndex(combo->findText(QStringLiteral("Other Ellipsoid")));
    if (window == app_->Form6()) {
      app_->Form6()->GB3DblClick();
      app_->Form6()->BitBtn3->click();
    }
    QVERIFY(test::ShowActive(window));
  }

 private slots:
  void initTestCase() { InitAppearance(); }
  void init() {
    app_ = std::make_unique<TGridwrightApp>();
    errors_ = std::make_unique<test::TErrorCapture>();
    // Results to copy: each window's conversion run once.
    app_->Form2()->BitBtn4->click();
    app_->Form3()->BitBtn1->click();
    app_->Form4()->BitBtn4->click();
    app_->Form6()->BitBtn1->click();
  }
  void cleanup() {
    errors_.reset();
    app_.reset();
  }

  void tabAndCopyWithTheKeyboard_data() { AddEditRows(); }

  void tabAndCopyWithTheKeyboard() {
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QWidget* top = Window(window);
    ShowAll(top);
    auto* target = top->findChild<QLineEdit*>(edit);
    QVERIFY(target);
    QVERIFY(target->isVisibleTo(top));
    top->setFocus();
    QTest::keyClick(top, Qt::Key_Tab);
    if (!(target->focusPolicy() & Qt::TabFocus)) {
      // The TM window's Lat0, always the equator: Tab passes it by (the mouse copies it).
      QVERIFY(top == app_->Form4() && edit.startsWith(QStringLiteral("Edit")));
      for (int presses = 0; presses < 40; ++presses) {
        QVERIFY(QApplication::focusWidget() != target);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      }
      return;
    }
    // From the window's first control, Tab until the edit has the focus.
    for (int presses = 0; QApplication::focusWidget() != target && presses < 80; ++presses)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(target));
    const QString text = target->text();
    QVERIFY(!text.isEmpty());
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    QTest::keySequence(target, QKeySequence::SelectAll);
    QTest::keySequence(target, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), text);
    QCOMPARE(target->text(), text);
    QVERIFY2(errors_->Messages().isEmpty(), qPrintable(errors_->Messages().join('\n')));
  }

  void selectAndCopyWithTheMouse_data() { AddEditRows(); }

  void selectAndCopyWithTheMouse() {
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QWidget* top = Window(window);
    ShowAll(top);
    auto* target = top->findChild<QLineEdit*>(edit);
    QVERIFY(target);
    const QString text = target->text();
    QApplication::clipboard()->setText(QStringLiteral("something else"));
    // A drag from the first character to beyond the last, then Ctrl+C.
    const int middle = target->height() / 2;
    const int beyond = target->width() + QFontMetrics(target->font()).horizontalAdvance(text);
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(1, middle));
    QTest::mouseMove(target, QPoint(beyond, middle));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(beyond, middle));
    QCOMPARE(target->selectedText(), text);
    QTest::keySequence(target, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), text);
  }

  void displaysCannotBeChanged() {
    TForm2* utm = app_->Form2();
    QVERIFY(test::ShowActive(utm));
    utm->Edit1->setFocus(Qt::TabFocusReason);
    const QString k = utm->Edit1->text();
    QTest::keyClicks(utm->Edit1, QStringLiteral("12"));
    QTest::keyClick(utm->Edit1, Qt::Key_Backspace);
    QCOMPARE(utm->Edit1->text(), k);
  }
};

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
