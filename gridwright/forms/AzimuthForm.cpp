/*
 * Shows a window that computes the azimuth between points i and j, relative to true and magnetic
 * north, from angles typed as degrees, minutes and seconds. The constructor lays out the widgets
 * in design pixels, fills them with a worked default case, and connects the slots last. Two paths
 * meet in Edit1..Edit3, the declination: the lookup path reads point i, finds its cell in the
 * variation table and writes the declination there, and the Azimuth path reads it back with both
 * points and the ellipsoid to fill the result fields. A lookup does not recompute the azimuths, so
 * Azimuth has to be pressed after it. The rest switches the window between its short and tall
 * forms.
 */
#include "AzimuthForm.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "Angles.h"
#include "Appearance.h"
#include "Errors.h"
#include "FormNames.h"
#include "Azimuth.h"
#include "Numbers.h"
#include "VariationFile.h"

namespace gridwright {

namespace {

// Joins three edits into one angle in decimal degrees, the unit that the computation and the table
// lookup take: 35, 40, 37 gives 35 + 40/60 + 37/3600, about 35.67694.
double ReadDms(const QLineEdit* deg, const QLineEdit* min, const QLineEdit* sec) {
  return DmsToDegrees(EditText(deg), EditText(min), EditText(sec));
}

// A " Magnetic" button: maroon bold caption with the OK glyph.
QPushButton* AddMagneticButton(QWidget* parent, const char* name, int x, int y) {
  QPushButton* button = AddButton(parent, name, x, y, 97, 33, QStringLiteral(" Magnetic"),
                                  Glyph(QStringLiteral("ok")));
  QFont font = button->font();
  font.setBold(true);
  button->setFont(font);
  // The colour is chosen against the button's own background, not the window's. Maroon has a
  // lightness of about 0.25; on a dark button CaptionColor raises it to 0.7 and keeps the hue.
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText,
                   CaptionColor(QColor(0x80, 0x00, 0x00), palette.color(QPalette::Button)));
  button->setPalette(palette);
  return button;
}

// The subscript "ij" of e_ij: 9 pixels where the window's text has 11.
QLabel* AddSubscript(QWidget* parent, const char* name, int x, int y, const QString& text) {
  QLabel* label = AddLabel(parent, name, x, y, text);
  QFont font = label->font();
  // A font sized in points reports a pixel size of -1, so it is scaled in points instead. The
  // pixel branch multiplies before dividing because 9 / 11 alone is 0 in integers: 13 pixels give
  // 117 / 11 = 10. The lower bound of 1 matters for tiny fonts, since Qt takes only sizes above
  // zero.
  if (font.pixelSize() > 0)
    font.setPixelSize(std::max(1, font.pixelSize() * 9 / 11));
  else
    font.setPointSizeF(font.pointSizeF() * 9 / 11);
  label->setFont(font);
  // The label got its size with the larger font, so it is fitted again to the smaller text.
  label->adjustSize();
  return label;
}

}  // namespace

// Starts in the short form. The steps at the end depend on the widgets made before them:
// Ellipsoid(), SetAccessibleNames(), ShowLowerPart() and the tab order all use member pointers
// that are set only here.
TForm6::TForm6()
    : TCalcForm("Form6", QStringLiteral("Azimuth"), kClientWidth, kShortClientHeight,
                Glyph(QStringLiteral("glyph-azimuth"))) {
  move(269, 64);

  // ---- Upper group box ----
  GB3 = new TGroupBox(this, "GB3", QString(), 0, 0, 481, 313);
  Label6 = AddLabel(GB3, "Label6", 8, 48, QStringLiteral("i :"), true);
  Label10 = AddLabel(GB3, "Label10", 232, 48, QStringLiteral("j  :"), true);
  Label15 = AddLabel(GB3, "Label15", 24, 34, QStringLiteral("Lat  :"));
  Label17 = AddLabel(GB3, "Label17", 24, 58, QStringLiteral("Lon :"));
  Label16 = AddLabel(GB3, "Label16", 256, 34, QStringLiteral("Lat  :"));
  Label24 = AddLabel(GB3, "Label24", 256, 58, QStringLiteral("Lon :"));
  AddMark(GB3, "Label3", 64, 33, 31, QStringLiteral("o"));
  AddMark(GB3, "Label4", 104, 25, 31, QStringLiteral("'"));
  AddMark(GB3, "Label5", 136, 57, 31, QStringLiteral("\""));
  AddMark(GB3, "Label7", 296, 41, 31, QStringLiteral("o"));
  AddMark(GB3, "Label8", 344, 33, 31, QStringLiteral("'"));
  AddMark(GB3, "Label9", 384, 70, 31, QStringLiteral("\""));
  // Default points: d1..d6 hold point i and d7..d12 point j, each as latitude then longitude. The
  // result fields and the variation table below start with fixed texts that belong to these
  // values, so a change to a default here has to be carried over to them by hand.
  d1 = AddEdit(GB3, "d1", 64, 32, 33, QStringLiteral("35"));
  d2 = AddEdit(GB3, "d2", 104, 32, 25, QStringLiteral("40"));
  d3 = AddEdit(GB3, "d3", 136, 32, 57, QStringLiteral("37.0000"));
  d4 = AddEdit(GB3, "d4", 64, 56, 33, QStringLiteral("51"));
  d5 = AddEdit(GB3, "d5", 104, 56, 25, QStringLiteral("22"));
  d6 = AddEdit(GB3, "d6", 136, 56, 57, QStringLiteral("49.0000"));
  d7 = AddEdit(GB3, "d7", 296, 32, 41, QStringLiteral("21"));
  d8 = AddEdit(GB3, "d8", 344, 32, 33, QStringLiteral("24"));
  d9 = AddEdit(GB3, "d9", 384, 32, 70, QStringLiteral("59.042525"));
  d10 = AddEdit(GB3, "d10", 296, 56, 41, QStringLiteral("39"));
  d11 = AddEdit(GB3, "d11", 344, 56, 33, QStringLiteral("50"));
  d12 = AddEdit(GB3, "d12", 384, 56, 70, QStringLiteral("01.347236"));
  Label18 = AddLabel(GB3, "Label18", 9, 106, QStringLiteral("Ellipsoid  :"));
  ComboBox1 = AddEllipsoidCombo(GB3, 72, 102, 121);
  Label33 = AddLabel(GB3, "Label33", 224, 106, QStringLiteral("a  : "));
  Edit5 = AddEdit(GB3, "Edit5", 256, 102, 73, QStringLiteral("6378137"));
  Label34 = AddLabel(GB3, "Label34", 340, 106, QStringLiteral("flat  :"));
  // Despite the caption "flat", this field holds the inverse flattening 1/f: 298.26 means a
  // flattening of 1/298.26, about 0.0033528.
  Edit6 = AddEdit(GB3, "Edit6", 381, 102, 73, QStringLiteral("298.26"));
  new TBevel(GB3, "Bevel4", TBevel::Shape::Frame, TBevel::Style::Raised, 8, 133, 449, 9);

  AddMark(GB3, "Label11", 280, 41, 162, QStringLiteral("o"));
  AddMark(GB3, "Label12", 328, 41, 162, QStringLiteral("'"));
  AddMark(GB3, "Label13", 376, 73, 162, QStringLiteral("\""));
  Label21 = AddLabel(GB3, "Label21", 15, 169, QString::fromUtf8("Kiblah  (  قبله نسبت به شمال واقعي )"));
  Label14 = AddLabel(GB3, "Label14", 240, 168, QStringLiteral("Aij  :"));
  // The results of the default points.
  d13 = AddDisplay(GB3, "d13", 280, 163, 41, QStringLiteral("218"));
  d14 = AddDisplay(GB3, "d14", 328, 163, 41, QStringLiteral("30"));
  d15 = AddDisplay(GB3, "d15", 376, 163, 73, QStringLiteral("39.7367460508576"));
  BitBtn5 = AddMagneticButton(GB3, "BitBtn5", 128, 192);
  Label19 = AddLabel(GB3, "Label19", 239, 192, QStringLiteral("e   :"));
  Label23 = AddSubscript(GB3, "Label23", 249, 200, QStringLiteral("ij "));
  Edit1 = AddEdit(GB3, "Edit1", 280, 190, 41, QStringLiteral("3"));
  Edit2 = AddEdit(GB3, "Edit2", 328, 190, 41, QStringLiteral("42"));
  Edit3 = AddEdit(GB3, "Edit3", 376, 190, 73, QStringLiteral("0.000000"));
  new TBevel(GB3, "Bevel1", TBevel::Shape::BottomLine, TBevel::Style::Lowered, 232, 216, 225, 2);
  Label20 = AddLabel(GB3, "Label20", 15, 235, QString::fromUtf8("Kiblah  (  قبله نسبت به شمال مغناطيسي )"));
  Label36 = AddLabel(GB3, "Label36", 240, 235, QStringLiteral("Aij  :"));
  Label66 = AddSubscript(GB3, "Label66", 258, 230, QStringLiteral("G"));
  // The magnetic azimuth is the true one less the declination. With the defaults, 218 30 39.74
  // less 3 42 00 gives 214 48 39.74.
  Edit4 = AddDisplay(GB3, "Edit4", 280, 232, 41, QStringLiteral("214"));
  Edit10 = AddDisplay(GB3, "Edit10", 328, 232, 41, QStringLiteral("48"));
  Edit11 = AddDisplay(GB3, "Edit11", 376, 232, 73, QStringLiteral("39.7367460508985"));
  BitBtn1 = AddGlyphRightButton(GB3, "BitBtn1", 61, 260, 108, 45, QStringLiteral("Azimuth"),
                                Glyph(QStringLiteral("glyph-azimuth")));
  QFont bold = BitBtn1->font();
  bold.setBold(true);
  BitBtn1->setFont(bold);
  BitBtn3 = AddButton(GB3, "BitBtn3", 8, 264, 49, 41, QString(), Glyph(QStringLiteral("table-open")));
  BitBtn3->setToolTip(QStringLiteral("Magnetic Variation"));
  Label22 = AddLabel(GB3, "Label22", 240, 272, QStringLiteral("Aji  :"));
  Edit7 = AddDisplay(GB3, "Edit7", 280, 267, 41, QStringLiteral("32"));
  Edit8 = AddDisplay(GB3, "Edit8", 328, 267, 41, QStringLiteral("56"));
  Edit9 = AddDisplay(GB3, "Edit9", 376, 267, 73, QStringLiteral("7.82710731711177"));
  // The casts give the braced list a single element type; with buttons, labels and edits mixed,
  // the loop could not deduce one. GB3DblClick shows the same five widgets, so the two lists must
  // stay alike.
  for (QWidget* w : {static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(Label22),
                     static_cast<QWidget*>(Edit7), static_cast<QWidget*>(Edit8),
                     static_cast<QWidget*>(Edit9)})
    w->hide();

  // ---- Lower group box ----
  auto* table = new TGroupBox(this, "GroupBox1", QStringLiteral("    Magnetic Variation    "), 0, 328,
                              481, 249);
  // The caption setters are called through the TGroupBox pointer, because the member GroupBox1 is
  // declared as a plain QGroupBox. Pure red has a lightness of 0.5 and is raised to 0.7 on a dark
  // window.
  table->SetCaptionColor(CaptionColor(QColor(0xFF, 0x00, 0x00), table->palette().color(QPalette::Window)));
  table->SetCaptionBold(true);
  GroupBox1 = table;
  Label28 = AddLabel(GroupBox1, "Label28", 96, 16, QStringLiteral("Lat ( i ) "));
  Label29 = AddLabel(GroupBox1, "Label29", 212, 16, QStringLiteral("Lon ( i ) "));
  Label37 = AddLabel(GroupBox1, "Label37", 296, 16, QStringLiteral("Declination ( i ) "));
  Label38 = AddLabel(GroupBox1, "Label38", 392, 16, QStringLiteral("Inclination ( i ) "));
  BitBtn4 = AddButton(GroupBox1, "BitBtn4", 8, 24, 49, 41, QString(), Glyph(QStringLiteral("table-close")));
  Label41 = AddLabel(GroupBox1, "Label41", 48, 72, QStringLiteral("Min"));
  // The starting table is the cell around the default point i: latitudes 35 33 45 to 35 41 15 and
  // longitudes 51 18 45 to 51 26 15, 7'30" on each side. Point i at 35 40 37, 51 22 49 lies inside
  // it.
  pmin = AddDisplay(GroupBox1, "pmin", 80, 64, 81, QStringLiteral("   35 33 45 "));
  Label39 = AddLabel(GroupBox1, "Label39", 168, 56, QStringLiteral("Min"));
  pmilmi = AddDisplay(GroupBox1, "pmilmi", 200, 50, 81, QStringLiteral("   51 18 45 "));
  pmilmid = AddDisplay(GroupBox1, "pmilmid", 288, 50, 97, QStringLiteral("      3d 42.3m "));
  pmilmii = AddDisplay(GroupBox1, "pmilmii", 392, 50, 81, QStringLiteral("  53d 32.3m    "));
  Label42 = AddLabel(GroupBox1, "Label42", 168, 88, QStringLiteral("Max"));
  pmilma = AddDisplay(GroupBox1, "pmilma", 200, 80, 81, QStringLiteral("   51 26 15"));
  pmilmad = AddDisplay(GroupBox1, "pmilmad", 288, 80, 97, QStringLiteral("      3d 42.0m "));
  pmilmai = AddDisplay(GroupBox1, "pmilmai", 392, 80, 81, QStringLiteral("  53d 32.6m "));
  new TBevel(GroupBox1, "Bevel2", TBevel::Shape::BottomLine, TBevel::Style::Lowered, 168, 94, 305, 19);
  Label40 = AddLabel(GroupBox1, "Label40", 48, 144, QStringLiteral("Max"));
  pmax = AddDisplay(GroupBox1, "pmax", 80, 136, 81, QStringLiteral("   35 41 15"));
  Label30 = AddLabel(GroupBox1, "Label30", 168, 128, QStringLiteral("Min"));
  pmalmi = AddDisplay(GroupBox1, "pmalmi", 200, 120, 81, QStringLiteral("   51 18 45"));
  pmalmid = AddDisplay(GroupBox1, "pmalmid", 288, 120, 97, QStringLiteral("      3d 44.1m "));
  pmalmii = AddDisplay(GroupBox1, "pmalmii", 392, 120, 81, QStringLiteral("  53d 41.5m"));
  Label43 = AddLabel(GroupBox1, "Label43", 168, 160, QStringLiteral("Max"));
  pmalma = AddDisplay(GroupBox1, "pmalma", 200, 152, 81, QStringLiteral("   51 26 15 "));
  pmalmad = AddDisplay(GroupBox1, "pmalmad", 288, 152, 97, QStringLiteral("      3d 43.8m "));
  pmalmai = AddDisplay(GroupBox1, "pmalmai", 392, 152, 81, QStringLiteral("  53d 41.9m"));
  Label1 = AddLabel(GroupBox1, "Label1", 247, 192, QStringLiteral("e   :"));
  Label2 = AddSubscript(GroupBox1, "Label2", 257, 200, QStringLiteral("ij "));
  AddMark(GroupBox1, "Label31", 288, 33, 192, QStringLiteral("o"));
  AddMark(GroupBox1, "Label32", 328, 33, 192, QStringLiteral("'"));
  AddMark(GroupBox1, "Label35", 368, 33, 192, QStringLiteral("\""));
  Ed1 = AddEdit(GroupBox1, "Ed1", 288, 193, 33, QStringLiteral("3"));
  Ed2 = AddEdit(GroupBox1, "Ed2", 328, 193, 33, QStringLiteral("42"));
  Ed3 = AddEdit(GroupBox1, "Ed3", 368, 193, 33, QStringLiteral("00"));
  BitBtn2 = AddOkButton(GroupBox1, "BitBtn2", 408, 192, 57, 25);
  BitBtn2->setToolTip(QStringLiteral("Ok"));
  Label60 = AddLabel(GroupBox1, "Label60", 280, 221, QString::fromUtf8("ميزان انحراف مغناطيسي"));
  // B1 is a child of the window, not of GroupBox1, although it lies within the box's area (y 518,
  // with the box from 328 to 577). It therefore has to stay above the box in the stacking order
  // and has to be shown and hidden separately.
  B1 = AddMagneticButton(this, "B1", 80, 518);
  B1->raise();
  // Hides both explicitly before the window is first shown; IsTall() relies on this to report the
  // short form from the start.
  ShowLowerPart(false);

  MagneticVariation1 = new QAction(QStringLiteral("Magnetic Variation"), this);
  MagneticVariation1->setObjectName(QStringLiteral("MagneticVariation1"));
  MagneticVariation1->setShortcut(QKeySequence(QString::fromLatin1(kMagneticVariationKey)));
  // A shortcut works only once its action belongs to a widget. Adding it to the window lets the
  // key act wherever the focus is in that window.
  addAction(MagneticVariation1);

  Ellipsoid().SetOtherVisible(false);
  SetAccessibleNames();

  // The order follows the work: ellipsoid, points, the Azimuth button, then results and
  // declination, with the table last. Qt passes over hidden widgets, so the table and B1 can stay
  // in the chain while the window is short.
  QWidget* const tabOrder[] = {
      ComboBox1, d1,      d2,      d3,     d4,      d5,      d6,      d7,      d8,      d9,
      d10,       d11,     d12,     BitBtn1, d13,    d14,     d15,     BitBtn5, Edit1,   Edit2,
      Edit3,     Edit4,   Edit10,  Edit11, BitBtn3, Edit7,   Edit8,   Edit9,   Edit5,   Edit6,
      BitBtn4,   Ed1,     Ed2,     Ed3,    BitBtn2, B1};
  // Each call places one widget directly after another, so the pairs must run front to back, each
  // starting from the widget that the previous call placed.
  for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  Events()->SetDefaultButton(BitBtn1);
  // QGroupBox has no double-click signal, so this one goes through Events() rather than connect().
  Events()->OnDoubleClick(GB3, [this] { GB3DblClick(); });
  Events()->Install();
  // Connected after the widgets are filled, so the texts set during construction do not run the
  // handlers.
  connect(ComboBox1, &QComboBox::editTextChanged, this, &TForm6::ComboBox1Change);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm6::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm6::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm6::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm6::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TForm6::BitBtn5Click);
  connect(B1, &QPushButton::clicked, this, &TForm6::B1Click);
  connect(MagneticVariation1, &QAction::triggered, this, &TForm6::MagneticVariation1Click);
}

// Gives screen readers names for fields whose visible captions are terse or shared. It must run
// after the widgets exist and after the constructor's tooltips, because it replaces those of
// BitBtn3 and BitBtn4 with ones that name the shortcut.
void TForm6::SetAccessibleNames() {
  SetDmsNames(d1, d2, d3, QStringLiteral("Latitude of point i"));
  SetDmsNames(d4, d5, d6, QStringLiteral("Longitude of point i"));
  SetDmsNames(d7, d8, d9, QStringLiteral("Latitude of point j"), QStringLiteral("Point j is the Kaaba at first"));
  SetDmsNames(d10, d11, d12, QStringLiteral("Longitude of point j"), QStringLiteral("Point j is the Kaaba at first"));
  Ellipsoid().SetAccessibleNames();
  // A triple of edits has one caption, which is tied to its first edit, the degrees.
  SetCaptions({{Label15, d1}, {Label17, d4}, {Label16, d7}, {Label24, d10}, {Label18, ComboBox1},
               {Label14, d13}, {Label19, Edit1}, {Label36, Edit4}, {Label22, Edit7}, {Label1, Ed1}});
  SetDmsNames(d13, d14, d15, QStringLiteral("Azimuth from i to j, true (Aij)"),
              QStringLiteral("Kiblah: the direction of j from i relative to true north, result"));
  SetAccessibleName(BitBtn5, QStringLiteral("Magnetic"),
                    QStringLiteral("Looks up the declination at point i in the table out.dat"));
  SetDmsNames(Edit1, Edit2, Edit3, QStringLiteral("Declination at point i (e ij)"),
              QStringLiteral("Magnetic declination at point i, east positive"));
  SetDmsNames(Edit4, Edit10, Edit11, QStringLiteral("Azimuth from i to j, magnetic (Aij G)"),
              QStringLiteral("Kiblah: the direction of j from i relative to magnetic north, result"));
  SetAccessibleName(BitBtn1, QStringLiteral("Azimuth"), QStringLiteral("Computes the azimuths"));
  // Taken from the same constant as the shortcut itself, so the descriptions follow if the key
  // changes. NativeText spells it the way the platform's menus do.
  const QString key = QKeySequence(QString::fromLatin1(kMagneticVariationKey)).toString(QKeySequence::NativeText);
  GB3->setAccessibleDescription(QStringLiteral("Double-click on the empty space here, or press %1, to show the back "
                                               "azimuth and the table of magnetic variation")
                                    .arg(key));
  SetAccessibleName(BitBtn3, QStringLiteral("Magnetic Variation"),
                    QStringLiteral("Shows the table of magnetic variation below (%1)").arg(key));
  BitBtn3->setToolTip(QStringLiteral("Magnetic Variation (%1)").arg(key));
  SetDmsNames(Edit7, Edit8, Edit9, QStringLiteral("Back azimuth from j to i (Aji)"),
              QStringLiteral("The direction of i from j relative to true north, result"));
  SetAccessibleName(BitBtn4, QStringLiteral("Close Magnetic Variation"),
                    QStringLiteral("Hides the table of magnetic variation (%1)").arg(key));
  BitBtn4->setToolTip(QStringLiteral("Close Magnetic Variation (%1)").arg(key));
  const QString table = QStringLiteral("Magnetic variation table, ");
  SetAccessibleName(pmin, QStringLiteral("Lat (i) Min"), table + QStringLiteral("lower latitude"));
  SetAccessibleName(pmax, QStringLiteral("Lat (i) Max"), table + QStringLiteral("upper latitude"));
  // One row for each corner of the cell. In the field names, "pmil" and "pmal" are the lower and
  // upper latitude, the following "mi" or "ma" the lower or upper longitude, and a last "d" or "i"
  // marks declination or inclination. So pmilmad is announced as "Declination (i) at Lat Min, Lon
  // Max".
  const struct {
    QLineEdit* lon;
    QLineEdit* declination;
    QLineEdit* inclination;
    const char* node;
  } nodes[] = {{pmilmi, pmilmid, pmilmii, "Lat Min, Lon Min"},
               {pmilma, pmilmad, pmilmai, "Lat Min, Lon Max"},
               {pmalmi, pmalmid, pmalmii, "Lat Max, Lon Min"},
               {pmalma, pmalmad, pmalmai, "Lat Max, Lon Max"}};
  for (const auto& n : nodes) {
    const QString node = QString::fromLatin1(n.node);
    SetAccessibleName(n.lon, QStringLiteral("Lon (i) at ") + node, table + QStringLiteral("longitude"));
    SetAccessibleName(n.declination, QStringLiteral("Declination (i) at ") + node, table + QStringLiteral("declination"));
    SetAccessibleName(n.inclination, QStringLiteral("Inclination (i) at ") + node, table + QStringLiteral("inclination"));
  }
  SetDmsNames(Ed1, Ed2, Ed3, QStringLiteral("Declination from the table (e ij)"),
              QStringLiteral("Declination picked from the table; OK takes it into e ij"));
  SetAccessibleName(BitBtn2, QStringLiteral("OK"), QStringLiteral("Takes the table's declination into e ij"));
  SetAccessibleName(B1, QStringLiteral("Magnetic, below the table"),
                    QStringLiteral("Looks up the declination at point i in the table out.dat"));
}

// Bundles pointers to the five ellipsoid widgets. The bundle is made anew on each call and holds
// no state of its own, so what is done through it acts on the widgets themselves.
TEllipsoidControls TForm6::Ellipsoid() const {
  return {ComboBox1, Label33, Label34, Edit5, Edit6};
}

// Only shows: a second double-click changes nothing, and closing the table leaves the back azimuth
// in view.
void TForm6::GB3DblClick() {
  for (QWidget* w : {static_cast<QWidget*>(BitBtn3), static_cast<QWidget*>(Label22),
                     static_cast<QWidget*>(Edit7), static_cast<QWidget*>(Edit8),
                     static_cast<QWidget*>(Edit9)})
    w->show();
}

void TForm6::ComboBox1Change() {
  RunHandler(this, [&] { Ellipsoid().Change(/*hideOnNamed=*/true); });
}

// All inputs are read and the result is computed before the first field is written, so an
// exception on the way leaves the previous results whole rather than mixed with new ones. The back
// azimuth is written even while its fields are hidden, so it is current when they are shown.
void TForm6::BitBtn1Click() {
  RunHandler(this, [&] {
    const TEllipsoid ellipsoid = Ellipsoid().Read();
    const double latI = ReadDms(d1, d2, d3);
    const double lonI = ReadDms(d4, d5, d6);
    const double latJ = ReadDms(d7, d8, d9);
    const double lonJ = ReadDms(d10, d11, d12);
    const double eij = ReadDms(Edit1, Edit2, Edit3);
    const TAzimuthResult result = ComputeAzimuth(ellipsoid, latI, lonI, latJ, lonJ, eij);
    SetDmsTexts(FormatDms(result.Aij, /*secondsRule=*/false), d13, d14, d15);
    SetDmsTexts(FormatDms(result.Aji, /*secondsRule=*/false), Edit7, Edit8, Edit9);
    SetDmsTexts(FormatDms(result.AijMagnetic, /*secondsRule=*/false), Edit4, Edit10, Edit11);
  });
}

// Copies the texts unchanged. LookUpDeclination already does the same copy, so this button matters
// once Ed1..Ed3 or Edit1..Edit3 have been edited by hand. The magnetic azimuth keeps its old value
// until Azimuth is pressed.
void TForm6::BitBtn2Click() {
  SetEditText(Edit1, Ed1->text());
  SetEditText(Edit2, Ed2->text());
  SetEditText(Edit3, Ed3->text());
}

void TForm6::BitBtn3Click() {
  // The fixed size is given in design pixels and converted by the window's units: 483 by 583 here,
  // against 483 by 318 when short.
  setFixedSize(UnitsOf(this).Size(kClientWidth, kTallClientHeight));
  ShowLowerPart(true);
}

// Where the focus is has to be noted before ShowLowerPart(false), since Qt moves the focus away
// from a widget that gets hidden and the test would then come too late.
void TForm6::BitBtn4Click() {
  // The focus, on BitBtn4 or elsewhere in the table, goes back to the button that opens it.
  const bool focusInTable = GroupBox1->isAncestorOf(focusWidget()) || focusWidget() == B1;
  setFixedSize(UnitsOf(this).Size(kClientWidth, kShortClientHeight));
  ShowLowerPart(false);
  if (focusInTable) BitBtn3->setFocus(Qt::OtherFocusReason);
}

// Reads the state from the widget instead of keeping a flag. isVisibleTo(this) ignores whether the
// window itself is on screen, where isVisible() would report false for a tall window that is
// hidden.
bool TForm6::IsTall() const { return GroupBox1->isVisibleTo(this); }

void TForm6::ShowLowerPart(bool tall) {
  GroupBox1->setVisible(tall);
  B1->setVisible(tall);
}

// Toggles the two forms. When opening, GB3DblClick comes first so that BitBtn3 is visible and can
// take the focus back on closing; the focus goes to BitBtn4 last, because that button is hidden
// until BitBtn3Click shows the table.
void TForm6::MagneticVariation1Click() {
  if (IsTall()) {
    BitBtn4Click();
    return;
  }
  GB3DblClick();
  BitBtn3Click();
  BitBtn4->setFocus(Qt::ShortcutFocusReason);
}

void TForm6::BitBtn5Click() { LookUpDeclination(); }

void TForm6::B1Click() { LookUpDeclination(); }

namespace {

// LookupVariation; a missing table says where it was looked for and how to make one.
TVariationCell LookUpInTableFile(double lat, double lon) {
  try {
    return LookupVariation(lat, lon);
  } catch (const EInOutError& error) {
    // Other input or output errors pass through unchanged. For a missing file the new exception
    // keeps the same code and only extends the message, with advice built from the current
    // directory, the point and this year.
    if (error.Code != kFileNotFound) throw;
    throw EInOutError(error.Code, std::string(error.what()) + ".\n\n" +
                                      MissingVariationFileAdvice(QDir::currentPath().toStdString(), lat, lon,
                                                                 QDate::currentDate().year()));
  }
}

}  // namespace

// Uses point i only; point j plays no part. The cell and its declination are obtained before a
// field is written, so a failed lookup leaves the old table and declination standing.
void TForm6::LookUpDeclination() {
  RunHandler(this, [&] {
    const double lat = ReadDms(d1, d2, d3);
    const double lon = ReadDms(d4, d5, d6);
    const TVariationCell cell = LookUpInTableFile(lat, lon);
    const TDeclinationTexts declination = DeclinationTexts(cell);
    SetEditText(Ed1, declination.Degrees);
    SetEditText(Ed2, declination.Minutes);
    SetEditText(Ed3, declination.Seconds);
    // Takes the declination straight into the input of the azimuth computation, as BitBtn2Click
    // would, but leaves the azimuths as they are.
    SetEditText(Edit1, Ed1->text());
    SetEditText(Edit2, Ed2->text());
    SetEditText(Edit3, Ed3->text());
    // Pairs each display with its text by pointer into the local cell, which outlives the loop, so
    // the strings are not copied.
    const std::pair<QLineEdit*, const std::string*> nodes[] = {
        {pmax, &cell.pmax},       {pmin, &cell.pmin},       {pmalma, &cell.pmalma},
        {pmalmi, &cell.pmalmi},   {pmilma, &cell.pmilma},   {pmilmi, &cell.pmilmi},
        {pmalmad, &cell.pmalmad}, {pmalmid, &cell.pmalmid}, {pmilmad, &cell.pmilmad},
        {pmilmid, &cell.pmilmid}, {pmalmai, &cell.pmalmai}, {pmalmii, &cell.pmalmii},
        {pmilmai, &cell.pmilmai}, {pmilmii, &cell.pmilmii}};
    // The file is 8-bit text: each byte is one character.
    for (const auto& [edit, text] : nodes)
      SetEditText(edit, QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
  });
}

}  // namespace gridwright
