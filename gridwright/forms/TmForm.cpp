/*
 * Converts points between latitude and longitude and plane X, Y, with the central meridian and
 * scale factor left to the user. The edits are the working state: a conversion reads the
 * ellipsoid, K.0, Lon0 and its point from their texts, computes through TmForward or TmInverse,
 * and writes the result into the edits of the other side, which are the input of the opposite
 * conversion. Handlers that parse text do so inside RunHandler, through which an unreadable text
 * is reported. The constructor must create the controls before it calls Ellipsoid() or
 * SetAccessibleNames(), since both use the stored pointers.
 */
#include "TmForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Angles.h"
#include "FormNames.h"
#include "Numbers.h"
#include "TransverseMercator.h"

namespace gridwright {

// Positions and sizes are for a client area of 491 by 303: the group box at 4, 0 measures 483 by
// 299, which leaves 4 at the right and at the bottom. The result texts are constants; nothing is
// converted at start-up.
TForm4::TForm4()
    : TCalcForm("Form4", QStringLiteral("Transverse Mercator  Projection  ( TM )"), kClientWidth,
                kClientHeight, Glyph(QStringLiteral("glyph-tm"))) {
  move(269, 64);
  auto* box = new TGroupBox(this, "GroupBox1", QString(), 4, 0, 483, 299);

  // Geodetic side.
  Label28 = AddMark(box, "Label28", 56, 41, 30, QStringLiteral("o"));
  // A mark's first two numbers repeat the left edge and width of the edit in its column, here the
  // 100 and 33 of Ed2. Move or resize both together.
  Label29 = AddMark(box, "Label29", 100, 33, 30, QStringLiteral("'"));
  Label30 = AddMark(box, "Label30", 136, 57, 30, QStringLiteral("\""));
  Label19 = AddLabel(box, "Label19", 10, 34, QStringLiteral("Lat  :"), true);
  Ed1 = AddEdit(box, "Ed1", 56, 31, 41, QStringLiteral("35"));
  Ed2 = AddEdit(box, "Ed2", 100, 31, 33, QStringLiteral("40"));
  Ed3 = AddEdit(box, "Ed3", 136, 31, 57, QStringLiteral("37.0000"));
  Label20 = AddLabel(box, "Label20", 10, 62, QStringLiteral("Lon :"), true);
  Ed4 = AddEdit(box, "Ed4", 56, 59, 41, QStringLiteral("51"));
  Ed5 = AddEdit(box, "Ed5", 100, 59, 33, QStringLiteral("22"));
  Ed6 = AddEdit(box, "Ed6", 136, 59, 57, QStringLiteral("49.0000"));
  Label18 = AddLabel(box, "Label18", 10, 95, QStringLiteral("Ellipsoid :"));
  ComboBox1 = AddEllipsoidCombo(box, 72, 92, 137);
  Label33 = AddLabel(box, "Label33", 10, 125, QStringLiteral("a  : "));
  Edit5 = AddEdit(box, "Edit5", 30, 122, 81, QStringLiteral("6378137"));
  Label34 = AddLabel(box, "Label34", 118, 125, QStringLiteral("flat  :"));
  Edit6 = AddEdit(box, "Edit6", 150, 122, 59, QStringLiteral("298.26"));
  BitBtn4 = AddButton(box, "BitBtn4", 8, 154, 225, 27,
                      QStringLiteral("TM :  ( Lat , Lon )  TO  ( X , Y )"));

  // The group box is the Qt parent and deletes the bevel, so no pointer is kept.
  new TBevel(box, "Bevel1", TBevel::Shape::LeftLine, TBevel::Style::Lowered, 241, 12, 2, 174);

  // Grid side.
  Label21 = AddLabel(box, "Label21", 252, 34, QStringLiteral("X :"), true);
  // The starting texts form one worked example: 51 22 49 lies 0.3803 degrees east of the meridian
  // 51, which gives an X of about 34.4 km and a K slightly above K.0, 0.9996146 against 0.9996.
  Ed7 = AddEdit(box, "Ed7", 274, 31, 137, QStringLiteral("34412.8519821852"));
  Label26 = AddLabel(box, "Label26", 417, 34, QStringLiteral("( M )"));
  Label22 = AddLabel(box, "Label22", 252, 62, QStringLiteral("Y :"), true);
  Ed8 = AddEdit(box, "Ed8", 274, 59, 137, QStringLiteral("3948184.64318727"));
  Label27 = AddLabel(box, "Label27", 417, 62, QStringLiteral("( M )"));
  Label23 = AddLabel(box, "Label23", 252, 95, QStringLiteral("K (scale) : "));
  Edit1 = AddDisplay(box, "Edit1", 314, 92, 137, QStringLiteral("0.999614592693803"));
  BitBtn8 = AddRetryButton(box, "BitBtn8", 314, 121);
  BitBtn5 = AddButton(box, "BitBtn5", 250, 154, 225, 27,
                      QStringLiteral("TM :  ( X , Y )  TO  ( Lat , Lon )"));

  new TBevel(box, "Bevel2", TBevel::Shape::TopLine, TBevel::Style::Lowered, 6, 196, 471, 2);

  // Projection parameters.
  Label11 = AddLabel(box, "Label11", 10, 253, QStringLiteral("K.0 (scale) : "));
  Edit13 = AddEdit(box, "Edit13", 88, 250, 113, QStringLiteral("0.9996000000000"));
  Label8 = AddMark(box, "Label8", 300, 41, 232, QStringLiteral("o"));
  Label9 = AddMark(box, "Label9", 344, 33, 232, QStringLiteral("'"));
  Label10 = AddMark(box, "Label10", 380, 57, 232, QStringLiteral("\""));
  Label6 = AddLabel(box, "Label6", 252, 239, QStringLiteral("Lat0  :"), true);
  Edit7 = AddDisplay(box, "Edit7", 300, 236, 41, QStringLiteral("00"));
  Edit8 = AddDisplay(box, "Edit8", 344, 236, 33, QStringLiteral("00"));
  Edit9 = AddDisplay(box, "Edit9", 380, 236, 57, QStringLiteral("00"));
  Label7 = AddLabel(box, "Label7", 252, 267, QStringLiteral("Lon0 :"), true);
  Edit10 = AddEdit(box, "Edit10", 300, 264, 41, QStringLiteral("51"));
  Edit11 = AddEdit(box, "Edit11", 344, 264, 33, QStringLiteral("00"));
  Edit12 = AddEdit(box, "Edit12", 380, 264, 57, QStringLiteral("00"));
  // Ellipsoid() copies five member pointers, so this must come after ComboBox1, both labels, Edit5
  // and Edit6 are assigned.
  Ellipsoid().SetOtherVisible(false);
  SetAccessibleNames();

  // Lat0 is always the equator: its three displays can be selected and copied with the
  // mouse but take no Tab stop.
  for (QLineEdit* lat0 : {Edit7, Edit8, Edit9}) lat0->setFocusPolicy(Qt::ClickFocus);
  // Each pass of the loop links one control to its predecessor, so a control added to the window
  // needs its place in this list. Edit7 to Edit9 are left out on purpose.
  QWidget* const tabOrder[] = {Ed1,    Ed2,    Ed3,    Ed4,     Ed5,     Ed6,     ComboBox1, Edit5,
                               Edit6,  Edit13, Edit10, Edit11,  Edit12,  BitBtn4, BitBtn8,   Ed7,
                               Ed8,    BitBtn5, Edit1};
  for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  Events()->SetDefaultButton(BitBtn4);
  Events()->OnEnter(Ed6, [this] { Ed6Enter(); });
  Events()->Install();
  // Connected only now, so filling the combo box above cannot call the slot while controls are
  // still missing. The signal follows typed text as well as a choice from the list.
  connect(ComboBox1, &QComboBox::editTextChanged, this, &TForm4::ComboBox1Change);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm4::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TForm4::BitBtn5Click);
  connect(BitBtn8, &QPushButton::clicked, this, &TForm4::BitBtn8Click);
}

void TForm4::SetAccessibleNames() {
  SetDmsNames(Ed1, Ed2, Ed3, QStringLiteral("Latitude"));
  SetDmsNames(Ed4, Ed5, Ed6, QStringLiteral("Longitude"));
  Ellipsoid().SetAccessibleNames();
  // A caption is tied to the first edit of its row only; the minutes and seconds edits get their
  // names from SetDmsNames.
  SetCaptions({{Label19, Ed1}, {Label20, Ed4}, {Label18, ComboBox1}, {Label11, Edit13}, {Label6, Edit7},
               {Label7, Edit10}, {Label21, Ed7}, {Label22, Ed8}, {Label23, Edit1}});
  SetAccessibleName(Edit13, QStringLiteral("K.0 (scale)"), QStringLiteral("Scale factor on the central meridian"));
  SetDmsNames(Edit7, Edit8, Edit9, QStringLiteral("Latitude of the origin (Lat0)"),
              QStringLiteral("Always 0: the conversions use the equator"));
  SetDmsNames(Edit10, Edit11, Edit12, QStringLiteral("Central meridian (Lon0)"));
  SetAccessibleName(BitBtn4, QStringLiteral("TM: Lat, Lon to X, Y"),
                    QStringLiteral("Converts the latitude and longitude to X, Y and K"));
  SetAccessibleName(BitBtn8, QStringLiteral("Retry"),
                    QStringLiteral("Resets the latitude and longitude to 0 and X and Y to 0"));
  SetAccessibleName(Ed7, QStringLiteral("X"), QStringLiteral("Easting from the central meridian, metres"));
  SetAccessibleName(Ed8, QStringLiteral("Y"), QStringLiteral("Northing, metres"));
  SetAccessibleName(BitBtn5, QStringLiteral("TM: X, Y to Lat, Lon"),
                    QStringLiteral("Converts X and Y to latitude and longitude"));
  SetAccessibleName(Edit1, QStringLiteral("K (scale)"), QStringLiteral("Point scale factor, result"));
}

TEllipsoidControls TForm4::Ellipsoid() const {
  return {ComboBox1, Label33, Label34, Edit5, Edit6};
}

// The angle is thrown away: the call serves only to check the three texts.
void TForm4::Ed6Enter() {
  RunHandler(this, [&] { DmsToDegrees(EditText(Ed4), EditText(Ed5), EditText(Ed6)); });
}

void TForm4::ComboBox1Change() {
  RunHandler(this, [&] { Ellipsoid().Change(/*hideOnNamed=*/true); });
}

void TForm4::BitBtn4Click() {
  RunHandler(this, [&] {
    // All inputs are read before the first result is written, so a text that fails to parse leaves
    // the previous X, Y and K in place.
    const TEllipsoid ellipsoid = Ellipsoid().Read();
    const double k0 = ParseNumber(EditText(Edit13));
    const double lon0 = DmsToDegrees(EditText(Edit10), EditText(Edit11), EditText(Edit12));
    const double lat = DmsToDegrees(EditText(Ed1), EditText(Ed2), EditText(Ed3));
    const double lon = DmsToDegrees(EditText(Ed4), EditText(Ed5), EditText(Ed6));
    // The 0 is the false easting, not Lat0, which is never read from its displays. X therefore
    // counts from the central meridian and is negative west of it.
    const TTmGrid grid = TmForward(ellipsoid, k0, lon0, 0, lat, lon);
    SetEditText(Ed7, FormatNumber(grid.X));
    SetEditText(Ed8, FormatNumber(grid.Y));
    SetEditText(Edit1, FormatNumber(grid.K));
  });
}

void TForm4::BitBtn5Click() {
  RunHandler(this, [&] {
    const TEllipsoid ellipsoid = Ellipsoid().Read();
    const double k0 = ParseNumber(EditText(Edit13));
    const double lon0 = DmsToDegrees(EditText(Edit10), EditText(Edit11), EditText(Edit12));
    const double x = ParseNumber(EditText(Ed7));
    const double y = ParseNumber(EditText(Ed8));
    // The same false easting of 0 as in the forward conversion; the two must agree for a point to
    // come back to where it started. K is not recomputed here, so Edit1 keeps its last value.
    const TGeodetic point = TmInverse(ellipsoid, k0, lon0, 0, x, y);
    SetDmsTexts(FormatDms(point.Lat, /*secondsRule=*/true), Ed1, Ed2, Ed3);
    SetDmsTexts(FormatDms(point.Lon, /*secondsRule=*/true), Ed4, Ed5, Ed6);
  });
}

// Clears the point only: the ellipsoid, K.0, Lon0 and the displayed K stay. Nothing is parsed, so
// RunHandler is not needed.
void TForm4::BitBtn8Click() {
  for (QLineEdit* edit : {Ed1, Ed2, Ed3, Ed4, Ed5, Ed6}) SetEditText(edit, QStringLiteral("00"));
  SetEditText(Ed7, QStringLiteral("0"));
  SetEditText(Ed8, QStringLiteral("0"));
}

}  // namespace gridwright
