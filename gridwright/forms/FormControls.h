// The controls of the gridwright windows, placed in the window's units (FormUnits.h:
// the positions and sizes below are pixels of the design font): labels, edits,
// buttons, the ellipsoid combo and the marks over the angle edits; the texts of edits
// as the core reads and writes them; the pictures of the resources.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <string>

#include "Angles.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace gridwright {

// Height of a one-line edit or combo box, and of a standard button, in design pixels.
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

// A one-line edit at X, Y, W wide.
QLineEdit* AddEdit(QWidget* parent, const char* name, int x, int y, int w, const QString& text,
                   int h = kEditHeight);

// A display-only edit (DisplayEdit.h) at X, Y, W wide: read-only, its text can be
// selected and copied.
QLineEdit* AddDisplay(QWidget* parent, const char* name, int x, int y, int w, const QString& text);

// A push button with an optional glyph.
QPushButton* AddButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                       const QString& caption, const QIcon& glyph = QIcon());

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
// starts at COLUMNX and is COLUMNW wide; its bottom lies at Y. A screen reader reads it
// as the unit it marks: "degrees", "minutes" or "seconds".
QLabel* AddMark(QWidget* parent, const char* name, int columnX, int columnW, int bottom,
                const QString& mark);
// ---- Pictures ---------------------------------------------------------------------

// A picture of the program's resources by its file name without ".png".
QPixmap Picture(const QString& name);
QIcon Glyph(const QString& name);

}  // namespace gridwright
