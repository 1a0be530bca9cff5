// TForm3: the Lambert conformal conic calculator window: a point between latitude and
// longitude and the plane coordinates X, Y of a cone given by its origin and two
// standard parallels.
#pragma once

#include "FormKit.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gridwright {

class TForm3 : public TCalcForm {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 461;
  static constexpr int kClientHeight = 302;

  TForm3();

  QGroupBox* Gb1;  // the point
  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* E1;  // latitude degrees, minutes, seconds
  QLineEdit* E2;
  QLineEdit* E3;
  QLineEdit* E4;  // longitude degrees, minutes, seconds
  QLineEdit* E5;
  QLineEdit* E6;
  QPushButton* BitBtn1;  // forward conversion; the default button
  QLabel* Label6;
  QLabel* Label7;
  QLineEdit* XL1;  // X (east), metres
  QLineEdit* YL1;  // Y (north), metres
  QLabel* Label24;
  QLabel* Label25;
  QPushButton* BitBtn2;  // inverse conversion
  QPushButton* BitBtn3;  // Retry: clears the point

  QGroupBox* Gb2;  // the cone
  QGroupBox* GroupBox3;
  QLabel* Label8;
  QLineEdit* E7;  // latitude of the origin
  QLineEdit* E8;
  QLineEdit* E9;
  QLabel* Label9;
  QLineEdit* E10;  // longitude of the origin
  QLineEdit* E11;
  QLineEdit* E12;
  QGroupBox* GroupBox4;
  QLabel* Label10;
  QLineEdit* E13;  // first standard parallel
  QLineEdit* E14;
  QLineEdit* E15;
  QLabel* Label11;
  QLineEdit* E16;  // second standard parallel
  QLineEdit* E17;
  QLineEdit* E18;
  QLabel* Label18;
  QComboBox* ComboBox1;
  QLabel* Label33;
  QLineEdit* Edit5;  // a of "Other Ellipsoid"
  QLabel* Label34;
  QLineEdit* Edit6;  // 1/f of "Other Ellipsoid"

 public slots:
  void ComboBox1Change();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

 private:
  TEllipsoidControls Ellipsoid() const;
  void SetAccessibleNames();
};

}  // namespace gridwright
