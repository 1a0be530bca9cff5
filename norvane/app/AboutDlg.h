// CAboutDlg: the program's name, version, what it does, and its icon.
#pragma once

#include <QDialog>

class QPushButton;

namespace norvane {

inline constexpr const char* kNorvaneVersion = "3.0.0.0";

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
  QPushButton* okButton = nullptr;
};

}  // namespace norvane
