// The About box: its layout, the hidden photograph and the OK button.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "AboutBox.h"
#include "Appearance.h"
#include "FormKit.h"
#include "TestSupport.h"

using namespace gridwright;

// Qt Test calls init and cleanup around each test function and each data row, so a photograph
// shown by one row cannot still be visible in the next.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TAboutBox> box_;

 private slots:
  // Runs once, before the first box is made.
  void initTestCase() { InitAppearance(); }
  void init() { box_ = std::make_unique<TAboutBox>(); }
  void cleanup() { box_.reset(); }

  void layout() {
    QCOMPARE(box_->windowTitle(), QStringLiteral("About"));
    const TAboutBox* box = box_.get();
    QCOMPARE(box_->size(), test::InUnits(box, QSize(495, 453)));
    // Equal limits mean that the user cannot resize the box.
    QCOMPARE(box_->minimumSize(), box_->maximumSize());
    QVERIFY(!box_->isModal());
    QCOMPARE(box_->Panel1->geometry(), test::InUnits(box, QRect(6, 0, 483, 417)));
    QCOMPARE(box_->Image2->geometry(), test::InUnits(box, QRect(24, 8, 441, 297)));
    QCOMPARE(Picture(QStringLiteral("about-description")).size(), QSize(443, 294));
    // Shown at its natural size in the window's units.
    QCOMPARE(box_->Image2->pixmap().size(), test::InUnits(box, QSize(443, 294)));
    // The picture is 443 by 294 in a place of 441 by 297; scaling the contents would distort it to
    // fit.
    QVERIFY(!box_->Image2->hasScaledContents());
    QCOMPARE(box_->Image1->geometry(), test::InUnits(box, QRect(333, 304, 145, 110)));
    QCOMPARE(Picture(QStringLiteral("about-photograph")).size(), QSize(640, 480));
    const QSize shown = box_->Image1->pixmap().size();
    const QSize place = box_->Image1->size();
    // The photograph must fit its place and touch it in at least one direction. 640 by 480 in 145
    // by 110 is limited by the width: 145 / 640 gives a height of about 109.
    QVERIFY(shown.width() <= place.width() && shown.height() <= place.height());
    QVERIFY(shown.width() == place.width() || shown.height() == place.height());
    QCOMPARE(box_->Label1->text(), QStringLiteral("Product Name : Gridwright  ( Utm .. Azimuth  )"));
    QCOMPARE(box_->Label1->pos(), test::InUnits(box, QPoint(104, 366)));
    // The product name stays clear of the photograph once that is shown.
    QVERIFY(box_->Label1->geometry().right() < box_->Image1->geometry().left());
    QCOMPARE(box_->Version->text(), QStringLiteral("Version :  1, 2"));
    QCOMPARE(box_->OKButton->geometry(), test::InUnits(box, QRect(231, 420, 75, 25)));
    QCOMPARE(box_->OKButton->text(), QStringLiteral("OK"));
    QVERIFY(box_->OKButton->isDefault());
  }

  void photographShowsOnAClickOnTheVersionOrThePanel_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("shows");
    QTest::newRow("version line") << "Version" << QPoint(5, 5) << true;
    // This point lies below the description picture, which ends near 305, and left of the product
    // name, which starts at 104.
    QTest::newRow("empty panel") << "Panel1" << QPoint(20, 380) << true;
    // Qt passes an ignored mouse press on to the parent widget, so these two rows check that such
    // a click does not reveal the photograph.
    QTest::newRow("description picture") << "Image2" << QPoint(100, 100) << false;
    QTest::newRow("product name") << "Label1" << QPoint(5, 5) << false;
  }

  void photographShowsOnAClickOnTheVersionOrThePanel() {
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(bool, shows);
    QVERIFY(test::ShowActive(box_.get()));
    // Checked after showing the box, because a child of a hidden window is never visible and the
    // test would prove nothing.
    QVERIFY(!box_->Image1->isVisible());
    auto* widget = box_->findChild<QWidget*>(target);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QCOMPARE(box_->Image1->isVisible(), shows);
    if (shows) {  // it stays
      QTest::mouseClick(widget, Qt::LeftButton, {}, at);
      QVERIFY(box_->Image1->isVisible());
    }
  }

  void okHidesTheBox() {
    QVERIFY(test::ShowActive(box_.get()));
    // A QPushButton answers Return only as a default or auto-default button.
    QTest::keyClick(box_->OKButton, Qt::Key_Return);
    QVERIFY(!box_->isVisible());
    // Shown again to try the mouse path, which also proves that OK hides the box without
    // destroying it.
    box_->show();
    box_->OKButton->click();
    QVERIFY(!box_->isVisible());
  }
};

// Creates the QApplication that widgets and pixmaps need. The moc include has to follow because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
