/*
 * Converts points between latitude and longitude and UTM X, Y, with the scale factor and false
 * easting fixed by the projection. The zone links the two directions: the forward conversion goes
 * by the central meridian in Edit2, the inverse by the zone in Edit4, and each handler that
 * changes one brings the other and the display Edit3 into line. Focus arriving in an angle edit
 * derives all three from the longitude, replacing what was typed there. As in TForm4, the edits
 * hold the state, and parsing runs inside RunHandler.
 */
#include "UtmForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Angles.h"
#include "FormNames.h"
#include "Numbers.h"
#include "TransverseMercator.h"
#include "Zones.h"

namespace gridwright {

TForm2::TForm2()
    : TCalcForm("Form2", QStringLiteral("Universal Transverse Mercator  Projection  ( Utm )"),
                kClientWidth, kClientHeight, Glyph(QStringLiteral("glyph-utm"))) {
  move(269, 64);
  auto* box = new TGroupBox(this, "GroupBox1", QString(), 4, 0, 435, 208);

  // Geodetic side.
  Label28 = AddMark(box, "Label28", 52, 41, 26, QStringLiteral("o"));
  Label29 = AddMark(box, "Label29", 96, 33, 26, QStringLiteral("'"));
  Label30 = AddMark(box, "Label30", 132, 57, 26, QStringLiteral("\""));
  Label19 = AddLabel(box, "Label19", 10, 30, QStringLiteral("Lat  :"), true);
  Ed1 = AddEdit(box, "Ed1", 52, 27, 41, QStringLiteral("35"));
  Ed2 = AddEdit(box, "Ed2", 96, 27, 33, QStringLiteral("40"));
  Ed3 = AddEdit(box, "Ed3", 132, 27, 57, QStringLiteral("37.0000"));
  Label20 = AddLabel(box, "Label20", 10, 56, QStringLiteral("Lon :"), true);
  Ed4 = AddEdit(box, "Ed4", 52, 53, 41, QStringLiteral("51"));
  Ed5 = AddEdit(box, "Ed5", 96, 53, 33, QStringLiteral("22"));
  Ed6 = AddEdit(box, "Ed6", 132, 53, 57, QStringLiteral("49.0000"));
  Label18 = AddLabel(box, "Label18", 10, 85, QStringLiteral("Ellipsoid :"));
  ComboBox1 = AddEllipsoidCombo(box, 68, 82, 121);
  Label2 = AddLabel(box, "Label2", 10, 111, QStringLiteral("Lan 0 :"));
  // An input of its own, not just a display: a meridian typed here after the angles decides the
  // zone of the forward conversion.
  Edit2 = AddEdit(box, "Edit2", 52, 108, 41, QStringLiteral("51"));
  Label3 = AddLabel(box, "Label3", 98, 111, QStringLiteral("Iran : 45 ,  51 , 57 , 63"));
  BitBtn4 = AddButton(box, "BitBtn4", 6, 138, 205, 27,
                      QStringLiteral("UTM :  ( Lat , Lon )  TO  ( X , Y )"));

  new TBevel(box, "Bevel1", TBevel::Shape::LeftLine, TBevel::Style::Lowered, 217, 10, 2, 156);

  // Grid side.
  Label21 = AddLabel(box, "Label21", 226, 30, QStringLiteral("X :"), true);
  Ed7 = AddEdit(box, "Ed7", 248, 27, 129, QStringLiteral("534412.851982185"));
  // The same point as in TForm4 with 500000 added: 34412.85 from the central meridian becomes
  // 534412.85, which keeps X positive west of the meridian too.
  Label26 = AddLabel(box, "Label26", 383, 30, QStringLiteral("( M )"));
  Label22 = AddLabel(box, "Label22", 226, 56, QStringLiteral("Y :"), true);
  Ed8 = AddEdit(box, "Ed8", 248, 53, 129, QStringLiteral("3948184.64318727"));
  Label27 = AddLabel(box, "Label27", 383, 56, QStringLiteral("( M )"));
  Label5 = AddLabel(box, "Label5", 226, 85, QStringLiteral("Zone  :"));
  Edit4 = AddEdit(box, "Edit4", 272, 82, 41, QStringLiteral("39"));
  BitBtn8 = AddRetryButton(box, "BitBtn8", 352, 80);
  Label23 = AddLabel(box, "Label23", 226, 111, QStringLiteral("K (scale) : "));
  Edit1 = AddDisplay(box, "Edit1", 288, 108, 137, QStringLiteral("0.999614592693803"));
  BitBtn5 = AddButton(box, "BitBtn5", 224, 138, 205, 27,
                      QStringLiteral(" ( X , Y )  TO  ( Lat , Lon )"));

  new TBevel(box, "Bevel2", TBevel::Shape::TopLine, TBevel::Style::Lowered, 6, 172, 423, 2);

  // Bottom row: the zone, and the Other Ellipsoid fields.
  Label1 = AddLabel(box, "Label1", 10, 183, QStringLiteral("Zone  :"));
  Edit3 = AddDisplay(box, "Edit3", 52, 180, 41, QStringLiteral("39"));
  Label4 = AddLabel(box, "Label4", 98, 183, QStringLiteral("Iran : 38 , 39 , 40 , 41"));
  Label33 = AddLabel(box, "Label33", 226, 183, QStringLiteral("a  : "));
  Edit5 = AddEdit(box, "Edit5", 246, 180, 73, QStringLiteral("6378137"));
  Label34 = AddLabel(box, "Label34", 326, 183, QStringLiteral("flat  :"));
  Edit6 = AddEdit(box, "Edit6", 358, 180, 67, QStringLiteral("298.26"));
  // Edit6 is the last of the five controls that Ellipsoid() hands out, so the call cannot stand
  // any earlier.
  Ellipsoid().SetOtherVisible(false);
  SetAccessibleNames();

  // Edit2 follows the angle edits, so tabbing forward reaches it after their zone updates and a
  // meridian typed there is kept. Edit5 and Edit6 come last, as they sit in the bottom row; while
  // hidden they are skipped by Tab.
  QWidget* const tabOrder[] = {Ed1, Ed2,   Ed3, Ed4,   Ed5,     Ed6,   ComboBox1, Edit2, BitBtn4,
                               BitBtn8, Ed7, Ed8, Edit4, BitBtn5, Edit1, Edit3,     Edit5, Edit6};
  for (size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);

  Events()->SetDefaultButton(BitBtn4);
  // All six angle edits are registered, latitude included, so the zone catches up whichever of
  // them is entered next.
  Events()->OnEnter(Ed1, [this] { Ed1Enter(); });
  Events()->OnEnter(Ed2, [this] { Ed2Enter(); });
  Events()->OnEnter(Ed3, [this] { Ed3Enter(); });
  Events()->OnEnter(Ed4, [this] { Ed4Enter(); });
  Events()->OnEnter(Ed5, [this] { Ed5Enter(); });
  Events()->OnEnter(Ed6, [this] { Ed6Enter(); });
  Events()->Install();
  // Connected after the combo box is filled and the Other Ellipsoid fields exist, because the slot
  // works on those fields.
  connect(ComboBox1, &QComboBox::editTextChanged, this, &TForm2::ComboBox1Change);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm2::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TForm2::BitBtn5Click);
  connect(BitBtn8, &QPushButton::clicked, this, &TForm2::BitBtn8Click);
}

void TForm2::SetAccessibleNames() {
  SetDmsNames(Ed1, Ed2, Ed3, QStringLiteral("Latitude"));
  SetDmsNames(Ed4, Ed5, Ed6, QStringLiteral("Longitude"));
  Ellipsoid().SetAccessibleNames();
  SetCaptions({{Label19, Ed1}, {Label20, Ed4}, {Label18, ComboBox1}, {Label2, Edit2}, {Label21, Ed7},
               {Label22, Ed8}, {Label5, Edit4}, {Label23, Edit1}, {Label1, Edit3}});
  SetAccessibleName(Edit2, QStringLiteral("Lan 0"),
                    QStringLiteral("Central meridian of the forward conversion, degrees; Iran: 45, 51, 57, 63"));
  SetAccessibleName(BitBtn4, QStringLiteral("UTM: Lat, Lon to X, Y"),
                    QStringLiteral("Converts the latitude and longitude to X, Y and K"));
  SetAccessibleName(BitBtn8, QStringLiteral("Retry"),
                    QStringLiteral("Resets the latitude and longitude to 0, X and Y to 0 and K to 0.9996"));
  SetAccessibleName(Ed7, QStringLiteral("X"), QStringLiteral("Easting, metres"));
  SetAccessibleName(Ed8, QStringLiteral("Y"), QStringLiteral("Northing, metres"));
  // Two captions in this window read "Zone  :". The names must differ, since AccessibilityTest
  // rejects two controls of one window with the same name.
  SetAccessibleName(Edit4, QStringLiteral("Zone of X, Y"),
                    QStringLiteral("UTM zone of the inverse conversion"));
  SetAccessibleName(BitBtn5, QStringLiteral("X, Y to Lat, Lon"),
                    QStringLiteral("Converts X and Y in the zone to latitude and longitude"));
  SetAccessibleName(Edit1, QStringLiteral("K (scale)"), QStringLiteral("Point scale factor, result"));
  SetAccessibleName(Edit3, QStringLiteral("Zone"),
                    QStringLiteral("UTM zone of the longitude, result; Iran: 38, 39, 40, 41"));
}

TEllipsoidControls TForm2::Ellipsoid() const {
  return {ComboBox1, Label33, Label34, Edit5, Edit6};
}

void TForm2::Ed1Enter() { ZoneUpdate(); }
void TForm2::Ed2Enter() { ZoneUpdate(); }
void TForm2::Ed3Enter() { ZoneUpdate(); }
void TForm2::Ed4Enter() { ZoneUpdate(); }
void TForm2::Ed5Enter() { ZoneUpdate(); }
void TForm2::Ed6Enter() { ZoneUpdate(); }

// Runs when focus arrives, on the texts as they stand: new degrees in Ed4 count once focus moves
// on to Ed5. For 51 22 49 the longitude is 51.3803, inside zone 39, which spans 48 to 54, so Edit3
// and Edit4 get 39 and Edit2 gets 39 * 6 - 183 = 51.
void TForm2::ZoneUpdate() {
  RunHandler(this, [&] {
    const double lon = DmsToDegrees(EditText(Ed4), EditText(Ed5), EditText(Ed6));
    const double zone = UtmZoneShown(lon);
    SetEditText(Edit3, FormatNumber(zone));
    SetEditText(Edit4, FormatNumber(zone));
    SetEditText(Edit2, FormatNumber(ZoneCentralMeridian(zone)));
  });
}

void TForm2::ComboBox1Change() {
  RunHandler(this, [&] { Ellipsoid().Change(/*hideOnNamed=*/true); });
}

void TForm2::BitBtn4Click() {
  RunHandler(this, [&] {
    const TEllipsoid ellipsoid = Ellipsoid().Read();
    const double lat = DmsToDegrees(EditText(Ed1), EditText(Ed2), EditText(Ed3));
    const double lon = DmsToDegrees(EditText(Ed4), EditText(Ed5), EditText(Ed6));
    // The meridian comes from Edit2 and not from the longitude, so a point near a zone border can
    // be computed in the neighbouring zone.
    const double lon0 = ParseNumber(EditText(Edit2));
    // The zone follows from the meridian, for example 45 gives 38 and 63 gives 41. Writing it to
    // Edit4 too lets the inverse conversion take the new X and Y back in the same zone.
    const double zone = ZoneOf(lon0);
    SetEditText(Edit3, FormatNumber(zone));
    SetEditText(Edit4, FormatNumber(zone));
    // The scale factor and false easting must be the same here and in BitBtn5Click, or a point
    // would not return to its start.
    const TTmGrid grid = TmForward(ellipsoid, kUtmScaleFactor, lon0, UtmFalseEasting(lon0), lat, lon);
    SetEditText(Ed7, FormatNumber(grid.X));
    SetEditText(Ed8, FormatNumber(grid.Y));
    SetEditText(Edit1, FormatNumber(grid.K));
  });
}

void TForm2::BitBtn5Click() {
  RunHandler(this, [&] {
    const TEllipsoid ellipsoid = Ellipsoid().Read();
    const double zone = ParseNumber(EditText(Edit4));
    // The reverse of the forward path: zone 39 gives the meridian 51, whatever Edit2 held before.
    const double lon0 = ZoneCentralMeridian(zone);
    // Both fields are written before X and Y are read. If one of those fails to parse, the zone
    // and meridian are already updated while the latitude and longitude keep their old texts.
    SetEditText(Edit3, FormatNumber(zone));
    SetEditText(Edit2, FormatNumber(lon0));
    const double x = ParseNumber(EditText(Ed7));
    const double y = ParseNumber(EditText(Ed8));
    const TGeodetic point = TmInverse(ellipsoid, kUtmScaleFactor, lon0, UtmFalseEasting(lon0), x, y);
    // The angles are set from code, not by entering the edits, so the zone chosen in Edit4 stays
    // as it is.
    SetDmsTexts(FormatDms(point.Lat, /*secondsRule=*/true), Ed1, Ed2, Ed3);
    SetDmsTexts(FormatDms(point.Lon, /*secondsRule=*/true), Ed4, Ed5, Ed6);
  });
}

// Unlike the reset of TForm4 this one also sets K, to the scale on the central meridian. The zone
// fields, Edit2 and the ellipsoid keep their values.
void TForm2::BitBtn8Click() {
  for (QLineEdit* edit : {Ed1, Ed2, Ed3, Ed4, Ed5, Ed6}) SetEditText(edit, QStringLiteral("00"));
  SetEditText(Ed7, QStringLiteral("0"));
  SetEditText(Ed8, QStringLiteral("0"));
  SetEditText(Edit1, QStringLiteral("0.9996"));
}

}  // namespace gridwright
