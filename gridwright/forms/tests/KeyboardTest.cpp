// The gridwright windows from the keyboard alone: every item of the main menu reached
// with Alt and the menu's access key, then the item's own, each unique in its menu; the
// Azimuth window's hidden half (the back azimuth and the table of magnetic variation)
// opened and closed with Ctrl+M and the table's buttons, Tab never landing on what the
// short window hides.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "AboutBox.h"
#include "Appearance.h"
#include "AzimuthForm.h"
#include "GridwrightApp.h"
#include "LambertForm.h"
#include "MainWindow.h"
#include "TestSupport.h"
#include "TmForm.h"
#include "UtmForm.h"

using namespace gridwright;

namespace {

// The access key of TEXT ("E&xit": X), or 0.
Qt::Key AccessKey(const QString& text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  return key.isEmpty() ? Qt::Key(0) : key[0].key();
}

// Whether WIDGET lies wholly inside the client area of its window as it is now sized.
bool InsideItsWindow(const QWidget* widget) {
  const QRect inWindow(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
  return widget->window()->rect().contains(inWindow);
}

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TGridwrightApp> app_;
  std::unique_ptr<test::TErrorCapture> errors_;

  // Tabs PRESSES times from the focus of WINDOW; the widgets the focus visits.
  static QList<QWidget*> TabThrough(QWidget* window, int presses) {
    QList<QWidget*> visited;
    for (int i = 0; i < presses; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (QApplication::focusWidget()->window() == window) visited << QApplication::focusWidget();
    }
    return visited;
  }

 private slots:
  void initTestCase() { InitAppearance(); }
  void init() {
    app_ = std::make_unique<TGridwrightApp>();
    errors_ = std::make_unique<test::TErrorCapture>();
  }
  void cleanup() {
    errors_.reset();
    app_.reset();
  }

  void everyMenuItemByItsAccessKey() {
    TForm1* form = app_->Form1();
    app_->Start();
    const QList<QMenuBar*> rows = form->MainMenu1->findChildren<QMenuBar*>();
    QSet<int> barKeys;
    for (QMenuBar* row : rows)
      for (QAction* item : row->actions()) {
        const Qt::Key key = AccessKey(item->text());
        QVERIFY2(key && !barKeys.contains(key), qPrintable(item->text()));
        barKeys << key;
      }
    // Each item of Coordinate Conversion with the window it opens; Exit last.
    const std::pair<QAction*, QWidget*> items[] = {{form->Utm1, app_->Form2()},
                                                   {form->Lambert1, app_->Form3()},
                                                   {form->Tm1, app_->Form4()},
                                                   {form->Azimuth1, app_->Form6()},
                                                   {form->Exit1, nullptr}};
    QSet<int> itemKeys;
    for (QAction* action : form->CoordinateConversion1->actions()) {
      if (action->isSeparator()) continue;
      const Qt::Key key = AccessKey(action->text());
      QVERIFY2(key && !itemKeys.contains(key), qPrintable(action->text()));
      itemKeys << key;
    }
    QCOMPARE(itemKeys.size(), 5);
    QSignalSpy closed(form, &TForm1::Closed);
    for (const auto& [item, window] : items) {
      QVERIFY(test::ShowActive(form));
      QTest::keyClick(form, AccessKey(form->CoordinateConversion1->title()), Qt::AltModifier);
      QCOMPARE(QApplication::activePopupWidget(), form->CoordinateConversion1);
      QSignalSpy triggered(item, &QAction::triggered);
      QTest::keyClick(form->CoordinateConversion1, AccessKey(item->text()));
      QCOMPARE(triggered.count(), 1);
      QVERIFY(!QApplication::activePopupWidget());
      if (window) {
        QVERIFY(window->isVisible());
        window->close();
      }
    }
    QCOMPARE(closed.count(), 1);  // Exit closed the main window
    // About, a top-level item of the second row.
    QVERIFY(test::ShowActive(form));
    QTest::keyClick(form, AccessKey(form->About1->text()), Qt::AltModifier);
    QVERIFY(app_->AboutBox()->isVisible());
  }

  void azimuthHiddenHalfFromTheKeyboard() {
    TForm6* f = app_->Form6();
    QVERIFY(test::ShowActive(f));
    const QSize shortSize = f->size();
    QCOMPARE(f->MagneticVariation1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    f->d1->setFocus(Qt::TabFocusReason);
    // Ctrl+M: what the double-click on GB3 and BitBtn3 do together.
    QTest::keyClick(f->d1, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(f->size(), test::InUnits(f, QSize(TForm6::kClientWidth, TForm6::kTallClientHeight)));
    for (QWidget* w : {static_cast<QWidget*>(f->BitBtn3), static_cast<QWidget*>(f->Edit7),
                       static_cast<QWidget*>(f->Edit8), static_cast<QWidget*>(f->Edit9),
                       static_cast<QWidget*>(f->GroupBox1), static_cast<QWidget*>(f->B1)})
      QVERIFY(w->isVisible());
    QCOMPARE(QApplication::focusWidget(), f->BitBtn4);
    // Space on BitBtn4 closes it; the focus goes to BitBtn3, whose Space opens it again.
    QTest::keyClick(f->BitBtn4, Qt::Key_Space);
    QCOMPARE(f->size(), shortSize);
    QVERIFY(!f->GroupBox1->isVisible() && !f->B1->isVisible());
    QVERIFY(f->Edit7->isVisible());  // the back azimuth, once shown, stays
    QCOMPARE(QApplication::focusWidget(), f->BitBtn3);
    QTest::keyClick(f->BitBtn3, Qt::Key_Space);
    QVERIFY(f->GroupBox1->isVisible());
    QCOMPARE(f->size(), test::InUnits(f, QSize(TForm6::kClientWidth, TForm6::kTallClientHeight)));
    // Ctrl+M closes it from anywhere in the window.
    f->Ed2->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f->Ed2, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(f->size(), shortSize);
    QVERIFY(!f->GroupBox1->isVisible());
    QCOMPARE(QApplication::focusWidget(), f->BitBtn3);
    QVERIFY(errors_->Messages().isEmpty());
  }

  void tabNeverLandsOnWhatTheShortWindowHides() {
    TForm6* f = app_->Form6();
    QVERIFY(test::ShowActive(f));
    f->GB3DblClick();  // the back azimuth and BitBtn3 shown, the window still short
    f->ComboBox1->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> shortVisits = TabThrough(f, 60);
    for (QWidget* w : shortVisits) QVERIFY2(w->isVisible() && InsideItsWindow(w), qPrintable(w->objectName()));
    QVERIFY(shortVisits.contains(f->BitBtn3) && shortVisits.contains(f->Edit9));
    // Tall, Tab goes on through the table to B1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
    const QList<QWidget*> tallVisits = TabThrough(f, 60);
    for (QWidget* w : {static_cast<QWidget*>(f->BitBtn4), static_cast<QWidget*>(f->Ed1),
                       static_cast<QWidget*>(f->BitBtn2), static_cast<QWidget*>(f->B1)})
      QVERIFY2(tallVisits.contains(w), qPrintable(w->objectName()));
    for (QWidget* w : tallVisits) QVERIFY2(InsideItsWindow(w), qPrintable(w->objectName()));
  }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
