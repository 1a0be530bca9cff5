// CNorvaneDlg: the one window of norvane. It places the controls, passes every event to
// its DialogState and copies the texts the state wrote back to the widgets; all the
// computing and deciding happens in the state.
#pragma once

#include <QDialog>
#include <QMap>
#include <functional>

#include "dialog_state.h"
#include "globe_events.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSlider;

namespace norvane {

class CompassWarning;
class DatumList;
class FieldPanel;
class GlobeView;
class HistoryWindow;
class SpinArrows;
class ZoomTrackbar;
struct SettingsStore;

class CNorvaneDlg : public QDialog {
  Q_OBJECT

 public:
  // Loads the settings from STORE (kept for Done, which saves them into it) and runs
  // the start-up on CLOCK.
  CNorvaneDlg(SettingsStore& store, const ClockReading& clock, QWidget* parent = nullptr);
  ~CNorvaneDlg() override;

  DialogState& state() { return m_state; }

  // The message the start-up left (a remembered model file that no longer serves), in a
  // message box, once; nothing when there is none. The program calls it when the dialog
  // runs.
  void showStartUpMessage();

  // The controls, by id.
  QLineEdit* edit(int id) const { return m_edits.value(id); }
  SpinArrows* spinner(int spinId) const { return m_spinners.value(spinId); }
  // The label showing the text of ID: a result, the compass zone's warning (1042), a
  // text of the field panel (kPanelValue ... kPanelModel), the point under the mouse
  // (1045), or for the declination's annual change and uncertainty (1040, 1041) the one
  // label that shows both.
  QLabel* label(int id) const {
    return id == kDeclinationChangeText || id == kDeclinationUncertaintyText ? m_declinationTrust : m_labels.value(id);
  }
  QComboBox* datumList() const;
  QSlider* zoomTrackbar() const;
  QPushButton* doneButton() const { return m_done; }
  // The widget of the control ID that the user reaches (an edit, a result, the datum
  // list, the trackbar, the globe view, Done), or null.
  QWidget* controlWidget(int id) const;
  QMenuBar* menuBar() const { return m_menuBar; }
  FieldPanel* fieldPanel() const { return m_fieldPanel; }

  // The globe view (1034): a black placeholder until the globe's own widget replaces
  // it; REPLACEMENT takes its place and size and the placeholder is deleted.
  QWidget* globeView() const { return m_globe; }
  void replaceGlobeView(QWidget* replacement);
  // The globe's own widget (after the start-up).
  GlobeView* globe() const { return m_globeView; }

  // TEXT typed into the edit ID, which then loses the focus (as a user's typing ends).
  void applyEditText(int id, const QString& text);

  // Chooses the path of File, Export; an empty path cancels. By default the save-file
  // dialog asks the user; tests put their own chooser here.
  using PathChooser = std::function<QString(QWidget* parent)>;
  void setExportPathChooser(PathChooser chooser) { m_chooseExportPath = std::move(chooser); }
  // Chooses the coefficient file of File, Open Model File; an empty path cancels. By
  // default the open-file dialog asks the user.
  void setModelFileChooser(PathChooser chooser) { m_chooseModelFile = std::move(chooser); }

  // Menu 133.
  QMenu* fileMenu = nullptr;
  QMenu* editMenu = nullptr;
  QMenu* optionsMenu = nullptr;
  QMenu* helpMenu = nullptr;
  QAction* todayAction = nullptr;       // 32779
  QAction* exportAction = nullptr;      // 32780
  QAction* openModelAction = nullptr;   // File, Open Model File...
  QAction* closeModelAction = nullptr;  // File, Close Model File (with a model file open)
  QAction* exitAction = nullptr;        // 32771
  QAction* copyAction = nullptr;        // Edit, Copy: the report's lines onto the clipboard
  QAction* graticuleAction = nullptr;   // 32772
  QAction* skinActions[5] = {};         // 32773, 32774, 32775, 32781, 32782
  QAction* legendAction = nullptr;      // Options, Legend: the field skins' legend
  QMenu* modelsMenu = nullptr;          // Options, Models
  QAction* modelActions[4] = {};        // its radio items: builtin, current, igrf, hr
  QAction* historyAction = nullptr;     // Options, Declination over Time
  QAction* contentsAction = nullptr;    // 32778
  QAction* mapInfoAction = nullptr;     // 32776
  QAction* aboutAction = nullptr;       // 32777

  // The handlers of the menu commands and the Done button. A settings file or report
  // that cannot be written is named in a message box with the reason.
  void onToday();
  void onExport();
  // A file that is no model is named in a message box with its line and the fault, and
  // nothing changes.
  void onOpenModelFile();
  void onCloseModelFile();
  void onCopy();
  void onMapInfo();
  void onAbout();
  void onContents();
  void onDone();
  // Options, Declination over Time: opens the history window (made at the first call),
  // which follows the dialog from then on.
  void onHistory();
  HistoryWindow* historyWindow() const { return m_historyWindow; }

 signals:
  // An event has run one of the state's update flows and its texts are shown: the place,
  // date, height or catalogue may have changed. The history window follows it here.
  void stateShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The left button on the dialog outside its controls (its margins, the labels): the
  // release is the globe view's "any other release", which applies the focused edit.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void buildMenu();
  void buildEditMenu();
  void buildControls();
  void nameControls();
  void setUpGlobeView();
  void showWrittenTexts();
  FocusedControl focusedControl() const;
  void showWriteFailure(const std::string& message);
  // The message box of a model file that cannot be used (MESSAGE from the state).
  void showModelFileFailure(const QString& message);
  void syncViewActions();
  void syncModelActions();
  void showCompassZoneWarning();
  void showDeclinationTrust();
  void showPointer(const QString& text);
  void applyTabOrder();
  int controlIdOf(const QWidget* widget) const;

  DialogState m_state;
  SettingsStore& m_store;
  QMenuBar* m_menuBar = nullptr;
  QWidget* m_client = nullptr;  // the area below the menu bar, in dialog units
  QWidget* m_globe = nullptr;
  GlobeView* m_globeView = nullptr;
  QMap<int, QLineEdit*> m_edits;
  QMap<int, SpinArrows*> m_spinners;
  QMap<int, QLabel*> m_labels;
  QLabel* m_declinationTrust = nullptr;
  FieldPanel* m_fieldPanel = nullptr;
  QMap<int, QString> m_resultNames;  // the accessible names of the result labels, without their values
  CompassWarning* m_warning = nullptr;
  DatumList* m_datumList = nullptr;
  ZoomTrackbar* m_zoom = nullptr;
  QPushButton* m_done = nullptr;
  QWidget* m_helpWindow = nullptr;
  HistoryWindow* m_historyWindow = nullptr;
  PathChooser m_chooseExportPath;
  PathChooser m_chooseModelFile;
};

}  // namespace norvane
