#include "FormKit.h"

#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace gridwright {

// ---- Texts of edits ---------------------------------------------------------------

std::string EditText(const QLineEdit* edit) { return edit->text().toStdString(); }

std::string EditText(const QComboBox* combo) { return combo->currentText().toStdString(); }

void SetEditText(QLineEdit* edit, const QString& text) {
  edit->setText(text);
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
  label->setTextFormat(Qt::PlainText);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  label->adjustSize();
  label->move(x, y);
  return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, int x, int y, int w, const QString& text,
                   int h) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(x, y, w, h);
  SetEditText(edit, text);
  return edit;
}

QPushButton* AddButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                       const QString& caption, const QIcon& glyph) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(x, y, w, h);
  button->setAutoDefault(false);
  if (!glyph.isNull()) {
    button->setIcon(glyph);
    const QList<QSize> sizes = glyph.availableSizes();
    if (!sizes.isEmpty()) button->setIconSize(sizes.first());
  }
  return button;
}

void TGlyphRightButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  const QIcon glyph = option.icon;
  option.text.clear();
  option.icon = QIcon();
  painter.drawControl(QStyle::CE_PushButton, option);

  const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  const QSize glyphSize = glyph.isNull() ? QSize() : iconSize();
  const int spacing = glyph.isNull() ? 0 : 4;
  const int textWidth = fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
  const int total = textWidth + spacing + glyphSize.width();
  const int left = contents.left() + (contents.width() - total) / 2;
  const QRect textRect(left, contents.top(), textWidth, contents.height());
  style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                        palette(), isEnabled(), caption, QPalette::ButtonText);
  if (!glyph.isNull()) {
    const QPixmap pixmap =
        glyph.pixmap(glyphSize, devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
    const QPoint at(left + textWidth + spacing, contents.top() + (contents.height() - glyphSize.height()) / 2);
    painter.drawPixmap(at, pixmap);
  }
}

QPushButton* AddGlyphRightButton(QWidget* parent, const char* name, int x, int y, int w, int h,
                                 const QString& caption, const QIcon& glyph) {
  auto* button = new TGlyphRightButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(x, y, w, h);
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
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(11);
  for (const std::string& item : EllipsoidItems()) combo->addItem(QString::fromStdString(item));
  combo->setCurrentIndex(combo->findText(QStringLiteral("WGS 84"), Qt::MatchExactly));
  // The catalogue is matched case-sensitively, so completion must not change the case.
  combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
  combo->setGeometry(x, y, w, kEditHeight);
  return combo;
}

QLabel* AddMark(QWidget* parent, const char* name, int columnX, int columnW, int bottom,
                const QString& mark) {
  auto* label = AddLabel(parent, name, 0, 0, mark, true);
  label->move(columnX + (columnW - label->width()) / 2, bottom - label->height());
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

// ---- Decoration -------------------------------------------------------------------

TBevel::TBevel(QWidget* parent, const char* name, Shape shape, Style style, int x, int y, int w,
               int h)
    : QWidget(parent), shape_(shape), style_(style) {
  setObjectName(QString::fromLatin1(name));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(x, y, w, h);
}

void TBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  const QColor first = style_ == Style::Lowered ? shadow : light;
  const QColor second = style_ == Style::Lowered ? light : shadow;
  const int w = width();
  const int h = height();
  auto line = [&](const QColor& color, int x1, int y1, int x2, int y2) {
    painter.setPen(color);
    painter.drawLine(x1, y1, x2, y2);
  };
  switch (shape_) {
    case Shape::Frame:
      painter.setPen(first);
      painter.drawRect(0, 0, w - 2, h - 2);
      painter.setPen(second);
      painter.drawRect(1, 1, w - 2, h - 2);
      break;
    case Shape::TopLine:
      line(first, 0, 0, w - 1, 0);
      line(second, 0, 1, w - 1, 1);
      break;
    case Shape::BottomLine:
      line(first, 0, h - 2, w - 1, h - 2);
      line(second, 0, h - 1, w - 1, h - 1);
      break;
    case Shape::LeftLine:
      line(first, 0, 0, 0, h - 1);
      line(second, 1, 0, 1, h - 1);
      break;
    case Shape::RightLine:
      line(first, w - 2, 0, w - 2, h - 1);
      line(second, w - 1, 0, w - 1, h - 1);
      break;
  }
}

TGroupBox::TGroupBox(QWidget* parent, const char* name, const QString& caption, int x, int y, int w,
                     int h)
    : QGroupBox(caption, parent) {
  setObjectName(QString::fromLatin1(name));
  setGeometry(x, y, w, h);
}

void TGroupBox::SetCaptionColor(const QColor& color) {
  captionColor_ = color;
  update();
}

void TGroupBox::SetCaptionBold(bool bold) {
  captionBold_ = bold;
  update();
}

void TGroupBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  if (captionBold_) {
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    option.fontMetrics = QFontMetrics(font);
  }
  if (captionColor_.isValid()) {
    option.textColor = captionColor_;
    option.palette.setColor(QPalette::WindowText, captionColor_);
  }
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

// ---- The ellipsoid controls -------------------------------------------------------

void TEllipsoidControls::SetOtherVisible(bool visible) const {
  Label33->setVisible(visible);
  Label34->setVisible(visible);
  Edit5->setVisible(visible);
  Edit6->setVisible(visible);
}

TEllipsoid TEllipsoidControls::Read() const {
  const std::string text = EditText(ComboBox1);
  if (text == kOtherEllipsoid) SetOtherVisible(true);
  return RequireEllipsoid(text, EditText(Edit5), EditText(Edit6));
}

void TEllipsoidControls::Change(bool hideOnNamed) const {
  const std::string text = EditText(ComboBox1);
  if (text == kOtherEllipsoid) {
    SetOtherVisible(true);
    LookupEllipsoid(text, EditText(Edit5), EditText(Edit6));
  } else if (LookupEllipsoid(text) && hideOnNamed) {
    SetOtherVisible(false);
  }
}

// ---- Window events ----------------------------------------------------------------

TFormEvents::TFormEvents(QWidget* form) : QObject(form), form_(form) {}

void TFormEvents::SetDefaultButton(QPushButton* button) {
  if (defaultButton_) defaultButton_->setDefault(false);
  defaultButton_ = button;
  if (button) button->setDefault(true);
}

void TFormEvents::OnEnter(QWidget* control, std::function<void()> handler) {
  enter_.insert(control, std::move(handler));
}

void TFormEvents::OnClick(QWidget* control, std::function<void()> handler) {
  click_.insert(control, std::move(handler));
}

void TFormEvents::OnDoubleClick(QWidget* control, std::function<void()> handler) {
  doubleClick_.insert(control, std::move(handler));
}

void TFormEvents::Install() {
  form_->installEventFilter(this);
  const QList<QWidget*> controls = form_->findChildren<QWidget*>();
  for (QWidget* control : controls) control->installEventFilter(this);
}

bool TFormEvents::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) break;
      // A button that has the focus takes Enter itself; anywhere else the default button does.
      if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if (button->isEnabled()) button->click();
        return true;
      }
      if (defaultButton_ && defaultButton_->isEnabled() && defaultButton_->isVisibleTo(form_)) {
        defaultButton_->click();
        return true;
      }
      break;
    }
    case QEvent::FocusIn: {
      // Focus coming back when the window is activated again (or after the error box of
      // the handler itself) is no arrival in the control.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
      if (const auto handler = enter_.value(watched)) handler();
      break;
    }
    case QEvent::MouseButtonDblClick: {
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
      if (const auto handler = doubleClick_.value(watched)) handler();
      break;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      auto* widget = qobject_cast<QWidget*>(watched);
      if (mouse->button() != Qt::LeftButton || !widget) break;
      const QPoint at = mouse->position().toPoint();
      // A click that lands on one of the container's controls is not a click on it.
      if (!widget->rect().contains(at) || widget->childAt(at)) break;
      if (const auto handler = click_.value(watched)) handler();
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

// ---- Windows ----------------------------------------------------------------------

TCalcForm::TCalcForm(const char* name, const QString& caption, int clientWidth, int clientHeight,
                     const QIcon& icon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      events_(new TFormEvents(this)) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setWindowIcon(icon);
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(clientWidth, clientHeight);
}

void ShowModeless(QWidget* window) {
  if (window->isMinimized())
    window->showNormal();
  else
    window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace gridwright
