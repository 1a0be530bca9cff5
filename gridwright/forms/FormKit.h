// The parts every gridwright window is built from: controls placed at fixed pixel
// positions, bevels, group boxes with a coloured caption, the window frame with its
// default button, the focus-arrival events of its edits, and the run of a handler that
// ends in the error box when a computation raises an error.
#pragma once

#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>

#include "Angles.h"
#include "Ellipsoid.h"
#include "ErrorBox.h"
#include "Errors.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace gridwright {

// Height of a one-line edit or combo box, and of a standard button.
inline constexpr int kEditHeight = 21;
inline constexpr int kButtonHeight = 25;

// ---- Texts of edits ---------------------------------------------------------------

// The text of an edit (or of an editable combo) as the core reads it.
std::string EditText(const QLineEdit* edit);
std::string EditText(const QComboBox* combo);

// Writes TEXT into EDIT and shows it from its first character.
void SetEditText(QLineEdit* edit, const std::string& text);
void SetEditText(QLineEdit* edit, const QString& text);

// Writes the degree, minute and second texts of an angle into three edits, in that order.
void SetDmsTexts(const TDmsTexts& texts, QLineEdit* deg, QLineEdit* min, QLineEdit* sec);

// ---- Controls ---------------------------------------------------------------------

// A label at X, Y sized to its text.
QLabel* AddLabel(QWidget* parent, const char* name, int x, int y, const QString& text,
                 bool bold = false);

// A one-line edit at X, Y, W wide. A disabled edit is a display only.
QLineEdit* AddEdit(QWidget* parent, const char* name, int x, int y, int w, const QString& text,
                   int h = kEditHeight);

// A push button with an optional glyph.
QPushButton* AddButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                       const QString& caption, const QIcon& glyph = QIcon());

// A push button whose glyph stands to the right of its caption.
class TGlyphRightButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A button with its glyph right of the caption.
QPushButton* AddGlyphRightButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                                 const QString& caption, const QIcon& glyph);

// The standard OK button: caption "OK" with the OK glyph.
QPushButton* AddOkButton(QWidget* parent, const char* name, int x, int y, int w, int h);

// The standard Retry button: caption "&Retry" with the retry glyph.
QPushButton* AddRetryButton(QWidget* parent, const char* name, int x, int y, int w = 75,
                            int h = kButtonHeight);

// The editable ellipsoid combo with the eleven items of the catalogue, showing "WGS 84".
// Typed text is kept as typed and compared case-sensitively.
QComboBox* AddEllipsoidCombo(QWidget* parent, int x, int y, int w);

// A small mark ("o", "'" or the double quote) centred above the column of edits that
// starts at COLUMNX and is COLUMNW wide; its bottom lies at Y.
QLabel* AddMark(QWidget* parent, const char* name, int columnX, int columnW, int bottom,
                const QString& mark);

// ---- Pictures ---------------------------------------------------------------------

// A picture of the program's resources by its file name without ".png".
QPixmap Picture(const QString& name);
QIcon Glyph(const QString& name);

// ---- Decoration -------------------------------------------------------------------

// A line or frame with a raised or lowered bevel.
class TBevel : public QWidget {
  Q_OBJECT

 public:
  enum class Shape { Frame, TopLine, BottomLine, LeftLine, RightLine };
  enum class Style { Lowered, Raised };

  TBevel(QWidget* parent, const char* name, Shape shape, Style style, int x, int y, int w, int h);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Shape shape_;
  Style style_;
};

// A group box whose caption can have a colour and weight of its own.
class TGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  TGroupBox(QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int h);

  void SetCaptionColor(const QColor& color);
  void SetCaptionBold(bool bold);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor captionColor_;
  bool captionBold_ = false;
};

// ---- The ellipsoid controls -------------------------------------------------------

// The combo and the four "Other Ellipsoid" controls of a calculator window.
struct TEllipsoidControls {
  QComboBox* ComboBox1 = nullptr;
  QLabel* Label33 = nullptr;
  QLabel* Label34 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLineEdit* Edit6 = nullptr;

  void SetOtherVisible(bool visible) const;

  // The ellipsoid the combo names, for a computation: "Other Ellipsoid" first shows the
  // Other controls and then reads a and 1/f from Edit5 and Edit6; a text that names no
  // ellipsoid raises EEllipsoidError.
  TEllipsoid Read() const;

  // The combo's change event: "Other Ellipsoid" shows the Other controls and reads them;
  // a named entry hides them when HIDEONNAMED; other text leaves them as they are.
  void Change(bool hideOnNamed) const;
};

// ---- Window events ----------------------------------------------------------------

// The keyboard and mouse conventions of a window: Enter presses the default button
// (or the button that has the focus), focus arriving in an edit runs its Enter handler,
// and a click or double-click on a container runs its handler.
class TFormEvents : public QObject {
  Q_OBJECT

 public:
  explicit TFormEvents(QWidget* form);

  void SetDefaultButton(QPushButton* button);
  QPushButton* DefaultButton() const { return defaultButton_; }

  void OnEnter(QWidget* control, std::function<void()> handler);
  void OnClick(QWidget* control, std::function<void()> handler);
  void OnDoubleClick(QWidget* control, std::function<void()> handler);

  // Watches every control of the form; call once all controls exist.
  void Install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* form_;
  QPointer<QPushButton> defaultButton_;
  QHash<QObject*, std::function<void()>> enter_;
  QHash<QObject*, std::function<void()>> click_;
  QHash<QObject*, std::function<void()>> doubleClick_;
};

// Runs the body of an event handler. An error raised by the core ends the body where it
// is raised (whatever the body wrote before stays written) and shows the error box.
template <typename Body>
void RunHandler(QWidget* form, Body&& body) {
  try {
    body();
  } catch (const ECalcError& error) {
    ShowErrorBox(form, QString::fromStdString(error.what()));
  } catch (const std::exception& error) {
    ShowErrorBox(form, QString::fromStdString(error.what()));
  }
}

// ---- Windows ----------------------------------------------------------------------

// A calculator window: fixed client size, caption, icon, system menu and minimise box
// only. Closing it hides it; the same instance shows again with its texts.
class TCalcForm : public QWidget {
  Q_OBJECT

 public:
  TCalcForm(const char* name, const QString& caption, int clientWidth, int clientHeight,
            const QIcon& icon);

  TFormEvents* Events() const { return events_; }

 private:
  TFormEvents* events_;
};

// Shows WINDOW without blocking the others, or brings it to the front when it is open.
void ShowModeless(QWidget* window);

}  // namespace gridwright
