/*
 * Swaps the error box for a recorder, brings a window to the front, types into edits and reads
 * them back as texts or numbers. Expected geometry is converted with the units of the widget
 * passed in.
 */
#include "TestSupport.h"

#include <QApplication>

namespace gridwright::test {

// The sink holds this object's address and previous_ the sink it replaced, so nested captures must
// end in reverse order.
TErrorCapture::TErrorCapture()
    : previous_(SetErrorBoxSink([this](QWidget*, const QString& text) { messages_ << text; })) {}

TErrorCapture::~TErrorCapture() { SetErrorBoxSink(previous_); }

bool ShowActive(QWidget* window) {
  window->show();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

void TypeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus(Qt::TabFocusReason);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

QStringList Texts(std::initializer_list<const QLineEdit*> edits) {
  QStringList texts;
  for (const QLineEdit* edit : edits) texts << edit->text();
  return texts;
}

QRect InUnits(const QWidget* widget, const QRect& design) { return UnitsOf(widget).Rect(design); }

QPoint InUnits(const QWidget* widget, const QPoint& design) {
  return UnitsOf(widget).Point(design.x(), design.y());
}

QSize InUnits(const QWidget* widget, const QSize& design) {
  return UnitsOf(widget).Size(design.width(), design.height());
}

double Number(const QLineEdit* edit) {
  bool ok = false;
  const double value = edit->text().toDouble(&ok);
  // NaN makes a tolerance check such as abs(value - 37) < 1e-6 false, so unreadable text fails the
  // test.
  return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace gridwright::test
