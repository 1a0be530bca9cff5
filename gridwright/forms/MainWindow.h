// TForm1: the main window, with the menu and the staircase of buttons that open the
// calculator windows. Closing it ends the program.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include "FormKit.h"

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;

namespace gridwright {

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Client area below the menu bar, design pixels (FormUnits.h).
  static constexpr int kClientWidth = 171;
  static constexpr int kClientHeight = 269;

  TForm1();

  // The windows that the buttons and menu items open.
  void SetWindows(QWidget* form2, QWidget* form3, QWidget* form4, QWidget* aboutBox,
                  QWidget* form6);

  TFormEvents* Events() const { return events_; }

  TBevel* Bevel1;
  QGroupBox* GB0;
  QPushButton* BitBtn1;  // UTM; the default button
  QPushButton* BitBtn2;  // Lambert
  QPushButton* BitBtn3;  // TM
  QPushButton* BitBtn4;  // Azimuth
  QPushButton* BitBtn5;  // Exit

  QWidget* MainMenu1;  // the menu bar, in two rows
  QMenu* CoordinateConversion1;
  QAction* Utm1;
  QAction* Lambert1;
  QAction* Tm1;
  QAction* Azimuth1;
  QAction* Exit1;
  QAction* About1;

 signals:
  // The window has closed: the program ends.
  void Closed();

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void Utm1Click();
  void Lambert1Click();
  void Tm1Click();
  void Azimuth1Click();
  void Exit1Click();
  void About1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPointer<QWidget> form2_;
  QPointer<QWidget> form3_;
  QPointer<QWidget> form4_;
  QPointer<QWidget> aboutBox_;
  QPointer<QWidget> form6_;
  TFormEvents* events_;
};

}  // namespace gridwright
