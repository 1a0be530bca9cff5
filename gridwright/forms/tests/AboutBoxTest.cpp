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

class AboutBoxTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TAboutBox> box_;

 private slots:
  void initTestCase() { InitAppearance(); }
  void init() { box_ = std::make_unique<TAboutBox>(); }
  void cleanup() { box_.reset(); }

  void layout() {
    QCOMPARE(box_->windowTitle(), QStringLiteral("About"));
    QCOMPARE(box_->size(), QSize(495, 453));
    QCOMPARE(box_->minimumSize(), box_->maximumSize());
    QVERIFY(!box_->isModal());
    QCOMPARE(box_->Panel1->geometry(), QRect(6, 0, 483, 417));
    QCOMPARE(box_->Image2->geometry(), QRect(24, 8, 441, 297));
    QCOMPARE(box_->Image2->pixmap().size(), QSize(443, 294));  // shown at its natural size
    QVERIFY(!box_->Image2->hasScaledContents());
    QCOMPARE(box_->Image1->geometry(), QRect(333, 304, 145, 110));
    QCOMPARE(Picture(QStringLiteral("about-photograph")).size(), QSize(640, 480));
    const QSize shown = box_->Image1->pixmap().size();
    QVERIFY(shown.width() <= 145 && shown.height() <= 110);
    QVERIFY(shown.width() == 145 || shown.height() == 110);
    QCOMPARE(box_->Label1->text(), QStringLiteral("Product Name : Gridwright  ( Utm .. Azimuth  )"));
    QCOMPARE(box_->Label1->pos(), QPoint(104, 366));
    // The product name stays clear of the photograph once that is shown.
    QVERIFY(box_->Label1->geometry().right() < box_->Image1->geometry().left());
    QCOMPARE(box_->Version->text(), QStringLiteral("Version :  1, 2"));
    QCOMPARE(box_->OKButton->geometry(), QRect(231, 420, 75, 25));
    QCOMPARE(box_->OKButton->text(), QStringLiteral("OK"));
    QVERIFY(box_->OKButton->isDefault());
  }

  void photographShowsOnAClickOnTheVersionOrThePanel_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("shows");
    QTest::newRow("version line") << "Version" << QPoint(5, 5) << true;
    QTest::newRow("empty panel") << "Panel1" << QPoint(20, 380) << true;
    QTest::newRow("description picture") << "Image2" << QPoint(100, 100) << false;
    QTest::newRow("product name") << "Label1" << QPoint(5, 5) << false;
  }

  void photographShowsOnAClickOnTheVersionOrThePanel() {
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(bool, shows);
    QVERIFY(test::ShowActive(box_.get()));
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
    QTest::keyClick(box_->OKButton, Qt::Key_Return);
    QVERIFY(!box_->isVisible());
    box_->show();
    box_->OKButton->click();
    QVERIFY(!box_->isVisible());
  }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
