// TForm6: the Azimuth window: the direction from point i to point j on the ellipsoid
// relative to true and to magnetic north (with j at its default, the Kaaba, the Qibla),
// and the magnetic declination at i from the variation table out.dat.
#pragma once

#include "FormKit.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gridwright {

class TForm6 : public TCalcForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 483;
  static constexpr int kClientHeight = 583;
  // The window is short (only the upper group box) or tall (the whole client area).
  // Their outer heights of 347 and 612 pixels are these client heights on a frame
  // with a 29-pixel title bar and border. Like every size of the window, these are
  // design pixels (FormUnits.h).
  static constexpr int kShortClientHeight = 318;
  static constexpr int kTallClientHeight = kClientHeight;

  TForm6();

  // Upper group box: the two points, the ellipsoid, the results.
  QGroupBox* GB3;
  QLineEdit* d1;  // point i: latitude degrees, minutes, seconds
  QLineEdit* d2;
  QLineEdit* d3;
  QLineEdit* d4;  // point i: longitude
  QLineEdit* d5;
  QLineEdit* d6;
  QLineEdit* d7;  // point j: latitude
  QLineEdit* d8;
  QLineEdit* d9;
  QLineEdit* d10;  // point j: longitude
  QLineEdit* d11;
  QLineEdit* d12;
  QComboBox* ComboBox1;
  QLabel* Label33;
  QLineEdit* Edit5;  // a of "Other Ellipsoid"
  QLabel* Label34;
  QLineEdit* Edit6;  // 1/f of "Other Ellipsoid"
  QLineEdit* d13;    // Aij (display)
  QLineEdit* d14;
  QLineEdit* d15;
  QPushButton* BitBtn5;  // " Magnetic"
  QLineEdit* Edit1;      // e_ij: degrees, minutes, seconds
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;  // Aij - e_ij (display)
  QLineEdit* Edit10;
  QLineEdit* Edit11;
  QPushButton* BitBtn1;  // "Azimuth"; the default button
  QPushButton* BitBtn3;  // makes the window tall; hidden until GB3 is double-clicked
  QLabel* Label22;
  QLineEdit* Edit7;  // Aji, the azimuth at j back toward i (display); hidden at first
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QLabel* Label6;
  QLabel* Label10;
  QLabel* Label14;
  QLabel* Label15;
  QLabel* Label16;
  QLabel* Label17;
  QLabel* Label18;
  QLabel* Label19;
  QLabel* Label20;
  QLabel* Label21;
  QLabel* Label23;
  QLabel* Label24;
  QLabel* Label36;
  QLabel* Label66;

  // Lower group box: the four nodes of the variation table around point i.
  QGroupBox* GroupBox1;
  QPushButton* BitBtn4;  // makes the window short again
  QLineEdit* pmin;
  QLineEdit* pmilmi;
  QLineEdit* pmilmid;
  QLineEdit* pmilmii;
  QLineEdit* pmilma;
  QLineEdit* pmilmad;
  QLineEdit* pmilmai;
  QLineEdit* pmax;
  QLineEdit* pmalmi;
  QLineEdit* pmalmid;
  QLineEdit* pmalmii;
  QLineEdit* pmalma;
  QLineEdit* pmalmad;
  QLineEdit* pmalmai;
  QLineEdit* Ed1;  // the declination picked from the table: degrees, minutes, seconds
  QLineEdit* Ed2;
  QLineEdit* Ed3;
  QPushButton* BitBtn2;  // copies Ed1..Ed3 into Edit1..Edit3
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label28;
  QLabel* Label29;
  QLabel* Label30;
  QLabel* Label37;
  QLabel* Label38;
  QLabel* Label39;
  QLabel* Label40;
  QLabel* Label41;
  QLabel* Label42;
  QLabel* Label43;
  QLabel* Label60;

  QPushButton* B1;  // " Magnetic" again, on the window itself, seen when it is tall

  // The keyboard's way to the window's hidden half, Ctrl+M: opens it as the double-click
  // on GB3 and BitBtn3 do (the back azimuth shown, the window tall) and closes it again
  // as BitBtn4 does.
  QAction* MagneticVariation1;
  static constexpr const char* kMagneticVariationKey = "Ctrl+M";

 public slots:
  void GB3DblClick();
  void ComboBox1Change();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void B1Click();
  void MagneticVariation1Click();

 private:
  TEllipsoidControls Ellipsoid() const;
  // Whether the window is tall, showing the variation table.
  bool IsTall() const;
  // Shows the window's lower part (the table and B1) only while the window is tall, so
  // that Tab never reaches controls beyond its edge.
  void ShowLowerPart(bool tall);
  void SetAccessibleNames();
  // The " Magnetic" action of BitBtn5 and B1.
  void LookUpDeclination();
};

}  // namespace gridwright
