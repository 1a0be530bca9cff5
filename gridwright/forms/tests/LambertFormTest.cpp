// The Lambert window: its controls, the forward and inverse conversions of the cone,
// the Retry button, errors that change no output, and the Other Ellipsoid fields that
// stay once shown.
#include <QComboBox>
#include <QGroupBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <memory>

#include "Appearance.h"
#include "Ellipsoid.h"
#include "Lambert.h"
#include "LambertForm.h"
#include "Numbers.h"
#include "TestSupport.h"

using namespace gridwright;
using test::Texts;

// Builds a fresh window for each test row, works it through its edits, buttons and ellipsoid list,
// and compares the resulting texts with fixed strings or with direct calls to the projection
// functions. Errors do not stop a run: a capture object collects their messages, and the tests
// compare or check for emptiness that list. Control tests check the untouched window, and several
// conversion tests lean on the same default texts, so a changed default has to be changed in both
// places. Error tests take a snapshot of the eight output edits before the click and require it
// unchanged afterwards.
class LambertFormTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm3> form_;
  std::unique_ptr<test::TErrorCapture> errors_;

  // The edits that a conversion or Retry may write: latitude and longitude as degrees, minutes and
  // seconds, then X and Y. They are inputs too, depending on the direction, so a snapshot must be
  // taken after a test has typed its own values.
  QStringList Outputs() const {
    TForm3* f = form_.get();
    return Texts({f->E1, f->E2, f->E3, f->E4, f->E5, f->E6, f->XL1, f->YL1});
  }

  // A name missing from the list gives index -1, which the QCOMPARE then catches. A failing
  // QCOMPARE returns from this helper only; the calling test is marked as failed but runs on.
  void ChooseEllipsoid(const QString& text) {
    form_->ComboBox1->setCurrentIndex(form_->ComboBox1->findText(text, Qt::MatchExactly));
    QCOMPARE(form_->ComboBox1->currentText(), text);
  }

  // True only if all four controls are visible. isVisible also needs the window itself to be
  // shown, so tests that expect true call ShowActive first.
  bool OtherVisible() const {
    TForm3* f = form_.get();
    return f->Label33->isVisible() && f->Label34->isVisible() && f->Edit5->isVisible() &&
           f->Edit6->isVisible();
  }

 private slots:
  void initTestCase() { InitAppearance(); }
  void init() {
    // The two members are rebuilt for every test function and every data row, so no typed text or
    // message carries over. cleanup releases them in the reverse order.
    form_ = std::make_unique<TForm3>();
    errors_ = std::make_unique<test::TErrorCapture>();
  }
  void cleanup() {
    errors_.reset();
    form_.reset();
  }

  void windowFrame() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Lambert  Projection"));
    QCOMPARE(form_->size(), test::InUnits(form_.get(), QSize(461, 302)));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    // The position is compared in plain pixels, while the size above is scaled to the font's
    // units.
    QCOMPARE(form_->pos(), QPoint(269, 64));
    QVERIFY(form_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    // Positions are design pixels relative to the parent named in the row, not to the window. The
    // labels give 0, 0 as their size, so only their position is compared.
    QTest::addColumn<QRect>("geometry");  // width and height 0: not checked
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, const char* parent, QRect geometry, const QString& text) {
      QTest::newRow(name) << name << parent << geometry << text;
    };
    row("Gb1", "Form3", QRect(8, 8, 209, 289), "LAMBERT");
    row("Label1", "Gb1", QRect(8, 32, 0, 0), "Lat :");
    row("Label2", "Gb1", QRect(8, 56, 0, 0), "Lon :");
    row("E1", "Gb1", QRect(40, 32, 41, 21), "35");
    row("E2", "Gb1", QRect(88, 32, 33, 21), "40");
    row("E3", "Gb1", QRect(128, 32, 49, 21), "37.0000");
    row("E4", "Gb1", QRect(40, 56, 41, 21), "51");
    row("E5", "Gb1", QRect(88, 56, 33, 21), "22");
    row("E6", "Gb1", QRect(128, 56, 49, 21), "49.0000");
    row("BitBtn1", "Gb1", QRect(8, 82, 177, 25), "( Lat , Lon )  TO  ( X , Y )");
    row("Label6", "Gb1", QRect(16, 112, 0, 0), "X :");
    row("Label7", "Gb1", QRect(16, 136, 0, 0), "Y :");
    // This X and the Y below are the forward result for the default point and cone. The point's
    // longitude, 51 22 49 or about 51.3803 degrees, lies west of Lon 0 = 54, hence the negative X.
    row("XL1", "Gb1", QRect(40, 112, 129, 22), "-237072.200769969");
    row("YL1", "Gb1", QRect(40, 136, 129, 22), "1299725.29346395");
    row("Label24", "Gb1", QRect(184, 112, 0, 0), "( M )");
    row("Label25", "Gb1", QRect(184, 136, 0, 0), "( M )");
    row("BitBtn2", "Gb1", QRect(8, 162, 177, 25), "( X , Y )  TO  ( Lat , Lon )");
    row("BitBtn3", "Gb1", QRect(72, 232, 65, 25), "&Retry");
    row("Gb2", "Form3", QRect(224, 8, 233, 289), "Lambert Parameters");
    row("GroupBox3", "Gb2", QRect(8, 16, 217, 89), " Origin ");
    row("Label8", "GroupBox3", QRect(8, 32, 0, 0), "Lat 0 :");
    row("E7", "GroupBox3", QRect(48, 32, 41, 21), "24");
    row("E8", "GroupBox3", QRect(96, 32, 33, 21), "00");
    row("E9", "GroupBox3", QRect(136, 32, 49, 21), "00");
    row("Label9", "GroupBox3", QRect(8, 56, 0, 0), "Lon 0 :");
    row("E10", "GroupBox3", QRect(48, 56, 41, 21), "54");
    row("E11", "GroupBox3", QRect(96, 56, 33, 21), "00");
    row("E12", "GroupBox3", QRect(136, 56, 49, 21), "00");
    row("GroupBox4", "Gb2", QRect(8, 112, 217, 89), "Parallel Circuite");
    row("Label10", "GroupBox4", QRect(8, 24, 0, 0), "Lat 1 :");
    row("E13", "GroupBox4", QRect(48, 24, 41, 21), "30");
    row("E14", "GroupBox4", QRect(96, 24, 33, 21), "00");
    row("E15", "GroupBox4", QRect(136, 24, 49, 21), "00");
    row("Label11", "GroupBox4", QRect(8, 56, 0, 0), "Lat 2 :");
    row("E16", "GroupBox4", QRect(48, 56, 41, 21), "36");
    row("E17", "GroupBox4", QRect(96, 56, 33, 21), "00");
    row("E18", "GroupBox4", QRect(136, 56, 49, 21), "00");
    row("Label18", "Gb2", QRect(16, 208, 0, 0), "Ellipsoid :");
    row("ComboBox1", "Gb2", QRect(96, 208, 129, 21), "WGS 84");
    row("Label33", "Gb2", QRect(64, 237, 0, 0), "a  : ");
    row("Edit5", "Gb2", QRect(96, 235, 73, 21), "6378137");
    row("Label34", "Gb2", QRect(53, 265, 0, 0), "flat  :");
    row("Edit6", "Gb2", QRect(96, 262, 73, 21), "298.26");
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // Placed in the window's units (design pixels scaled for its font).
    if (geometry.width() > 0)
      QCOMPARE(control->geometry(), test::InUnits(control, geometry));
    else
      QCOMPARE(control->pos(), test::InUnits(control, geometry.topLeft()));
    // Each control in the table matches one of these casts; a control of another class would leave
    // the text empty and fail on any row that expects one.
    QString actual;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) actual = edit->text();
    if (auto* label = qobject_cast<QLabel*>(control)) actual = label->text();
    if (auto* button = qobject_cast<QPushButton*>(control)) actual = button->text();
    if (auto* box = qobject_cast<QGroupBox*>(control)) actual = box->title();
    if (auto* combo = qobject_cast<QComboBox*>(control)) actual = combo->currentText();
    QCOMPARE(actual, text);
  }

  void controlStates() {
    TForm3* f = form_.get();
    QVERIFY(f->Label1->font().bold() && f->Label6->font().bold() && f->Label18->font().bold());
    // The desktop's fixed-pitch family.
    QCOMPARE(QFontInfo(f->XL1->font()).family(),
             QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
    QVERIFY(f->XL1->font().fixedPitch());
    QVERIFY(f->XL1->font().bold() && f->YL1->font().bold());
    QVERIFY(f->BitBtn1->isDefault());
    QVERIFY(!f->BitBtn1->icon().isNull() && !f->BitBtn2->icon().isNull() && !f->BitBtn3->icon().isNull());
    QVERIFY(qobject_cast<TGlyphRightButton*>(f->BitBtn2));
    QVERIFY(!OtherVisible());
    QVERIFY(f->ComboBox1->isEditable());
    QCOMPARE(f->ComboBox1->count(), 11);
  }

  void forwardWithTheDefaultsRewritesTheDefaultTexts() {
    TForm3* f = form_.get();
    QVERIFY(test::ShowActive(f));
    // Emptied first, so that the default texts can only come back through a conversion.
    f->XL1->clear();
    f->YL1->clear();
    f->E3->setFocus();
    // Return in an edit presses the default button, BitBtn1, so this also covers the keyboard
    // route to the forward conversion.
    QTest::keyClick(f->E3, Qt::Key_Return);
    QVERIFY(errors_->Messages().isEmpty());
    QCOMPARE(Texts({f->XL1, f->YL1}), QStringList({"-237072.200769969", "1299725.29346395"}));
  }

  void inverseWithTheDefaultsGivesBackThePoint() {
    TForm3* f = form_.get();
    f->BitBtn2->click();
    QVERIFY(errors_->Messages().isEmpty());
    QCOMPARE(Texts({f->E1, f->E2, f->E4, f->E5}), QStringList({"35", "40", "51", "22"}));
    // Only the seconds get a tolerance. The Y text is rounded at its eighth decimal, an error of
    // at most 5e-9 m or roughly 1.6e-10 seconds of latitude, well below 1e-9.
    QVERIFY2(std::abs(test::Number(f->E3) - 37) < 1e-9, qPrintable(f->E3->text()));
    QVERIFY2(std::abs(test::Number(f->E6) - 49) < 1e-9, qPrintable(f->E6->text()));
  }

  void retryClearsThePointAndTheForwardConvertsTheOrigin() {
    TForm3* f = form_.get();
    // A value other than the default 24 shows that Retry leaves the cone alone and that the next
    // conversion reads the edited origin.
    f->E7->setText(QStringLiteral("32"));
    f->BitBtn3->click();
    QCOMPARE(Outputs(), QStringList({"00", "00", "00", "00", "00", "00", "0", "0"}));
    QCOMPARE(Texts({f->E7, f->E10, f->E13, f->E16}), QStringList({"32", "54", "30", "36"}));
    f->BitBtn1->click();
    QVERIFY(errors_->Messages().isEmpty());
    // The arguments after the ellipsoid are Lat 0, Lon 0, Lat 1 and Lat 2 in degrees. The point
    // converted is latitude 0, longitude 0, as Retry left it, not the origin of the cone.
    const TLambertParams cone = MakeLambertParams(RequireEllipsoid("WGS 84"), 32, 54, 30, 36);
    const TLambertGrid grid = LambertForward(cone, 0, 0);
    QCOMPARE(Texts({f->XL1, f->YL1}), QStringList({QString::fromStdString(FormatNumber(grid.X)),
                                                   QString::fromStdString(FormatNumber(grid.Y))}));
  }

  void typingInTheConeRecomputesNothingUntilAButton() {
    TForm3* f = form_.get();
    QVERIFY(test::ShowActive(f));
    test::TypeInto(f->E10, QStringLiteral("51"));
    QTest::keyClick(f->E10, Qt::Key_Tab);
    QCOMPARE(Texts({f->XL1, f->YL1}), QStringList({"-237072.200769969", "1299725.29346395"}));
    f->BitBtn1->click();
    // The default point in decimal degrees, about 35.6769 and 51.3803. With Lon 0 now 51 it lies
    // east of the central meridian, so X turns positive. The formatted texts must match exactly,
    // so even a last-digit difference in this arithmetic could fail the test.
    const double lat = 35 + 40 / 60.0 + 37 / 3600.0, lon = 51 + 22 / 60.0 + 49 / 3600.0;
    const TLambertParams cone = MakeLambertParams(RequireEllipsoid("WGS 84"), 24, 51, 30, 36);
    const TLambertGrid grid = LambertForward(cone, lat, lon);
    QCOMPARE(f->XL1->text().toStdString(), FormatNumber(grid.X));
    QCOMPARE(f->YL1->text().toStdString(), FormatNumber(grid.Y));
  }

  void errorsChangeNoOutput_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // Lat 1 is 30 by default, so Lat 2 = 30 makes the parallels equal, and the usual two-parallel
    // formula for the cone constant becomes 0/0.
    QTest::newRow("equal parallels, forward") << "BitBtn1" << "E16" << "30"
                                              << "Invalid floating point operation.";
    QTest::newRow("equal parallels, inverse") << "BitBtn2" << "E16" << "30"
                                              << "Invalid floating point operation.";
    QTest::newRow("bad origin") << "BitBtn1" << "E9" << "0'" << "'0'' is not a valid floating point value.";
    QTest::newRow("bad latitude, read last") << "BitBtn1" << "E6" << "x" << "'x' is not a valid floating point value.";
    // YL1 is both the bad input and one of the outputs; it must stay empty after the error.
    QTest::newRow("bad Y") << "BitBtn2" << "YL1" << "" << "'' is not a valid floating point value.";
  }

  void errorsChangeNoOutput() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TForm3* f = form_.get();
    f->findChild<QLineEdit*>(field)->setText(text);
    // Taken after the bad text is entered, since the field may itself be an output (E6, YL1).
    const QStringList before = Outputs();
    f->findChild<QPushButton*>(button)->click();
    // Exactly one message: the conversion reports the first error and goes no further.
    QCOMPARE(errors_->Messages(), QStringList({message}));
    QCOMPARE(Outputs(), before);
  }

  void theSouthPoleOfTheNorthernConeIsAnOverflow() {
    TForm3* f = form_.get();
    // Minutes and seconds are zeroed as well, so that the latitude is exactly -90. On a cone with
    // parallels 30 and 36 the radius grows without bound towards that pole, so no finite X and Y
    // exist.
    f->E1->setText(QStringLiteral("-90"));
    f->E2->setText(QStringLiteral("0"));
    f->E3->setText(QStringLiteral("0"));
    const QStringList before = Outputs();
    f->BitBtn1->click();
    QCOMPARE(errors_->Messages(), QStringList({QStringLiteral("Floating point overflow.")}));
    QCOMPARE(Outputs(), before);
  }

  void otherEllipsoidControlsStayOnceShown() {
    TForm3* f = form_.get();
    QVERIFY(test::ShowActive(f));
    ChooseEllipsoid(QStringLiteral("Hayford"));
    QVERIFY(!OtherVisible());
    ChooseEllipsoid(QStringLiteral("Other Ellipsoid"));
    QVERIFY(OtherVisible());
    // The Other fields hold WGS 84 itself.
    f->BitBtn1->click();
    QCOMPARE(Texts({f->XL1, f->YL1}), QStringList({"-237072.200769969", "1299725.29346395"}));
    ChooseEllipsoid(QStringLiteral("WGS 84"));
    QVERIFY(OtherVisible());
    // A named entry is used even while the Other fields show other numbers.
    f->Edit5->setText(QStringLiteral("6400000"));
    // Without this the old X would pass even if the click wrote nothing. With 6400000 as the
    // semi-major axis the result would differ from the expected texts.
    f->XL1->clear();
    f->BitBtn1->click();
    QCOMPARE(Texts({f->XL1, f->YL1}), QStringList({"-237072.200769969", "1299725.29346395"}));
    QVERIFY(errors_->Messages().isEmpty());
  }

  void aBadOtherFieldIsReportedAndTheFieldsShow() {
    TForm3* f = form_.get();
    QVERIFY(test::ShowActive(f));
    f->Edit5->setText(QStringLiteral("a"));
    // Typing the name, rather than picking it, is enough to make the window read the Other fields,
    // so the error arrives before any button is pressed.
    f->ComboBox1->setEditText(QStringLiteral("Other Ellipsoid"));
    QCOMPARE(errors_->Messages(), QStringList({"'a' is not a valid floating point value."}));
    QVERIFY(OtherVisible());
    // Drops the message from the typing, so the next comparison counts only what the click
    // reports.
    errors_->Clear();
    const QStringList before = Outputs();
    f->BitBtn2->click();
    QCOMPARE(errors_->Messages(), QStringList({"'a' is not a valid floating point value."}));
    QCOMPARE(Outputs(), before);
  }

  void closingHidesAndKeepsTheTexts() {
    TForm3* f = form_.get();
    QVERIFY(test::ShowActive(f));
    // Retry and the edit to Lat 1 give texts that differ from the defaults; a window rebuilt or
    // reset on reopening would show 35, 40 and 30 again.
    f->BitBtn3->click();
    f->E13->setText(QStringLiteral("29"));
    QVERIFY(f->close());
    QVERIFY(!f->isVisible());
    ShowModeless(f);
    QCOMPARE(Outputs(), QStringList({"00", "00", "00", "00", "00", "00", "0", "0"}));
    QCOMPARE(f->E13->text(), QStringLiteral("29"));
  }
};

// Supplies main with a QApplication, which the widgets need, and runs the private slots; the moc
// include after it is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(LambertFormTest)
#include "LambertFormTest.moc"
