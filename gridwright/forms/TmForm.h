// TForm4: the general Transverse Mercator calculator window (free central meridian and
// scale factor, no zones, no false easting).
#pragma once

#include "FormKit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gridwright {

class TForm4 : public TCalcForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 491;
  static constexpr int kClientHeight = 303;

  TForm4();

  // Controls, in tab order.
  QLineEdit* Ed1;  // latitude degrees, minutes, seconds
  QLineEdit* Ed2;
  QLineEdit* Ed3;
  QLineEdit* Ed4;  // longitude degrees, minutes, seconds
  QLineEdit* Ed5;
  QLineEdit* Ed6;
  QComboBox* ComboBox1;  // ellipsoid
  QLineEdit* Edit5;      // a of "Other Ellipsoid"
  QLineEdit* Edit6;      // 1/f of "Other Ellipsoid"
  QLineEdit* Edit13;     // k0
  QLineEdit* Edit7;      // latitude of origin (display; always the equator)
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QLineEdit* Edit10;  // central meridian degrees, minutes, seconds
  QLineEdit* Edit11;
  QLineEdit* Edit12;
  QPushButton* BitBtn4;  // forward conversion; the default button
  QPushButton* BitBtn8;  // reset
  QLineEdit* Ed7;        // X, metres
  QLineEdit* Ed8;        // Y, metres
  QPushButton* BitBtn5;  // inverse conversion
  QLineEdit* Edit1;      // point scale factor K (display)

  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QLabel* Label10;
  QLabel* Label11;
  QLabel* Label18;
  QLabel* Label19;
  QLabel* Label20;
  QLabel* Label21;
  QLabel* Label22;
  QLabel* Label23;
  QLabel* Label26;
  QLabel* Label27;
  QLabel* Label28;
  QLabel* Label29;
  QLabel* Label30;
  QLabel* Label33;
  QLabel* Label34;

 public slots:
  // Focus arriving in Ed6: the longitude is read, so a bad text is reported at once.
  void Ed6Enter();
  void ComboBox1Change();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn8Click();

 private:
  TEllipsoidControls Ellipsoid() const;
  void SetAccessibleNames();
};

}  // namespace gridwright
