// TForm2: the Universal Transverse Mercator calculator window.
#pragma once

#include "FormKit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gridwright {

class TForm2 : public TCalcForm {
  Q_OBJECT

 public:
  // Client area of the window.
  static constexpr int kClientWidth = 443;
  static constexpr int kClientHeight = 212;

  TForm2();

  // Controls, in tab order.
  QLineEdit* Ed1;  // latitude degrees, minutes, seconds
  QLineEdit* Ed2;
  QLineEdit* Ed3;
  QLineEdit* Ed4;  // longitude degrees, minutes, seconds
  QLineEdit* Ed5;
  QLineEdit* Ed6;
  QComboBox* ComboBox1;  // ellipsoid
  QLineEdit* Edit2;      // central meridian of the forward conversion, degrees
  QPushButton* BitBtn4;  // forward conversion; the default button
  QPushButton* BitBtn8;  // reset
  QLineEdit* Ed7;        // X, metres
  QLineEdit* Ed8;        // Y, metres
  QLineEdit* Edit4;      // zone of the inverse conversion
  QPushButton* BitBtn5;  // inverse conversion
  QLineEdit* Edit1;      // point scale factor K (display)
  QLineEdit* Edit3;      // zone (display)
  QLineEdit* Edit5;      // a of "Other Ellipsoid"
  QLineEdit* Edit6;      // 1/f of "Other Ellipsoid"

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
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
  // Focus arriving in an angle edit: the zone update.
  void Ed1Enter();
  void Ed2Enter();
  void Ed3Enter();
  void Ed4Enter();
  void Ed5Enter();
  void Ed6Enter();
  void ComboBox1Change();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn8Click();

 private:
  // Writes the standard zone of the longitude in Ed4..Ed6 into Edit3 and Edit4 and its
  // central meridian into Edit2.
  void ZoneUpdate();

  TEllipsoidControls Ellipsoid() const;
  void SetAccessibleNames();
};

}  // namespace gridwright
