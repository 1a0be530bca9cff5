// The TM window: its controls, the forward and inverse conversions with a free central
// meridian and scale factor, the read of the longitude on focus, errors and the reset.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

#include "Appearance.h"
#include "Ellipsoid.h"
#include "Numbers.h"
#include "TestSupport.h"
#include "TmForm.h"
#include "TransverseMercator.h"

using namespace gridwright;
using test::Texts;

// Each test works on a fresh TM window of its own, without the application or the main window, and
// on a capture that records the error texts. A test fills edits, presses BitBtn4 for the forward
// or BitBtn5 for the inverse conversion, and compares the nine texts that Outputs collects
// together with the recorded messages. The window starts with a worked example in its fields, so
// most tests change only the field they are about and rely on the defaults for the rest.
class TmFormTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm4> form_;
  // Exists for the whole of each test, so an unexpected error shows up as a message in the list
  // and not as a dialog that blocks the run.
  std::unique_ptr<test::TErrorCapture> errors_;

  // The order is latitude in degrees, minutes and seconds, longitude likewise, then X, Y and K.
  // The angles are inputs of the forward conversion and results of the inverse one, so one list
  // serves both. Entry 6 is where X begins.
  QStringList Outputs() const {
    TForm4* f = form_.get();
    return Texts({f->Ed1, f->Ed2, f->Ed3, f->Ed4, f->Ed5, f->Ed6, f->Ed7, f->Ed8, f->Edit1});
  }

  void ChooseEllipsoid(const QString& text) {
    // An unknown text gives index -1, which clears the choice, and the comparison below then
    // reports it. Changing the index also runs the window's own handling of the new ellipsoid.
    form_->ComboBox1->setCurrentIndex(form_->ComboBox1->findText(text, Qt::MatchExactly));
    QCOMPARE(form_->ComboBox1->currentText(), text);
  }

 private slots:
  void initTestCase() { InitAppearance(); }
  void init() {
    form_ = std::make_unique<TForm4>();
    errors_ = std::make_unique<test::TErrorCapture>();
  }
  void cleanup() {
    // Taken down in reverse order: the capture ends while the window still exists.
    errors_.reset();
    form_.reset();
  }

  void windowFrame() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Transverse Mercator  Projection  ( TM )"));
    QCOMPARE(form_->size(), test::InUnits(form_.get(), QSize(491, 303)));
    // Equal limits fix the size of the window.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QVERIFY(form_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  }

  void defaultTextsAndStates() {
    TForm4* f = form_.get();
    // The defaults are a complete example: X, Y and K are the results for the latitude, longitude,
    // central meridian and scale shown beside them. Other tests count on that.
    QCOMPARE(Outputs(), QStringList({"35", "40", "37.0000", "51", "22", "49.0000", "34412.8519821852",
                                     "3948184.64318727", "0.999614592693803"}));
    QCOMPARE(Texts({f->Edit13, f->Edit7, f->Edit8, f->Edit9, f->Edit10, f->Edit11, f->Edit12, f->Edit5,
                    f->Edit6}),
             QStringList({"0.9996000000000", "00", "00", "00", "51", "00", "00", "6378137", "298.26"}));
    QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("WGS 84"));
    QCOMPARE(f->ComboBox1->count(), 11);
    // Read-only but enabled, so the text can still be selected and copied.
    for (QLineEdit* e : {f->Edit1, f->Edit7, f->Edit8, f->Edit9}) QVERIFY(e->isEnabled() && e->isReadOnly());
    // isHidden() is used because this window has never been shown: isVisible() would be false for
    // every control and prove nothing. The casts give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(f->Label33), static_cast<QWidget*>(f->Label34),
                       static_cast<QWidget*>(f->Edit5), static_cast<QWidget*>(f->Edit6)})
      QVERIFY(w->isHidden());
    QCOMPARE(f->BitBtn4->text(), QStringLiteral("TM :  ( Lat , Lon )  TO  ( X , Y )"));
    QCOMPARE(f->BitBtn5->text(), QStringLiteral("TM :  ( X , Y )  TO  ( Lat , Lon )"));
    QCOMPARE(f->BitBtn8->text(), QStringLiteral("&Retry"));
    QVERIFY(f->BitBtn4->isDefault());
    const QStringList captions = {
        f->Label19->text(), f->Label20->text(), f->Label18->text(), f->Label11->text(),
        f->Label6->text(),  f->Label7->text(),  f->Label21->text(), f->Label26->text(),
        f->Label22->text(), f->Label27->text(), f->Label23->text(), f->Label28->text(),
        f->Label29->text(), f->Label30->text(), f->Label8->text(),  f->Label9->text(),
        f->Label10->text(), f->Label33->text(), f->Label34->text()};
    QCOMPARE(captions, QStringList({"Lat  :", "Lon :", "Ellipsoid :", "K.0 (scale) : ", "Lat0  :",
                                    "Lon0 :", "X :", "( M )", "Y :", "( M )", "K (scale) : ", "o",
                                    "'", "\"", "o", "'", "\"", "a  : ", "flat  :"}));
  }

  // Each round notes the focused widget before it presses Tab, so 19 rounds record 19 stops, and
  // the last press must lead back to Ed1.
  void tabOrder() {
    TForm4* f = form_.get();
    QVERIFY(test::ShowActive(f));
    ChooseEllipsoid(QStringLiteral("Other Ellipsoid"));  // so the Other fields take part
    f->Ed1->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited;
    for (int i = 0; i < 19; ++i) {
      visited << QApplication::focusWidget();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The display of K takes the focus too, so that its text can be copied; Lat0, always
    // the equator, takes no Tab stop (the mouse still selects and copies it).
    const QList<QWidget*> expected = {
        f->Ed1,    f->Ed2,    f->Ed3,    f->Ed4,     f->Ed5,     f->Ed6,     f->ComboBox1,
        f->Edit5,  f->Edit6,  f->Edit13, f->Edit10,  f->Edit11,  f->Edit12,  f->BitBtn4,
        f->BitBtn8, f->Ed7,   f->Ed8,    f->BitBtn5, f->Edit1};
    QCOMPARE(visited, expected);
    for (QLineEdit* lat0 : {f->Edit7, f->Edit8, f->Edit9}) QCOMPARE(lat0->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(QApplication::focusWidget(), f->Ed1);
    // The walk passes through Ed6, which reads the longitude when it gains the focus; the default
    // longitude must not cause a message.
    QVERIFY(errors_->Messages().isEmpty());
  }

  void enterInTheFreshWindowRewritesTheDefaults() {
    TForm4* f = form_.get();
    const QStringList defaults = Outputs();
    QVERIFY(test::ShowActive(f));
    f->Edit13->setFocus(Qt::TabFocusReason);
    // With the results emptied first, the final comparison can succeed only if Enter really ran
    // the forward conversion through the default button.
    for (QLineEdit* e : {f->Ed7, f->Ed8, f->Edit1}) e->clear();
    QTest::keyClick(f->Edit13, Qt::Key_Return);
    QVERIFY(errors_->Messages().isEmpty());
    QCOMPARE(Outputs(), defaults);
  }

  void inverseGivesBackTheDefaultAngles() {
    TForm4* f = form_.get();
    // A marker that is no number: it must still be there afterwards, because the inverse
    // conversion neither reads nor writes K.
    f->Edit1->setText(QStringLiteral("K"));
    f->BitBtn5->click();
    QVERIFY(errors_->Messages().isEmpty());
    QCOMPARE(Texts({f->Ed1, f->Ed2, f->Ed4, f->Ed5}), QStringList({"35", "40", "51", "22"}));
    // The seconds come out of a calculation there and back, so they are compared within a
    // tolerance, while degrees and minutes must match as text.
    QVERIFY(std::abs(test::Number(f->Ed3) - 37) < 1e-6);
    QVERIFY(std::abs(test::Number(f->Ed6) - 49) < 1e-6);
    QCOMPARE(f->Edit1->text(), QStringLiteral("K"));
  }

  void freeCentralMeridianAndScaleWithoutFalseEasting() {
    TForm4* f = form_.get();
    const TEllipsoid ellipsoid = RequireEllipsoid("Bessel 1841");
    ChooseEllipsoid(QStringLiteral("Bessel 1841"));
    // Each part carries its own sign: -75 degrees and -30 minutes add up to -75.5, the value
    // passed to TmForward below.
    f->Edit10->setText(QStringLiteral("-75"));
    f->Edit11->setText(QStringLiteral("-30"));
    f->Edit12->setText(QStringLiteral("0"));
    f->Edit13->setText(QStringLiteral("0.9999"));
    f->Ed4->setText(QStringLiteral("-76"));
    f->Ed5->setText(QStringLiteral("0"));
    f->Ed6->setText(QStringLiteral("0"));
    f->BitBtn4->click();
    QVERIFY(errors_->Messages().isEmpty());
    // The latitude edits keep their defaults, 35 40 37, which make about 35.67694 degrees.
    const double lat = 35 + 40 / 60.0 + 37 / 3600.0;
    const TTmGrid grid = TmForward(ellipsoid, 0.9999, -75.5, 0, lat, -76);
    // The expected texts use FormatNumber on a direct call of TmForward, so the window must show
    // exactly those digits.
    QCOMPARE(Texts({f->Ed7, f->Ed8, f->Edit1}),
             QStringList({QString::fromStdString(FormatNumber(grid.X)),
                          QString::fromStdString(FormatNumber(grid.Y)),
                          QString::fromStdString(FormatNumber(grid.K))}));
    // The point at -76 lies half a degree west of the central meridian, and with no false easting
    // added X is negative.
    QVERIFY(grid.X < 0);
    // and back
    f->BitBtn5->click();
    QVERIFY(errors_->Messages().isEmpty());
    QCOMPARE(Texts({f->Ed1, f->Ed2, f->Ed4, f->Ed5}), QStringList({"35", "40", "-76", "0"}));
    QVERIFY(std::abs(test::Number(f->Ed3) - 37) < 1e-6);
    // A remainder of the seconds within 0.00011 of zero shows under the seconds rule.
    QVERIFY2(f->Ed6->text().endsWith(QStringLiteral("0.00010")), qPrintable(f->Ed6->text()));
  }

  void focusInTheLongitudeSecondsReadsTheLongitude() {
    TForm4* f = form_.get();
    QVERIFY(test::ShowActive(f));
    f->Ed6->setFocus(Qt::TabFocusReason);
    QVERIFY(errors_->Messages().isEmpty());
    f->Ed5->setFocus(Qt::TabFocusReason);
    // The text is spoilt after Ed5 has the focus, and the snapshot is taken after that, so it
    // contains the bad text.
    f->Ed5->setText(QStringLiteral("2 2"));
    const QStringList before = Outputs();
    // Tab moves to Ed6, whose focus handling reads the whole longitude and meets the bad minutes.
    // The error is reported once, the focus still arrives in Ed6 and no field is rewritten.
    QTest::keyClick(f->Ed5, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->Ed6);
    QCOMPARE(errors_->Messages(), QStringList({"'2 2' is not a valid floating point value."}));
    QCOMPARE(Outputs(), before);
    // The other angle edits read nothing when they gain the focus.
    errors_->Clear();
    // The bad minutes are still in Ed5, so the silence here shows that Ed1 does not read the
    // longitude.
    QTest::mouseClick(f->Ed1, Qt::LeftButton);
    QVERIFY(errors_->Messages().isEmpty());
  }

  // Each row spoils one field and leaves the rest at their defaults, so exactly one message is
  // expected. An empty field counts as an error and not as zero, and a scale of 0 is a valid
  // number that fails only when the inverse conversion divides by it.
  void errorsWriteNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("forward, k0") << "BitBtn4" << "Edit13" << "k" << "'k' is not a valid floating point value.";
    QTest::newRow("forward, Lon0") << "BitBtn4" << "Edit12" << "" << "'' is not a valid floating point value.";
    QTest::newRow("forward, latitude") << "BitBtn4" << "Ed1" << "N35" << "'N35' is not a valid floating point value.";
    QTest::newRow("inverse, Y") << "BitBtn5" << "Ed8" << "1.2.3" << "'1.2.3' is not a valid floating point value.";
    QTest::newRow("inverse, k0 of 0") << "BitBtn5" << "Edit13" << "0" << "Floating point division by zero.";
  }

  void errorsWriteNothing() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TForm4* f = form_.get();
    auto* edit = f->findChild<QLineEdit*>(field);
    edit->setText(text);
    // Taken after the bad text is set, because Ed1 and Ed8 are themselves among the outputs.
    QStringList before = Outputs();
    f->findChild<QPushButton*>(button)->click();
    QCOMPARE(errors_->Messages(), QStringList({message}));
    QCOMPARE(Outputs(), before);
  }

  // The forward results are all proportional to the scale factor, so 0 gives three zeros without
  // an error, whereas the inverse conversion stops with a division by zero.
  void forwardWithAScaleOfZeroGivesZeros() {
    TForm4* f = form_.get();
    f->Edit13->setText(QStringLiteral("0"));
    f->BitBtn4->click();
    QVERIFY(errors_->Messages().isEmpty());
    QCOMPARE(Texts({f->Ed7, f->Ed8, f->Edit1}), QStringList({"0", "0", "0"}));
  }

  // The reset clears the angles, X and Y. The K display, the scale factor and the central meridian
  // keep their texts.
  void resetKeepsTheScaleFactor() {
    TForm4* f = form_.get();
    f->Edit1->setText(QStringLiteral("1.0001"));
    f->BitBtn8->click();
    QCOMPARE(Outputs(), QStringList({"00", "00", "00", "00", "00", "00", "0", "0", "1.0001"}));
    QCOMPARE(Texts({f->Edit13, f->Edit10}), QStringList({"0.9996000000000", "51"}));
  }

  void otherEllipsoidControls() {
    TForm4* f = form_.get();
    QVERIFY(test::ShowActive(f));
    ChooseEllipsoid(QStringLiteral("Other Ellipsoid"));
    QVERIFY(f->Edit5->isVisible() && f->Edit6->isVisible() && f->Label33->isVisible() &&
            f->Label34->isVisible());
    f->BitBtn4->click();
    // The two fields start with 6378137 and 298.26, and converting with them gives the same
    // results as the WGS 84 default.
    QCOMPARE(Outputs().mid(6), QStringList({"34412.8519821852", "3948184.64318727", "0.999614592693803"}));
    ChooseEllipsoid(QStringLiteral("WGS 72"));
    QVERIFY(!f->Edit5->isVisible() && !f->Label34->isVisible());
    // The field is changed while another ellipsoid is chosen, so the zero has no effect until
    // Other Ellipsoid is selected again. That selection reports the division by zero, yet the
    // fields must appear so that the value can be corrected.
    f->Edit6->setText(QStringLiteral("0"));
    ChooseEllipsoid(QStringLiteral("Other Ellipsoid"));
    QCOMPARE(errors_->Messages(), QStringList({"Floating point division by zero."}));
    QVERIFY(f->Edit6->isVisible());
  }

  void closingHidesAndKeepsTheTexts() {
    TForm4* f = form_.get();
    QVERIFY(test::ShowActive(f));
    f->Edit13->setText(QStringLiteral("1"));
    // The reset makes X "0", which differs from its default, so the last check can tell a kept
    // window from a newly built one.
    f->BitBtn8->click();
    QVERIFY(f->close());
    QVERIFY(!f->isVisible());
    // The same object is shown again, so closing must not have deleted it.
    ShowModeless(f);
    QCOMPARE(f->Edit13->text(), QStringLiteral("1"));
    QCOMPARE(f->Ed7->text(), QStringLiteral("0"));
  }
};

QTEST_MAIN(TmFormTest)
#include "TmFormTest.moc"
