/*
 * Builds the Lambert calculator window and converts a point in either direction. The text boxes
 * are the only state: each conversion reads the ellipsoid and the cone from them again, makes
 * fresh cone parameters, and writes its result back as text. The forward button goes from E1 to E6
 * to XL1 and YL1, and the inverse button takes the opposite way. The constructor has to create the
 * controls before it calls the helpers that work on their pointers, and it connects the signals
 * last.
 */
#include "LambertForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Angles.h"
#include "Appearance.h"
#include "FormNames.h"
#include "Lambert.h"
#include "Numbers.h"

namespace gridwright {

namespace {

// Hands over the raw texts, so reading them as numbers is left to DmsToDegrees. The boxes must
// come in the order degrees, minutes, seconds: 35, 40 and 37.0000 stand for 35 + 40/60 + 37/3600 =
// 35.67694 degrees.
double ReadDms(const QLineEdit* deg, const QLineEdit* min, const QLineEdit* sec) {
  return DmsToDegrees(EditText(deg), EditText(min), EditText(sec));
}

}  // namespace

TForm3::TForm3()
    : TCalcForm("Form3", QStringLiteral("Lambert  Projection"), kClientWidth, kClientHeight,
                Glyph(QStringLiteral("glyph-lambert"))) {
  move(269, 64);

  // The point.
  Gb1 = new TGroupBox(this, "Gb1", QStringLiteral("LAMBERT"), 8, 8, 209, 289);
  // The three marks share their x with the boxes of their columns, 40, 88 and 128, and are added
  // once for both the latitude and the longitude row.
  AddMark(Gb1, "Label3", 40, 41, 31, QStringLiteral("o"));
  AddMark(Gb1, "Label4", 88, 33, 31, QStringLiteral("'"));
  AddMark(Gb1, "Label5", 128, 49, 31, QStringLiteral("\""));
  Label1 = AddLabel(Gb1, "Label1", 8, 32, QStringLiteral("Lat :"), true);
  Label2 = AddLabel(Gb1, "Label2", 8, 56, QStringLiteral("Lon :"), true);
  E1 = AddEdit(Gb1, "E1", 40, 32, 41, QStringLiteral("35"));
  E2 = AddEdit(Gb1, "E2", 88, 32, 33, QStringLiteral("40"));
  E3 = AddEdit(Gb1, "E3", 128, 32, 49, QStringLiteral("37.0000"));
  E4 = AddEdit(Gb1, "E4", 40, 56, 41, QStringLiteral("51"));
  E5 = AddEdit(Gb1, "E5", 88, 56, 33, QStringLiteral("22"));
  E6 = AddEdit(Gb1, "E6", 128, 56, 49, QStringLiteral("49.0000"));
  BitBtn1 = AddButton(Gb1, "BitBtn1", 8, 82, 177, kButtonHeight,
                      QStringLiteral("( Lat , Lon )  TO  ( X , Y )"),
                      Glyph(QStringLiteral("arrow-forward")));
  Label6 = AddLabel(Gb1, "Label6", 16, 112, QStringLiteral("X :"), true);
  Label7 = AddLabel(Gb1, "Label7", 16, 136, QStringLiteral("Y :"), true);
  // A start text like those of the other boxes. The constructor runs no conversion, so a change to
  // the default point or cone does not change this X or the Y below.
  XL1 = AddEdit(Gb1, "XL1", 40, 112, 129, QStringLiteral("-237072.200769969"), 22);
  YL1 = AddEdit(Gb1, "YL1", 40, 136, 129, QStringLiteral("1299725.29346395"), 22);
  XL1->setFont(FixedPitchBoldFont());
  YL1->setFont(FixedPitchBoldFont());
  Label24 = AddLabel(Gb1, "Label24", 184, 112, QStringLiteral("( M )"));
  Label25 = AddLabel(Gb1, "Label25", 184, 136, QStringLiteral("( M )"));
  BitBtn2 = AddGlyphRightButton(Gb1, "BitBtn2", 8, 162, 177, kButtonHeight,
                                QStringLiteral("( X , Y )  TO  ( Lat , Lon )"),
                                Glyph(QStringLiteral("arrow-inverse")));
  BitBtn3 = AddRetryButton(Gb1, "BitBtn3", 72, 232, 65, kButtonHeight);

  // The cone.
  Gb2 = new TGroupBox(this, "Gb2", QStringLiteral("Lambert Parameters"), 224, 8, 233, 289);
  // This box is a child of Gb2, so positions add up through the parents: E7 at (48, 32) here lies
  // at 224 + 8 + 48 = 280 and 8 + 16 + 32 = 56 design pixels in the window.
  GroupBox3 = new TGroupBox(Gb2, "GroupBox3", QStringLiteral(" Origin "), 8, 16, 217, 89);
  AddMark(GroupBox3, "Label12", 48, 41, 31, QStringLiteral("o"));
  AddMark(GroupBox3, "Label13", 96, 33, 31, QStringLiteral("'"));
  AddMark(GroupBox3, "Label14", 136, 49, 31, QStringLiteral("\""));
  Label8 = AddLabel(GroupBox3, "Label8", 8, 32, QStringLiteral("Lat 0 :"));
  E7 = AddEdit(GroupBox3, "E7", 48, 32, 41, QStringLiteral("24"));
  E8 = AddEdit(GroupBox3, "E8", 96, 32, 33, QStringLiteral("00"));
  E9 = AddEdit(GroupBox3, "E9", 136, 32, 49, QStringLiteral("00"));
  Label9 = AddLabel(GroupBox3, "Label9", 8, 56, QStringLiteral("Lon 0 :"));
  E10 = AddEdit(GroupBox3, "E10", 48, 56, 41, QStringLiteral("54"));
  E11 = AddEdit(GroupBox3, "E11", 96, 56, 33, QStringLiteral("00"));
  E12 = AddEdit(GroupBox3, "E12", 136, 56, 49, QStringLiteral("00"));
  GroupBox4 = new TGroupBox(Gb2, "GroupBox4", QStringLiteral("Parallel Circuite"), 8, 112, 217, 89);
  Label10 = AddLabel(GroupBox4, "Label10", 8, 24, QStringLiteral("Lat 1 :"));
  E13 = AddEdit(GroupBox4, "E13", 48, 24, 41, QStringLiteral("30"));
  E14 = AddEdit(GroupBox4, "E14", 96, 24, 33, QStringLiteral("00"));
  E15 = AddEdit(GroupBox4, "E15", 136, 24, 49, QStringLiteral("00"));
  Label11 = AddLabel(GroupBox4, "Label11", 8, 56, QStringLiteral("Lat 2 :"));
  E16 = AddEdit(GroupBox4, "E16", 48, 56, 41, QStringLiteral("36"));
  E17 = AddEdit(GroupBox4, "E17", 96, 56, 33, QStringLiteral("00"));
  E18 = AddEdit(GroupBox4, "E18", 136, 56, 49, QStringLiteral("00"));
  Label18 = AddLabel(Gb2, "Label18", 16, 208, QStringLiteral("Ellipsoid :"), true);
  ComboBox1 = AddEllipsoidCombo(Gb2, 96, 208, 129);
  Label33 = AddLabel(Gb2, "Label33", 64, 237, QStringLiteral("a  : "));
  Edit5 = AddEdit(Gb2, "Edit5", 96, 235, 73, QStringLiteral("6378137"));
  Label34 = AddLabel(Gb2, "Label34", 53, 265, QStringLiteral("flat  :"));
  // The box takes the inverse flattening, whatever the caption suggests: 298.26 means a flattening
  // of 1/298.26, about 0.0033528.
  Edit6 = AddEdit(Gb2, "Edit6", 96, 262, 73, QStringLiteral("298.26"));
  // Needs ComboBox1 and the four controls after it to exist, because Ellipsoid() copies their
  // pointers at the time of the call.
  Ellipsoid().SetOtherVisible(false);
  SetAccessibleNames();

  // The keyboard path: the point with its buttons first, then the cone. Edit5 and Edit6 belong in
  // the list although they start hidden, since Qt passes over hidden widgets and they take their
  // place once shown.
  QWidget* const tabOrder[] = {E1,  E2,  E3,  E4,  E5,  E6,  BitBtn1, XL1, YL1, BitBtn2, BitBtn3,
                               E7,  E8,  E9,  E10, E11, E12, E13,     E14, E15, E16,     E17,
                               E18, ComboBox1, Edit5, Edit6};
  // Qt builds the chain from pairs, each linking a control to the one before it, so the pairs must
  // be set from front to back. A new control needs an entry in the array to get its place.
  for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  Events()->SetDefaultButton(BitBtn1);
  Events()->Install();
  // Connected after the combo box has its first text, so filling it does not run the handler. The
  // signal comes for typed text as well as for an entry picked from the list.
  connect(ComboBox1, &QComboBox::editTextChanged, this, &TForm3::ComboBox1Change);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm3::BitBtn3Click);
}

void TForm3::SetAccessibleNames() {
  SetDmsNames(E1, E2, E3, QStringLiteral("Latitude"));
  SetDmsNames(E4, E5, E6, QStringLiteral("Longitude"));
  SetAccessibleName(BitBtn1, QStringLiteral("Lat, Lon to X, Y"),
                    QStringLiteral("Converts the latitude and longitude to Lambert X and Y"));
  SetAccessibleName(XL1, QStringLiteral("X"), QStringLiteral("Lambert easting, metres"));
  SetAccessibleName(YL1, QStringLiteral("Y"), QStringLiteral("Lambert northing, metres"));
  SetAccessibleName(BitBtn2, QStringLiteral("X, Y to Lat, Lon"),
                    QStringLiteral("Converts Lambert X and Y to latitude and longitude"));
  SetAccessibleName(BitBtn3, QStringLiteral("Retry"),
                    QStringLiteral("Resets the latitude and longitude to 0 and X and Y to 0"));
  // The two boxes of the cone by what they hold (the second's caption is "Parallel
  // Circuite").
  GroupBox3->setAccessibleName(QStringLiteral("Origin"));
  GroupBox4->setAccessibleName(QStringLiteral("Standard parallels"));
  SetDmsNames(E7, E8, E9, QStringLiteral("Latitude of the origin (Lat 0)"));
  SetDmsNames(E10, E11, E12, QStringLiteral("Longitude of the origin (Lon 0)"));
  SetDmsNames(E13, E14, E15, QStringLiteral("First standard parallel (Lat 1)"));
  SetDmsNames(E16, E17, E18, QStringLiteral("Second standard parallel (Lat 2)"));
  Ellipsoid().SetAccessibleNames();
  // Each caption is tied to the first box of its row, so Label1 goes with the degrees in E1 and
  // not with the minutes or seconds.
  SetCaptions({{Label1, E1}, {Label2, E4}, {Label6, XL1}, {Label7, YL1}, {Label8, E7}, {Label9, E10},
               {Label10, E13}, {Label11, E16}, {Label18, ComboBox1}});
}

// Made anew on each call and holding only pointers to this window's controls, so there is no
// second copy of the ellipsoid to keep in step.
TEllipsoidControls TForm3::Ellipsoid() const {
  return {ComboBox1, Label33, Label34, Edit5, Edit6};
}

void TForm3::ComboBox1Change() {
  // Once shown on this window, the Other controls stay.
  RunHandler(this, [&] { Ellipsoid().Change(/*hideOnNamed=*/false); });
}

// Both results are written after all reading and calculating, so an exception on the way leaves
// the old X and Y standing. Ellipsoid and cone are read before the point, which decides which of
// several bad entries is met first.
void TForm3::BitBtn1Click() {
  RunHandler(this, [&] {
    const TEllipsoid ellipsoid = Ellipsoid().Read();
    const double lat0 = ReadDms(E7, E8, E9);
    const double lon0 = ReadDms(E10, E11, E12);
    const double lat1 = ReadDms(E13, E14, E15);
    const double lat2 = ReadDms(E16, E17, E18);
    const double lat = ReadDms(E1, E2, E3);
    const double lon = ReadDms(E4, E5, E6);
    const TLambertParams cone = MakeLambertParams(ellipsoid, lat0, lon0, lat1, lat2);
    const TLambertGrid grid = LambertForward(cone, lat, lon);
    SetEditText(XL1, FormatNumber(grid.X));
    SetEditText(YL1, FormatNumber(grid.Y));
  });
}

// Works from the X and Y texts as they stand. After a forward conversion that means the digits
// FormatNumber wrote, not the unrounded result, and the latitude and longitude typed before are
// overwritten.
void TForm3::BitBtn2Click() {
  RunHandler(this, [&] {
    const TEllipsoid ellipsoid = Ellipsoid().Read();
    const double lat0 = ReadDms(E7, E8, E9);
    const double lon0 = ReadDms(E10, E11, E12);
    const double lat1 = ReadDms(E13, E14, E15);
    const double lat2 = ReadDms(E16, E17, E18);
    const double x = ParseNumber(EditText(XL1));
    const double y = ParseNumber(EditText(YL1));
    const TLambertParams cone = MakeLambertParams(ellipsoid, lat0, lon0, lat1, lat2);
    const TGeodetic point = LambertInverse(cone, x, y);
    SetDmsTexts(FormatDms(point.Lat, /*secondsRule=*/false), E1, E2, E3);
    SetDmsTexts(FormatDms(point.Lon, /*secondsRule=*/false), E4, E5, E6);
  });
}

// Only the point is reset; the cone and the ellipsoid keep their entries. The zeros are plain
// texts and no projection runs, so X and Y here are not the projection of latitude 0, longitude 0.
void TForm3::BitBtn3Click() {
  for (QLineEdit* edit : {E1, E2, E3, E4, E5, E6}) SetEditText(edit, QStringLiteral("00"));
  SetEditText(XL1, QStringLiteral("0"));
  SetEditText(YL1, QStringLiteral("0"));
}

}  // namespace gridwright
