#include "FormKit.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "FormUnits.h"

namespace gridwright {

namespace {

// A calculator window is a window to a screen reader (a frame named by its caption),
// which it announces when the window opens, rather than a filler of no kind.
QAccessibleInterface* CalcFormAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(TCalcForm::staticMetaObject.className())) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

}  // namespace

TCalcForm::TCalcForm(const char* name, const QString& caption, int clientWidth, int clientHeight,
                     const QIcon& icon)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      events_(new TFormEvents(this)) {
  static const bool accessibleAsWindow = [] {
    QAccessible::installFactory(CalcFormAccessible);
    return true;
  }();
  (void)accessibleAsWindow;
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setWindowIcon(icon);
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedSize(UnitsOf(this).Size(clientWidth, clientHeight));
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
