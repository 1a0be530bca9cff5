// TAboutBox: the About box, with the program's description in Persian and a photograph
// that a click on the version line or on the panel reveals.
#pragma once

#include <QDialog>

#include "FormKit.h"

class QFrame;
class QLabel;
class QPushButton;

namespace gridwright {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kClientWidth = 495;
  static constexpr int kClientHeight = 453;

  TAboutBox();

  QFrame* Panel1;
  QLabel* Image2;  // the description, at its natural size
  QLabel* Image1;  // the photograph, scaled to fit; hidden at start
  QLabel* Label1;  // product name
  QLabel* Version;
  QPushButton* OKButton;

 public slots:
  void Panel1Click();
  void VersionClick();
  void OKButtonClick();

 private:
  void ShowPhotograph();
};

}  // namespace gridwright
