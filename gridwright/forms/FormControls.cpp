/*
 * Builds the child widgets of a window and moves text between its edits and the core. The Add
 * functions share a pattern: create the control under its parent, which then owns it, name it, and
 * place it by converting design pixels through UnitsOf(parent). Texts cross as UTF-8 std::string
 * on the core's side and QString on Qt's side. Pictures come from the compiled-in resources by
 * name.
 */
#include "FormControls.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "DisplayEdit.h"
#include "Ellipsoid.h"
#include "FormDecorations.h"
#include "FormUnits.h"

namespace gridwright {

// ---- Texts of edits ---------------------------------------------------------------

std::string EditText(const QLineEdit* edit) { return edit->text().toStdString(); }

std::string EditText(const QComboBox* combo) { return combo->currentText().toStdString(); }

void SetEditText(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  // setText leaves the cursor at the end, which would scroll a long text so that its beginning is
  // hidden.
  edit->setCursorPosition(0);
}

void SetEditText(QLineEdit* edit, const std::string& text) {
  SetEditText(edit, QString::fromStdString(text));
}

void SetDmsTexts(const TDmsTexts& texts, QLineEdit* deg, QLineEdit* min, QLineEdit* sec) {
  SetEditText(deg, texts.Deg);
  SetEditText(min, texts.Min);
  SetEditText(sec, texts.Sec);
}
// ---- Controls ---------------------------------------------------------------------

QLabel* AddLabel(QWidget* parent, const char* name, int x, int y, const QString& text, bool bold) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Plain text keeps Qt from guessing that a caption holding "<" or "&" is rich text.
  label->setTextFormat(Qt::PlainText);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  // Must follow the font change, since bold text is wider and the label would otherwise cut it
  // off.
  label->adjustSize();
  label->move(UnitsOf(parent).Point(x, y));
  return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, int x, int y, int w, const QString& text,
                   int h) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(UnitsOf(parent).Rect(x, y, w, h));
  SetEditText(edit, text);
  return edit;
}

QLineEdit* AddDisplay(QWidget* parent, const char* name, int x, int y, int w, const QString& text) {
  auto* edit = new TDisplayEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(UnitsOf(parent).Rect(x, y, w, kEditHeight));
  SetEditText(edit, text);
  return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                       const QString& caption, const QIcon& glyph) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(UnitsOf(parent).Rect(x, y, w, h));
  // In a dialog Qt makes push buttons auto-default, so Enter could press whichever had the focus;
  // the default button is left to be chosen explicitly.
  button->setAutoDefault(false);
  if (!glyph.isNull()) {
    button->setIcon(glyph);
    const QList<QSize> sizes = glyph.availableSizes();
    // Draws the glyph at the first size it offers instead of the style's standard icon size; a
    // glyph without sizes keeps the standard one.
    if (!sizes.isEmpty()) button->setIconSize(sizes.first());
  }
  return button;
}

// Same set-up as AddButton, but the class paints itself, so the glyph stays an ordinary button
// icon that its paintEvent reads back.
QPushButton* AddGlyphRightButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                                 const QString& caption, const QIcon& glyph) {
  auto* button = new TGlyphRightButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(UnitsOf(parent).Rect(x, y, w, h));
  button->setAutoDefault(false);
  button->setIcon(glyph);
  const QList<QSize> sizes = glyph.availableSizes();
  if (!sizes.isEmpty()) button->setIconSize(sizes.first());
  return button;
}

QPushButton* AddOkButton(QWidget* parent, const char* name, int x, int y, int w, int h) {
  return AddButton(parent, name, x, y, w, h, QStringLiteral("OK"), Glyph(QStringLiteral("ok")));
}

QPushButton* AddRetryButton(QWidget* parent, const char* name, int x, int y, int w, int h) {
  return AddButton(parent, name, x, y, w, h, QStringLiteral("&Retry"), Glyph(QStringLiteral("retry")));
}

QComboBox* AddEllipsoidCombo(QWidget* parent, int x, int y, int w) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("ComboBox1"));
  // Must come before completer() is used below: a combo that is not editable has no completer and
  // returns null.
  combo->setEditable(true);
  // Without this, pressing Enter on typed text would add it to the list as a new item.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(11);
  for (const std::string& item : EllipsoidItems()) combo->addItem(QString::fromStdString(item));
  // findText gives -1 when the text is missing, and the combo would then start with no item
  // selected.
  combo->setCurrentIndex(combo->findText(QStringLiteral("WGS 84"), Qt::MatchExactly));
  // The catalogue is matched case-sensitively, so completion must not change the case.
  combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
  combo->setGeometry(UnitsOf(parent).Rect(x, y, w, kEditHeight));
  return combo;
}

QLabel* AddMark(QWidget* parent, const char* name, int columnX, int columnW, int bottom,
                const QString& mark) {
  // Created at 0, 0 only to learn its size, which the centring below needs.
  auto* label = AddLabel(parent, name, 0, 0, mark, true);
  label->setAccessibleName(mark == QLatin1String("o")    ? QStringLiteral("degrees")
                           : mark == QLatin1String("'") ? QStringLiteral("minutes")
                                                        : QStringLiteral("seconds"));
  const TFormUnits units = UnitsOf(parent);
  const QRect column = units.Rect(columnX, 0, columnW, bottom);
  // QRect::bottom() is top + height - 1, hence the + 1. With a column at x 100, 40 wide, its
  // bottom at 50, a label of 10 by 12 goes to x = 100 + 15 = 115 and y = 49 + 1 - 12 = 38, so its
  // last pixel row is 49.
  label->move(column.x() + (column.width() - label->width()) / 2, column.bottom() + 1 - label->height());
  return label;
}
// ---- Pictures ---------------------------------------------------------------------

QPixmap Picture(const QString& name) {
  return QPixmap(QStringLiteral(":/gridwright/images/%1.png").arg(name));
}

QIcon Glyph(const QString& name) {
  QIcon icon;
  icon.addPixmap(Picture(name));
  return icon;
}

}  // namespace gridwright
