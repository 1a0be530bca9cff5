// The Azimuth window: its controls, the azimuth of the default points (the Qibla of
// Tehran), the short and tall window, the reverse row, the declination looked up in
// out.dat, and errors that change no result.
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Angles.h"
#include "Appearance.h"
#include "Azimuth.h"
#include "AzimuthForm.h"
#include "Ellipsoid.h"
#include "TestSupport.h"

using namespace gridwright;
using test::Texts;

namespace {

// One data row of a variation table: four fields of 16 columns.
QByteArray Row(const char* lat, const char* lon, const char* declination, const char* inclination) {
  // leftJustified pads a short field but does not cut a long one, so a field over 16 characters
  // would push the later columns to the right. With fields that fit, a row is 4 x 16 = 64 bytes
  // plus the line end.
  return QByteArray(lat).leftJustified(16, ' ') + QByteArray(lon).leftJustified(16, ' ') +
         QByteArray(declination).leftJustified(16, ' ') + QByteArray(inclination).leftJustified(16, ' ') +
         "\r\n";
}

// How a field of a row shows in the window: its first 15 columns.
QString Shown(const char* field) {
  // The padding comes before the cut, so a short field keeps trailing spaces: "   35 41 15" has 11
  // characters and shows with four spaces after it. The expected texts need those spaces because
  // the comparison is exact.
  return QString::fromLatin1(QByteArray(field).leftJustified(16, ' ').left(15));
}

// A 7' 30" grid around Tehran whose nodes all have different declinations; the node of
// the lower latitude and upper longitude around the default point i gets DECLINATION.
QByteArray VariationTable(const char* declination) {
  // Three heading lines come before the data, so the first row has index 3 after a split at the
  // newlines. magneticRefusesATableOutOfOrder counts on this.
  QByteArray table = "Magnetic variation\r\nEpoch 2005.0\r\n   Lat   Lon   Declination   Inclination\r\n";
  // Both lists rise in steps of 7' 30". Point i of the default texts, 35 40 37 and 51 22 49, falls
  // between index 1 and index 2 of each, so the four nodes around it lie inside the grid and not
  // on its edge.
  const char* const lats[] = {"   35 26 15", "   35 33 45", "   35 41 15", "   35 48 45"};
  const char* const lons[] = {"   51 11 15", "   51 18 45", "   51 26 15", "   51 33 45"};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // The digits name the node: i is the last digit of the whole minutes and j the tenth, so "3d
      // 42.1m" can come only from row 2, column 1. A lookup that takes a wrong neighbour shows up
      // in the text.
      QByteArray dec = QByteArray("      3d 4") + QByteArray::number(i) + "." + QByteArray::number(j) + "m";
      if (i == 1 && j == 2) dec = declination;
      // The inclination is coded the same way, with i in the tens and j in the units: row 2,
      // column 1 gives 20 + 20 + 1, which is "53d 41.5m".
      const QByteArray inc = QByteArray("  53d ") + QByteArray::number(20 + 10 * i + j) + ".5m";
      table += Row(lats[i], lons[j], dec.constData(), inc.constData());
    }
  }
  // The rows come out with the latitude rising in the outer loop and the longitude rising within
  // it. That is the order the form accepts; the test of a table out of order breaks it on purpose.
  return table;
}

// Makes a fresh temporary directory the current one for as long as it lives.
class TCurrentDirectory {
 public:
  // dir_ is declared before previous_, so the folder exists before the body makes it current, and
  // the old path is read before it is replaced.
  TCurrentDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
  // The body runs before the members are destroyed, so the process has left the folder by the time
  // QTemporaryDir removes it.
  ~TCurrentDirectory() { QDir::setCurrent(previous_); }
  bool Write(const QByteArray& contents) const {
    QFile file(dir_.filePath(QStringLiteral("out.dat")));
    // The file is opened without the Text flag, so the "\r\n" of the rows reaches the disk
    // unchanged on every platform. A short write counts as failure, not only a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
  }

 private:
  QTemporaryDir dir_;
  QString previous_;
};

// Expected texts for an angle the core computed. Tests compare them with the fields as strings, so
// the form must arrive at the same value down to the last printed digit of the seconds.
QStringList DmsTexts(double degrees) {
  const TDmsTexts texts = FormatDms(degrees, false);
  return {QString::fromStdString(texts.Deg), QString::fromStdString(texts.Min),
          QString::fromStdString(texts.Sec)};
}

}  // namespace

// Each test function, and each data row of one, works on its own TForm6 built by init(). The tests
// drive it through its public controls and read back texts, and messages are gathered by the error
// capture instead of being looked for on screen.
class AzimuthFormTest : public QObject {
  Q_OBJECT

 private:
  // Owned by the fixture and replaced for each test. The tests take a raw pointer from it, which
  // is valid until cleanup().
  std::unique_ptr<TForm6> form_;
  std::unique_ptr<test::TErrorCapture> errors_;

  // The results of "Azimuth" and of the lookup.
  QStringList Results() const {
    // The order is Aij, Aji, Aij from magnetic north, then the declination used by the azimuth and
    // the one under the table. The last six fields are editable, so a snapshot must be taken after
    // a test has typed into them.
    TForm6* f = form_.get();
    return Texts({f->d13, f->d14, f->d15, f->Edit7, f->Edit8, f->Edit9, f->Edit4, f->Edit10, f->Edit11,
                  f->Edit1, f->Edit2, f->Edit3, f->Ed1, f->Ed2, f->Ed3});
  }

  QStringList Table() const {
    // The order is the two latitudes, then four longitudes, four declinations and four
    // inclinations. Within each group of four the nodes of the upper latitude come first, and the
    // upper longitude comes before the lower. The expected list in the lookup test follows this
    // order.
    TForm6* f = form_.get();
    return Texts({f->pmax, f->pmin, f->pmalma, f->pmalmi, f->pmilma, f->pmilmi, f->pmalmad, f->pmalmid,
                  f->pmilmad, f->pmilmid, f->pmalmai, f->pmalmii, f->pmilmai, f->pmilmii});
  }

  // Both lists need six texts: degrees, minutes and seconds of the latitude, then of the
  // longitude. Nothing is computed here; the azimuth changes once a test clicks BitBtn1.
  void SetPoints(const QStringList& i, const QStringList& j) {
    TForm6* f = form_.get();
    QLineEdit* const edits[] = {f->d1, f->d2, f->d3, f->d4, f->d5, f->d6,
                                f->d7, f->d8, f->d9, f->d10, f->d11, f->d12};
    for (int k = 0; k < 6; ++k) {
      edits[k]->setText(i[k]);
      edits[k + 6]->setText(j[k]);
    }
  }

  // findText gives -1 for an unknown name, which leaves the box without a current text, so the
  // comparison fails. That failure returns from this helper only: the calling test is marked as
  // failed but runs on.
  void ChooseEllipsoid(const QString& text) {
    form_->ComboBox1->setCurrentIndex(form_->ComboBox1->findText(text, Qt::MatchExactly));
    QCOMPARE(form_->ComboBox1->currentText(), text);
  }

 private slots:
  void initTestCase() { InitAppearance(); }
  // Qt Test calls this before every test function and every data row, so texts, size and revealed
  // controls of one case do not reach the next.
  void init() {
    form_ = std::make_unique<TForm6>();
    errors_ = std::make_unique<test::TErrorCapture>();
  }
  // The capture goes first, the reverse of the order in init(), so the form is still alive when
  // the capture ends.
  void cleanup() {
    errors_.reset();
    form_.reset();
  }

  void windowFrame() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Azimuth"));
    // Sizes are design pixels scaled by InUnits for the window's font, while the position below is
    // compared as plain pixels.
    QCOMPARE(form_->size(), test::InUnits(form_.get(), QSize(483, TForm6::kShortClientHeight)));
    // Equal minimum and maximum sizes mean that the user cannot resize the window; its height
    // changes through the size buttons alone.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    QCOMPARE(form_->pos(), QPoint(269, 64));
    // Outer heights 347 (short) and 612 (tall) on a 29-pixel frame.
    QCOMPARE(TForm6::kShortClientHeight + 29, 347);
    // The client heights follow from these sums: 347 - 29 = 318 for the short window and 612 - 29
    // = 583 for the tall one.
    QCOMPARE(TForm6::kTallClientHeight + 29, 612);
    QVERIFY(form_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The short window shows the whole upper group box and nothing of the lower one.
    QVERIFY(form_->GB3->geometry().bottom() < form_->height());
    // In design pixels the lower box starts at 328, below the short height of 318, and ends at 328
    // + 249 = 577, within the tall height of 583.
    QVERIFY(form_->GroupBox1->geometry().top() >= form_->height());
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");  // width and height 0: not checked
    QTest::addColumn<QString>("text");
    // The name serves twice, as the tag of the data row and as the object name that controls()
    // searches for, so it must match the form's object name exactly.
    const auto row = [](const char* name, const char* parent, QRect geometry, const QString& text) {
      QTest::newRow(name) << name << parent << geometry << text;
    };
    row("GB3", "Form6", QRect(0, 0, 481, 313), "");
    row("Label6", "GB3", QRect(8, 48, 0, 0), "i :");
    row("Label10", "GB3", QRect(232, 48, 0, 0), "j  :");
    row("Label15", "GB3", QRect(24, 34, 0, 0), "Lat  :");
    row("Label17", "GB3", QRect(24, 58, 0, 0), "Lon :");
    row("Label16", "GB3", QRect(256, 34, 0, 0), "Lat  :");
    row("Label24", "GB3", QRect(256, 58, 0, 0), "Lon :");
    row("d1", "GB3", QRect(64, 32, 33, 21), "35");
    row("d2", "GB3", QRect(104, 32, 25, 21), "40");
    row("d3", "GB3", QRect(136, 32, 57, 21), "37.0000");
    row("d4", "GB3", QRect(64, 56, 33, 21), "51");
    row("d5", "GB3", QRect(104, 56, 25, 21), "22");
    row("d6", "GB3", QRect(136, 56, 57, 21), "49.0000");
    row("d7", "GB3", QRect(296, 32, 41, 21), "21");
    row("d8", "GB3", QRect(344, 32, 33, 21), "24");
    row("d9", "GB3", QRect(384, 32, 70, 21), "59.042525");
    row("d10", "GB3", QRect(296, 56, 41, 21), "39");
    row("d11", "GB3", QRect(344, 56, 33, 21), "50");
    row("d12", "GB3", QRect(384, 56, 70, 21), "01.347236");
    row("Label18", "GB3", QRect(9, 106, 0, 0), "Ellipsoid  :");
    row("ComboBox1", "GB3", QRect(72, 102, 121, 21), "WGS 84");
    row("Label33", "GB3", QRect(224, 106, 0, 0), "a  : ");
    // resultsFollowTheCoreOnAnyEllipsoid depends on this text: it types a new value into Edit6 but
    // not into Edit5, and expects 6378137 as the axis.
    row("Edit5", "GB3", QRect(256, 102, 73, 21), "6378137");
    row("Label34", "GB3", QRect(340, 106, 0, 0), "flat  :");
    row("Edit6", "GB3", QRect(381, 102, 73, 21), "298.26");
    row("Bevel4", "GB3", QRect(8, 133, 449, 9), "");
    row("Label21", "GB3", QRect(15, 169, 0, 0), QString::fromUtf8("Kiblah  (  قبله نسبت به شمال واقعي )"));
    row("Label14", "GB3", QRect(240, 168, 0, 0), "Aij  :");
    row("d13", "GB3", QRect(280, 163, 41, 21), "218");
    row("d14", "GB3", QRect(328, 163, 41, 21), "30");
    row("d15", "GB3", QRect(376, 163, 73, 21), "39.7367460508576");
    row("BitBtn5", "GB3", QRect(128, 192, 97, 33), " Magnetic");
    row("Label19", "GB3", QRect(239, 192, 0, 0), "e   :");
    row("Label23", "GB3", QRect(249, 200, 0, 0), "ij ");
    row("Edit1", "GB3", QRect(280, 190, 41, 21), "3");
    row("Edit2", "GB3", QRect(328, 190, 41, 21), "42");
    row("Edit3", "GB3", QRect(376, 190, 73, 21), "0.000000");
    row("Label20", "GB3", QRect(15, 235, 0, 0), QString::fromUtf8("Kiblah  (  قبله نسبت به شمال مغناطيسي )"));
    row("Label36", "GB3", QRect(240, 235, 0, 0), "Aij  :");
    row("Label66", "GB3", QRect(258, 230, 0, 0), "G");
    row("Edit4", "GB3", QRect(280, 232, 41, 21), "214");
    row("Edit10", "GB3", QRect(328, 232, 41, 21), "48");
    // This is d15 carried through the subtraction of 3 42 0, which leaves the seconds alone: 218
    // 30 - 3 42 = 214 48. The last digits differ from those of d15 by about 4e-11 seconds, from
    // rounding in floating point.
    row("Edit11", "GB3", QRect(376, 232, 73, 21), "39.7367460508985");
    row("BitBtn1", "GB3", QRect(61, 260, 108, 45), "Azimuth");
    row("BitBtn3", "GB3", QRect(8, 264, 49, 41), "");
    row("Label22", "GB3", QRect(240, 272, 0, 0), "Aji  :");
    row("Edit7", "GB3", QRect(280, 267, 41, 21), "32");
    row("Edit8", "GB3", QRect(328, 267, 41, 21), "56");
    row("Edit9", "GB3", QRect(376, 267, 73, 21), "7.82710731711177");
    row("GroupBox1", "Form6", QRect(0, 328, 481, 249), "    Magnetic Variation    ");
    row("Label28", "GroupBox1", QRect(96, 16, 0, 0), "Lat ( i ) ");
    row("Label29", "GroupBox1", QRect(212, 16, 0, 0), "Lon ( i ) ");
    row("Label37", "GroupBox1", QRect(296, 16, 0, 0), "Declination ( i ) ");
    row("Label38", "GroupBox1", QRect(392, 16, 0, 0), "Inclination ( i ) ");
    row("BitBtn4", "GroupBox1", QRect(8, 24, 49, 41), "");
    row("Label41", "GroupBox1", QRect(48, 72, 0, 0), "Min");
    // The spaces before and after the digits are part of the text and are compared, so trimming
    // the field in the form would fail this row.
    row("pmin", "GroupBox1", QRect(80, 64, 81, 21), "   35 33 45 ");
    row("Label39", "GroupBox1", QRect(168, 56, 0, 0), "Min");
    row("pmilmi", "GroupBox1", QRect(200, 50, 0, 0), "   51 18 45 ");
    row("pmilmid", "GroupBox1", QRect(288, 50, 97, 21), "      3d 42.3m ");
    row("pmilmii", "GroupBox1", QRect(392, 50, 81, 21), "  53d 32.3m    ");
    row("Label42", "GroupBox1", QRect(168, 88, 0, 0), "Max");
    row("pmilma", "GroupBox1", QRect(200, 80, 0, 0), "   51 26 15");
    row("pmilmad", "GroupBox1", QRect(288, 80, 0, 0), "      3d 42.0m ");
    row("pmilmai", "GroupBox1", QRect(392, 80, 0, 0), "  53d 32.6m ");
    row("Bevel2", "GroupBox1", QRect(168, 94, 305, 19), "");
    row("Label40", "GroupBox1", QRect(48, 144, 0, 0), "Max");
    row("pmax", "GroupBox1", QRect(80, 136, 81, 21), "   35 41 15");
    row("Label30", "GroupBox1", QRect(168, 128, 0, 0), "Min");
    row("pmalmi", "GroupBox1", QRect(200, 120, 0, 0), "   51 18 45");
    row("pmalmid", "GroupBox1", QRect(288, 120, 0, 0), "      3d 44.1m ");
    row("pmalmii", "GroupBox1", QRect(392, 120, 0, 0), "  53d 41.5m");
    row("Label43", "GroupBox1", QRect(168, 160, 0, 0), "Max");
    row("pmalma", "GroupBox1", QRect(200, 152, 0, 0), "   51 26 15 ");
    row("pmalmad", "GroupBox1", QRect(288, 152, 0, 0), "      3d 43.8m ");
    row("pmalmai", "GroupBox1", QRect(392, 152, 0, 0), "  53d 41.9m");
    row("Label1", "GroupBox1", QRect(247, 192, 0, 0), "e   :");
    row("Label2", "GroupBox1", QRect(257, 200, 0, 0), "ij ");
    row("Ed1", "GroupBox1", QRect(288, 193, 33, 21), "3");
    row("Ed2", "GroupBox1", QRect(328, 193, 33, 21), "42");
    // The same zero seconds read "00" here and "0.000000" in Edit3. These are starting texts, and
    // tests that compare the two declinations as strings first fill both through the form.
    row("Ed3", "GroupBox1", QRect(368, 193, 33, 21), "00");
    row("BitBtn2", "GroupBox1", QRect(408, 192, 57, 25), "OK");
    row("Label60", "GroupBox1", QRect(280, 221, 0, 0), QString::fromUtf8("ميزان انحراف مغناطيسي"));
    // B1 is a child of the form and not of GroupBox1, although its place at 518 lies inside the
    // area of that box. It therefore depends on the stacking order to be seen and clicked.
    row("B1", "Form6", QRect(80, 518, 97, 33), " Magnetic");
  }

  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    // findChild searches the whole tree below the form, so a control in the wrong group box would
    // still be found. The check of the parent's name catches that.
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parent);
    // Placed in the window's units (design pixels scaled for its font).
    if (geometry.width() > 0)
      QCOMPARE(control->geometry(), test::InUnits(control, geometry));
    else
      QCOMPARE(control->pos(), test::InUnits(control, geometry.topLeft()));
    // A control of none of the types below leaves this string null, which compares equal to the
    // empty text in its data row. The types exclude one another, so at most one cast assigns a
    // text.
    QString actual;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) actual = edit->text();
    if (auto* label = qobject_cast<QLabel*>(control)) actual = label->text();
    if (auto* button = qobject_cast<QPushButton*>(control)) actual = button->text();
    if (auto* box = qobject_cast<QGroupBox*>(control)) actual = box->title();
    if (auto* combo = qobject_cast<QComboBox*>(control)) actual = combo->currentText();
    QCOMPARE(actual, text);
  }

  void controlStates() {
    TForm6* f = form_.get();
    // Results and the table are displays: read-only, their text can be selected and copied.
    for (QLineEdit* e : {f->d13, f->d14, f->d15, f->Edit4, f->Edit10, f->Edit11, f->Edit7, f->Edit8, f->Edit9})
      QVERIFY(e->isEnabled() && e->isReadOnly());
    for (QLineEdit* e : {f->pmax, f->pmin, f->pmalma, f->pmalmi, f->pmilma, f->pmilmi, f->pmalmad,
                         f->pmalmid, f->pmilmad, f->pmilmid, f->pmalmai, f->pmalmii, f->pmilmai, f->pmilmii})
      QVERIFY(e->isEnabled() && e->isReadOnly());
    // The declination can be typed by hand in both places, so these six fields stay open while the
    // computed ones are locked.
    for (QLineEdit* e : {f->Edit1, f->Edit2, f->Edit3, f->Ed1, f->Ed2, f->Ed3})
      QVERIFY(e->isEnabled() && !e->isReadOnly());
    // The form is not shown in this test, so isVisible() would be false for every control.
    // isHidden() tells which ones were hidden themselves. The casts give the list one element
    // type.
    for (QWidget* w : {static_cast<QWidget*>(f->BitBtn3), static_cast<QWidget*>(f->Label22),
                       static_cast<QWidget*>(f->Edit7), static_cast<QWidget*>(f->Edit8),
                       static_cast<QWidget*>(f->Edit9), static_cast<QWidget*>(f->Label33),
                       static_cast<QWidget*>(f->Label34), static_cast<QWidget*>(f->Edit5),
                       static_cast<QWidget*>(f->Edit6)})
      QVERIFY(w->isHidden());
    QVERIFY(f->BitBtn1->isDefault());
    QVERIFY(qobject_cast<TGlyphRightButton*>(f->BitBtn1));
    for (QPushButton* b : {f->BitBtn5, f->B1}) {
      QVERIFY(b->font().bold());
      QCOMPARE(b->palette().color(QPalette::ButtonText), QColor(0x80, 0x00, 0x00));
      QVERIFY(!b->icon().isNull());
    }
    QCOMPARE(f->BitBtn2->toolTip(), QStringLiteral("Ok"));
    QVERIFY(!f->BitBtn3->icon().isNull() && !f->BitBtn4->icon().isNull());
    QStringList items;
    for (int k = 0; k < f->ComboBox1->count(); ++k) items << f->ComboBox1->itemText(k);
    // The comparison covers order and spelling, including the run of spaces in the Airy entry.
    // ChooseEllipsoid matches whole texts, so a changed spelling would break its callers too.
    QCOMPARE(items, QStringList({"Hayford", "WGS 84", "WGS 72", "Australian", "Krasovsky",
                                 "Clarke 1880", "Clarke 1866", "Airy     1849", "Everest 1830",
                                 "Bessel 1841", "Other Ellipsoid"}));
  }

  void tabOrderOfTheUpperGroupBox() {
    TForm6* f = form_.get();
    // Qt gives keyboard focus only within an active window; without this step focusWidget() could
    // be null and the key clicks would have no target.
    QVERIFY(test::ShowActive(f));
    f->ComboBox1->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited;
    // The focused widget is noted before Tab is pressed, so the first entry is the combo box
    // itself and the 24 rounds fill the 24 places of the expected list.
    for (int k = 0; k < 24; ++k) {
      visited << QApplication::focusWidget();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Read-only results still take part in the Tab order, since their text can be copied. Edit7 to
    // Edit9 and BitBtn3 are missing because they are hidden until the double click.
    const QList<QWidget*> expected = {f->ComboBox1, f->d1,    f->d2,    f->d3,      f->d4,    f->d5,
                                      f->d6,        f->d7,    f->d8,    f->d9,      f->d10,   f->d11,
                                      f->d12,       f->BitBtn1, f->d13, f->d14,     f->d15,   f->BitBtn5,
                                      f->Edit1,     f->Edit2, f->Edit3, f->Edit4,   f->Edit10, f->Edit11};
    QCOMPARE(visited, expected);
  }

  void azimuthWithTheDefaultsRewritesTheDefaultTexts() {
    TForm6* f = form_.get();
    // Taken before the result fields are cleared, so the test passes only if the computation
    // writes the starting texts again, digit for digit. The declination fields are not cleared and
    // must stay as they were.
    const QStringList defaults = Results();
    QVERIFY(test::ShowActive(f));
    for (QLineEdit* e : {f->d13, f->d14, f->d15, f->Edit7, f->Edit8, f->Edit9, f->Edit4, f->Edit10, f->Edit11})
      e->clear();
    f->d12->setFocus();
    // Return in a line edit reaches the default button of the window, so this also tests that
    // BitBtn1 reacts to the keyboard from the last input field.
    QTest::keyClick(f->d12, Qt::Key_Return);
    QVERIFY(errors_->Messages().isEmpty());
    QCOMPARE(Results(), defaults);
    // The Qibla of Tehran on the geodesic: 218 30 39.737, and 3 42 less from magnetic north.
    const double aij = 218 + 30 / 60.0 + test::Number(f->d15) / 3600;
    // The difference is in degrees, and the factor 3600 turns it into seconds of arc. The field
    // holds 39.73675 and the reference 39.737, about 0.00025 apart, within the limit of 0.001.
    QVERIFY(std::abs(aij - (218 + 30 / 60.0 + 39.737 / 3600)) * 3600 < 0.001);
    QCOMPARE(Texts({f->Edit4, f->Edit10}), QStringList({"214", "48"}));
    QVERIFY(std::abs(test::Number(f->Edit11) - test::Number(f->d15)) < 1e-9);
  }

  void dueNorthAndDueSouth() {
    TForm6* f = form_.get();
    // With no declination the azimuth from magnetic north must equal the true one, so both rows of
    // fields can be checked against the same whole degrees.
    f->Edit1->setText(QStringLiteral("0"));
    f->Edit2->setText(QStringLiteral("0"));
    f->Edit3->setText(QStringLiteral("0"));
    // Both points share the meridian 51, and j lies one degree north of i: forward 0, back 180.
    // The second case puts j south and swaps the two. The exact texts also rule out a result such
    // as 360 or 179 59 60.
    SetPoints({"35", "0", "0", "51", "0", "0"}, {"36", "0", "0", "51", "0", "0"});
    f->BitBtn1->click();
    QCOMPARE(Texts({f->d13, f->d14, f->d15, f->Edit4, f->Edit10, f->Edit11, f->Edit7, f->Edit8, f->Edit9}),
             QStringList({"0", "0", "0", "0", "0", "0", "180", "0", "0"}));
    SetPoints({"35", "0", "0", "51", "0", "0"}, {"34", "0", "0", "51", "0", "0"});
    f->BitBtn1->click();
    QCOMPARE(Texts({f->d13, f->d14, f->d15, f->Edit4, f->Edit10, f->Edit11, f->Edit7, f->Edit8, f->Edit9}),
             QStringList({"180", "0", "0", "180", "0", "0", "0", "0", "0"}));
    QVERIFY(errors_->Messages().isEmpty());
  }

  void resultsFollowTheCoreOnAnyEllipsoid() {
    TForm6* f = form_.get();
    ChooseEllipsoid(QStringLiteral("Other Ellipsoid"));
    f->Edit6->setText(QStringLiteral("298.257223563"));
    // A southern latitude carries its minus sign in all three fields: -33, -52 and -4.5 add up to
    // -(33 + 52/60 + 4.5/3600), the value passed to the core below.
    SetPoints({"-33", "-52", "-4.5", "151", "12", "30"}, {"21", "24", "59.042525", "39", "50", "01.347236"});
    f->BitBtn1->click();
    QVERIFY(errors_->Messages().isEmpty());
    // The core takes the flattening itself, while Edit6 takes its reciprocal, hence 1 /
    // 298.257223563 here.
    const TEllipsoid wgs84{"", 6378137, 1 / 298.257223563};
    // The declination is not typed in this test; it is the starting text 3 42 0 of Edit1 to Edit3.
    const double eij = 3 + 42 / 60.0;
    const TAzimuthResult r = ComputeAzimuth(wgs84, -(33 + 52 / 60.0 + 4.5 / 3600), 151 + 12.5 / 60,
                                            21 + 24 / 60.0 + 59.042525 / 3600,
                                            39 + 50 / 60.0 + 1.347236 / 3600, eij);
    QCOMPARE(Texts({f->d13, f->d14, f->d15}), DmsTexts(r.Aij));
    QCOMPARE(Texts({f->Edit4, f->Edit10, f->Edit11}), DmsTexts(r.AijMagnetic));
    QCOMPARE(Texts({f->Edit7, f->Edit8, f->Edit9}), DmsTexts(r.Aji));
    // A named entry hides the Other fields again.
    ChooseEllipsoid(QStringLiteral("WGS 84"));
    QVERIFY(f->Edit5->isHidden() && f->Edit6->isHidden() && f->Label33->isHidden() && f->Label34->isHidden());
  }

  void errorsChangeNoResult_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The field name d7 works as a switch for this case: the test then sets both points alike and
    // ignores the empty text.
    QTest::newRow("identical points") << "d7" << "" << "Invalid floating point operation.";
    QTest::newRow("bad seconds of j") << "d9" << "59,04" << "'59,04' is not a valid floating point value.";
    QTest::newRow("bad declination") << "Edit3" << "0.0.0" << "'0.0.0' is not a valid floating point value.";
    QTest::newRow("bad latitude of i") << "d1" << "N" << "'N' is not a valid floating point value.";
  }

  void errorsChangeNoResult() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TForm6* f = form_.get();
    if (field == QStringLiteral("d7"))
      SetPoints({"35", "40", "37.0000", "51", "22", "49.0000"}, {"35", "40", "37.0000", "51", "22", "49.0000"});
    else
      f->findChild<QLineEdit*>(field)->setText(text);
    // Read after the bad text is typed, because Edit3 belongs to Results() and would otherwise
    // count as a change made by the click.
    const QStringList before = Results();
    f->BitBtn1->click();
    // The whole list is compared, so a second message from the same click would fail as well.
    QCOMPARE(errors_->Messages(), QStringList({message}));
    QCOMPARE(Results(), before);
  }

  void okCopiesTheTableDeclinationIntoTheAzimuth() {
    TForm6* f = form_.get();
    f->Ed1->setText(QStringLiteral("4"));
    f->Ed2->setText(QStringLiteral("5"));
    f->Ed3->setText(QStringLiteral("6"));
    // The button copies the three texts and computes nothing; the azimuth takes up the new
    // declination at the click on BitBtn1 below.
    f->BitBtn2->click();
    QCOMPARE(Texts({f->Edit1, f->Edit2, f->Edit3}), QStringList({"4", "5", "6"}));
    f->BitBtn1->click();
    const double aij = 218 + 30 / 60.0 + test::Number(f->d15) / 3600;
    const TAzimuthResult r = ComputeAzimuth(RequireEllipsoid("WGS 84"), 35 + 40 / 60.0 + 37 / 3600.0,
                                            51 + 22 / 60.0 + 49 / 3600.0, 21 + 24 / 60.0 + 59.042525 / 3600,
                                            39 + 50 / 60.0 + 1.347236 / 3600, 4 + 5 / 60.0 + 6 / 3600.0);
    QVERIFY(std::abs(r.Aij - aij) < 1e-12);
    QCOMPARE(Texts({f->Edit4, f->Edit10, f->Edit11}), DmsTexts(r.AijMagnetic));
    // Worked by hand: 218 30 39.74 - 4 5 6 = 214 25 33.74.
    QCOMPARE(Texts({f->Edit4, f->Edit10}), QStringList({"214", "25"}));
  }

  void doubleClickRevealsTheReverseRowAndTheSizeButtons() {
    TForm6* f = form_.get();
    QVERIFY(test::ShowActive(f));
    QTest::mouseDClick(f->GB3, Qt::LeftButton, {}, QPoint(230, 120));
    // The window is on screen here, so isVisible() is a true test of what the double click
    // revealed.
    for (QWidget* w : {static_cast<QWidget*>(f->BitBtn3), static_cast<QWidget*>(f->Label22),
                       static_cast<QWidget*>(f->Edit7), static_cast<QWidget*>(f->Edit8),
                       static_cast<QWidget*>(f->Edit9)})
      QVERIFY(w->isVisible());
    // The reverse azimuth was already in the fields while they were hidden; revealing them needs
    // no new computation.
    QCOMPARE(Texts({f->Edit7, f->Edit8, f->Edit9}), QStringList({"32", "56", "7.82710731711177"}));
    f->BitBtn3->click();
    QCOMPARE(f->size(), test::InUnits(f, QSize(483, 583)));
    QVERIFY(f->B1->isVisible());
    // Both are children of the form, so their geometries share one coordinate system and can be
    // compared directly. The overlap is what makes the stacking check below meaningful.
    QVERIFY(f->B1->geometry().intersects(f->GroupBox1->geometry()));
    // B1 lies over the lower group box, not under it.
    QCOMPARE(f->childAt(f->B1->geometry().center()), static_cast<QWidget*>(f->B1));
    f->BitBtn4->click();
    QCOMPARE(f->size(), test::InUnits(f, QSize(483, 318)));
    // Nothing hides the reverse row again; the size and texts stay across closing.
    f->BitBtn3->click();
    // The window is tall at this point, so finding 583 again after it is reopened shows that the
    // size was kept and not set back to the short one.
    QVERIFY(f->close());
    ShowModeless(f);
    QCOMPARE(f->size(), test::InUnits(f, QSize(483, 583)));
    QVERIFY(f->Edit7->isVisible());
  }

  void magneticLooksUpTheDeclinationOfPointI_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("declination");
    QTest::addColumn<QStringList>("ed");
    QTest::newRow("BitBtn5") << "BitBtn5" << QByteArray("      3d 42.0m") << QStringList({"3", "42", "0"});
    // The tenths of a minute become seconds: 0.3 x 60 = 18.
    QTest::newRow("B1") << "B1" << QByteArray("      3d 42.3m") << QStringList({"3", "42", "18"});
    // The minus sign belongs to the degrees alone and the minutes are added to them: -180' + 42.3'
    // = -137.7', which is -2 -17 -42, with the sign repeated in each field.
    QTest::newRow("minus sign") << "BitBtn5" << QByteArray("     -3d 42.3m") << QStringList({"-2", "-17", "-42"});
  }

  void magneticLooksUpTheDeclinationOfPointI() {
    QFETCH(QString, button);
    QFETCH(QByteArray, declination);
    QFETCH(QStringList, ed);
    // Must exist before the click, because the form looks for out.dat in the current folder.
    TCurrentDirectory dir;
    QVERIFY(dir.Write(VariationTable(declination.constData())));
    TForm6* f = form_.get();
    // The window is short: the lookup still fills the hidden table.
    f->findChild<QPushButton*>(button)->click();
    QCOMPARE(errors_->Messages(), QStringList());
    // The value is that of one node, the lower latitude with the upper longitude, not a mean of
    // the four: its neighbours hold 42.2, 42.1 and 41.1 minutes and would change the seconds.
    QCOMPARE(Texts({f->Ed1, f->Ed2, f->Ed3}), ed);
    // The lookup fills the azimuth's own declination too, without a click on BitBtn2.
    QCOMPARE(Texts({f->Edit1, f->Edit2, f->Edit3}), ed);
    // Point i (35 40 37, 51 22 49) lies between the rows 35 33 45 and 35 41 15 and the
    // columns 51 18 45 and 51 26 15.
    QCOMPARE(Table(), QStringList({Shown("   35 41 15"), Shown("   35 33 45"), Shown("   51 26 15"),
                                   Shown("   51 18 45"), Shown("   51 26 15"), Shown("   51 18 45"),
                                   Shown("      3d 42.2m"), Shown("      3d 42.1m"), Shown(declination),
                                   Shown("      3d 41.1m"), Shown("  53d 42.5m"), Shown("  53d 41.5m"),
                                   Shown("  53d 32.5m"), Shown("  53d 31.5m")}));
    // The field was not hidden itself; it is out of sight because its window is not on screen.
    QVERIFY(f->pmin->isHidden() == false && !f->pmin->isVisible());
  }

  void magneticFailuresChangeNothing_data() {
    QTest::addColumn<bool>("file");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("message");
    // The message says where out.dat was looked for and how to make one, for the square
    // around point i (35 40 37, 51 22 49) and this year.
    QTest::newRow("no out.dat")
        << false << "35"
        << QStringLiteral("File not found.\n\nout.dat in %1 not found. A table of magnetic variation around point i "
                          "can be made there with norvane-cli grid, for instance:\n\nnorvane-cli grid --lat 34 37 "
                          "--lon 50 53 --date %2 -o %1/out.dat\n\n(norvane-cli(1) describes the command.)");
    // Latitude 10 40 37 lies far below the first row at 35 26 15, so no pair of rows encloses it.
    QTest::newRow("outside the table")
        << true << "10" << "The point lies outside the magnetic variation table.";
    // A complete table is present in this case, so the message can only come from the text of the
    // field.
    QTest::newRow("bad latitude of i") << true << "3 5" << "'3 5' is not a valid floating point value.";
  }

  void magneticFailuresChangeNothing() {
    QFETCH(bool, file);
    QFETCH(QString, latitude);
    QFETCH(QString, message);
    TCurrentDirectory dir;
    if (file) QVERIFY(dir.Write(VariationTable("      3d 42.0m")));
    TForm6* f = form_.get();
    f->d1->setText(latitude);
    // d1 is in neither list, so the latitude typed above does not affect the comparison.
    const QStringList before = Results() + Table();
    f->BitBtn5->click();
    // The path is read back through currentPath(), the same form the message should use, since the
    // system may resolve links in a temporary path. Both places of %1 are replaced, and messages
    // without markers pass unchanged. The year stops at 2029: a run in 2031 still expects 2029.
    QCOMPARE(errors_->Messages(),
             QStringList({QString(message).replace(QStringLiteral("%1"), QDir::currentPath())
                              .replace(QStringLiteral("%2"), QString::number(std::min(QDate::currentDate().year(), 2029)))}));
    QCOMPARE(Results() + Table(), before);
  }

  void magneticRefusesATableOutOfOrder() {
    // Two nodes of the band of point i swapped: the search would take the wrong one.
    QList<QByteArray> lines = VariationTable("      3d 42.0m").split('\n');
    std::swap(lines[3 + 6], lines[3 + 7]);
    TCurrentDirectory dir;
    QVERIFY(dir.Write(lines.join('\n')));
    TForm6* f = form_.get();
    const QStringList before = Results() + Table();
    f->BitBtn5->click();
    QCOMPARE(errors_->Messages(),
             QStringList({QStringLiteral("The magnetic variation table is not sorted at line 11.")}));
    QCOMPARE(Results() + Table(), before);
  }

  void closingHidesAndKeepsTheTexts() {
    TForm6* f = form_.get();
    QVERIFY(test::ShowActive(f));
    f->d1->setText(QStringLiteral("36"));
    // Computing with the changed latitude makes the results differ from the starting texts, so a
    // form that went back to its defaults on reopening would be noticed.
    f->BitBtn1->click();
    const QStringList after = Results();
    // Closing hides the window and does not destroy it, so f remains valid and the same object is
    // shown again.
    QVERIFY(f->close());
    QVERIFY(!f->isVisible());
    ShowModeless(f);
    QCOMPARE(Results(), after);
    QCOMPARE(f->d1->text(), QStringLiteral("36"));
    QCOMPARE(f->size(), test::InUnits(f, QSize(483, 318)));
  }
};

// Supplies a main() that creates the application object the widgets need before any test runs. The
// moc file has to be included here because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(AzimuthFormTest)
#include "AzimuthFormTest.moc"
