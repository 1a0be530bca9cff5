// The UTM window: its controls, the zone update on focus, the forward and inverse
// conversions with what they leave behind on an error, and the reset.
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
#include "TransverseMercator.h"
#include "UtmForm.h"

using namespace gridwright;
using test::Texts;

// Drives a real TForm2 through its widgets and checks the texts it shows and the messages it
// raises. Each test gets a new form and a new error capture, so no text or message passes from one
// test to the next.
class UtmFormTest : public QObject {
  Q_OBJECT

 private:
  // errors_ is declared after form_ and is therefore destroyed before it, the same order that
  // cleanup() follows.
  std::unique_ptr<TForm2> form_;
  std::unique_ptr<test::TErrorCapture> errors_;

  // The texts that every conversion may write, in a fixed order.
  QStringList Outputs() const {
    TForm2* f = form_.get();
    // The positions matter, because the error rows below replace texts by index: 0 to 2 are the
    // latitude, 3 to 5 the longitude, 6 is X, 7 is Y, 8 is K, 9 the central meridian, 10 the
    // displayed zone and 11 the zone that the inverse reads.
    return Texts({f->Ed1, f->Ed2, f->Ed3, f->Ed4, f->Ed5, f->Ed6, f->Ed7, f->Ed8, f->Edit1, f->Edit2,
                  f->Edit3, f->Edit4});
  }

  // Selects by the exact entry text, including its inner spaces. An unknown text gives index -1,
  // and the comparison then records the failure; QCOMPARE returns only from this helper, so the
  // calling test still runs on.
  void ChooseEllipsoid(const QString& text) {
    form_->ComboBox1->setCurrentIndex(form_->ComboBox1->findText(text, Qt::MatchExactly));
    QCOMPARE(form_->ComboBox1->currentText(), text);
  }

 private slots:
  void initTestCase() { InitAppearance(); }
  void init() {
    form_ = std::make_unique<TForm2>();
    errors_ = std::make_unique<test::TErrorCapture>();
  }
  void cleanup() {
    errors_.reset();
    form_.reset();
  }

  void windowFrame() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Universal Transverse Mercator  Projection  ( Utm )"));
    QCOMPARE(form_->size(), test::InUnits(form_.get(), QSize(443, 212)));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QVERIFY(form_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  }

  void defaultTextsAndStates() {
    TForm2* f = form_.get();
    // The zone and the central meridian agree here: 39 * 6 - 183 = 51.
    QCOMPARE(Outputs(), QStringList({"35", "40", "37.0000", "51", "22", "49.0000", "534412.851982185",
                                     "3948184.64318727", "0.999614592693803", "51", "39", "39"}));
    QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("WGS 84"));
    QVERIFY(f->ComboBox1->isEditable());
    QCOMPARE(f->ComboBox1->count(), 11);
    QCOMPARE(f->ComboBox1->itemText(7), QStringLiteral("Airy     1849"));
    QCOMPARE(f->ComboBox1->itemText(10), QStringLiteral("Other Ellipsoid"));
    QCOMPARE(Texts({f->Edit5, f->Edit6}), QStringList({"6378137", "298.26"}));
    QVERIFY(f->Edit1->isReadOnly());
    QVERIFY(f->Edit3->isReadOnly());
    // The form has not been shown, so isVisible() would be false for every control. isHidden()
    // tells whether these four were hidden themselves.
    for (QWidget* w : {static_cast<QWidget*>(f->Label33), static_cast<QWidget*>(f->Label34),
                       static_cast<QWidget*>(f->Edit5), static_cast<QWidget*>(f->Edit6)})
      QVERIFY(w->isHidden());
    QCOMPARE(f->BitBtn4->text(), QStringLiteral("UTM :  ( Lat , Lon )  TO  ( X , Y )"));
    QCOMPARE(f->BitBtn5->text(), QStringLiteral(" ( X , Y )  TO  ( Lat , Lon )"));
    QCOMPARE(f->BitBtn8->text(), QStringLiteral("&Retry"));
    QVERIFY(!f->BitBtn8->icon().isNull());
    QVERIFY(f->BitBtn4->isDefault());
    const QStringList captions = {f->Label19->text(), f->Label20->text(), f->Label18->text(),
                                  f->Label2->text(),  f->Label3->text(),  f->Label21->text(),
                                  f->Label26->text(), f->Label22->text(), f->Label27->text(),
                                  f->Label5->text(),  f->Label23->text(), f->Label1->text(),
                                  f->Label4->text(),  f->Label28->text(), f->Label29->text(),
                                  f->Label30->text(), f->Label33->text(), f->Label34->text()};
    QCOMPARE(captions, QStringList({"Lat  :", "Lon :", "Ellipsoid :", "Lan 0 :",
                                    "Iran : 45 ,  51 , 57 , 63", "X :", "( M )", "Y :", "( M )",
                                    "Zone  :", "K (scale) : ", "Zone  :", "Iran : 38 , 39 , 40 , 41",
                                    "o", "'", "\"", "a  : ", "flat  :"}));
  }

  void tabOrder() {
    TForm2* f = form_.get();
    QVERIFY(test::ShowActive(f));
    f->Ed1->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited;
    // The focus is noted before each Tab, so sixteen rounds list sixteen stops, and the last Tab
    // has to wrap round to Ed1.
    for (int i = 0; i < 16; ++i) {
      visited << QApplication::focusWidget();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The displays K and zone take the focus (their text can be copied); the hidden
    // Other fields take none.
    const QList<QWidget*> expected = {f->Ed1,   f->Ed2,    f->Ed3,     f->Ed4, f->Ed5,
                                      f->Ed6,   f->ComboBox1, f->Edit2, f->BitBtn4, f->BitBtn8,
                                      f->Ed7,   f->Ed8,    f->Edit4,   f->BitBtn5, f->Edit1,
                                      f->Edit3};
    QCOMPARE(visited, expected);
    QCOMPARE(QApplication::focusWidget(), f->Ed1);
    // The walk passes through the angle edits, where gaining the focus runs the zone update; with
    // the default texts that must raise nothing.
    QVERIFY(errors_->Messages().isEmpty());
  }

  void enterInTheFreshWindowRewritesTheDefaults_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("in Ed3") << "Ed3";
    QTest::newRow("in the combo") << "ComboBox1";
    QTest::newRow("in X") << "Ed7";
    QTest::newRow("in the zone") << "Edit4";
  }

  void enterInTheFreshWindowRewritesTheDefaults() {
    QFETCH(QString, focus);
    TForm2* f = form_.get();
    const QStringList defaults = Outputs();
    QVERIFY(test::ShowActive(f));
    auto* target = f->findChild<QWidget*>(focus);
    // The focus moves before the outputs are blanked. In the Ed3 row it runs the zone update,
    // which would otherwise fill the zone texts again before Enter is pressed.
    target->setFocus(Qt::MouseFocusReason);
    // Blank every output, so that the texts seen afterwards are written by the conversion.
    for (QLineEdit* e : {f->Ed7, f->Ed8, f->Edit1, f->Edit3}) e->clear();
    // In the row that types in Edit4 the zone keeps its text, so there only the four fields
    // cleared above show that the conversion wrote them.
    if (focus != QStringLiteral("Edit4")) f->Edit4->clear();
    // No button is clicked: Enter reaches the forward conversion because BitBtn4 is the default
    // button.
    QTest::keyClick(target, Qt::Key_Return);
    QVERIFY2(errors_->Messages().isEmpty(), qPrintable(errors_->Messages().join('\n')));
    QCOMPARE(Outputs(), defaults);
  }

  void inverseGivesBackTheDefaultAngles() {
    TForm2* f = form_.get();
    // A text the form would not produce itself, so any write to K by the inverse shows up.
    f->Edit1->setText(QStringLiteral("unchanged"));
    f->BitBtn5->click();
    QVERIFY(errors_->Messages().isEmpty());
    QCOMPARE(Texts({f->Ed1, f->Ed2, f->Ed4, f->Ed5}), QStringList({"35", "40", "51", "22"}));
    // The seconds are compared as numbers since their last digits may differ after the round trip.
    // A tolerance of 1e-6 second is about 0.03 mm on the ground, while degrees and minutes must
    // match as text.
    QVERIFY(std::abs(test::Number(f->Ed3) - 37) < 1e-6);
    QVERIFY(std::abs(test::Number(f->Ed6) - 49) < 1e-6);
    QCOMPARE(f->Edit1->text(), QStringLiteral("unchanged"));  // the inverse leaves K alone
    QCOMPARE(Texts({f->Edit2, f->Edit3, f->Edit4}), QStringList({"51", "39", "39"}));
  }

  // Most rows follow floor((lon + 180) / 6) + 1 for the zone and zone * 6 - 183 for its meridian:
  // 10 gives floor(31.67) + 1 = 32 and 9, and -75 gives floor(17.5) + 1 = 18 and -75. The
  // exception is 66, which the formula puts in zone 42; the form is expected to keep it in 41,
  // with meridian 63.
  void focusInAnAngleEditRunsTheZoneUpdate_data() {
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("meridian");
    QTest::newRow("10") << "10" << "32" << "9";
    QTest::newRow("45 (Iran)") << "45" << "38" << "45";
    QTest::newRow("66 (Iran, last)") << "66" << "41" << "63";
    QTest::newRow("41.99") << "41.99" << "37" << "39";
    QTest::newRow("-75") << "-75" << "18" << "-75";
    QTest::newRow("0") << "0" << "31" << "3";
  }

  void focusInAnAngleEditRunsTheZoneUpdate() {
    QFETCH(QString, degrees);
    QFETCH(QString, zone);
    QFETCH(QString, meridian);
    TForm2* f = form_.get();
    QVERIFY(test::ShowActive(f));
    // Minutes and seconds are zeroed so that the degrees alone decide the zone. With the default
    // 22' 49" left in, 41.99 would become about 42.37 and fall into zone 38 instead of 37.
    f->Ed5->setText(QStringLiteral("0"));
    f->Ed6->setText(QStringLiteral("0"));
    test::TypeInto(f->Ed4, degrees);
    // Tab moves the focus from Ed4 to Ed5, and it is Ed5 gaining the focus that runs the update
    // with the new degrees.
    QTest::keyClick(f->Ed4, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f->Ed5);
    QCOMPARE(Texts({f->Edit3, f->Edit4, f->Edit2}), QStringList({zone, zone, meridian}));
    QVERIFY(errors_->Messages().isEmpty());
  }

  void clickIntoTheLatitudeAlsoUpdatesTheZone() {
    TForm2* f = form_.get();
    QVERIFY(test::ShowActive(f));
    // Parks the focus outside the angle edits, so that the later click on Ed1 is a real change of
    // focus.
    f->Ed7->setFocus(Qt::TabFocusReason);
    f->Ed4->setText(QStringLiteral("10"));  // typed without leaving the longitude yet
    // Setting the text alone must not run the update; the old meridian is still there.
    QCOMPARE(f->Edit2->text(), QStringLiteral("51"));
    QTest::mouseClick(f->Ed1, Qt::LeftButton);
    // The default minutes and seconds still count: 10° 22' 49" is about 10.38, which lies in zone
    // 32 with meridian 9.
    QCOMPARE(Texts({f->Edit3, f->Edit4, f->Edit2}), QStringList({"32", "32", "9"}));
  }

  void editedLongitudeWithoutFocusChangeKeepsTheCentralMeridian() {
    // Pressing Enter right after typing uses Edit2 as it was.
    TForm2* f = form_.get();
    QVERIFY(test::ShowActive(f));
    test::TypeInto(f->Ed4, QStringLiteral("52"));
    // Enter leaves the focus in Ed4, so no angle edit gains it between the typing and the
    // conversion.
    QTest::keyClick(f->Ed4, Qt::Key_Return);
    QCOMPARE(Texts({f->Edit2, f->Edit3, f->Edit4}), QStringList({"51", "39", "39"}));
    const TEllipsoid wgs84 = RequireEllipsoid("WGS 84");
    // The longitude comes to about 52.3803 degrees, some 1.38 degrees east of the meridian 51
    // passed below.
    const double lat = 35 + 40 / 60.0 + 37 / 3600.0, lon = 52 + 22 / 60.0 + 49 / 3600.0;
    // The expected text comes from the same projection and formatting functions, so this checks
    // which inputs the form passes on (scale 0.9996, meridian 51, false easting 500000), not the
    // projection itself.
    QCOMPARE(f->Ed7->text().toStdString(),
             FormatNumber(TmForward(wgs84, 0.9996, 51, 500000, lat, lon).X));
  }

  void zoneUpdateWithABadLongitudeShowsTheMessageAndWritesNothing() {
    TForm2* f = form_.get();
    QVERIFY(test::ShowActive(f));
    test::TypeInto(f->Ed4, QString());  // Ed4 gains the focus while it still holds 51
    QVERIFY(errors_->Messages().isEmpty());
    // A marker: 7 is not the meridian of any zone, so an update that wrote before it had read the
    // longitude would replace it.
    f->Edit2->setText(QStringLiteral("7"));
    // Ed5 gaining the focus starts the update, which fails on the empty Ed4. The list below also
    // fixes that the message comes once.
    QTest::mouseClick(f->Ed5, Qt::LeftButton);
    QCOMPARE(errors_->Messages(), QStringList({"'' is not a valid floating point value."}));
    QCOMPARE(Texts({f->Edit2, f->Edit3, f->Edit4}), QStringList({"7", "39", "39"}));
  }

  // Runs the forward conversion once on each side of Greenwich. With meridian -75 the expected X
  // has no false easting; with meridian 0 it has 500000.
  void westOfGreenwichThereIsNoFalseEasting() {
    TForm2* f = form_.get();
    const TEllipsoid wgs84 = RequireEllipsoid("WGS 84");
    const double lat = 35 + 40 / 60.0 + 37 / 3600.0;
    for (QLineEdit* e : {f->Ed4, f->Ed5, f->Ed6}) e->setText(QStringLiteral("0"));
    f->Ed4->setText(QStringLiteral("-76"));
    // The meridian is set by hand because setText() moves no focus and so runs no zone update.
    f->Edit2->setText(QStringLiteral("-75"));
    f->BitBtn4->click();
    // Zone 18 belongs to the meridian -75: floor((-75 + 180) / 6) + 1 = 18. The conversion
    // replaces the default 39 in both zone fields.
    QCOMPARE(Texts({f->Edit3, f->Edit4}), QStringList({"18", "18"}));
    const TTmGrid west = TmForward(wgs84, 0.9996, -75, 0, lat, -76);
    QCOMPARE(f->Ed7->text().toStdString(), FormatNumber(west.X));
    // One degree west at this latitude is about 90.5 km, so X is near -90500. With a false easting
    // of 500000 it would be near 409500 and fail here.
    QVERIFY(west.X < 0 && west.X > -100000);
    QCOMPARE(f->Ed8->text().toStdString(), FormatNumber(west.Y));
    QCOMPARE(f->Edit1->text().toStdString(), FormatNumber(west.K));

    f->Ed4->setText(QStringLiteral("1"));
    // Meridian 0 is the edge case: it counts as east and gets the false easting. It is not a
    // zone's own meridian (zone 31 has 3), yet the conversion must use it as typed.
    f->Edit2->setText(QStringLiteral("0"));
    f->BitBtn4->click();
    QCOMPARE(Texts({f->Edit3, f->Edit4}), QStringList({"31", "31"}));
    const TTmGrid east = TmForward(wgs84, 0.9996, 0, 500000, lat, 1);
    QCOMPARE(f->Ed7->text().toStdString(), FormatNumber(east.X));
    QVERIFY(east.X > 500000);
    QVERIFY(errors_->Messages().isEmpty());
  }

  void inverseInAWesternZone() {
    TForm2* f = form_.get();
    // The inverse starts from the zone alone: 18 * 6 - 183 = -75, which it must write to Edit2
    // along with the displayed zone.
    f->Edit4->setText(QStringLiteral("18"));
    f->Ed7->setText(QStringLiteral("-90000"));
    f->Ed8->setText(QStringLiteral("4000000"));
    f->BitBtn5->click();
    QVERIFY(errors_->Messages().isEmpty());
    QCOMPARE(Texts({f->Edit2, f->Edit3}), QStringList({"-75", "18"}));
    // The false easting passed is 0, matching the forward conversion, so X = -90000 is read
    // directly as the distance from the meridian.
    const TGeodetic point = TmInverse(RequireEllipsoid("WGS 84"), 0.9996, -75, 0, -90000, 4000000);
    const TDmsTexts lat = FormatDms(point.Lat, true);
    const TDmsTexts lon = FormatDms(point.Lon, true);
    QCOMPARE(Texts({f->Ed1, f->Ed2, f->Ed3, f->Ed4, f->Ed5, f->Ed6}),
             QStringList({QString::fromStdString(lat.Deg), QString::fromStdString(lat.Min),
                          QString::fromStdString(lat.Sec), QString::fromStdString(lon.Deg),
                          QString::fromStdString(lon.Min), QString::fromStdString(lon.Sec)}));
    // Guards against a lost sign: a negative X has to land west of the central meridian.
    QVERIFY(point.Lon < -75);
  }

  // Each row names a button, a field, the bad text for it, the one message expected and the full
  // list of outputs afterwards. That list shows how far the conversion got before it stopped.
  void badNumbersStopAtTheFailingStep_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("after");
    const QStringList untouched = {"35", "40", "37.0000", "51", "22", "49.0000", "534412.851982185",
                                   "3948184.64318727", "0.999614592693803", "51", "39", "39"};
    // Copies the default texts and replaces one entry, so the bad text itself is expected to stay
    // in its field.
    auto with = [&](int index, const QString& text) {
      QStringList texts = untouched;
      texts[index] = text;
      return texts;
    };
    // The forward conversion reads all its inputs before it writes.
    QTest::newRow("forward, seconds") << "BitBtn4" << "Ed3" << "37,5"
                                      << "'37,5' is not a valid floating point value."
                                      << with(2, "37,5");
    QTest::newRow("forward, central meridian") << "BitBtn4" << "Edit2" << "5l"
                                               << "'5l' is not a valid floating point value."
                                               << with(9, "5l");
    // Edit5 is not among the outputs, so its bad text does not appear in the expected list.
    QTest::newRow("forward, Other a")
        << "BitBtn4" << "Edit5" << "6378 137" << "'6378 137' is not a valid floating point value."
        << untouched;
    // The inverse writes the zone and central meridian before it reads X and Y.
    QStringList inverse = untouched;
    // Zone 40 has the meridian 40 * 6 - 183 = 57. It differs from the default zone 39, otherwise
    // the writes made before the failure could not be told from the old texts.
    inverse[9] = "57";
    inverse[10] = "40";
    inverse[11] = "40";
    QStringList badY = inverse;
    badY[7] = "";
    QTest::newRow("inverse, Y") << "BitBtn5" << "Ed8" << "" << "'' is not a valid floating point value."
                                << badY;
    QStringList badX = inverse;
    badX[6] = "x";
    QTest::newRow("inverse, X") << "BitBtn5" << "Ed7" << "x" << "'x' is not a valid floating point value."
                                << badX;
    // A northing past the pole: the series give no place, as a northing too far for the
    // footpoint gives none.
    QStringList pastThePole = inverse;
    // From the equator to the pole is about 10002 km, or about 9998 km after the scale 0.9996, so
    // 12000 km lies well beyond it.
    pastThePole[7] = "12000000";
    QTest::newRow("inverse, past the pole") << "BitBtn5" << "Ed8" << "12000000"
                                            << "Northing is out of range of the projection." << pastThePole;
    // Here the zone itself cannot be read, so nothing has been written yet and the meridian and
    // displayed zone keep their defaults.
    QTest::newRow("inverse, zone") << "BitBtn5" << "Edit4" << "z"
                                   << "'z' is not a valid floating point value." << with(11, "z");
  }

  void badNumbersStopAtTheFailingStep() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QStringList, after);
    TForm2* f = form_.get();
    // Gives the inverse a good zone other than the default for the rows in which X or Y is bad.
    if (button == QStringLiteral("BitBtn5") && field != QStringLiteral("Edit4"))
      f->Edit4->setText(QStringLiteral("40"));
    // The entry is chosen before the bad text goes in, because choosing it reads both numbers at
    // once and would raise a message of its own.
    if (field == QStringLiteral("Edit5")) ChooseEllipsoid(QStringLiteral("Other Ellipsoid"));
    f->findChild<QLineEdit*>(field)->setText(text);
    // The window is not shown in this test, so no focus change runs the zone update and the button
    // is the only source of messages and writes.
    f->findChild<QPushButton*>(button)->click();
    QCOMPARE(errors_->Messages(), QStringList({message}));
    if (button == QStringLiteral("BitBtn5") && field != QStringLiteral("Edit4")) {
      // the zone typed for the inverse
      QCOMPARE(f->Edit4->text(), QStringLiteral("40"));
    }
    QCOMPARE(Outputs(), after);
  }

  void floatingPointFailureLeavesTheNewZoneAndTheOldResults() {
    TForm2* f = form_.get();
    ChooseEllipsoid(QStringLiteral("Other Ellipsoid"));
    // Set after the entry is chosen. The text is a valid number, so reading it succeeds and the
    // failure comes later, in the arithmetic.
    f->Edit6->setText(QStringLiteral("1"));  // flattening 1: e^2 = 1
    f->Edit2->setText(QStringLiteral("45"));
    f->BitBtn4->click();
    QCOMPARE(errors_->Messages().size(), 1);
    // Which floating point error comes first is left open; only that there is exactly one message,
    // of this kind, is fixed.
    QVERIFY2(errors_->Messages()[0].startsWith(QStringLiteral("Floating point")) ||
                 errors_->Messages()[0] == QStringLiteral("Invalid floating point operation."),
             qPrintable(errors_->Messages()[0]));
    // The zone follows the central meridian typed above, not the longitude: 45 gives floor(225 /
    // 6) + 1 = 38, while the default longitude of about 51.38 would give 39. It is written before
    // the failing calculation.
    QCOMPARE(Texts({f->Edit3, f->Edit4}), QStringList({"38", "38"}));
    QCOMPARE(Texts({f->Ed7, f->Ed8, f->Edit1}),
             QStringList({"534412.851982185", "3948184.64318727", "0.999614592693803"}));
  }

  void resetThenForwardConvertsTheOrigin() {
    TForm2* f = form_.get();
    f->BitBtn8->click();
    // The reset clears the angles and X and Y but leaves the central meridian at 51 and both zones
    // at 39.
    QCOMPARE(Outputs(), QStringList({"00", "00", "00", "00", "00", "00", "0", "0", "0.9996", "51", "39", "39"}));
    QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("WGS 84"));
    f->BitBtn4->click();
    QVERIFY(errors_->Messages().isEmpty());
    // Longitude 0 lies 51 degrees west of the meridian that the reset leaves, so X is 500000 -
    // 6614889.66 = -6114889.66. On the equator Y is exactly 0.
    QVERIFY(std::abs(test::Number(f->Ed7) - -6114889.66) < 0.01);
    QCOMPARE(f->Ed8->text(), QStringLiteral("0"));
  }

  void otherEllipsoidControls() {
    TForm2* f = form_.get();
    // The checks below use isVisible(), which is true only for controls in a window that is shown.
    QVERIFY(test::ShowActive(f));
    ChooseEllipsoid(QStringLiteral("Other Ellipsoid"));
    QVERIFY(f->Edit5->isVisible() && f->Edit6->isVisible() && f->Label33->isVisible() &&
            f->Label34->isVisible());
    // The defaults of the Other fields are WGS 84 itself.
    f->BitBtn4->click();
    QCOMPARE(Texts({f->Ed7, f->Ed8, f->Edit1}),
             QStringList({"534412.851982185", "3948184.64318727", "0.999614592693803"}));
    // Text that names no entry leaves the controls as they are; a named entry hides them.
    f->ComboBox1->setEditText(QStringLiteral("wgs 84"));
    QVERIFY(f->Edit5->isVisible());
    ChooseEllipsoid(QStringLiteral("Clarke 1866"));
    QVERIFY(!f->Edit5->isVisible() && !f->Edit6->isVisible() && !f->Label33->isVisible() &&
            !f->Label34->isVisible());
    // The start of an entry's name does not select it either, so the fields stay hidden.
    f->ComboBox1->setEditText(QStringLiteral("Other"));
    QVERIFY(!f->Edit5->isVisible());
    QVERIFY(errors_->Messages().isEmpty());

    // Choosing Other reads the two numbers at once.
    f->Edit6->setText(QStringLiteral("flat"));
    ChooseEllipsoid(QStringLiteral("Other Ellipsoid"));
    QCOMPARE(errors_->Messages(), QStringList({"'flat' is not a valid floating point value."}));
    // The fields appear in spite of the error, so the bad number can be seen and corrected.
    QVERIFY(f->Edit6->isVisible());
  }

  void aComboTextThatNamesNoEllipsoidIsRefused() {
    TForm2* f = form_.get();
    const QStringList before = Outputs();
    // One space where the list entry has several, so the text matches no entry exactly.
    f->ComboBox1->setEditText(QStringLiteral("Airy 1849"));
    // Editing the combo alone raises nothing. The text is checked at each conversion, hence one
    // message per button below.
    QVERIFY(errors_->Messages().isEmpty());
    f->BitBtn4->click();
    f->BitBtn5->click();
    QCOMPARE(errors_->Messages(), QStringList({"'Airy 1849' is not a valid ellipsoid.",
                                               "'Airy 1849' is not a valid ellipsoid."}));
    QCOMPARE(Outputs(), before);
  }

  void closingHidesAndKeepsTheTexts() {
    TForm2* f = form_.get();
    QVERIFY(test::ShowActive(f));
    f->Ed7->setText(QStringLiteral("1"));
    ChooseEllipsoid(QStringLiteral("Other Ellipsoid"));
    // close() must hide the form and not destroy it, since the same pointer is shown again and
    // read below.
    QVERIFY(f->close());
    QVERIFY(!f->isVisible());
    ShowModeless(f);
    QVERIFY(f->isVisible());
    QCOMPARE(f->Ed7->text(), QStringLiteral("1"));
    QCOMPARE(f->ComboBox1->currentText(), QStringLiteral("Other Ellipsoid"));
    // The Other fields must come back with the window, in step with the entry that is still
    // selected.
    QVERIFY(f->Edit5->isVisible());
  }
};

// Supplies main() with the application object that widgets need. The moc file is included next
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(UtmFormTest)
#include "UtmFormTest.moc"
