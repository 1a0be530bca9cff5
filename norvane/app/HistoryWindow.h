// The window "Declination over Time" (Options, Declination over Time): the chart of the
// field at the dialog's place from 1600 to 2030 in the dialog's catalogue, with a choice
// of the element, the dialog's date marked and the value at the cursor read out beneath;
// it saves the series as CSV and the chart as PNG or SVG. Its state and exports are
// HistoryState's; the window only shows them and passes on the user's choices.
#pragma once

#include <QDialog>
#include <functional>

#include "history_state.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace norvane {

class DialogState;
class HistoryChartView;

class HistoryWindow : public QDialog {
  Q_OBJECT

 public:
  explicit HistoryWindow(QWidget* parent = nullptr);

  // Follows the dialog's place, height, catalogue and date (after each of its update
  // flows); nothing while the window is closed, everything when it opens again.
  void follow(const DialogState& dialog);

  // Where File, Save goes: the chooser gets the window and whether a picture (true) or
  // the table (false) is saved; an empty path cancels. By default the save-file dialog
  // asks the user; tests put their own here.
  using PathChooser = std::function<QString(QWidget* parent, bool picture)>;
  void setPathChooser(PathChooser chooser) { m_choosePath = std::move(chooser); }

  // The size, pixels, of the pictures saved.
  static constexpr int kPictureWidth = 1200;
  static constexpr int kPictureHeight = 720;

  const HistoryState& state() const { return m_state; }
  QComboBox* elementList() const { return m_elements; }
  HistoryChartView* chart() const { return m_chart; }
  QLabel* readout() const { return m_readout; }
  QPushButton* saveTableButton() const { return m_saveTable; }
  QPushButton* savePictureButton() const { return m_savePicture; }

  void onSaveTable();
  void onSavePicture();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showState();
  void showReadout();
  void showWriteFailure(const QString& message);

  HistoryState m_state;
  const DialogState* m_dialog = nullptr;  // the dialog last followed
  HistoryChartView* m_chart = nullptr;
  QComboBox* m_elements = nullptr;
  QLabel* m_readout = nullptr;
  QPushButton* m_saveTable = nullptr;
  QPushButton* m_savePicture = nullptr;
  PathChooser m_choosePath;
};

}  // namespace norvane
